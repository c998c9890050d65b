#pragma once

#include "document.h"
#include "reportform.h"

class TDM;
class QWidget;

// The sale receipt "Comprovante de Venda": one sale with its items on a
// small page (180 × 130 mm), the shop's header lines above, the total paid
// and the discount granted at the foot of the page. The program keeps one
// for the run (of()).
class TRelCompVendaForm : public report::ReportForm
{
    Q_OBJECT
public:
    explicit TRelCompVendaForm(TDM &dm);
    static TRelCompVendaForm &of(TDM &dm);

    // Loads the shop's header lines, the sale and its items.
    void fill(int saleKey);
    // Fills and shows the modal preview. A database error stops the print and is shown.
    void imprimir(QWidget *parent, int saleKey);
    // Fills and lays the pages out without a preview; a database error is the caller's.
    report::Document prepare(int saleKey);

private:
    report::QueryRowSource &m_sale = query(QStringLiteral("VendaCompQuery"));
    report::QueryRowSource &m_items = query(QStringLiteral("IVendaCompQuery"));
};
