/*
 * Builds the widgets and layouts that list, modal and record windows are made of: named controls
 * and buttons, rows of buttons pushed apart by a stretch, and whole-window layouts. The
 * record-window layouts go through layOutWithButtons, which makes the buttons in caption order. So
 * index 0 is "Gravar" and index 1 the cancel caption when save and cancel are connected.
 */
#include "formlayout.h"

#include "dbcontrols.h"
#include "keymap.h"
#include "recordwindow.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace FormLayout {

QWidget *captioned(const QString &caption, QWidget *control)
{
    auto *box = new QWidget;
    auto *label = new QLabel(caption, box);
    // Adding the control to the box's layout below makes the box its parent, so the returned
    // widget holds both the caption and the control.
    label->setBuddy(control);
    control->setAccessibleName(caption);
    auto *layout = new QVBoxLayout(box);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(1);
    layout->addWidget(label);
    layout->addWidget(control);
    return box;
}

DBEdit *edit(const QString &caption, Dataset *dataset, const QString &column)
{
    auto *box = new DBEdit;
    box->bind(dataset, column);
    box->setAccessibleName(caption);
    return box;
}

QPushButton *button(const QString &caption, QWidget *parent)
{
    auto *b = new QPushButton(caption, parent);
    b->setAccessibleName(caption);
    // Without auto-default, a button in a QDialog does not become the default button that Enter
    // presses while a box has the focus.
    b->setAutoDefault(false);
    return b;
}

QHBoxLayout *buttonRow(const QList<QWidget *> &left, const QList<QWidget *> &right)
{
    auto *row = new QHBoxLayout;
    for (QWidget *w : left)
        row->addWidget(w);
    // The stretch takes the spare width, so `left` stays at the left edge and `right` at the right
    // one; empty lists leave only the stretch.
    row->addStretch(1);
    for (QWidget *w : right)
        row->addWidget(w);
    return row;
}

QLabel *keyHelpLine(const QString &text, QWidget *parent)
{
    auto *line = new QLabel(text, parent);
    line->setFrameShape(QFrame::Panel);
    line->setFrameShadow(QFrame::Sunken);
    return line;
}

void layOutList(QWidget *window, QLayout *top, QWidget *grid, QLayout *buttons, QWidget *foot)
{
    auto *layout = new QVBoxLayout(window);
    layout->addLayout(top);
    layout->addWidget(grid, 1);
    layout->addLayout(buttons);
    if (foot)
        layout->addWidget(foot);
}

QList<QPushButton *> layOutWithButtons(QDialog *window, QLayout *body, const QStringList &captions)
{
    QList<QPushButton *> buttons;
    auto *bottom = new QHBoxLayout;
    bottom->addStretch(1);
    for (const QString &caption : captions) {
        buttons << button(caption, window);
        bottom->addWidget(buttons.last());
    }
    auto *layout = new QVBoxLayout(window);
    layout->addLayout(body);
    layout->addLayout(bottom);
    // SetFixedSize fixes the window at its layout's size hint, so the user cannot resize it.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    return buttons;
}

QList<QPushButton *> layOutRecordWindow(RecordWindow *window, QLayout *body, const QString &cancelCaption)
{
    const QList<QPushButton *> buttons = layOutWithButtons(window, body, {QStringLiteral("Gravar"), cancelCaption});
    QObject::connect(buttons[0], &QPushButton::clicked, window, &RecordWindow::save);
    QObject::connect(buttons[1], &QPushButton::clicked, window, &RecordWindow::cancel);
    return buttons;
}

void layOutRecordWindow(RecordWindow *window, QLayout *left, QLayout *right)
{
    auto *columns = new QHBoxLayout;
    // Stretch factors 3 and 2 split the spare width, giving three fifths to the record's boxes and
    // two fifths to the right side.
    columns->addLayout(left, 3);
    columns->addLayout(right, 2);
    const QList<QPushButton *> buttons = layOutRecordWindow(window, columns, QStringLiteral("Cancelar [ESC]"));
    auto *keys = new KeyMap(window);
    keys->press(KeyMap::Esc, buttons[1]);
}

} // namespace FormLayout
