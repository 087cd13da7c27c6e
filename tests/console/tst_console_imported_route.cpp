// SPDX-License-Identifier: GPL-3.0-or-later
#include "operation/mdl_m_tape.h"
#include "tests/console/console_fixture.h"
#include "tests/support/faretool_run.h"

#include <QGroupBox>

// Route 31 of the test feed, imported by faretool, run through the console:
// the broadcast data step the fares along to the last stop.
class TestConsoleImportedRoute : public QObject {
    Q_OBJECT

    QTemporaryDir data_;
    std::unique_ptr<ConsoleFixture> f_;

    SpeechLog& speech() { return f_->program().speech.log; }
    void next() { f_->click(f_->console().cmdTapeNext()); }

private slots:
    void initTestCase()
    {
        const FaretoolRun run =
            runFaretool({QStringLiteral("gtfs"), QStringLiteral("import"), QStringLiteral(FARE_GTFS_DATA_DIR "/city"),
                         QStringLiteral("--route"), QStringLiteral("R31"), QStringLiteral("-o"), data_.path()});
        QVERIFY2(run.exitCode == 0, run.err.constData());
    }

    void init()
    {
        f_ = std::make_unique<ConsoleFixture>();
        f_->editOptions([this](OptionRecord& options) {
            options.folderInfo.strFareDataDir = data_.path();
            options.folderInfo.strTapeDataDir = data_.path();
        });
        f_->resetFromLists(QStringLiteral("00031"), QStringLiteral("001"));
    }
    void cleanup() { f_.reset(); }

    void theResetShowsTheFirstStopAndLoadsItsAnnouncements()
    {
        QVERIFY(f_->shownTexts().isEmpty());
        QCOMPARE(f_->store().CurIndex, qint16(0));
        QCOMPARE(f_->fareDigits(), (QVariantList{170, 0, 0, 0, 90, 0, 0, 0}));
        QVERIFY(f_->console().grpM_Tape().isEnabled());
        QCOMPARE(f_->program().windows.controller.tape().GetTapeCount(), 6);
        QCOMPARE(speech().readingFiles, QStringList{QDir(data_.path()).filePath(QStringLiteral("readings.csv"))});
    }

    void forwardAnnouncesEachStopAndStepsItsFares()
    {
        // Adult fares of tickets 1 to 4, then their child fares, at each stop.
        const std::vector<std::pair<QString, QVariantList>> stops = {
            {QStringLiteral("ご乗車ありがとうございます。このバスは、みどり野営業所ゆきです。"),
             {170, 0, 0, 0, 90, 0, 0, 0}},
            {QStringLiteral("次は、市民会館前です。"), {170, 170, 0, 0, 90, 90, 0, 0}},
            {QStringLiteral("次は、本郷三丁目です。"), {210, 210, 170, 0, 110, 110, 90, 0}},
            {QStringLiteral("次は、若葉台団地です。"), {210, 210, 170, 170, 110, 110, 90, 90}},
            {QStringLiteral("次は、さくら病院です。"), {250, 250, 210, 210, 130, 130, 110, 110}},
            {QStringLiteral("次は、終点、みどり野営業所です。"), {1050, 1050, -1, -1, 530, 530, -1, -1}},
        };
        for (size_t i = 0; i < stops.size(); ++i) {
            next();
            QCOMPARE(speech().spoken.back(), stops[i].first);
            // The greeting stays at the first stop; every later record steps to the stop it names.
            QCOMPARE(f_->store().CurIndex, qint16(i));
            QCOMPARE(f_->fareDigits(), stops[i].second);
        }
        QCOMPARE(f_->store().entry(6).Chimei, QStringLiteral("みどり野営業所"));
    }

    // Three cells show the last three digits of 1050; a fare no rule gives shows as -1.
    void theLastStopShowsWhatTheDigitsCanHold()
    {
        for (int i = 0; i < 6; ++i)
            next();
        QStringList shown;
        for (int k = 1; k <= 8; ++k)
            shown << f_->panel().Degit(k).shownText();
        QCOMPARE(shown, (QStringList{QStringLiteral("050"), QStringLiteral("050"), QStringLiteral("-1"),
                                     QStringLiteral("-1"), QStringLiteral("530"), QStringLiteral("530"),
                                     QStringLiteral("-1"), QStringLiteral("-1")}));
    }
};

QTEST_MAIN(TestConsoleImportedRoute)
#include "tst_console_imported_route.moc"
