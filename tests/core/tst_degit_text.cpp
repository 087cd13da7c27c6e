// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/degit_text.h"

#include <QTest>

// Checks degitShownText(), which turns a value into the text to show under four numbers: keta,
// zero mode, fill and shift. Each row of shownText_data() pairs a value and its rules with the
// expected text, and shownText() compares them. Together the rows pin the order of the steps: the
// zero rule first, then fill, then shift, and last the cut to keta characters. A separate test
// gives fill and shift the largest 16-bit value.
Q_DECLARE_METATYPE(DegitRules)

class TestDegitText : public QObject {
    Q_OBJECT

    static DegitRules rules(qint16 zeroMode, qint16 fillZero = 0, qint16 shift = 0, qint16 keta = 3)
    {
        // The fields stand in another order than the parameters: keta comes first here but last
        // above, where it has a default.
        return {keta, zeroMode, fillZero, shift};
    }

private slots:
    void shownText_data()
    {
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<DegitRules>("rules");
        QTest::addColumn<QString>("shown");
        // An empty text and a single blank are different inputs: modes 1 and 3 turn the empty one
        // into "0" but leave the blank as it is.
        const QVariant none = QString();
        const QVariant blank = QStringLiteral(" ");

        // Mode 0 hides a zero, whether it comes as an integer, a double or a text such as "000".
        // Minus one stays.
        QTest::newRow("mode 0, zero") << QVariant(0) << rules(0) << QString();
        QTest::newRow("mode 0, empty") << none << rules(0) << QString();
        QTest::newRow("mode 0, minus one") << QVariant(-1) << rules(0) << QStringLiteral("-1");
        QTest::newRow("mode 0, text 000") << QVariant(QStringLiteral("000")) << rules(0) << QString();
        QTest::newRow("mode 0, double zero") << QVariant(0.0) << rules(0) << QString();
        QTest::newRow("mode 1, zero") << QVariant(0) << rules(1) << QStringLiteral("0");
        QTest::newRow("mode 1, empty") << none << rules(1) << QStringLiteral("0");
        QTest::newRow("mode 1, zero filled") << QVariant(0) << rules(1, 3) << QStringLiteral("000");
        QTest::newRow("mode 1, minus one") << QVariant(-1) << rules(1) << QStringLiteral("-1");
        // Mode 2 shows minus one as "0" but hides a real zero, and does not turn an empty value
        // into "0" as modes 1 and 3 do.
        QTest::newRow("mode 2, minus one") << QVariant(-1) << rules(2) << QStringLiteral("0");
        QTest::newRow("mode 2, text -1") << QVariant(QStringLiteral("-1")) << rules(2) << QStringLiteral("0");
        QTest::newRow("mode 2, zero") << QVariant(0) << rules(2) << QString();
        QTest::newRow("mode 2, empty stays") << none << rules(2) << QString();
        QTest::newRow("mode 3, minus one") << QVariant(-1) << rules(3) << QStringLiteral("0");
        QTest::newRow("mode 3, zero") << QVariant(0) << rules(3) << QStringLiteral("0");
        QTest::newRow("mode 3, empty") << none << rules(3) << QStringLiteral("0");
        // An unknown mode leaves the value alone, so the zero is shown.
        QTest::newRow("mode -1 matches no rule") << QVariant(0) << rules(-1) << QStringLiteral("0");
        QTest::newRow("mode 3, other number") << QVariant(5) << rules(3) << QStringLiteral("5");

        for (const qint16 mode : {0, 1, 2, 3})
            QTest::addRow("blank text, mode %d", mode) << blank << rules(mode) << QStringLiteral(" ");
        QTest::newRow("text 0 counts as zero") << QVariant(QStringLiteral("0")) << rules(1) << QStringLiteral("0");
        QTest::newRow("padded text counts as number") << QVariant(QStringLiteral(" 0 ")) << rules(0) << QString();
        QTest::newRow("non-numeric text is not zero")
            << QVariant(QStringLiteral("abc")) << rules(3) << QStringLiteral("abc");
        QTest::newRow("inf is a text") << QVariant(QStringLiteral("inf")) << rules(0, 3) << QStringLiteral("inf");

        QTest::newRow("fill 2, seven") << QVariant(7) << rules(0, 2) << QStringLiteral("07");
        QTest::newRow("fill numeric text") << QVariant(QStringLiteral("12")) << rules(0, 3) << QStringLiteral("012");
        // The number is filled, not the text: " 12" is already three characters long but still
        // becomes "012".
        QTest::newRow("fill padded numeric text")
            << QVariant(QStringLiteral(" 12")) << rules(0, 3) << QStringLiteral("012");
        // Fill counts digits without the sign, giving "-005". Keta is 4 here because a cut to 3
        // would take the minus away.
        QTest::newRow("fill keeps minus in front") << QVariant(-5) << rules(0, 3, 0, 4) << QStringLiteral("-005");
        // Rounding half to even would give "02" here.
        QTest::newRow("fill rounds half up") << QVariant(2.5) << rules(0, 2) << QStringLiteral("03");
        QTest::newRow("fill rounds half away from zero") << QVariant(-2.5) << rules(0, 2) << QStringLiteral("-03");
        QTest::newRow("fill rounds down") << QVariant(2.4) << rules(0, 1) << QStringLiteral("2");
        // The zero rule sees the value before rounding: -0.4 is not zero, so mode 0 does not hide
        // it, and the fill then gives "000" without a minus.
        QTest::newRow("fill rounds to zero, no sign") << QVariant(-0.4) << rules(0, 3) << QStringLiteral("000");
        QTest::newRow("fill never pads texts") << QVariant(QStringLiteral("a")) << rules(0, 3) << QStringLiteral("a");
        QTest::newRow("fill longer number") << QVariant(1234) << rules(0, 2, 0, 4) << QStringLiteral("1234");
        QTest::newRow("negative fill is no fill") << QVariant(7) << rules(0, -2) << QStringLiteral("7");
        // Only a positive fill rounds; without one the fraction stays.
        QTest::newRow("negative fill keeps fraction") << QVariant(1.5) << rules(0, -1) << QStringLiteral("1.5");
        // The fill gives "00007", of which the last three characters remain.
        QTest::newRow("fill beyond keta, then cut") << QVariant(7) << rules(0, 5) << QStringLiteral("007");

        // Shift adds blanks on the right, which moves the number left.
        QTest::newRow("shift 1") << QVariant(5) << rules(0, 0, 1) << QStringLiteral("5 ");
        QTest::newRow("shift after fill") << QVariant(5) << rules(0, 2, 1) << QStringLiteral("05 ");
        // "5" with three blanks is four characters long; the cut to the last three leaves only
        // blanks.
        QTest::newRow("shift as large as keta") << QVariant(5) << rules(0, 0, 3) << QStringLiteral("   ");
        QTest::newRow("negative shift") << QVariant(5) << rules(0, 0, -2) << QStringLiteral("5");
        QTest::newRow("shift on text") << QVariant(QStringLiteral("ab")) << rules(0, 0, 1) << QStringLiteral("ab ");

        QTest::newRow("cut to last keta") << QVariant(1234) << rules(0) << QStringLiteral("234");
        QTest::newRow("cut text") << QVariant(QStringLiteral("abcdef")) << rules(0) << QStringLiteral("def");
        QTest::newRow("keta 0 shows nothing") << QVariant(5) << rules(0, 0, 0, 0) << QString();
        QTest::newRow("negative keta shows nothing") << QVariant(5) << rules(0, 0, 0, -1) << QString();
        QTest::newRow("fraction in plain form") << QVariant(1.25) << rules(0, 0, 0, 5) << QStringLiteral("1.25");
        // In plain form 1e20 has 21 characters, a 1 and twenty zeros, and the last 15 are all
        // zeros. A form with an exponent would show here as "1e+20".
        QTest::newRow("large double has no exponent")
            << QVariant(1e20) << rules(0, 0, 0, 15) << QStringLiteral("000000000000000");
        QTest::newRow("16-bit value") << QVariant::fromValue<qint16>(-320) << rules(0, 0, 0, 4)
                                      << QStringLiteral("-320");
    }

    void shownText()
    {
        QFETCH(QVariant, value);
        QFETCH(DegitRules, rules);
        QFETCH(QString, shown);
        QCOMPARE(degitShownText(value, rules), shown);
    }

    // Only the last three characters count, however long the fill or shift would make the text: 42
    // behind thousands of zeros ends in "042", and thousands of blanks end in three.
    void hugeFillAndShiftStayBounded()
    {
        QCOMPARE(degitShownText(42, {3, 0, 32767, 0}), QStringLiteral("042"));
        QCOMPARE(degitShownText(42, {3, 0, 0, 32767}), QStringLiteral("   "));
    }
};

QTEST_GUILESS_MAIN(TestDegitText)
#include "tst_degit_text.moc"
