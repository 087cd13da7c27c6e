#pragma once

#include <QtGlobal>

class QWidget;

// The modal dialogs of the resource library. Each entry blocks until the
// user closes its dialog; `owner` is the window the dialog belongs to.
class ResourceDialogs {
public:
    virtual ~ResourceDialogs() = default;

    // Digit settings: shows `zeroMode`, `shift` and `fillZero` for a control
    // of `keta` cells and hands the three values back whatever the user did.
    // Returns 1 when the user confirmed.
    virtual qint32 Call_dlg100(QWidget* owner, qint16 keta, qint16& zeroMode, qint16& shift, qint16& fillZero) = 0;
};
