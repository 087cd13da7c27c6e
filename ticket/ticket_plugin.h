// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/seiriken_bridge.h"

#include <QColor>
#include <QPoint>
#include <QRect>
#include <QStringList>

#include <optional>
#include <variant>
#include <vector>

// A numbered-ticket plug-in as read from its file: what it can print, its
// remarks, its company names and the items that draw the ticket.

enum class TextAlign { Left, Center, Right };

// A text with placeholders, drawn from `at` (its top, aligned on x) or
// fitted into `box` (shrunk until it fits, aligned inside it).
struct TextItem {
    QString text;
    std::variant<QPoint, QRect> place;
    QString family;
    int pixelSize = 12;
    int weight = 400;
    TextAlign align = TextAlign::Left;
    QColor colour = Qt::black;
};

struct LineItem {
    QPoint from;
    QPoint to;
    int width = 1;
    QColor colour = Qt::black;
};

struct RectItem {
    QRect rect;
    std::optional<QColor> fill;
    std::optional<QColor> border;
    int width = 1;
};

enum class Symbology { Nw7, Itf };

// A barcode whose data is built from placeholders, fitted into `box` with
// quiet zones on both sides.
struct BarcodeItem {
    Symbology symbology = Symbology::Nw7;
    QString data;
    QRect box;
};

struct TicketItem {
    std::variant<TextItem, LineItem, RectItem, BarcodeItem> shape;
    // Drawn only for this company index when set.
    std::optional<int> company;
};

struct TicketPlugin {
    PlgInfo info;
    QString comment;
    QStringList companies;
    std::vector<TicketItem> items;
};
