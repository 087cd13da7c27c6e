// The numbered-ticket plug-in on the options dialog: choosing, loading,
// showing what it can print, and clearing.

#include "options/frm_option.h"

#include "platform/message_boxes.h"
#include "platform/seiriken_bridge.h"
#include "ticket/capability_lines.h"

#include <QListWidget>
#include <QPlainTextEdit>

void frmOption::setPluginTargets(const PluginTargets& targets)
{
    plugins_.emplace(targets);
}

void frmOption::connectPlugin()
{
    connect(controls_.Command1, &QPushButton::clicked, this, &frmOption::Command1_Click);
    connect(controls_.Command11, &QPushButton::clicked, this, &frmOption::Command11_Click);
}

qint32 frmOption::SetPlgin(QString& strFileName)
{
    if (strFileName.isEmpty() || !plugins_)
        return 0;
    SeirikenBridge& bridge = plugins_->bridge;
    PlgInfo info;
    if (bridge.ZA4_GetPlgInfo(strFileName, info) == 0)
        return 0;
    bridge.ZA4_SetPlgComment(strFileName, *controls_.txtPlginComment);
    QListWidget& list = *controls_.List1;
    list.clear();
    list.addItems(capabilityLines(info));
    plugins_->previewBox.resize(info.lngWidth, info.lngHeight);
    if (info.lngCorpCount >= 1)
        bridge.ZA4_SetCorpAddList(strFileName, plugins_->companyList);
    return 2;
}

void frmOption::Command1_Click()
{
    // Without the console there is nothing a plug-in could be loaded into.
    if (!plugins_)
        return;
    QString chosen =
        dialogs_.Za3FileDlg(this, 0, {{QStringLiteral("整理券プラグイン(*.4SP)"), QStringLiteral("*.4SP")}}, QString(),
                            QStringLiteral("プラグインの選択"));
    if (chosen.isEmpty())
        return;
    plugins_->companyList.clear();
    if (SetPlgin(chosen) != 0) {
        controls_.txtSeiriPlgDir->setText(chosen);
        return;
    }
    plugins_->boxes.show(this, {QStringLiteral("指定したファイルはプラグインでないか、内容が不正です"),
                                QStringLiteral("プラグインロードエラー"), MessageBoxes::Icon::Critical});
}

void frmOption::Command11_Click()
{
    controls_.txtSeiriPlgDir->clear();
    controls_.List1->clear();
    controls_.txtPlginComment->clear();
}
