// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/hy3.h"
#include "core/log_categories.h"
#include "core/route_load.h"
#include "core/runtime_error.h"
#include "core/settings_file.h"
#include "tests/support/fixtures.h"

#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <array>

// The log a user turns on for a bug report with QT_LOGGING_RULES="fare.*=true".
class TestLogCategories : public QObject {
    Q_OBJECT

    QTemporaryDir dir_;

    QString path(const QString& name) const { return dir_.filePath(name); }

    // Announces a message before the code that logs it runs; the test fails if it never comes. The
    // pattern has to match the whole message, so callers escape the paths they put in, whose dots
    // would otherwise match any character.
    static void expect(QtMsgType type, const QString& pattern)
    {
        QTest::ignoreMessage(type, QRegularExpression(QRegularExpression::anchoredPattern(pattern)));
    }

private slots:
    // The other tests write into this folder. If it could not be made, a failure here keeps them
    // from running.
    void initTestCase() { QVERIFY(dir_.isValid()); }
    // Filter rules hold for the whole process. This runs after each data row too, so every row of
    // offByDefault() starts from the default again.
    void cleanup() { QLoggingCategory::setFilterRules(QString()); }

    // The index refers to the array in offByDefault(), so both lists have to keep the same order.
    void offByDefault_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("name");
        QTest::newRow("settings") << 0 << u"fare.settings"_qs;
        QTest::newRow("sound") << 1 << u"fare.sound"_qs;
        QTest::newRow("speech") << 2 << u"fare.speech"_qs;
        QTest::newRow("ticket") << 3 << u"fare.ticket"_qs;
        QTest::newRow("route") << 4 << u"fare.route"_qs;
        QTest::newRow("startup") << 5 << u"fare.startup"_qs;
    }

    void offByDefault()
    {
        QFETCH(int, index);
        QFETCH(QString, name);
        // Addresses are stored because a QLoggingCategory cannot be copied.
        const std::array categories{&lcSettings(), &lcSound(), &lcSpeech(), &lcTicket(), &lcRoute(), &lcStartup()};
        const QLoggingCategory& category = *categories.at(static_cast<std::size_t>(index));
        QCOMPARE(QString::fromLatin1(category.categoryName()), name);
        QVERIFY(!category.isDebugEnabled());
        QVERIFY(!category.isInfoEnabled());
        // Qt leaves warnings and criticals on for a category declared without a threshold, so
        // these two checks need one that sets them off.
        QVERIFY(!category.isWarningEnabled());
        QVERIFY(!category.isCriticalEnabled());
        QLoggingCategory::setFilterRules(QStringLiteral("fare.*=true"));
        QVERIFY(category.isInfoEnabled());
        QVERIFY(category.isWarningEnabled());
    }

    void settingsFileReadAndWrittenWhereItIs()
    {
        QLoggingCategory::setFilterRules(QStringLiteral("fare.*=true"));
        // The "settings" folder does not exist yet. The first read therefore finds nothing, and
        // the write has to succeed all the same before the second read can find the file.
        const QString file = path(QStringLiteral("settings/517.in4"));
        expect(QtInfoMsg, QStringLiteral("no settings file at %1, a first run").arg(QRegularExpression::escape(file)));
        QVERIFY(!readSettings({file, QString()}));
        expect(QtInfoMsg, QStringLiteral("written %1").arg(QRegularExpression::escape(file)));
        writeSettings(file, SettingsRecords{});
        expect(QtInfoMsg, QStringLiteral("read %1").arg(QRegularExpression::escape(file)));
        QVERIFY(readSettings({file, QString()}));
    }

    void failedSaveSaysWhereAndWhy()
    {
        QLoggingCategory::setFilterRules(QStringLiteral("fare.settings=true"));
        // A file where the folder would have to be.
        writeFile(path(QStringLiteral("blocked")), "x");
        const QString file = path(QStringLiteral("blocked/517.in4"));
        // "blocked" is a plain file, so no folder of that name can hold the settings. The number
        // is fixed, while the wording after it is left open.
        expect(QtWarningMsg, QStringLiteral("cannot write %1: error 75, .+").arg(QRegularExpression::escape(file)));
        // The log line does not replace the error: the caller still receives the exception.
        QVERIFY_THROWS_EXCEPTION(RuntimeError, writeSettings(file, SettingsRecords{}));
    }

    void routeLoadSaysWhatItFound()
    {
        QLoggingCategory::setFilterRules(QStringLiteral("fare.route=true"));
        // The file is named 12 while the route number is given as 00012: the leading zeros are
        // dropped for the file name but kept in the log.
        writeFile(path(QStringLiteral("12.hy3")), encodeHy3(makeRoute(3)));
        RouteStore store;
        store.RouteNoText = QStringLiteral("00012");
        store.StartStop = 1;
        expect(QtInfoMsg, QStringLiteral("route 00012 from %1 loaded: 3 records, start position 1")
                              .arg(QRegularExpression::escape(path(QStringLiteral("12.hy3")))));
        QCOMPARE(loadRoute(store, dir_.path()), RouteLoad::Loaded);
        // No file was written for this route. A file that cannot be read is logged and raised, not
        // returned as a RouteLoad value.
        store.RouteNoText = QStringLiteral("99");
        expect(QtWarningMsg, QStringLiteral("route 99 from .*99.hy3 cannot be read: error 53, .+"));
        QVERIFY_THROWS_EXCEPTION(RuntimeError, loadRoute(store, dir_.path()));
    }
};

QTEST_GUILESS_MAIN(TestLogCategories)
#include "tst_log_categories.moc"
