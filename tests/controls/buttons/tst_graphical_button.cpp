// SPDX-License-Identifier: GPL-3.0-or-later
#include "controls/buttons/graphical_button.h"
#include "platform/fonts.h"

#include <QTest>

namespace {

// Neither colour is black, white or the grey 0x808080 that the checks below expect for the bevel
// and a disabled caption, so a sample cannot match the wrong part.
constexpr ColorRef kFace = 0x00FFFF;
constexpr ColorRef kCaption = 0xFF0000;

QRgb rgb(ColorRef colour)
{
    return toQColor(colour).rgb();
}

} // namespace

class TestGraphicalButton : public QObject {
    Q_OBJECT

    // A button of the design's look, its caption a solid block whose middle
    // shows the caption's colour.
    static std::unique_ptr<GraphicalButton> button()
    {
        auto made = std::make_unique<GraphicalButton>(QStringLiteral("■"));
        made->resize(40, 46);
        made->setFont(QFont(QStringLiteral("ＭＳ Ｐゴシック"), 16));
        made->setFaceColor(kFace);
        made->setCaptionColor(kCaption);
        return made;
    }

private slots:
    void initTestCase() { installFontSubstitutions(); }

    void aFlatFaceInsideABevel_data()
    {
        QTest::addColumn<bool>("pressed");
        QTest::addColumn<bool>("toggledDown");
        QTest::addColumn<bool>("enabled");
        QTest::addColumn<bool>("sunken");
        QTest::newRow("at rest") << false << false << true << false;
        QTest::newRow("pressed") << true << false << true << true;
        QTest::newRow("a toggle down") << false << true << true << true;
        QTest::newRow("disabled") << false << false << false << false;
    }

    void aFlatFaceInsideABevel()
    {
        QFETCH(bool, pressed);
        QFETCH(bool, toggledDown);
        QFETCH(bool, enabled);
        QFETCH(bool, sunken);
        const auto shown = button();
        // Qt ignores setChecked on a button that is not checkable, so this has to come first.
        shown->setCheckable(toggledDown);
        shown->setChecked(toggledDown);
        shown->setDown(pressed);
        shown->setEnabled(enabled);
        const QImage image = shown->grab().toImage();
        // At one image pixel per widget pixel this is (39, 45), the far corner of the 40 x 46
        // button.
        const QPoint last(image.width() - 1, image.height() - 1);
        // The top left corner is light and the bottom right one dark on a raised button; a sunken
        // one swaps them.
        QCOMPARE(image.pixel(0, 0), sunken ? rgb(0x000000) : rgb(0xFFFFFF));
        QCOMPARE(image.pixel(last), sunken ? rgb(0xFFFFFF) : rgb(0x000000));
        // The samples lie three pixels in from the edges, past the bevel and clear of the caption
        // in the middle. The last one is (36, 42).
        for (const QPoint inside : {QPoint(3, 3), QPoint(36, 3), QPoint(3, 42), last - QPoint(3, 3)})
            QCOMPARE(image.pixel(inside), rgb(kFace));
        // The centre of the 40 x 46 image is (19, 22). A sunken button shifts its caption by one
        // pixel both ways, so the sample moves to (20, 23). A disabled caption is grey.
        QCOMPARE(image.pixel(image.rect().center() + (sunken ? QPoint(1, 1) : QPoint())),
                 enabled ? rgb(kCaption) : rgb(0x808080));
    }

    // Lines break between the words of a caption, not inside one, where the
    // words fit; a word wider than the button still breaks anywhere.
    void captionsWrapBetweenWords_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("lines");
        QTest::newRow("the page button") << 83 << QStringLiteral("パネルと整理券番号表示")
                                         << QStringLiteral("パネルと\n整理券番号\n表示");
        QTest::newRow("a word too wide") << 24 << QStringLiteral("整理券") << QStringLiteral("整理\n券");
    }

    void captionsWrapBetweenWords()
    {
        QFETCH(int, width);
        QFETCH(QString, caption);
        QFETCH(QString, lines);
        const auto drawn = [width](const QString& text) {
            GraphicalButton shown(text);
            shown.resize(width, 55);
            shown.setFont(QFont(QStringLiteral("ＭＳ Ｐゴシック"), 9));
            return shown.grab().toImage();
        };
        // The wrap is checked by picture: the caption left to wrap by itself must look exactly
        // like the same text with its line breaks written in. A break in another place moves
        // glyphs and fails the comparison.
        QCOMPARE(drawn(caption), drawn(lines));
    }
};

QTEST_MAIN(TestGraphicalButton)
#include "tst_graphical_button.moc"
