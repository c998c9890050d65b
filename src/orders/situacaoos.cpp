/*
 * Colours a status list in two ways. A delegate paints each dropped-down item in its status
 * colour. The closed box's palette follows the current text, set once now and again on every
 * change. items and colour only pass on ServiceOrder's status list and colours.
 */
#include "situacaoos.h"

#include "serviceorder.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QPalette>
#include <QStyledItemDelegate>

namespace OrderStatus {

namespace {

// An item of the list in its status colour, on white when it is the one
// under the mouse or the keyboard.
class StatusItemPainter : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;

protected:
    void initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const override
    {
        QStyledItemDelegate::initStyleOption(option, index);
        // An item whose text is not a status keeps the option's own text colour.
        const QColor text =
            colour(index.data(Qt::DisplayRole).toString()).value_or(option->palette.color(QPalette::Text));
        option->palette.setColor(QPalette::Text, text);
        option->palette.setColor(QPalette::HighlightedText, text);
        // Highlighted text keeps the status colour, and the white highlight behind it keeps red,
        // green or grey readable.
        option->palette.setColor(QPalette::Highlight, Qt::white);
    }
};

} // namespace

QStringList items()
{
    return ServiceOrder::kStatuses;
}

std::optional<QColor> colour(const QString &status)
{
    return ServiceOrder::statusColour(status);
}

void drawInColours(QComboBox *list)
{
    list->setItemDelegate(new StatusItemPainter(list));

    // The box's plain colour is taken once, before any status colour is applied, so follow can go
    // back to it for text that is not a status.
    const QColor plain = list->palette().color(QPalette::Text);
    const auto follow = [list, plain](const QString &text) {
        QPalette palette = list->palette();
        const QColor c = colour(text).value_or(plain);
        for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive})
            palette.setColor(group, QPalette::Text, c), palette.setColor(group, QPalette::ButtonText, c);
        list->setPalette(palette);
    };
    QObject::connect(list, &QComboBox::currentTextChanged, list, follow);
    follow(list->currentText());
}

} // namespace OrderStatus
