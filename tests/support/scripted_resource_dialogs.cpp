// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/support/scripted_resource_dialogs.h"

// Each dialog notes its arguments, then answers at once from members the test set beforehand.
// Replies are not used up: the same folder, file, colour or date answers later calls until the
// test changes it.
qint32 ScriptedResourceDialogs::Call_dlg100(QWidget* owner, qint16 keta, qint16& zeroMode, qint16& shift,
                                            qint16& fillZero)
{
    // The three values are copied before the reply overwrites them, so the log keeps what the
    // caller offered.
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

QString ScriptedResourceDialogs::Za3FolderDlg(QWidget* owner, const QString& title)
{
    lastOwner = owner;
    titles << title;
    return folder;
}

QString ScriptedResourceDialogs::Za3FileDlg(QWidget* owner, qint32, const QList<FileFilter>& filters, const QString&,
                                            const QString& title)
{
    lastOwner = owner;
    titles << title;
    lastFilters = filters;
    return file;
}

QString ScriptedResourceDialogs::saveFileDlg(QWidget* owner, const QList<FileFilter>& filters, const QString&,
                                             const QString& title)
{
    lastOwner = owner;
    titles << title;
    lastFilters = filters;
    return savePath;
}

qint32 ScriptedResourceDialogs::Za3ChooseColor(QWidget* owner, ColorRef& chosen, CustomColors& custColors)
{
    lastOwner = owner;
    ++colourCalls;
    offeredColour = chosen;
    // The table is edited before the cancel check, so its changes reach the caller even when no
    // colour is picked.
    if (custColorsChange)
        custColorsChange(custColors);
    if (!colour)
        return 0;
    chosen = *colour;
    return 1;
}

qint32 ScriptedResourceDialogs::Call_dlg111(QWidget* owner, SystemTime& record)
{
    lastOwner = owner;
    offeredDate = record;
    if (!date)
        return 0;
    // Just the day's three parts are written; anything else in the record keeps the caller's
    // value.
    record.wYear = static_cast<quint16>(date->year());
    record.wMonth = static_cast<quint16>(date->month());
    record.wDay = static_cast<quint16>(date->day());
    return 1;
}
