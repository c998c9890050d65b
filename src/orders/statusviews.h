#pragma once

#include <QStyledItemDelegate>

class DBGrid;
class QComboBox;
class QWidget;

// How service order and agenda statuses look on screen.
namespace StatusViews {

// Every cell's text in its row's SITUACAO colour; other statuses keep the grid's colour.
void colourRowsByStatus(DBGrid *grid);
// Each item of a status list drawn in its colour, a selected item on white
// so the colour stays readable.
void colourStatusList(QComboBox *list);
// The colour legend's message box.
void showLegend(QWidget *parent, const QString &title);

} // namespace StatusViews

// Draws a status item in its colour, on white when selected.
class StatusItemPainter : public QStyledItemDelegate
{
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
};
