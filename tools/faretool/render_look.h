// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "panel/form1.h"

#include <QColor>
#include <QPoint>
#include <QSize>
#include <QString>

#include <optional>

class QCommandLineParser;
class QImage;

// How a render draws the panel: which panel, its zoom, the key colour that
// may stand for transparency, and the canvas it is placed on, centred or at
// a point.
struct Look {
    Form1::Kind kind = Form1::Kind::Standard;
    int zoom = 1;
    std::optional<QColor> background;
    bool transparent = false;
    std::optional<QSize> canvas;
    std::optional<QPoint> position;

    // Puts the look's panel, zoom and key colour on `panel`.
    void apply(Form1& panel) const;
    // The panel as drawn, on the canvas when there is one: with
    // `transparent`, alpha 0 where its key colour is and around it.
    QImage frameOf(Form1& panel) const;
};

// The options of a look: --panel, --zoom, --background, --transparent, --size, --position.
void addLookOptions(QCommandLineParser& parser);

// The look the options ask for, or the reason they ask for none.
std::optional<Look> lookOf(const QCommandLineParser& parser, QString& refusal);

// Parses `args` of the command `name` with `parser`: the reason they do not
// parse, such as the option it does not know, empty when they do.
QString parseArguments(QCommandLineParser& parser, const QString& name, const QStringList& args);
