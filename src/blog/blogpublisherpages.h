#pragma once

#include "platform/markupescape.h"
#include "platform/result.h"

#include <QByteArrayView>
#include <QCoreApplication>
#include <QHash>
#include <QString>
#include <QStringList>
#include <QStringView>
#include <utility>

namespace tidewell::blog {

struct BlogEntry;
struct BlogInformation;

// The template files of one publishing run: read once each, on first use, line by line. A file the
// user's template folder does not hold is taken from the shipped one, so a user template may change a
// single file.
class TemplateFiles final {
    Q_DECLARE_TR_FUNCTIONS(TemplateFiles)

public:
    // userFolder may be empty or missing; shippedFolder is the program folder's template folder.
    TemplateFiles(QString userFolder, QString shippedFolder);

    // The folders a file is looked up in, the user's first.
    QStringList folders() const;
    // The lines of a template ("top.htm" ...), without their line ends; "Cannot open file <path>" when
    // it is in neither folder, not a regular file or unreadable.
    platform::Result<QStringList> lines(const QString &name);
    // The lines of a template joined by LF, as the HTML tag parser reads them.
    platform::Result<QByteArray> text(const QString &name);

private:
    QString pathOf(const QString &name) const;

    QString m_userFolder;
    QString m_shippedFolder;
    QHash<QString, QStringList> m_loaded;
};

// Replacement of placeholders in template lines, and the values the pages show for an entry.
//
// Every value that is plain text (titles, names, dates, addresses, link descriptions, short texts) is
// escaped for HTML where it lands; only an entry's body is markup. A placeholder that a plain value holds
// ("{$BLOG_AUTHOR}" in a title) is replaced once by the plain value it names, and never again, so no value
// can make a page grow beyond a small multiple of the values themselves.
namespace placeholders {

// Placeholder -> value, in the order they are looked for.
using Values = QList<std::pair<QString, QString>>;

// Each value with the placeholders it holds replaced once by the other values as given.
Values resolvedOnce(const Values &plain);
// Appends line with every placeholder of values replaced, in one pass over the line: text a value
// brings in is not looked at again.
void substitute(QString &out, QStringView line, const Values &values);

// The first 44 characters and suffix, when text has 45 or more; else text.
QString shortened(const QString &text, const QString &suffix);
// <a href="PAGE.htm" title="TITLE">SHOWN</a>: the title escaped, the shown title shortened.
QString titleLink(const QString &page, const QString &title);
// The short text escaped, with the read-more link when it has 200 or more characters.
QString shortText(const BlogEntry &entry, const QString &page);

// The entry placeholders as plain text and as they land on a page. dateWithTime: "{$BLOG_DATE}" is the
// date, " - " and the time; else the date alone. text: the markup "{$BLOG_TEXT}" stands for.
Values entryValues(const BlogEntry &entry, const QString &page, const QString &text,
                   bool dateWithTime = true);
// The same values with "{$BLOG_TEXT}" standing for text instead: the entries page and an entry's own
// page share every other value.
void setText(Values &values, const QString &text);
// The blog placeholders of the index page and the masthead; lastUpdate is empty on the masthead of an
// entry's page, so that an unchanged entry's page comes out the same on every run.
Values blogValues(const BlogInformation &information, const QString &lastUpdate);

// The lines of a template with values replaced. A line that holds "{$BLOG_LINK}" is left out when the
// entry has no link: it would be a link to nowhere.
QString entryLines(const QStringList &lines, const BlogEntry &entry, const Values &values);

} // namespace placeholders

// The text escaped as platform::escapeMarkup escapes it in mode, without its round trip through UTF-8; a
// text with nothing to escape is returned as it is (shared, not copied). Pages escape every plain value.
QString escapedMarkup(const QString &text, platform::MarkupEscape mode);

// A text file of the new site's folder (see BlogSiteFolder, which makes the site whole or not at all):
// lines each followed by CR LF.
platform::Status writeTextFile(const QString &path, const QString &text);
// The same for text already encoded as UTF-8.
platform::Status writeTextFile(const QString &path, const QByteArray &bytes);
// The new site's folder held open, so that each of its thousands of pages is created by name in it
// (one open, write and close each) rather than by walking the whole path again.
class PageFolder final {
public:
    explicit PageFolder(QString folder) : m_folder(std::move(folder)) {}
    ~PageFolder();
    Q_DISABLE_COPY_MOVE(PageFolder)

    // As writeTextFile(folder + '/' + name, bytes).
    platform::Status write(const QString &name, QByteArrayView bytes);

private:
    QString m_folder;
    int m_fd = -2; // -2: not opened yet; -1: could not be opened, full paths are used
};

// Appends line and CR LF.
void appendLine(QString &out, const QString &line);

} // namespace tidewell::blog
