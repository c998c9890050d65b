/*
 * A setup wizard records how this computer reaches the database by writing a connection string to
 * the local base file, and on network setups can also run the database server installer. Its five
 * pages sit in one stack and are chosen by showPage, which uses the Page value directly as the
 * stack index. From the start page, "Mono-Usuário" leads to the single-user finish page, which
 * plays a blocking progress bar and, on "Concluir", writes the single-user connection.
 * "Multi-Usuário" leads to the role choice, then to the server address, which is written as a
 * network connection, and then to the network finish page, which may install for the chosen role.
 * The role chosen on page 1 (m_role) is read again on page 3, and m_services supplies the host
 * resolver, the process starter and the progress pause.
 */
#include "wizardform.h"

#include "connectionstring.h"
#include "formlayout.h"
#include "installpaths.h"
#include "messages.h"
#include "serverinstaller.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QStackedWidget>
#include <QStatusBar>
#include <QThread>
#include <QVBoxLayout>

namespace {

// Both finish pages use this caption, and both "next" buttons use the one below it.
const QString kFinishCaption = QStringLiteral("Concluir e Fechar Janela");
const QString kNextCaption = QStringLiteral("Próximo");

// Joins the lines into one read-only text without wrapping, so each given line shows as one row
// and each empty QString shows as a blank row.
QPlainTextEdit *readOnlyText(const QStringList &lines)
{
    auto *memo = new QPlainTextEdit(lines.join(QLatin1Char('\n')));
    // A screen reader names the text by the line it opens with.
    memo->setAccessibleName(lines.value(0));
    memo->setReadOnly(true);
    memo->setLineWrapMode(QPlainTextEdit::NoWrap);
    return memo;
}

// An edit with its caption above it; the caption is also the edit's name.
QLineEdit *captionedEdit(QVBoxLayout *layout, const QString &caption)
{
    auto *label = new QLabel(caption);
    auto *edit = new QLineEdit;
    label->setBuddy(edit);
    edit->setAccessibleName(caption);
    layout->addWidget(label);
    layout->addWidget(edit);
    return edit;
}

} // namespace

// The flags leave out the maximise button, which suits the fixed size set below.
TForm1::TForm1(SetupServices services, QWidget *parent)
    : QMainWindow(parent, Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint
                              | Qt::WindowCloseButtonHint),
      m_services(std::move(services))
{
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QStringLiteral("Assistente de Configuração - Tavrel"));

    m_pages = new QStackedWidget;
    m_pages->setObjectName(QStringLiteral("PageControl1"));
    // The order of these calls sets each page's index (start 0, role 1, server 2, network finish
    // 3, single-user finish 4), and showPage and the click handlers depend on that order.
    m_pages->addWidget(createStartPage());
    m_pages->addWidget(createRolePage());
    m_pages->addWidget(createServerPage());
    m_pages->addWidget(createNetworkFinishPage());
    m_pages->addWidget(createSingleUserFinishPage());
    setCentralWidget(m_pages);

    auto *status = new QLabel(QStringLiteral("Assistente de configuração do sistema Tavrel - Meridel"));
    status->setObjectName(QStringLiteral("StatusBar1"));
    statusBar()->setSizeGripEnabled(false);
    statusBar()->addWidget(status, 1);

    showPage(StartPage);
    // This comes before centring so that rect() already has the final 700 by 440 size. The
    // window's own centre is subtracted from the centre of the available area, and with no screen
    // the window stays where it was put.
    setFixedSize(700, 440);
    if (const QScreen *where = screen())
        move(where->availableGeometry().center() - rect().center());
}

// The stack index is returned as is, so it matches the Page values.
int TForm1::currentPage() const
{
    return m_pages->currentIndex();
}

QWidget *TForm1::createStartPage()
{
    auto *page = new QWidget;
    auto *layout = new QVBoxLayout(page);
    layout->addWidget(readOnlyText({
        QStringLiteral("Este assistente lhe ajudará a configurar os sistema OS - Tavrel em seu computador."),
        QString(),
        QStringLiteral("Abaixo temos duas opções: Mono-Usuário e Multi-Usuário."),
        QStringLiteral("Mono-Usuário: Escolha esta opção caso você tenha somente um computador. Com isso o banco de"),
        QStringLiteral("dados ficará neste computador e o sistema não funcionará em rede."),
        QString(),
        QStringLiteral(
            "Multi-Usuário - Escolha essa opção caso você for utilizar o sistema em rede, com isso você irá para"),
        QStringLiteral("uma tela onde selecionará se este computador será o servidor de banco de dados ou somente"),
        QStringLiteral(
            "um computador cliente que se conectará no servidor. Esta opção se você tiver mais de um computador"),
        QStringLiteral("e for acessar o sistema de vários computadores."),
    }));
    QPushButton *mono = FormLayout::button(QStringLiteral("Mono-Usuário"));
    QPushButton *multi = FormLayout::button(QStringLiteral("Multi-Usuário"));
    connect(mono, &QPushButton::clicked, this, &TForm1::MonoUsuarioClick);
    connect(multi, &QPushButton::clicked, this, &TForm1::MultiUsuarioClick);
    layout->addLayout(FormLayout::buttonRow({}, {mono, multi}));
    return page;
}

QWidget *TForm1::createRolePage()
{
    auto *page = new QWidget;
    auto *layout = new QVBoxLayout(page);
    layout->addWidget(readOnlyText({
        QStringLiteral("Abaixo tem-se duas opções: Servidor e Cliente."),
        QStringLiteral(
            "Servidor: Escolha esta opção se este for o computador onde ficará o banco de dados. Os demais "),
        QStringLiteral("computadores (Clientes) se conectarão neste computador para salvar todos os dados no banco de"),
        QStringLiteral("dados. Obs.: Só pode haver 1 computador servidor."),
        QStringLiteral(
            "Cliente: Escolha esta opção se este for um computador que se conectará com o banco de dados em"),
        QStringLiteral(
            "outro computador (no Servidor). Escolhendo esta opção o banco de dados não irá ser intalado neste"),
        QStringLiteral("computador. Obs.: Poderá ter até 20 computadores clientes."),
    }));

    const QString choiceCaption = QStringLiteral("Escolha uma opção:");
    auto *choice = new QGroupBox(choiceCaption);
    choice->setAccessibleName(choiceCaption);
    auto *choiceLayout = new QVBoxLayout(choice);
    // The group is exclusive and starts with nothing checked, so checkedId() stays -1 until the
    // user picks a role.
    m_role = new QButtonGroup(this);
    const QStringList roles{QStringLiteral("Servidor - Sistema com Banco de Dados."),
                            QStringLiteral("Cliente - Somente o sistema.")};
    for (int i = 0; i < roles.size(); ++i) {
        auto *radio = new QRadioButton(roles[i]);
        radio->setAccessibleName(roles[i]);
        // Each radio's id is its index in roles, 0 for server and 1 for client, and
        // ConcluirNetworkClick reads this id back to choose the role.
        m_role->addButton(radio, i);
        choiceLayout->addWidget(radio);
    }
    layout->addWidget(choice);

    QPushButton *next = FormLayout::button(kNextCaption);
    connect(next, &QPushButton::clicked, this, &TForm1::ProximoRoleClick);
    layout->addLayout(FormLayout::buttonRow({}, {next}));
    return page;
}

QWidget *TForm1::createServerPage()
{
    auto *page = new QWidget;
    auto *layout = new QVBoxLayout(page);
    layout->addWidget(readOnlyText({
        QStringLiteral("Abaixo colocaremos o ip do servidor onde se encontra o banco de dados."),
        QString(),
        QStringLiteral("No primeiro campo abaixo coloque o IP ou o Host do servidor."),
        QStringLiteral("Coloque o IP caso o ip do servidor for físico. Coloque o Host caso o ip do servidor for DHCP."),
    }));

    // ProximoServerClick reads this box when "Próximo" is pressed.
    m_serverEdit = captionedEdit(layout, QStringLiteral("IP ou Host do Servidor:"));
    QLineEdit *databasePath =
        captionedEdit(layout, QStringLiteral("Aqui está o endereço do banco de dados. Não poderá ser alterado."));
    // The path is only displayed here; nothing reads this edit back.
    databasePath->setText(InstallPaths::databaseFile());
    databasePath->setReadOnly(true);
    // Base is replaced with Midlight so the box looks locked while its text can still be selected
    // and copied.
    QPalette readOnlyColours = databasePath->palette();
    readOnlyColours.setColor(QPalette::Base, readOnlyColours.color(QPalette::Midlight));
    databasePath->setPalette(readOnlyColours);

    QPushButton *hostInfo = FormLayout::button(QStringLiteral("Clique aqui para saber o ip e o host deste computador"));
    QPushButton *next = FormLayout::button(kNextCaption);
    connect(hostInfo, &QPushButton::clicked, this, &TForm1::HostInfoClick);
    connect(next, &QPushButton::clicked, this, &TForm1::ProximoServerClick);
    layout->addLayout(FormLayout::buttonRow({}, {hostInfo, next}));
    return page;
}

QWidget *TForm1::createNetworkFinishPage()
{
    auto *page = new QWidget;
    auto *layout = new QVBoxLayout(page);
    layout->addWidget(readOnlyText({
        QStringLiteral("Com isso concluímos a configuração do sistema."),
        QString(),
        QStringLiteral("Se for a primeira vez que você configura este Assistente neste computador deixa a opção "),
        QStringLiteral("[Instalar Gerenciador dos Dados] marcada."),
        QString(),
        QStringLiteral("Caso você já tenha configurado o Assistente neste computador e automáticamente já instalado "),
        QStringLiteral("o Gerenciador dos Dados, desmarque a opção abaixo."),
    }));

    const QString installCaption = QStringLiteral("Instalar Gerenciador dos Dados");
    m_installCheck = new QCheckBox(installCaption);
    m_installCheck->setAccessibleName(installCaption);
    // Starts checked, because the page text tells first-time users to leave it that way.
    m_installCheck->setChecked(true);
    layout->addWidget(m_installCheck);

    QPushButton *finish = FormLayout::button(kFinishCaption);
    connect(finish, &QPushButton::clicked, this, &TForm1::ConcluirNetworkClick);
    layout->addLayout(FormLayout::buttonRow({}, {finish}));
    return page;
}

QWidget *TForm1::createSingleUserFinishPage()
{
    auto *page = new QWidget;
    auto *layout = new QVBoxLayout(page);
    layout->addStretch();
    m_configuringLabel = new QLabel(QStringLiteral("Configurando Sistema..."));
    m_configuringLabel->setAlignment(Qt::AlignCenter);
    layout->addWidget(m_configuringLabel);
    // The range is 0 to 100 so SingleUserPageShow advances the bar by one for each of its 100
    // steps.
    m_progress = new QProgressBar;
    m_progress->setRange(0, 100);
    m_progress->setValue(0);
    m_progress->setTextVisible(false);
    m_progress->setAccessibleName(QStringLiteral("Configurando Sistema..."));
    layout->addWidget(m_progress);
    layout->addStretch();

    QPushButton *finish = FormLayout::button(kFinishCaption);
    connect(finish, &QPushButton::clicked, this, &TForm1::ConcluirSingleUserClick);
    layout->addLayout(FormLayout::buttonRow({}, {finish}));
    return page;
}

void TForm1::showPage(Page page)
{
    m_pages->setCurrentIndex(page);
}

// On failure the reason is shown as an error and false is returned, so every caller stays on its
// current page instead of moving on or closing.
bool TForm1::writeLocalBase(const QString &connection)
{
    QString failure;
    if (ConnectionString::writeTo(InstallPaths::localBaseFile(), connection, &failure))
        return true;
    Messages::error(this, failure);
    return false;
}

// Page 0 "Mono-Usuário": straight to the single-user finish.
void TForm1::MonoUsuarioClick()
{
    // The page is switched first so it is on screen while the blocking progress runs. The
    // single-user connection is only written later, when "Concluir" is pressed.
    showPage(SingleUserFinishPage);
    SingleUserPageShow();
}

// Page 0 "Multi-Usuário": choose the workstation's role.
void TForm1::MultiUsuarioClick()
{
    showPage(RolePage);
}

// Page 1 "Próximo".
void TForm1::ProximoRoleClick()
{
    // -1 means no radio is checked, so this check is what guarantees the role is 0 or 1 when it is
    // read on page 3.
    if (m_role->checkedId() < 0) {
        Messages::inform(this, QStringLiteral("Para prosseguir escolha uma opção."));
        return;
    }
    showPage(ServerPage);
}

// Page 2: tells this computer's address and name, for typing them on the
// other workstations.
void TForm1::HostInfoClick()
{
    // m_services must supply a resolver, because it is dereferenced here.
    Messages::inform(this, HostLookup::thisComputerMessage(*m_services.resolver));
}

// Page 2 "Próximo": the server's address goes to localbase.txt.
void TForm1::ProximoServerClick()
{
    // Only an empty box is refused; the text is used exactly as typed, without trimming.
    const QString host = m_serverEdit->text();
    if (host.isEmpty()) {
        Messages::inform(this, QStringLiteral("Digite o Endereço IP ou Host do Servidor do Banco de Dados."));
        return;
    }
    // The same network connection is written whichever role was chosen. If writing fails, the
    // error has already been shown and the page does not advance.
    if (!writeLocalBase(ConnectionString::network(host)))
        return;
    showPage(NetworkFinishPage);
}

// Page 3 "Concluir e Fechar Janela".
void TForm1::ConcluirNetworkClick()
{
    if (m_installCheck->isChecked()) {
        // Id 0 maps to Server and any other id to Client. Because ProximoRoleClick already
        // required a choice, the id here is 0 or 1.
        const auto role = m_role->checkedId() == 0 ? WorkstationRole::Server : WorkstationRole::Client;
        const ServerInstaller installer(m_services.startProcess);
        // Only the "installer not in this system" outcome gets its own message; every other
        // outcome goes straight on to the success message and closing.
        if (installer.install(role) == ServerInstaller::Outcome::NotInThisSystem)
            Messages::inform(this, QStringLiteral("O instalador do Gerenciador dos Dados (baseinstall.exe) não existe "
                                                  "neste sistema. Instale o servidor de banco de dados Firebird pelo "
                                                  "gerenciador de pacotes do sistema (por exemplo, o pacote "
                                                  "firebird3.0-server) e depois abra o sistema."));
    }
    // This is shown even when the install box is unchecked, so a later run of the wizard can just
    // rewrite the connection.
    Messages::inform(this, QStringLiteral("Sistema configurado com sucesso!"));
    close();
}

// Page 4 "Concluir e Fechar Janela": the database lives on this computer.
void TForm1::ConcluirSingleUserClick()
{
    // The window closes only after the connection is written; otherwise the error is shown and the
    // page stays open for another try.
    if (writeLocalBase(ConnectionString::singleUser()))
        close();
}

// Page 4 shown: about five seconds of progress, blocking the window.
void TForm1::SingleUserPageShow()
{
    // No events are processed during the loop below, so the page is painted now; without this it
    // would appear only after the loop.
    repaint();
    for (int step = 1; step <= 100; ++step) {
        m_progress->setValue(step);
        // Each step is repainted directly because the event loop is blocked. 100 steps at 50 ms
        // gives about five seconds, unless the services provide a pause, which then replaces the
        // sleep.
        m_progress->repaint();
        if (m_services.progressPause)
            m_services.progressPause();
        else
            QThread::msleep(50);
    }
    // The bar is reset to empty and the label reports that the system is configured.
    m_progress->setValue(0);
    m_configuringLabel->setText(QStringLiteral("Sistema Configurado!"));
}
