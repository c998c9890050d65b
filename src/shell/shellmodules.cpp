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
    // "Cadastros" › "Usuários": the users window on every user, a fresh one at
    // each opening. It is the menu's (trimmed at the login by TUSUARIOS) and
    // asks for that permission when a button elsewhere opens it.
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
