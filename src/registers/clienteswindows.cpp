#include "clienteslista.h"
#include "clientesrecord.h"
#include "dm.h"
#include "modules.h"
#include "registerswindows.h"

namespace Registers {

void registerClientWindows()
{
    // Opens on every client in name order.
    Modules::registerOpener(
        QStringLiteral("TListaClientesForm"),
        [] { DM->ClientesQuery->reopen(QStringLiteral("select * from clientes order by nome")); },
        [](QWidget *mainWindow) { (new TListaClientesForm(mainWindow))->show(); });
    // "Adicionar Cliente" of the point of sale, the service order editor and the cheque window.
    Modules::registerOpener(QStringLiteral("TClientesForm"),
                            [](QWidget *opener) { TClientesForm::addFromOtherScreen(opener); });
}

} // namespace Registers
