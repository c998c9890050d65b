/*
 * Lays out the address rows that the client and supplier forms share. Also opens a record window
 * to add a row from another screen. addAddress fills three rows of a grid from firstRow down.
 * addFromOtherScreen starts the new row before anything is shown, so when that step fails the
 * window never appears.
 */
#include "registerform.h"

#include "dbcontrols.h"
#include "formlayout.h"
#include "messages.h"
#include "recordwindow.h"

#include <QGridLayout>
#include <QHBoxLayout>

namespace RegisterForm {

using FormLayout::captioned;
using FormLayout::edit;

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
    // The state and the postcode share the third column in one row. The postcode box takes the
    // spare width, since its stretch is 1 and the state's is 0.
    auto *stateAndPostCode = new QHBoxLayout;
    stateAndPostCode->addWidget(captioned(QStringLiteral("Estado"), state), 0);
    stateAndPostCode->addWidget(captioned(QStringLiteral("CEP"), postCode), 1);
    grid->addLayout(stateAndPostCode, firstRow + 2, 2);
}

void addFromOtherScreen(std::unique_ptr<RecordWindow> window, QWidget *opener)
{
    // beginNew runs inside Messages::attempt. On failure the error is shown over the opener and
    // the function returns before the caption is set. The window is destroyed when the unique_ptr
    // goes out of scope.
    if (!Messages::attempt(opener, [&] { window->editor().beginNew(false); }))
        return;
    window->setWindowTitle(window->texts().newCaption);
    Messages::execModal(window.get());
}

} // namespace RegisterForm
