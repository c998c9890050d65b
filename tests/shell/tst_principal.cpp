// The program's frame: start, the menu and icons, login and permissions, end.

#include "aboutforms.h"
#include "iconbar.h"
#include "installpaths.h"
#include "shellfixture.h"

#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QProcess>
#include <QTemporaryDir>

namespace {

// The menu as the user sees it: "Menu: item, item, -, item" per menu.
QStringList menuOutline(QMenuBar *bar)
{
    // Each top-level action of the bar becomes one string, so comparing the whole list checks the
    // order of the menus and of the items inside each menu in a single comparison.
    QStringList outline;
    for (QAction *top : bar->actions()) {
        QStringList items;
        // Separators are written as "-" so that their place between items is checked too, not only
        // the item texts.
        for (QAction *a : top->menu()->actions())
            items << (a->isSeparator() ? QStringLiteral("-") : a->text());
        outline << top->text() + QStringLiteral(": ") + items.join(QStringLiteral(", "));
    }
    return outline;
}

// Replaces the whole content of the file the program reads the database location from; Truncate
// keeps a shorter content from leaving bytes of an earlier write behind. A failing QVERIFY here
// returns from this helper only and marks the calling test as failed.
void writeLocalBase(const QByteArray &content)
{
    QFile f(InstallPaths::localBaseFile());
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(content);
}

// What Firebird itself says when the database cannot be opened.
QString firebirdText(const QString &database)
{
    // Opens the database directly through fb::Connection and returns the text of the error it
    // throws, so the expected "Detalhes:" part of a data row matches what the connection library
    // itself reports instead of a fixed string. If the open succeeds, the returned marker would
    // not appear in the program's message and the row fails.
    try {
        fb::Connection db;
        db.open(database);
    } catch (const fb::Error &e) {
        return e.message();
    }
    return QStringLiteral("(it opened)");
}

// Menu paths, each one expected disabled for a user whose permission flags are all denied, while
// Sair and the three Sobre items stay enabled.
const QStringList kGatedItems = {QStringLiteral("Arquivo/Configurações"),
                                 QStringLiteral("Cadastros/Clientes"),
                                 QStringLiteral("Cadastros/Fornecedores"),
                                 QStringLiteral("Cadastros/Estoque"),
                                 QStringLiteral("Cadastros/Usuários"),
                                 QStringLiteral("Vendas/VENDAS"),
                                 QStringLiteral("Vendas/Relatório de Vendas"),
                                 QStringLiteral("Financeiro/Contas a Pagar"),
                                 QStringLiteral("Financeiro/Controle de Cheques"),
                                 QStringLiteral("Financeiro/Carnês - Débitos de Clientes"),
                                 QStringLiteral("OS/Controle de Ordem de Serviço"),
                                 QStringLiteral("OS/Ordens de Serviço [Lista]"),
                                 QStringLiteral("OS/Agenda de Ordens de Serviço"),
                                 QStringLiteral("OS/OS em Branco"),
                                 QStringLiteral("Relatórios/Relatório de Estoque"),
                                 QStringLiteral("Relatórios/Relatório de Vendas"),
                                 QStringLiteral("Relatórios/Carnês Quitados (Parcelas)")};

} // namespace

// Each test builds its own ShellFixture; app.start() opens the database and the login window,
// app.signIn goes through that window, and app.script records every shown message and answers
// modal dialogs through onModal.
class TestPrincipal : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // After a good start the connection and the thirteen listed datasets are open, the sales items
    // and installments datasets stay closed, and the main window stays disabled until a login
    // succeeds.
    void startOpensTheDatabaseAndAsksForTheLogin()
    {
        ShellFixture app;
        app.start();
        QCOMPARE(app.principal->windowTitle(), QStringLiteral("Tavrel 2.3 - Meridel"));
        QVERIFY(app.dm->Database().isOpen());
        // The table name is the failure message, so a failing run names the dataset that stayed
        // closed.
        for (Dataset *ds : {app.dm->ClientesQuery, app.dm->ForneQuery, app.dm->ConfigQuery, app.dm->OrdensQuery,
                            app.dm->ProdForneQuery, app.dm->ProdEntQuery, app.dm->ContasPagQuery, app.dm->ChequesQuery,
                            app.dm->AgendaOSQuery, app.dm->VendasQuery, app.dm->CarneQuery, app.dm->ConfigEmailQuery,
                            app.dm->UsuariosQuery})
            QVERIFY2(ds->isOpen(), qPrintable(ds->table()->name));
        QVERIFY(!app.dm->IVendasQuery->isOpen());
        QVERIFY(!app.dm->ParcelasQuery->isOpen());
        QVERIFY(!app.principal->isEnabled());
        QVERIFY(app.login->isVisible());
        QCOMPARE(app.login->windowTitle(), QStringLiteral("Tela de Login"));
        // ADMIN is the preselected entry; other tests sign in as ADMIN with "admin" without
        // seeding it, so the fixture's database already holds it.
        QCOMPARE(app.login->loginBox()->currentText(), QStringLiteral("ADMIN"));
        const QStringList unnamed = unnamedControls(app.login.get());
        // On failure the controls reported by unnamedControls are printed one per line.
        QVERIFY2(unnamed.isEmpty(), qPrintable(unnamed.join(u'\n')));
        // A clean start shows no message at all.
        QVERIFY(app.script.shown().isEmpty());
    }

    // Each way the start can fail says what is wrong and what to do, with
    // the error's own text beneath.
    void failedStartOffersNoLogin_data()
    {
        // fileExists false leaves the file missing; content may contain @VAZIO; opening is the
        // text the message must start with, with %1 meaning the file's path; alsoSays lists
        // fragments that must appear anywhere in the message.
        QTest::addColumn<bool>("fileExists");
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QString>("opening");
        QTest::addColumn<QStringList>("alsoSays");
        QTest::newRow("no localbase.txt")
            << false << QByteArray()
            << QStringLiteral("O Tavrel não sabe onde está o banco de dados: não foi possível ler o arquivo \"%1\".")
            << QStringList{QStringLiteral("execute o tavrel-setup"),
                           QStringLiteral("Detalhes: Não foi possível abrir o arquivo"),
                           QStringLiteral("arquivo não encontrado")};
        // Blanks and line ends alone count as an empty file, not as a path to try.
        QTest::newRow("nothing but blank lines")
            << true << QByteArray(" \r\n\r\n")
            << QStringLiteral("O arquivo \"%1\" está vazio: ele deveria dizer onde está o banco de dados.")
            << QStringList{QStringLiteral("execute o tavrel-setup")};
        // The details part is computed while the rows are built, by opening the same missing path
        // directly.
        QTest::newRow("a database that is not there")
            << true << QByteArray("/nao/existe/DADOS.GDB")
            << QStringLiteral("Não foi possível abrir o banco de dados \"/nao/existe/DADOS.GDB\".")
            << QStringList{QStringLiteral("Verifique se o arquivo existe"), QStringLiteral("execute o tavrel-setup"),
                           QStringLiteral("Detalhes: ") + firebirdText(QStringLiteral("/nao/existe/DADOS.GDB"))};
        // The server part is everything before the colon, and the message shows it first, then the
        // whole string in parentheses; port 1 on the loopback address gives a server that does not
        // answer.
        QTest::newRow("a server that does not answer")
            << true << QByteArray("127.0.0.1/1:/srv/DADOS.GDB")
            << QStringLiteral(
                   "Não foi possível conectar ao banco de dados no servidor \"127.0.0.1/1\" (127.0.0.1/1:/srv/DADOS.GDB).")
            << QStringList{QStringLiteral("Verifique se o computador servidor está ligado"),
                           QStringLiteral("Firebird está em execução"),
                           QStringLiteral("Detalhes: ") + firebirdText(QStringLiteral("127.0.0.1/1:/srv/DADOS.GDB"))};
        // @VAZIO becomes the path of a database created with no tables, so the open succeeds and
        // reading the tables fails; CLIENTES must appear somewhere in the details.
        QTest::newRow("a database without the shop's tables")
            << true << QByteArray("@VAZIO")
            << QStringLiteral("O banco de dados \"@VAZIO\" foi aberto, mas suas tabelas não puderam ser lidas")
            << QStringList{QStringLiteral("execute o tavrel-setup"), QStringLiteral("Detalhes: "),
                           QStringLiteral("CLIENTES")};
    }

    // Every failing start must show exactly one Error message, mark the start as failed, keep both
    // windows hidden and leave the connection closed.
    void failedStartOffersNoLogin()
    {
        QFETCH(bool, fileExists);
        QFETCH(QByteArray, content);
        QFETCH(QString, opening);
        QFETCH(QStringList, alsoSays);
        ShellFixture app;
        // The empty database is created in every row, so the @VAZIO replacement always points at a
        // real file, even in rows that never use it.
        const QString empty = app.database->root() + QStringLiteral("/VAZIO.GDB");
        fb::Connection::createDatabase(empty);
        // Removing the file first makes the first row start without it, whatever was there before.
        QFile::remove(InstallPaths::localBaseFile());
        if (fileExists)
            writeLocalBase(QString::fromUtf8(content).replace(QStringLiteral("@VAZIO"), empty).toUtf8());
        app.start();
        QCOMPARE(app.script.shown().size(), 1);
        QCOMPARE(app.script.last().kind, Messages::Kind::Error);
        const QString text = app.script.last().text;
        // The expected opening gets the same substitutions as the file content, so rows can name
        // real paths they cannot know in advance.
        opening.replace(QStringLiteral("%1"), InstallPaths::localBaseFile()).replace(QStringLiteral("@VAZIO"), empty);
        QVERIFY2(text.startsWith(opening), qPrintable(text));
        for (const QString &part : alsoSays)
            QVERIFY2(text.contains(part), qPrintable(part + QStringLiteral(" / ") + text));
        QVERIFY(app.principal->startFailed());
        QVERIFY(!app.login->isVisible());
        QVERIFY(!app.principal->isVisible());
        QVERIFY(!app.dm->Database().isOpen());
    }

    // A localbase.txt saved again by a Windows text editor still opens.
    void localBaseFromATextEditorOpens_data()
    {
        // before and after surround the real database path in the file; both rows expect the
        // program to strip them and open the database with no message.
        QTest::addColumn<QByteArray>("before");
        QTest::addColumn<QByteArray>("after");
        QTest::newRow("byte-order mark") << QByteArray("\xEF\xBB\xBF") << QByteArray();
        QTest::newRow("mark, blanks and blank lines")
            << QByteArray("\xEF\xBB\xBF\r\n  ") << QByteArray(" \t\r\n\r\n  \r\n");
    }

    void localBaseFromATextEditorOpens()
    {
        QFETCH(QByteArray, before);
        QFETCH(QByteArray, after);
        ShellFixture app;
        // With the second row the path is preceded by the byte-order mark, CR LF and two spaces,
        // and followed by a space, a tab, two CR LF pairs, two spaces and one more CR LF.
        writeLocalBase(before + InstallPaths::databaseFile().toUtf8() + after);
        app.start();
        // On failure the shown messages, joined with "|", explain why the open was refused.
        QVERIFY2(app.script.shown().isEmpty(), qPrintable(app.script.texts().join(u'|')));
        QVERIFY(app.dm->Database().isOpen());
        QVERIFY(app.login->isVisible());
    }

    // With two lines in the file, the path on the second line is opened, and the missing path on
    // the first line raises no message.
    void twoLinesOpenTheSecond()
    {
        ShellFixture app;
        writeLocalBase("/nao/existe/ANTIGO.GDB\n" + InstallPaths::databaseFile().toUtf8());
        app.start();
        QVERIFY(app.script.shown().isEmpty());
        QVERIFY(app.dm->Database().isOpen());
    }

    void menuHasEveryItemInOrder()
    {
        ShellFixture app;
        QCOMPARE(
            menuOutline(app.principal->menuBar()),
            (QStringList{
                QStringLiteral("Arquivo: Configurações, -, Sair"),
                QStringLiteral("Cadastros: Clientes, Fornecedores, Estoque, -, Usuários"),
                QStringLiteral("Vendas: VENDAS, -, Relatório de Vendas"),
                QStringLiteral("Financeiro: Contas a Pagar, Controle de Cheques, -, Carnês - Débitos de Clientes"),
                QStringLiteral(
                    "OS: Controle de Ordem de Serviço, Ordens de Serviço [Lista], Agenda de Ordens de Serviço, -, OS em Branco"),
                QStringLiteral("Relatórios: Relatório de Estoque, Relatório de Vendas, Carnês Quitados (Parcelas)"),
                QStringLiteral("Sobre: Meridel, Histórico das Versões, -, Sobre"),
            }));
        // The finance pop-up is compared on its own because its first text, "Contas à Pagar",
        // differs from the menu's "Contas a Pagar".
        QStringList popup;
        for (QAction *a : app.principal->financePopup()->actions())
            popup << (a->isSeparator() ? QStringLiteral("-") : a->text());
        QCOMPARE(popup, (QStringList{QStringLiteral("Contas à Pagar"), QStringLiteral("Controle de Cheques"),
                                     QStringLiteral("-"), QStringLiteral("Carnês - Débitos de Clientes")}));
        // The tests address the eight icons by position through icon(): 2 opens the client window,
        // 4 the finance pop-up and 7 the product window.
        QCOMPARE(app.principal->iconBar()->icons().size(), 8);
        QCOMPARE(app.principal->statusPanel(0)->text(), QStringLiteral("Meridel - www.meridel.com.br"));
    }

    // Only the exact stored text signs in: another case, a trailing blank or an empty field is
    // refused.
    void passwordIsComparedExactly_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("as stored") << QStringLiteral("admin") << true;
        QTest::newRow("other case") << QStringLiteral("ADMIN") << false;
        QTest::newRow("with a blank") << QStringLiteral("admin ") << false;
        QTest::newRow("empty") << QString() << false;
    }

    void passwordIsComparedExactly()
    {
        QFETCH(QString, typed);
        QFETCH(bool, accepted);
        ShellFixture app;
        app.start();
        app.signIn(QStringLiteral("ADMIN"), typed);
        // On refusal the login window stays open, no login is recorded and the only message is the
        // retry text.
        QCOMPARE(app.principal->isEnabled(), accepted);
        QCOMPARE(app.login->isVisible(), !accepted);
        QCOMPARE(app.principal->signedInLogin(), accepted ? QStringLiteral("ADMIN") : QString());
        if (!accepted)
            QCOMPARE(app.script.texts(), QStringList{QStringLiteral("Senha incorreta! Tente novamente.")});
    }

    void userWithEveryFlagDeniedSeesOnlySairAndSobre()
    {
        ShellFixture app;
        // The value 2 in each permission column denies it, as userRow in the permissions tests
        // also writes; the password is empty and the reminder is "sem senha".
        app.seed(QStringLiteral(
            "insert into usuarios (idusuario, login, senha, lembrete, tcliente, tfornecedores, tprodutos, tusuarios, "
            "tvendas, tcontas, tcheques, tcarnes, tconfigura, trelestoque, trelvendas, trelcarnes, tcontroleos, "
            "tlistaos, tagendaos, tosbranco) values (2, \"BALCAO\", \"\", \"sem senha\", 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2)"));
        app.start();
        // The reminder of the chosen user.
        app.signIn(QStringLiteral("BALCAO"), QStringLiteral("wrong"));
        clickNamed(app.login.get(), QStringLiteral("Lembrete de Senha deste Usuário"));
        QCOMPARE(app.script.last().text, QStringLiteral("sem senha"));
        // An empty password signs in with an empty field.
        app.signIn(QStringLiteral("BALCAO"), QString());
        QVERIFY(app.principal->isEnabled());
        QCOMPARE(app.principal->signedInLogin(), QStringLiteral("BALCAO"));
        for (const QString &path : kGatedItems)
            QVERIFY2(!app.principal->menuItem(path)->isEnabled(), qPrintable(path));
        for (const QString &path : {QStringLiteral("Arquivo/Sair"), QStringLiteral("Sobre/Meridel"),
                                    QStringLiteral("Sobre/Histórico das Versões"), QStringLiteral("Sobre/Sobre")})
            QVERIFY2(app.principal->menuItem(path)->isEnabled(), qPrintable(path));
        // The pop-up's items follow the same denied flags as the menu; only separators are
        // skipped.
        for (QAction *a : app.principal->financePopup()->actions())
            QVERIFY(a->isSeparator() || !a->isEnabled());

        // The finance icon still opens its pop-up, at 200, 100.
        QPoint shownAt;
        // popupShower is a replaceable static hook; the previous one is saved and put back so
        // later tests show pop-ups normally, and the replacement only records where the pop-up
        // would appear.
        auto previous = TPrincipalForm::popupShower();
        TPrincipalForm::popupShower() = [&](QMenu *, const QPoint &at) { shownAt = at; };
        QTest::mouseClick(app.principal->icon(4), Qt::LeftButton);
        TPrincipalForm::popupShower() = previous;
        QCOMPARE(shownAt, QPoint(200, 100));
        // Every other icon says no.
        app.script.clear();
        // Icon 4 is left out because it opens the pop-up even without permissions; each of the
        // seven others gives one refusal, hence seven equal texts.
        for (int position : {1, 2, 3, 5, 6, 7, 8})
            QTest::mouseClick(app.principal->icon(position), Qt::LeftButton);
        QCOMPARE(app.script.texts(), QStringList(7, QStringLiteral("Permissão Negada!")));
    }

    // The flag changes after the login has read the row; a click on an icon reads the row again by
    // its key (1 for ADMIN), so the refusal comes at once, while the menu keeps the state it got
    // at login.
    void iconsReadThePermissionAnew()
    {
        ShellFixture app;
        app.start();
        app.signIn(QStringLiteral("ADMIN"), QStringLiteral("admin"));
        app.execute(QStringLiteral("update usuarios set tcliente = 2 where login = \"ADMIN\""));
        QTest::mouseClick(app.principal->icon(2), Qt::LeftButton);
        QCOMPARE(app.script.texts(), QStringList{QStringLiteral("Permissão Negada!")});
        // The row is found by idusuario, not by login, and exactly one row must come back.
        QCOMPARE(app.dm->UsuariosQuery->sql(), QStringLiteral("select * from usuarios where idusuario=?"));
        QCOMPARE(app.dm->UsuariosQuery->params(), QVariantList{1});
        QCOMPARE(app.dm->UsuariosQuery->rowCount(), 1);
        // The menu keeps what the login gave it until the next start.
        QVERIFY(app.principal->menuItem(QStringLiteral("Cadastros/Clientes"))->isEnabled());
    }

    // The enter event is sent directly to the icon, so no real pointer is needed; resetIcons on
    // the bar clears the highlight.
    void iconsHighlightUnderThePointer()
    {
        ShellFixture app;
        app.start();
        app.signIn(QStringLiteral("ADMIN"), QStringLiteral("admin"));
        BarIcon *clients = app.principal->icon(2);
        QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
        QCoreApplication::sendEvent(clients, &enter);
        QVERIFY(clients->isHighlighted());
        QCOMPARE(clients->toolTip(), QStringLiteral("Lista de Clientes"));
        QCOMPARE(clients->cursor().shape(), Qt::PointingHandCursor);
        app.principal->iconBar()->resetIcons();
        QVERIFY(!clients->isHighlighted());
    }

    void aboutHistoryAndSite()
    {
        ShellFixture app;
        QStringList seen;
        // Each modal dialog is recorded by title; the history dialog also adds its first five text
        // lines, and every dialog is accepted so that trigger() returns.
        app.script.onModal([&](QDialog *dialog) {
            seen << dialog->windowTitle();
            if (auto *history = qobject_cast<THistoricoForm *>(dialog)) {
                QVERIFY(history->text()->isReadOnly());
                seen << history->text()->toPlainText().split(u'\n').mid(0, 5);
            }
            dialog->accept();
        });
        app.principal->menuItem(QStringLiteral("Sobre/Histórico das Versões"))->trigger();
        app.principal->menuItem(QStringLiteral("Sobre/Sobre"))->trigger();
        // The first title has two spaces before the dash, unlike the first line of the text; the
        // about window's title comes last.
        QCOMPARE(seen,
                 (QStringList{QStringLiteral("Histórico de Versões  - Tavrel"),
                              QStringLiteral("Histórico de Versões - Tavrel"), QString(), QStringLiteral("v2.3"),
                              QStringLiteral("* Permissões de Usuário."), QStringLiteral("* Envio de OS por E-mail."),
                              QStringLiteral("Sobre - Ordem de Serviço")}));
        // lines() is the static text of the history: 29 entries, the last one being the stock
        // report.
        QCOMPARE(THistoricoForm::lines().size(), 29);
        QCOMPARE(THistoricoForm::lines().last(), QStringLiteral("* Relatório de Estoque."));

        QString opened;
        // Same save-and-restore pattern as popupShower: the replacement records the site instead
        // of starting a browser.
        auto previous = TPrincipalForm::siteOpener();
        TPrincipalForm::siteOpener() = [&](const QString &site) { opened = site; };
        app.principal->menuItem(QStringLiteral("Sobre/Meridel"))->trigger();
        TPrincipalForm::siteOpener() = previous;
        QCOMPARE(opened, QStringLiteral("www.meridel.com.br"));
    }

    // "Sobre › Meridel" where no browser can open the site: xdg-open runs and
    // finds none, or there is nothing at all to open a browser with.
    void makerSiteWithoutABrowserSaysSo_data()
    {
        QTest::addColumn<QString>("xdgOpen"); // the stand-in's script, or "" for none
        QTest::addColumn<bool>("told");
        // Exit status 3, and having no xdg-open at all, must both produce the warning; exit status
        // 0 must produce nothing.
        QTest::newRow("xdg-open finds no browser") << QStringLiteral("#!/bin/sh\nexit 3\n") << true;
        QTest::newRow("no xdg-open, no browser") << QString() << true;
        QTest::newRow("the browser opens") << QStringLiteral("#!/bin/sh\nexit 0\n") << false;
    }

    void makerSiteWithoutABrowserSaysSo()
    {
        QFETCH(QString, xdgOpen);
        QFETCH(bool, told);
        // The temporary directory comes first on PATH, so a written script is the xdg-open the
        // program finds; with no script, PATH holds only /bin and /usr/bin besides it.
        QTemporaryDir bin;
        if (!xdgOpen.isEmpty()) {
            QFile script(bin.filePath(QStringLiteral("xdg-open")));
            QVERIFY(script.open(QIODevice::WriteOnly));
            script.write(xdgOpen.toUtf8());
            script.close();
            // Without the owner's execute permission the script could not be run.
            script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        }
        const QByteArray path = qgetenv("PATH");
        qputenv("PATH", bin.path().toLocal8Bit() + ":/bin:/usr/bin");
        // The fixture is created after PATH is set, and the item is triggered without start or
        // login.
        ShellFixture app;
        app.principal->menuItem(QStringLiteral("Sobre/Meridel"))->trigger();
        const QString message = QStringLiteral("Não foi possível abrir o site www.meridel.com.br: "
                                               "não há navegador de internet disponível neste computador.");
        if (told) {
            // QTRY_COMPARE keeps processing events until the warning arrives, because the result
            // of the started process comes after trigger() returns.
            QTRY_COMPARE(app.script.texts(), QStringList{message});
            QCOMPARE(app.script.last().kind, Messages::Kind::Warning);
            QCOMPARE(app.script.last().title, QStringLiteral("OS - Meridel"));
        } else {
            // The browser's starter has come and gone without a word.
            QTRY_VERIFY(app.principal->findChildren<QProcess *>().isEmpty());
            // One more event pass lets a late message from the finished process arrive before
            // checking that there is none.
            QCoreApplication::processEvents();
            QCOMPARE(app.script.texts(), QStringList());
        }
        qputenv("PATH", path);
    }

    // Sair closes every dataset and the connection; the row inserted on the program's own
    // connection without an explicit commit is then read from a separate connection, which shows
    // it was committed.
    void sairClosesEveryDatasetThenTheConnection()
    {
        ShellFixture app;
        app.start();
        app.signIn(QStringLiteral("ADMIN"), QStringLiteral("admin"));
        // Something saved but never committed by hand is committed at the end.
        app.dm->Database().execute(QStringLiteral("insert into clientes (idcliente, nome) values (1, \"ÚLTIMO\")"));
        app.principal->menuItem(QStringLiteral("Arquivo/Sair"))->trigger();
        QVERIFY(!app.principal->isVisible());
        QVERIFY(!app.dm->Database().isOpen());
        for (Dataset *ds : app.dm->allDatasets())
            QVERIFY(!ds->isOpen());
        QCOMPARE(
            AnotherWorkstation(app.database->path()).scalar(QStringLiteral("select nome from clientes")).toString(),
            QStringLiteral("ÚLTIMO"));
    }

    // Fechar Sistema on the login window ends the program without a login: both windows are hidden
    // and the connection is closed.
    void fecharSistemaEndsTheProgram()
    {
        ShellFixture app;
        app.start();
        clickNamed(app.login.get(), QStringLiteral("Fechar Sistema"));
        QVERIFY(!app.login->isVisible());
        QVERIFY(!app.principal->isVisible());
        QVERIFY(!app.dm->Database().isOpen());
    }
};

QTEST_MAIN(TestPrincipal)
#include "tst_principal.moc"
