#pragma once

#include "console/backlight_frame.h"

#include <QWidget>

class Form1;
class frmOption;
class MessageBoxes;

// The console "集中操作盤", from which the user runs the panel.
class frmCtl : public QWidget {
    Q_OBJECT

public:
    frmCtl(Form1& panel, frmOption& options, MessageBoxes& boxes, QWidget* parent = nullptr);

    BacklightFrame& Frame2() { return frame2_; }
    void Option4_Click(qint16 index) { frame2_.Option4_Click(index); }

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    // The console's load step, on its first showing.
    void Load();

    Form1& panel_;
    BacklightFrame frame2_;
    bool loaded_ = false;
};
