/*
 * Brings up a private X display for one test and lets the test read window properties from it. The
 * constructor first checks that Xvfb, openbox and xprop can be found, then startServer picks a
 * free display number and waits until Xvfb answers, and only after that does startWindowManager
 * launch openbox and wait for it to announce itself. Both child processes are tied to the test
 * process through endWithTheTest and are stopped by the destructor. The run helper runs xprop
 * against the chosen display, both to poll for readiness and, through property, to read values.
 * m_error stays empty only when every step succeeded.
 */
#include "x11session.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QThread>

#ifdef Q_OS_LINUX
#include <csignal>
#include <sys/prctl.h>
#endif

namespace {

// The display and its window manager end with the test, even one that crashes.
void endWithTheTest(QProcess &process)
{
#ifdef Q_OS_LINUX
    // On Linux the kernel sends SIGTERM to the child when the test process dies, so a crashed test
    // leaves no Xvfb or openbox running; the modifier runs in the child before the program is
    // executed.
    process.setChildProcessModifier([] { prctl(PR_SET_PDEATHSIG, SIGTERM); });
#else
    Q_UNUSED(process);
#endif
}

// Copies the test's own environment and replaces only DISPLAY, so the tools talk to the private
// display rather than the user's.
QProcessEnvironment environmentFor(const QString &display)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("DISPLAY"), display);
    return env;
}

// Returns empty text when the program cannot start or does not finish within ten seconds; callers
// read empty as "not ready yet" or "no value".
QString run(const QString &program, const QStringList &arguments, const QString &display)
{
    QProcess process;
    process.setProcessEnvironment(environmentFor(display));
    process.start(program, arguments);
    if (!process.waitForFinished(10000))
        return {};
    return QString::fromUtf8(process.readAllStandardOutput());
}

} // namespace

X11Session::X11Session()
{
    // Any missing tool stops the constructor before a process is started, leaving m_error naming
    // that tool.
    for (const char *tool : {"Xvfb", "openbox", "xprop"}) {
        if (QStandardPaths::findExecutable(QLatin1String(tool)).isEmpty()) {
            m_error =
                QStringLiteral("%1 is not installed (scripts/install-deps.sh installs it)").arg(QLatin1String(tool));
            return;
        }
    }
    // openbox is started only on a running server; when startServer fails, its own message is
    // already in m_error.
    if (startServer())
        startWindowManager();
}

X11Session::~X11Session()
{
    // Stops the window manager first, then the server; each gets a polite terminate, five seconds
    // to finish, then a kill.
    for (auto *process : {m_windowManager.get(), m_server.get()}) {
        if (process && process->state() != QProcess::NotRunning) {
            process->terminate();
            if (!process->waitForFinished(5000))
                process->kill();
            process->waitForFinished(2000);
        }
    }
}

// Tries display numbers until one is free: tests run side by side.
bool X11Session::startServer()
{
    // Spreads tests run side by side over displays 100 to 499 by process id: pid 12345 gives 12345
    // % 400 = 345, so numbers 445 to 494 are tried.
    const int first = 100 + int(QCoreApplication::applicationPid() % 400);
    for (int number = first; number < first + 50; ++number) {
        // A lock file or socket for this number means another X server holds it, or left it
        // behind; either way the number is skipped.
        if (QFile::exists(QStringLiteral("/tmp/.X%1-lock").arg(number))
            || QFile::exists(QStringLiteral("/tmp/.X11-unix/X%1").arg(number)))
            continue;
        const QString display = QStringLiteral(":%1").arg(number);
        auto server = std::make_unique<QProcess>();
        server->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        endWithTheTest(*server);
        server->start(QStringLiteral("Xvfb"), {display, QStringLiteral("-screen"), QStringLiteral("0"),
                                               QStringLiteral("1280x800x24"), QStringLiteral("-nolisten"),
                                               QStringLiteral("tcp"), QStringLiteral("-dpi"), QStringLiteral("96")});
        if (!server->waitForStarted(5000))
            continue;
        const QDeadlineTimer deadline(60000); // a busy machine can take long
        bool up = false;
        // The wait also ends when Xvfb exits, for instance after losing the number to another
        // test, and the loop then moves to the next number.
        while (!deadline.hasExpired() && server->state() == QProcess::Running) {
            // Ready only when the display's socket exists and xprop can actually read the root
            // window.
            if (QFile::exists(QStringLiteral("/tmp/.X11-unix/X%1").arg(number))
                && run(QStringLiteral("xprop"), {QStringLiteral("-root"), QStringLiteral("-len"), QStringLiteral("1")},
                       display)
                           .size()
                       > 0) {
                up = true;
                break;
            }
            QThread::msleep(50);
        }
        if (up) {
            m_server = std::move(server);
            m_display = display;
            return true;
        }
        // A server that never answered is killed before the next number is tried, so at most one
        // Xvfb is left running.
        server->kill();
        server->waitForFinished(2000);
    }
    m_error = QStringLiteral("Xvfb did not start on any free display");
    return false;
}

bool X11Session::startWindowManager()
{
    m_windowManager = std::make_unique<QProcess>();
    m_windowManager->setProcessEnvironment(environmentFor(m_display));
    m_windowManager->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    endWithTheTest(*m_windowManager);
    m_windowManager->start(QStringLiteral("openbox"), {QStringLiteral("--sm-disable")});
    // The window manager is in charge once it announces itself on the root window.
    const QDeadlineTimer deadline(60000); // a busy machine can take long
    // The wait also ends early if openbox exits.
    while (!deadline.hasExpired() && m_windowManager->state() != QProcess::NotRunning) {
        // xprop prints "window id" only once the window manager has set _NET_SUPPORTING_WM_CHECK
        // on the root window.
        if (run(QStringLiteral("xprop"), {QStringLiteral("-root"), QStringLiteral("_NET_SUPPORTING_WM_CHECK")},
                m_display)
                .contains(QStringLiteral("window id")))
            return true;
        QThread::msleep(50);
    }
    m_error = QStringLiteral("openbox did not start on %1").arg(m_display);
    return false;
}

QString X11Session::property(unsigned long window, const QString &name) const
{
    // Unset properties and values that are not quoted strings do not match the pattern, so they
    // come back as an empty string.
    const QString out =
        run(QStringLiteral("xprop"), {QStringLiteral("-id"), QString::number(window), name}, m_display).trimmed();
    // _NET_WM_NAME(UTF8_STRING) = "Lista de Clientes"
    static const QRegularExpression value(QStringLiteral("^[^=]*= \"(.*)\"$"));
    const QRegularExpressionMatch match = value.match(out);
    if (!match.hasMatch())
        return {};
    QString text = match.captured(1);
    // Undoes xprop's escaping: the output "say \"hi\"" becomes say "hi".
    text.replace(QStringLiteral("\\\""), QStringLiteral("\"")).replace(QStringLiteral("\\\\"), QStringLiteral("\\"));
    return text;
}
