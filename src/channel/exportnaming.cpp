/*
 * Finds the file name a channel export writes to: a name proposed from the channel title, a save
 * dialog through platform::Prompts, and a window-title test that decides whether the dialog is
 * needed. Both export commands reach the dialog through askExportFileName.
 */
#include "channel/exportnaming.h"

#include "platform/prompts.h"

#include <QCoreApplication>

namespace tidewell::channel {

namespace {

// The context of the texts below, as the translation tools see it.
struct NamingText {
    Q_DECLARE_TR_FUNCTIONS(Tchannelchild)
};

// Upper-cases ASCII letters only and leaves every other character as it is, so "Untitled 2"
// becomes "UNTITLED 2" and the test below matches any case.
QString untitledUpper(const QString &title) {
    QString upper = title;
    for (QChar &c : upper) {
        if (c >= QLatin1Char('a') && c <= QLatin1Char('z')) {
            c = QChar(c.unicode() - 'a' + 'A');
        }
    }
    return upper;
}

} // namespace

QString proposedFeedFileName(const QString &channelTitle) {
    QString name;
    for (const QChar c : channelTitle.trimmed()) {
        name +=
            (c.isLetterOrNumber() || c == QLatin1Char(' ') || c == QLatin1Char('-') || c == QLatin1Char('.'))
                ? c
                : QLatin1Char('_');
    }
    // No hidden file, no name of dots only.
    while (name.startsWith(QLatin1Char('.'))) {
        name.remove(0, 1);
    }
    // Trimmed again after the dots go, so ". x" ends as "x". Example: " ..My show/1" becomes "My
    // show_1.rss".
    name = name.trimmed();
    return (name.isEmpty() ? QStringLiteral("news") : name.left(100)) + QStringLiteral(".rss");
}

QString askExportFileName(const QString &channelTitle) {
    return platform::Prompts::current().saveFile(
        NamingText::tr("Save as"), proposedFeedFileName(channelTitle),
        NamingText::tr("RSS files (*.rss);;XML file (*.xml)"), QStringLiteral("rss"), false);
}

QString processExportFileName(const QString &windowTitle, const QString &channelTitle) {
    if (untitledUpper(windowTitle).contains(QLatin1String("UNTITLED"))) {
        return askExportFileName(channelTitle);
    }
    return windowTitle;
}

QString saveAsFileName(const QString &channelTitle) {
    return askExportFileName(channelTitle);
}

} // namespace tidewell::channel
