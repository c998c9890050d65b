// The titles the window manager receives and shows, on a real X display with
// openbox: exactly each window's caption, nothing appended.

#include "listwindow.h"
#include "modalwindow.h"
#include "program.h"
#include "x11session.h"

#include <QApplication>
#include <QMainWindow>
#include <QtTest>

class TestWindowTitles : public QObject
{
    Q_OBJECT

    X11Session &m_session;

    // The title as the window itself carries it and as openbox shows it.
    void checkTitle(QWidget *window, const QString &caption)
    {
        QVERIFY(QTest::qWaitForWindowExposed(window));
        const unsigned long id = window->winId();
        QTRY_COMPARE(m_session.property(id, QStringLiteral("_NET_WM_NAME")), caption);
        QTRY_COMPARE(m_session.property(id, QStringLiteral("WM_NAME")), caption);
        QTRY_COMPARE(m_session.property(id, QStringLiteral("_NET_WM_VISIBLE_NAME")), caption);
    }

public:
    explicit TestWindowTitles(X11Session &session) : m_session(session) {}

private Q_SLOTS:
    void initTestCase() { Program::prepare(*qobject_cast<QApplication *>(qApp), QStringLiteral("OS - Meridel")); }

    void everyKindOfWindowIsTitledByItsCaption()
    {
        QMainWindow main;
        main.setWindowTitle(QStringLiteral("Tavrel 2.3 - Meridel"));
        main.resize(640, 480);
        main.show();
        checkTitle(&main, QStringLiteral("Tavrel 2.3 - Meridel"));

        auto *list = new ListWindow(&main, QStringLiteral("Lista de Clientes"));
        list->resize(400, 300);
        list->show();
        checkTitle(list, QStringLiteral("Lista de Clientes"));

        ModalWindow record(list);
        record.setWindowTitle(QStringLiteral("Alteração de Cliente"));
        record.resize(300, 200);
        record.show();
        checkTitle(&record, QStringLiteral("Alteração de Cliente"));

        // A caption changed while the window is open reaches the window manager as it is.
        record.setWindowTitle(QStringLiteral("Cadastro de Cliente"));
        checkTitle(&record, QStringLiteral("Cadastro de Cliente"));
    }

    // What the window manager showed before: a display name is appended to
    // every title. This proves the reading above sees it.
    void aDisplayNameWouldBeAppended()
    {
        QWidget window;
        window.setWindowTitle(QStringLiteral("Lista de Clientes"));
        window.resize(300, 200);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QGuiApplication::setApplicationDisplayName(QStringLiteral("OS - Meridel"));
        window.setWindowTitle(QStringLiteral("Lista de Fornecedores"));
        QTRY_COMPARE(m_session.property(window.winId(), QStringLiteral("_NET_WM_NAME")),
                     QStringLiteral("Lista de Fornecedores \u2014 OS - Meridel"));
        QGuiApplication::setApplicationDisplayName(QString());
    }
};

TAVREL_X11_TEST_MAIN(TestWindowTitles)
#include "tst_windowtitles.moc"
