#include "chequeslista.h"
#include "financewindows.h"
#include "modules.h"

namespace Finance {

void registerChequeWindows()
{
    // "Financeiro" › "Controle de Cheques" and the same item of the finance pop-up.
    Modules::registerOpener(QStringLiteral("TChequesForm"), [](QWidget *mainWindow) {
        auto *list = new TChequesForm(mainWindow);
        list->show();
    });
}

} // namespace Finance
