/*
 * Switches the panel between its three backlight states from a row of exclusive toggle buttons.
 * One table holds each state's button look and the option members for its colour and picture, and
 * the same index picks the button, the table row and the panel's built-in picture. The button that
 * becomes checked runs the click handler, which tries the picture first and then sets the
 * ticket-number colour. Options are read at the click, so a change to them shows at the next
 * switch.
 */
#include "console/backlight_frame.h"

#include "console/console_widgets.h"
#include "controls/buttons/graphical_button.h"
#include "core/option_record.h"
#include "core/runtime_error.h"
#include "panel/form1.h"
#include "panel/panel_picture.h"
#include "platform/message_boxes.h"

#include <QPushButton>

namespace {

// Holds pointers to members, not values, so the constant table can be applied to the live options.
struct Backlight {
    QString caption;
    ColorRef captionColour;
    int x;
    // The options of this state's ticket-number colour and user picture.
    ColorRef PanelInfo::*seiriColour;
    qint16 PanelInfo::*userPicture;
    QString PanelInfo::*pictureFile;
};

const std::array<Backlight, 3> kBacklights{{
    {QStringLiteral("OFF"), 0x000000, 5, &PanelInfo::lngSeiriColorOff, &PanelInfo::bOffPanelUser,
     &PanelInfo::strOffPanelFile},
    {QStringLiteral("ON1"), 0x0000FF, 41, &PanelInfo::lngSeiriColorOn1, &PanelInfo::bOn1PanelUser,
     &PanelInfo::strOn1PanelFile},
    {QStringLiteral("ON2"), 0xFF0000, 76, &PanelInfo::lngSeiriColorOn2, &PanelInfo::bOn2PanelUser,
     &PanelInfo::strOn2PanelFile},
}};

} // namespace

BacklightFrame::BacklightFrame(Form1& panel, const PanelInfo& options, MessageBoxes& boxes, QWidget* parent)
    : QGroupBox(QStringLiteral("バックライト"), parent), panel_(panel), options_(options), boxes_(boxes)
{
    setGeometry(231, 4, 113, 48);
    setColours(*this, 0x000000, 0xFFFFFF);
    for (size_t i = 0; i < option4_.size(); ++i) {
        auto* button = new GraphicalButton(kBacklights[i].caption, this);
        button->setGeometry(kBacklights[i].x, 22, 34, 22);
        button->setCheckable(true);
        button->setAutoExclusive(true);
        button->setCaptionColor(kBacklights[i].captionColour);
        option4_[i] = button;
    }
    // Checked before the signals are connected, so building the frame does not touch the panel.
    option4_[0]->setChecked(true);
    for (size_t i = 0; i < option4_.size(); ++i) {
        const auto index = static_cast<qint16>(i);
        // Going from OFF to ON1 emits `toggled` twice, once for each button; only the one now
        // checked may act.
        connect(option4_[i], &QPushButton::toggled, this, [this, index](bool checked) {
            if (checked)
                Option4_Click(index);
        });
    }
}

bool BacklightFrame::isOption4Selected(int index) const
{
    return Option4(index).isChecked();
}

void BacklightFrame::Option4_Click(qint16 index)
{
    const ColorRef colour = options_.*kBacklights.at(static_cast<size_t>(index)).seiriColour;
    try {
        showPicture(index);
    } catch (const RuntimeError& error) {
        // The error stops here, so the ticket numbers still take the new state's colour when its
        // picture fails.
        boxes_.show(this, {backlightErrorText(error), QStringLiteral("エラー"), MessageBoxes::Icon::Critical});
    }
    panel_.setSeiriNumColor(colour);
}

void BacklightFrame::showPicture(int index)
{
    const Backlight& backlight = kBacklights.at(static_cast<size_t>(index));
    // A user picture needs both the common switch and this state's own flag; otherwise the
    // built-in picture is shown.
    if (!isChosen(options_.bPanelEach) || !isChosen(options_.*backlight.userPicture)) {
        panel_.setPicture(panel_.imgRes(index));
        return;
    }
    // A missing file, and an empty file text, leave the picture as it is.
    const QString& file = options_.*backlight.pictureFile;
    if (FileExists(file))
        panel_.setPicture(QPixmap::fromImage(LoadPicture(file)));
}

// An error number outside the cases below gives just the heading and the number.
QString backlightErrorText(const RuntimeError& error)
{
    QString text = QStringLiteral("エラーです。\r\n\r\nエラーコード：") + QString::number(error.number());
    switch (error.number()) {
    case RuntimeError::OutOfMemory:
    case 28:
    case 51:
        return text + QStringLiteral("　内部エラーが発生しました（バックライトの切り替え）。");
    case RuntimeError::FileNotFound:
    case RuntimeError::PathFileAccessError:
    case RuntimeError::PathNotFound:
        return text + QStringLiteral("　画像ファイルが見つからないか、指定している場所が不正です。");
    case RuntimeError::DeviceIoError:
    case RuntimeError::DeviceUnavailable:
        return text + QStringLiteral("　デバイスエラーもしくは準備が出来ていません。");
    case RuntimeError::InvalidPicture:
        // One error number covers two causes, which only the description tells apart.
        if (error.description() == kPictureTooLarge)
            return text + QStringLiteral("　") + kPictureTooLarge;
        return text + QStringLiteral("　指定した画像の内容が不正です。この部分では扱えません。");
    default:
        return text;
    }
}
