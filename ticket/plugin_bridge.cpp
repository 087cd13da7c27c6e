#include "ticket/plugin_bridge.h"

#include "ticket/plugin_reader.h"
#include "ticket/ticket_renderer.h"

#include <QComboBox>
#include <QPlainTextEdit>

namespace {

const TicketPlugin* plugin(const PluginRead& read)
{
    return std::get_if<TicketPlugin>(&read);
}

} // namespace

qint32 PluginSeirikenBridge::ZA4_GetPlgInfo(QString& path, PlgInfo& info)
{
    const PluginRead read = readPlugin(path);
    if (const TicketPlugin* loaded = plugin(read)) {
        info = loaded->info;
        return 1;
    }
    return 0;
}

void PluginSeirikenBridge::ZA4_SetPlgComment(QString& path, QPlainTextEdit& box)
{
    const PluginRead read = readPlugin(path);
    if (const TicketPlugin* loaded = plugin(read))
        box.setPlainText(loaded->comment);
}

void PluginSeirikenBridge::ZA4_SetCorpAddList(QString& path, QComboBox& list)
{
    const PluginRead read = readPlugin(path);
    if (const TicketPlugin* loaded = plugin(read)) {
        list.clear();
        list.addItems(loaded->companies);
        list.setCurrentIndex(-1);
    }
}

void PluginSeirikenBridge::ZA4_DrawSeiriken(QImage& target, SeirikenTicket& ticket)
{
    const PluginRead read = readPlugin(ticket.pluginPath);
    if (const TicketPlugin* loaded = plugin(read))
        drawTicket(target, *loaded, ticket);
}
