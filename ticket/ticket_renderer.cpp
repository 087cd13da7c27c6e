#include "ticket/ticket_renderer.h"

#include "ticket/barcode.h"
#include "ticket/placeholders.h"

#include <QPainter>

namespace {

Qt::Alignment horizontal(TextAlign align)
{
    switch (align) {
    case TextAlign::Left:
        return Qt::AlignLeft;
    case TextAlign::Center:
        return Qt::AlignHCenter;
    case TextAlign::Right:
        return Qt::AlignRight;
    }
    return Qt::AlignLeft;
}

QFont itemFont(const TextItem& item, int pixelSize)
{
    QFont font(item.family);
    font.setPixelSize(pixelSize);
    font.setWeight(static_cast<QFont::Weight>(item.weight));
    return font;
}

bool fits(const QFont& font, const QString& text, const QRect& box)
{
    const QFontMetrics metrics(font);
    return metrics.horizontalAdvance(text) <= box.width() && metrics.height() <= box.height();
}

// The largest size up to the item's own at which `text` fits into `box`,
// found by halving so that a file full of boxes stays quick to draw.
QFont fittedFont(const TextItem& item, const QString& text, const QRect& box)
{
    int low = 1;
    int high = item.pixelSize;
    while (low < high) {
        const int middle = (low + high + 1) / 2;
        if (fits(itemFont(item, middle), text, box))
            low = middle;
        else
            high = middle - 1;
    }
    return itemFont(item, low);
}

class ItemPainter {
public:
    ItemPainter(QImage& target, const TicketPlugin& plugin, const SeirikenTicket& ticket)
        : painter_(&target), plugin_(plugin), ticket_(ticket)
    {}

    QStringList skipped;

    void operator()(const TextItem& item)
    {
        const QString text = expandPlaceholders(item.text, ticket_, plugin_.companies);
        painter_.setPen(item.colour);
        if (const auto* box = std::get_if<QRect>(&item.place)) {
            painter_.setFont(fittedFont(item, text, *box));
            painter_.drawText(*box, horizontal(item.align) | Qt::AlignVCenter | Qt::TextSingleLine, text);
            return;
        }
        const QPoint at = std::get<QPoint>(item.place);
        const QFont font = itemFont(item, item.pixelSize);
        painter_.setFont(font);
        const int width = QFontMetrics(font).horizontalAdvance(text);
        const int left = item.align == TextAlign::Left    ? at.x()
                         : item.align == TextAlign::Right ? at.x() - width
                                                          : at.x() - width / 2;
        painter_.drawText(QPoint(left, at.y() + QFontMetrics(font).ascent()), text);
    }

    void operator()(const LineItem& item)
    {
        painter_.setPen(QPen(item.colour, item.width));
        painter_.drawLine(item.from, item.to);
    }

    void operator()(const RectItem& item)
    {
        if (item.fill)
            painter_.fillRect(item.rect, *item.fill);
        if (item.border) {
            painter_.setPen(QPen(*item.border, item.width, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
            painter_.setBrush(Qt::NoBrush);
            painter_.drawRect(item.rect.adjusted(0, 0, -1, -1));
        }
    }

    void operator()(const BarcodeItem& item)
    {
        const QString data = expandPlaceholders(item.data, ticket_, plugin_.companies);
        const auto encoded = encodeBarcode(item.symbology, data);
        if (const auto* error = std::get_if<BarcodeError>(&encoded)) {
            skipped << error->reason;
            return;
        }
        if (const QString why = drawBarcode(painter_, std::get<BarcodeModules>(encoded), item.box); !why.isEmpty())
            skipped << why;
    }

private:
    QPainter painter_;
    const TicketPlugin& plugin_;
    const SeirikenTicket& ticket_;
};

} // namespace

QStringList drawTicket(QImage& target, const TicketPlugin& plugin, const SeirikenTicket& ticket)
{
    ItemPainter painter(target, plugin, ticket);
    for (const TicketItem& item : plugin.items) {
        if (!item.company || *item.company == ticket.company)
            std::visit(painter, item.shape);
    }
    return painter.skipped;
}
