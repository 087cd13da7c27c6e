// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/support/fixtures.h"
#include "tests/support/plugin_files.h"
#include "ticket/plugin_bridge.h"

#include <QComboBox>
#include <QLoggingCategory>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// Runs the real plug-in bridge on files in a temporary folder and checks what its calls leave in
// the caller's record, widgets, image and log. The folder and the bridge are shared by all tests,
// while init() writes the good and the bad plug-in anew before each of them. blank() gives the
// white canvas that a drawing is made on and compared with.
QImage blank()
{
    QImage image(220, 93, QImage::Format_RGB32);
    image.fill(Qt::white);
    return image;
}

} // namespace

class TestPluginBridge : public QObject {
    Q_OBJECT

private slots:
    // Qt Test calls this before each test function and again before each data row.
    void init();
    void usablePluginFillsTheRecordTheBoxAndTheList();
    void fileThatIsNoPluginLeavesEverythingAsItWas_data();
    void fileThatIsNoPluginLeavesEverythingAsItWas();
    void drawsTheTicketItIsGiven();
    void loadResultIsLogged_data();
    void loadResultIsLogged();

private:
    QString path(const QString& name) const { return folder_.filePath(name); }

    QTemporaryDir folder_;
    PluginSeirikenBridge bridge_;
};

void TestPluginBridge::init()
{
    // The count of 2 matches the two names, and the tests below look for these same sizes, names
    // and comment.
    writePlugin(path(u"good.4SP"_s), 300, 120, R"("date": 1, "companyCount": 2)", {u"甲"_s, u"乙"_s}, u"注記"_s);
    // Complete but for the unknown key "x", which is enough to have the whole file refused.
    writeFile(path(u"bad.4SP"_s), R"({"format": 1, "info": {"width": 300, "height": 120}, "items": [], "x": 1})");
}

void TestPluginBridge::usablePluginFillsTheRecordTheBoxAndTheList()
{
    // The bridge takes the path by non-const reference, so it needs a variable; the last check
    // here shows that it comes back unchanged.
    QString file = path(u"good.4SP"_s);
    PlgInfo info;
    QCOMPARE(bridge_.ZA4_GetPlgInfo(file, info), 1);
    QCOMPARE(info.lngWidth, 300);
    QCOMPARE(info.lngHeight, 120);
    QCOMPARE(info.lngCanDate, 1);
    QCOMPARE(info.lngCorpCount, 2);

    QPlainTextEdit box;
    bridge_.ZA4_SetPlgComment(file, box);
    QCOMPARE(box.toPlainText(), u"注記"_s);

    QComboBox list;
    // An entry from an earlier plug-in: the count of 2 below, not 3, shows that the list is
    // replaced and not added to.
    list.addItem(u"前の社名"_s);
    bridge_.ZA4_SetCorpAddList(file, list);
    QCOMPARE(list.count(), 2);
    QCOMPARE(list.itemText(1), u"乙"_s);
    // Filling a combo box that has no current entry selects the first one, so the bridge has to
    // clear the selection for this to hold.
    QCOMPARE(list.currentIndex(), -1);
    QCOMPARE(file, path(u"good.4SP"_s));
}

void TestPluginBridge::fileThatIsNoPluginLeavesEverythingAsItWas_data()
{
    QTest::addColumn<QString>("name");
    QTest::newRow("rejected") << u"bad.4SP"_s;
    // init() writes no file of this name.
    QTest::newRow("missing") << u"none.4SP"_s;
    QTest::newRow("empty path") << QString();
}

void TestPluginBridge::fileThatIsNoPluginLeavesEverythingAsItWas()
{
    QFETCH(QString, name);
    // Joining an empty name to the folder would not give an empty path, so that row bypasses
    // path().
    QString file = name.isEmpty() ? QString() : path(name);
    PlgInfo info;
    QCOMPARE(bridge_.ZA4_GetPlgInfo(file, info), 0);
    QVERIFY(info == PlgInfo{});

    // The box and the list start with content, since an empty one could not show whether a failed
    // load had cleared it.
    QPlainTextEdit box(u"前の注記"_s);
    bridge_.ZA4_SetPlgComment(file, box);
    QCOMPARE(box.toPlainText(), u"前の注記"_s);
    QComboBox list;
    list.addItem(u"前の社名"_s);
    bridge_.ZA4_SetCorpAddList(file, list);
    QCOMPARE(list.count(), 1);

    // Drawing with it raises nothing, so a reset goes on with a blank preview.
    QImage image = blank();
    // The ticket goes in by reference too, so its stop name is checked along with the image.
    SeirikenTicket ticket{file, u"停留所1"_s, u"12-20-2026"_s, u"08:00:00"_s, 12, 1, 1, -1};
    bridge_.ZA4_DrawSeiriken(image, ticket);
    QCOMPARE(image, blank());
    QCOMPARE(ticket.chimei, u"停留所1"_s);
}

// The file's items drawn for the ticket given: its stop name inside the text's box.
void TestPluginBridge::drawsTheTicketItIsGiven()
{
    QString file = path(u"name.4SP"_s);
    writeFile(file, R"({"format": 1, "info": {"width": 220, "height": 93, "chimei": 1},
                        "items": [{"type": "text", "text": "{chimei}", "box": [20, 30, 120, 24]}]})");
    // Each call draws on a fresh canvas, so two results differ only by what their own stop names
    // put there.
    const auto drawn = [this, &file](const QString& stop) {
        QImage image = blank();
        SeirikenTicket ticket{file, stop, u"12-20-2026"_s, u"08:00:00"_s, 12, 1, 1, -1};
        bridge_.ZA4_DrawSeiriken(image, ticket);
        return image;
    };
    const QImage first = drawn(u"市役所前"_s);
    const QImage second = drawn(u"ﾊﾞｽﾀｰﾐﾅﾙ東口"_s);
    QVERIFY(first != blank());
    QVERIFY(first != second);
    // The box covers x 20 to 139 and y 30 to 53. The earlier check against blank() makes sure
    // there is ink to look for.
    QVERIFY(QRect(20, 30, 120, 24).contains(inked(first)));
    // The first name is drawn again after another one, so anything carried over from ticket to
    // ticket would show.
    QCOMPARE(drawn(u"市役所前"_s), first);
}

// What a bug report shows once the user turns the ticket log on.
void TestPluginBridge::loadResultIsLogged_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("logged");
    // The patterns must match the whole message; \S+ stands for the temporary folder, whose name
    // changes from run to run.
    QTest::newRow("loaded") << u"good.4SP"_s << int{QtInfoMsg}
                            << uR"(plug-in \S+good\.4SP loaded: 300 x 120 pixels, 2 companies)"_s;
    QTest::newRow("rejected") << u"bad.4SP"_s << int{QtWarningMsg} << uR"(plug-in \S+bad\.4SP rejected: .+)"_s;
    QTest::newRow("missing") << u"none.4SP"_s << int{QtWarningMsg} << uR"(plug-in \S+none\.4SP rejected: .+)"_s;
}

void TestPluginBridge::loadResultIsLogged()
{
    QFETCH(QString, name);
    QFETCH(int, type);
    QFETCH(QString, logged);
    QString file = path(name);
    PlgInfo info;
    // Filter rules hold for the whole process, so they are set again after the call. A rule
    // without a level covers the info row as well as the warning rows.
    QLoggingCategory::setFilterRules(u"fare.ticket=true"_s);
    // This must come before the call. Despite its name it also demands the message: the test fails
    // if none of this type and text arrives.
    QTest::ignoreMessage(QtMsgType(type), QRegularExpression(QRegularExpression::anchoredPattern(logged)));
    bridge_.ZA4_GetPlgInfo(file, info);
    QLoggingCategory::setFilterRules(QString());
}

// The text box and combo box need an application object with widget support, so a guiless main
// would not do.
QTEST_MAIN(TestPluginBridge)
#include "tst_plugin_bridge.moc"
