// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "controls/chimei/chimei_rules.h"
#include "controls/chimei/chimei_scroll.h"
#include "controls/chimei/glyph_raster.h"
#include "platform/colorref.h"

#include <QTimer>
#include <QWidget>

#include <functional>
#include <optional>

class Clock;
class DotStrip;
class PropertyBag;
class QFrame;

// The dot-matrix strip that shows a stop name: every character an 18 x 18 dot
// glyph in a 432-pixel frame, an optional "次は" prefix, and names too long for
// the frame scrolling from right to left until another name is set.
//
// The scroll runs on a timer and paces itself by the clock, so `SetChimei`
// returns at once and input is never held up, not even during the pause
// before a name scrolls in again.
class ChimeiCtl_DX : public QWidget {
    Q_OBJECT

public:
    static constexpr int kWidth = kChimeiFrameCells * kChimeiCellPixels;
    static constexpr int kHeight = 56;

    // A frame of `frameCells` cells: the device's 8, or more for a wider panel.
    explicit ChimeiCtl_DX(Clock& clock, QWidget* parent = nullptr, int frameCells = kChimeiFrameCells);

    ColorRef BackColor() const;
    // Also clears the strip: a name shown disappears until the next `SetChimei`.
    void setBackColor(ColorRef color);
    ColorRef ForeColor() const;
    void setForeColor(ColorRef color);
    void Refresh();
    qint16 Speed() const { return speed_; }
    void setSpeed(qint16 speed);
    qint32 ScrollStartWait() const { return scrollStartWait_; }
    void setScrollStartWait(qint32 ms);
    // Draws one glyph with its top-left dot at (x, y); a vertical form in
    // `text` is replaced by its horizontal form, there too.
    void DrawDot54(int x, int y, QString& text);
    void SetChimei(const QString& name);
    qint16 Mode() const { return mode_; }
    void setMode(qint16 mode);
    qint16 Appearance() const { return appearance_; }
    // Flat (0) or 3-D frame; also clears the strip and resizes the frame.
    void setAppearance(qint16 appearance);
    qint16 FontMode() const { return fontMode_; }
    void setFontMode(qint16 mode);
    bool FontBold() const { return fontBold_; }
    void setFontBold(bool bold);
    qint16 TsugiwaMode() const { return tsugiwaMode_; }
    // 0 no prefix, 1 with a smaller "は", 2 both the same size; anything else is 0.
    void setTsugiwaMode(qint16 mode);
    ColorRef TsugiwaColor() const { return tsugiwaColor_; }
    void setTsugiwaColor(ColorRef color);
    // Draws "次は" into the first two cells; never clears the strip.
    void DrawTsugiwa();
    qint16 TsugiwaFontMode() const { return tsugiwaFontMode_; }
    void setTsugiwaFontMode(qint16 mode);
    bool TsugiwaBold() const { return tsugiwaBold_; }
    void setTsugiwaBold(bool bold);

    void ReadProperties(const PropertyBag& bag);
    void WriteProperties(PropertyBag& bag) const;

    // The strip's own image, its whole width, wherever it sits in the frame.
    const QImage& stripImage() const;
    // Runs `draw` with a scrolling name at its left edge, where the strip
    // rests when a scroll ends, then puts the strip back where it stood.
    void withNameAtRest(const std::function<void()>& draw);
    bool isScrolling() const { return scroll_.has_value(); }

public slots:
    // Runs the scroll passes that have come due on the clock; the scroll timer calls it.
    void scrollTick();

signals:
    // The persisted property of this name has changed.
    void propertyChanged(const QString& name);

private:
    void setBackground(ColorRef color);
    void setFrameColor(ColorRef color);
    void applyAppearance();
    void drawTsugiwaCharacter(const QString& text, int x, std::optional<GlyphFace> face, bool small);
    void startScroll();
    void stopScroll();

    Clock& clock_;
    int frameCells_;
    QFrame* frame_;
    QWidget* inside_;
    DotStrip* strip_;
    GlyphRaster raster_;
    QTimer scrollTimer_;
    std::optional<ChimeiScroll> scroll_;

    bool tsugiwaBold_ = false;
    qint16 tsugiwaFontMode_ = 0;
    qint16 tsugiwaMode_ = 0;
    ColorRef tsugiwaColor_ = 0x79B9FF;
    bool fontBold_ = false;
    qint16 fontMode_ = 0;
    qint16 mode_ = 0;
    qint32 scrollStartWait_ = 1500;
    qint16 speed_ = 5;
    qint16 appearance_ = 1;
};
