// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "controls/chimei/glyph_raster.h"

#include <QList>
#include <QString>

#include <optional>
#include <utility>

// The vertical forms a stop name may carry, turned into the horizontal forms
// that read right on a horizontal strip. Only a text of exactly one such
// character is replaced.
QString horizontalForm(const QString& text);

// The face of a name glyph by the control's `FontMode` and the code page 932
// code of the text's first character.
GlyphFace nameFace(int fontMode, const QString& text);

// The faces of "次" and "は" by `TsugiwaFontMode`; none for a mode outside the
// table, where both keep the raster's current face.
std::optional<std::pair<GlyphFace, GlyphFace>> tsugiwaFaces(int tsugiwaFontMode);

// One character cell of the strip: an 18 x 18 dot glyph at a 3-pixel pitch.
inline constexpr int kChimeiCellPixels = 54;
// The cells the frame shows.
inline constexpr int kChimeiFrameCells = 8;
// A longer name shows, and scrolls, its first cells only: the strip of a name
// of tens of thousands of characters would take hundreds of megabytes.
inline constexpr int kChimeiMaxStripCells = 600;

// Where the pieces of a name go on the strip at rest.
struct ChimeiLayout {
    int firstX = 0;
    int pitch = 0;
    int stripWidth = 0;
    bool scrolls = false;
};

// A piece of a name's code page 932 form that takes one cell: its 1-based
// byte position and byte count.
struct ChimeiPiece {
    qint32 first = 1;
    qint32 count = 0;
    bool operator==(const ChimeiPiece&) const = default;
};

// A name cut at character boundaries: a double-byte character is a piece of
// its own, single-byte characters pair up within their run, and a run of odd
// length ends in a piece of one. A name therefore draws as it would with a
// blank single-byte character after every odd run.
QList<ChimeiPiece> chimeiPieces(QByteArrayView name);

// The row of the layout table for a name cut into `pieces`: one a piece, but
// a name of a single single-byte character keeps row 0.
qint64 chimeiLayoutRow(const QList<ChimeiPiece>& pieces);

// Layout of a name at layout row `row`, with or without the two-cell prefix,
// in a frame of `frameCells` cells. The device's frame of 8 places short
// names by its own table; a wider one centres them after the prefix at pitch 54.
ChimeiLayout chimeiLayout(qint64 row, bool prefix, int frameCells = kChimeiFrameCells);
