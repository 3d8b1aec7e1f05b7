#include "channel/feedfiles.h"

#include "platform/folders.h"

#include <QFile>
#include <QFileInfo>

namespace tidewell::channel {

namespace {
// The first two lines of every feed the writer makes, up to the version number.
constexpr QByteArrayView kOwnHead = "<?xml version=\"1.0\"?>\r\n<!-- Generated with Tidewell ";
} // namespace

bool isOwnFeedFile(const QString &path) {
    QFile file(path);
    if (!QFileInfo(path).isFile() || !file.open(QIODevice::ReadOnly)) {
        return false;
    }
    return file.read(kOwnHead.size()) == kOwnHead;
}

QStringList foreignFeedFiles(const QString &fileName) {
    QStringList foreign;
    for (const char *extension : {".rss", ".xml"}) {
        const QString path = platform::replaceExtension(fileName, QString::fromLatin1(extension));
        if (QFileInfo::exists(path) && !isOwnFeedFile(path)) {
            foreign << path;
        }
    }
    return foreign;
}

} // namespace tidewell::channel
