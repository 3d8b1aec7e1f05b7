/*
 * Pure helpers behind the main window's commands: they turn command-line arguments, child-window
 * counts and window titles into decisions and captions, and fit a window rectangle onto a screen's
 * available area. None of them keeps state, so each answer depends only on its arguments.
 */
#include "shell/maincommands.h"

#include "platform/folders.h"

#include <algorithm>
#include <QCoreApplication>

namespace tidewell::shell {

bool splashWanted(const QStringList &arguments) {
    return !arguments.contains(QStringLiteral("/NOSPLASH"), Qt::CaseSensitive);
}

ArgumentKind argumentKind(const QString &argument) {
    // Upper-casing first means ".chf", ".Chf" and ".CHF" all match the one comparison below.
    const QString extension = platform::fileExtension(argument).toUpper();
    if (extension == QLatin1String(".CHF")) {
        return ArgumentKind::ChannelDocument;
    }
    // Atom and JSON feeds go through the same import, which maps them onto RSS.
    if (extension == QLatin1String(".RSS") || extension == QLatin1String(".ATOM") ||
        extension == QLatin1String(".JSON")) {
        return ArgumentKind::RssFeed;
    }
    return ArgumentKind::Ignored;
}

QString newChannelTitle(int openChildWindows) {
    // The "Tmain" context puts these texts among the main window's translations, so they follow
    // its language.
    return QCoreApplication::translate("Tmain", "Untitled %1").arg(openChildWindows);
}

QString newArticleTitle(int openChildWindows) {
    return QCoreApplication::translate("Tmain", "Untitled Article - %1").arg(openChildWindows);
}

bool isChannelDocumentTitle(const QString &title) {
    return platform::fileExtension(title).toUpper() == QLatin1String(".CHF");
}

QString uploadPreset(const QString &activeTitle) {
    return isChannelDocumentTitle(activeTitle)
               ? platform::replaceExtension(activeTitle, QStringLiteral(".xml"))
               : QString();
}

QRect fittedPlacement(const QRect &wanted, const QRect &available, const QMargins &frame) {
    const QSize frameSize(frame.left() + frame.right(), frame.top() + frame.bottom());
    // When the area is no bigger than the frame itself, there is no room to fit anything, so the
    // wanted rectangle comes back unchanged.
    if (available.width() <= frameSize.width() || available.height() <= frameSize.height()) {
        return wanted;
    }
    // Bounding the outer size to the area keeps each clamp's lower limit at or below its upper
    // one. Example: wanted 1200x900 at (-50,100), frame 8 on each side with a 30-pixel top, area
    // (0,0) 1280x1000: outer is 1216x938, left = clamp(-50, 0, 64) = 0, top = clamp(100, 0, 62) =
    // 62, giving 1200x900 at (0,62).
    const QSize outer = (wanted.size() + frameSize).boundedTo(available.size());
    const int left = std::clamp(wanted.left(), available.left(), available.right() + 1 - outer.width());
    const int top = std::clamp(wanted.top(), available.top(), available.bottom() + 1 - outer.height());
    return {QPoint(left, top), outer - frameSize};
}

} // namespace tidewell::shell
