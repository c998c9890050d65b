/*
 * Works out a window's keyboard order. Walker visits the widgets layout by layout, sorting grid
 * and form items by row and column and loose children by position. It records each shown control
 * that takes Tab as one stop, and readingOrder() returns that list. tabChain() regroups it into
 * boxes, the save button, then the other action buttons. arrange() then feeds the chain to
 * QWidget::setTabOrder and places the first cursor.
 */
#include "keyboardflow.h"

#include <QAbstractSpinBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QSet>
#include <QTextEdit>
#include <QToolButton>
#include <algorithm>

namespace KeyboardFlow {

namespace {

bool takesTab(const QWidget *widget)
{
    // Both bits of Qt::TabFocus must be set; StrongFocus and WheelFocus include them, but
    // ClickFocus alone does not.
    return (widget->focusPolicy() & Qt::TabFocus) == Qt::TabFocus;
}

// A push or tool button: an action, as opposed to a box, a check box or a radio button.
bool isActionButton(const QWidget *widget)
{
    return qobject_cast<const QPushButton *>(widget) || qobject_cast<const QToolButton *>(widget);
}

bool isSaveButton(const QWidget *widget)
{
    const auto *button = qobject_cast<const QPushButton *>(widget);
    // Mnemonic ampersands are removed first and only the start is compared, so "&Gravar" and
    // "Gravar [F2]" both count.
    return button && QString(button->text()).remove(u'&').startsWith(QStringLiteral("Gravar"));
}

bool takesTyping(const QWidget *widget)
{
    if (const auto *edit = qobject_cast<const QLineEdit *>(widget))
        return !edit->isReadOnly();
    if (const auto *memo = qobject_cast<const QPlainTextEdit *>(widget))
        return !memo->isReadOnly();
    if (const auto *text = qobject_cast<const QTextEdit *>(widget))
        return !text->isReadOnly();
    if (const auto *spin = qobject_cast<const QAbstractSpinBox *>(widget))
        return !spin->isReadOnly();
    // A combo box counts as taking typing whether or not it is editable.
    return qobject_cast<const QComboBox *>(widget) != nullptr;
}

class Walker
{
public:
    explicit Walker(QWidget *window) : m_window(window) {}

    QList<QWidget *> walk()
    {
        visitChildren(m_window);
        return m_order;
    }

private:
    // A control that takes Tab is one stop; its inner parts (a combo's edit,
    // a memo's viewport) are not visited.
    void visit(QWidget *widget)
    {
        if (!widget || m_seen.contains(widget) || widget->isWindow() || widget->isHidden())
            return;
        // Marking a widget as seen before going further keeps a widget reached both through a
        // layout and as a loose child from being listed twice.
        m_seen.insert(widget);
        // A scrolled page of boxes: its boxes are the stops, not the page.
        if (auto *area = qobject_cast<QScrollArea *>(widget); area && area->widget()) {
            visit(area->widget());
            return;
        }
        if (takesTab(widget)) {
            m_order << widget;
            return;
        }
        visitChildren(widget);
    }

    void visitChildren(QWidget *container)
    {
        // Layout items come first, in layout order; the loop below gathers only the children the
        // layout walk did not mark as seen.
        if (QLayout *layout = container->layout())
            visitLayout(layout);
        // Children placed by hand, outside any layout, by their position.
        QList<QWidget *> loose;
        for (QObject *child : container->children()) {
            auto *widget = qobject_cast<QWidget *>(child);
            if (widget && !m_seen.contains(widget) && !widget->isWindow())
                loose << widget;
        }
        // The sort runs top to bottom, then left to right; stable_sort keeps children at the same
        // position in children() order.
        std::stable_sort(loose.begin(), loose.end(), [](const QWidget *a, const QWidget *b) {
            const QPoint pa = a->pos();
            const QPoint pb = b->pos();
            return pa.y() != pb.y() ? pa.y() < pb.y() : pa.x() < pb.x();
        });
        for (QWidget *widget : std::as_const(loose))
            visit(widget);
    }

    void visitLayout(QLayout *layout)
    {
        struct Placed {
            int row, column, index;
            QLayoutItem *item;
        };
        QList<Placed> items;
        auto *grid = qobject_cast<QGridLayout *>(layout);
        auto *form = qobject_cast<QFormLayout *>(layout);
        for (int i = 0; i < layout->count(); ++i) {
            // Outside grids and forms every item sits on row 0 at its own index, so the sort keeps
            // the layout's own order.
            int row = 0, column = i;
            if (grid) {
                int rowSpan = 0, columnSpan = 0;
                grid->getItemPosition(i, &row, &column, &rowSpan, &columnSpan);
            } else if (form) {
                QFormLayout::ItemRole role;
                form->getItemPosition(i, &row, &role);
                // The form role serves as the column (LabelRole 0, FieldRole 1, SpanningRole 2),
                // so a label comes before its field.
                column = int(role);
            }
            items << Placed{row, column, i, layout->itemAt(i)};
        }
        // Example: grid items added at (1,0) and then (0,2) are visited with (0,2) first, as they
        // appear on screen.
        std::stable_sort(items.begin(), items.end(), [](const Placed &a, const Placed &b) {
            return a.row != b.row ? a.row < b.row : a.column < b.column;
        });
        auto *box = qobject_cast<QBoxLayout *>(layout);
        // Reversed box layouts are walked backwards, so the stops follow the screen rather than
        // the order of insertion.
        if (box && (box->direction() == QBoxLayout::RightToLeft || box->direction() == QBoxLayout::BottomToTop))
            std::reverse(items.begin(), items.end());
        for (const Placed &placed : std::as_const(items)) {
            if (QWidget *widget = placed.item->widget())
                visit(widget);
            else if (QLayout *inner = placed.item->layout())
                visitLayout(inner);
        }
    }

    QWidget *m_window;
    QList<QWidget *> m_order;
    QSet<QWidget *> m_seen;
};

} // namespace

QList<QWidget *> readingOrder(QWidget *window)
{
    return Walker(window).walk();
}

QList<QWidget *> tabChain(QWidget *window)
{
    QList<QWidget *> boxes, save, buttons;
    for (QWidget *widget : readingOrder(window)) {
        if (isSaveButton(widget))
            save << widget;
        else if (isActionButton(widget))
            buttons << widget;
        else
            boxes << widget;
    }
    // Each group keeps its reading order: name, Gravar, Cancelar, phone becomes name, phone,
    // Gravar, Cancelar.
    return boxes + save + buttons;
}

QWidget *firstTypingBox(QWidget *window)
{
    for (QWidget *widget : tabChain(window))
        if (takesTyping(widget) && widget->isEnabled())
            return widget;
    return nullptr;
}

void arrange(QWidget *window)
{
    const QList<QWidget *> chain = tabChain(window);
    // Each call links one control to the next; a chain of zero or one control sets nothing.
    for (qsizetype i = 1; i < chain.size(); ++i)
        QWidget::setTabOrder(chain[i - 1], chain[i]);
    if (window->focusWidget())
        return;
    if (QWidget *first = firstTypingBox(window))
        first->setFocus(Qt::TabFocusReason);
}

bool pressFocusedButton(QWidget *window, const QKeyEvent *event)
{
    if (event->key() != Qt::Key_Return && event->key() != Qt::Key_Enter)
        return false;
    auto *button = qobject_cast<QAbstractButton *>(window->focusWidget());
    // The cast alone would also accept check and radio buttons; isActionButton() leaves Enter on
    // those to the caller, which gets false.
    if (!button || !isActionButton(button) || !button->isEnabled() || !button->isVisible())
        return false;
    button->click();
    return true;
}

} // namespace KeyboardFlow
