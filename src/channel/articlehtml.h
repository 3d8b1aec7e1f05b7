#pragma once

#include "platform/result.h"

#include <QByteArray>
#include <QLatin1StringView>
#include <QString>
#include <QStringList>

namespace tidewell::channel {

// The bytes of a saved item article: the HTML source as text lines ending in CR LF, every character
// outside 7-bit ASCII written as a decimal character reference ("é" -> "&#233;", one reference per code
// point), so the file reads the same whatever encoding a browser assumes.
QByteArray articleHtmlBytes(const QString &html);

// Where a saved article's local pictures and media go, beside the article.
inline constexpr QLatin1StringView kArticleMediaFolder{"media"};

// Writes articleHtmlBytes(html) to path, whole or not at all, after copying the local pictures and media
// it takes from the disk into the folder "media" beside it (LocalMedia); in the file they are referenced
// relatively, so the article can be uploaded with its folder. Gives the local references that were left
// as written (missing files, files that are no picture, audio or video).
platform::Result<QStringList> saveArticleHtml(const QString &path, const QString &html);

// "Link local document": the channel's web address, a "/" unless it already ends in one, and the file
// name part of the chosen local path.
QString localDocumentLink(const QString &channelLink, const QString &chosenPath);

} // namespace tidewell::channel
