// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QImage>
#include <QSize>
#include <QStringView>

#include <array>
#include <memory>
#include <vector>

// The three seven-segment faces of the digit control.
enum class DegitFace { M_DegitA, M_DegitB, M_DegitC };

// `DegitStyle` 1 and 2 pick the second and third face, anything else the first.
DegitFace degitFace(qint16 degitStyle);

// Cell size in pixels by `DegitSize`; values other than 1 to 3 give the cells of 0.
QSize degitCellSize(qint16 degitSize);

// One face rasterised for one cell size. Every character advances by one
// cell and draws only inside it: digits, the blank, the minus sign and the
// all-segment 8 have glyphs, anything else draws as the blank.
class SegmentFace {
public:
    SegmentFace(DegitFace face, QSize cell);

    DegitFace face() const { return face_; }
    QSize cell() const { return cell_; }

    // Sets the pixels of the lit segments of `text`, one cell per character
    // from x = `left`, and leaves every other pixel as it is.
    void draw(QImage& surface, int left, QStringView text, QRgb color) const;

private:
    // A run of pixels [left, right) on row y of a cell.
    struct Span {
        int y;
        int left;
        int right;
    };

    void drawSegment(QImage& surface, int left, const std::vector<Span>& spans, QRgb color) const;

    DegitFace face_;
    QSize cell_;
    std::array<std::vector<Span>, 7> segments_;
};

// The face of `face` at `cell`, built once and shared by everyone who asks
// for it on the UI thread.
std::shared_ptr<const SegmentFace> sharedSegmentFace(DegitFace face, QSize cell);

struct DegitColors {
    QRgb back;
    QRgb unlit;
    QRgb lit;
};

// Clears `surface`, draws `keta` unlit eights from the left edge, then
// `shown` lit and right-aligned over them.
void paintDegit(QImage& surface, const SegmentFace& face, int keta, QStringView shown, const DegitColors& colors);
