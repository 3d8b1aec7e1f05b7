/*
 * Tests the channel module's article helpers: turning editor HTML into file bytes, saving an
 * article, and building an item link from a chosen local file. The byte cases fix the output form.
 * Every line ends in CR LF, the last one included. Characters above U+007F become decimal
 * character references, while ASCII passes through unchanged. The save cases check three things: a
 * later save replaces an earlier one, a failed save returns false with a reason and writes
 * nothing, and local pictures are copied into a media folder beside the article with their src
 * rewritten.
 */
#include "channel/articlehtml.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace tidewell::channel;

class TestArticleHtml final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void articleHtmlBytes_data();
    void articleHtmlBytes();
    void saveArticleHtml_writesAndReplaces();
    void saveArticleHtml_failureReportsReason();
    void saveArticleHtml_publishesLocalPicturesBesideIt();
    void localDocumentLink_data();
    void localDocumentLink();
};

void TestArticleHtml::articleHtmlBytes_data() {
    QTest::addColumn<QString>("html");
    QTest::addColumn<QByteArray>("expected");

    // Empty input gives empty bytes, so the closing CR LF is added only after some content.
    QTest::newRow("empty") << QString() << QByteArray();
    QTest::newRow("last line ended") << QStringLiteral("<p>a</p>") << QByteArray("<p>a</p>\r\n");
    QTest::newRow("LF") << QStringLiteral("a\nb\n") << QByteArray("a\r\nb\r\n");
    QTest::newRow("CR LF kept single") << QStringLiteral("a\r\nb\r\n") << QByteArray("a\r\nb\r\n");
    // A lone CR counts as a line break and becomes CR LF. The final "b" then gets its own closing
    // CR LF, giving two in total.
    QTest::newRow("lone CR") << QStringLiteral("a\rb") << QByteArray("a\r\nb\r\n");
    // Each LF is its own break, so blank lines keep their count: three LFs give three CR LFs, plus
    // the closing one after "b".
    QTest::newRow("blank lines") << QStringLiteral("a\n\n\nb") << QByteArray("a\r\n\r\n\r\nb\r\n");
    QTest::newRow("e acute") << QStringLiteral("caf\u00e9") << QByteArray("caf&#233;\r\n");
    // The cut lies between 127 and 128: "~" (126) and DEL (127) stay raw bytes, while U+0080
    // becomes "&#128;".
    QTest::newRow("ASCII edge") << QStringLiteral("~\u007f\u0080") << QByteArray("~\x7f&#128;\r\n");
    // The reference holds the code point in base ten (U+20AC is 8364), not the character's UTF-8
    // bytes.
    QTest::newRow("euro") << QStringLiteral("\u20ac5") << QByteArray("&#8364;5\r\n");
    // A character outside the BMP is one reference, not two halves of a surrogate pair.
    QTest::newRow("emoji") << QString::fromUcs4(U"\U0001F600") << QByteArray("&#128512;\r\n");
    // Markup stays markup.
    QTest::newRow("markup") << QStringLiteral("<a href=\"x?a=1&b=2\">")
                            << QByteArray("<a href=\"x?a=1&b=2\">\r\n");
}

void TestArticleHtml::articleHtmlBytes() {
    QFETCH(QString, html);
    QFETCH(QByteArray, expected);
    QCOMPARE(tidewell::channel::articleHtmlBytes(html), expected);
}

void TestArticleHtml::saveArticleHtml_writesAndReplaces() {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("article.htm"));
    // The first content is longer than the second, so any old bytes left past the new end would
    // show in the final comparison.
    QVERIFY(saveArticleHtml(path, QStringLiteral("first version, quite long\n")));
    const auto saved = saveArticleHtml(path, QStringLiteral("<p>\u00e9</p>"));
    QVERIFY(saved);
    // A successful result converts to true and carries an empty error string.
    QVERIFY(saved.error().isEmpty());
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), QByteArray("<p>&#233;</p>\r\n"));
}

void TestArticleHtml::saveArticleHtml_failureReportsReason() {
    QTemporaryDir dir;
    const auto saved =
        saveArticleHtml(dir.filePath(QStringLiteral("missing/article.htm")), QStringLiteral("x"));
    QVERIFY(!saved);
    QVERIFY(!saved.error().isEmpty());
    QVERIFY(!QFile::exists(dir.filePath(QStringLiteral("missing/article.htm"))));
}

void TestArticleHtml::saveArticleHtml_publishesLocalPicturesBesideIt() {
    QTemporaryDir pictures;
    // The explicit length 16 is needed because the data holds NUL bytes, which would otherwise end
    // the literal early. Only the exact bytes matter, since the published name is derived from
    // their hash.
    const QByteArray png = QByteArray("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16) + QByteArray(40, '\x07');
    QFile picture(pictures.filePath(QStringLiteral("caf\u00e9.png")));
    QVERIFY(picture.open(QIODevice::WriteOnly));
    QCOMPARE(picture.write(png), png.size());
    picture.close();

    QTemporaryDir site;
    const QString path = site.filePath(QStringLiteral("article.htm"));
    // The first image points at the real picture and should be published. The second points at a
    // file that was never created, so it must keep its src and produce a message.
    const QString html = QStringLiteral("<p>Caf\u00e9</p>\n<img src=\"%1\" alt=\"\">\n<img src=\"%2\">")
                             .arg(picture.fileName(), pictures.filePath(QStringLiteral("gone.png")));
    const auto saved = saveArticleHtml(path, html);
    QVERIFY2(saved, qPrintable(saved.error()));
    // On success, the result's value is the list of messages about pictures that could not be
    // published.
    const QStringList &messages = *saved;

    // The published name is the first 12 hex digits of the SHA-256 of the picture bytes, a hyphen,
    // then the original name with "é" replaced by "_". So "café.png" becomes "<12 hex>-caf_.png".
    const QString name =
        QString::fromLatin1(QCryptographicHash::hash(png, QCryptographicHash::Sha256).toHex().left(12)) +
        QStringLiteral("-caf_.png");
    QFile copy(site.filePath(QStringLiteral("media/") + name));
    QVERIFY(copy.open(QIODevice::ReadOnly));
    QCOMPARE(copy.readAll(), png);
    QFile article(path);
    QVERIFY(article.open(QIODevice::ReadOnly));
    // The published picture's src becomes the relative "media/<name>", while the missing one keeps
    // its absolute path.
    QCOMPARE(article.readAll(),
             QStringLiteral("<p>Caf&#233;</p>\r\n<img src=\"media/%1\" alt=\"\">\r\n<img src=\"%2\">\r\n")
                 .arg(name, pictures.filePath(QStringLiteral("gone.png")))
                 .toUtf8());
    // Exactly one message is expected, and it names the missing picture's full path.
    QCOMPARE(messages.size(), 1);
    QVERIFY2(messages.constFirst().contains(pictures.filePath(QStringLiteral("gone.png"))),
             qPrintable(messages.constFirst()));

    // An article that cannot be written leaves no media folder behind.
    const QString missing = site.filePath(QStringLiteral("missing/article.htm"));
    QVERIFY(!saveArticleHtml(missing, html));
    QVERIFY(!QDir(site.filePath(QStringLiteral("missing"))).exists());
}

void TestArticleHtml::localDocumentLink_data() {
    QTest::addColumn<QString>("channelLink");
    QTest::addColumn<QString>("chosen");
    QTest::addColumn<QString>("expected");

    // Only the chosen file's name is appended to the channel link; its folders are dropped.
    QTest::newRow("ends in slash") << "http://example.com/news/"
                                   << "/home/u/site/today.htm"
                                   << "http://example.com/news/today.htm";
    // A channel link without a final slash gets one inserted before the file name.
    QTest::newRow("no final slash") << "http://example.com/news"
                                    << "/home/u/site/today.htm"
                                    << "http://example.com/news/today.htm";
    // With an empty channel link the result still starts with a slash: "/today.htm".
    QTest::newRow("empty") << ""
                           << "/home/u/site/today.htm"
                           << "/today.htm";
    // Backslashes also count as separators in the chosen path, so this path yields only
    // "today.htm".
    QTest::newRow("windows path") << "http://x/"
                                  << "C:\\site\\news\\today.htm"
                                  << "http://x/today.htm";
}

void TestArticleHtml::localDocumentLink() {
    QFETCH(QString, channelLink);
    QFETCH(QString, chosen);
    QFETCH(QString, expected);
    QCOMPARE(tidewell::channel::localDocumentLink(channelLink, chosen), expected);
}

QTEST_GUILESS_MAIN(TestArticleHtml)
#include "tst_articlehtml.moc"
