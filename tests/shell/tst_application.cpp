// A database error that reaches the event loop is shown, and the program goes on.

#include "application.h"
#include "firebird.h"
#include "messages.h"
#include "testdatabase.h"

#include <QPushButton>
#include <QtTest>

namespace {

// A control whose click runs into the database failing.
class FailingButton : public QPushButton
{
public:
    FailingButton() : QPushButton(QStringLiteral("Procurar")) {}
    // Counts the releases that reached this handler, so the test can tell that the second click
    // still arrived after the first one threw.
    int clicks = 0;

protected:
    void mouseReleaseEvent(QMouseEvent *) override
    {
        ++clicks;
        // The exception leaves the event handler; the test expects it to end as an error message
        // box while the program keeps running.
        throw fb::Error(QStringLiteral("Error reading data from the connection."));
    }
};

// A control whose click runs a statement the database refuses.
class QueryButton : public QPushButton
{
public:
    explicit QueryButton(fb::Connection &connection) : QPushButton(QStringLiteral("Procurar")), m_connection(connection)
    {
    }
    QString firebirdText;

protected:
    void mouseReleaseEvent(QMouseEvent *) override
    {
        try {
            // The table does not exist, so the database refuses the statement and throws.
            m_connection.execute(QStringLiteral("select * from tabela_inexistente"));
        } catch (const fb::Error &e) {
            firebirdText = e.message();
            // Firebird's text is kept for the test to compare against, then the same error is
            // rethrown to reach the application's event handling.
            throw;
        }
    }

private:
    fb::Connection &m_connection;
};

} // namespace

class TestApplication : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void databaseErrorInAnEventIsShown()
    {
        Messages::Script script;
        FailingButton button;
        button.show();
        QTest::mouseClick(&button, Qt::LeftButton);
        QTest::mouseClick(&button, Qt::LeftButton);
        // Two clicks, two messages: one failing event did not stop later events from being
        // delivered.
        QCOMPARE(button.clicks, 2);
        QCOMPARE(script.shown().size(), 2);
        QCOMPARE(script.last().kind, Messages::Kind::Error);
        QCOMPARE(script.last().text, QStringLiteral("Error reading data from the connection."));
    }

    // Firebird's own text, as the database gives it, under a Portuguese sentence.
    void firebirdsOwnTextComesUnderAPortugueseSentence()
    {
        TestDatabase database;
        fb::Connection connection;
        connection.open(database.path());
        Messages::Script script;
        QueryButton button(connection);
        button.show();
        QTest::mouseClick(&button, Qt::LeftButton);
        // Firebird upper-cases unquoted names, so its text names the missing table in capitals.
        QVERIFY2(button.firebirdText.contains(QStringLiteral("TABELA_INEXISTENTE")), qPrintable(button.firebirdText));
        QCOMPARE(script.shown().size(), 1);
        QCOMPARE(script.last().kind, Messages::Kind::Error);
        // The shown text is the Portuguese sentence, a blank line, then Firebird's message
        // unchanged.
        QCOMPARE(script.last().text,
                 QStringLiteral("Ocorreu um erro no banco de dados. Mensagem do Firebird:\n\n") + button.firebirdText);
        connection.close();
    }
};

int main(int argc, char **argv)
{
    // The program's own application object is used, so the thrown errors pass through its handling
    // of events rather than a plain QApplication's.
    TavrelApplication app(argc, argv);
    TestApplication test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_application.moc"
