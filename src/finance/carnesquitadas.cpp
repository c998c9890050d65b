/*
 * Shows every instalment paid in a chosen period, with the sum of their amounts. The two date
 * pickers make a Carnes::PaidFilter, and "Filtrar" reopens the window's own PARCELAS dataset with
 * that filter's statement and parameters, then asks the database for the filter's total and puts
 * it in the total display. The grid is bound only to that private dataset, so filtrar is the only
 * thing that changes what is listed. The constructor wires the controls and then runs filtrar
 * once, so the window never opens with an empty list.
 */
#include "carnesquitadas.h"

#include "dataset.h"
#include "dbgrid.h"
#include "dm.h"
#include "formlayout.h"
#include "keymap.h"
#include "listfilters.h"
#include "messages.h"

#include <QDateEdit>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

TListaCarneQuiForm::TListaCarneQuiForm(QWidget *mainWindow)
    : ListWindow(mainWindow, QStringLiteral("Relatório de Débito de Clientes")),
      m_instalments(DM->createTableDataset(QStringLiteral("PARCELAS"), this))
{
    setObjectName(QStringLiteral("TListaCarneQuiForm"));
    setResizable(false);
    setMinimizable(false);

    auto *heading = new QLabel(
        QStringLiteral("Relatório de todas as parcelas quitadas. Possui filtro por data de pagamento."), this);
    QFont headingFont = heading->font();
    headingFont.setBold(true);
    heading->setFont(headingFont);
    QPalette grey = heading->palette();
    grey.setColor(QPalette::WindowText, QColor(128, 128, 128));
    heading->setPalette(grey);

    m_from = ListFilters::datePicker(QStringLiteral("Data de Pagamento"), this);
    m_to = ListFilters::datePicker(QStringLiteral("à"), this);
    auto *between = new QLabel(QStringLiteral("à"), this);
    // The "à" label sits between the pickers; the buddy makes it the caption of the second picker
    // for focus and accessibility, as datePicker already captions the first.
    between->setBuddy(m_to);
    QPushButton *filterButton = FormLayout::button(QStringLiteral("Filtrar"), this);
    m_total = new TotalDisplay(this);

    auto *dates = new QHBoxLayout;
    dates->addWidget(m_from);
    dates->addWidget(between);
    dates->addWidget(m_to);
    dates->addWidget(filterButton);
    dates->addStretch(1);
    auto *left = new QVBoxLayout;
    left->addWidget(heading);
    left->addLayout(dates);
    auto *top = new QHBoxLayout;
    top->addLayout(left, 1);
    top->addWidget(m_total);

    m_grid = new DBGrid(this);
    m_grid->setAccessibleName(QStringLiteral("Parcelas Quitadas"));
    m_grid->bind(m_instalments, {{QStringLiteral("Nº do Carnê"), QStringLiteral("IDCARNE")},
                                 {QStringLiteral("Nº da Parcela"), QStringLiteral("NPARCELA")},
                                 {QStringLiteral("Valor da Parcela"), QStringLiteral("VALORPARCELA")},
                                 {QStringLiteral("Vencimento"), QStringLiteral("VENCTO")},
                                 {QStringLiteral("Data de Pagamento"), QStringLiteral("DATAPAGTO")}});
    m_grid->setTextColour(DBGrid::TextColour::BlackOnSelected);
    // The widths follow the order of the five columns bound above; a column added to the binding
    // needs a width here and a larger loop bound.
    const int widths[] = {90, 120, 120, 100, 120};
    for (int c = 0; c < 5; ++c)
        m_grid->horizontalHeader()->resizeSection(c, widths[c]);

    QPushButton *close = FormLayout::button(QStringLiteral("Fechar Janela [ESC]"), this);
    QHBoxLayout *bottom = FormLayout::buttonRow({}, {close});

    FormLayout::layOutList(this, top, m_grid, bottom);
    resize(640, 480);

    connect(filterButton, &QPushButton::clicked, this, &TListaCarneQuiForm::filtrar);
    connect(close, &QPushButton::clicked, this, &QWidget::close);
    auto *keys = new KeyMap(this);
    keys->press(KeyMap::Esc, close);

    // Opens on the instalments paid today.
    filtrar();
}

Carnes::PaidFilter TListaCarneQuiForm::filter() const
{
    return {m_from->date(), m_to->date()};
}

QString TListaCarneQuiForm::totalShown() const
{
    return m_total->text();
}

bool TListaCarneQuiForm::filtrar()
{
    // The filter is read once, so the listing and the sum below use the same two dates.
    const Carnes::PaidFilter f = filter();
    // The result is the one attempt gives, so "Filtrar" returns false when either database step
    // fails.
    return Messages::attempt(this, [&] {
        // The rows arrive as the grid shows them; the sum comes from the
        // database over the same rows, however many there are.
        m_instalments->reopen(f.listStatement(), f.params());
        // The sum is taken in the database with the same filter rather than added up from the
        // grid's rows.
        m_total->setText(Carnes::paidTotal(DM->Database(), f).toString());
    });
}
