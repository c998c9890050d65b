#include "listavendas.h"
#include "modules.h"
#include "saleswindows.h"

namespace Sales {

void registerSalesListWindows()
{
    // "Vendas" › "Relatório de Vendas" and "Relatórios" › "Relatório de Vendas".
    Modules::registerOpener(QStringLiteral("TListaVendasForm"), [](QWidget *mainWindow) {
        auto *list = new TListaVendasForm(mainWindow);
        list->show();
    });
}

} // namespace Sales
