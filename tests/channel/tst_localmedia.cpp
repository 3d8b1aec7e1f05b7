/*
 * Tests publishLocalMedia, which rewrites local file references in media attributes of an HTML
 * body so they point into a media folder under an output directory. Each referenced file is copied
 * there under a name made of a content-hash prefix and the file's own name. initTestCase writes
 * the source fixtures once into m_sources, including files whose names disagree with their
 * content, a FIFO, a folder and a symlink. Data rows use placeholders that expand() turns into the
 * source directory and the expected published names. Each row checks the rewritten HTML, the
 * messages for references left alone, the media folder's files and the written-files list; further
 * tests cover republishing, an unmakeable media folder and a long body.
 */
#include "channel/localmedia.h"
#include "testfiles.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>
#include <sys/stat.h>

using tidewell::test::readFile;
using namespace tidewell::channel;
using namespace Qt::StringLiterals;

namespace {

// Real magic bytes, so the files are what their content says whatever their names.
const QByteArray kPng = QByteArray("\x89PNG\r\n\x1a\n\0\0\0\rIHDR\0\0\0\x01\0\0\0\x01\x08\x06\0\0\0", 29) +
                        QByteArray(64, '\x11');
// Stored under the same own name as kPng (other/photo.png) but with different bytes, so the two
// must end up as two separate copies with different prefixes.
const QByteArray kOtherPng =
    QByteArray("\x89PNG\r\n\x1a\n\0\0\0\rIHDR\0\0\0\x02\0\0\0\x02\x08\x06\0\0\0", 29) +
    QByteArray(64, '\x22');
const QByteArray kMp3 =
    QByteArray("ID3\x03\0\0\0\0\0\0", 10) + QByteArray("\xff\xfb\x90\x64", 4) + QByteArray(400, '\0');
const QByteArray kOgg =
    QByteArray("OggS\0\x02\0\0\0\0\0\0\0\0\x01\x02\x03\x04\0\0\0\0\0\0\0\0\x01\x1e\x01vorbis", 35) +
    QByteArray(64, '\0');

// Expected published name: the first 12 hex digits of the content's SHA-256, a hyphen, then the
// name, e.g. twelve hex digits followed by "-photo.png"; publish() relies on this 13-character
// prefix when it strips it with mid(13).
QString contentName(const QByteArray &content, const QString &ownName) {
    return QString::fromLatin1(
               QCryptographicHash::hash(content, QCryptographicHash::Sha256).toHex().left(12)) +
           u'-' + ownName;
}

} // namespace

class TestLocalMedia final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void publish_data();
    void publish();
    void republish_keepsNamesAndFiles();
    void mediaFolderCannotBeMade_isError();
    void largeBody_rewritesEveryReference();

private:
    bool writeFile(const QString &name, const QByteArray &content);
    // {dir} is the folder of the source files; {png}, {png2}, {mp3}, {ogg}, {space}, {amp} the published
    // names of the fixture's media.
    QString expand(QString text) const;

    // Holds the source fixtures for the whole test case; its path is what {dir} expands to.
    QTemporaryDir m_sources;
};

// Creates parent folders first so names such as other/photo.png work; returns false on a short
// write as well as on a failed open.
bool TestLocalMedia::writeFile(const QString &name, const QByteArray &content) {
    const QString path = m_sources.filePath(name);
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(content) == content.size();
}

QString TestLocalMedia::expand(QString text) const {
    text.replace(QLatin1String("{dir}"), m_sources.path());
    text.replace(QLatin1String("{png}"), contentName(kPng, QStringLiteral("photo.png")));
    text.replace(QLatin1String("{png2}"), contentName(kOtherPng, QStringLiteral("photo.png")));
    text.replace(QLatin1String("{mp3}"), contentName(kMp3, QStringLiteral("song.mp3")));
    text.replace(QLatin1String("{ogg}"), contentName(kOgg, QStringLiteral("clip.ogg")));
    // The source names contain a space and an ampersand, but the expected published names have
    // underscores in their place.
    text.replace(QLatin1String("{space}"), contentName(kPng, QStringLiteral("my_photo.png")));
    text.replace(QLatin1String("{amp}"), contentName(kOtherPng, QStringLiteral("a_b.png")));
    return text;
}

void TestLocalMedia::initTestCase() {
    QVERIFY(m_sources.isValid());
    QVERIFY(writeFile(QStringLiteral("photo.png"), kPng));
    QVERIFY(writeFile(QStringLiteral("other/photo.png"), kOtherPng));
    QVERIFY(writeFile(QStringLiteral("my photo.png"), kPng));
    QVERIFY(writeFile(QStringLiteral("a&b.png"), kOtherPng));
    QVERIFY(writeFile(QStringLiteral("song.mp3"), kMp3));
    QVERIFY(writeFile(QStringLiteral("clip.ogg"), kOgg));
    // A .png name over plain text, so the publisher must judge by content and refuse it.
    QVERIFY(writeFile(QStringLiteral("text.png"), "just some words, no picture\n"));
    QVERIFY(QDir().mkpath(m_sources.filePath(QStringLiteral("folder.png"))));
    // A named pipe with a media name; the test expects it refused as not a regular file rather
    // than read.
    QCOMPARE(::mkfifo(QFile::encodeName(m_sources.filePath(QStringLiteral("pipe.png"))).constData(), 0600),
             0);
    // The link's target content is copied, but the published name keeps the link's own name, as
    // the symlink row expects.
    QVERIFY(QFile::link(m_sources.filePath(QStringLiteral("photo.png")),
                        m_sources.filePath(QStringLiteral("link.png"))));
}

void TestLocalMedia::publish_data() {
    QTest::addColumn<QString>("html");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<QStringList>("messages");
    QTest::addColumn<QStringList>("files");

    // Columns: input HTML, expected output HTML, messages for references left unpublished, and the
    // file names expected in the media folder; all may hold placeholders.
    QTest::newRow("picture") << uR"(<p>Look:</p><img src="{dir}/photo.png" alt="x"> done)"_s
                             << uR"(<p>Look:</p><img src="media/{png}" alt="x"> done)"_s << QStringList()
                             << QStringList{u"{png}"_s};
    // Single quotes, no quotes and blanks around the equals sign are all read, and the expected
    // output puts each rewritten value in double quotes.
    QTest::newRow("audio, video, poster, quoting")
        << uR"(<audio src='{dir}/song.mp3'></audio>)"_s
           uR"(<video poster={dir}/photo.png><source src = "{dir}/clip.ogg"></video>)"_s
        << uR"(<audio src="media/{mp3}"></audio>)"_s
           uR"(<video poster="media/{png}"><source src = "media/{ogg}"></video>)"_s
        << QStringList() << QStringList{u"{mp3}"_s, u"{ogg}"_s, u"{png}"_s};
    QTest::newRow("link to a sound, letter case")
        << uR"(<A HREF="{dir}/song.mp3">listen</A><IMG SRC="{dir}/photo.png">)"_s
        << uR"(<A HREF="media/{mp3}">listen</A><IMG SRC="media/{png}">)"_s << QStringList()
        << QStringList{u"{mp3}"_s, u"{png}"_s};
    // Identical content under the same name gives one file, since the published name depends only
    // on content and own name.
    QTest::newRow("same file twice, one copy")
        << uR"(<img src="{dir}/photo.png"><img src="{dir}/photo.png">)"_s
        << uR"(<img src="media/{png}"><img src="media/{png}">)"_s << QStringList() << QStringList{u"{png}"_s};
    QTest::newRow("same name, other content")
        << uR"(<img src="{dir}/photo.png"><img src="{dir}/other/photo.png">)"_s
        << uR"(<img src="media/{png}"><img src="media/{png2}">)"_s << QStringList()
        << QStringList{u"{png}"_s, u"{png2}"_s};
    QTest::newRow("file URL, percent-decoded")
        << uR"(<img src="file://{dir}/my%20photo.png"><img src=" file://localhost{dir}/my%20photo.png ">)"_s
        << uR"(<img src="media/{space}"><img src="media/{space}">)"_s << QStringList()
        << QStringList{u"{space}"_s};
    QTest::newRow("character reference in the path")
        << uR"(<img src="{dir}/a&amp;b.png">)"_s << uR"(<img src="media/{amp}">)"_s << QStringList()
        << QStringList{u"{amp}"_s};
    QTest::newRow("symlink to a picture")
        << uR"(<img src="{dir}/link.png">)"_s
        << (u"<img src=\"media/"_s + contentName(kPng, u"link.png"_s) + u"\">"_s) << QStringList()
        << QStringList{contentName(kPng, u"link.png"_s)};

    // None of these is a local path the publisher takes: web and protocol-relative addresses, a
    // relative path, data and mailto URLs, a fragment, a file: URL without slashes and an empty
    // src.
    const QString untouched = uR"(<img src="http://example.com/a.png"><img src="pics/a.png">)"_s
                              uR"(<img src="data:image/png;base64,iVBORw0KGgo="><a href="#top">top</a>)"_s
                              uR"(<img src="//cdn.example.com/x.png"><a href="mailto:a@example.com">m</a>)"_s
                              uR"(<img src="file:photo.png"><video src=""></video>)"_s;
    QTest::newRow("web, relative, data, fragment")
        << untouched << untouched << QStringList() << QStringList();
    // Paths outside media attributes, in a stylesheet link, an iframe, plain text, a comment and a
    // script string, must all stay as they are.
    const QString notMedia =
        uR"(<link rel="stylesheet" href="{dir}/photo.png"><iframe src="{dir}/photo.png"></iframe>)"_s
        uR"(<p>{dir}/photo.png</p><!-- <img src="{dir}/photo.png"> -->)"_s
        uR"(<script>var s = '<img src="{dir}/photo.png">';</script>)"_s;
    QTest::newRow("not a media attribute") << notMedia << notMedia << QStringList() << QStringList();

    // A refused file leaves its reference unchanged and gives one message even when referenced
    // twice.
    QTest::newRow("text named .png")
        << uR"(<img src="{dir}/text.png"><img src="{dir}/text.png">)"_s
        << uR"(<img src="{dir}/text.png"><img src="{dir}/text.png">)"_s
        << QStringList{u"Not published: {dir}/text.png is not a picture, audio or video file"_s}
        << QStringList();
    QTest::newRow("FIFO") << uR"(<img src="{dir}/pipe.png">)"_s << uR"(<img src="{dir}/pipe.png">)"_s
                          << QStringList{u"Not published: {dir}/pipe.png is not a regular file"_s}
                          << QStringList();
    QTest::newRow("folder") << uR"(<video src="{dir}/folder.png"></video>)"_s
                            << uR"(<video src="{dir}/folder.png"></video>)"_s
                            << QStringList{u"Not published: {dir}/folder.png is not a regular file"_s}
                            << QStringList();
    // A missing file is reported with its decoded path and left as a file URL, while the other
    // reference in the same body is still published.
    QTest::newRow("missing, among published")
        << uR"(<img src="file://{dir}/gone.png"><img src="{dir}/photo.png">)"_s
        << uR"(<img src="file://{dir}/gone.png"><img src="media/{png}">)"_s
        << QStringList{u"Not published: {dir}/gone.png was not found"_s} << QStringList{u"{png}"_s};
}

void TestLocalMedia::publish() {
    QFETCH(QString, html);
    QFETCH(QString, expected);
    QFETCH(QStringList, messages);
    QFETCH(QStringList, files);

    // A fresh output folder per row, so entries from earlier rows cannot be counted.
    QTemporaryDir out;
    const tidewell::platform::Result<PublishedMedia> result = publishLocalMedia(expand(html), out.path());
    QVERIFY2(result.ok(), qPrintable(result.error()));
    QCOMPARE(result->html, expand(expected));
    for (QString &m : messages) {
        m = expand(m);
    }
    QCOMPARE(result->messages, messages);

    const QDir media(out.filePath(QStringLiteral("media")));
    QStringList expectedFiles;
    QStringList expectedWritten;
    for (const QString &f : files) {
        expectedFiles.append(expand(f));
        expectedWritten.append(media.filePath(expand(f)));
    }
    expectedFiles.sort();
    // Hidden and system entries are listed too, so no temporary or stray file may remain beside
    // the copies.
    QCOMPARE(media.entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name), expectedFiles);
    QStringList written = result->writtenFiles;
    written.sort();
    expectedWritten.sort();
    QCOMPARE(written, expectedWritten);
    // The output folder must stay empty when nothing is published, so the media folder may only be
    // created when there is a copy to make.
    QCOMPARE(QDir(out.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
             files.isEmpty() ? QStringList() : QStringList{u"media"_s});
    // Each copy is its source byte for byte.
    for (const QString &name : expectedFiles) {
        const QByteArray copy = readFile(media.filePath(name));
        QVERIFY(copy == kPng || copy == kOtherPng || copy == kMp3 || copy == kOgg);
        // mid(13) drops the twelve-digit prefix and hyphen; recomputing the name from the copy's
        // bytes proves the prefix matches the content.
        QCOMPARE(contentName(copy, name.mid(13)), name);
    }
}

void TestLocalMedia::republish_keepsNamesAndFiles() {
    QTemporaryDir out;
    const QString html = expand(uR"(<img src="{dir}/photo.png"><audio src="{dir}/song.mp3"></audio>)"_s);
    const auto first = publishLocalMedia(html, out.path());
    QVERIFY(first.ok());
    QCOMPARE(first->writtenFiles.size(), 2);
    const QString copy = out.filePath(QStringLiteral("media/") + expand(QStringLiteral("{png}")));
    const QDateTime written = QFileInfo(copy).lastModified();

    // A new run over the same folder, and a page published from the copies themselves.
    const auto again = publishLocalMedia(html, out.path());
    QVERIFY(again.ok());
    QCOMPARE(again->html, first->html);
    QVERIFY(again->writtenFiles.isEmpty());
    // An unchanged modification time shows the second run did not rewrite the existing copy, and
    // its writtenFiles lists only files written in that run.
    QCOMPARE(QFileInfo(copy).lastModified(), written);
    QCOMPARE(readFile(copy), kPng);

    // The copy itself as source: its content and name already give the same published name, so the
    // reference points to that file and nothing is written.
    const auto fromCopy = publishLocalMedia(QStringLiteral("<img src=\"%1\">").arg(copy), out.path());
    QVERIFY(fromCopy.ok());
    QCOMPARE(fromCopy->html, QStringLiteral("<img src=\"media/%1\">").arg(expand(QStringLiteral("{png}"))));
    QVERIFY(fromCopy->writtenFiles.isEmpty());
}

void TestLocalMedia::mediaFolderCannotBeMade_isError() {
    QTemporaryDir out;
    // A plain file named media stands where the folder must go, so the folder cannot be created
    // and the error must name that path.
    QFile blocker(out.filePath(QStringLiteral("media")));
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    const auto result = publishLocalMedia(expand(uR"(<img src="{dir}/photo.png">)"_s), out.path());
    QVERIFY(!result.ok());
    QVERIFY2(result.error().contains(out.filePath(QStringLiteral("media"))), qPrintable(result.error()));
    // Nothing to fail for when there is nothing to copy.
    QVERIFY(publishLocalMedia(expand(uR"(<img src="{dir}/text.png">)"_s), out.path()).ok());
}

void TestLocalMedia::largeBody_rewritesEveryReference() {
    QTemporaryDir out;
    QString body;
    const QString block =
        expand(uR"(<p class="x">Some text &amp; more</p><img src="{dir}/photo.png" alt="">)"_s
               u"\r\n"_s);
    // 20000 references to the same file: the count checks that every one is rewritten, not just
    // the first, and that only one copy is made.
    for (int i = 0; i < 20000; ++i) {
        body += block;
    }
    // A broken tail: an open comment after an open tag.
    body += QStringLiteral("<img src=\"a.png\" <!-- <img src=\"/x.png\"");
    const auto result = publishLocalMedia(body, out.path());
    QVERIFY(result.ok());
    const QString published = QStringLiteral("src=\"media/%1\"").arg(expand(QStringLiteral("{png}")));
    QCOMPARE(result->html.count(published), 20000);
    QCOMPARE(result->html.count(m_sources.path()), 0);
    QCOMPARE(result->writtenFiles.size(), 1);
    // The malformed tail must come through unchanged, neither rewritten nor dropped.
    QVERIFY(result->html.endsWith(QStringLiteral("<img src=\"a.png\" <!-- <img src=\"/x.png\"")));
}

QTEST_GUILESS_MAIN(TestLocalMedia)
#include "tst_localmedia.moc"
