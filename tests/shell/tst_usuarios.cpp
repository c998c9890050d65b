// "Permissões de Usuários": adding, changing and deleting users and their flags.

#include "cadusuarioform.h"
#include "dbcontrols.h"
#include "dbgrid.h"
#include "shellfixture.h"

#include <QGroupBox>

// Qt Test runs init() before each private slot and cleanup() after it. Each test therefore starts
// with a new fixture signed in as ADMIN, the users query reopened on the whole table, and a newly
// opened window, so rows written by one test never reach the next.
class TestUsuarios : public QObject
{
    Q_OBJECT

    std::unique_ptr<ShellFixture> m_app;
    std::unique_ptr<TCadUsuarioForm> m_form;

    // Controls are looked up by the caption strings the tests pass; the same strings are used for
    // the buttons, the edits and the permission groups.
    QPushButton *button(const QString &caption) { return findNamed<QPushButton>(m_form.get(), caption); }
    DBEdit *edit(const QString &caption) { return findNamed<DBEdit>(m_form.get(), caption); }
    void click(const QString &caption) { clickNamed(m_form.get(), caption); }
    // Reads a single value straight from the fixture's database, so the checks see what the window
    // actually saved rather than what the grid shows.
    int count(const QString &sql) { return m_app->dm->Database().scalar(sql).toInt(); }

    // Selects a user in the grid with the mouse.
    void select(const QString &login)
    {
        DBGrid *grid = m_form->grid();
        // Searches column 0 of the grid model for the login and clicks the centre of that cell, so
        // the selection goes through the same mouse handling a user would trigger.
        for (int row = 0; row < grid->model()->rowCount(); ++row) {
            const QModelIndex index = grid->model()->index(row, 0);
            if (index.data().toString() == login) {
                QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(index).center());
                return;
            }
        }
        // QFAIL records the failure and returns from select() only; the calling test goes on with
        // the next line after it.
        QFAIL(qPrintable(login + QStringLiteral(" not in the grid")));
    }

    void openWindow()
    {
        // The old window is destroyed before the new one is built, so there is never more than one
        // permission window on the users query.
        m_form.reset();
        m_form = std::make_unique<TCadUsuarioForm>(m_app->principal.get());
        m_form->show();
    }

private Q_SLOTS:
    void init()
    {
        m_app = std::make_unique<ShellFixture>();
        m_app->start();
        m_app->signIn(QStringLiteral("ADMIN"), QStringLiteral("admin"));
        // Reopened after sign-in so the grid lists the users table as it stands now; in these
        // tests that is only ADMIN.
        m_app->dm->UsuariosQuery->reopen(QStringLiteral("select * from usuarios"));
        openWindow();
    }
    void cleanup()
    {
        // The window is destroyed before the fixture because its parent window belongs to the
        // fixture, and destroying that parent first would also delete the window that m_form still
        // owns.
        m_form.reset();
        m_app.reset();
    }

    // In browsing state the LOGIN, SENHA and reminder edits, all five permission groups and Gravar
    // are disabled, and only adding is offered. There are 16 permission boxes in all, and 4 of
    // them are in Cadastros.
    void browsingLocksTheControls()
    {
        QCOMPARE(m_form->windowTitle(), QStringLiteral("Permissões de Usuários"));
        for (const QString &caption :
             {QStringLiteral("LOGIN"), QStringLiteral("SENHA"), QStringLiteral("Lembrete de Senha")})
            QVERIFY(!edit(caption)->isEnabled());
        for (const QString &group :
             {QStringLiteral("Cadastros"), QStringLiteral("Financeiro"), QStringLiteral("Ordem de Serviço"),
              QStringLiteral("Relatórios"), QStringLiteral("Outros")})
            QVERIFY2(!m_form->group(group)->isEnabled(), qPrintable(group));
        QVERIFY(!button(QStringLiteral("Gravar"))->isEnabled());
        QVERIFY(button(QStringLiteral("Adicionar Usuário"))->isEnabled());
        QCOMPARE(m_form->group(QStringLiteral("Cadastros"))->findChildren<DBCheckBox *>().size(), 4);
        QCOMPARE(m_form->findChildren<DBCheckBox *>().size(), 16);
    }

    // Adding starts with every box ticked. A save without a login is refused and the window stays
    // in adding mode.
    void addingTicksEveryBoxAndSavesWhatIsLeftTicked()
    {
        click(QStringLiteral("Adicionar Usuário"));
        QCOMPARE(m_form->windowTitle(), QStringLiteral("Permissões de Usuários - Cadastro"));
        for (DBCheckBox *box : m_form->findChildren<DBCheckBox *>())
            QVERIFY2(box->isChecked(), qPrintable(box->text()));
        QVERIFY(!button(QStringLiteral("Adicionar Usuário"))->isEnabled());

        // No login: refused, still adding.
        click(QStringLiteral("Gravar"));
        // The fixture's script records every message the window shows; last() is the most recent
        // one.
        QCOMPARE(m_app->script.last().text, QStringLiteral("Login não pode estar em branco!"));
        QCOMPARE(m_form->windowTitle(), QStringLiteral("Permissões de Usuários - Cadastro"));

        // Typed in lowercase and checked below as "JOÃO", so the login is stored in uppercase.
        typeText(edit(QStringLiteral("LOGIN")), QStringLiteral("joão"));
        QTest::keyClicks(edit(QStringLiteral("SENHA")), QStringLiteral("Seg1"));
        QTest::mouseClick(m_form->permissionBox(QStringLiteral("TCLIENTE")), Qt::LeftButton, {}, QPoint(5, 5));
        QTest::mouseClick(m_form->permissionBox(QStringLiteral("TOSBRANCO")), Qt::LeftButton, {}, QPoint(5, 5));
        click(QStringLiteral("Gravar"));
        QCOMPARE(m_form->windowTitle(), QStringLiteral("Permissões de Usuários"));
        QCOMPARE(count(QStringLiteral(
                     "select count(*) from usuarios where idusuario = 2 and login = \"JOÃO\" and senha = \"Seg1\" "
                     "and tcliente = 2 and tosbranco = 2 and tfornecedores = 1 and tconfigura = 1")),
                 1);
        // After a successful save the window is back in browsing, so the login edit is locked
        // again.
        QVERIFY(!edit(QStringLiteral("LOGIN"))->isEnabled());
    }

    // One user per login: the window refuses a login another user has, the
    // typing stays, and a new database refuses it as well.
    void duplicateLoginIsRefused()
    {
        click(QStringLiteral("Adicionar Usuário"));
        QTest::keyClicks(edit(QStringLiteral("LOGIN")), QStringLiteral("caixa"));
        click(QStringLiteral("Gravar"));
        // "caixa" was typed in lowercase and is found as 'CAIXA'.
        QCOMPARE(count(QStringLiteral("select count(*) from usuarios where login = 'CAIXA'")), 1);

        const QString refusal = QStringLiteral("Já existe um usuário com o login [ CAIXA ]. Escolha outro login.");
        click(QStringLiteral("Adicionar Usuário"));
        QTest::keyClicks(edit(QStringLiteral("LOGIN")), QStringLiteral("CAIXA"));
        QTest::keyClicks(edit(QStringLiteral("SENHA")), QStringLiteral("outra"));
        // Cleared so that texts() holds only what this Gravar shows, and the comparison proves
        // that exactly one message appears.
        m_app->script.clear();
        click(QStringLiteral("Gravar"));
        QCOMPARE(m_app->script.texts(), QStringList{refusal});
        QCOMPARE(m_form->windowTitle(), QStringLiteral("Permissões de Usuários - Cadastro"));
        // Total of 2 is ADMIN plus the first CAIXA, so the refused save wrote nothing.
        QCOMPARE(edit(QStringLiteral("LOGIN"))->text(), QStringLiteral("CAIXA"));
        QCOMPARE(count(QStringLiteral("select count(*) from usuarios where login = 'CAIXA'")), 1);
        QCOMPARE(count(QStringLiteral("select count(*) from usuarios")), 2);
        // A login of its own saves.
        edit(QStringLiteral("LOGIN"))->selectAll();
        QTest::keyClicks(edit(QStringLiteral("LOGIN")), QStringLiteral("CAIXA2"));
        click(QStringLiteral("Gravar"));
        QCOMPARE(m_form->windowTitle(), QStringLiteral("Permissões de Usuários"));
        QCOMPARE(count(QStringLiteral("select count(*) from usuarios where login = 'CAIXA2' and senha = 'outra'")), 1);

        // Renaming a user to a login that is taken is refused too; keeping
        // its own login is not.
        select(QStringLiteral("CAIXA2"));
        click(QStringLiteral("Editar Usuário"));
        edit(QStringLiteral("LOGIN"))->selectAll();
        QTest::keyClicks(edit(QStringLiteral("LOGIN")), QStringLiteral("ADMIN"));
        m_app->script.clear();
        click(QStringLiteral("Gravar"));
        QCOMPARE(m_app->script.texts(),
                 QStringList{QStringLiteral("Já existe um usuário com o login [ ADMIN ]. Escolha outro login.")});
        // A refused rename keeps the window in edit mode, and Cancel leaves it.
        QCOMPARE(m_form->windowTitle(), QStringLiteral("Permissões de Usuários - Alteração"));
        click(QStringLiteral("Cancelar"));
        select(QStringLiteral("CAIXA2"));
        click(QStringLiteral("Editar Usuário"));
        // Saving this time keeps CAIXA2's own login, so the duplicate check must leave out the
        // user being edited.
        QTest::keyClicks(edit(QStringLiteral("Lembrete de Senha")), QStringLiteral("caixa da frente"));
        click(QStringLiteral("Gravar"));
        QCOMPARE(m_form->windowTitle(), QStringLiteral("Permissões de Usuários"));
        QCOMPARE(count(QStringLiteral(
                     "select count(*) from usuarios where login = 'CAIXA2' and lembrete = 'caixa da frente'")),
                 1);

        // Another workstation writing the same login straight into the table.
        fb::Connection other;
        // The id 9 is unused, so only the login can clash. The exception shows that the database
        // itself refuses the duplicate, independent of the window. The failed transaction is
        // rolled back before the connection closes.
        other.open(m_app->database->path());
        QVERIFY_THROWS_EXCEPTION(
            fb::Error,
            other.execute(QStringLiteral("insert into usuarios (idusuario, login, senha) values (9, 'CAIXA', 'x')")));
        other.rollbackRetaining();
        other.close();
    }

    void adminKeepsItsLoginAndPermissions()
    {
        select(QStringLiteral("ADMIN"));
        click(QStringLiteral("Editar Usuário"));
        QCOMPARE(m_form->windowTitle(), QStringLiteral("Permissões de Usuários - Alteração"));
        // For ADMIN only the password and the reminder can be edited; the login and the permission
        // groups stay locked.
        QVERIFY(!edit(QStringLiteral("LOGIN"))->isEnabled());
        QVERIFY(edit(QStringLiteral("SENHA"))->isEnabled());
        QVERIFY(edit(QStringLiteral("Lembrete de Senha"))->isEnabled());
        QVERIFY(!m_form->group(QStringLiteral("Cadastros"))->isEnabled());
        edit(QStringLiteral("SENHA"))->selectAll();
        QTest::keyClicks(edit(QStringLiteral("SENHA")), QStringLiteral("nova"));
        click(QStringLiteral("Gravar"));
        QCOMPARE(count(QStringLiteral("select count(*) from usuarios where login = \"ADMIN\" and senha = \"nova\"")),
                 1);

        select(QStringLiteral("ADMIN"));
        click(QStringLiteral("Excluir Usuário"));
        // Deleting ADMIN is refused with a message, and the table still holds only ADMIN.
        QCOMPARE(m_app->script.last().text, QStringLiteral("Não é possivel excluir o usuário ADMIN"));
        QCOMPARE(count(QStringLiteral("select count(*) from usuarios")), 1);
    }

    void deletingAsksAndFindsUsersGoneElsewhere()
    {
        // These inserts bypass the window, so the query is reopened to make the grid list them.
        m_app->execute(QStringLiteral("insert into usuarios (idusuario, login, senha) values (5, \"CAIXA\", \"1\")"));
        m_app->execute(QStringLiteral("insert into usuarios (idusuario, login, senha) values (6, \"TECNICO\", \"2\")"));
        m_app->dm->UsuariosQuery->reopen(QStringLiteral("select * from usuarios"));

        select(QStringLiteral("CAIXA"));
        // The scripted "no" answers the confirmation. The test then checks its kind, title and
        // text, and that row 5 survives.
        m_app->script.answerNextConfirmation(false);
        click(QStringLiteral("Excluir Usuário"));
        QCOMPARE(m_app->script.last().kind, Messages::Kind::Confirmation);
        QCOMPARE(m_app->script.last().title, QStringLiteral("Excluir Usuário"));
        QCOMPARE(m_app->script.last().text, QStringLiteral("Deseja excluir o Usuário [ CAIXA ] ?"));
        QCOMPARE(count(QStringLiteral("select count(*) from usuarios where idusuario = 5")), 1);

        select(QStringLiteral("CAIXA"));
        m_app->script.answerNextConfirmation(true);
        click(QStringLiteral("Excluir Usuário"));
        QCOMPARE(count(QStringLiteral("select count(*) from usuarios where idusuario = 5")), 0);

        // Another workstation deletes the user this one shows selected.
        const auto deletedElsewhere = [&](const QString &login, const QString &action) {
            // Each call reopens the query so the login is in the grid, selects it, and deletes it
            // through a separate connection that commits. The window's action must then report the
            // user gone with exactly one message and stay in browsing. Editing and deleting share
            // that one message.
            m_app->dm->UsuariosQuery->reopen(QStringLiteral("select * from usuarios"));
            select(login);
            AnotherWorkstation(m_app->database->path())
                .run(QStringLiteral("delete from usuarios where login = ?"), {login});
            m_app->script.clear();
            click(action);
            QCOMPARE(m_app->script.texts(),
                     QStringList{QStringLiteral(
                         "Não é possivel editar o usuário, o mesmo já não se encontra mais no sistema.")});
            QCOMPARE(m_form->windowTitle(), QStringLiteral("Permissões de Usuários"));
        };
        // AUXILIAR is added so the second call has a row that still exists when the grid is
        // reopened.
        m_app->execute(
            QStringLiteral("insert into usuarios (idusuario, login, senha) values (7, \"AUXILIAR\", \"3\")"));
        deletedElsewhere(QStringLiteral("TECNICO"), QStringLiteral("Editar Usuário"));
        deletedElsewhere(QStringLiteral("AUXILIAR"), QStringLiteral("Excluir Usuário"));
    }

    void enterAndEscMeanNothingHere()
    {
        // Neither Return nor Escape in the login edit saves, cancels or closes the window; the
        // typed login stays and adding continues.
        click(QStringLiteral("Adicionar Usuário"));
        QTest::keyClicks(edit(QStringLiteral("LOGIN")), QStringLiteral("CAIXA"));
        QTest::keyClick(edit(QStringLiteral("LOGIN")), Qt::Key_Return);
        QTest::keyClick(edit(QStringLiteral("LOGIN")), Qt::Key_Escape);
        QVERIFY(m_form->isVisible());
        QCOMPARE(m_form->windowTitle(), QStringLiteral("Permissões de Usuários - Cadastro"));
        QCOMPARE(edit(QStringLiteral("LOGIN"))->text(), QStringLiteral("CAIXA"));
        click(QStringLiteral("Cancelar"));
        // Browsing: Enter on the grid adds no user.
        QTest::keyClick(m_form->grid(), Qt::Key_Return);
        QCOMPARE(m_form->windowTitle(), QStringLiteral("Permissões de Usuários"));
        // Return on the grid in browsing state leaves the users query out of editing.
        QVERIFY(!m_app->dm->UsuariosQuery->isEditing());
    }

    void cancelAndClosingDropTheChange()
    {
        select(QStringLiteral("ADMIN"));
        click(QStringLiteral("Editar Usuário"));
        // Cancel drops the reminder change. Closing the window while adding drops the TEMP insert
        // as well.
        QTest::keyClicks(edit(QStringLiteral("Lembrete de Senha")), QStringLiteral(" mudado"));
        click(QStringLiteral("Cancelar"));
        QVERIFY(!m_app->dm->UsuariosQuery->isEditing());
        click(QStringLiteral("Adicionar Usuário"));
        QTest::keyClicks(edit(QStringLiteral("LOGIN")), QStringLiteral("TEMP"));
        m_form->close();
        QVERIFY(!m_app->dm->UsuariosQuery->isEditing());
        // Committing afterwards and still counting 1 user proves that neither change was pending
        // in the transaction.
        m_app->dm->commitRetaining();
        QCOMPARE(count(QStringLiteral("select count(*) from usuarios")), 1);
        QCOMPARE(count(QStringLiteral("select count(*) from usuarios where lembrete like \"%mudado%\"")), 0);
    }
};

// QTEST_MAIN builds the application object and runs every private slot. The moc include is needed
// because the Q_OBJECT class is defined in this .cpp.
QTEST_MAIN(TestUsuarios)
#include "tst_usuarios.moc"
