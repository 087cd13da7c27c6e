// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class PanelPresenter;
class ChimeiCtl_DX;
class Form1;
class M_Degit;
struct ChimeiInfo;
struct DegitInfo;
struct OptionRecord;

// Carries the display options onto the panel: ticket-number labels, the
// colours of every digit, the stop-name options, and last the backlight the
// presenter shows. What a control raises passes to the caller.
void applyPanelOptions(const OptionRecord& options, Form1& panel, PanelPresenter& presenter);

// The design's name for applying the options.
inline void SetProp(const OptionRecord& options, Form1& panel, PanelPresenter& presenter)
{
    applyPanelOptions(options, panel, presenter);
}

// A digit's background, unlit and lit segment colours.
void paintDigit(M_Degit& digit, const DegitInfo& colours);
// A stop-name strip's colours, faces and "次は" prefix.
void paintStrip(ChimeiCtl_DX& strip, const ChimeiInfo& options);
