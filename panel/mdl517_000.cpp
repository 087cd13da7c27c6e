// SPDX-License-Identifier: GPL-3.0-or-later
#include "panel/mdl517_000.h"

#include "controls/degit/m_degit.h"
#include "core/runtime_error.h"
#include "core/seiriken_captions.h"
#include "panel/form1.h"
#include "panel/set_prop.h"
#include "platform/fonts.h"
#include "platform/message_boxes.h"

#include <QLabel>

namespace mdl517_000 {

// Puts the panel into its first state and writes its ticket-number captions. SetModelDefault()
// sets the pictures before it applies the options, and applying them leads back into
// SeirikenNumSet() for the captions.
void InitDegit(Form1& panel)
{
    for (int k = 1; k <= 8; ++k)
        panel.Degit(k).setValue(0);
}

void SetModelDefault(Form1& panel, const OptionRecord& options, PanelPresenter& presenter)
{
    panel.setPicture(panel.imgRes(0));
    // Picture 2 starts as a copy of picture 1, so the two look alike until one is replaced.
    panel.setImgRes(2, panel.imgRes(1));
    SetProp(options, panel, presenter);
}

void SeirikenNumSet(Form1& panel, qint16& style, qint16& pad)
{
    try {
        // The face and size are set on label 1 alone; the other seven get just their text.
        QLabel& first = panel.lblSeiriNum(1);
        QFont font = first.font();
        font.setFamily(installedFace(QStringLiteral("ＭＳ Ｐゴシック")));
        first.setFont(font);
        const SeiriCaptions result = seiriCaptions(style, pad != 0);
        for (int k = 1; k <= 8; ++k) {
            // A caption without a value leaves the label's present text as it is.
            if (const auto& caption = result.captions[static_cast<size_t>(k - 1)])
                panel.lblSeiriNum(k).setText(*caption);
        }
        // The size depends on the style, so it follows once seiriCaptions() has given its result.
        font.setPointSize(result.firstLabelPoints);
        first.setFont(font);
    } catch (const RuntimeError& error) {
        const QString text =
            QStringLiteral("エラーです！\r\n\r\nコード：%1\r\n\r\n内容：%2\r\n\r\nモジュール：IniIO-SeirikenNumSet( )")
                .arg(error.number())
                .arg(error.description());
        panel.messageBoxes().show(&panel, {text, QStringLiteral("エラー！"), MessageBoxes::Icon::Critical});
    }
}

} // namespace mdl517_000
