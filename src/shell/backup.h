#pragma once

#include <QDateTime>
#include <functional>

class QProgressBar;
class QWidget;

// What "Fazer Backup agora" needs from the computer: the pause between two
// steps of the progress bar, the clock that names the backup folder, and how
// this computer's own Firebird server is reached.
struct BackupServices {
    std::function<void()> progressPause; // 50 ms, the bar repainting, when empty
    std::function<QDateTime()> now;      // the current date and time when empty
    QString localServer;                 // "localhost" when empty
};

// "Fazer Backup agora": about five seconds of progress, then a copy of the
// shop's database into a new folder named by the date and time, made by
// Firebird while others keep working (see BackupPlan for whose service
// manager makes it), and a message saying where it went, or why it failed.
// Everything runs on the window's thread and blocks it meanwhile.
class DatabaseBackup
{
public:
    explicit DatabaseBackup(BackupServices services = {});

    void run(QWidget *window, QProgressBar *bar) const;

private:
    void showProgress(QProgressBar *bar) const;

    BackupServices m_services;
};
