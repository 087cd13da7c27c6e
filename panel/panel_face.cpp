// SPDX-License-Identifier: GPL-3.0-or-later
#include "panel/panel_face.h"

#include "platform/colorref.h"

#include <QPainter>

namespace {

// Outside the picture the window shows its own grey.
constexpr ColorRef kWindowGrey = 0xC0C0C0;

} // namespace

PanelFace::PanelFace(QWidget& panel) : QWidget(&panel, Qt::Window)
{
    setAttribute(Qt::WA_DontShowOnScreen);
    // paintEvent() covers the whole widget, so Qt need not clear it first. Painting less there
    // would leave stale pixels.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void PanelFace::setPicture(const QPixmap& picture)
{
    picture_ = picture;
    update();
}

void PanelFace::setKeyColour(const std::optional<QColor>& colour)
{
    keyColour_ = colour;
    update();
}

// Starts from the whole face and cuts out rectangles. Direct children suffice, since their
// geometry is in the face's own coordinates; the printed places must be measured the same way.
QRegion PanelFace::keyedRegion() const
{
    if (!keyColour_)
        return {};
    QRegion keyed(rect());
    for (const QWidget* control : findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        // isHidden() asks about the control itself; isVisible() would also be false while the face
        // is not shown.
        if (!control->isHidden())
            keyed -= control->geometry();
    }
    for (const QWidget* place : printed_)
        keyed -= place->geometry();
    return keyed;
}

void PanelFace::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), toQColor(kWindowGrey));
    painter.drawPixmap(0, 0, picture_);
    if (keyColour_) {
        painter.setClipRegion(keyedRegion());
        painter.fillRect(rect(), *keyColour_);
    }
}
