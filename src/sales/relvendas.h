#pragma once

#include "document.h"
#include "reportform.h"
#include "vendasfiltro.h"

class TDM;
class QWidget;

// The sales report "Relatório de Vendas": the sales of the list's search,
// one line each, with the day searched when the search has one and the sum
// of the printed totals. The program keeps one for the run (of()).
class TRelVendasForm : public report::ReportForm
{
    Q_OBJECT
public:
    explicit TRelVendasForm(TDM &dm);
    static TRelVendasForm &of(TDM &dm);

    // Loads the searched sales and the shop's header lines, shows the date
    // line (or hides it when the search has no day) and sets the total line
    // to the sum of the loaded rows.
    void fill(const Sales::ListFilter &filter);
    // Fills and shows the modal preview. A database error (or a search text
    // the database cannot hold) stops the print and is shown.
    void imprimir(QWidget *parent, const Sales::ListFilter &filter);
    // Fills and lays the pages out without a preview; errors are the caller's.
    report::Document prepare(const Sales::ListFilter &filter);

    const report::QueryRowSource &sales() const { return m_sales; }

private:
    report::QueryRowSource &m_sales = query(QStringLiteral("VendasRelQuery"));
    report::TextItem *m_dateLine = nullptr;
    report::TextItem *m_totalLine = nullptr;
};
