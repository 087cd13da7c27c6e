// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/support/fixtures.h"
#include "tests/support/plugin_files.h"
#include "tests/support/program_fixture.h"

#include <QComboBox>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using namespace Qt::StringLiterals;

namespace {

// Compared in full with the message box text, so a change of wording in the program must be made
// here too.
const QString kRejected = QStringLiteral("指定したファイルはプラグインでないか、内容が不正です");

// Takes the rows in display order, so that two states of the list can be compared as a whole; an
// empty list gives an empty result.
QStringList lines(const QListWidget& list)
{
    QStringList texts;
    for (int i = 0; i < list.count(); ++i)
        texts << list.item(i)->text();
    return texts;
}

QStringList items(const QComboBox& list)
{
    QStringList texts;
    for (int i = 0; i < list.count(); ++i)
        texts << list.itemText(i);
    return texts;
}

} // namespace

class FrmOptionPluginTest : public QObject {
    Q_OBJECT

private slots:
    // Qt Test runs init() and cleanup() around each test function and each data row, so no row
    // sees the files or settings of another.
    void init();
    void cleanup();
    void chosenPluginShowsWhatItCanPrint_data();
    void chosenPluginShowsWhatItCanPrint();
    void chooserAsksForPlugins();
    void cancelChangesNothing();
    void invalidFileAfterAValidOneKeepsTheOldButEmptiesTheCompanies();
    void previewBoxTakesThePluginSizeFoldedInOrOut();
    void clearEmptiesThePageOnly();
    void storedPluginLoadsSilentlyWithTheOptions();
    void pluginAndFoldComeBackAfterARestart();

private:
    // Only builds the name; the file exists once a test has written it.
    QString path(const QString& name) const { return folder_->filePath(name); }
    // Chooses `file` on the page as the user does.
    void choose(const QString& file)
    {
        // The answer has to be in place before the click, because the chooser is asked while the
        // click is handled. An empty name plays the user's cancel.
        program_->dialogs.file = file;
        QTest::mouseClick(controls().Command1, Qt::LeftButton);
    }
    // Looked up through program_ on each call, so the accessors still work after a test has
    // replaced the program.
    frmOption& options() { return program_->options(); }
    const OptionControls& controls() { return program_->options().controls(); }
    frmCtl& console() { return program_->console(); }

    std::unique_ptr<Program> program_;
    std::unique_ptr<QTemporaryDir> folder_;
};

void FrmOptionPluginTest::init()
{
    // path() reads folder_, so the folder must exist before the program gets its settings path.
    folder_ = std::make_unique<QTemporaryDir>();
    program_ = std::make_unique<Program>(path(u"517.in4"_s));
    program_->windows.start();
    // The page as the user opens it: the plug-in frame shows once the preview is in use.
    options().show();
    // Mouse events need a window that is really on screen.
    QVERIFY(QTest::qWaitForWindowExposed(&options()));
    // Without a position the click goes to the widget's centre, which can miss the indicator and
    // caption of a wide button; a point near the corner hits the indicator.
    QTest::mouseClick(controls().Option1[5], Qt::LeftButton, {}, QPoint(4, 4));
    QTest::mouseClick(controls().chkUseSeiriPrev, Qt::LeftButton, {}, QPoint(4, 4));
    // A failure here makes Qt Test skip the test function, which could do nothing useful with a
    // hidden button.
    QVERIFY(controls().Command1->isVisible());
}

void FrmOptionPluginTest::cleanup()
{
    // The program goes before the folder that holds its settings path. Left to the members' own
    // destruction the order would be reversed, as folder_ is declared last.
    program_.reset();
    folder_.reset();
}

void FrmOptionPluginTest::chosenPluginShowsWhatItCanPrint_data()
{
    // Holds JSON members without the surrounding braces. Keys that a row leaves out are expected
    // to count as 0.
    QTest::addColumn<QByteArray>("info");
    QTest::addColumn<QStringList>("expected");
    // Without a barcode the list has six rows: five abilities and the company switch.
    QTest::newRow("no barcode") << QByteArray(R"("date": 1, "time": 1, "routeNo": 0, "chimei": 1, "barcode": 0)")
                                << QStringList{u"日付の印字 ---> 可能"_s,     u"時刻の印字 ---> 可能"_s,
                                               u"系統番号の印字 ---> 不可"_s, u"停名の印字 ---> 可能"_s,
                                               u"バーコード印字 ---> 不可"_s, u"社名切り替え:---> 不可"_s};
    // With a barcode four detail rows come between the barcode row and the company row, ten in
    // all. The route range starts at a fixed 1 and ends at maxRouteNo, here 999.
    QTest::newRow("barcode") << QByteArray(R"("barcode": 1, "barcodeCount": 2, "barcodeMode": 1, "maxRouteNo": 999,
                                              "stopFrom": 3, "stopTo": 120, "companyCount": 2)")
                             << QStringList{u"日付の印字 ---> 不可"_s,           u"時刻の印字 ---> 不可"_s,
                                            u"系統番号の印字 ---> 不可"_s,       u"停名の印字 ---> 不可"_s,
                                            u"バーコード印字 ---> 可能"_s,       u"バーコード本数 ---> 2"_s,
                                            u"バーコード系統方式 ---> 連番式"_s, u"設定可能な系統範囲 ---> 1 ～ 999"_s,
                                            u"停留所認識範囲 ---> 3 ～ 120"_s,   u"社名切り替え:---> 可能"_s};
    // Missing numbers are shown as they are: without maxRouteNo the range reads 1 to 0.
    QTest::newRow("route and flag") << QByteArray(R"("barcode": 1, "barcodeMode": 2)")
                                    << QStringList{u"日付の印字 ---> 不可"_s,
                                                   u"時刻の印字 ---> 不可"_s,
                                                   u"系統番号の印字 ---> 不可"_s,
                                                   u"停名の印字 ---> 不可"_s,
                                                   u"バーコード印字 ---> 可能"_s,
                                                   u"バーコード本数 ---> 0"_s,
                                                   u"バーコード系統方式 ---> 系統番号＋往復フラグ"_s,
                                                   u"設定可能な系統範囲 ---> 1 ～ 0"_s,
                                                   u"停留所認識範囲 ---> 0 ～ 0"_s,
                                                   u"社名切り替え:---> 不可"_s};
    // Only 1 counts as able.
    QTest::newRow("date of 2") << QByteArray(R"("date": 2, "barcode": 2, "companyCount": -1)")
                               << QStringList{u"日付の印字 ---> 不可"_s,     u"時刻の印字 ---> 不可"_s,
                                              u"系統番号の印字 ---> 不可"_s, u"停名の印字 ---> 不可"_s,
                                              u"バーコード印字 ---> 不可"_s, u"社名切り替え:---> 不可"_s};
}

void FrmOptionPluginTest::chosenPluginShowsWhatItCanPrint()
{
    QFETCH(QByteArray, info);
    QFETCH(QStringList, expected);
    // No company names are given, not even for the row with a companyCount of 2, so the company
    // line must follow the count and not the names.
    writePlugin(path(u"a.4SP"_s), 220, 93, info, {}, u"特記事項です"_s);
    choose(path(u"a.4SP"_s));
    QVERIFY(program_->boxes.shown.empty());
    QCOMPARE(lines(*controls().List1), expected);
    QCOMPARE(controls().txtSeiriPlgDir->text(), path(u"a.4SP"_s));
    QCOMPARE(controls().txtPlginComment->toPlainText(), u"特記事項です"_s);
}

void FrmOptionPluginTest::chooserAsksForPlugins()
{
    // A cancelled choice is enough, as the chooser records what it was asked for.
    choose({});
    QCOMPARE(program_->dialogs.titles.last(), u"プラグインの選択"_s);
    QCOMPARE(program_->dialogs.lastFilters.size(), 1);
    QCOMPARE(program_->dialogs.lastFilters.first().description, u"整理券プラグイン(*.4SP)"_s);
    QCOMPARE(program_->dialogs.lastFilters.first().pattern, u"*.4SP"_s);
    QCOMPARE(program_->dialogs.lastOwner, &options());
}

void FrmOptionPluginTest::cancelChangesNothing()
{
    writePlugin(path(u"a.4SP"_s), 220, 93, R"("companyCount": 2)", {u"甲"_s, u"乙"_s}, u"注"_s);
    choose(path(u"a.4SP"_s));
    // Loading a plug-in leaves no company selected, so a selection that survives shows that the
    // cancel loaded nothing again.
    console().Combo1().setCurrentIndex(1);
    const QStringList before = lines(*controls().List1);
    choose({});
    QVERIFY(program_->boxes.shown.empty());
    QCOMPARE(controls().txtSeiriPlgDir->text(), path(u"a.4SP"_s));
    QCOMPARE(lines(*controls().List1), before);
    QCOMPARE(controls().txtPlginComment->toPlainText(), u"注"_s);
    QCOMPARE(items(console().Combo1()), (QStringList{u"甲"_s, u"乙"_s}));
    QCOMPARE(console().Combo1().currentIndex(), 1);
}

void FrmOptionPluginTest::invalidFileAfterAValidOneKeepsTheOldButEmptiesTheCompanies()
{
    writePlugin(path(u"a.4SP"_s), 220, 93, R"("companyCount": 2)", {u"甲"_s, u"乙"_s});
    // Well-formed JSON, so a check that stopped at parsing would let it through.
    writeFile(path(u"bad.4SP"_s), R"({"format": 1, "info": {"width": 220, "height": 93}, "items": [], "run": "x"})");
    choose(path(u"a.4SP"_s));
    QCOMPARE(console().Combo1().count(), 2);
    // The names are filled in without preselecting one.
    QCOMPARE(console().Combo1().currentIndex(), -1);
    const QStringList before = lines(*controls().List1);
    choose(path(u"bad.4SP"_s));
    QCOMPARE(program_->boxes.shown.size(), size_t(1));
    const MessageBoxes::Message& shown = program_->boxes.shown.front();
    QCOMPARE(shown.text, kRejected);
    QCOMPARE(shown.title, u"プラグインロードエラー"_s);
    QCOMPARE(shown.icon, MessageBoxes::Icon::Critical);
    // A refusal is no full rollback: path and list still describe the first plug-in, while the
    // company box, which held two names, ends up empty.
    QCOMPARE(controls().txtSeiriPlgDir->text(), path(u"a.4SP"_s));
    QCOMPARE(lines(*controls().List1), before);
    QCOMPARE(console().Combo1().count(), 0);
}

void FrmOptionPluginTest::previewBoxTakesThePluginSizeFoldedInOrOut()
{
    writePlugin(path(u"wide.4SP"_s), 300, 120);
    writePlugin(path(u"small.4SP"_s), 150, 60);
    // The first plug-in is loaded with the box unchecked and the second after it is checked, so
    // both fold states are covered.
    QVERIFY(!console().Check4().isChecked());
    choose(path(u"wide.4SP"_s));
    QCOMPARE(console().picSeirikenPrev().size(), QSize(300, 120));
    // The image is checked beside the widget, because a resized box could still hold a picture of
    // the old size.
    QCOMPARE(console().picSeirikenPrev().image().size(), QSize(300, 120));
    QTest::mouseClick(&console().Check4(), Qt::LeftButton);
    // Going from 300 x 120 down to 150 x 60 also shows that the box shrinks and does not merely
    // grow.
    choose(path(u"small.4SP"_s));
    QCOMPARE(console().picSeirikenPrev().size(), QSize(150, 60));
}

void FrmOptionPluginTest::clearEmptiesThePageOnly()
{
    writePlugin(path(u"a.4SP"_s), 300, 120, R"("companyCount": 1)", {u"甲"_s}, u"注"_s);
    choose(path(u"a.4SP"_s));
    QTest::mouseClick(controls().Command11, Qt::LeftButton);
    QCOMPARE(controls().txtSeiriPlgDir->text(), QString());
    QCOMPARE(controls().List1->count(), 0);
    QCOMPARE(controls().txtPlginComment->toPlainText(), QString());
    // Clearing stops at the option page: the console keeps the company and the preview size of the
    // plug-in loaded before.
    QCOMPARE(items(console().Combo1()), QStringList{u"甲"_s});
    QCOMPARE(console().picSeirikenPrev().size(), QSize(300, 120));
}

void FrmOptionPluginTest::storedPluginLoadsSilentlyWithTheOptions()
{
    writePlugin(path(u"a.4SP"_s), 300, 120, R"("companyCount": 3)", {u"甲"_s, u"乙"_s, u"丙"_s});
    writeFile(path(u"bad.4SP"_s), "not a plug-in");
    // A copy, so editing the file name does not touch the stored options.
    OptionRecord record = program_->state.settings.options;
    record.seirikenInfo.strPlginFile = path(u"bad.4SP"_s);
    // The bad file comes first, while the list is still empty; after a good one, old rows could
    // hide the result.
    options().SetOptionInfo(record);
    QCOMPARE(controls().List1->count(), 0);
    record.seirikenInfo.strPlginFile = path(u"a.4SP"_s);
    options().SetOptionInfo(record);
    // Covers both loads: a bad file named in the options raises no box, unlike one the user
    // chooses.
    QVERIFY(program_->boxes.shown.empty());
    // Five abilities and the company line, as this plug-in has no barcode.
    QCOMPARE(controls().List1->count(), 6);
    QCOMPARE(console().picSeirikenPrev().size(), QSize(300, 120));
    QCOMPARE(items(console().Combo1()), (QStringList{u"甲"_s, u"乙"_s, u"丙"_s}));
    QCOMPARE(console().Combo1().currentIndex(), -1);
}

void FrmOptionPluginTest::pluginAndFoldComeBackAfterARestart()
{
    writePlugin(path(u"a.4SP"_s), 300, 120, R"("companyCount": 2)", {u"甲"_s, u"乙"_s});
    choose(path(u"a.4SP"_s));
    QTest::mouseClick(&console().Check4(), Qt::LeftButton);
    const QString settings = path(u"517.in4"_s);
    // Must come before the program is replaced, since the next one knows only what is in the file.
    program_->windows.settings.SaveSettingInfo();
    const QStringList shown = lines(*controls().List1);

    // The new program is built before the assignment destroys the old one, so nothing the old one
    // might do on its way out can count here.
    program_ = std::make_unique<Program>(settings);
    program_->windows.start();
    QVERIFY(program_->boxes.shown.empty());
    QCOMPARE(controls().txtSeiriPlgDir->text(), path(u"a.4SP"_s));
    QCOMPARE(lines(*controls().List1), shown);
    QCOMPARE(console().picSeirikenPrev().size(), QSize(300, 120));
    QCOMPARE(items(console().Combo1()), (QStringList{u"甲"_s, u"乙"_s}));
    QCOMPARE(console().Combo1().currentIndex(), -1);
    QVERIFY(console().Check4().isChecked());
    // Checks the window itself, as a restored check mark alone would not prove that the fold was
    // applied.
    QCOMPARE(console().width(), 594);
}

QTEST_MAIN(FrmOptionPluginTest)
#include "tst_frm_option_plugin.moc"
