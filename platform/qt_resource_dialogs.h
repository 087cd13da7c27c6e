#pragma once

#include "platform/digit_settings_dialog.h"
#include "platform/resource_dialogs.h"

// The resource library's dialogs as modal Qt dialogs.
class QtResourceDialogs : public ResourceDialogs {
public:
    explicit QtResourceDialogs(DigitPreview digitPreview);

    qint32 Call_dlg100(QWidget* owner, qint16 keta, qint16& zeroMode, qint16& shift, qint16& fillZero) override;
    void Call_dlg110(QWidget* owner, qint16 style, const QString& text) override;

private:
    DigitPreview digitPreview_;
};
