#include "platform/regularfile.h"

#include <algorithm>
#include <QCoreApplication>
#include <QFile>
#include <sys/stat.h>

namespace tidewell::platform {

Status requireRegularFile(const QString &path) {
    struct stat info {};
    // A path that stat cannot read passes, and so does a regular file once links are followed.
    if (::stat(QFile::encodeName(path).constData(), &info) != 0 || S_ISREG(info.st_mode)) {
        return {};
    }
    return Status::failure(QCoreApplication::translate("RegularFile", "%1 is not a regular file").arg(path));
}

QByteArray readAtMost(QIODevice &device, qint64 limit) {
    // A sequential device has no known size, so only the limit bounds it; the max with 0 covers a
    // position past the end.
    const qint64 left = device.isSequential() ? limit : std::min(limit, device.size() - device.pos());
    return device.read(std::max<qint64>(left, 0));
}

} // namespace tidewell::platform
