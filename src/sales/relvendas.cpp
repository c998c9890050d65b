/*
 * Builds the sales report's layout once and refills it for each search. fill blanks the date and
 * total lines, runs the list's own filter statement on the report query's connection and reloads
 * the shop lines. It then writes the sum of the loaded rows.
 */
#include "relvendas.h"

#include "dataset.h"
#include "money.h"
#include "reportshelf.h"

using namespace report;

namespace {

constexpr double kLeft = 2.1;
constexpr double kRuleLength = 185.5;
constexpr double kHeaderHeight = 51.0;
constexpr double kColumnsTop = 44.2;
constexpr double kRowHeight = 5.0;
constexpr double kFooterHeight = 11.0;
// Shared by the Valor column and the total line, so the sum stands under the amounts.
constexpr double kAmountLeft = 160.0;

const TableColumn kColumns[] = {
    {"Cod. Venda", kLeft, "IDVENDA", 20.0, ""},
    {"Data da venda", 24.0, "DATAVENDA", 24.0, ""},
    {"Nome do Cliente", 50.0, "NOMECLI", 64.0, ""},
    {"Vendedor", 116.0, "VENDEDOR", 42.0, ""},
    {"Valor", kAmountLeft, "TOTALVENDA", 28.0, "R$ 0.00"},
};

} // namespace

TRelVendasForm::TRelVendasForm(TDM &dm) : ReportForm(dm, QStringLiteral("Relatório de Vendas"))
{
    report().setFormat(Formats::a4Plus());

    Band &header = report().addBand(BandKind::Header, kHeaderHeight);
    addShopLines(header, kLeft, kRuleLength);
    header.addText(kLeft, 29.5, QStringLiteral("RELATÓRIO DE VENDAS"))
        .centredOver(kRuleLength)
        .setFont(arial(11, true));
    // Kept as a pointer into the header band; it stays hidden until a search with a day fills it.
    m_dateLine = &header.addText(kLeft, 35.8, QString()).centredOver(kRuleLength);
    m_dateLine->setVisible(false);
    header.addColumnCaptions(kColumns, kColumnsTop);
    header.addHLine(kLeft, 49.0, kRuleLength);

    Band &row = report().addBand(BandKind::Detail, kRowHeight);
    row.setSource(&m_sales);
    row.addColumnFields(kColumns, &m_sales);

    Band &footer = report().addBand(BandKind::Footer, kFooterHeight);
    footer.addHLine(kLeft, 1.0, kRuleLength);
    footer.addSystemDateTime(kLeft, 3.5);
    footer.addText(136.0, 3.5, QStringLiteral("Valor Total:")).setFont(arial(10, true));
    m_totalLine = &footer.addText(kAmountLeft, 3.5, QString());
}

TRelVendasForm &TRelVendasForm::of(TDM &dm)
{
    return ReportShelf::get<TRelVendasForm>(dm);
}

void TRelVendasForm::fill(const Sales::ListFilter &filter)
{
    // Set before the queries run, so a failed print leaves no date line of
    // an earlier search behind.
    const QString dateLine = filter.dateLine();
    m_dateLine->setText(dateLine);
    m_dateLine->setVisible(!dateLine.isEmpty());
    m_totalLine->setText(QString());

    // The same statement listar runs, so for one filter the report and the grid hold the same
    // rows.
    const Statement s = filter.rows(m_sales.query()->connection());
    m_sales.reload(s.sql, s.params);
    loadSettings();
    // The total of exactly the rows printed above it, added up exactly.
    m_totalLine->setText(m_sales.total(QStringLiteral("TOTALVENDA")).currency());
}

void TRelVendasForm::imprimir(QWidget *parent, const Sales::ListFilter &filter)
{
    previewFilled(parent, [&] { fill(filter); });
}

Document TRelVendasForm::prepare(const Sales::ListFilter &filter)
{
    return prepareFilled([&] { fill(filter); });
}
