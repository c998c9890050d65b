/*
 * Gives status colours to screens. A grid's rows take the colour of their SITUACAO value. A status
 * list's items are drawn by StatusItemPainter. The legend appears as a warning box.
 */
#include "statusviews.h"

#include "dbgrid.h"
#include "messages.h"
#include "serviceorder.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QPainter>

namespace StatusViews {

void colourRowsByStatus(DBGrid *grid)
{
    grid->setRowColour([grid](int row) {
        return ServiceOrder::statusColour(grid->datasetModel()->value(row, QStringLiteral("SITUACAO")).toString());
    });
}

void colourStatusList(QComboBox *list)
{
    list->setItemDelegate(new StatusItemPainter(list));
}

void showLegend(QWidget *parent, const QString &title)
{
    Messages::warn(parent, ServiceOrder::kLegend, title);
}

} // namespace StatusViews

void StatusItemPainter::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    const QString text = index.data(Qt::DisplayRole).toString();
    // Being under the mouse counts as selected, so a hovered item also gets the white background.
    const bool selected = option.state & (QStyle::State_Selected | QStyle::State_MouseOver);
    painter->save();
    painter->fillRect(option.rect, selected ? QColor(Qt::white) : option.palette.color(QPalette::Base));
    painter->setPen(ServiceOrder::statusColour(text).value_or(option.palette.color(QPalette::Text)));
    painter->setFont(option.font);
    // The two-pixel left inset keeps the text off the item's edge.
    painter->drawText(option.rect.adjusted(2, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter, text);
    painter->restore();
}
