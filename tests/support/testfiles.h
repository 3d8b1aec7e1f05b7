#pragma once

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>
#include <QTest>

namespace tidewell::test {

// The bytes of the file at path; "<missing PATH>" when it cannot be read, so that a missing file never
// passes for an empty one, nor for another missing file.
inline QByteArray readFile(const QString &path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        return "<missing " + path.toUtf8() + '>';
    }
    return file.readAll();
}

// Writes bytes to path (opened with mode), making its folders. A file that cannot be written whole fails
// the running test; the result says whether it was.
inline bool writeFile(const QString &path, const QByteArray &bytes,
                      QIODevice::OpenMode mode = QIODevice::WriteOnly) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    const bool written = file.open(mode) && file.write(bytes) == bytes.size() && file.flush();
    return QTest::qVerify(written, "writeFile", qPrintable(QStringLiteral("cannot write ") + path), __FILE__,
                          __LINE__);
}

} // namespace tidewell::test
