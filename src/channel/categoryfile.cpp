/*
 * Reads and writes the category list as text lines and keeps the in-memory list in one sorted
 * order. load splits the file at LF, drops a CR before it, converts each line with displayText and
 * sorts the result. save joins the entries as UTF-8 with CR LF after each and hands the bytes to
 * SafeFile::writeWhole. store reloads the file, inserts each given entry through add, and saves
 * the union, so entries written since the last read are kept.
 */
#include "channel/categoryfile.h"

#include "platform/folders.h"
#include "platform/safefile.h"
#include "platform/textcodec.h"

#include <algorithm>
#include <QFile>

namespace tidewell::channel {

namespace {
// Folded comparison decides first; only texts equal apart from case fall back to the exact QString
// order, e.g. "News" and "news" fold equal, then "News" sorts first because 'N' is below 'n'.
bool lessThan(const QString &a, const QString &b) {
    const int folded = a.compare(b, Qt::CaseInsensitive);
    return folded != 0 ? folded < 0 : a < b;
}
} // namespace

QString CategoryFile::defaultPath() {
    return platform::Folders::dataDirectory() + QStringLiteral("/category.dat");
}

platform::Result<QStringList> CategoryFile::load(const QString &path) {
    QFile file(path);
    if (!file.exists()) {
        return QStringList();
    }
    if (!file.open(QIODevice::ReadOnly)) {
        return platform::Failure(tr("Cannot open file %1: %2").arg(path, file.errorString()));
    }
    const QByteArray bytes = file.readAll();
    QStringList entries;
    qsizetype start = 0;
    while (start < bytes.size()) {
        qsizetype end = bytes.indexOf('\n', start);
        if (end < 0) {
            end = bytes.size();
        }
        qsizetype stop = end;
        // A last line without LF runs to the end of the bytes, and a final LF ends the loop
        // without an empty entry: "b\r\na\r\n" gives "b" and "a", then sort gives "a", "b".
        if (stop > start && bytes.at(stop - 1) == '\r') {
            --stop;
        }
        entries.append(
            platform::displayText(std::string_view(bytes.constData() + start, size_t(stop - start))));
        start = end + 1;
    }
    sort(entries);
    return entries;
}

platform::Status CategoryFile::save(const QString &path, const QStringList &entries) {
    QByteArray bytes;
    for (const QString &entry : entries) {
        bytes += entry.toUtf8();
        bytes += "\r\n";
    }
    return platform::SafeFile::writeWhole(path, bytes);
}

platform::Status CategoryFile::store(const QString &path, const QStringList &entries) {
    platform::Result<QStringList> stored = load(path);
    TW_TRY(stored);
    for (const QString &entry : entries) {
        add(*stored, entry);
    }
    return save(path, *stored);
}

bool CategoryFile::add(QStringList &entries, const QString &text) {
    if (entries.contains(text, Qt::CaseSensitive)) {
        return false;
    }
    // contains tests exact equality, so "News" is added beside "news" but a second "news" is not;
    // upper_bound places it after any entries that compare equal under lessThan.
    entries.insert(std::upper_bound(entries.begin(), entries.end(), text, lessThan), text);
    return true;
}

void CategoryFile::sort(QStringList &entries) {
    std::stable_sort(entries.begin(), entries.end(), lessThan);
}

} // namespace tidewell::channel
