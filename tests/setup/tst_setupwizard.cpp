// The set-up wizard clicked through as the person installing a workstation
// does, checking what lands in localbase.txt and what gets started.

#include <QAbstractButton>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QStackedWidget>
#include <QStatusBar>
#include <QTabBar>
#include <QTemporaryDir>
#include <QtTest>

#include "messages.h"
#include "widgetfinder.h"
#include "wizardform.h"

#include <map>
#include <memory>

namespace {

// Captions the helpers match against accessible names; kSuccess is the message shown when the
// wizard finishes.
const QString kServer = QStringLiteral("Servidor - Sistema com Banco de Dados.");
const QString kClient = QStringLiteral("Cliente - Somente o sistema.");
const QString kInstall = QStringLiteral("Instalar Gerenciador dos Dados");
const QString kFinish = QStringLiteral("Concluir e Fechar Janela");
const QString kSuccess = QStringLiteral("Sistema configurado com sucesso!");

// A name service the test fills in: the local name, what names resolve to,
// and what names are registered for addresses.
class FakeResolver : public AddressResolver
{
public:
    // Returned as this computer's name.
    QString localName;
    // Forward table; a name not in it resolves to no addresses.
    std::map<QString, QStringList> addresses;
    // Reverse table; an address not in it has an empty name.
    std::map<QString, QString> names;
    // Mutable so the const hostNameOf can note each address it was asked about.
    mutable QStringList reverseAsked;

    QString localHostName() const override { return localName; }
    QStringList ipv4AddressesOf(const QString &hostName) const override
    {
        const auto it = addresses.find(hostName);
        return it == addresses.end() ? QStringList() : it->second;
    }
    QString hostNameOf(const QString &address) const override
    {
        reverseAsked << address;
        const auto it = names.find(address);
        return it == names.end() ? QString() : it->second;
    }
};

// How one run of the wizard goes.
struct Route {
    // false means a single-user run; role, host and install are used only on network runs.
    bool network = false;
    QString role;        // network only
    QString host;        // network only
    // Starts true, as the install box is ticked when the finish page opens.
    bool install = true; // network only
};

} // namespace

// Lets Route be a QTest data column.
Q_DECLARE_METATYPE(Route)

class TestSetupWizard : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void opensOnTheFirstPage();
    void pageTexts_data();
    void pageTexts();
    void networkRunWritesTheServersString_data();
    void networkRunWritesTheServersString();
    void singleUserRunShowsProgressThenWrites();
    void secondRunReplacesTheFirst_data();
    void secondRunReplacesTheFirst();
    void refusesMissingChoices_data();
    void refusesMissingChoices();
    void unwritableLocalBaseKeepsThePage_data();
    void unwritableLocalBaseKeepsThePage();
    void closingWritesNothing();
    void finishStartsTheInstallerOfTheRole_data();
    void finishStartsTheInstallerOfTheRole();
    void missingInstallerPointsToThePackageManager();
    void installerCommandReallyRuns();
    void hostInfoMessage_data();
    void hostInfoMessage();
    void systemResolverAnswersForThisComputer();

private:
    // Builds the wizard with this test's services and shows it.
    std::unique_ptr<TForm1> openWizard();
    // The folder under TAVREL_ROOT (set in init) that holds the database path and localbase.txt.
    QString installFolder() const { return QDir(m_root->path()).filePath(QStringLiteral("Tavrel - Meridel")); }
    QString databasePath() const { return installFolder() + QStringLiteral("/DADOS.GDB"); }
    QString localBasePath() const { return installFolder() + QStringLiteral("/localbase.txt"); }
    // The file's bytes, or "<no file>" when it cannot be opened, so a missing file never compares
    // equal to empty contents.
    QByteArray localBase() const;
    void run(TForm1 &form, const Route &route);
    void runNetworkToFinishPage(TForm1 &form, const Route &route);

    // Recreated for each test in init.
    std::unique_ptr<QTemporaryDir> m_root;
    std::unique_ptr<Messages::Script> m_messages;
    // Each process the wizard asked to start; none is actually run.
    QList<ProcessRequest> m_started;
    std::shared_ptr<FakeResolver> m_resolver;
    // Progress bar value and page labels noted at each progress pause.
    QList<int> m_progressSteps;
    QStringList m_progressCaptions;
};

// ---- driving the window as a user --------------------------------------

static QWidget *visiblePage(TForm1 &form)
{
    // The wizard's pages sit in a QStackedWidget; this is the one showing.
    auto *pages = form.findChild<QStackedWidget *>();
    return pages ? pages->currentWidget() : nullptr;
}

template <typename T>
static T *onPage(TForm1 &form, const QString &name)
{
    QWidget *page = visiblePage(form);
    if (!page)
        return nullptr;
    // Only visible controls on the current page count, so a control with the same name on another
    // page is never matched.
    for (T *w : page->findChildren<T *>()) {
        if (w->accessibleName() == name && w->isVisible())
            return w;
    }
    return nullptr;
}

static bool click(TForm1 &form, const QString &caption)
{
    auto *b = onPage<QAbstractButton>(form, caption);
    // A disabled button counts as missing, so CLICK fails instead of clicking nothing.
    if (!b || !b->isEnabled())
        return false;
    // Check boxes and radio buttons are clicked on their box, buttons in their middle.
    const bool hasIndicator = qobject_cast<QCheckBox *>(b) || b->inherits("QRadioButton");
    // 8 px from the left edge, halfway down.
    const QPoint where = hasIndicator ? QPoint(8, b->height() / 2) : b->rect().center();
    QTest::mouseClick(b, Qt::LeftButton, Qt::NoModifier, where);
    return true;
}

static bool type(TForm1 &form, const QString &field, const QString &text)
{
    auto *edit = onPage<QLineEdit>(form, field);
    // A missing field returns false, for the caller's QVERIFY.
    if (!edit)
        return false;
    // Focus first, so the key events reach the field as a user's typing would.
    edit->setFocus();
    // One key press per character; letters beyond ASCII arrive as their text.
    for (QChar ch : text) {
        if (ch.unicode() < 0x80)
            QTest::keyClick(edit, ch.toLatin1());
        else
            QTest::sendKeyEvent(QTest::Click, edit, Qt::Key_unknown, QString(ch), Qt::NoModifier);
    }
    return true;
}

// QVERIFY2 returns from the calling function, so CLICK belongs in void functions; the failure
// names the missing caption.
#define CLICK(form, caption) QVERIFY2(click(form, caption), qPrintable(QStringLiteral("no button ") + caption))

// ---- fixture -----------------------------------------------------------

void TestSetupWizard::init()
{
    m_root = std::make_unique<QTemporaryDir>();
    QVERIFY(m_root->isValid());
    // The wizard installs under TAVREL_ROOT; pointing it at the temporary folder keeps every write
    // inside it.
    qputenv("TAVREL_ROOT", QFile::encodeName(m_root->path()));
    // Most tests need the install folder; unwritableLocalBaseKeepsThePage removes it again for
    // some rows.
    QVERIFY(QDir(m_root->path()).mkdir(QStringLiteral("Tavrel - Meridel")));
    m_messages = std::make_unique<Messages::Script>();
    m_started.clear();
    // A fresh resolver each time; tests fill it in before opening the wizard.
    m_resolver = std::make_shared<FakeResolver>();
    m_progressSteps.clear();
    m_progressCaptions.clear();
}

void TestSetupWizard::cleanup()
{
    // Messages go first, then the temporary folder and everything written in it.
    m_messages.reset();
    m_root.reset();
}

static QStringList labelTexts(TForm1 &form)
{
    // Texts of every label on the current page, in child order; empty when no page shows.
    QStringList texts;
    if (QWidget *page = visiblePage(form)) {
        for (QLabel *label : page->findChildren<QLabel *>())
            texts << label->text();
    }
    return texts;
}

std::unique_ptr<TForm1> TestSetupWizard::openWizard()
{
    // The services are built before the form exists, but progressPause needs the form, so it
    // captures a shared slot that is filled once the form is made.
    auto self = std::make_shared<TForm1 *>(nullptr);
    SetupServices services;
    // Notes the request and reports success without running anything.
    services.startProcess = [this](const ProcessRequest &request) {
        m_started << request;
        return true;
    };
    services.resolver = m_resolver;
    // Instead of sleeping between steps, note what the page shows.
    services.progressPause = [this, self] {
        // Reads the progress bar on the page showing at each pause; that page must have one.
        m_progressSteps << visiblePage(**self)->findChild<QProgressBar *>()->value();
        // All labels joined with '|', one entry per pause.
        m_progressCaptions << labelTexts(**self).join(QLatin1Char('|'));
    };
    auto form = std::make_unique<TForm1>(services);
    *self = form.get();
    form->show();
    // Only a warning; the test carries on.
    if (!QTest::qWaitForWindowExposed(form.get()))
        qWarning("wizard window not exposed");
    return form;
}

QByteArray TestSetupWizard::localBase() const
{
    QFile file(localBasePath());
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<no file>");
}

void TestSetupWizard::runNetworkToFinishPage(TForm1 &form, const Route &route)
{
    // A failing CLICK returns only from this helper, so callers check currentTestFailed
    // afterwards.
    CLICK(form, QStringLiteral("Multi-Usuário"));
    CLICK(form, route.role);
    CLICK(form, QStringLiteral("Próximo"));
    QVERIFY(type(form, QStringLiteral("IP ou Host do Servidor:"), route.host));
    CLICK(form, QStringLiteral("Próximo"));
    QCOMPARE(form.currentPage(), int(TForm1::NetworkFinishPage));
}

// A whole run, from the first page until the window closes.
void TestSetupWizard::run(TForm1 &form, const Route &route)
{
    if (route.network) {
        runNetworkToFinishPage(form, route);
        // Stop here if the network part already failed.
        if (QTest::currentTestFailed())
            return;
        auto *install = onPage<QCheckBox>(form, kInstall);
        QVERIFY(install);
        // Clicking flips the box, so it is clicked only when it differs from the route.
        if (install->isChecked() != route.install)
            CLICK(form, kInstall);
        QCOMPARE(install->isChecked(), route.install);
    } else {
        CLICK(form, QStringLiteral("Mono-Usuário"));
    }
    CLICK(form, kFinish);
    // Finishing closes the window.
    QVERIFY(!form.isVisible());
}

// ---- the window --------------------------------------------------------

void TestSetupWizard::opensOnTheFirstPage()
{
    auto form = openWizard();
    QCOMPARE(form->windowTitle(), QStringLiteral("Assistente de Configuração - Tavrel"));
    QCOMPARE(form->currentPage(), int(TForm1::StartPage));
    QVERIFY(onPage<QAbstractButton>(*form, QStringLiteral("Mono-Usuário")));
    QVERIFY(onPage<QAbstractButton>(*form, QStringLiteral("Multi-Usuário")));

    QStringList status;
    for (QLabel *label : form->statusBar()->findChildren<QLabel *>())
        status << label->text();
    // The status bar carries a single label.
    QCOMPARE(status, QStringList{QStringLiteral("Assistente de configuração do sistema Tavrel - Meridel")});

    // Fixed size, a minimize button and no maximize button; no page tabs.
    QCOMPARE(form->minimumSize(), form->maximumSize());
    QVERIFY(form->windowFlags().testFlag(Qt::WindowMinimizeButtonHint));
    QVERIFY(!form->windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
    // The pages are switched without any tab bar.
    QVERIFY(!form->findChild<QTabBar *>());
}

void TestSetupWizard::pageTexts_data()
{
    QTest::addColumn<QStringList>("clicks");
    QTest::addColumn<QString>("server"); // typed on the server page, then "Próximo"
    QTest::addColumn<int>("page");
    QTest::addColumn<QStringList>("lines");

    // The read-only text line by line; trailing blanks are kept where the text has them, and empty
    // strings are blank lines.
    QTest::newRow("start")
        << QStringList{} << QString() << int(TForm1::StartPage)
        << QStringList{
               "Este assistente lhe ajudará a configurar os sistema OS - Tavrel em seu computador.",
               "",
               "Abaixo temos duas opções: Mono-Usuário e Multi-Usuário.",
               "Mono-Usuário: Escolha esta opção caso você tenha somente um computador. Com isso o banco de",
               "dados ficará neste computador e o sistema não funcionará em rede.",
               "",
               "Multi-Usuário - Escolha essa opção caso você for utilizar o sistema em rede, com isso você irá para",
               "uma tela onde selecionará se este computador será o servidor de banco de dados ou somente",
               "um computador cliente que se conectará no servidor. Esta opção se você tiver mais de um computador",
               "e for acessar o sistema de vários computadores."};
    QTest::newRow("role")
        << QStringList{"Multi-Usuário"} << QString() << int(TForm1::RolePage)
        << QStringList{
               "Abaixo tem-se duas opções: Servidor e Cliente.",
               "Servidor: Escolha esta opção se este for o computador onde ficará o banco de dados. Os demais ",
               "computadores (Clientes) se conectarão neste computador para salvar todos os dados no banco de",
               "dados. Obs.: Só pode haver 1 computador servidor.",
               "Cliente: Escolha esta opção se este for um computador que se conectará com o banco de dados em",
               "outro computador (no Servidor). Escolhendo esta opção o banco de dados não irá ser intalado neste",
               "computador. Obs.: Poderá ter até 20 computadores clientes."};
    QTest::newRow("server address")
        << QStringList{"Multi-Usuário", kClient, "Próximo"} << QString() << int(TForm1::ServerPage)
        << QStringList{"Abaixo colocaremos o ip do servidor onde se encontra o banco de dados.", "",
                       "No primeiro campo abaixo coloque o IP ou o Host do servidor.",
                       "Coloque o IP caso o ip do servidor for físico. Coloque o Host caso o ip do servidor for DHCP."};
    // The finish page is reached only after a server has been typed.
    QTest::newRow("finish, network")
        << QStringList{"Multi-Usuário", kClient, "Próximo"} << "SERVIDOR" << int(TForm1::NetworkFinishPage)
        << QStringList{"Com isso concluímos a configuração do sistema.",
                       "",
                       "Se for a primeira vez que você configura este Assistente neste computador deixa a opção ",
                       "[Instalar Gerenciador dos Dados] marcada.",
                       "",
                       "Caso você já tenha configurado o Assistente neste computador e automáticamente já instalado ",
                       "o Gerenciador dos Dados, desmarque a opção abaixo."};
}

void TestSetupWizard::pageTexts()
{
    QFETCH(QStringList, clicks);
    QFETCH(QString, server);
    QFETCH(int, page);
    QFETCH(QStringList, lines);

    auto form = openWizard();
    for (const QString &caption : clicks)
        CLICK(*form, caption);
    // The host is typed and confirmed only in rows that give one.
    if (!server.isEmpty()) {
        QVERIFY(type(*form, "IP ou Host do Servidor:", server));
        CLICK(*form, QStringLiteral("Próximo"));
    }
    QCOMPARE(form->currentPage(), page);
    auto *text = visiblePage(*form)->findChild<QPlainTextEdit *>();
    QVERIFY(text);
    QVERIFY(text->isReadOnly());
    QCOMPARE(text->toPlainText().split(QLatin1Char('\n')), lines);
    // Any control that unnamedControls reports fails the test and is listed.
    const QStringList unnamed = unnamedControls(form.get());
    QVERIFY2(unnamed.isEmpty(), qPrintable(unnamed.join(u'\n')));
}

// ---- localbase.txt -----------------------------------------------------

void TestSetupWizard::networkRunWritesTheServersString_data()
{
    QTest::addColumn<QString>("role");
    QTest::addColumn<QString>("host");
    QTest::addColumn<QByteArray>("hostBytes"); // as the file holds it

    QTest::newRow("server named SERVIDOR") << kServer << "SERVIDOR" << QByteArray("SERVIDOR");
    QTest::newRow("client with an IP address") << kClient << "192.168.0.10" << QByteArray("192.168.0.10");
    QTest::newRow("blanks kept as typed") << kClient << " servidor da loja " << QByteArray(" servidor da loja ");
    QTest::newRow("port kept as typed") << kServer << "SERVIDOR/3050" << QByteArray("SERVIDOR/3050");
    // The accented letter is written as a single byte.
    QTest::newRow("accents in the shop's code page") << kClient << "balcão" << QByteArray("balc\xE3o");
}

void TestSetupWizard::networkRunWritesTheServersString()
{
    QFETCH(QString, role);
    QFETCH(QString, host);
    QFETCH(QByteArray, hostBytes);

    // Whatever an earlier installation left there goes away.
    QFile old(localBasePath());
    QVERIFY(old.open(QIODevice::WriteOnly));
    // Two CRLF lines, both of which must be gone after the run.
    old.write("OUTRO:C:\\antigo\\DADOS.GDB\r\nsegunda linha\r\n");
    old.close();

    auto form = openWizard();
    CLICK(*form, QStringLiteral("Multi-Usuário"));
    CLICK(*form, role);
    CLICK(*form, QStringLiteral("Próximo"));
    QCOMPARE(form->currentPage(), int(TForm1::ServerPage));

    // A read-only field that shows where the database will be.
    auto *databaseEdit = onPage<QLineEdit>(*form, "Aqui está o endereço do banco de dados. Não poderá ser alterado.");
    QVERIFY(databaseEdit);
    QCOMPARE(databaseEdit->text(), QDir::toNativeSeparators(databasePath()));
    QVERIFY(databaseEdit->isReadOnly());

    QVERIFY(type(*form, "IP ou Host do Servidor:", host));
    CLICK(*form, QStringLiteral("Próximo"));

    QCOMPARE(form->currentPage(), int(TForm1::NetworkFinishPage));
    // Written when leaving the server page, before the finish button: host, a colon and the native
    // database path, with no line end and nothing of the old lines; the "SERVIDOR" row gives
    // SERVIDOR: followed by the path.
    QCOMPARE(localBase(), hostBytes + ":" + QDir::toNativeSeparators(databasePath()).toLatin1());
    QVERIFY(m_messages->shown().isEmpty());
    // Leaving the server page neither shows a message nor starts the installer.
    QVERIFY(m_started.isEmpty());
}

void TestSetupWizard::singleUserRunShowsProgressThenWrites()
{
    auto form = openWizard();
    CLICK(*form, QStringLiteral("Mono-Usuário"));

    // The bar went 1, 2, ... 100 under "Configurando Sistema...", then back to 0.
    QList<int> expectedSteps;
    for (int i = 1; i <= 100; ++i)
        expectedSteps << i;
    // One pause after each step, 100 in all, the first showing 1.
    QCOMPARE(m_progressSteps, expectedSteps);
    QCOMPARE(m_progressCaptions.count(QStringLiteral("Configurando Sistema...")), 100);
    QCOMPARE(form->currentPage(), int(TForm1::SingleUserFinishPage));
    // The bar is back at zero on the finish page.
    QCOMPARE(visiblePage(*form)->findChild<QProgressBar *>()->value(), 0);
    QCOMPARE(labelTexts(*form), QStringList{QStringLiteral("Sistema Configurado!")});

    // Nothing is written before the button.
    QVERIFY(!QFile::exists(localBasePath()));
    CLICK(*form, kFinish);

    // A single-user file holds only the path, with no host.
    QCOMPARE(localBase(), QDir::toNativeSeparators(databasePath()).toUtf8());
    QVERIFY(!form->isVisible());
    QVERIFY(m_messages->shown().isEmpty());
    QVERIFY(m_started.isEmpty());
}

void TestSetupWizard::secondRunReplacesTheFirst_data()
{
    QTest::addColumn<Route>("first");
    QTest::addColumn<Route>("second");
    QTest::addColumn<QString>("expectedHost"); // empty: single user

    // Only network=false matters for a single-user run.
    const Route single{false, {}, {}, true};
    // A long host, so that a shorter later file would leave bytes behind if the file were not cut
    // down.
    const Route server{true, kServer, QStringLiteral("SERVIDOR-ANTIGO-COM-NOME-COMPRIDO"), false};
    const Route client{true, kClient, QStringLiteral("10.0.0.2"), false};
    QTest::newRow("network, then single user") << server << single << QString();
    QTest::newRow("single user, then network") << single << client << QStringLiteral("10.0.0.2");
    QTest::newRow("longer host, then shorter") << server << client << QStringLiteral("10.0.0.2");
}

void TestSetupWizard::secondRunReplacesTheFirst()
{
    QFETCH(Route, first);
    QFETCH(Route, second);
    QFETCH(QString, expectedHost);

    auto firstForm = openWizard();
    run(*firstForm, first);
    if (QTest::currentTestFailed())
        return;
    // The first run must have written the file before the second starts.
    QVERIFY(localBase() != "<no file>");

    auto secondForm = openWizard();
    run(*secondForm, second);
    if (QTest::currentTestFailed())
        return;

    const QString database = QDir::toNativeSeparators(databasePath());
    // Expected contents: the path alone for single user, otherwise host, colon, path.
    QCOMPARE(localBase(), (expectedHost.isEmpty() ? database : expectedHost + ":" + database).toUtf8());
}

void TestSetupWizard::refusesMissingChoices_data()
{
    QTest::addColumn<QStringList>("clicks");
    QTest::addColumn<int>("page");
    QTest::addColumn<QString>("message");

    QTest::newRow("no role chosen") << QStringList{"Multi-Usuário", "Próximo"} << int(TForm1::RolePage)
                                    << "Para prosseguir escolha uma opção.";
    // The server role is chosen, but the host field is left empty when Próximo is clicked on the
    // server page.
    QTest::newRow("no server typed") << QStringList{"Multi-Usuário", kServer, "Próximo", "Próximo"}
                                     << int(TForm1::ServerPage)
                                     << "Digite o Endereço IP ou Host do Servidor do Banco de Dados.";
}

void TestSetupWizard::refusesMissingChoices()
{
    QFETCH(QStringList, clicks);
    QFETCH(int, page);
    QFETCH(QString, message);

    auto form = openWizard();
    for (const QString &caption : clicks)
        CLICK(*form, caption);

    QCOMPARE(form->currentPage(), page);
    QCOMPARE(m_messages->texts(), QStringList{message});
    // Refusals are information messages, and the page does not change.
    QCOMPARE(m_messages->last().kind, Messages::Kind::Information);
    QVERIFY(!QFile::exists(localBasePath()));
    QVERIFY(form->isVisible());
}

void TestSetupWizard::unwritableLocalBaseKeepsThePage_data()
{
    QTest::addColumn<bool>("network");
    QTest::addColumn<bool>("folderMissing"); // otherwise localbase.txt is a folder

    QTest::newRow("network, no install folder") << true << true;
    QTest::newRow("network, localbase.txt is a folder") << true << false;
    QTest::newRow("single user, no install folder") << false << true;
    QTest::newRow("single user, localbase.txt is a folder") << false << false;
}

void TestSetupWizard::unwritableLocalBaseKeepsThePage()
{
    QFETCH(bool, network);
    QFETCH(bool, folderMissing);

    // The write can fail in two ways: the install folder is gone, or a folder stands where
    // localbase.txt would go.
    if (folderMissing)
        QVERIFY(QDir(installFolder()).removeRecursively());
    else
        QVERIFY(QDir(installFolder()).mkdir(QStringLiteral("localbase.txt")));

    auto form = openWizard();
    int page;
    if (network) {
        CLICK(*form, QStringLiteral("Multi-Usuário"));
        CLICK(*form, kServer);
        CLICK(*form, QStringLiteral("Próximo"));
        QVERIFY(type(*form, "IP ou Host do Servidor:", "SERVIDOR"));
        CLICK(*form, QStringLiteral("Próximo"));
        page = TForm1::ServerPage;
    } else {
        CLICK(*form, QStringLiteral("Mono-Usuário"));
        CLICK(*form, kFinish);
        page = TForm1::SingleUserFinishPage;
    }

    QCOMPARE(form->currentPage(), page);
    QVERIFY(form->isVisible());
    // Exactly one error message, and it names the file's path.
    QCOMPARE(m_messages->shown().size(), 1);
    QCOMPARE(m_messages->last().kind, Messages::Kind::Error);
    QVERIFY2(m_messages->last().text.contains(QDir::toNativeSeparators(localBasePath())),
             qPrintable(m_messages->last().text));
    // No regular file appeared, and none replaced the folder.
    QVERIFY(!QFileInfo(localBasePath()).isFile());
}

void TestSetupWizard::closingWritesNothing()
{
    auto form = openWizard();
    CLICK(*form, QStringLiteral("Multi-Usuário"));
    CLICK(*form, kServer);
    CLICK(*form, QStringLiteral("Próximo"));
    QVERIFY(type(*form, "IP ou Host do Servidor:", "SERVIDOR"));
    // close() returns true when the window accepts closing.
    QVERIFY(form->close());

    QVERIFY(!QFile::exists(localBasePath()));
    QVERIFY(m_started.isEmpty());
    QVERIFY(m_messages->shown().isEmpty());
}

// ---- the database server's installer ----------------------------------

void TestSetupWizard::finishStartsTheInstallerOfTheRole_data()
{
    QTest::addColumn<QString>("role");
    QTest::addColumn<bool>("install");
    QTest::addColumn<QString>("arguments"); // empty: nothing started

    // The server role asks for three components, the client only for the client component.
    QTest::newRow("server, ticked")
        << kServer << true
        << "/VERYSILENT /NOICONS /COMPONENTS=\"SuperServerComponent, ServerComponent, ClientComponent\" /FORCE /COPYFBCLIENT";
    QTest::newRow("client, ticked") << kClient << true
                                    << "/VERYSILENT /NOICONS /COMPONENTS=\"ClientComponent\" /FORCE /COPYFBCLIENT";
    QTest::newRow("server, unticked") << kServer << false << QString();
    QTest::newRow("client, unticked") << kClient << false << QString();
}

void TestSetupWizard::finishStartsTheInstallerOfTheRole()
{
    QFETCH(QString, role);
    QFETCH(bool, install);
    QFETCH(QString, arguments);

    // An empty file is placed so the installer exists; its native path is where the expected
    // command line begins.
    const QString installer = QDir::toNativeSeparators(installFolder() + QStringLiteral("/baseinstall.exe"));
    QFile placed(installer);
    QVERIFY(placed.open(QIODevice::WriteOnly));
    placed.close();

    auto form = openWizard();
    // The route's install value is not applied by runNetworkToFinishPage; the box is set below.
    runNetworkToFinishPage(*form, {true, role, QStringLiteral("SERVIDOR"), install});
    if (QTest::currentTestFailed())
        return;
    auto *tick = onPage<QCheckBox>(*form, kInstall);
    QVERIFY(tick);
    // The box is ticked when the page opens, so only the unticked rows click it.
    QVERIFY2(tick->isChecked(), "ticked at first");
    if (!install)
        CLICK(*form, kInstall);
    QCOMPARE(tick->isChecked(), install);
    CLICK(*form, kFinish);

    if (arguments.isEmpty()) {
        QVERIFY(m_started.isEmpty());
    } else {
        QCOMPARE(m_started.size(), 1);
        // The command line is the installer path, a space, then the arguments.
        QCOMPARE(m_started.first().commandLine(), installer + " " + arguments);
        // Compared as QDir, so a difference in separators does not matter.
        QCOMPARE(QDir(m_started.first().workingFolder), QDir(installFolder()));
    }
    // The success message is shown whether or not the installer started.
    QCOMPARE(m_messages->texts(), QStringList{kSuccess});
    QVERIFY(!form->isVisible());
    // localbase.txt still holds the network line whatever happens with the installer.
    QCOMPARE(localBase(), ("SERVIDOR:" + QDir::toNativeSeparators(databasePath())).toUtf8());
}

void TestSetupWizard::missingInstallerPointsToThePackageManager()
{
#ifdef Q_OS_WIN
    QSKIP("the installer is always started on Windows");
#endif
    auto form = openWizard();
    runNetworkToFinishPage(*form, {true, kServer, QStringLiteral("SERVIDOR"), true});
    if (QTest::currentTestFailed())
        return;
    CLICK(*form, kFinish);

    QVERIFY(m_started.isEmpty());
    // Two messages: the advice about the missing installer first, then success.
    QCOMPARE(m_messages->shown().size(), 2);
    const QString advice = m_messages->shown().first().text;
    QVERIFY2(advice.contains("gerenciador de pacotes") && advice.contains("Firebird"), qPrintable(advice));
    QCOMPARE(m_messages->last().text, kSuccess);
    QVERIFY(!form->isVisible());
}

// The system's own way of starting programs, with a stand-in installer that
// notes its arguments and the folder it ran in.
void TestSetupWizard::installerCommandReallyRuns()
{
#ifdef Q_OS_WIN
    QSKIP("the stand-in installer is a shell script");
#endif
    // A shell script under the installer's name, made executable below.
    const QString installer = installFolder() + QStringLiteral("/baseinstall.exe");
    const QString report = m_root->filePath(QStringLiteral("installer-ran.txt"));
    QFile script(installer);
    QVERIFY(script.open(QIODevice::WriteOnly));
    // The script writes to a .part file and renames it, so the report appears complete at once for
    // the polling wait below.
    script.write("#!/bin/sh\n"
                 "{ pwd; for a in \"$@\"; do echo \"$a\"; done; } > \"$REPORT.part\"\n"
                 "mv \"$REPORT.part\" \"$REPORT\"\n");
    script.close();
    QVERIFY(script.setPermissions(script.permissions() | QFileDevice::ExeOwner));
    // The started process inherits REPORT and finds the report path there.
    qputenv("REPORT", QFile::encodeName(report));

    // startProcess is left unset, so the wizard uses the real process start.
    SetupServices services; // the real process start
    services.resolver = m_resolver;
    // An empty pause: nothing is recorded here.
    services.progressPause = [] {};
    TForm1 form(services);
    form.show();
    runNetworkToFinishPage(form, {true, kServer, QStringLiteral("SERVIDOR"), true});
    if (QTest::currentTestFailed())
        return;
    CLICK(form, kFinish);

    // Polls for up to 10 seconds until the script has renamed its report.
    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(report), 10000);
    QFile ran(report);
    QVERIFY(ran.open(QIODevice::ReadOnly));
    const QStringList lines = QString::fromUtf8(ran.readAll()).split('\n', Qt::SkipEmptyParts);
    // The first line is the folder it ran in, in canonical form; the quoted components value
    // arrives as one argument without its quotes.
    QCOMPARE(lines, (QStringList{QDir(installFolder()).canonicalPath(), "/VERYSILENT", "/NOICONS",
                                 "/COMPONENTS=SuperServerComponent, ServerComponent, ClientComponent", "/FORCE",
                                 "/COPYFBCLIENT"}));
    QCOMPARE(m_messages->texts(), QStringList{kSuccess});
}

// ---- this computer's address -------------------------------------------

void TestSetupWizard::hostInfoMessage_data()
{
    QTest::addColumn<QStringList>("addresses");
    QTest::addColumn<QString>("expected");

    // With several addresses the message uses the last one and the name registered for it.
    QTest::newRow("several addresses: the last one")
        << QStringList{"192.168.0.5", "10.0.0.7", "172.16.1.9"}
        << "IP deste computador: 172.16.1.9\nNome do Host deste computador: balcao.oficina";
    QTest::newRow("one address") << QStringList{"192.168.0.5"}
                                 << "IP deste computador: 192.168.0.5\nNome do Host deste computador: caixa.oficina";
    // The last address has no registered name, so the fallback text is shown.
    QTest::newRow("address without a name")
        << QStringList{"192.168.0.5", "10.9.9.9"}
        << "IP deste computador: 10.9.9.9\nNome do Host deste computador: Host inválido ou não encontrado";
    // The local name resolves to nothing, so the address part stays empty.
    QTest::newRow("name does not resolve")
        << QStringList{} << "IP deste computador: \nNome do Host deste computador: Host inválido ou não encontrado";
}

void TestSetupWizard::hostInfoMessage()
{
    QFETCH(QStringList, addresses);
    QFETCH(QString, expected);

    m_resolver->localName = QStringLiteral("BALCAO");
    // Forward entries are added only when the row has addresses.
    if (!addresses.isEmpty())
        m_resolver->addresses[QStringLiteral("BALCAO")] = addresses;
    m_resolver->names = {
        {"192.168.0.5", "caixa.oficina"}, {"10.0.0.7", "estoque.oficina"}, {"172.16.1.9", "balcao.oficina"}};

    auto form = openWizard();
    CLICK(*form, QStringLiteral("Multi-Usuário"));
    CLICK(*form, kClient);
    CLICK(*form, QStringLiteral("Próximo"));
    // The button is on the server page, and its answer comes as one information message.
    CLICK(*form, QStringLiteral("Clique aqui para saber o ip e o host deste computador"));

    QCOMPARE(m_messages->texts(), QStringList{expected});
    QCOMPARE(m_messages->last().kind, Messages::Kind::Information);
    // The page stays the same and nothing is written.
    QCOMPARE(form->currentPage(), int(TForm1::ServerPage));
    QVERIFY(!QFile::exists(localBasePath()));
}

void TestSetupWizard::systemResolverAnswersForThisComputer()
{
    // The real resolver, so its answers come from this machine's name service.
    const SystemAddressResolver resolver;
    QVERIFY(!resolver.localHostName().isEmpty());
    // Forward look-up of localhost must include the IPv4 loopback address and give only IPv4
    // addresses.
    const QStringList loopback = resolver.ipv4AddressesOf(QStringLiteral("localhost"));
    QVERIFY2(loopback.contains("127.0.0.1"), qPrintable(loopback.join(',')));
    for (const QString &address : loopback)
        QVERIFY2(!address.contains(':'), "only IPv4 addresses");
    const QString name = resolver.hostNameOf(QStringLiteral("127.0.0.1"));
    QVERIFY(!name.isEmpty());
    // A real name comes back, not the address repeated.
    QVERIFY(name != QStringLiteral("127.0.0.1"));
    // Text that is not an address gives an empty name.
    QCOMPARE(resolver.hostNameOf(QStringLiteral("not an address")), QString());
    // An ordinary machine registers no name for this loopback address; the
    // look-up must not answer with the address itself.
    QCOMPARE(resolver.hostNameOf(QStringLiteral("127.0.0.2")), QString());
    // An empty name resolves to no addresses.
    QCOMPARE(resolver.ipv4AddressesOf(QString()), QStringList());
}

QTEST_MAIN(TestSetupWizard)
#include "tst_setupwizard.moc"
