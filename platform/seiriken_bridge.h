// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QImage>
#include <QString>

class QComboBox;
class QPlainTextEdit;

// What a numbered-ticket plug-in says it can print. Fourteen 32-bit fields,
// zeroed before the plug-in fills them.
struct PlgInfo {
    qint32 lngReserved = 0;
    qint32 lngWidth = 0;
    qint32 lngHeight = 0;
    qint32 lngCanDate = 0;
    qint32 lngCanTime = 0;
    qint32 lngCanRouteNo = 0;
    qint32 lngCanChimei = 0;
    qint32 lngCanBarcode = 0;
    qint32 lngBarcodeCount = 0;
    qint32 lngMaxRouteNo = 0;
    qint32 lngBarcodeMode = 0;
    qint32 lngStopFrom = 0;
    qint32 lngStopTo = 0;
    qint32 lngCorpCount = 0;

    friend bool operator==(const PlgInfo&, const PlgInfo&) = default;
};
static_assert(sizeof(PlgInfo) == 56);

// The values a numbered-ticket plug-in draws a ticket from.
struct SeirikenTicket {
    QString pluginPath;
    // In and out: the plug-in may hand back another stop name.
    QString chimei;
    QString date;
    QString time;
    qint32 routeNo = 0;
    qint16 seiriNum = 0;
    qint16 stop = 0;
    qint16 company = -1;

    friend bool operator==(const SeirikenTicket&, const SeirikenTicket&) = default;
};

// The bridge of the resource library that runs numbered-ticket plug-ins.
// Each entry takes the plug-in path as a buffer it may rewrite.
class SeirikenBridge {
public:
    virtual ~SeirikenBridge() = default;

    // Non-zero when `path` is a usable plug-in; `info` then holds what it can print.
    virtual qint32 ZA4_GetPlgInfo(QString& path, PlgInfo& info) = 0;
    // Puts the plug-in's remarks into `box`.
    virtual void ZA4_SetPlgComment(QString& path, QPlainTextEdit& box) = 0;
    // Fills `list` with the plug-in's company names, none of them chosen.
    virtual void ZA4_SetCorpAddList(QString& path, QComboBox& list) = 0;
    // Draws `ticket` onto `target`, which has just been cleared to white.
    virtual void ZA4_DrawSeiriken(QImage& target, SeirikenTicket& ticket) = 0;
};

// No plug-in runner: no file is a plug-in and the preview stays blank.
class NullSeirikenBridge final : public SeirikenBridge {
public:
    qint32 ZA4_GetPlgInfo(QString&, PlgInfo&) override { return 0; }
    void ZA4_SetPlgComment(QString&, QPlainTextEdit&) override {}
    void ZA4_SetCorpAddList(QString&, QComboBox&) override {}
    void ZA4_DrawSeiriken(QImage&, SeirikenTicket&) override {}
};
