#pragma once

#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QMap>

namespace tidewell::test {

// Every entry below folder (hidden ones too): a hash of a file's bytes, a link's target, or "folder", by
// relative path; two snapshots compare equal when the folder did not change.
inline QMap<QString, QByteArray> folderSnapshot(const QString &folder) {
    QMap<QString, QByteArray> entries;
    QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        it.next();
        const QFileInfo info = it.fileInfo();
        QByteArray value;
        if (info.isSymLink()) {
            value = info.symLinkTarget().toUtf8();
        } else if (info.isDir()) {
            value = "folder";
        } else {
            QFile file(info.filePath());
            value = file.open(QIODevice::ReadOnly)
                        ? QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256)
                        : QByteArray("unreadable");
        }
        entries.insert(QDir(folder).relativeFilePath(info.filePath()), value);
    }
    return entries;
}

} // namespace tidewell::test
