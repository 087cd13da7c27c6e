// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/digit_settings_dialog.h"
#include "platform/resource_dialogs.h"

#include <QStringList>

// The resource library's dialogs as modal Qt dialogs.
class QtResourceDialogs : public ResourceDialogs {
public:
    explicit QtResourceDialogs(DigitPreview digitPreview);

    qint32 Call_dlg100(QWidget* owner, qint16 keta, qint16& zeroMode, qint16& shift, qint16& fillZero) override;
    // `style` is ignored here.
    void Call_dlg110(QWidget* owner, qint16 style, const QString& text) override;
    QString Za3FolderDlg(QWidget* owner, const QString& title) override;
    QString saveFileDlg(QWidget* owner, const QList<FileFilter>& filters, const QString& defaultName,
                        const QString& title) override;
    // `flags` is ignored; a non-empty `defaultName` is preselected.
    QString Za3FileDlg(QWidget* owner, qint32 flags, const QList<FileFilter>& filters, const QString& defaultName,
                       const QString& title) override;
    qint32 Za3ChooseColor(QWidget* owner, ColorRef& colour, CustomColors& custColors) override;
    qint32 Call_dlg111(QWidget* owner, SystemTime& date) override;

private:
    // Handed to each digit settings dialog, which calls it while being built, so it must not be
    // empty.
    DigitPreview digitPreview_;
};

// The filters as Qt's file dialog reads them: "description (patterns)",
// patterns separated by spaces.
QStringList toQtNameFilters(const QList<FileFilter>& filters);
