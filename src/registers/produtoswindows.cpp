#include "registerswindows.h"

#include "dm.h"
#include "modules.h"
#include "produtoslista.h"
#include "produtostextos.h"
#include "relestoque.h"

namespace Registers {

void registerProductWindows()
{
    // The product list opens on every product in description order.
    Modules::registerOpener(
        QStringLiteral("TProdForm"), [] { DM->ProdForneQuery->reopen(ProductTexts::kOrdered); },
        [](QWidget *mainWindow) { (new TProdForm(mainWindow))->show(); });
    // The stock report window shows the movements as they stand, opened if closed.
    Modules::registerOpener(
        QStringLiteral("TRelForm"), [] { DM->ProdEntQuery->open(); },
        [](QWidget *mainWindow) { (new TRelForm(mainWindow))->show(); });
}

} // namespace Registers
