// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/settings_records.h"

#include <QList>
#include <QString>
#include <QtGlobal>

class QWidget;

// One entry of a file chooser's filter: what the user reads and the pattern,
// as "*.bmp" or "*.wav;*.mid".
struct FileFilter {
    QString description;
    QString pattern;
};

// A date record laid out as the platform's system time, field by field.
struct SystemTime {
    quint16 wYear = 0;
    quint16 wMonth = 0;
    quint16 wDayOfWeek = 0;
    quint16 wDay = 0;
    quint16 wHour = 0;
    quint16 wMinute = 0;
    quint16 wSecond = 0;
    quint16 wMilliseconds = 0;
};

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

    // A folder chooser titled `title`; the chosen folder, empty when cancelled.
    virtual QString Za3FolderDlg(QWidget* owner, const QString& title) = 0;

    // A file chooser for opening one file; `flags` is reserved and 0. The
    // chosen path, empty when cancelled.
    virtual QString Za3FileDlg(QWidget* owner, qint32 flags, const QList<FileFilter>& filters,
                               const QString& defaultName, const QString& title) = 0;

    // A chooser of where to save a new file, offering `defaultName`; the
    // chosen path, empty when cancelled.
    virtual QString saveFileDlg(QWidget* owner, const QList<FileFilter>& filters, const QString& defaultName,
                                const QString& title) = 0;

    // A colour chooser starting from `colour` and offering `custColors`,
    // which it may change. Non-zero when a colour was chosen; `colour` then
    // holds it.
    virtual qint32 Za3ChooseColor(QWidget* owner, ColorRef& colour, CustomColors& custColors) = 0;

    // A calendar date chooser. Non-zero when the user confirmed; the year,
    // month and day of `date` then hold the chosen day.
    virtual qint32 Call_dlg111(QWidget* owner, SystemTime& date) = 0;
};
