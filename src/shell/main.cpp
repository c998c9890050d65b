// tavrel: the shop's management program.

#include "application.h"
#include "dm.h"
#include "loginform.h"
#include "principalform.h"
#include "program.h"
#include "programwindows.h"

#include <QApplication>
#include <QScreen>

int main(int argc, char **argv)
{
    TavrelApplication app(argc, argv);
    Program::prepare(app, QStringLiteral("OS - Meridel"));
    app.endCleanlyOnTerminationSignals();

    registerProgramWindows();

    // Created in this order, living for the whole run.
    TPrincipalForm principal;
    TDM dm;
    TLoginForm login(&principal);
    principal.setLoginForm(&login);

    // Maximized; also where no window manager maximizes it (a bare X display).
    principal.setGeometry(principal.screen()->availableGeometry());
    principal.showMaximized(); // runs the start sequence: the database is open from here on
    app.endCleanlyOnTerminationSignals();
    return app.exec();
}
