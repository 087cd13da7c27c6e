// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/colorref.h"

#include <QPushButton>

// A button of the form runtime's graphical style: a flat fill of its face
// colour inside a classic raised 3-D bevel, sunken while pressed or, for a
// toggle button, while down. Its caption wraps onto as many lines as the
// button needs; a disabled button keeps its fill and greys its caption.
class GraphicalButton : public QPushButton {
    Q_OBJECT

public:
    // The face of a button the design gives no colour of its own.
    static constexpr ColorRef kButtonFace = 0xC0C0C0;

    explicit GraphicalButton(const QString& caption = {}, QWidget* parent = nullptr);

    ColorRef faceColor() const { return face_; }
    void setFaceColor(ColorRef face);
    ColorRef captionColor() const { return caption_; }
    void setCaptionColor(ColorRef caption);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    ColorRef face_ = kButtonFace;
    ColorRef caption_ = 0x000000;
};
