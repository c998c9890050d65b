#include "registerform.h"

#include "dataset.h"
#include "dbcontrols.h"
#include "firebird.h"
#include "keymap.h"
#include "messages.h"
#include "recordwindow.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace RegisterForm {

QWidget *captioned(const QString &caption, QWidget *control)
{
    auto *box = new QWidget;
    auto *label = new QLabel(caption, box);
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
    b->setAutoDefault(false);
    return b;
}

void addAddress(QGridLayout *grid, int firstRow, Dataset *dataset)
{
    DBEdit *address1 = edit(QStringLiteral("Endereço"), dataset, QStringLiteral("END1"));
    DBEdit *address2 = edit(QStringLiteral("Endereço"), dataset, QStringLiteral("END2"));
    DBEdit *city = edit(QStringLiteral("Cidade"), dataset, QStringLiteral("CIDADE"));
    DBEdit *state = edit(QStringLiteral("Estado"), dataset, QStringLiteral("UF"));
    state->setUpperCase(true);
    DBEdit *postCode = edit(QStringLiteral("CEP"), dataset, QStringLiteral("CEP"));
    grid->addWidget(captioned(QStringLiteral("Endereço"), address1), firstRow, 0, 1, 3);
    grid->addWidget(address2, firstRow + 1, 0, 1, 3);
    // The city takes the room of two columns; the state, two letters, only its own.
    grid->addWidget(captioned(QStringLiteral("Cidade"), city), firstRow + 2, 0, 1, 2);
    auto *stateAndPostCode = new QHBoxLayout;
    stateAndPostCode->addWidget(captioned(QStringLiteral("Estado"), state), 0);
    stateAndPostCode->addWidget(captioned(QStringLiteral("CEP"), postCode), 1);
    grid->addLayout(stateAndPostCode, firstRow + 2, 2);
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
    columns->addLayout(left, 3);
    columns->addLayout(right, 2);
    const QList<QPushButton *> buttons = layOutRecordWindow(window, columns, QStringLiteral("Cancelar [ESC]"));
    auto *keys = new KeyMap(window);
    keys->press(KeyMap::Esc, buttons[1]);
}

void addFromOtherScreen(std::unique_ptr<RecordWindow> window, QWidget *opener)
{
    if (!Messages::attempt(opener, [&] { window->editor().beginNew(false); }))
        return;
    window->setWindowTitle(window->texts().newCaption);
    Messages::execModal(window.get());
}

} // namespace RegisterForm
