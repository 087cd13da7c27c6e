// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QFont>
#include <QImage>
#include <QString>

enum class GlyphFace { Gothic, Mincho };

// The hidden 18 x 18 raster that one character is rendered into before it is
// sampled as dots. Its font state (face, size, bold) persists between glyphs.
class GlyphRaster {
public:
    static constexpr int kSize = 18;

    GlyphRaster();

    // Blank raster, drawing position back at the top.
    void clear();
    void draw(const QString& text);
    // True for a pixel that is exactly black; everything outside the raster is dark.
    bool isLit(int column, int row) const;

    GlyphFace face() const { return face_; }
    void setFace(GlyphFace face);
    qreal pointSize() const { return points_; }
    void setPointSize(qreal points);
    bool bold() const { return bold_; }
    void setBold(bool bold);
    int top() const { return top_; }
    void setTop(int y) { top_ = y; }

private:
    void updateFont();

    QImage image_;
    QFont font_;
    GlyphFace face_ = GlyphFace::Gothic;
    qreal points_ = 14.25;
    bool bold_ = false;
    int top_ = 0;
};
