// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QColor>
#include <QPixmap>
#include <QWidget>

#include <optional>
#include <vector>

// The panel as drawn at a zoom of 1: its picture and the controls on it. A
// window of its own that is never on the screen; the panel window shows it
// scaled. With a key colour the picture gives way to that colour but under
// the display parts: every control that is not hidden, and the places whose
// numbers the picture prints.
class PanelFace final : public QWidget {
public:
    explicit PanelFace(QWidget& panel);

    const QPixmap& picture() const { return picture_; }
    void setPicture(const QPixmap& picture);
    const std::optional<QColor>& keyColour() const { return keyColour_; }
    void setKeyColour(const std::optional<QColor>& colour);
    // Places that keep the picture under a key colour even while their control is hidden.
    void keepPictureUnder(std::vector<const QWidget*> places) { printed_ = std::move(places); }
    // What the key colour covers, empty without one.
    QRegion keyedRegion() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QPixmap picture_;
    std::optional<QColor> keyColour_;
    std::vector<const QWidget*> printed_;
};
