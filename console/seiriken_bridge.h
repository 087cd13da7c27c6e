#pragma once

#include <QImage>
#include <QString>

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

// The bridge that runs a numbered-ticket plug-in, ZA4_DrawSeiriken.
class SeirikenBridge {
public:
    virtual ~SeirikenBridge() = default;

    // Draws `ticket` onto `target`, which has just been cleared to white.
    virtual void ZA4_DrawSeiriken(QImage& target, SeirikenTicket& ticket) = 0;
};

// No plug-in runner: the preview stays blank.
class NullSeirikenBridge final : public SeirikenBridge {
public:
    void ZA4_DrawSeiriken(QImage&, SeirikenTicket&) override {}
};
