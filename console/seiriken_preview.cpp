// SPDX-License-Identifier: GPL-3.0-or-later
#include "console/seiriken_preview.h"

#include "console/console_widgets.h"
#include "controls/buttons/graphical_button.h"
#include "core/twips.h"
#include "panel/frame_placement.h"
#include "platform/seiriken_bridge.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLabel>
#include <QMenu>
#include <QPushButton>

namespace {

// Outer widths of the console folded in and out; the fixed dialog frame
// takes six pixels of them.
constexpr int kFoldedInTwips = 5385;
constexpr int kFoldedOutTwips = 9000;
constexpr int kFramePixels = 6;

int clientWidth(int outerTwips)
{
    // At 15 twips to the pixel, 5385 gives 359 - 6 = 353, the width the console's constructor
    // sets, and 9000 gives 600 - 6 = 594.
    return twipsToPixels(outerTwips) - kFramePixels;
}

} // namespace

// The widgets are children of the console, not of this object, and are placed in its coordinates.
// Those from x = 358 on lie beyond the folded-in width of 353 and come into view only when the
// console widens.
SeirikenPreview::SeirikenPreview(QWidget& console) : QObject(&console), console_(console)
{
    check4_ = new GraphicalButton(QStringLiteral(">>"), &console);
    check4_->setGeometry(329, 3, 22, 20);
    check4_->setCheckable(true);
    check4_->setToolTip(QStringLiteral("整理券プレビューを開きます"));
    label4_ = new QLabel(QStringLiteral("整理券プレビュー"), &console);
    label4_->setGeometry(358, 9, 90, 15);
    setTextColour(*label4_, 0xFFFFFF);
    picture_ = new PictureBox(&console);
    picture_->setGeometry(361, 26, 220, 93);
    combo1_ = new QComboBox(&console);
    combo1_->setGeometry(362, 144, 200, combo1_->sizeHint().height());
    mnuHide_ = new QMenu(QStringLiteral("MnuHide"), &console);
    mnuHideCopy_ = mnuHide_->addAction(QStringLiteral("コピー(&C)"));

    connect(check4_, &QPushButton::toggled, this, &SeirikenPreview::Check4_Click);
    connect(picture_, &PictureBox::MouseDown, this, &SeirikenPreview::picSeirikenPrev_MouseDown);
    connect(mnuHideCopy_, &QAction::triggered, this, &SeirikenPreview::MnuHideCopy_Click);
}

void SeirikenPreview::Check4_Click()
{
    const bool open = check4_->isChecked();
    // The width changes before keepFoldInside() runs, because the shift is worked out from the
    // width of the frame.
    console_.setFixedWidth(clientWidth(open ? kFoldedOutTwips : kFoldedInTwips));
    keepFoldInside(open);
    check4_->setText(open ? QStringLiteral("<<") : QStringLiteral(">>"));
    check4_->setToolTip(open ? QStringLiteral("整理券プレビューを隠します")
                             : QStringLiteral("整理券プレビューを開きます"));
}

// Folded out at the screen's right edge, the console grows to the left and
// goes back right by as much when it folds in.
void SeirikenPreview::keepFoldInside(bool open)
{
    FramePlacement& placement = FramePlacement::of(console_);
    if (open) {
        placement.placeFrom([this](const QPoint& from, const QRect& frame) {
            const QRect area = WindowPlacement::nearestArea({from, frame.size()}, screenAreas());
            const int left = WindowPlacement::grownLeft(from.x(), frame.width(), area);
            // Remembers how far the window really moved: from x = 1500 to 1400 stores 100, and
            // with room enough it stores 0.
            foldShift_ = from.x() - left;
            return QPoint(left, from.y());
        });
    } else {
        // The shift is copied into the callback, so the reset on the next line cannot alter the
        // move, whenever the callback runs.
        placement.placeFrom([shift = foldShift_](const QPoint& from, const QRect&) { return from + QPoint(shift, 0); });
        foldShift_ = 0;
    }
}

void SeirikenPreview::picSeirikenPrev_MouseDown(int button, int, int x, int y)
{
    // 2 is the right button in PictureBox's numbering. popup() returns at once; the choice arrives
    // later through the action's triggered signal.
    if (button == 2)
        mnuHide_->popup(picture_->mapToGlobal(QPoint(x, y)));
}

void SeirikenPreview::MnuHideCopy_Click()
{
    QClipboard* clipboard = QApplication::clipboard();
    clipboard->clear();
    // At the box's size, as drawn at one device pixel to a pixel.
    QImage copied = picture_->image();
    // On a screen with a ratio of 1.5, an image of 330 by 140 is scaled down to the box's 220 by
    // 93. The copy is scaled, so the preview keeps its sharp image.
    if (copied.size() != picture_->size()) {
        copied = copied.scaled(picture_->size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        copied.setDevicePixelRatio(1);
    }
    clipboard->setImage(copied);
}

void SeirikenPreview::showPlugin(QString path, const PlgInfo& info, SeirikenBridge& bridge)
{
    // A change of size also wipes the picture, as PictureBox starts a new white image, so the
    // ticket has to be drawn again.
    picture_->resize(info.lngWidth, info.lngHeight);
    // With no companies the bridge is not asked and the combo box stays as it is;
    // frmCtl::pluginChosen() is what empties it.
    if (info.lngCorpCount >= 1)
        bridge.ZA4_SetCorpAddList(path, *combo1_);
}
