#pragma once

#include "contasfiltro.h"
#include "reportform.h"

class TDM;
class QWidget;

// The payables report "Relatório de Contas a Pagar": the accounts of the
// list's filter, one row each, with the range of due dates when the filter
// has one and the total of the printed amounts. The program keeps one for
// the run, so its white/silver switch goes on from one print to the next.
class TRelContForm : public report::ReportForm
{
    Q_OBJECT
public:
    explicit TRelContForm(TDM &dm);
    static TRelContForm &of(TDM &dm);

    // Loads the filtered accounts and the shop's header lines, shows the
    // range line (or hides it when the filter has no due dates) and sets the
    // total line to the sum of the loaded rows.
    void fill(const Payables::Filter &filter);
    // Fills and shows the modal preview. A database error stops the print and is shown.
    void imprimir(QWidget *parent, const Payables::Filter &filter);

    // What the last fill loaded: the rows and the total printed under them.
    const report::QueryRowSource &accounts() const { return m_accounts; }
    double total() const { return m_total; }

private:
    report::QueryRowSource &m_accounts = query(QStringLiteral("ContasRelQuery"));
    report::ShadingSwitch m_shading;
    report::TextItem *m_rangeLine = nullptr;
    report::TextItem *m_totalLine = nullptr;
    double m_total = 0;
};
