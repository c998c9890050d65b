/*
 * Decides which database "Fazer Backup agora" copies and through which service manager, from
 * localbase.txt's connection string. forConnection sorts the string into three routes: a local
 * file, a server that is this computer, or another machine. It uses the caller's `thisMachine`
 * test, and isThisMachine is the usual one passed in. Only the ThisMachine route fills `fallback`,
 * and only OnTheServer fills `server`.
 */
#include "backupplan.h"

#include "backupcopy.h"
#include "localbase.h"

#include <QHostAddress>
#include <QHostInfo>
#include <QNetworkInterface>

BackupPlan BackupPlan::forConnection(const QString &connectionString, const QString &installFolderDatabase,
                                     const std::function<bool(const QString &host)> &thisMachine,
                                     const QString &localServer)
{
    BackupPlan plan;
    // A string that names no server means the install folder's file, whatever path it holds. The
    // embedded engine is asked first, then this computer's own server.
    if (!LocalBase::namesServer(connectionString)) {
        plan.route = Route::ThisMachine;
        plan.database = installFolderDatabase;
        plan.services = BackupCopy::kEmbeddedServices;
        plan.fallback = BackupCopy::servicesOf(localServer);
        plan.shownSource = installFolderDatabase;
        return plan;
    }
    const QString server = LocalBase::serverOf(connectionString);
    // The port is cut off before the test: "SERVIDOR/3051" is tested as "SERVIDOR".
    if (thisMachine(server.section(u'/', 0, 0))) {
        plan.route = Route::ServerOfThisMachine;
        plan.database = LocalBase::pathOf(connectionString);
        plan.services = BackupCopy::servicesOf(server);
        plan.shownSource = connectionString;
        return plan;
    }
    // No database or services are set, since nothing is copied on a client workstation.
    plan.route = Route::OnTheServer;
    plan.server = server;
    plan.shownSource = connectionString;
    return plan;
}

bool BackupPlan::isThisMachine(const QString &host)
{
    if (host.compare(QStringLiteral("localhost"), Qt::CaseInsensitive) == 0)
        return true;
    const QString here = QHostInfo::localHostName();
    // Both the full name and its first label match: "caixa.loja.local" also matches "caixa".
    if (host.compare(here, Qt::CaseInsensitive) == 0
        || host.compare(here.section(u'.', 0, 0), Qt::CaseInsensitive) == 0)
        return true;
    QList<QHostAddress> addresses;
    const QHostAddress literal(host);
    // A host that parses as an address is used as it is; otherwise the name is looked up, which
    // blocks until the lookup answers.
    if (!literal.isNull())
        addresses << literal;
    else
        addresses = QHostInfo::fromName(host).addresses();
    const QList<QHostAddress> mine = QNetworkInterface::allAddresses();
    for (const QHostAddress &a : addresses)
        if (a.isLoopback() || mine.contains(a))
            return true;
    return false;
}
