// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "controls/chimei/chimei_ctl.h"
#include "controls/degit/m_degit.h"
#include "core/hy3.h"
#include "tests/support/fixtures.h"
#include "tests/support/program_fixture.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>

#include <functional>
#include <memory>

// The whole program started with scripted back ends, its fare data folder a
// fresh temporary one, and every sound option of the console naming a file of
// its own ("sound0.wav" for the route set-up sound, "sound1.wav" for the
// reset sound, "sound7.wav" to "sound10.wav" for the stepping sounds), so a
// played path tells which.
class ConsoleFixture {
public:
    explicit ConsoleFixture(Program::SpeechStart speech = Program::SpeechStart::Works)
        : program_(std::make_unique<Program>(QString(), speech))
    {
        program_->windows.start();
        editOptions([this](OptionRecord& options) {
            options.folderInfo.strFareDataDir = folder_.path();
            SoundInfo& sounds = options.soundInfo;
            sounds.strRouteSetSound = soundFile(0);
            sounds.strResetSound = soundFile(1);
            sounds.strStepSound = soundFile(7);
            sounds.strStepSound1 = soundFile(8);
            sounds.strStepSound2 = soundFile(9);
            sounds.strStepSound3 = soundFile(10);
        });
    }

    static QString soundFile(int index) { return QStringLiteral("sound%1.wav").arg(index); }

    // Changes options as the settings file does: into the dialog, which the store follows.
    void editOptions(const std::function<void(OptionRecord&)>& edit)
    {
        OptionRecord record = program_->state.settings.options;
        edit(record);
        options().SetOptionInfo(record);
    }

    Program& program() { return *program_; }
    frmCtl& console() { return program_->console(); }
    Form1& panel() { return program_->panel(); }
    frmOption& options() { return program_->options(); }
    RouteStore& store() { return program_->state.route; }
    ScriptedConsoleSound& sound() { return program_->sound; }
    ScriptedMessageBoxes& boxes() { return program_->boxes; }
    ScriptedLampPause& pause() { return program_->pause; }

    void writeRoute(int route, const Hy3Data& data)
    {
        writeFile(folder_.filePath(QStringLiteral("%1.hy3").arg(route)), encodeHy3(data));
    }

    // Picks one digit in a list as the user does: scrolled to it, then clicked.
    static void pick(QListWidget& list, int digit)
    {
        QListWidgetItem* item = list.item(digit);
        list.scrollToItem(item, QAbstractItemView::PositionAtTop);
        QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, list.visualItemRect(item).center());
    }

    // The route and stop texts picked digit by digit in the lists.
    void pickDigits(const QString& route, const QString& stop)
    {
        ListEntryFrame& frame = console().listFrame();
        for (qsizetype i = 0; i < route.size(); ++i)
            pick(frame.List2(static_cast<int>(i)), route.at(i).digitValue());
        for (qsizetype i = 0; i < stop.size(); ++i)
            pick(frame.List3(static_cast<int>(i)), stop.at(i).digitValue());
    }

    // Sets up `route` from the lists, starting at `stop`.
    void resetFromLists(const QString& route, const QString& stop)
    {
        pickDigits(route, stop);
        QTest::mouseClick(&console().listFrame().Command1(), Qt::LeftButton);
    }

    // A route of `count` stops as route 12, set up from stop `stop`.
    void setUpRoute(int count, const QString& stop = QStringLiteral("001"))
    {
        writeRoute(12, makeRoute(count));
        resetFromLists(QStringLiteral("00012"), stop);
    }

    void click(QAbstractButton& button) { QTest::mouseClick(&button, Qt::LeftButton); }
    void step(int index) { click(console().Command2(index)); }

    QVariant digit(int index) { return panel().Degit(index).Value(); }
    QVariantList fareDigits()
    {
        QVariantList values;
        for (int i = 1; i <= 8; ++i)
            values << digit(i);
        return values;
    }
    // What fare digits 1 to 8 show at stop `s` of makeRoute after a reset at `startStop`.
    static QVariantList faresOf(int s, int startStop)
    {
        QVariantList values;
        for (int i = 1; i <= 8; ++i)
            values << (i < startStop ? 0 : 10 * s + i);
        return values;
    }

    // The strip as it looks with `name` drawn in prefix mode `tsugiwa`; the
    // panel's strip is left showing it.
    QImage stripWith(const QString& name, qint16 tsugiwa)
    {
        ChimeiCtl_DX& strip = panel().ChimeiCtl();
        strip.setTsugiwaMode(tsugiwa);
        strip.SetChimei(name);
        return strip.stripImage();
    }

    QStringList shownTexts() const
    {
        QStringList texts;
        for (const MessageBoxes::Message& message : program_->boxes.shown)
            texts << message.text;
        return texts;
    }

private:
    std::unique_ptr<Program> program_;
    QTemporaryDir folder_;
};
