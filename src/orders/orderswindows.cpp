#include "orderswindows.h"

#include "agendaosform.h"
#include "dm.h"
#include "listaosform.h"
#include "modules.h"
#include "ordemservform.h"
#include "relos.h"

namespace Orders {

void registerWindows()
{
    // The main window has checked the user's permission and, for the editor
    // and the order list, loaded the orders they open on.
    Modules::registerOpener(QStringLiteral("TOrdemservForm"), [](QWidget *mainWindow) {
        auto *editor = new TOrdemservForm(mainWindow);
        editor->show();
    });
    Modules::registerOpener(QStringLiteral("TListaOSForm"), [](QWidget *mainWindow) {
        auto *list = new TListaOSForm(mainWindow);
        list->show();
    });
    Modules::registerOpener(QStringLiteral("TAgendaOSForm"), [](QWidget *mainWindow) {
        auto *agenda = new TAgendaOSForm(mainWindow);
        agenda->show();
    });
    // "OS" › "OS em Branco".
    Modules::registerOpener(QStringLiteral("OSEmBranco"),
                            [](QWidget *mainWindow) { TRelOSForm::of(*DM).imprimirEmBranco(mainWindow); });
}

} // namespace Orders
