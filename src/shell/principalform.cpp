/*
 * Builds the shop's main window: a menu bar, an icon bar above a background picture, a bottom tool
 * bar for minimized windows, and a three-panel status bar. The first time the window is shown, it
 * runs the start sequence. startUp reads the connection string, connects, opens the start datasets
 * and loads the logins, then disables this window and shows the login window. Afterwards
 * applyLogin disables the items the user may not use, re-enables the window and installs the
 * permission check other windows use. Menu and pop-up actions are kept in maps keyed by
 * "Menu/Item" path and by caption, so the Permissions table can find them.
 */
#include "principalform.h"

#include "aboutforms.h"
#include "dm.h"
#include "iconbar.h"
#include "installpaths.h"
#include "localbase.h"
#include "loginform.h"
#include "messages.h"
#include "modules.h"
#include "permissions.h"
#include "startproblem.h"
#include "toolbarminimizer.h"

#include <QApplication>
#include <QCloseEvent>
#include <QLabel>
#include <QMenuBar>
#include <QPainter>
#include <QStatusBar>
#include <QToolBar>
#include <QVBoxLayout>

// Points to the first main window constructed and is cleared by that window's destructor.
// siteOpener reads it when it is called, not when it is created.
TPrincipalForm *PrincipalForm = nullptr;

namespace {

// The window's background picture; the mouse on it resets the icon bar.
class Background : public QWidget
{
public:
    Background(IconBar *bar, QWidget *parent) : QWidget(parent), m_bar(bar)
    {
        setAccessibleName(QStringLiteral("Fundo"));
        setMouseTracking(true);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        // The picture is rebuilt only when the widget's size changed; other repaints reuse the
        // cached pixmap.
        if (m_picture.size() != size())
            m_picture = Artwork::background(size());
        QPainter(this).drawPixmap(0, 0, m_picture);
    }
    void enterEvent(QEnterEvent *event) override
    {
        // The mouse reaching the background has left the icon bar, so the bar resets its icons.
        m_bar->resetIcons();
        QWidget::enterEvent(event);
    }

private:
    IconBar *m_bar;
    QPixmap m_picture;
};

} // namespace

// Returned by reference, so a caller may assign another function. showFinancePopup always goes
// through it; the default pops the menu up at the given point.
std::function<void(QMenu *, const QPoint &)> &TPrincipalForm::popupShower()
{
    static std::function<void(QMenu *, const QPoint &)> shower = [](QMenu *menu, const QPoint &at) { menu->popup(at); };
    return shower;
}

std::function<void(const QString &)> &TPrincipalForm::siteOpener()
{
    // Like popupShower, this is replaceable by assignment. The default opens the site with
    // PrincipalForm as the parent.
    static std::function<void(const QString &)> opener = [](const QString &site) {
        MakerSite::open(PrincipalForm, site);
    };
    return opener;
}

TPrincipalForm::TPrincipalForm(QWidget *parent) : QMainWindow(parent)
{
    // Only the first window constructed claims the global; a later one leaves it untouched.
    if (!PrincipalForm)
        PrincipalForm = this;
    setWindowTitle(kCaption);
    setAccessibleName(kCaption);

    auto *central = new QWidget(this);
    auto *column = new QVBoxLayout(central);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    m_iconBar = new IconBar(central);
    column->addWidget(m_iconBar);
    // The background takes stretch 1, so it fills everything below the icon bar.
    column->addWidget(new Background(m_iconBar, central), 1);
    setCentralWidget(central);

    auto *toolBar = new QToolBar(QStringLiteral("Janelas minimizadas"), this);
    toolBar->setAccessibleName(QStringLiteral("Janelas minimizadas"));
    toolBar->setMovable(false);
    toolBar->setFloatable(false);
    addToolBar(Qt::BottomToolBarArea, toolBar);
    m_minimizer = new ToolbarMinimizer(toolBar, this);

    buildMenu();
    buildIconBar();
    buildStatusBar();
}

TPrincipalForm::~TPrincipalForm()
{
    // The permission callback installed by applyLogin captures this. Clearing it keeps Modules
    // from calling into a destroyed window.
    Modules::setPermission(nullptr);
    if (PrincipalForm == this)
        PrincipalForm = nullptr;
}

void TPrincipalForm::setLoginForm(TLoginForm *login)
{
    m_login = login;
}

QAction *TPrincipalForm::addItem(QMenu *menu, const QString &menuCaption, const QString &caption,
                                 std::function<void()> handler)
{
    QAction *action = menu->addAction(caption);
    connect(action, &QAction::triggered, this, [handler = std::move(handler)] { handler(); });
    // The key is "Menu/Item", for example "Cadastros/Clientes". It must equal a path in
    // Permission::menuItems for applyLogin to find the action.
    m_menuItems.insert(menuCaption + u'/' + caption, action);
    return action;
}

void TPrincipalForm::buildMenu()
{
    // open builds one closure per window class. The menu items check no permission themselves:
    // applyLogin disables those the user lacks.
    const auto open = [this](const QString &windowClass) { return [this, windowClass] { openModule(windowClass); }; };

    QMenu *arquivo = menuBar()->addMenu(QStringLiteral("Arquivo"));
    addItem(arquivo, QStringLiteral("Arquivo"), QStringLiteral("Configurações"), open(QStringLiteral("TConfigForm")));
    arquivo->addSeparator();
    addItem(arquivo, QStringLiteral("Arquivo"), QStringLiteral("Sair"), [this] { quit(); });

    QMenu *cadastros = menuBar()->addMenu(QStringLiteral("Cadastros"));
    addItem(cadastros, QStringLiteral("Cadastros"), QStringLiteral("Clientes"),
            open(QStringLiteral("TListaClientesForm")));
    addItem(cadastros, QStringLiteral("Cadastros"), QStringLiteral("Fornecedores"), open(QStringLiteral("TForneForm")));
    addItem(cadastros, QStringLiteral("Cadastros"), QStringLiteral("Estoque"), open(QStringLiteral("TProdForm")));
    cadastros->addSeparator();
    addItem(cadastros, QStringLiteral("Cadastros"), QStringLiteral("Usuários"),
            open(QStringLiteral("TCadUsuarioForm")));

    QMenu *vendas = menuBar()->addMenu(QStringLiteral("Vendas"));
    addItem(vendas, QStringLiteral("Vendas"), QStringLiteral("VENDAS"), open(QStringLiteral("TVendasForm")));
    vendas->addSeparator();
    addItem(vendas, QStringLiteral("Vendas"), QStringLiteral("Relatório de Vendas"),
            open(QStringLiteral("TListaVendasForm")));

    QMenu *financeiro = menuBar()->addMenu(QStringLiteral("Financeiro"));
    // The caption without the accent yields the path "Financeiro/Contas a Pagar" that the TCONTAS
    // entry names. The pop-up below uses "Contas à Pagar".
    addItem(financeiro, QStringLiteral("Financeiro"), QStringLiteral("Contas a Pagar"),
            open(QStringLiteral("TFinForm")));
    addItem(financeiro, QStringLiteral("Financeiro"), QStringLiteral("Controle de Cheques"),
            open(QStringLiteral("TChequesForm")));
    financeiro->addSeparator();
    addItem(financeiro, QStringLiteral("Financeiro"), QStringLiteral("Carnês - Débitos de Clientes"),
            open(QStringLiteral("TListaCarneForm")));

    QMenu *os = menuBar()->addMenu(QStringLiteral("OS"));
    addItem(os, QStringLiteral("OS"), QStringLiteral("Controle de Ordem de Serviço"),
            open(QStringLiteral("TOrdemservForm")));
    addItem(os, QStringLiteral("OS"), QStringLiteral("Ordens de Serviço [Lista]"),
            open(QStringLiteral("TListaOSForm")));
    addItem(os, QStringLiteral("OS"), QStringLiteral("Agenda de Ordens de Serviço"),
            open(QStringLiteral("TAgendaOSForm")));
    os->addSeparator();
    addItem(os, QStringLiteral("OS"), QStringLiteral("OS em Branco"), open(QStringLiteral("OSEmBranco")));

    QMenu *relatorios = menuBar()->addMenu(QStringLiteral("Relatórios"));
    addItem(relatorios, QStringLiteral("Relatórios"), QStringLiteral("Relatório de Estoque"),
            open(QStringLiteral("TRelForm")));
    addItem(relatorios, QStringLiteral("Relatórios"), QStringLiteral("Relatório de Vendas"),
            open(QStringLiteral("TListaVendasForm")));
    addItem(relatorios, QStringLiteral("Relatórios"), QStringLiteral("Carnês Quitados (Parcelas)"),
            open(QStringLiteral("TListaCarneQuiForm")));

    QMenu *sobre = menuBar()->addMenu(QStringLiteral("Sobre"));
    addItem(sobre, QStringLiteral("Sobre"), QStringLiteral("Meridel"), [] { siteOpener()(kMakerSite); });
    addItem(sobre, QStringLiteral("Sobre"), QStringLiteral("Histórico das Versões"), [this] {
        // The dialog lives on the stack only until execModal returns.
        THistoricoForm history(this);
        Messages::execModal(&history);
    });
    sobre->addSeparator();
    addItem(sobre, QStringLiteral("Sobre"), QStringLiteral("Sobre"), [this] {
        TSobreForm about(this);
        Messages::execModal(&about);
    });

    // Parented to the window, so it lives as long as the window does. Its actions are kept by
    // caption in m_popupItems.
    m_financePopup = new QMenu(this);
    m_financePopup->setAccessibleName(QStringLiteral("Financeiro"));
    const auto popup = [this](const QString &caption, const QString &windowClass) {
        QAction *a = m_financePopup->addAction(caption);
        connect(a, &QAction::triggered, this, [this, windowClass] { openModule(windowClass); });
        m_popupItems.insert(caption, a);
    };
    // These captions must equal Permission::popupItems exactly, or applyLogin will not find them.
    popup(QStringLiteral("Contas à Pagar"), QStringLiteral("TFinForm"));
    popup(QStringLiteral("Controle de Cheques"), QStringLiteral("TChequesForm"));
    m_financePopup->addSeparator();
    popup(QStringLiteral("Carnês - Débitos de Clientes"), QStringLiteral("TListaCarneForm"));
}

void TPrincipalForm::buildIconBar()
{
    using Artwork::Icon;
    // Each icon opens the window of its menu item (the finance icon, its pop-up).
    struct IconDef {
        Icon picture;
        QString name;
        QString hint;
        QString permission;
        QString windowClass;
    };
    // The finance icon has an empty permission and window class. The click handler reads that as
    // "show the finance pop-up", whose items were disabled at login. The other icons check the
    // permission again on each click.
    const IconDef icons[] = {
        {Icon::Vendas, QStringLiteral("Vendas"), QString(), QStringLiteral("TVENDAS"), QStringLiteral("TVendasForm")},
        {Icon::Clientes, QStringLiteral("Lista de Clientes"), QStringLiteral("Lista de Clientes"),
         QStringLiteral("TCLIENTE"), QStringLiteral("TListaClientesForm")},
        {Icon::Fornecedores, QStringLiteral("Lista de Fornecedores"), QStringLiteral("Lista de Fornecedores"),
         QStringLiteral("TFORNECEDORES"), QStringLiteral("TForneForm")},
        {Icon::Financeiro, QStringLiteral("Financeiro"), QString(), QString(), QString()},
        {Icon::Ordens, QStringLiteral("Ordens de Serviço"), QStringLiteral("Ordens de Serviço"),
         QStringLiteral("TCONTROLEOS"), QStringLiteral("TOrdemservForm")},
        {Icon::Agenda, QStringLiteral("Agendamento de Ordens de Serviço"),
         QStringLiteral("Agendamento de Ordens de Serviço"), QStringLiteral("TAGENDAOS"),
         QStringLiteral("TAgendaOSForm")},
        {Icon::Estoque, QStringLiteral("Controle de Estoque"), QStringLiteral("Controle de Estoque"),
         QStringLiteral("TPRODUTOS"), QStringLiteral("TProdForm")},
        {Icon::Relatorios, QStringLiteral("Relatórios de Estoque"), QStringLiteral("Relatórios de Estoque"),
         QStringLiteral("TRELESTOQUE"), QStringLiteral("TRelForm")},
    };
    for (const IconDef &def : icons) {
        BarIcon *icon = m_iconBar->addIcon(def.picture, def.name, def.hint);
        // def is captured by value, so each icon's handler keeps its own copy after the loop ends.
        connect(icon, &BarIcon::clicked, this, [this, def] {
            if (def.windowClass.isEmpty())
                showFinancePopup();
            else
                iconClicked(def.permission, def.windowClass);
        });
    }
    m_iconBar->finish();
}

void TPrincipalForm::buildStatusBar()
{
    // The third panel starts empty and shows the login name after applyLogin.
    const QString texts[3] = {QStringLiteral("Meridel - ") + kMakerSite, kMakerEmail, QString()};
    const QString names[3] = {QStringLiteral("Fabricante"), QStringLiteral("Suporte"), QStringLiteral("Usuário")};
    for (int i = 0; i < 3; ++i) {
        m_panels[i] = new QLabel(texts[i], this);
        m_panels[i]->setAccessibleName(names[i]);
        m_panels[i]->setFrameShape(QFrame::Panel);
        m_panels[i]->setFrameShadow(QFrame::Sunken);
        // The first two panels take stretch 2 and the user panel 1, so the user panel gets the
        // smallest share of the status bar's width.
        statusBar()->addWidget(m_panels[i], i == 2 ? 1 : 2);
    }
    m_panels[1]->setAlignment(Qt::AlignCenter);
}

QAction *TPrincipalForm::menuItem(const QString &path) const
{
    return m_menuItems.value(path);
}
QAction *TPrincipalForm::popupItem(const QString &caption) const
{
    return m_popupItems.value(caption);
}
BarIcon *TPrincipalForm::icon(int position) const
{
    // Positions count from 1, so icon(1) is the Vendas icon.
    return m_iconBar->icons().value(position - 1);
}
QString TPrincipalForm::signedInLogin() const
{
    // Reads the login name back from the status panel. It is empty until applyLogin has run.
    return m_panels[2]->text();
}

void TPrincipalForm::showEvent(QShowEvent *event)
{
    QMainWindow::showEvent(event);
    // showEvent comes again, for example after a restore from minimized. m_started makes the start
    // sequence run only once.
    if (!m_started) {
        m_started = true;
        startUp();
    }
}

bool TPrincipalForm::startUp()
{
    const QString localBase = InstallPaths::localBaseFile();
    QString problem;
    QString database;
    try {
        // Each step runs only while no problem has been recorded, so the first failure's message
        // is the one shown.
        database = LocalBase::readConnectionString(localBase);
    } catch (const fb::Error &e) {
        problem = StartProblem::unreadableLocalBase(localBase, e.message());
    }
    // A readable but empty connection string is a problem of its own, reported before any connect
    // is attempted.
    if (problem.isEmpty() && database.isEmpty())
        problem = StartProblem::emptyLocalBase(localBase);
    if (problem.isEmpty()) {
        try {
            DM->connect(database);
        } catch (const fb::Error &e) {
            problem = StartProblem::cannotConnect(database, e.message());
        }
    }
    if (problem.isEmpty()) {
        try {
            // loadLogins is in the same try block, so a failure reading the logins is reported as
            // unreadable tables.
            DM->openStartDatasets();
            if (m_login)
                m_login->loadLogins();
        } catch (const fb::Error &e) {
            problem = StartProblem::cannotReadTables(database, e.message());
        }
    }
    if (!problem.isEmpty()) {
        // Without a database there is nothing the shop can do here: say why
        // and what to do, and end.
        m_startFailed = true;
        Messages::error(this, problem);
        // close() triggers closeEvent, which closes whatever datasets and connection were opened.
        close();
        // The message loop may not be running yet (the window is first shown
        // before it starts): end the program once it does.
        QMetaObject::invokeMethod(
            qApp, [] { QCoreApplication::exit(1); }, Qt::QueuedConnection);
        return false;
    }
    // The main window stays disabled until applyLogin, so only the login window accepts input.
    setEnabled(false);
    if (m_login) {
        m_login->show();
        m_login->raise();
        m_login->activateWindow();
    }
    return true;
}

void TPrincipalForm::applyLogin()
{
    // Relies on UsuariosQuery already standing on the signed-in user's row.
    Dataset &users = *DM->UsuariosQuery;
    for (const Permission &p : Permissions::all()) {
        if (Permissions::grants(users, p.column))
            continue;
        // Only disables: an item whose permission is granted keeps its current state. Each path
        // and caption must be a key stored when the menu was built.
        for (const QString &path : p.menuItems)
            m_menuItems.value(path)->setEnabled(false);
        for (const QString &caption : p.popupItems)
            m_popupItems.value(caption)->setEnabled(false);
    }
    setEnabled(true);
    // The user's id is kept so each later check can re-read that row.
    m_signedInUser = users.field(QStringLiteral("IDUSUARIO")).asInteger();
    m_panels[2]->setText(users.field(QStringLiteral("LOGIN")).asString());
    // From now on a button inside a window that opens another register's
    // window asks for the user's permission for that window.
    Modules::setPermission([this](const QString &windowClass) {
        const QString column = Permissions::columnForWindow(windowClass);
        return column.isEmpty() || signedInUserMay(column);
    });
}

bool TPrincipalForm::signedInUserMay(const QString &permissionColumn)
{
    Dataset &users = *DM->UsuariosQuery;
    // Re-querying means a permission changed after login counts at once. If the row is gone, there
    // is no current row and grants refuses.
    users.reopen(QStringLiteral("select * from usuarios where idusuario=?"), {m_signedInUser});
    return Permissions::grants(users, permissionColumn);
}

void TPrincipalForm::iconClicked(const QString &permissionColumn, const QString &windowClass)
{
    bool may = false;
    // If the query fails, no window is opened and no denial is shown.
    if (!Messages::attempt(this, [&] { may = signedInUserMay(permissionColumn); }))
        return;
    if (!may) {
        Messages::inform(this, QStringLiteral("Permissão Negada!"));
        return;
    }
    openModule(windowClass);
}

void TPrincipalForm::openModule(const QString &windowClass)
{
    // The window's subsystem prepares its datasets and shows a database error itself.
    Modules::openFromMainWindow(windowClass, this);
}

void TPrincipalForm::showFinancePopup()
{
    popupShower()(m_financePopup, kFinancePopupPosition);
}

void TPrincipalForm::closeDatabase()
{
    if (!DM)
        return;
    // Closing is wrapped in Messages::attempt rather than left to throw out of closeEvent.
    Messages::attempt(this, [] { DM->closeAll(); });
}

void TPrincipalForm::quit()
{
    close();
}

void TPrincipalForm::closeEvent(QCloseEvent *event)
{
    // Every dataset, then the connection (committing what is open), then the end.
    closeDatabase();
    // The login window is a separate top-level window, so it is hidden here.
    if (m_login)
        m_login->hide();
    // The close is accepted even when closing the database failed.
    event->accept();
    QMainWindow::closeEvent(event);
}
