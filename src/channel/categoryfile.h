#pragma once

#include "platform/result.h"

#include <QCoreApplication>
#include <QString>
#include <QStringList>

namespace tidewell::channel {

// The channel window's category list and its file "category.dat" in the data directory: one entry per
// line, CR LF after each. The list is kept sorted; entries compare exactly (letter case counts).
class CategoryFile final {
    Q_DECLARE_TR_FUNCTIONS(CategoryFile)

public:
    // The category file of the data directory.
    static QString defaultPath();

    // Reads the entries of the file at path (sorted); a missing file gives an empty list, one that exists
    // but cannot be read a failure.
    static platform::Result<QStringList> load(const QString &path);
    // Writes the entries, replacing the file whole.
    static platform::Status save(const QString &path, const QStringList &entries);
    // The channel window's list after an entry was added: writes entries together with those the file
    // holds now, which another window may have added since this one read it. A file that cannot be read
    // is left as it is rather than replaced by entries alone.
    static platform::Status store(const QString &path, const QStringList &entries);

    // Adds text to the sorted entries unless an entry equals it exactly; true when it was added.
    static bool add(QStringList &entries, const QString &text);
    // The order of the list: ignoring letter case, ties broken by the exact text, so the order never
    // depends on the order of adding.
    static void sort(QStringList &entries);
};

} // namespace tidewell::channel
