#include "modules.h"
#include "saleswindows.h"
#include "vendasform.h"

namespace Sales {

// "VENDAS" and its icon: each opening makes another counter window.
void registerPointOfSaleWindows()
{
    Modules::registerOpener(QStringLiteral("TVendasForm"),
                            [](QWidget *mainWindow) { (new TVendasForm(mainWindow))->show(); });
}

} // namespace Sales
