// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/resource_dialogs.h"

#include <QDate>
#include <QStringList>

#include <functional>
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

    // The folder and file choosers answer with these; empty is a cancel.
    QString folder;
    QString file;
    QStringList titles;
    QList<FileFilter> lastFilters;
    QWidget* lastOwner = nullptr;

    // The colour chooser picks this colour, or is cancelled without one;
    // `custColorsChange` edits the table as the user would.
    std::optional<ColorRef> colour;
    std::function<void(CustomColors&)> custColorsChange;
    std::optional<ColorRef> offeredColour;
    int colourCalls = 0;

    // The date chooser picks this day, or is cancelled without one.
    std::optional<QDate> date;
    SystemTime offeredDate{.wYear = 0xFFFF};

    qint32 Call_dlg100(QWidget* owner, qint16 keta, qint16& zeroMode, qint16& shift, qint16& fillZero) override;

    // The texts the version box was asked to show.
    std::vector<QString> dlg110Texts;

    void Call_dlg110(QWidget* owner, qint16 style, const QString& text) override;
    QString Za3FolderDlg(QWidget* owner, const QString& title) override;
    // The save chooser answers with this; empty is a cancel.
    QString savePath;
    QString saveFileDlg(QWidget* owner, const QList<FileFilter>& filters, const QString& defaultName,
                        const QString& title) override;
    QString Za3FileDlg(QWidget* owner, qint32 flags, const QList<FileFilter>& filters, const QString& defaultName,
                       const QString& title) override;
    qint32 Za3ChooseColor(QWidget* owner, ColorRef& chosen, CustomColors& custColors) override;
    qint32 Call_dlg111(QWidget* owner, SystemTime& record) override;
};
