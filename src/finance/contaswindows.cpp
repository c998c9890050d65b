#include "contaslista.h"
#include "financewindows.h"
#include "modules.h"

namespace Finance {

void registerPayableWindows()
{
    // "Financeiro" › "Contas a Pagar" and the finance pop-up's "Contas à Pagar".
    Modules::registerOpener(QStringLiteral("TFinForm"), [](QWidget *mainWindow) {
        auto *list = new TFinForm(mainWindow);
        list->show();
    });
}

} // namespace Finance
