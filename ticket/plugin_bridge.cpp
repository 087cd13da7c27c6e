// SPDX-License-Identifier: GPL-3.0-or-later
#include "ticket/plugin_bridge.h"

#include "core/log_categories.h"
#include "ticket/plugin_reader.h"
#include "ticket/ticket_renderer.h"

#include <QComboBox>
#include <QPlainTextEdit>

namespace {

// Null when the read was rejected. The pointer leads into read, so it is valid only as long as
// that object lives.
const TicketPlugin* plugin(const PluginRead& read)
{
    return std::get_if<TicketPlugin>(&read);
}

} // namespace

// Reads the file afresh, as every method here does; nothing is kept between calls. Returns 1 with
// info filled, or 0 with info untouched.
qint32 PluginSeirikenBridge::ZA4_GetPlgInfo(QString& path, PlgInfo& info)
{
    const PluginRead read = readPlugin(path);
    if (const TicketPlugin* loaded = plugin(read)) {
        info = loaded->info;
        qCInfo(lcTicket, "plug-in %s loaded: %d x %d pixels, %d companies", qUtf8Printable(path), info.lngWidth,
               info.lngHeight, info.lngCorpCount);
        return 1;
    }
    qCWarning(lcTicket, "plug-in %s rejected: %s", qUtf8Printable(path),
              qUtf8Printable(std::get<PluginError>(read).reason));
    return 0;
}

void PluginSeirikenBridge::ZA4_SetPlgComment(QString& path, QPlainTextEdit& box)
{
    const PluginRead read = readPlugin(path);
    // After a failed read the box keeps the text it had.
    if (const TicketPlugin* loaded = plugin(read))
        box.setPlainText(loaded->comment);
}

void PluginSeirikenBridge::ZA4_SetCorpAddList(QString& path, QComboBox& list)
{
    const PluginRead read = readPlugin(path);
    if (const TicketPlugin* loaded = plugin(read)) {
        // Cleared only once the read has succeeded, so a rejected plug-in leaves the old entries
        // in place.
        list.clear();
        list.addItems(loaded->companies);
        // Adding items to an empty combo box selects the first one; this undoes that, so no
        // company is chosen at the start.
        list.setCurrentIndex(-1);
    }
}

void PluginSeirikenBridge::ZA4_DrawSeiriken(QImage& target, SeirikenTicket& ticket)
{
    const PluginRead read = readPlugin(ticket.pluginPath);
    if (const TicketPlugin* loaded = plugin(read))
        drawTicket(target, *loaded, ticket);
}
