/*
 * Tests for the tree view that loads and saves channel documents. A document saved to disk is
 * loaded into the view's model. Damaged and missing files must report errors and leave the shown
 * tree as it was. A stream round trip between two views checks the size and node-loaded callbacks.
 * Trees are built and compared through the tab-indented text form from treetext.h.
 */
#include "channel/channeltreemodel.h"
#include "channel/documentfile.h"
#include "channel/ttreeviewex.h"
#include "treetext.h"

#include <QBuffer>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

using namespace tidewell::channel;
using tidewell::test::treeFromText;
using tidewell::test::treeToText;

class TestTTreeViewEx final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void loadFromFile_showsTreeInOneReset();
    void failedLoad_keepsShownTree();
    void streamsAndCallbacks();
};

void TestTTreeViewEx::loadFromFile_showsTreeInOneReset() {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("doc.chf"));
    // Writes a real two-level file, so the load below goes through the same reading path as a
    // user's file.
    QVERIFY(saveChannelDocument(treeFromText("[1] Title\n\tT\n[2] Item - a\n\tTitle\n\t\tA"), path));

    TTreeViewEx view;
    // Together with the insert spy, this requires the whole tree to arrive through a single model
    // reset and not row by row.
    QSignalSpy resets(view.channelModel(), &QAbstractItemModel::modelReset);
    QSignalSpy inserts(view.channelModel(), &QAbstractItemModel::rowsInserted);
    const tidewell::platform::Status loaded = view.LoadTreeFromFile(path);
    QVERIFY2(loaded, qPrintable(loaded.error()));
    QCOMPARE(resets.count(), 1);
    QCOMPARE(inserts.count(), 0);
    // Children written without a bracketed number come back as "[0]"; for example "\tT" reads back
    // as "\t[0] T".
    QCOMPARE(treeToText(view.channelModel()->tree()),
             QByteArray("[1] Title\n\t[0] T\n[2] Item - a\n\t[0] Title\n"
                        "\t\t[0] A\n"));

    // Read-only rows with an icon per node kind.
    QCOMPARE(view.editTriggers(), QAbstractItemView::NoEditTriggers);
    QCOMPARE(view.selectionBehavior(), QAbstractItemView::SelectRows);
    const QAbstractItemModel *model = view.model();
    // Rows 0 and 1 are the two top-level nodes; the third index is the first child of row 0.
    const QIcon section = model->index(0, 0).data(Qt::DecorationRole).value<QIcon>();
    const QIcon item = model->index(1, 0).data(Qt::DecorationRole).value<QIcon>();
    const QIcon value = model->index(0, 0, model->index(0, 0)).data(Qt::DecorationRole).value<QIcon>();
    QVERIFY(!section.isNull() && !item.isNull() && !value.isNull());
    // QIcon has no equality operator, so the icons are compared as rendered 16-pixel images.
    QVERIFY(section.pixmap(16).toImage() != item.pixmap(16).toImage());
    QVERIFY(section.pixmap(16).toImage() != value.pixmap(16).toImage());
}

void TestTTreeViewEx::failedLoad_keepsShownTree() {
    QTemporaryDir dir;
    const QString damaged = dir.filePath(QStringLiteral("damaged.chf"));
    // The file is then cut to 10 bytes, so it still opens but its content no longer reads as a
    // document.
    QVERIFY(saveChannelDocument(treeFromText("A\n\tB"), damaged));
    QFile file(damaged);
    QVERIFY(file.resize(10));

    TTreeViewEx view;
    // Sets a known tree first, so the test can show that the two failed loads below leave it
    // untouched.
    view.channelModel()->replaceTree(treeFromText("Shown"));
    const tidewell::platform::Status damagedLoad = view.LoadTreeFromFile(damaged);
    QVERIFY(!damagedLoad);
    // Only the prefix is fixed; the rest of the message may describe the damage.
    QVERIFY(
        damagedLoad.error().startsWith(QStringLiteral("File ") + damaged + QStringLiteral(" is damaged")));
    const tidewell::platform::Status missingLoad =
        view.LoadTreeFromFile(dir.filePath(QStringLiteral("missing.chf")));
    QVERIFY(!missingLoad);
    QCOMPARE(missingLoad.error(),
             QStringLiteral("Cannot open file ") + dir.filePath(QStringLiteral("missing.chf")));
    QCOMPARE(treeToText(view.channelModel()->tree()), QByteArray("[0] Shown\n"));
    const tidewell::platform::Status saved =
        view.SaveTreeToFile(dir.filePath(QStringLiteral("no/such/x.chf")));
    QVERIFY(!saved);
    QVERIFY(saved.error().startsWith(QStringLiteral("Cannot create file ")));
}

void TestTTreeViewEx::streamsAndCallbacks() {
    // A view showing another model: the window's own.
    ChannelTreeModel windowModel;
    ChannelTree tree = treeFromText("A\n\ta\nB");
    // Gives one top-level node a data payload of two bytes, "xy".
    tree.topLevel(0)->data = std::make_unique<std::string>("xy");
    windowModel.replaceTree(std::move(tree));
    TTreeViewEx source;
    // The view saves the model it is given, not its own default model.
    source.setChannelModel(&windowModel);
    QList<TTreeViewEx *> senders;
    source.OnRequestDataSize = [&](TTreeViewEx *sender, const TreeNode &, int &size) {
        senders.append(sender);
        size = 2;
    };
    QBuffer buffer;
    buffer.open(QIODevice::ReadWrite);
    QVERIFY(source.SaveTreeToStream(&buffer));
    // Exactly one call, and the sender passed in is the view that saves.
    QCOMPARE(senders, QList<TTreeViewEx *>{&source});

    TTreeViewEx target;
    QByteArrayList loaded;
    target.OnNodeLoaded = [&](TTreeViewEx *sender, TreeNode &node) {
        QCOMPARE(sender, &target);
        loaded.append(QByteArray::fromStdString(node.text));
    };
    // Rewinds the shared buffer so the target reads from the start of what was written.
    buffer.seek(0);
    QVERIFY(target.LoadTreeFromStream(&buffer));
    // Nodes are reported parent first, then children, then the next sibling.
    QCOMPARE(loaded, (QByteArrayList{"A", "a", "B"}));
    // The "xy" payload comes back and is shown as its bytes in hex.
    QCOMPARE(treeToText(target.channelModel()->tree()), QByteArray("[0] A data=7879\n\t[0] a\n[0] B\n"));
}

// QTEST_MAIN creates the application object that the widget needs.
QTEST_MAIN(TestTTreeViewEx)
#include "tst_ttreeviewex.moc"
