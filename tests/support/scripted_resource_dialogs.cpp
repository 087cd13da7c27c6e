#include "tests/support/scripted_resource_dialogs.h"

qint32 ScriptedResourceDialogs::Call_dlg100(QWidget* owner, qint16 keta, qint16& zeroMode, qint16& shift,
                                            qint16& fillZero)
{
    dlg100Calls.push_back({owner, keta, zeroMode, shift, fillZero});
    if (!dlg100Reply)
        return 0;
    zeroMode = dlg100Reply->zeroMode;
    shift = dlg100Reply->shift;
    fillZero = dlg100Reply->fillZero;
    return dlg100Reply->result;
}

void ScriptedResourceDialogs::Call_dlg110(QWidget*, qint16, const QString& text)
{
    dlg110Texts.push_back(text);
}
