// SPDX-License-Identifier: GPL-3.0-or-later
// The numbered-ticket plug-in on the options dialog: choosing, loading,
// showing what it can print, and clearing.

#include "options/frm_option.h"

#include "platform/message_boxes.h"
#include "platform/seiriken_bridge.h"
#include "ticket/capability_lines.h"

#include <QListWidget>
#include <QPlainTextEdit>

void frmOption::setPluginServices(SeirikenBridge& bridge, MessageBoxes& boxes)
{
    bridge_ = &bridge;
    boxes_ = &boxes;
}

void frmOption::connectPlugin()
{
    connect(controls_.Command1, &QPushButton::clicked, this, &frmOption::Command1_Click);
    connect(controls_.Command11, &QPushButton::clicked, this, &frmOption::Command11_Click);
}

// Reports failure only through its result and shows no message, which lets SetOptionInfo load the
// stored plug-in silently while Command1_Click adds its own box.
qint32 frmOption::SetPlgin(QString& strFileName)
{
    if (strFileName.isEmpty() || !bridge_)
        return 0;
    SeirikenBridge& bridge = *bridge_;
    PlgInfo info;
    if (bridge.ZA4_GetPlgInfo(strFileName, info) == 0)
        return 0;
    // Reached only after a successful load, so a rejected file leaves the previous plug-in
    // remembered. The name is stored after the library call, in the form the library left it.
    shownPlugin_.emplace(strFileName, info);
    if (built_)
        showPluginOnPage();
    emit pluginLoaded(strFileName, info);
    return 2;
}

// bridge_ needs no check here: shownPlugin_ is filled only by SetPlgin, which returns early
// without a library.
void frmOption::showPluginOnPage()
{
    if (!shownPlugin_)
        return;
    auto& [path, info] = *shownPlugin_;
    bridge_->ZA4_SetPlgComment(path, *controls_.txtPlginComment);
    QListWidget& list = *controls_.List1;
    list.clear();
    list.addItems(capabilityLines(info));
}

void frmOption::Command1_Click()
{
    // Without the library there is nothing that could load a plug-in.
    if (!bridge_)
        return;
    QString chosen =
        dialogs_.Za3FileDlg(this, 0, {{QStringLiteral("整理券プラグイン(*.4SP)"), QStringLiteral("*.4SP")}}, QString(),
                            QStringLiteral("プラグインの選択"));
    if (chosen.isEmpty())
        return;
    // Sent before the load, so after a rejected file the company list stays empty.
    emit pluginChosen();
    if (SetPlgin(chosen) != 0) {
        // The box changes only on success and takes the name as SetPlgin left it; a rejected file
        // keeps the old path in the box.
        controls_.txtSeiriPlgDir->setText(chosen);
        return;
    }
    boxes_->show(this, {QStringLiteral("指定したファイルはプラグインでないか、内容が不正です"),
                        QStringLiteral("プラグインロードエラー"), MessageBoxes::Icon::Critical});
}

// Empties the page only. The store keeps its path until it is next taken from the controls; from
// then on it is empty, and SetPlgin returns 0 for an empty name.
void frmOption::Command11_Click()
{
    controls_.txtSeiriPlgDir->clear();
    controls_.List1->clear();
    controls_.txtPlginComment->clear();
}
