/*
 * Checks that giveItemsGuids adds a generated guid to each item without one and keeps an item's
 * existing guid. It does this by exporting the channel to a temporary RSS file and pulling the
 * guid elements back out with a regular expression. The kChannel fixture has three items, one
 * already carrying a permalink guid, so a first pass adds two and a second pass adds none.
 * Generated values are compared against make_guid built from the channel link, item link and
 * title. The same pass through ChannelTreeModel must give the same tree as on a plain ChannelTree
 * and must report row insertions.
 */
#include "channel/channeltreemodel.h"
#include "channel/itemguids.h"
#include "channel/rsswriter.h"
#include "platform/progress.h"
#include "treetext.h"

#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

using namespace tidewell;
using namespace tidewell::channel;
using test::treeFromText;
using test::treeToText;

namespace {

// Item Two already holds a permalink guid and item Three has no link, so the fixture covers a kept
// guid and a guid made from an empty link.
const QByteArray kChannel = "[1] Title\n\tShow\n[1] Link\n\thttps://show.example/\n"
                            "[2] Item - One\n\ttitle\n\t\tOne\n\tlink\n\t\thttps://show.example/1\n"
                            "[2] Item - Two\n\ttitle\n\t\tTwo\n\tlink\n\t\thttps://show.example/2\n"
                            "\tguid\n\t\t@isPermaLink\n\t\t\ttrue\n\t\thttps://show.example/2\n"
                            "[2] Item - Three\n\ttitle\n\t\tThree\n";

// The guid elements of an exported feed, in item order.
QStringList exportedGuids(const ChannelTree &tree) {
    // The directory and the exported file in it are removed when this function returns, so the
    // text is read before that.
    QTemporaryDir dir;
    const QString name = dir.filePath(QStringLiteral("show.rss"));
    if (const platform::Status exported = export_rssfile(tree, name, platform::Progress::silent());
        !exported) {
        qWarning("%s", qPrintable(exported.error()));
        return {};
    }
    QFile file(name);
    if (!file.open(QIODevice::ReadOnly)) {
        return {};
    }
    const QString text = QString::fromUtf8(file.readAll());
    QStringList guids;
    // Matches each whole guid element with its attributes, so both the isPermaLink value and the
    // text are compared; a failed export or unreadable file yields an empty list, which then fails
    // the caller's comparison.
    static const QRegularExpression guid(QStringLiteral("<guid[^>]*>[^<]*</guid>"));
    for (const QRegularExpressionMatch &m : guid.globalMatch(text)) {
        guids.append(m.captured(0));
    }
    return guids;
}

// Builds the element the export should write for a generated guid: isPermaLink false, and the
// make_guid value from the fixture's channel link, the item link and the title.
QString tw(const char *link, const char *title) {
    return QStringLiteral("<guid isPermaLink=\"false\">") + make_guid("https://show.example/", link, title) +
           QStringLiteral("</guid>");
}

} // namespace

class TestItemGuids final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void everyItemGetsItsOwn_importedKept();
    void guidsSurviveEditsAndLaterExports();
    void throughModel_sameAsPlainTree();
};

void TestItemGuids::everyItemGetsItsOwn_importedKept() {
    ChannelTree tree = treeFromText(kChannel);
    QCOMPARE(giveItemsGuids(tree), 2);
    const QStringList expected = {tw("https://show.example/1", "One"),
                                  QStringLiteral("<guid isPermaLink=\"true\">https://show.example/2</guid>"),
                                  tw("", "Three")};
    QCOMPARE(exportedGuids(tree), expected);
    // Stored as the item's own section, the shape an import makes.
    QVERIFY(treeToText(tree).contains("\t[0] guid\n\t\t[0] @isPermaLink\n\t\t\t[0] false\n\t\t[0] TW"));
    // A second pass finds every item already holding a guid and adds none.
    QCOMPARE(giveItemsGuids(tree), 0);
}

void TestItemGuids::guidsSurviveEditsAndLaterExports() {
    ChannelTree tree = treeFromText(kChannel);
    giveItemsGuids(tree);
    const QStringList first = exportedGuids(tree);
    // A corrected title and link, and a new channel link: the items stay the same items.
    tree.topLevel(2)->child(0)->child(0)->text = "One, corrected";
    tree.topLevel(2)->child(1)->child(0)->text = "https://show.example/one";
    tree.topLevel(1)->child(0)->text = "https://moved.example/";
    // Zero here shows the stored guids are not recomputed from the edited title, item link or
    // channel link, and the export still writes the first run's guids.
    QCOMPARE(giveItemsGuids(tree), 0);
    QCOMPARE(exportedGuids(tree), first);
}

void TestItemGuids::throughModel_sameAsPlainTree() {
    ChannelTree plain = treeFromText(kChannel);
    giveItemsGuids(plain);
    ChannelTreeModel model;
    model.replaceTree(treeFromText(kChannel));
    int inserted = 0;
    connect(&model, &QAbstractItemModel::rowsInserted, this, [&inserted] { ++inserted; });
    QCOMPARE(giveItemsGuids(model), 2);
    QVERIFY(inserted > 0); // the view is told
    // Comparing the text forms checks that the model path stores the guids in the same place and
    // shape as the plain-tree path.
    QCOMPARE(treeToText(model.tree()), treeToText(plain));
}

QTEST_GUILESS_MAIN(TestItemGuids)
#include "tst_itemguids.moc"
