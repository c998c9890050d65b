#include "shellmodules.h"

#include "cadusuarioform.h"
#include "dm.h"
#include "messages.h"
#include "modules.h"

#if __has_include("settingsmodule.h")
#include "settingsmodule.h"
#define TAVREL_HAS_SETTINGS 1
#endif

namespace ShellModules {

void registerWindows()
{
    // "Cadastros" › "Usuários": a fresh users window on every user at each
    // opening. The login trims the menu item by TUSUARIOS; a button elsewhere
    // opening it asks for that permission (Permissions::columnForWindow).
    Modules::registerOpener(
        QStringLiteral("TCadUsuarioForm"), [] { DM->UsuariosQuery->reopen(QStringLiteral("select * from usuarios")); },
        [](QWidget *mainWindow) {
            TCadUsuarioForm users(mainWindow);
            Messages::execModal(&users);
        });
#ifdef TAVREL_HAS_SETTINGS
    SettingsModule::registerWindows();
#endif
}

} // namespace ShellModules
