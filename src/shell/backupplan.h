#pragma once

#include <QString>
#include <functional>

// Which database "Fazer Backup agora" copies on this workstation, and whose
// service manager makes the copy.
//
// - localbase.txt names a file on this machine: the install folder's
//   DADOS.GDB, through this program's own engine; when a Firebird server on
//   this machine holds the file (other programs reach it through that
//   server), through that server instead.
// - localbase.txt names a server that is this machine (the server of a
//   network shop, whose localbase.txt names itself): through that server,
//   while the workstations keep working.
// - localbase.txt names another machine: this is a client workstation; the
//   backup is made on the server, and the user is told so.
struct BackupPlan {
    enum class Route { ThisMachine, ServerOfThisMachine, OnTheServer };

    Route route = Route::ThisMachine;
    QString database;    // the path as the copying service manager sees it
    QString services;    // the service manager first asked
    QString fallback;    // the one asked when the first cannot open the file ("" for none)
    QString shownSource; // how the messages name the database
    QString server;      // the server of a client workstation

    // `thisMachine` tells whether a host (without its "/port") names this
    // computer; `localServer` is how this computer's own Firebird server is
    // reached ("localhost").
    static BackupPlan forConnection(const QString &connectionString, const QString &installFolderDatabase,
                                    const std::function<bool(const QString &host)> &thisMachine,
                                    const QString &localServer);

    // Whether a host names this computer: "localhost", a loopback address,
    // this computer's name, or a name or address of one of its interfaces.
    static bool isThisMachine(const QString &host);
};
