#include "carneslista.h"
#include "carnesquitadas.h"
#include "financewindows.h"
#include "modules.h"

namespace Finance {

void registerCarneWindows()
{
    // "Financeiro" › "Carnês - Débitos de Clientes" and the same item of the finance pop-up.
    Modules::registerOpener(QStringLiteral("TListaCarneForm"), [](QWidget *mainWindow) {
        auto *list = new TListaCarneForm(mainWindow);
        list->show();
    });
    // "Relatórios" › "Carnês Quitados (Parcelas)".
    Modules::registerOpener(QStringLiteral("TListaCarneQuiForm"), [](QWidget *mainWindow) {
        auto *list = new TListaCarneQuiForm(mainWindow);
        list->show();
    });
}

} // namespace Finance
