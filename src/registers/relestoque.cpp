/*
 * Builds the stock-movement window from a type choice, a date period, a grid over the shared
 * dataset DM->ProdEntQuery, and buttons to filter and to print. Filtering and printing both build
 * their SQL from the same controls through currentStatement, so the report lists the movements the
 * grid shows for that choice. Rows are coloured by their TIPO value. The constructor runs the
 * filter once, so the window opens on today's period rather than on whatever the dataset held.
 */
#include "relestoque.h"

#include "brformat.h"
#include "dataset.h"
#include "dbcontrols.h"
#include "dbgrid.h"
#include "dm.h"
#include "firebird.h"
#include "formlayout.h"
#include "messages.h"
#include "produtosui.h"
#include "relestoqueimp.h"

#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

QDateEdit *datePicker()
{
    // Both pickers start on today, so the default period is a single day. Dates appear as
    // dd/MM/yyyy with a calendar popup.
    auto *picker = new QDateEdit(QDate::currentDate());
    picker->setLocale(BrFormat::locale());
    picker->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    picker->setCalendarPopup(true);
    return picker;
}

} // namespace

TRelForm::TRelForm(QWidget *mainWindow)
    : ListWindow(mainWindow, QStringLiteral("Relatório de Estoque - Entrada / Saida"))
{
    setObjectName(QStringLiteral("TRelForm"));
    setWindowFlag(Qt::WindowMaximizeButtonHint, false);

    m_type = new RadioGroup(QStringLiteral("Tipo"));
    m_type->setItems(
        {QStringLiteral("Todos"), QStringLiteral("Entrada de Produto"), QStringLiteral("Saída de Produto")});
    // movementStatement reads this index directly, so the order of the items decides which filter
    // each choice selects.
    m_type->setItemIndex(Todos);

    auto *period = new QGridLayout;
    m_first = datePicker();
    m_last = datePicker();
    auto *periodLabel = new QLabel(QStringLiteral("Data de Entrada/Saida"));
    // Buddies and accessible names tie each label to its picker for keyboard and screen-reader
    // users.
    periodLabel->setBuddy(m_first);
    m_first->setAccessibleName(QStringLiteral("Data de Entrada/Saida"));
    auto *to = new QLabel(QStringLiteral("à"));
    to->setBuddy(m_last);
    m_last->setAccessibleName(QStringLiteral("à"));
    period->addWidget(periodLabel, 0, 0, 1, 3);
    period->addWidget(m_first, 1, 0);
    period->addWidget(to, 1, 1);
    period->addWidget(m_last, 1, 2);
    auto *filter = FormLayout::button(QStringLiteral("Filtrar [Estoque]"), this);
    auto *print = FormLayout::button(QStringLiteral("Imprimir"), this);
    period->addWidget(filter, 2, 0);
    period->addWidget(print, 2, 2);

    auto *choices = new QHBoxLayout;
    choices->addWidget(m_type);
    choices->addLayout(period);
    choices->addStretch();

    m_grid = new DBGrid;
    m_grid->setAccessibleName(QStringLiteral("Movimentos"));
    // TIPO is not among these six columns, yet the row colour still reads it from the model.
    m_grid->bind(DM->ProdEntQuery, {{QStringLiteral("Data Entrada / Saida"), QStringLiteral("DATACAD")},
                                    {QStringLiteral("Cod. Produto"), QStringLiteral("NPROD")},
                                    {QStringLiteral("Descrição"), QStringLiteral("DESCRICAO")},
                                    {QStringLiteral("Qtde Entrada / Saida"), QStringLiteral("QTDEENT")},
                                    {QStringLiteral("Fornecedor"), QStringLiteral("NOMEFORNE")},
                                    {QStringLiteral("Observação"), QStringLiteral("OBS")}});
    m_grid->setColumnWidth(0, 125);
    m_grid->setColumnWidth(2, 220);
    m_grid->setColumnWidth(3, 125);
    // Entries are drawn in blue and exits in red. Any other TIPO value returns nullopt and keeps
    // the grid's default colour.
    m_grid->setRowColour([this](int row) -> std::optional<QColor> {
        const QString type = m_grid->datasetModel()->value(row, QStringLiteral("TIPO")).toString();
        if (type == QLatin1String("entrada"))
            return QColor(0, 0, 255);
        if (type == QLatin1String("saida"))
            return QColor(255, 0, 0);
        return std::nullopt;
    });

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(choices);
    layout->addWidget(m_grid, 1);
    // The window has a fixed 780 by 460 size, and its maximize button is removed above.
    setFixedSize(780, 460);

    connect(filter, &QPushButton::clicked, this, &TRelForm::filtrar);
    connect(print, &QPushButton::clicked, this, &TRelForm::imprimir);

    // The window opens on today's movements of every type.
    filtrar();
}

QString TRelForm::movementStatement(int type, const QDate &first, const QDate &last)
{
    // Dates are written as yyyy/MM/dd whatever the pickers display. Since between includes both
    // ends, the first and last days are both part of the period.
    const QString period =
        QStringLiteral("datacad between \"%1\" and \"%2\"")
            .arg(first.toString(QStringLiteral("yyyy/MM/dd")), last.toString(QStringLiteral("yyyy/MM/dd")));
    switch (type) {
    case Entrada: return QStringLiteral("select * from prodent where tipo=\"entrada\" and ") + period;
    case Saida: return QStringLiteral("select * from prodent where tipo=\"saida\" and ") + period;
    default: return QStringLiteral("select * from prodent where ") + period;
    }
}

QString TRelForm::currentStatement() const
{
    return movementStatement(m_type->itemIndex(), m_first->date(), m_last->date());
}

void TRelForm::filtrar()
{
    // Reopening the shared dataset changes every view of DM->ProdEntQuery, and errors are shown
    // over this window.
    Messages::attempt(this, [this] { DM->ProdEntQuery->reopen(currentStatement()); });
}

void TRelForm::imprimir()
{
    // The report loads its own row query with the same statement and dates, so the grid's dataset
    // is not touched by printing.
    TImpEntForm::of(*DM).imprimir(this, currentStatement(), m_first->date(), m_last->date());
}
