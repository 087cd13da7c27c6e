// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/date_dialog.h"
#include "platform/qt_resource_dialogs.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QColorDialog>
#include <QFile>
#include <QFileDialog>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <functional>

// Checks the date, colour, file and folder choosers by running the real Qt dialogs and operating
// them from inside. Each test first queues its action with whenShown() and then makes the blocking
// call, whose event loop runs that action on the open dialog. Afterwards the return value and the
// caller's variables are compared: date and colour calls give 1 or 0 and write to their arguments,
// while the file and folder calls return a path. The one shared QtResourceDialogs gets a drawing
// function that returns an empty image, as no test here needs a digit preview.
class TestQtResourceDialogs : public QObject {
    Q_OBJECT

    QtResourceDialogs dialogs_{[](const QVariant&, const DegitRules&) { return QImage(); }};

    // Runs `act` on the modal dialog of type D once it is up.
    template <class D> void whenShown(std::function<void(D&)> act)
    {
        // The action is copied into the timer's function, but what it captures by reference stays
        // with the test. That holds because the blocking call keeps the test's variables alive
        // until the action has run.
        QTimer::singleShot(0, this, [act] {
            auto* dialog = qobject_cast<D*>(QApplication::activeModalWidget());
            QVERIFY(dialog);
            act(*dialog);
        });
    }

private slots:
    void nameFilters_data()
    {
        QTest::addColumn<QString>("description");
        QTest::addColumn<QString>("pattern");
        QTest::addColumn<QString>("qtFilter");
        // A description that already ends in its pattern in a form Qt understands is passed on
        // unchanged; otherwise the pattern is added in parentheses.
        QTest::newRow("pattern in its description") << u"GIF画像(*.gif)"_qs << u"*.gif"_qs << u"GIF画像(*.gif)"_qs;
        QTest::newRow("plain description") << u"プラグイン"_qs << u"*.4SP"_qs << u"プラグイン (*.4SP)"_qs;
        // Qt separates patterns by spaces, not semicolons, so the group in the description doesn't
        // serve and a second one with spaces is added behind it.
        QTest::newRow("several patterns")
            << u"サウンド(*.wav;*.mid)"_qs << u"*.wav;*.mid"_qs << u"サウンド(*.wav;*.mid) (*.wav *.mid)"_qs;
    }

    void nameFilters()
    {
        QFETCH(QString, description);
        QFETCH(QString, pattern);
        QFETCH(QString, qtFilter);
        QCOMPARE(toQtNameFilters({{description, pattern}}), QStringList{qtFilter});
    }

    void dateChooserGivesThePickedDay()
    {
        whenShown<DateDialog>([](DateDialog& dialog) {
            dialog.calendar().setSelectedDate(QDate(2008, 3, 5));
            dialog.accept();
        });
        SystemTime date;
        QCOMPARE(dialogs_.Call_dlg111(nullptr, date), 1);
        QCOMPARE(date.wYear, 2008);
        QCOMPARE(date.wMonth, 3);
        QCOMPARE(date.wDay, 5);
        // 5 March 2008 was a Wednesday, which is 3 when Sunday counts as 0.
        QCOMPARE(date.wDayOfWeek, 3);
        // Only the day is chosen, so the time of day stays at 0.
        QCOMPARE(date.wHour, 0);
    }

    void dateChooserStartsFromTheRecordOrToday()
    {
        QDate shown;
        whenShown<DateDialog>([&shown](DateDialog& dialog) {
            shown = dialog.selectedDate();
            dialog.reject();
        });
        // The record opens the chooser on 1 July 2010. Rejecting returns 0 and leaves the record
        // as it was.
        SystemTime date{.wYear = 2010, .wMonth = 7, .wDay = 1};
        QCOMPARE(dialogs_.Call_dlg111(nullptr, date), 0);
        QCOMPARE(shown, QDate(2010, 7, 1));
        QCOMPARE(date.wDay, 1);

        whenShown<DateDialog>([&shown](DateDialog& dialog) {
            shown = dialog.selectedDate();
            dialog.reject();
        });
        // A record of zeros is no valid date, so the chooser opens on today. After the cancel the
        // year is still 0: today's date must not leak into the record.
        SystemTime zero;
        QCOMPARE(dialogs_.Call_dlg111(nullptr, zero), 0);
        QCOMPARE(shown, QDate::currentDate());
        QCOMPARE(zero.wYear, 0);
    }

    void colourChooserStartsFromTheColourAndKeepsTheTable()
    {
        CustomColors table{};
        // A ColorRef keeps red in its lowest byte, so 0x0000FF is red. Entry 3 would come out blue
        // if the byte order were mixed up.
        table[3] = 0x0000FF;
        // Qt's colour dialog has 16 custom colours, 0 to 15. Entry 16 lies beyond them and must
        // come through the call untouched.
        table[16] = 0xABCDEF;
        QColor started;
        QColor offeredCustom;
        whenShown<QColorDialog>([&](QColorDialog& dialog) {
            started = dialog.currentColor();
            // Qt keeps custom colours for the whole process, not per dialog. The table must be
            // loaded into them before the dialog shows, and entry 5, set below, must be copied
            // back afterwards.
            offeredCustom = QColorDialog::customColor(3);
            QColorDialog::setCustomColor(5, QColor(0x12, 0x34, 0x56));
            dialog.setCurrentColor(QColor(0x10, 0x20, 0x30));
            dialog.accept();
        });
        ColorRef colour = 0x00FF00;
        QCOMPARE(dialogs_.Za3ChooseColor(nullptr, colour, table), 1);
        QCOMPARE(started, QColor(0, 0xFF, 0));
        QCOMPARE(offeredCustom, QColor(0xFF, 0, 0));
        QCOMPARE(colour, colorRef(0x10, 0x20, 0x30));
        QCOMPARE(table[5], colorRef(0x12, 0x34, 0x56));
        QCOMPARE(table[3], 0x0000FFu);
        QCOMPARE(table[16], 0xABCDEFu);
    }

    void cancelledColourChooserKeepsTheColour()
    {
        whenShown<QColorDialog>([](QColorDialog& dialog) {
            // Another colour is picked before the reject, so the test would notice if the choice
            // were stored in spite of the cancel.
            dialog.setCurrentColor(Qt::black);
            dialog.reject();
        });
        CustomColors table{};
        ColorRef colour = 0x00FF00;
        QCOMPARE(dialogs_.Za3ChooseColor(nullptr, colour, table), 0);
        QCOMPARE(colour, 0x00FF00u);
    }

    void fileChooserShowsFiltersAndTitle()
    {
        QTemporaryDir folder;
        const QString chosen = folder.filePath(u"on1.bmp"_qs);
        // The file is really created, though empty, so that the dialog is given the name of an
        // existing file to accept.
        QFile file(chosen);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.close();
        QString title;
        QStringList filters;
        whenShown<QFileDialog>([&](QFileDialog& dialog) {
            title = dialog.windowTitle();
            filters = dialog.nameFilters();
            dialog.selectFile(chosen);
            // Through the base, where accept() is public; the file dialog's own one runs.
            static_cast<QDialog&>(dialog).accept();
        });
        // Both descriptions already contain their pattern, so the dialog must list them exactly as
        // given here.
        const QList<FileFilter> given{{u"ビットマップ(*.bmp)"_qs, u"*.bmp"_qs}, {u"PNG画像(*.png)"_qs, u"*.png"_qs}};
        QCOMPARE(dialogs_.Za3FileDlg(nullptr, 0, given, QString(), u"パネル画像の選択"_qs), chosen);
        QCOMPARE(title, u"パネル画像の選択"_qs);
        QCOMPARE(filters, (QStringList{u"ビットマップ(*.bmp)"_qs, u"PNG画像(*.png)"_qs}));
    }

    void cancelledFileChooserGivesNothing()
    {
        whenShown<QFileDialog>([](QFileDialog& dialog) { dialog.reject(); });
        QCOMPARE(dialogs_.Za3FileDlg(nullptr, 0, {}, QString(), u"サウンドの選択"_qs), QString());
    }

    void folderChooserGivesTheFolder()
    {
        QTemporaryDir folder;
        QString title;
        whenShown<QFileDialog>([&](QFileDialog& dialog) {
            title = dialog.windowTitle();
            // Goes into the folder first and then names the folder itself as the selection, so
            // that accepting returns its own path and not its parent's.
            dialog.setDirectory(folder.path());
            dialog.selectFile(folder.path());
            static_cast<QDialog&>(dialog).accept();
        });
        QCOMPARE(dialogs_.Za3FolderDlg(nullptr, u"フォルダーを選択してください"_qs), folder.path());
        QCOMPARE(title, u"フォルダーを選択してください"_qs);
    }
};

// Creates a full QApplication, which the widget dialogs need.
QTEST_MAIN(TestQtResourceDialogs)
#include "tst_qt_resource_dialogs.moc"
