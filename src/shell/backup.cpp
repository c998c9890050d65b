#include "backup.h"

#include "backupcopy.h"
#include "backupfolder.h"
#include "backupplan.h"
#include "firebird.h"
#include "installpaths.h"
#include "localbase.h"
#include "messages.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QProgressBar>
#include <QThread>

namespace {

void pauseWhileRepainting()
{
    // Paints the bar but leaves the user's clicks and keys waiting: the
    // window does not respond until the backup is over.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    QThread::msleep(50);
}

// localbase.txt's connection string; without one the program could not have
// started on a server's database, so the install folder's file is meant.
QString connectionString()
{
    try {
        return LocalBase::readConnectionString(InstallPaths::localBaseFile());
    } catch (const fb::Error &) {
        return InstallPaths::databaseFile();
    }
}

// The dated folder, made for this backup and taken away again, with the
// backup root if it was made too, when the copy fails and leaves them empty.
class BackupFolderMade
{
public:
    explicit BackupFolderMade(const QString &folder)
        : m_folder(folder),
          m_rootExisted(QFileInfo::exists(InstallPaths::backupRootFolder())),
          m_existed(QFileInfo::exists(folder))
    {
        m_made = QDir().mkpath(folder);
    }
    bool made() const { return m_made; }
    void keep() { m_keep = true; }
    ~BackupFolderMade()
    {
        if (m_keep || m_existed)
            return;
        QDir().rmdir(m_folder); // only when empty
        if (!m_rootExisted)
            QDir().rmdir(InstallPaths::backupRootFolder());
    }

private:
    QString m_folder;
    bool m_rootExisted;
    bool m_existed;
    bool m_made = false;
    bool m_keep = false;
};

} // namespace

DatabaseBackup::DatabaseBackup(BackupServices services) : m_services(std::move(services))
{
    if (!m_services.progressPause)
        m_services.progressPause = pauseWhileRepainting;
    if (!m_services.now)
        m_services.now = [] { return QDateTime::currentDateTime(); };
    if (m_services.localServer.isEmpty())
        m_services.localServer = QStringLiteral("localhost");
}

void DatabaseBackup::run(QWidget *window, QProgressBar *bar) const
{
    showProgress(bar);
    const BackupPlan plan = BackupPlan::forConnection(connectionString(), InstallPaths::databaseFile(),
                                                      &BackupPlan::isThisMachine, m_services.localServer);
    if (plan.route == BackupPlan::Route::OnTheServer) {
        Messages::inform(window, QStringLiteral("Este computador usa o banco de dados do servidor \"%1\".\n"
                                                "O backup é feito no computador servidor: abra o Tavrel nele e "
                                                "use o botão [Fazer Backup agora] de lá.")
                                     .arg(plan.server));
        return;
    }
    const QString folder = BackupFolder::pathFor(m_services.now());
    const QString destination = BackupFolder::databaseIn(folder);
    const QString failure =
        QStringLiteral("Erro ao copiar ") + plan.shownSource + QStringLiteral(" para ") + destination;
    BackupFolderMade made(folder);
    if (!made.made()) {
        Messages::inform(window, failure + QStringLiteral("\n\nNão foi possível criar a pasta \"%1\".").arg(folder));
        return;
    }
    try {
        try {
            BackupCopy::copyDatabase(plan.services, plan.database, destination);
        } catch (const fb::Error &first) {
            // A Firebird server on this machine may hold the file for other
            // programs: then it is the one that can copy it.
            if (plan.fallback.isEmpty())
                throw;
            try {
                BackupCopy::copyDatabase(plan.fallback, plan.database, destination);
            } catch (const fb::Error &second) {
                // No server here to ask: the engine's own reason stands.
                throw second.isConnectionLost() ? first : second;
            }
        }
    } catch (const fb::Error &e) {
        Messages::inform(window, failure + QStringLiteral("\n\n") + e.message());
        return;
    }
    made.keep();
    Messages::inform(window, destination + QStringLiteral("\nBackup feito com sucesso!"));
}

void DatabaseBackup::showProgress(QProgressBar *bar) const
{
    bar->setRange(0, 100);
    for (int step = 1; step <= 100; ++step) {
        bar->setValue(step);
        m_services.progressPause();
    }
    bar->setValue(0);
}
