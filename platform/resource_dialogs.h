#pragma once

#include <QString>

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

    // The version box: shows `text` until the user closes it. `style` is 1.
    virtual void Call_dlg110(QWidget* owner, qint16 style, const QString& text) = 0;
};
