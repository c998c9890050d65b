#include "aboutforms.h"

#include "artwork.h"
#include "messages.h"
#include "principalform.h"

#include <QDesktopServices>
#include <QLabel>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPointer>
#include <QProcess>
#include <QStandardPaths>
#include <QUrl>
#include <QVBoxLayout>

namespace MakerSite {

void open(QWidget *parent, const QString &site)
{
    const QUrl url(QStringLiteral("http://") + site);
    // The handlers may run after xdg-open exits, so the QPointer lets them see a window that has
    // since been destroyed as null rather than as a dangling pointer.
    QPointer<QWidget> window(parent);
    const auto noBrowser = [window, site] { Messages::warn(window, kNoBrowser.arg(site)); };
#ifndef Q_OS_WIN
    // xdg-open starts at once even where it then finds no browser, and only
    // its exit code tells; the window is not held up while it runs.
    const QString xdgOpen = QStandardPaths::findExecutable(QStringLiteral("xdg-open"));
    if (!xdgOpen.isEmpty()) {
        // The process is a child of the window, so it goes away with it; otherwise it is removed
        // by deleteLater in the handlers below.
        auto *process = new QProcess(parent);
        QObject::connect(process, &QProcess::finished, process,
                         [process, noBrowser](int exitCode, QProcess::ExitStatus status) {
                             process->deleteLater();
                             if (status != QProcess::NormalExit || exitCode != 0)
                                 noBrowser();
                         });
        // Only FailedToStart is handled here, because Qt emits finished for every other error but
        // not for this one, so each failure is deleted and warned about exactly once.
        QObject::connect(process, &QProcess::errorOccurred, process, [process, noBrowser](QProcess::ProcessError e) {
            if (e == QProcess::FailedToStart) {
                process->deleteLater();
                noBrowser();
            }
        });
        process->start(xdgOpen, {url.toString()});
        // Returning here stops the desktop services from opening the same URL a second time.
        return;
    }
#endif
    // On Windows, or where no xdg-open is found, the result of openUrl decides the warning
    // immediately.
    if (!QDesktopServices::openUrl(url))
        noBrowser();
}

} // namespace MakerSite

TSobreForm::TSobreForm(QWidget *parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Sobre - Ordem de Serviço"));
    setWindowFlags(Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    auto *column = new QVBoxLayout(this);
    auto *picture = new QLabel(this);
    picture->setPixmap(Artwork::aboutPicture());
    picture->setAccessibleName(QStringLiteral("Tavrel"));
    picture->setCursor(Qt::PointingHandCursor);
    // The filter sends releases on the picture to eventFilter, which closes the dialog.
    picture->installEventFilter(this);
    column->addWidget(picture, 0, Qt::AlignHCenter);
    for (const QString &line : {TPrincipalForm::kMakerSite, QStringLiteral("E-mail: ") + TPrincipalForm::kMakerEmail,
                                QStringLiteral("MSN: ") + TPrincipalForm::kMakerMessenger}) {
        auto *label = new QLabel(line, this);
        QFont bold = label->font();
        bold.setBold(true);
        label->setFont(bold);
        column->addWidget(label, 0, Qt::AlignHCenter);
    }
    // The size is fixed to the layout's preferred size, so the dialog cannot be resized.
    setFixedSize(sizeHint());
}

// The filter is installed only on the picture, so any mouse release there accepts the dialog and
// is consumed; every other event goes through as usual.
bool TSobreForm::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::MouseButtonRelease) {
        accept();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

// Newest version first; the list is joined with newlines into the read-only text.
QStringList THistoricoForm::lines()
{
    return {
        QStringLiteral("Histórico de Versões - Tavrel"),
        QString(),
        QStringLiteral("v2.3"),
        QStringLiteral("* Permissões de Usuário."),
        QStringLiteral("* Envio de OS por E-mail."),
        QString(),
        QStringLiteral("v2.1"),
        QStringLiteral("* Impressão de Relatório de Estoque. Entrada e Saida de Produtos."),
        QStringLiteral("* Impressão de Relatório de Estoque Atual."),
        QStringLiteral("* Lista de todas as OS cadastradas."),
        QStringLiteral("* Sistema de Backup de Dados."),
        QString(),
        QStringLiteral("v2.0"),
        QStringLiteral("* Módulo de Vendas, com impressão de comprovante de venda."),
        QStringLiteral("* Controle de Débito de Clientes (Carnês), com impressão de Carnê."),
        QStringLiteral("* Relatório de Vendas."),
        QStringLiteral("* Relatório de Carnês Quitados."),
        QString(),
        QStringLiteral("v1.5"),
        QStringLiteral("* Agendamento de Ordem de Serviço."),
        QStringLiteral("* Controle de Cheques."),
        QStringLiteral("* Contas à Pagar."),
        QString(),
        QStringLiteral("v1.0"),
        QStringLiteral("* Cadastro de Clientes."),
        QStringLiteral("* Cadastro de Fornecedores."),
        QStringLiteral("* Cadastro e Impressão de OS."),
        QStringLiteral("* Controle de Estoque."),
        QStringLiteral("* Relatório de Estoque."),
    };
}

THistoricoForm::THistoricoForm(QWidget *parent) : QDialog(parent), m_text(new QPlainTextEdit(this))
{
    setWindowTitle(QStringLiteral("Histórico de Versões  - Tavrel"));
    m_text->setReadOnly(true);
    m_text->setAccessibleName(QStringLiteral("Histórico de Versões"));
    m_text->setPlainText(lines().join(u'\n'));
    auto *column = new QVBoxLayout(this);
    column->addWidget(m_text);
    setFixedSize(460, 420);
}
