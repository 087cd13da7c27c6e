#pragma once

#include "platform/resource_dialogs.h"

#include <QDate>
#include <QStringList>

#include <functional>
#include <optional>

// The resource library's dialogs answered by a script. Each records how it
// was called; `whileOpen` runs while the digit settings "dialog" is up.
class ScriptedResourceDialogs final : public ResourceDialogs {
public:
    // The digit settings dialog: the values it hands back and its result.
    qint32 result = 2;
    qint16 zeroMode = 0;
    qint16 shift = 0;
    qint16 fillZero = 0;
    int calls = 0;
    std::function<void()> whileOpen;

    // The folder and file choosers answer with these; empty is a cancel.
    QString folder;
    QString file;
    QStringList titles;
    QList<FileFilter> lastFilters;
    QWidget* lastOwner = nullptr;

    // The colour chooser picks this colour, or is cancelled when there is
    // none; `custColorsChange` runs on the table as the user's edits would.
    std::optional<ColorRef> colour;
    std::function<void(CustomColors&)> custColorsChange;
    std::optional<ColorRef> offeredColour;
    int colourCalls = 0;

    // The date chooser picks this day, or is cancelled when there is none.
    std::optional<QDate> date;
    SystemTime offeredDate{.wYear = 0xFFFF};

    qint32 Call_dlg100(QWidget*, qint16, qint16& zero, qint16& shiftValue, qint16& fill) override
    {
        ++calls;
        if (whileOpen)
            whileOpen();
        zero = zeroMode;
        shiftValue = shift;
        fill = fillZero;
        return result;
    }

    QString Za3FolderDlg(QWidget* owner, const QString& title) override
    {
        lastOwner = owner;
        titles << title;
        return folder;
    }

    QString Za3FileDlg(QWidget* owner, qint32, const QList<FileFilter>& filters, const QString&,
                       const QString& title) override
    {
        lastOwner = owner;
        titles << title;
        lastFilters = filters;
        return file;
    }

    qint32 Za3ChooseColor(QWidget* owner, ColorRef& chosen, CustomColors& custColors) override
    {
        lastOwner = owner;
        ++colourCalls;
        offeredColour = chosen;
        if (custColorsChange)
            custColorsChange(custColors);
        if (!colour)
            return 0;
        chosen = *colour;
        return 1;
    }

    qint32 Call_dlg111(QWidget* owner, SystemTime& record) override
    {
        lastOwner = owner;
        offeredDate = record;
        if (!date)
            return 0;
        record.wYear = static_cast<quint16>(date->year());
        record.wMonth = static_cast<quint16>(date->month());
        record.wDay = static_cast<quint16>(date->day());
        return 1;
    }
};
