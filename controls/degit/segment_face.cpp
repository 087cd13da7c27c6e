// SPDX-License-Identifier: GPL-3.0-or-later
#include "controls/degit/segment_face.h"

#include <QPointF>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>
#include <tuple>

namespace {

// What tells the faces apart; all sizes of all faces share the skeleton below.
struct FaceShape {
    double thickness; // of a segment, as a share of the cell width
    double slant;     // sideways lean of the top, in pixels per pixel of height
};

constexpr std::array<FaceShape, 3> kFaceShapes = {{
    {0.17, 0.0}, // upright
    {0.17, 0.1}, // slanted
    {0.08, 0.0}, // narrow segments
}};

constexpr double kMarginX = 0.12; // of the cell width on each side
constexpr double kMarginY = 0.05; // of the cell height above and below
constexpr double kGap = 0.5;      // pixels between the tips of two segments
// In cells lower than this the upper half of a slanted glyph stands as one
// piece right of the lower half: a step inside a bar only a few pixels long
// makes the small sizes ragged and hard to read.
constexpr int kWholeSegmentLeanBelow = 24;

// Segment a to g, each a bar between two of six skeleton points.
enum Point { TopLeft, TopRight, MiddleLeft, MiddleRight, BottomLeft, BottomRight };
constexpr std::array<std::array<Point, 2>, 7> kSegments = {{
    {TopLeft, TopRight},        // a
    {TopRight, MiddleRight},    // b
    {MiddleRight, BottomRight}, // c
    {BottomLeft, BottomRight},  // d
    {MiddleLeft, BottomLeft},   // e
    {TopLeft, MiddleLeft},      // f
    {MiddleLeft, MiddleRight},  // g
}};

// Bit n stands for segment n of kSegments.
std::uint8_t litSegments(QChar ch)
{
    switch (ch.unicode()) {
    case u'0':
        return 0b0111111;
    case u'1':
        return 0b0000110;
    case u'2':
        return 0b1011011;
    case u'3':
        return 0b1001111;
    case u'4':
        return 0b1100110;
    case u'5':
        return 0b1101101;
    case u'6':
        return 0b1111101;
    case u'7':
        return 0b0000111;
    case u'8':
        return 0b1111111;
    case u'9':
        return 0b1101111;
    case u'-':
        return 0b1000000;
    default:
        return 0;
    }
}

// A bar of the given half thickness with 45-degree tips that end `kGap`
// short of its skeleton points, so that neighbouring segments never touch.
bool barCovers(QPointF from, QPointF to, double half, QPointF p)
{
    const bool horizontal = from.y() == to.y();
    const double along = horizontal ? p.x() - from.x() : p.y() - from.y();
    const double across = std::abs(horizontal ? p.y() - from.y() : p.x() - from.x());
    const double length = horizontal ? to.x() - from.x() : to.y() - from.y();
    return across < half && across < along - kGap && across < length - along - kGap;
}

} // namespace

DegitFace degitFace(qint16 degitStyle)
{
    switch (degitStyle) {
    case 1:
        return DegitFace::M_DegitB;
    case 2:
        return DegitFace::M_DegitC;
    default:
        return DegitFace::M_DegitA;
    }
}

QSize degitCellSize(qint16 degitSize)
{
    switch (degitSize) {
    case 1:
        return {17, 26};
    case 2:
        return {19, 29};
    case 3:
        return {11, 15};
    default:
        return {13, 20};
    }
}

SegmentFace::SegmentFace(DegitFace face, QSize cell) : face_(face), cell_(cell)
{
    const FaceShape& shape = kFaceShapes[static_cast<size_t>(face)];
    const int width = cell.width();
    const int height = cell.height();
    const int thickness = std::max(1, static_cast<int>(std::lround(width * shape.thickness)));
    const int marginX = std::max(1, static_cast<int>(std::lround(width * kMarginX)));
    const int marginY = std::max(1, static_cast<int>(std::lround(height * kMarginY)));
    const int lean = static_cast<int>(std::round(shape.slant * height));

    // Skeleton lines run through the middle of whole rows and columns of
    // pixels, so a bar covers exactly `thickness` of them.
    const double half = thickness / 2.0;
    const int bottomRow = height - marginY - thickness;
    const double left = marginX + half;
    const double right = width - marginX - lean - half;
    const double top = marginY + half;
    const double middle = (marginY + bottomRow) / 2 + half;
    const double bottom = bottomRow + half;
    const std::array<QPointF, 6> points = {QPointF(left, top),     QPointF(right, top),   QPointF(left, middle),
                                           QPointF(right, middle), QPointF(left, bottom), QPointF(right, bottom)};

    // Whole-pixel steps keep the slanted bars free of stray pixels.
    const double upperHalfLean = std::round(shape.slant * height / 2);
    for (size_t s = 0; s < kSegments.size(); ++s) {
        const QPointF from = points[kSegments[s][0]];
        const QPointF to = points[kSegments[s][1]];
        const bool upperHalf = std::min(from.y(), to.y()) < middle;
        for (int y = 0; y < height; ++y) {
            const double centreY = y + 0.5;
            const double shear = height < kWholeSegmentLeanBelow ? (upperHalf ? upperHalfLean : 0.0)
                                                                 : std::round(shape.slant * (height - centreY));
            int runStart = -1;
            for (int x = 0; x <= width; ++x) {
                const bool covered = x < width && barCovers(from, to, half, {x + 0.5 - shear, centreY});
                if (covered && runStart < 0)
                    runStart = x;
                if (!covered && runStart >= 0) {
                    segments_[s].push_back({y, runStart, x});
                    runStart = -1;
                }
            }
        }
    }
}

void SegmentFace::drawSegment(QImage& surface, int left, const std::vector<Span>& spans, QRgb color) const
{
    for (const Span& span : spans) {
        if (span.y >= surface.height())
            break;
        const int from = std::max(0, left + span.left);
        const int to = std::min(surface.width(), left + span.right);
        if (from < to) {
            QRgb* row = reinterpret_cast<QRgb*>(surface.scanLine(span.y));
            std::fill(row + from, row + to, color);
        }
    }
}

void SegmentFace::draw(QImage& surface, int left, QStringView text, QRgb color) const
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        const int cellLeft = left + static_cast<int>(i) * cell_.width();
        if (cellLeft >= surface.width())
            break;
        if (cellLeft + cell_.width() <= 0)
            continue;
        const std::uint8_t lit = litSegments(text[i]);
        for (size_t s = 0; s < segments_.size(); ++s) {
            if (lit >> s & 1)
                drawSegment(surface, cellLeft, segments_[s], color);
        }
    }
}

void paintDegit(QImage& surface, const SegmentFace& face, int keta, QStringView shown, const DegitColors& colors)
{
    surface.fill(colors.back);
    // Cells beyond the surface would be cut off anyway.
    const int cellWidth = face.cell().width();
    const int visibleCells = (surface.width() + cellWidth - 1) / cellWidth;
    face.draw(surface, 0, QString(std::clamp(keta, 0, visibleCells), u'8'), colors.unlit);
    face.draw(surface, surface.width() - static_cast<int>(shown.size()) * cellWidth, shown, colors.lit);
}

std::shared_ptr<const SegmentFace> sharedSegmentFace(DegitFace face, QSize cell)
{
    static std::map<std::tuple<DegitFace, int, int>, std::shared_ptr<const SegmentFace>> built;
    std::shared_ptr<const SegmentFace>& shared = built[{face, cell.width(), cell.height()}];
    if (!shared)
        shared = std::make_shared<const SegmentFace>(face, cell);
    return shared;
}
