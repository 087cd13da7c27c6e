// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/cp932.h"
#include "core/settings_codec.h"

#include <QSet>
#include <QTest>

#include <type_traits>

namespace {

// Values whose bytes tell every position apart. The only string is
// PanelInfo.strOffPanelFile, "駅.bmp" in six bytes, so records from
// DegitInfo on sit six bytes further than in an empty image.
SettingsRecords knownRecords()
{
    // Neighbouring fields set here hold different numbers and the colours have differing bytes, so
    // a swapped field or a wrong byte order changes the image. Fields not named keep their
    // first-run value, which the offset table expects as zero bytes.
    SettingsRecords r;
    PanelInfo& panel = r.options.panelInfo;
    panel.nSeiriAutoDisp = 1;
    panel.lngSeiriColorOff = 0x00112233;
    panel.lngSeiriColorOn1 = 0x00445566;
    panel.lngSeiriColorOn2 = 0x00778899;
    panel.nSeiriNumStyle = 2;
    // Negative, to pin down the signed form: -2 is stored as FE FF.
    panel.nSeiriZeroFill = -2;
    panel.bPanelAuto = 3;
    panel.bPanelEach = 4;
    panel.bOffPanelBuiltIn = 5;
    panel.bOffPanelUser = 6;
    panel.bOn1PanelBuiltIn = 7;
    panel.bOn1PanelUser = 8;
    panel.bOn2PanelBuiltIn = 9;
    panel.bOn2PanelUser = 10;
    panel.strOffPanelFile = QStringLiteral("駅.bmp");
    r.options.degitInfo = {0x00010203, 0x00040506, 0x00070809, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20};
    // Aggregate values follow the declaration order of the fields, so reordering the struct
    // changes what is set here without a compile error.
    r.options.chimeiInfo = {0x000A0B0C, 0x000D0E0F, 21, 22, 23, 0x00102030, 24, 25};
    SoundInfo& sound = r.options.soundInfo;
    sound.bStepSoundFixed = 26;
    sound.bStepSoundByColumn = 27;
    sound.bStepSoundSync = 28;
    sound.bStepSoundAsync = 29;
    sound.nStepSoundColumn = 30;
    sound.bTapeSoundFixed = 31;
    sound.bTapeSoundByFlag = 32;
    sound.bTapeSoundSync = 33;
    sound.bTapeSoundAsync = 34;
    SeirikenInfo& seiriken = r.options.seirikenInfo;
    seiriken.nUseSeiriPrev = 35;
    seiriken.bDatePerPrint = 36;
    seiriken.bDatePerRoute = 37;
    seiriken.bDateFixed = 38;
    r.ctrlDataInfo = {1, 70000, -2, 39, 40, 0x12345678, -100000};
    r.formInfo = {0x0A0B0C0D, -1};
    // Only the first and last elements are set. Finding both at their offsets also fixes the
    // length of the array.
    r.custColors.front() = 0x00C0FFEE;
    r.custColors.back() = 0x00ABCDEF;
    r.degitSet.front() = {1, 2, 3};
    r.degitSet.back() = {4, 5, 6};
    return r;
}

// FolderInfo comes first: two empty strings, each just a 16-bit count of zero.
constexpr qsizetype kPanel = 4;
// 34 bytes of numbers, then the file name as a 2-byte count and six bytes, then two empty strings.
// Each later offset builds on the one before, so a change of record size moves all that follow.
constexpr qsizetype kDegit = kPanel + 34 + 8 + 2 + 2;
constexpr qsizetype kChimei = kDegit + 32;
constexpr qsizetype kSound = kChimei + 22;
constexpr qsizetype kSeiriken = kSound + 38;
constexpr qsizetype kCtrlData = kSeiriken + 12;
constexpr qsizetype kForm = kCtrlData + 22;
constexpr qsizetype kCustColors = kForm + 8;
// Seventeen colours of four bytes each.
constexpr qsizetype kDegitCount = kCustColors + 68;
constexpr qsizetype kDegitSet = kDegitCount + 2;
// Eight entries of three 16-bit numbers each.
constexpr qsizetype kKnownSize = kDegitSet + 48;
// Ties the offsets added up here to the codec's own constant: 302 bytes against 296 for an image
// with empty strings.
static_assert(kKnownSize == kEmptySettingsSize + 6);

// Every field in file order as text, to compare what a cut file kept.
QStringList flatten(const DecodedSettings& settings)
{
    QStringList fields;
    // A lambda can't name itself, so it is handed itself as the last argument and calls that for
    // array items and nested records.
    const auto visit = [&fields](QStringView, const auto& value, auto& self) -> void {
        using T = std::remove_cvref_t<decltype(value)>;
        // The quotes keep a string "5" apart from the number 5.
        if constexpr (std::is_same_v<T, QString>)
            fields.append(u'"' + value + u'"');
        else if constexpr (std::is_integral_v<T>)
            fields.append(QString::number(value));
        else if constexpr (kIsRecordArray<T>)
            for (const auto& item : value)
                self(QStringView(), item, self);
        else
            visitFields(value, [&](QStringView name, const auto& field) { self(name, field, self); });
    };
    visitRecords(settings.records, settings.degitCount,
                 [&](QStringView name, const auto& record) { visit(name, record, visit); });
    return fields;
}

// Gives every field its own value, unlike its first-run value and any other field's.
SettingsRecords distinctRecords()
{
    SettingsRecords r;
    // visitRecords needs somewhere to put record 10. The value the visitor gives it is dropped,
    // since SettingsRecords has no field for it, but it still uses up one number of k.
    qint16 degitCount = 0;
    int k = 0;
    const auto visit = [&k](QStringView, auto& value, auto& self) -> void {
        using T = std::remove_cvref_t<decltype(value)>;
        if constexpr (std::is_same_v<T, QString>) {
            // Mixes a double-byte character with a single-byte katakana, so both kinds pass
            // through the string conversion.
            value = QStringLiteral("値%1ｱ").arg(++k);
        } else if constexpr (std::is_integral_v<T>) {
            ++k;
            // Every result lies outside the signed 16-bit range, so a 32-bit field cut to 16 bits
            // would show. The fourth field, lngSeiriColorOff, gets 4 * 257 + 32512 = 33540. The
            // third, the 16-bit nSeiriAutoDisp, gets -33283, which wraps to 32253.
            value = static_cast<T>((k % 2 != 0 ? -1 : 1) * (k * 0x0101 + 0x7F00));
        } else if constexpr (kIsRecordArray<T>) {
            for (auto& item : value)
                self(QStringView(), item, self);
        } else {
            visitFields(value, [&](QStringView name, auto& field) { self(name, field, self); });
        }
    };
    visitRecords(r, degitCount, [&](QStringView name, auto& record) { visit(name, record, visit); });
    return r;
}

} // namespace

// The layout is checked against bytes written out by hand as well as by a round trip, because an
// encoder and a decoder that share the same mistake would still agree with each other.
class TestSettingsCodec : public QObject {
    Q_OBJECT

private slots:
    void fieldsSitAtTheirOffsets_data()
    {
        QTest::addColumn<qsizetype>("offset");
        QTest::addColumn<QByteArray>("bytes");
        // fromHex skips the spaces, which only group the bytes by field.
        QTest::newRow("FolderInfo, two empty strings") << qsizetype{0} << QByteArray::fromHex("0000 0000");
        QTest::newRow("PanelInfo.nSeiriAutoDisp") << kPanel + 0 << QByteArray::fromHex("0100");
        QTest::newRow("PanelInfo.lngSeiriColorOff") << kPanel + 2 << QByteArray::fromHex("33221100");
        QTest::newRow("PanelInfo.lngSeiriColorOn1") << kPanel + 6 << QByteArray::fromHex("66554400");
        QTest::newRow("PanelInfo.lngSeiriColorOn2") << kPanel + 10 << QByteArray::fromHex("99887700");
        QTest::newRow("PanelInfo.nSeiriNumStyle") << kPanel + 14 << QByteArray::fromHex("0200");
        QTest::newRow("PanelInfo.nSeiriZeroFill") << kPanel + 16 << QByteArray::fromHex("FEFF");
        QTest::newRow("PanelInfo.bPanelAuto to bOn2PanelUser")
            << kPanel + 18 << QByteArray::fromHex("0300 0400 0500 0600 0700 0800 0900 0A00");
        // The count is in bytes, not characters: 6 for 駅 (89 77) and the four letters of ".bmp".
        // The two empty strings follow.
        QTest::newRow("PanelInfo's strings") << kPanel + 34 << QByteArray::fromHex("0600 8977 2E626D70 0000 0000");
        QTest::newRow("DegitInfo's colours") << kDegit << QByteArray::fromHex("03020100 06050400 09080700");
        QTest::newRow("DegitInfo's numbers")
            << kDegit + 12 << QByteArray::fromHex("0B00 0C00 0D00 0E00 0F00 1000 1100 1200 1300 1400");
        QTest::newRow("ChimeiInfo") << kChimei
                                    << QByteArray::fromHex("0C0B0A00 0F0E0D00 1500 1600 1700 30201000 1800 1900");
        QTest::newRow("SoundInfo up to strStepSound")
            << kSound << QByteArray::fromHex("0000 0000 1A00 1B00 1C00 1D00 0000 1E00 0000 0000 0000");
        QTest::newRow("SoundInfo's tape fields")
            << kSound + 22 << QByteArray::fromHex("1F00 2000 2100 2200 0000 0000 0000 0000");
        QTest::newRow("SeirikenInfo") << kSeiriken << QByteArray::fromHex("2300 0000 2400 2500 2600 0000");
        // 70000 is 0x00011170 and so is stored as 70 11 01 00.
        QTest::newRow("CtrlDataInfo") << kCtrlData
                                      << QByteArray::fromHex("0100 70110100 FEFFFFFF 2700 2800 78563412 6079FEFF");
        QTest::newRow("FormInfo") << kForm << QByteArray::fromHex("0D0C0B0A FFFFFFFF");
        QTest::newRow("CustColors, first") << kCustColors << QByteArray::fromHex("EEFFC000");
        QTest::newRow("CustColors, last") << kCustColors + 64 << QByteArray::fromHex("EFCDAB00");
        // The encoder writes the number of digit entries, 8, by itself; knownRecords() has no
        // field for it.
        QTest::newRow("record 10") << kDegitCount << QByteArray::fromHex("0800");
        QTest::newRow("DegitSet, first") << kDegitSet << QByteArray::fromHex("0100 0200 0300");
        QTest::newRow("DegitSet, last") << kDegitSet + 42 << QByteArray::fromHex("0400 0500 0600");
    }

    void fieldsSitAtTheirOffsets()
    {
        QFETCH(qsizetype, offset);
        QFETCH(QByteArray, bytes);
        const QByteArray image = encodeSettings(knownRecords());
        // Checked first, since mid() past the end would return fewer bytes and hide what is really
        // wrong.
        QCOMPARE(image.size(), kKnownSize);
        QCOMPARE(image.mid(offset, bytes.size()).toHex(' '), bytes.toHex(' '));
    }

    void emptyStringsMakeTheSmallestImage()
    {
        const QByteArray image = encodeSettings(SettingsRecords{});
        QCOMPARE(image.size(), kEmptySettingsSize);
        const DecodedSettings decoded = decodeSettings(image);
        QVERIFY(decoded.records == SettingsRecords{});
        QCOMPARE(decoded.degitCount, 8);
    }

    void everyFieldComesBack()
    {
        const SettingsRecords records = distinctRecords();
        const QStringList fields = flatten({records, 8});
        const QStringList firstRun = flatten({SettingsRecords{}, 8});
        // No two fields share a value, so two fields exchanged on the way can't go unnoticed.
        QCOMPARE(QSet<QString>(fields.begin(), fields.end()).size(), fields.size());
        qsizetype unchanged = 0;
        for (qsizetype i = 0; i < fields.size(); ++i)
            unchanged += fields[i] == firstRun[i];
        QCOMPARE(unchanged, 1); // record 10, always 8
        const DecodedSettings decoded = decodeSettings(encodeSettings(records));
        QCOMPARE(flatten(decoded), flatten({records, 8}));
        QVERIFY(decoded.records == records);
    }

    void bytesAfterTheLastRecordAreIgnored()
    {
        const SettingsRecords records = distinctRecords();
        // The length is given because the text contains a zero byte, where a plain literal would
        // end.
        const QByteArray image = encodeSettings(records) + QByteArray("\x05\x00more", 6);
        QVERIFY(decodeSettings(image).records == records);
    }

    void cutFileKeepsWhatCameBefore_data()
    {
        QTest::addColumn<qsizetype>("size");
        QTest::addColumn<int>("kept");
        // The second number is how many fields in flatten() order survive the cut. PanelInfo's
        // first string is field 17: two folder strings and 14 numbers come before it, so a cut in
        // its count or its bytes keeps 16, and a cut right after it keeps 17.
        QTest::newRow("empty file") << qsizetype{0} << 0;
        QTest::newRow("inside the first count") << qsizetype{1} << 0;
        QTest::newRow("inside a 16-bit field") << kPanel + 1 << 2;
        QTest::newRow("inside a colour") << kPanel + 4 << 3;
        QTest::newRow("inside a string's count") << kPanel + 35 << 16;
        // A string with only part of its bytes present counts as missing; the part isn't kept.
        QTest::newRow("inside a string's bytes") << kPanel + 39 << 16;
        QTest::newRow("right after a string") << kPanel + 42 << 17;
        QTest::newRow("inside a Long") << kCtrlData + 4 << 66;
        QTest::newRow("before the digit entries") << kDegitSet << 92;
        QTest::newRow("inside the last field") << kKnownSize - 1 << 115;
    }

    void cutFileKeepsWhatCameBefore()
    {
        QFETCH(qsizetype, size);
        QFETCH(int, kept);
        const DecodedSettings whole{knownRecords(), 8};
        const QStringList fields = flatten(whole);
        QCOMPARE(fields.size(), 116);
        // Any field's missing value: what a file holding only zero bytes gives.
        const QStringList missing = flatten(decodeSettings(QByteArray(kLargestSettingsSize, '\0')));
        // Fields before the cut keep their values and the rest read as from zeros. The field that
        // was cut belongs to the second group.
        const QStringList expected = fields.mid(0, kept) + missing.mid(kept);
        QCOMPARE(flatten(decodeSettings(encodeSettings(whole.records).first(size))), expected);
    }

    void recordTenIsIgnored_data()
    {
        QTest::addColumn<QByteArray>("count");
        QTest::addColumn<qint16>("value");
        QTest::newRow("none") << QByteArray::fromHex("0000") << qint16{0};
        QTest::newRow("three") << QByteArray::fromHex("0300") << qint16{3};
        QTest::newRow("negative") << QByteArray::fromHex("FFFF") << qint16{-1};
        // The bytes are FF 7F in file order, which is 0x7FFF.
        QTest::newRow("far more than eight") << QByteArray::fromHex("FF7F") << qint16{32767};
    }

    void recordTenIsIgnored()
    {
        QFETCH(QByteArray, count);
        QFETCH(qint16, value);
        const SettingsRecords records = knownRecords();
        QByteArray image = encodeSettings(records);
        // Two bytes replace two, so everything behind the count stays at its offset.
        image.replace(kDegitCount, 2, count);
        const DecodedSettings decoded = decodeSettings(image);
        QCOMPARE(decoded.degitCount, value);
        // All eight digit entries are read whatever the count says, even when it is zero or
        // negative.
        QVERIFY(decoded.records == records);
    }

    void longStringIsCutAtAWholeCharacter_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("kept");
        const QString a = QStringLiteral("あ");
        // 1 + 2 * 32767 = 65535 bytes, the most a 16-bit count can state, so nothing is cut.
        QTest::newRow("exactly 65535 bytes") << u'x' + a.repeated(32767) << u'x' + a.repeated(32767);
        // 65536 bytes. The limit falls between the two bytes of the last character, so the whole
        // character goes and 65534 bytes remain.
        QTest::newRow("limit inside a double-byte character") << a.repeated(32768) << a.repeated(32767);
        // 65537 bytes. The odd first byte shifts the pairs so that the limit falls between
        // characters, and all 65535 bytes are used.
        QTest::newRow("limit after a double-byte character") << u'x' + a.repeated(32768) << u'x' + a.repeated(32767);
        // These are single bytes above 7F. Taking one for the first half of a pair would cut a
        // byte too many.
        QTest::newRow("single-byte katakana, no lead bytes")
            << QStringLiteral("ｱ").repeated(70000) << QStringLiteral("ｱ").repeated(65535);
    }

    void longStringIsCutAtAWholeCharacter()
    {
        QFETCH(QString, text);
        QFETCH(QString, kept);
        SettingsRecords records = knownRecords();
        records.options.soundInfo.strTapeSound3 = text;
        const QByteArray image = encodeSettings(records);
        // The empty string's count is already part of kKnownSize, so the image grows by the kept
        // bytes alone.
        QCOMPARE(image.size(), kKnownSize + cp932::encode(kept).size());
        records.options.soundInfo.strTapeSound3 = kept;
        QVERIFY(decodeSettings(image).records == records);
    }
};

QTEST_GUILESS_MAIN(TestSettingsCodec)
#include "tst_settings_codec.moc"
