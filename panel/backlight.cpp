// SPDX-License-Identifier: GPL-3.0-or-later
#include "panel/backlight.h"

#include "core/option_record.h"
#include "core/runtime_error.h"
#include "panel/form1.h"
#include "panel/panel_picture.h"
#include "platform/message_boxes.h"

#include <array>

namespace {

// Switches the panel picture and ticket-number colour for a backlight state. A table of member
// pointers maps the state to its three option fields, so one routine serves all states.
// showBacklight tries the picture first, turns a RuntimeError into a message box, and then sets
// the colour either way.
struct Backlight {
    // The options of this state's ticket-number colour and user picture.
    ColorRef PanelInfo::*seiriColour;
    qint16 PanelInfo::*userPicture;
    QString PanelInfo::*pictureFile;
};

// The position in the table is the state index, so the rows must stay in the order OFF, ON1, ON2.
const std::array<Backlight, 3> kBacklights{{
    {&PanelInfo::lngSeiriColorOff, &PanelInfo::bOffPanelUser, &PanelInfo::strOffPanelFile},
    {&PanelInfo::lngSeiriColorOn1, &PanelInfo::bOn1PanelUser, &PanelInfo::strOn1PanelFile},
    {&PanelInfo::lngSeiriColorOn2, &PanelInfo::bOn2PanelUser, &PanelInfo::strOn2PanelFile},
}};

void showPicture(Form1& panel, const PanelInfo& options, const Backlight& backlight, int index)
{
    // The user's file counts only if both the general switch and this state's own switch are
    // chosen; otherwise the panel's stored picture for the state is used.
    if (!isChosen(options.bPanelEach) || !isChosen(options.*backlight.userPicture)) {
        panel.setPicture(panel.imgRes(index));
        return;
    }
    // A missing file, and an empty file text, leave the picture as it is.
    const QString& file = options.*backlight.pictureFile;
    if (FileExists(file))
        panel.setPicture(QPixmap::fromImage(LoadPicture(file)));
}

} // namespace

void showBacklight(Form1& panel, const PanelInfo& options, int index)
{
    // Looked up outside the try block: an index other than 0 to 2 throws std::out_of_range to the
    // caller, with no message box.
    const Backlight& backlight = kBacklights.at(static_cast<size_t>(index));
    try {
        showPicture(panel, options, backlight, index);
    } catch (const RuntimeError& error) {
        panel.messageBoxes().show(&panel,
                                  {backlightErrorText(error), QStringLiteral("エラー"), MessageBoxes::Icon::Critical});
    }
    // Reached after a reported error too, so the numbers take the new state's colour even over the
    // old picture.
    panel.setSeiriNumColor(options.*backlight.seiriColour);
}

QString backlightErrorText(const RuntimeError& error)
{
    QString text = QStringLiteral("エラーです。\r\n\r\nエラーコード：") + QString::number(error.number());
    switch (error.number()) {
    // The program's own failures rather than the picture's.
    case RuntimeError::OutOfMemory:
    case RuntimeError::OutOfStackSpace:
    case RuntimeError::InternalError:
        return text + QStringLiteral("　内部エラーが発生しました（バックライトの切り替え）。");
    case RuntimeError::FileNotFound:
    case RuntimeError::PathFileAccessError:
    case RuntimeError::PathNotFound:
        return text + QStringLiteral("　画像ファイルが見つからないか、指定している場所が不正です。");
    case RuntimeError::DeviceIoError:
    case RuntimeError::DeviceUnavailable:
        return text + QStringLiteral("　デバイスエラーもしくは準備が出来ていません。");
    case RuntimeError::InvalidPicture:
        // One error number covers two cases, so the description tells an oversized picture from an
        // unreadable one.
        if (error.description() == kPictureTooLarge)
            return text + QStringLiteral("　") + kPictureTooLarge;
        return text + QStringLiteral("　指定した画像の内容が不正です。この部分では扱えません。");
    default:
        return text;
    }
}
