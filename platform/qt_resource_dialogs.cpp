#include "platform/qt_resource_dialogs.h"

QtResourceDialogs::QtResourceDialogs(DigitPreview digitPreview) : digitPreview_(std::move(digitPreview)) {}

qint32 QtResourceDialogs::Call_dlg100(QWidget* owner, qint16 keta, qint16& zeroMode, qint16& shift, qint16& fillZero)
{
    DigitSettingsDialog dialog(keta, {zeroMode, shift, fillZero}, digitPreview_, owner);
    if (dialog.exec() != QDialog::Accepted)
        return 0;
    const DigitSettings chosen = dialog.settings();
    zeroMode = chosen.zeroMode;
    shift = chosen.shift;
    fillZero = chosen.fillZero;
    return 1;
}
