// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/settings_codec.h"
#include "tests/support/faretool_run.h"
#include "tests/support/fixtures.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QTest>

// Checks faretool's settings dump and build against the codec the test links itself: files are
// encoded or decoded here, and the command works on the other side. dump() turns a settings file
// into JSON and buildFrom() turns JSON into a settings file, so running one after the other has to
// give back the same bytes. Refused JSON must name the faulty entry in one error line and leave an
// existing output alone. The declaration lets whole records be a column of test data.
Q_DECLARE_METATYPE(SettingsRecords)

namespace {

// Values at the edges of their types, strings that need quoting or code page 932, and the last
// element of each array, so that a cut or shifted record shows up. Every other field keeps its
// default.
SettingsRecords knownRecords()
{
    SettingsRecords r;
    r.options.folderInfo.strFareDataDir = QStringLiteral("/運賃/①\"～\"");
    r.options.panelInfo.lngSeiriColorOff = 0x00123456;
    r.options.panelInfo.nSeiriZeroFill = -32768;
    r.options.soundInfo.strTapeSound3 = QStringLiteral("ﾃｰﾌﾟ.wav");
    // The smallest 32-bit value is written as a difference because 2147483648 does not fit an int,
    // even with a minus sign before it.
    r.ctrlDataInfo.lngTop = -2147483647 - 1;
    r.formInfo.lngLeft = 2147483647;
    r.custColors.back() = 0xFFFFFFFF;
    r.degitSet.back() = {1, 2, 3};
    return r;
}

// A missing file reads as empty, so a comparison with expected bytes fails instead of stopping the
// test.
QByteArray fileBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Each あ takes three bytes in this UTF-8 text but two in code page 932, so the count decides the
// length after conversion, not the length of the JSON.
QByteArray lotsOfA(int count)
{
    return QStringLiteral("あ").repeated(count).toUtf8();
}

} // namespace

class TestFaretoolSettings : public QObject {
    Q_OBJECT

    QTemporaryDir dir_;

    QString path(const QString& name) const { return dir_.filePath(name); }

    FaretoolRun dump(const QString& file)
    {
        return runFaretool({QStringLiteral("settings"), QStringLiteral("dump"), file});
    }

    // The old result is removed first. If the build writes nothing, a file left by an earlier row
    // can't be taken for its output.
    FaretoolRun buildFrom(const QByteArray& json)
    {
        writeFile(path(QStringLiteral("in.json")), json);
        QFile::remove(path(QStringLiteral("out.in4")));
        return runFaretool({QStringLiteral("settings"), QStringLiteral("build"), path(QStringLiteral("in.json")),
                            path(QStringLiteral("out.in4"))});
    }

private slots:
    void dumpPrintsEveryRecord()
    {
        // Eight entries of six bytes are 48, and the two bytes of the count before them make 50.
        // The bytes 03 00 are 3 in little-endian order; the dump has to print this stored count
        // and still list all eight entries.
        QByteArray image = encodeSettings(knownRecords());
        // Record 10 sits before the eight digit entries of six bytes each.
        image.replace(image.size() - 50, 2, QByteArray::fromHex("0300"));
        writeFile(path(QStringLiteral("known.in4")), image + "trailing bytes are ignored");
        const FaretoolRun run = dump(path(QStringLiteral("known.in4")));
        QCOMPARE(run.exitCode, 0);
        const QJsonObject json = QJsonDocument::fromJson(run.out).object();
        // A JSON object returns its keys sorted, so this list is alphabetical and says nothing
        // about the order in the file.
        QCOMPARE(json.keys(), (QStringList{u"ChimeiInfo"_qs, u"CtrlDataInfo"_qs, u"CustColors"_qs, u"DegitCount"_qs,
                                           u"DegitInfo"_qs, u"DegitSet"_qs, u"FolderInfo"_qs, u"FormInfo"_qs,
                                           u"PanelInfo"_qs, u"SeirikenInfo"_qs, u"SoundInfo"_qs}));
        QCOMPARE(json[u"FolderInfo"][u"strFareDataDir"].toString(), QStringLiteral("/運賃/①\"～\""));
        QCOMPARE(json[u"FolderInfo"][u"strTapeDataDir"].toString(), QString());
        QCOMPARE(json[u"PanelInfo"][u"lngSeiriColorOff"].toInteger(), 0x00123456);
        QCOMPARE(json[u"PanelInfo"][u"nSeiriZeroFill"].toInteger(), -32768);
        // knownRecords() does not set this field, so -1 is its default coming through the file.
        QCOMPARE(json[u"PanelInfo"][u"bPanelAuto"].toInteger(), -1);
        QCOMPARE(json[u"SoundInfo"][u"strTapeSound3"].toString(), QStringLiteral("ﾃｰﾌﾟ.wav"));
        QCOMPARE(json[u"CtrlDataInfo"][u"lngTop"].toInteger(), -2147483648LL);
        QCOMPARE(json[u"FormInfo"][u"lngLeft"].toInteger(), 2147483647);
        const QJsonArray colors = json[u"CustColors"].toArray();
        QCOMPARE(colors.size(), 17);
        // All 32 bits are set, and the number has to come out unsigned, not as -1.
        QCOMPARE(colors[16].toInteger(), 4294967295LL);
        QCOMPARE(json[u"DegitCount"].toInteger(), 3);
        const QJsonArray degitSet = json[u"DegitSet"].toArray();
        QCOMPARE(degitSet.size(), 8);
        QCOMPARE(degitSet[7].toObject(), (QJsonObject{{u"nShift"_qs, 1}, {u"nZeroMode"_qs, 2}, {u"nFillZero"_qs, 3}}));
        // The file's order, which a JSON object does not keep.
        QVERIFY(run.out.indexOf("\"FolderInfo\"") < run.out.indexOf("\"PanelInfo\""));
        QVERIFY(run.out.indexOf("\"DegitCount\"") < run.out.indexOf("\"DegitSet\""));
    }

    void dumpOfAFileThatCannotBeRead_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("missing") << QStringLiteral("none.in4");
        QTest::newRow("a folder") << QStringLiteral("folder.in4");
    }

    void dumpOfAFileThatCannotBeRead()
    {
        QFETCH(QString, name);
        // Done for both rows. The result is ignored because the folder may already exist from an
        // earlier one.
        QDir(dir_.path()).mkdir(QStringLiteral("folder.in4"));
        const FaretoolRun run = dump(path(name));
        QCOMPARE(run.exitCode, 1);
        QVERIFY(run.out.isEmpty());
        // One newline in all means that the error is a single line with nothing before or after
        // it.
        QVERIFY2(run.err.startsWith("error: ") && run.err.count('\n') == 1, run.err.constData());
    }

    void buildFromADumpGivesTheSameFile()
    {
        const QByteArray image = encodeSettings(knownRecords());
        writeFile(path(QStringLiteral("a.in4")), image);
        const FaretoolRun dumped = dump(path(QStringLiteral("a.in4")));
        QCOMPARE(dumped.exitCode, 0);
        const FaretoolRun built = buildFrom(dumped.out);
        QVERIFY2(built.exitCode == 0, built.err.constData());
        // Compared as spaced hex so that a mismatch can be read in the test's output.
        QCOMPARE(fileBytes(path(QStringLiteral("out.in4"))).toHex(' '), image.toHex(' '));
    }

    void leftOutFieldsTakeFirstRunValues_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<SettingsRecords>("expected");
        QTest::newRow("nothing") << QByteArray("{}") << SettingsRecords{};
        SettingsRecords style;
        style.options.panelInfo.nSeiriNumStyle = 2;
        QTest::newRow("one field") << QByteArray(R"({"PanelInfo": {"nSeiriNumStyle": 2}})") << style;
        SettingsRecords fill;
        fill.degitSet.back().nFillZero = 1;
        // The array has to hold eight entries even to set one field, so empty objects fill the
        // other places. The 3 is accepted but not written: the test expects a count of 8 in every
        // row.
        QTest::newRow("one digit entry field, the count ignored")
            << QByteArray(R"({"DegitCount": 3, "DegitSet": [{}, {}, {}, {}, {}, {}, {}, {"nFillZero": 1}]})") << fill;
    }

    void leftOutFieldsTakeFirstRunValues()
    {
        QFETCH(QByteArray, json);
        QFETCH(SettingsRecords, expected);
        const FaretoolRun run = buildFrom(json);
        QVERIFY2(run.exitCode == 0, run.err.constData());
        // The file is decoded again and compared as records, so each field that the JSON left out
        // is checked against its default too.
        const DecodedSettings built = decodeSettings(fileBytes(path(QStringLiteral("out.in4"))));
        QVERIFY(built.records == expected);
        QCOMPARE(built.degitCount, 8);
    }

    void buildNamesWhatIsWrong_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<QByteArray>("named");
        // The `named` text is what the error line has to contain: the record, then the field or
        // the index, counted from 0.
        const auto row = [](const char* name, const QByteArray& json, const QByteArray& named) {
            QTest::newRow(name) << json << named;
        };
        row("text for a number", R"({"PanelInfo": {"nSeiriNumStyle": "2"}})", "PanelInfo.nSeiriNumStyle");
        // The largest value of a signed 16-bit field is 32767, so this is one too many.
        row("Integer too large", R"({"PanelInfo": {"nSeiriNumStyle": 32768}})", "PanelInfo.nSeiriNumStyle");
        row("not a whole number", R"({"ChimeiInfo": {"nFontMode": 0.5}})", "ChimeiInfo.nFontMode");
        row("negative colour", R"({"DegitInfo": {"lngBackColor": -1}})", "DegitInfo.lngBackColor");
        // One more than 4294967295, the largest colour value that the dump test expects to be
        // printed.
        row("colour beyond 32 bits", R"({"DegitInfo": {"lngBackColor": 4294967296}})", "DegitInfo.lngBackColor");
        row("Long too large", R"({"FormInfo": {"lngTop": 2147483648}})", "FormInfo.lngTop");
        row("number for a string", R"({"FolderInfo": {"strFareDataDir": 5}})", "FolderInfo.strFareDataDir");
        row("record not an object", R"({"SoundInfo": null})", "SoundInfo");
        row("unknown record", R"({"Panel": {}})", "Panel");
        row("unknown field", R"({"ChimeiInfo": {"nFontSize": 1}})", "ChimeiInfo.nFontSize");
        // The three bytes are the UTF-8 form of a Hangul syllable, which code page 932 does not
        // have. The literal is not a raw string because the \x escapes have to be turned into
        // bytes.
        row("string outside code page 932", "{\"SoundInfo\": {\"strStepSound\": \"\xED\x95\x9C\"}}",
            "SoundInfo.strStepSound");
        // 32768 characters of two bytes each are 65536 bytes, one over the limit.
        row("string over 65535 bytes", R"({"SeirikenInfo": {"strPlginFile": ")" + lotsOfA(32768) + R"("}})",
            "SeirikenInfo.strPlginFile");
        // Seventeen colours are needed, so a list that is one short is refused, not filled up.
        row("sixteen custom colours", R"({"CustColors": [0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0]})",
            "CustColors");
        row("a custom colour as text", R"({"CustColors": [0, 0, 0, "red", 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0]})",
            "CustColors[3]");
        row("seven digit entries", R"({"DegitSet": [{}, {}, {}, {}, {}, {}, {}]})", "DegitSet");
        row("digit entry not an object", R"({"DegitSet": [{}, {}, {}, {}, {}, {}, 0, {}]})", "DegitSet[6]");
        row("digit entry field out of range", R"({"DegitSet": [{}, {}, {"nShift": 40000}, {}, {}, {}, {}, {}]})",
            "DegitSet[2].nShift");
        // The count's value is ignored, but its type is still checked.
        row("count as text", R"({"DegitCount": "8"})", "DegitCount");
        // Here and in the next row there is no entry to name, so a word of the message is looked
        // for instead.
        row("not an object", "[]", "object");
        row("not JSON", "{", "at byte");
    }

    void buildNamesWhatIsWrong()
    {
        QFETCH(QByteArray, json);
        QFETCH(QByteArray, named);
        writeFile(path(QStringLiteral("in.json")), json);
        // The output exists before the run, so the last check can show that a refused build left
        // its bytes alone.
        writeFile(path(QStringLiteral("old.in4")), "old");
        const FaretoolRun run = runFaretool({QStringLiteral("settings"), QStringLiteral("build"),
                                             path(QStringLiteral("in.json")), path(QStringLiteral("old.in4"))});
        QCOMPARE(run.exitCode, 1);
        QVERIFY2(run.err.startsWith("error: ") && run.err.contains(named) && run.err.count('\n') == 1,
                 run.err.constData());
        QCOMPARE(fileBytes(path(QStringLiteral("old.in4"))), QByteArray("old"));
    }
};

// Only files and JSON are handled here, so no GUI application is needed.
QTEST_GUILESS_MAIN(TestFaretoolSettings)
#include "tst_faretool_settings.moc"
