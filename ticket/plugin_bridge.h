// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/seiriken_bridge.h"

// The resource library's plug-in bridge for plug-ins of our own declarative
// format: a file that is missing or rejected is no plug-in, and drawing
// with it draws nothing.
class PluginSeirikenBridge final : public SeirikenBridge {
public:
    qint32 ZA4_GetPlgInfo(QString& path, PlgInfo& info) override;
    void ZA4_SetPlgComment(QString& path, QPlainTextEdit& box) override;
    void ZA4_SetCorpAddList(QString& path, QComboBox& list) override;
    void ZA4_DrawSeiriken(QImage& target, SeirikenTicket& ticket) override;
};
