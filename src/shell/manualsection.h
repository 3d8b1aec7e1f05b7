#pragma once

#include <QString>
#include <QStringList>
#include <QUrl>

class QWidget;

namespace tidewell::shell {

// The manual's section about the window the user works in: that of the widget's own window or, for a
// window without a section of its own (a message box, a login box), of the nearest window that owns it.
// Empty when none has one, which is the manual's start.
QString manualSection(const QWidget *widget);

// Every section a window can open, once each.
QStringList manualSections();

// The manual in the program folder, opened at section (an anchor of the page) when one is given.
QUrl manualUrl(const QString &section);

} // namespace tidewell::shell
