#include "channel/mediabase.h"

#include "channel/channeltreemodel.h"
#include "platform/folders.h"

#include <QUrl>

namespace tidewell::channel {

namespace {

const std::string kMediaBaseKey = "mediaBase";

} // namespace

QString mediaBaseAddress(const ChannelTree &tree) {
    return QString::fromStdString(tree.property(kMediaBaseKey));
}

void setMediaBaseAddress(ChannelTree &tree, const QString &address) {
    tree.setProperty(kMediaBaseKey, address.trimmed().toStdString());
}

void setMediaBaseAddress(ChannelTreeModel &model, const QString &address) {
    model.setProperty(kMediaBaseKey, address.trimmed().toStdString());
}

QString publicMediaAddress(const QString &base, const QString &fileName) {
    QString folder = base.trimmed();
    const QString name = platform::fileNamePart(fileName);
    if (folder.isEmpty() || name.isEmpty()) {
        return {};
    }
    while (folder.endsWith(u'/')) {
        folder.chop(1);
    }
    // Characters a path segment may hold as they are; everything else (blanks, '#', '?', '%', non-ASCII)
    // is percent-encoded so the address names exactly this file.
    const QByteArray encoded = QUrl::toPercentEncoding(name, "!$'()*+,;=:@");
    return folder + u'/' + QString::fromLatin1(encoded);
}

} // namespace tidewell::channel
