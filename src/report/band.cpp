/*
 * Builds a band's contents and copies them onto a page. Each add call constructs an item that the
 * band's vector owns and returns a reference, so callers can chain setters such as font or box.
 * place copies the visible items onto a page in the order they were added, over an optional
 * background box. ShadingSwitch alternates a row colour: each take flips it, and the state carries
 * over to the next print.
 */
#include "band.h"

namespace report {

QColor ShadingSwitch::take()
{
    // The current colour is returned before the flip: a fresh switch gives white, then silver,
    // then white.
    const QColor colour = m_silver ? silver() : white();
    m_silver = !m_silver;
    return colour;
}

template <class T, class... Args>
T &Band::add(Args &&...args)
{
    // The reference stays valid after push_back because the item lives on the heap; only the
    // owning pointers move inside the vector.
    auto item = std::make_unique<T>(std::forward<Args>(args)...);
    T &ref = *item;
    m_items.push_back(std::move(item));
    return ref;
}

TextItem &Band::addText(double left, double top, const QString &text)
{
    return add<TextItem>(left, top, text);
}

TextItem &Band::addTextBox(double left, double top, double width, double height, const QString &text)
{
    return add<TextItem>(left, top, text).setBox(width, height);
}

FieldItem &Band::addField(double left, double top, const RowSource *source, const QString &column, const QString &mask)
{
    return add<FieldItem>(left, top, source, column, mask);
}

FieldItem &Band::addFieldBox(double left, double top, double width, double height, const RowSource *source,
                             const QString &column, const QString &mask)
{
    FieldItem &field = add<FieldItem>(left, top, source, column, mask);
    field.setBox(width, height);
    return field;
}

// Caption strings are read as UTF-8. Each caption is bold Arial at `points` and starts at its
// column's left edge.
void Band::addColumnCaptions(std::span<const TableColumn> columns, double top, double points)
{
    for (const TableColumn &c : columns)
        addText(c.left, top, QString::fromUtf8(c.caption)).setFont(arial(points, true));
}

void Band::addColumnFields(std::span<const TableColumn> columns, const RowSource *source, double top, const QFont &font)
{
    // Each box reaches from `top` to the band's foot: in a 5 mm band with top 0, the box is 5 mm
    // tall. Field names go through QLatin1String, while masks are read as UTF-8.
    for (const TableColumn &c : columns)
        addFieldBox(c.left, top, c.width, m_height - top, source, QLatin1String(c.field), QString::fromUtf8(c.mask))
            .setFont(font);
}

FieldItem &Band::addFieldLine(double left, double top, double width, const RowSource *source, const QString &column,
                              const QString &mask)
{
    // A height of 0 makes TextItem::place use one line of the font. shrinkToFit with its default
    // sets the 6 pt floor, which applies because the box does not wrap.
    FieldItem &field = add<FieldItem>(left, top, source, column, mask);
    field.setBox(width, 0);
    field.shrinkToFit();
    return field;
}

SystemDateItem &Band::addSystemDateTime(double left, double top)
{
    return add<SystemDateItem>(left, top, SystemDateItem::Kind::DateTime);
}

SystemDateItem &Band::addSystemDate(double left, double top)
{
    return add<SystemDateItem>(left, top, SystemDateItem::Kind::Date);
}

LineItem &Band::addHLine(double left, double top, double length, int penWidth)
{
    // Pen widths are screen pixels; penWidthMm converts them when the item is placed.
    return add<LineItem>(QPointF(left, top), QPointF(left + length, top), penWidth);
}

LineItem &Band::addVLine(double left, double top, double length, int penWidth)
{
    return add<LineItem>(QPointF(left, top), QPointF(left, top + length), penWidth);
}

RectItem &Band::addRect(double left, double top, double width, double height, int penWidth)
{
    return add<RectItem>(QRectF(left, top, width, height), penWidth);
}

void Band::place(const PrintContext &context, QPointF origin, double width, Page &page, const QColor &background) const
{
    // The background box has pen 0 and spans the full content width and the band's height. It is
    // pushed before the items so that they paint over it.
    if (background.isValid())
        page.elements.push_back(BoxElement{QRectF(origin, QSizeF(width, m_height)), 0, {}, background});
    // Hidden items add nothing. Items are pushed in the order they were added, which is also their
    // painting order.
    for (const auto &item : m_items)
        if (item->isVisible())
            item->place(context, origin, page);
}

} // namespace report
