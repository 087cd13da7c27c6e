// SPDX-License-Identifier: GPL-3.0-or-later
#include "console/console_widgets.h"

#include "platform/fonts.h"

#include <QAbstractButton>
#include <QFont>

namespace {

// Applies design colours by editing a copy of a widget's own palette, so roles not named here keep
// their values, and builds fonts from installed faces.
constexpr ColorRef kGreyText = 0x808080;

} // namespace

void setColours(QWidget& widget, ColorRef background, ColorRef text)
{
    QPalette palette = widget.palette();
    palette.setColor(QPalette::Window, toQColor(background));
    palette.setColor(QPalette::WindowText, toQColor(text));
    widget.setPalette(palette);
    // Without this a child widget would not paint its Window colour and the parent would show
    // through.
    widget.setAutoFillBackground(true);
}

void setButtonColours(QAbstractButton& button, ColorRef face, ColorRef caption)
{
    QPalette palette = button.palette();
    palette.setColor(QPalette::Button, toQColor(face));
    // Push buttons write their caption in one role, check boxes in the other.
    for (const auto role : {QPalette::ButtonText, QPalette::WindowText}) {
        // The caption colour is set per group, leaving the Disabled group to the grey below.
        for (const auto group : {QPalette::Active, QPalette::Inactive})
            palette.setColor(group, role, toQColor(caption));
        palette.setColor(QPalette::Disabled, role, toQColor(kGreyText));
    }
    button.setPalette(palette);
}

QFont designFont(const QString& face, qreal points, bool bold)
{
    QFont font(installedFace(face));
    // The floating-point setter keeps fractional sizes such as 12.75.
    font.setPointSizeF(points);
    font.setBold(bold);
    return font;
}
