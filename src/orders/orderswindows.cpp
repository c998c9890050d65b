#include "orderswindows.h"

#include "agendaosform.h"
#include "dm.h"
#include "listaosform.h"
#include "modules.h"
#include "ordemservform.h"
#include "relos.h"

namespace Orders {

namespace {

// The editor opens on the orders of the client the client list or the
// picker left current; without such a client the orders stay as they are.
void loadCurrentClientsOrders()
{
    Dataset &clients = *DM->ClientesQuery;
    if (clients.currentRow() < 0 || clients.field(QStringLiteral("NOME")).asString().isEmpty())
        return;
    DM->OrdensQuery->reopen(QStringLiteral("select * from ordemserv where idcliente=")
                            + QString::number(clients.field(QStringLiteral("IDCLIENTE")).asInteger()));
}

} // namespace

void registerWindows()
{
    Modules::registerOpener(QStringLiteral("TOrdemservForm"), loadCurrentClientsOrders,
                            [](QWidget *mainWindow) { (new TOrdemservForm(mainWindow))->show(); });
    // Every order; the list filters them itself as it is shown.
    Modules::registerOpener(
        QStringLiteral("TListaOSForm"), [] { DM->OrdensQuery->reopen(QStringLiteral("select * from ordemserv")); },
        [](QWidget *mainWindow) { (new TListaOSForm(mainWindow))->show(); });
    Modules::registerOpener(QStringLiteral("TAgendaOSForm"),
                            [](QWidget *mainWindow) { (new TAgendaOSForm(mainWindow))->show(); });
    // "OS" › "OS em Branco".
    Modules::registerOpener(QStringLiteral("OSEmBranco"),
                            [](QWidget *mainWindow) { TRelOSForm::of(*DM).imprimirEmBranco(mainWindow); });
}

} // namespace Orders
