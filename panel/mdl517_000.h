#pragma once

#include <QtGlobal>

class Form1;
class frmOption;

// The procedures tied to this panel model.
namespace mdl517_000 {

// Fare digits 1 to 8 to 0.
void InitDegit(Form1& panel);

// The model's default options, applied once before the settings file.
void SetModelDefault(Form1& panel, frmOption& options);

// The captions of ticket-number labels 1 to 8 for numbering style `style`,
// numbers with two digits when `pad` is not 0. A failure is reported in a
// message box; the captions written before it stay.
void SeirikenNumSet(Form1& panel, qint16& style, qint16& pad);

} // namespace mdl517_000
