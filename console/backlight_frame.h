#pragma once

#include "panel/backlight_buttons.h"

#include <QGroupBox>

#include <array>

class Form1;
class MessageBoxes;
class RuntimeError;
struct PanelInfo;
class QPushButton;

// The console's frame "バックライト": three toggle buttons, OFF, ON1 and
// ON2, that put the matching picture behind the panel and give the ticket
// numbers the colour of that state.
class BacklightFrame : public QGroupBox, public BacklightButtons {
    Q_OBJECT

public:
    // `options` are the picture options of the store.
    BacklightFrame(Form1& panel, const PanelInfo& options, MessageBoxes& boxes, QWidget* parent = nullptr);

    QPushButton& Option4(int index) const { return *option4_.at(static_cast<size_t>(index)); }

    bool isOption4Selected(int index) const override;
    void Option4_Click(qint16 index) override;

private:
    void showPicture(int index);

    Form1& panel_;
    const PanelInfo& options_;
    MessageBoxes& boxes_;
    std::array<QPushButton*, 3> option4_{};
};

// The message for a picture that could not be shown, by its error.
QString backlightErrorText(const RuntimeError& error);
