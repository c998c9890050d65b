#pragma once

#include "document.h"
#include "reportform.h"

class TDM;
class QWidget;

// "Carnê para Pagamento": the booklet handed to the client, on a strip of
// 120 × 330 mm. A header with the shop's lines, the sale and the client,
// then one stub per instalment (paid ones too) with the space where the shop
// signs and stamps the payment, then the date and time of printing. The
// program keeps one for the run.
class TImpCarneForm : public report::ReportForm
{
    Q_OBJECT
public:
    explicit TImpCarneForm(TDM &dm);
    static TImpCarneForm &of(TDM &dm);

    // Loads the shop's header lines, the carnê and its instalments.
    void fill(int carne);
    // Fills and shows the modal preview, zoomed to the whole page. A
    // database error stops the print and is shown.
    void imprimir(QWidget *parent, int carne);
    // The pages without a preview.
    report::Document prepare(int carne);

    const report::QueryRowSource &carne() const { return m_carne; }
    const report::QueryRowSource &instalments() const { return m_instalments; }

private:
    report::QueryRowSource &m_carne = query(QStringLiteral("CarneRelQuery"));
    report::QueryRowSource &m_instalments = query(QStringLiteral("ParcelasRelQuery"));
};
