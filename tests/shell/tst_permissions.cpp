// Permissions that hold: read by the signed-in user's key, asked again by
// the buttons that open another register's window from inside a window.

#include "iconbar.h"
#include "principalform.h"
#include "programwindows.h"
#include "shellfixture.h"

#include <QAbstractButton>
#include <QDialog>

namespace {

// A user with every permission granted except the columns listed.
QString userRow(int key, const QString &login, const QString &password, const QStringList &denied)
{
    const QStringList columns = {
        QStringLiteral("TCLIENTE"),    QStringLiteral("TFORNECEDORES"), QStringLiteral("TPRODUTOS"),
        QStringLiteral("TUSUARIOS"),   QStringLiteral("TVENDAS"),       QStringLiteral("TCONTAS"),
        QStringLiteral("TCHEQUES"),    QStringLiteral("TCARNES"),       QStringLiteral("TCONFIGURA"),
        QStringLiteral("TRELESTOQUE"), QStringLiteral("TRELVENDAS"),    QStringLiteral("TRELCARNES"),
        QStringLiteral("TCONTROLEOS"), QStringLiteral("TLISTAOS"),      QStringLiteral("TAGENDAOS"),
        QStringLiteral("TOSBRANCO")};
    QStringList values;
    for (const QString &c : columns)
        values << (denied.contains(c) ? QStringLiteral("2") : QStringLiteral("1"));
    return QStringLiteral("insert into usuarios (idusuario, login, senha, %1) values (%2, '%3', '%4', %5)")
        .arg(columns.join(QStringLiteral(", ")))
        .arg(key)
        .arg(login, password, values.join(QStringLiteral(", ")));
}

// Signs in as the n-th entry of the login list (0 is the first).
void signInAt(ShellFixture &app, int index, const QString &password)
{
    auto *box = app.login->loginBox();
    QTest::keyClick(box, Qt::Key_Home);
    for (int i = 0; i < index; ++i)
        QTest::keyClick(box, Qt::Key_Down);
    QCOMPARE(box->currentIndex(), index);
    QTest::keyClicks(app.login->passwordBox(), password);
    QTest::mouseClick(findNamed<QPushButton>(app.login.get(), QStringLiteral("Acessar Sistema")), Qt::LeftButton);
}

} // namespace

class TestPermissions : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { registerProgramWindows(); }

    // An older database may hold two users with one login. The second one,
    // kept out of the clients, signs in: the icons must read its own row,
    // not the first row with that login.
    void iconsReadTheSignedInUsersOwnRow()
    {
        ShellFixture app;
        // A database made before logins were unique.
        app.seed(QStringLiteral("drop index USUARIOS_LOGIN"));
        app.seed(QStringLiteral("create index USUARIOS_LOGIN on USUARIOS (LOGIN)"));
        app.seed(userRow(2, QStringLiteral("CAIXA"), QStringLiteral("um"), {}));
        app.seed(userRow(3, QStringLiteral("CAIXA"), QStringLiteral("dois"), {QStringLiteral("TCLIENTE")}));
        app.start();
        QCOMPARE(app.login->loginBox()->itemText(2), QStringLiteral("CAIXA"));
        signInAt(app, 2, QStringLiteral("dois"));
        QVERIFY(app.principal->isEnabled());
        QCOMPARE(app.principal->signedInUser(), 3);
        QVERIFY(!app.principal->menuItem(QStringLiteral("Cadastros/Clientes"))->isEnabled());

        app.script.clear();
        QTest::mouseClick(app.principal->icon(2), Qt::LeftButton);
        QCOMPARE(app.script.texts(), QStringList{QStringLiteral("Permissão Negada!")});
        QCOMPARE(app.dm->UsuariosQuery->field(QStringLiteral("IDUSUARIO")).asInteger(), 3);
        // The permissions it does have still open their windows.
        QTest::mouseClick(app.principal->icon(3), Qt::LeftButton);
        QCOMPARE(app.script.texts(), QStringList{QStringLiteral("Permissão Negada!")});

        // Its row deleted at another workstation: nothing is granted any more.
        app.seed(QStringLiteral("delete from usuarios where idusuario = 3"));
        app.script.clear();
        QTest::mouseClick(app.principal->icon(3), Qt::LeftButton);
        QCOMPARE(app.script.texts(), QStringList{QStringLiteral("Permissão Negada!")});
    }

#ifdef TAVREL_HAS_REGISTERS
    // The settings button of the client window and "Adicionar Fornecedor" of
    // the product window open windows of their own permissions: a user
    // without them gets "Permissão Negada!" and no window; granted at another
    // workstation meanwhile, the next click opens it.
    void buttonsInsideWindowsAskForTheirWindowsPermission_data()
    {
        QTest::addColumn<int>("icon");
        QTest::addColumn<QString>("addButton");
        QTest::addColumn<QString>("innerButton");
        QTest::addColumn<QString>("permission");
        QTest::addColumn<QString>("innerTitle");
        QTest::newRow("client window, settings")
            << 2 << QStringLiteral("Cadastrar Cliente") << QStringLiteral("Configurações")
            << QStringLiteral("TCONFIGURA") << QStringLiteral("Configurações");
        QTest::newRow("product window, new supplier")
            << 7 << QStringLiteral("Cadastrar Produto") << QStringLiteral("Adicionar Fornecedor")
            << QStringLiteral("TFORNECEDORES") << QStringLiteral("Cadastro de Fornecedor");
    }

    void buttonsInsideWindowsAskForTheirWindowsPermission()
    {
        QFETCH(int, icon);
        QFETCH(QString, addButton);
        QFETCH(QString, innerButton);
        QFETCH(QString, permission);
        QFETCH(QString, innerTitle);
        ShellFixture app;
        app.seed(userRow(2, QStringLiteral("BALCAO"), QStringLiteral("b"), {permission}));
        app.start();
        app.signIn(QStringLiteral("BALCAO"), QStringLiteral("b"));
        QVERIFY(app.principal->isEnabled());
        QTest::mouseClick(app.principal->icon(icon), Qt::LeftButton);
        QVERIFY(app.script.texts().isEmpty());
        auto *add = findNamed<QPushButton>(app.principal.get(), addButton);
        QVERIFY(add);

        QStringList opened;
        QStringList messagesInside;
        int clicks = 0;
        app.script.onModal([&](QDialog *window) {
            opened << window->windowTitle();
            if (opened.size() > 1) { // the window the inner button opened
                window->reject();
                return;
            }
            auto *inner = findNamed<QAbstractButton>(window, innerButton);
            QVERIFY(inner);
            app.script.clear();
            QTest::mouseClick(inner, Qt::LeftButton);
            messagesInside = app.script.texts();
            ++clicks;
            window->reject();
        });
        QTest::mouseClick(add, Qt::LeftButton);
        QCOMPARE(clicks, 1);
        QCOMPARE(messagesInside, QStringList{QStringLiteral("Permissão Negada!")});
        QCOMPARE(opened.size(), 1);

        // Granted at another workstation: the same button opens the window.
        app.seed(QStringLiteral("update usuarios set %1 = 1 where idusuario = 2").arg(permission));
        opened.clear();
        QTest::mouseClick(add, Qt::LeftButton);
        QCOMPARE(clicks, 2);
        QCOMPARE(messagesInside, QStringList());
        QCOMPARE(opened.size(), 2);
        QCOMPARE(opened.at(1), innerTitle);
    }
#endif
};

QTEST_MAIN(TestPermissions)
#include "tst_permissions.moc"
