// SPDX-License-Identifier: GPL-3.0-or-later
// The dialog's buttons: the pickers for folders, files, colours and the date,
// opening a data folder, and OK.

#include "options/frm_option.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QUrl>

namespace {

// The list is built on the first call and lives until the program ends, so the returned reference
// stays good for later calls. The three panel picture pickers share it.
const QList<FileFilter>& pictureFilters()
{
    static const QList<FileFilter> filters{
        {QStringLiteral("ビットマップ(*.bmp)"), QStringLiteral("*.bmp")},
        {QStringLiteral("GIF画像(*.gif)"), QStringLiteral("*.gif")},
        {QStringLiteral("JPEG画像(*.jpg)"), QStringLiteral("*.jpg")},
        {QStringLiteral("PNG画像(*.png)"), QStringLiteral("*.png")},
    };
    return filters;
}

const QList<FileFilter>& soundFilters()
{
    static const QList<FileFilter> filters{
        {QStringLiteral("Waveサウンド(*.wav)"), QStringLiteral("*.wav")},
        {QStringLiteral("MIDIサウンド(*.mid)"), QStringLiteral("*.mid")},
    };
    return filters;
}

// The sound boxes that have a picker; there is no seventh.
constexpr int kSoundBoxes[] = {0, 1, 3, 4, 5, 6, 7, 8, 9, 10};

} // namespace

// Reads the button pointers out of controls_, so it has to run after the controls are made. The
// text boxes and colour buttons a handler works on are looked up again at the click.
void frmOption::connectPickers()
{
    // Passing the dialog as context ends the connection when the dialog is destroyed, so no
    // handler runs on a dead `this`.
    const auto onClick = [this](QPushButton* button, auto handler) {
        connect(button, &QPushButton::clicked, this, handler);
    };
    // The handlers capture `i` by value: they run long after the loop has ended, when a reference
    // to it would dangle.
    for (int i = 0; i <= 1; ++i) {
        onClick(controls_.Command3[i], [this, i] { Command3_Click(i); });
        onClick(controls_.Command10[i], [this, i] { Command10_Click(i); });
    }
    // Command5 and Command9 only change their own colour, while Command8 has its own handler
    // because the preview digit must follow it.
    for (int i = 0; i <= 2; ++i) {
        onClick(controls_.Command6[i], [this, i] {
            pickFile(*controls_.txtSelectPanel[i], pictureFilters(), QStringLiteral("パネル画像の選択"));
        });
        onClick(controls_.Command5[i], [this, i] { GetBtnColor(*controls_.Command5[i]); });
        onClick(controls_.Command8[i], [this, i] { Command8_Click(i); });
        onClick(controls_.Command9[i], [this, i] { GetBtnColor(*controls_.Command9[i]); });
    }
    // The indices come from the list because a plain count from 0 to 10 would also reach 2, which
    // the list leaves out.
    for (int i : kSoundBoxes) {
        onClick(controls_.cmdSelectSound[i], [this, i] {
            pickFile(*controls_.txtSelectSound[i], soundFilters(), QStringLiteral("サウンドの選択"));
        });
    }
    connect(controls_.Command7, &QPushButton::clicked, this, &frmOption::Command7_Click);
    connect(controls_.Command4, &QPushButton::clicked, this, &frmOption::Command4_Click);
}

QString frmOption::GetPathString(const QString&)
{
    return dialogs_.Za3FolderDlg(this, QStringLiteral("フォルダーを選択してください"));
}

// The button's present colour goes in and the same variable carries the choice out. A result of 0
// leaves the button as it was. The option store is not touched here; it takes the button's colour
// with the other controls.
void frmOption::GetBtnColor(ColorButton& objBtn)
{
    ColorRef colour = objBtn.BackColor();
    if (dialogs_.Za3ChooseColor(this, colour, custColors_) != 0)
        objBtn.setBackColor(colour);
}

// An empty result leaves the box's old text, so cancelling never erases a stored file name.
void frmOption::pickFile(QLineEdit& target, const QList<FileFilter>& filters, const QString& title)
{
    const QString chosen = dialogs_.Za3FileDlg(this, 0, filters, QString(), title);
    if (!chosen.isEmpty())
        target.setText(chosen);
}

void frmOption::Command3_Click(int index)
{
    const QString chosen = GetPathString(QString());
    if (!chosen.isEmpty())
        controls_.Text2[index]->setText(chosen);
}

// The order matters: the store is filled first, so whoever handles applied() reads the new values,
// and accept() closes last.
void frmOption::Command4_Click()
{
    GetOptionInfo();
    emit applied();
    accept();
}

void frmOption::Command7_Click()
{
    SystemTime date;
    if (dialogs_.Call_dlg111(this, date) == 0)
        return;
    // Month and day are padded to two digits: 2024, 3 and 5 give "2024/03/05". Label10 is bound to
    // strFixedDate, so this text is what the store later holds.
    controls_.Label10->setText(QStringLiteral("%1/%2/%3")
                                   .arg(date.wYear)
                                   .arg(date.wMonth, 2, 10, QChar(u'0'))
                                   .arg(date.wDay, 2, 10, QChar(u'0')));
}

// The repaint also runs after a cancelled choice, where it just sets the same colours again.
void frmOption::Command8_Click(int index)
{
    GetBtnColor(*controls_.Command8[index]);
    paintPreviewDigit();
}

// Takes the colours from the buttons and not from the store, so a colour shows in the preview
// before OK. Without controls there is no digit to paint, and the request is only remembered.
void frmOption::paintPreviewDigit()
{
    if (!built_) {
        previewDigitPending_ = true;
        return;
    }
    M_Degit& preview = *controls_.M_Degit1;
    preview.setBackColor(controls_.Command8[0]->BackColor());
    preview.setBaseForeColor(controls_.Command8[1]->BackColor());
    preview.setDegitForeColor(controls_.Command8[2]->BackColor());
}

// The desktop's file manager, through a file URL; nothing ever reaches a
// shell. A folder that is not there is not asked for; a desktop with no file
// manager is reported, since nothing else would show.
void frmOption::Command10_Click(int index)
{
    // An empty box or the path of a plain file also fails isDir(), so neither the open nor the
    // signal happens for them.
    const QString folder = controls_.Text2[index]->text();
    if (QFileInfo(folder).isDir() && !QDesktopServices::openUrl(QUrl::fromLocalFile(folder)))
        emit folderNotOpened(folder);
}
