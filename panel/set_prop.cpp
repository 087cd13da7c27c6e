// SPDX-License-Identifier: GPL-3.0-or-later
#include "panel/set_prop.h"

#include "controls/chimei/chimei_ctl.h"
#include "controls/degit/m_degit.h"
#include "core/option_record.h"
#include "panel/form1.h"
#include "panel/mdl517_000.h"
#include "panel/panel_presenter.h"

#include <array>

// Copies colours, faces and modes from the option records onto the controls. applyPanelOptions()
// does the whole standard panel, using the two paint functions for its digits and strip; the large
// panel's presenter shares paintStrip().
void paintDigit(M_Degit& digit, const DegitInfo& colours)
{
    digit.setBackColor(colours.lngBackColor);
    digit.setBaseForeColor(colours.lngBaseForeColor);
    digit.setDegitForeColor(colours.lngDegitForeColor);
}

void paintStrip(ChimeiCtl_DX& strip, const ChimeiInfo& options)
{
    strip.setBackColor(options.lngBackColor);
    strip.setForeColor(options.lngForeColor);
    strip.setFontMode(options.nFontMode);
    strip.setFontBold(isChecked(options.nFontBold));
    // Leaves the strip in the option's prefix mode, the same mode the presenters put back after
    // they set a name.
    strip.setTsugiwaMode(options.nTsugiwaMode);
    strip.setTsugiwaColor(options.lngTsugiwaColor);
    strip.setTsugiwaFontMode(options.nTsugiwaFontMode);
    strip.setTsugiwaBold(isChecked(options.nTsugiwaBold));
}

void applyPanelOptions(const OptionRecord& options, Form1& panel, PanelPresenter& presenter)
{
    const PanelInfo& labels = options.panelInfo;
    panel.setSeiriNumVisible(labels.nSeiriAutoDisp != 0);
    // Copies, because SeirikenNumSet() takes references that are not const and the options here
    // are.
    qint16 style = labels.nSeiriNumStyle;
    qint16 pad = labels.nSeiriZeroFill;
    mdl517_000::SeirikenNumSet(panel, style, pad);

    const std::array seiriColours{labels.lngSeiriColorOff, labels.lngSeiriColorOn1, labels.lngSeiriColorOn2};
    // The state must be 0, 1 or 2, matching the order of the array; at() throws for another.
    panel.setSeiriNumColor(seiriColours.at(static_cast<size_t>(presenter.backlight())));

    for (int i = 1; i <= 8; ++i)
        paintDigit(panel.Degit(i), options.degitInfo);
    for (int i = 0; i <= 1; ++i)
        paintDigit(panel.TimeDegit(i), options.degitInfo);

    paintStrip(panel.ChimeiCtl(), options.chimeiInfo);

    // Passes the state already shown, which draws it again with the new options without changing
    // it.
    presenter.setBacklight(presenter.backlight());
}
