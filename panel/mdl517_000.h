// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QtGlobal>

class PanelPresenter;
class Form1;
struct OptionRecord;

// The procedures tied to this panel model.
namespace mdl517_000 {

// Fare digits 1 to 8 to 0.
void InitDegit(Form1& panel);

// The model's start-up pictures, then a first application of the options,
// before the settings file. The options' first-run values are already the
// ones that suit these pictures (no ticket-number labels, their colours).
void SetModelDefault(Form1& panel, const OptionRecord& options, PanelPresenter& presenter);

// The captions of ticket-number labels 1 to 8 for numbering style `style`,
// numbers with two digits when `pad` is not 0. A failure is reported in a
// message box; the captions written before it stay.
void SeirikenNumSet(Form1& panel, qint16& style, qint16& pad);

} // namespace mdl517_000
