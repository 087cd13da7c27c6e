// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "console/picture_box.h"

#include <QObject>

class QComboBox;
class QLabel;
class QMenu;
class QPushButton;
class QAction;
class SeirikenBridge;
struct PlgInfo;

// The numbered-ticket preview at the console's right: the fold button, its
// caption, the picture the plug-in draws into, the company list and the
// pop-up menu that copies the picture.
class SeirikenPreview : public QObject {
    Q_OBJECT

public:
    // Made inside `console`, whose width the fold sets.
    explicit SeirikenPreview(QWidget& console);

    QPushButton& Check4() const { return *check4_; }
    QLabel& Label4() const { return *label4_; }
    PictureBox& picSeirikenPrev() const { return *picture_; }
    QComboBox& Combo1() const { return *combo1_; }
    QMenu& MnuHide() const { return *mnuHide_; }
    QAction& MnuHideCopy() const { return *mnuHideCopy_; }

    // The plug-in at `path` just loaded: the picture takes its ticket's
    // size and, when it has companies, `bridge` fills the company list.
    void showPlugin(QString path, const PlgInfo& info, SeirikenBridge& bridge);

private:
    void Check4_Click();
    void keepFoldInside(bool open);
    void picSeirikenPrev_MouseDown(int button, int shift, int x, int y);
    void MnuHideCopy_Click();

    QWidget& console_;
    QPushButton* check4_ = nullptr;
    QLabel* label4_ = nullptr;
    PictureBox* picture_ = nullptr;
    QComboBox* combo1_ = nullptr;
    QMenu* mnuHide_ = nullptr;
    QAction* mnuHideCopy_ = nullptr;
    // How far the console went left when it last folded out.
    int foldShift_ = 0;
};
