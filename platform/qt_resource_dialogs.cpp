// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/qt_resource_dialogs.h"

#include "platform/colorref.h"
#include "platform/date_dialog.h"

#include <QColorDialog>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLabel>
#include <QVBoxLayout>

#include <algorithm>

// Runs each dialog of the resource library as a blocking Qt dialog and converts between the
// library's records and Qt's types. The digit, colour and date entries write their result into the
// caller's arguments and return 1 only after acceptance; on cancel they return 0 and leave those
// values alone. The custom colour table is the exception, as it is copied back either way. The
// file choosers answer with a path, empty on cancel, and build their filters through
// toQtNameFilters().
QtResourceDialogs::QtResourceDialogs(DigitPreview digitPreview) : digitPreview_(std::move(digitPreview)) {}

qint32 QtResourceDialogs::Call_dlg100(QWidget* owner, qint16 keta, qint16& zeroMode, qint16& shift, qint16& fillZero)
{
    DigitSettingsDialog dialog(keta, {zeroMode, shift, fillZero}, digitPreview_, owner);
    if (dialog.exec() != QDialog::Accepted)
        return 0;
    // The values can differ from those passed in even if the user touched nothing, because the
    // spin boxes clamp them: with a keta of 4, a shift of 9 comes back as 3.
    const DigitSettings chosen = dialog.settings();
    zeroMode = chosen.zeroMode;
    shift = chosen.shift;
    fillZero = chosen.fillZero;
    return 1;
}

void QtResourceDialogs::Call_dlg110(QWidget* owner, qint16, const QString& text)
{
    // CustomizeWindowHint switches off the default title bar hints, so only the title and the
    // close button listed here are asked for.
    QDialog box(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    box.setWindowTitle(QStringLiteral("バージョン情報"));
    auto* layout = new QVBoxLayout(&box);
    auto* label = new QLabel(text, &box);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    layout->addWidget(label);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, &box);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &box, &QDialog::accept);
    layout->addWidget(buttons);
    box.exec();
}

QString QtResourceDialogs::Za3FolderDlg(QWidget* owner, const QString& title)
{
    return QFileDialog::getExistingDirectory(owner, title);
}

QString QtResourceDialogs::Za3FileDlg(QWidget* owner, qint32, const QList<FileFilter>& filters,
                                      const QString& defaultName, const QString& title)
{
    QFileDialog dialog(owner, title);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setNameFilters(toQtNameFilters(filters));
    if (!defaultName.isEmpty())
        dialog.selectFile(defaultName);
    if (dialog.exec() != QDialog::Accepted)
        return {};
    // value(0) gives an empty string for an empty list, where indexing would be out of range.
    return dialog.selectedFiles().value(0);
}

QString QtResourceDialogs::saveFileDlg(QWidget* owner, const QList<FileFilter>& filters, const QString& defaultName,
                                       const QString& title)
{
    // This call takes all filters as one string with ";;" between them, unlike setNameFilters()
    // above, which takes a list. The default name goes in as the starting path, whose file name Qt
    // preselects.
    return QFileDialog::getSaveFileName(owner, title, defaultName, toQtNameFilters(filters).join(QStringLiteral(";;")));
}

qint32 QtResourceDialogs::Za3ChooseColor(QWidget* owner, ColorRef& colour, CustomColors& custColors)
{
    // Qt keeps one table of custom colours for all its colour dialogs: load
    // ours into it before, and take it back after.
    const int shared = std::min(QColorDialog::customCount(), static_cast<int>(custColors.size()));
    // Only the slots both tables have are exchanged; entries of custColors beyond Qt's count keep
    // their values.
    for (int i = 0; i < shared; ++i)
        QColorDialog::setCustomColor(i, toQColor(custColors.at(static_cast<size_t>(i))));
    QColorDialog dialog(toQColor(colour), owner);
    const bool chosen = dialog.exec() == QDialog::Accepted;
    // Done before the cancel check, so custom colours the user edited are kept even when no colour
    // was chosen.
    for (int i = 0; i < shared; ++i)
        custColors.at(static_cast<size_t>(i)) = fromQColor(QColorDialog::customColor(i));
    if (!chosen)
        return 0;
    colour = fromQColor(dialog.selectedColor());
    return 1;
}

qint32 QtResourceDialogs::Call_dlg111(QWidget* owner, SystemTime& date)
{
    // An all-zero record makes an invalid QDate, and the calendar then opens on today.
    DateDialog dialog(QDate(date.wYear, date.wMonth, date.wDay), owner);
    if (dialog.exec() != QDialog::Accepted)
        return 0;
    const QDate chosen = dialog.selectedDate();
    date.wYear = static_cast<quint16>(chosen.year());
    date.wMonth = static_cast<quint16>(chosen.month());
    date.wDay = static_cast<quint16>(chosen.day());
    // Qt numbers Monday 1 to Sunday 7, while the system time starts with Sunday as 0. The
    // remainder turns 7 into 0 and leaves 1 to 6 as they are. The time fields keep what the caller
    // had.
    date.wDayOfWeek = static_cast<quint16>(chosen.dayOfWeek() % 7);
    return 1;
}

QStringList toQtNameFilters(const QList<FileFilter>& filters)
{
    QStringList names;
    for (const FileFilter& filter : filters) {
        // Replaces in a copy, as the untouched pattern is compared below. "音声" with "*.wav;*.mid"
        // becomes "音声 (*.wav *.mid)". A description is kept as it is only when its pattern has no
        // semicolon, since otherwise the two strings differ.
        const QString patterns = QString(filter.pattern).replace(u';', u' ');
        const QString shown = u'(' % filter.pattern % u')';
        // A description that already ends in its patterns, as "GIF画像(*.gif)", is Qt's form already.
        names << (filter.description.endsWith(shown) && patterns == filter.pattern
                      ? filter.description
                      : filter.description % u" (" % patterns % u')');
    }
    return names;
}
