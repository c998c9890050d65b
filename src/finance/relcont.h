#pragma once

#include "contasfiltro.h"
#include "queryrowsource.h"
#include "report.h"

#include <QObject>

class TDM;
class QWidget;

// The payables report "Relatório de Contas a Pagar": the accounts of the
// list's filter, one row each, with the range of due dates when the filter
// has one and the total of the printed amounts. Built once and refilled for
// every print; it reads its own queries, so printing never moves the data
// module's datasets. Its white/silver switch goes on from one print to the
// next. It belongs to the data module and lives as long as it does.
class TRelContForm : public QObject
{
    Q_OBJECT
public:
    static TRelContForm &of(TDM &dm);

    // Loads the filtered accounts and the shop's header lines, shows the
    // range line (or hides it when the filter has no due dates) and sets the
    // total line to the sum of the loaded rows.
    void fill(const Payables::Filter &filter);
    // Fills and shows the modal preview. A database error stops the print and is shown.
    void imprimir(QWidget *parent, const Payables::Filter &filter);

    report::Report &report() { return m_report; }
    // What the last fill loaded: the rows and the total printed under them.
    const report::QueryRowSource &accounts() const { return m_accounts; }
    double total() const { return m_total; }

private:
    explicit TRelContForm(TDM &dm);

    report::QueryRowSource m_accounts;
    report::QueryRowSource m_settings;
    report::ShadingSwitch m_shading;
    report::Report m_report;
    report::TextItem *m_rangeLine = nullptr;
    report::TextItem *m_totalLine = nullptr;
    double m_total = 0;
};
