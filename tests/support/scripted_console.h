// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/console_sound.h"
#include "core/lamp_pause.h"
#include "platform/seiriken_bridge.h"
#include "ticket/plugin_bridge.h"

#include <QPainter>

#include <functional>
#include <vector>

// Records every sound the console asks for instead of playing it.
class ScriptedConsoleSound final : public ConsoleSound {
public:
    struct Played {
        QString path;
        QString channel;
        bool wait = false;
        friend bool operator==(const Played&, const Played&) = default;
    };

    std::vector<Played> played;
    int closeAllCalls = 0;
    // With it, waited sounds are over only as the test calls each of `waiting`.
    bool holdWaited = false;
    std::vector<std::function<void()>> waiting;

    // A waited sound is over at once, or held.
    void PlaySnd(const QString& path, const QString& channel, bool wait, qint16, const QObject*,
                 std::function<void()> then) override
    {
        played.push_back({path, channel, wait});
        if (wait && holdWaited)
            waiting.push_back(std::move(then));
        else if (then)
            then();
    }
    void CloseAllSnd() override { ++closeAllCalls; }
};

// A pause that is over at once, after running `whileWaiting`.
class ScriptedLampPause final : public LampPause {
public:
    std::vector<int> waits;
    std::function<void()> whileWaiting;

    void start(int ms, const QObject*, std::function<void()> over) override
    {
        waits.push_back(ms);
        if (whileWaiting)
            whileWaiting();
        over();
    }
};

// A plug-in bridge that reads real plug-in files but, drawing, records each
// ticket, draws a black square at its top-left corner and hands back
// `renamed` as the stop name when it is set.
class ScriptedSeirikenBridge final : public SeirikenBridge {
public:
    std::vector<SeirikenTicket> tickets;
    QString renamed;

    qint32 ZA4_GetPlgInfo(QString& path, PlgInfo& info) override { return files_.ZA4_GetPlgInfo(path, info); }
    void ZA4_SetPlgComment(QString& path, QPlainTextEdit& box) override { files_.ZA4_SetPlgComment(path, box); }
    void ZA4_SetCorpAddList(QString& path, QComboBox& list) override { files_.ZA4_SetCorpAddList(path, list); }

    void ZA4_DrawSeiriken(QImage& target, SeirikenTicket& ticket) override
    {
        tickets.push_back(ticket);
        QPainter(&target).fillRect(0, 0, 10, 10, Qt::black);
        if (!renamed.isEmpty())
            ticket.chimei = renamed;
    }

private:
    PluginSeirikenBridge files_;
};
