#pragma once

#include "platform/resource_dialogs.h"

#include <optional>
#include <vector>

// Answers the resource library's dialogs from a script and records each call.
class ScriptedResourceDialogs : public ResourceDialogs {
public:
    struct Dlg100Call {
        QWidget* owner;
        qint16 keta;
        qint16 zeroMode;
        qint16 shift;
        qint16 fillZero;
    };
    struct Dlg100Reply {
        qint32 result;
        qint16 zeroMode;
        qint16 shift;
        qint16 fillZero;
    };

    // Without a reply the dialog returns 0 and hands the values back unchanged.
    std::optional<Dlg100Reply> dlg100Reply;
    std::vector<Dlg100Call> dlg100Calls;

    qint32 Call_dlg100(QWidget* owner, qint16 keta, qint16& zeroMode, qint16& shift, qint16& fillZero) override;

    // The texts the version box was asked to show.
    std::vector<QString> dlg110Texts;

    void Call_dlg110(QWidget* owner, qint16 style, const QString& text) override;
};
