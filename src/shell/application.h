#pragma once

#include <QApplication>

class QSocketNotifier;

// The program's application object. A database error that reaches the event
// loop (a grid fetching rows from a server that went away, say) is shown in
// a message box with the database's own text under a Portuguese sentence,
// and the program goes on.
class TavrelApplication : public QApplication
{
    Q_OBJECT
public:
    TavrelApplication(int &argc, char **argv);
    ~TavrelApplication() override;

    bool notify(QObject *receiver, QEvent *event) override;

    // From now on a request to end the program from outside (SIGTERM from a
    // shutdown or a service manager, SIGINT, SIGHUP from a closed session)
    // ends it as "Sair" does: open windows are closed, cancelling what was
    // being typed, every dataset and the connection are closed, committing
    // the transaction, and the program exits with 0. Called at start and
    // again once the database is open, since the Firebird client library
    // puts handlers of its own in place at its first connection.
    void endCleanlyOnTerminationSignals();

private:
    void endCleanly();

    QSocketNotifier *m_signalNotifier = nullptr;
};
