// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/console/console_fixture.h"
#include "tests/support/plugin_files.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QMenu>
#include <QScreen>

#include <memory>

using namespace Qt::StringLiterals;

namespace {

// Compares exact values, alpha included, so a translucent white pixel fails. An empty image passes
// because the loops never run, which is why the callers check the size first.
bool allWhite(const QImage& image)
{
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (image.pixel(x, y) != qRgb(255, 255, 255))
                return false;
        }
    }
    return true;
}

} // namespace

class TestConsolePreview : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void foldsOutAndIn();
    void foldOutStaysOnTheScreen_data();
    void foldOutStaysOnTheScreen();
    void settingsFileRestoresTheFold_data();
    void settingsFileRestoresTheFold();
    void menuOpensOnARightClickOnThePictureOnly_data();
    void menuOpensOnARightClickOnThePictureOnly();
    void copyBeforeAnyDrawingIsWhiteAtTheBoxSize();
    void ticketIsDrawnAtTheScreensResolution();
    void copyPutsTheDrawnTicketOnTheClipboard();
    void drawingMadeWhileFoldedShowsWhenFoldedOut();
    void chosenCompanyReachesTheDrawing_data();
    void chosenCompanyReachesTheDrawing();

private:
    frmCtl& console() { return f_->console(); }
    // A click on the same button folds the preview out or in depending on its present state, so
    // two calls bring the window back to where it was.
    void fold() { QTest::mouseClick(&console().Check4(), Qt::LeftButton); }
    // The preview in use with a plug-in of `width` x `height` naming `companies`.
    void usePlugin(int width = 220, int height = 93, const QStringList& companies = {})
    {
        // folder_ belongs to the test object and outlives the fixtures, which init and cleanup
        // replace around each test.
        const QString file = folder_.filePath(u"ticket.4SP"_s);
        // The count is taken from the list itself, so the number in the plug-in's data cannot
        // disagree with the names written beside it.
        writePlugin(file, width, height, QStringLiteral("\"companyCount\": %1").arg(companies.size()).toUtf8(),
                    companies);
        // The file has to exist before the options name it, so the edit comes last.
        f_->editOptions([&file](OptionRecord& options) {
            options.seirikenInfo.nUseSeiriPrev = 1;
            options.seirikenInfo.strPlginFile = file;
        });
    }
    void copy()
    {
        // Clearing first makes sure that an image found afterwards comes from this copy and not
        // from an earlier one.
        QApplication::clipboard()->clear();
        console().preview().MnuHideCopy().trigger();
    }

    std::unique_ptr<ConsoleFixture> f_;
    QTemporaryDir folder_;
};

void TestConsolePreview::init()
{
    f_ = std::make_unique<ConsoleFixture>();
    // The tests click, grab and measure the window, so they wait until it is really on the screen.
    QVERIFY(QTest::qWaitForWindowExposed(&console()));
}

void TestConsolePreview::cleanup()
{
    // A menu left open by a right click would still be the active popup in the next test. It is
    // closed while the console still exists.
    if (QWidget* popup = QApplication::activePopupWidget())
        popup->close();
    f_.reset();
}

void TestConsolePreview::foldsOutAndIn()
{
    QPushButton& check4 = console().Check4();
    QCOMPARE(console().width(), 353);
    QCOMPARE(check4.text(), u">>"_s);
    QCOMPARE(check4.toolTip(), u"整理券プレビューを開きます"_s);
    // While folded in, the picture lies past the right edge of the window. Folding out widens the
    // window over it.
    QVERIFY(console().picSeirikenPrev().x() >= console().width());

    fold();
    QCOMPARE(console().width(), 594);
    QCOMPARE(check4.text(), u"<<"_s);
    QCOMPARE(check4.toolTip(), u"整理券プレビューを隠します"_s);
    QVERIFY(console().rect().contains(console().picSeirikenPrev().geometry()));
    QVERIFY(console().rect().contains(console().Combo1().geometry()));
    QCOMPARE(console().preview().Label4().text(), u"整理券プレビュー"_s);

    fold();
    QCOMPARE(console().width(), 353);
    QCOMPARE(check4.text(), u">>"_s);
    QCOMPARE(check4.toolTip(), u"整理券プレビューを開きます"_s);
}

void TestConsolePreview::foldOutStaysOnTheScreen_data()
{
    QTest::addColumn<int>("fromRight"); // the frame's distance from the screen's right edge
    QTest::addColumn<int>("shift");     // how far it goes left to fold out
    // The window grows by 594 - 353 = 241, so the shift is 241 less the room at the right, and
    // never below 0: with 100 free it is 141, with 241 or more it is 0.
    QTest::newRow("in the corner") << 0 << 241;
    QTest::newRow("some room") << 100 << 141;
    QTest::newRow("room enough") << 241 << 0;
    QTest::newRow("far from the edge") << 300 << 0;
}

void TestConsolePreview::foldOutStaysOnTheScreen()
{
    QFETCH(int, fromRight);
    QFETCH(int, shift);
    const QRect area = console().screen()->availableGeometry();
    // QRect::right() is the last column inside the area, so 1 is added to get the edge itself.
    // With fromRight 0 the frame ends exactly at that edge.
    const QPoint start(area.right() + 1 - fromRight - console().frameGeometry().width(), 200);
    console().move(start);
    fold();
    QCOMPARE(console().frameGeometry().topLeft(), start - QPoint(shift, 0));
    QVERIFY(area.contains(console().frameGeometry()));
    // Folding in must also undo the shift to the left, or the window would creep across the screen
    // with repeated folding.
    fold();
    QCOMPARE(console().frameGeometry().topLeft(), start);
}

void TestConsolePreview::settingsFileRestoresTheFold_data()
{
    QTest::addColumn<qint16>("stored");
    QTest::addColumn<int>("width");
    QTest::addColumn<qint16>("saved");
    QTest::newRow("folded in") << qint16(0) << 353 << qint16(0);
    QTest::newRow("folded out") << qint16(1) << 594 << qint16(1);
    // Only 1 ticks a box; a damaged file's 2 leaves the preview folded in.
    QTest::newRow("damaged") << qint16(2) << 353 << qint16(0);
}

void TestConsolePreview::settingsFileRestoresTheFold()
{
    QFETCH(qint16, stored);
    QFETCH(int, width);
    QFETCH(qint16, saved);
    SettingsRecords& records = f_->program().state.settings;
    // Captured first so that the record holds the console's present settings and the restore below
    // differs from them in nPrevOpen alone.
    console().capture(records);
    records.ctrlDataInfo.nPrevOpen = stored;
    console().restore(records);
    QCOMPARE(console().width(), width);
    QCOMPARE(console().Check4().text(), width == 594 ? u"<<"_s : u">>"_s);
    // Saving again shows what the console made of the value: a stored 2 comes back as 0 and is not
    // carried on into the file.
    console().capture(records);
    QCOMPARE(records.ctrlDataInfo.nPrevOpen, saved);
}

void TestConsolePreview::menuOpensOnARightClickOnThePictureOnly_data()
{
    QTest::addColumn<bool>("onPicture");
    QTest::addColumn<Qt::MouseButton>("button");
    QTest::addColumn<bool>("opens");
    QTest::newRow("right on the picture") << true << Qt::RightButton << true;
    QTest::newRow("left on the picture") << true << Qt::LeftButton << false;
    QTest::newRow("right beside it") << false << Qt::RightButton << false;
}

void TestConsolePreview::menuOpensOnARightClickOnThePictureOnly()
{
    QFETCH(bool, onPicture);
    QFETCH(Qt::MouseButton, button);
    QFETCH(bool, opens);
    // The point beside the picture has x = 590, which is inside the window at its open width of
    // 594 but not at 353.
    fold();
    QWidget& target = onPicture ? static_cast<QWidget&>(console().picSeirikenPrev()) : console();
    QTest::mouseClick(&target, button, {}, onPicture ? QPoint(5, 5) : QPoint(590, 130));
    QMenu& menu = console().preview().MnuHide();
    // Compares a bool for both outcomes, so the rows that expect no menu are checked as strictly
    // as the one that does. The menu's entries are checked below whether it opened or not.
    QCOMPARE(QApplication::activePopupWidget() == &menu, opens);
    QCOMPARE(menu.actions().size(), 1);
    QCOMPARE(menu.actions().first()->text(), u"コピー(&C)"_s);
}

void TestConsolePreview::copyBeforeAnyDrawingIsWhiteAtTheBoxSize()
{
    // No plug-in is in use yet, so the copy has the box's own size of 220 x 93.
    copy();
    QImage copied = QApplication::clipboard()->image();
    QCOMPARE(copied.size(), QSize(220, 93));
    QVERIFY(allWhite(copied));

    // The box takes the plug-in's size as soon as the options name it. No route has been reset, so
    // there is still nothing drawn to copy.
    usePlugin(150, 60);
    copy();
    copied = QApplication::clipboard()->image();
    QCOMPARE(copied.size(), QSize(150, 60));
    QVERIFY(allWhite(copied));
}

// Run at scale 1 and again at scale 2.
void TestConsolePreview::ticketIsDrawnAtTheScreensResolution()
{
    usePlugin();
    f_->setUpRoute(5);
    const PictureBox& box = console().picSeirikenPrev();
    const qreal ratio = box.devicePixelRatioF();
    const QImage& drawn = console().picSeirikenPrev().image();
    // The image holds device pixels: for a box of 220 x 93 that is 440 x 186 at scale 2. Its ratio
    // must be set too, or it would be painted at twice the size.
    QCOMPARE(drawn.size(), box.size() * ratio);
    QCOMPARE(drawn.devicePixelRatio(), ratio);
    // The plug-in draws in the box's pixels: its black corner covers as much of the box at any scale.
    QCOMPARE(drawn.pixelColor(QPoint(2, 2) * ratio), QColor(Qt::black));
    copy();
    // The clipboard image is in the box's logical size at either scale, so the corner is looked up
    // at (2, 2) without the ratio.
    const QImage copied = QApplication::clipboard()->image();
    QCOMPARE(copied.size(), box.size());
    QCOMPARE(copied.pixelColor(2, 2), QColor(Qt::black));
}

void TestConsolePreview::copyPutsTheDrawnTicketOnTheClipboard()
{
    usePlugin();
    f_->setUpRoute(5);
    copy();
    const QImage copied = QApplication::clipboard()->image();
    // QImage's comparison also takes the format into account, and the clipboard may return another
    // one, so the copy is converted before it is compared.
    QCOMPARE(copied.convertToFormat(QImage::Format_RGB32), console().picSeirikenPrev().image());
    QCOMPARE(copied.pixelColor(2, 2), QColor(Qt::black));
}

void TestConsolePreview::drawingMadeWhileFoldedShowsWhenFoldedOut()
{
    usePlugin();
    f_->setUpRoute(5);
    // The reset asked for one drawing while the preview was folded in. Folding out must show that
    // drawing without asking for another.
    QCOMPARE(f_->program().seiriken.tickets.size(), size_t(1));
    fold();
    // Grabs what the widget paints, not the image it stores. The corner at (2, 2) is black and
    // (30, 30) lies outside it on the white ground.
    const QImage shown = console().picSeirikenPrev().grab().toImage();
    QCOMPARE(shown.pixelColor(2, 2), QColor(Qt::black));
    QCOMPARE(shown.pixelColor(30, 30), QColor(Qt::white));
}

void TestConsolePreview::chosenCompanyReachesTheDrawing_data()
{
    QTest::addColumn<QStringList>("companies");
    QTest::addColumn<int>("chosen");
    // With an empty list nothing can be chosen, so the index stays -1. Indexes count from 0, so
    // the third company is 2.
    QTest::newRow("no companies") << QStringList() << -1;
    QTest::newRow("third of three") << QStringList{u"甲"_s, u"乙"_s, u"丙"_s} << 2;
}

void TestConsolePreview::chosenCompanyReachesTheDrawing()
{
    QFETCH(QStringList, companies);
    QFETCH(int, chosen);
    usePlugin(220, 93, companies);
    QComboBox& list = console().Combo1();
    QCOMPARE(list.count(), companies.size());
    f_->setUpRoute(5);
    // Filling the list chooses nothing: the ticket made by the reset carries -1 even when
    // companies are there.
    QCOMPARE(f_->program().seiriken.tickets.back().company, qint16(-1));
    list.setCurrentIndex(chosen);
    // The choice is read when a ticket is made, so a step is needed to get one that carries it.
    f_->step(1);
    QCOMPARE(f_->program().seiriken.tickets.back().company, qint16(chosen));
}

QTEST_MAIN(TestConsolePreview)
#include "tst_console_preview.moc"
