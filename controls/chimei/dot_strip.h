// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "controls/chimei/glyph_raster.h"
#include "platform/colorref.h"

#include <QImage>
#include <QWidget>

// The strip the dots are drawn on. It keeps what is drawn in its own image, so
// moving it to scroll never redraws a glyph.
class DotStrip : public QWidget {
    Q_OBJECT

public:
    static constexpr int kHeight = 56;

    DotStrip(int width, ColorRef backColor, ColorRef foreColor, QWidget* parent);

    ColorRef backColor() const { return backColor_; }
    // A new background clears the strip.
    void setBackColor(ColorRef color);
    ColorRef foreColor() const { return foreColor_; }
    void setForeColor(ColorRef color) { foreColor_ = color; }

    void clear();
    // A strip of another width starts blank.
    void setStripWidth(int width);
    // Each lit raster pixel (i, j) becomes the 2 x 2 dot at (x + 3i, y + 3j).
    void plot(const GlyphRaster& raster, int x, int y, ColorRef color);

    const QImage& image() const { return image_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QImage image_;
    ColorRef backColor_;
    ColorRef foreColor_;
};
