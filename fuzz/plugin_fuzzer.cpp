// SPDX-License-Identifier: GPL-3.0-or-later
// Numbered-ticket plug-ins: a document is either a plug-in within the
// limits the reader promises or an error with a reason.
#include "fuzz/fuzz_check.h"
#include "ticket/plugin_reader.h"

#include <cstddef>
#include <cstdint>

namespace {

// Hands the input to parsePlugin and checks whichever result comes back. An error must carry a
// reason; a plug-in must keep to the item limit, and the coordinates of each shape must pass one
// of the two within() checks. A broken check aborts the run.
bool within(const QPoint& p)
{
    return p.x() >= -kMaxTicketPixels && p.x() <= kMaxTicketPixels && p.y() >= -kMaxTicketPixels &&
           p.y() <= kMaxTicketPixels;
}

// Bounds the top-left corner and the size, not the far corner, which may therefore lie beyond
// kMaxTicketPixels.
bool within(const QRect& r)
{
    return within(r.topLeft()) && r.width() <= kMaxTicketPixels && r.height() <= kMaxTicketPixels;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArray document(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const PluginRead read = parsePlugin(document);
    if (const auto* error = std::get_if<PluginError>(&read)) {
        FUZZ_CHECK(!error->reason.isEmpty());
        return 0;
    }
    const TicketPlugin& plugin = std::get<TicketPlugin>(read);
    FUZZ_CHECK(plugin.items.size() <= static_cast<std::size_t>(kMaxPluginItems));
    for (const TicketItem& item : plugin.items) {
        if (const auto* text = std::get_if<TextItem>(&item.shape)) {
            if (const auto* at = std::get_if<QPoint>(&text->place))
                FUZZ_CHECK(within(*at));
            else
                FUZZ_CHECK(within(std::get<QRect>(text->place)));
        } else if (const auto* line = std::get_if<LineItem>(&item.shape)) {
            FUZZ_CHECK(within(line->from) && within(line->to));
        } else if (const auto* rect = std::get_if<RectItem>(&item.shape)) {
            FUZZ_CHECK(within(rect->rect));
        } else {
            // Barcode is the only shape left here. For another alternative std::get would throw,
            // and uncaught that ends the run, so a new item type needs its own branch.
            FUZZ_CHECK(within(std::get<BarcodeItem>(item.shape).box));
        }
    }
    return 0;
}
