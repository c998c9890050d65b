#include "application.h"

#include "firebird.h"
#include "messages.h"

#include <QDialog>
#include <QSocketNotifier>

#ifdef Q_OS_UNIX
#include <csignal>
#include <sys/socket.h>
#include <unistd.h>
#endif

namespace {

#ifdef Q_OS_UNIX
// The signal handler only writes a byte here; the event loop reads it and
// does the real work on the program's own thread.
int signalPipe[2] = {-1, -1};

void onTerminationSignal(int)
{
    const char byte = 1;
    [[maybe_unused]] const ssize_t written = ::write(signalPipe[1], &byte, 1);
}
#endif

} // namespace

TavrelApplication::TavrelApplication(int &argc, char **argv) : QApplication(argc, argv)
{
}

TavrelApplication::~TavrelApplication()
{
#ifdef Q_OS_UNIX
    if (m_signalNotifier) {
        for (int sig : {SIGTERM, SIGINT, SIGHUP})
            std::signal(sig, SIG_DFL);
        ::close(signalPipe[0]);
        ::close(signalPipe[1]);
        signalPipe[0] = signalPipe[1] = -1;
    }
#endif
}

bool TavrelApplication::notify(QObject *receiver, QEvent *event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (const fb::Error &e) {
        Messages::error(activeWindow(), e);
    }
    return true;
}

void TavrelApplication::endCleanlyOnTerminationSignals()
{
#ifdef Q_OS_UNIX
    if (!m_signalNotifier) {
        if (::socketpair(AF_UNIX, SOCK_STREAM, 0, signalPipe) != 0)
            return;
        m_signalNotifier = new QSocketNotifier(signalPipe[0], QSocketNotifier::Read, this);
        connect(m_signalNotifier, &QSocketNotifier::activated, this, [this] {
            char byte;
            [[maybe_unused]] const ssize_t got = ::read(signalPipe[0], &byte, 1);
            endCleanly();
        });
    }
    // These replace the Firebird client library's own handlers, which drop
    // every attachment on their own thread (rolling its work back) and leave
    // the program running without its database. The library installs them
    // at its first connection, over whatever was there: hence the second call
    // once the database is open.
    struct sigaction action = {};
    action.sa_handler = onTerminationSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (int sig : {SIGTERM, SIGINT, SIGHUP})
        sigaction(sig, &action, nullptr);
#endif
}

void TavrelApplication::endCleanly()
{
    // Modal windows first, each cancelling what was being typed in it; then
    // the others, the main window last, whose closing closes the datasets
    // and the connection.
    for (QWidget *w : topLevelWidgets())
        if (auto *dialog = qobject_cast<QDialog *>(w); dialog && dialog->isVisible())
            dialog->reject();
    closeAllWindows();
    exit(0);
}
