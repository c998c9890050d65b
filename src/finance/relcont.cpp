/*
 * Builds the payables report layout once, then fill loads the filtered accounts and writes the
 * range and total lines before each preview. One column table drives both the header captions and
 * the detail fields, so each caption sits over its data. The detail band repeats per loaded row
 * with alternating shading, and the footer's total is summed from those same rows.
 */
#include "relcont.h"

#include "money.h"
#include "reportshelf.h"

using namespace report;

namespace {

constexpr double kLeft = 2.1;
constexpr double kRuleLength = 185.5;
constexpr double kHeaderHeight = 50.8;
constexpr double kColumnsTop = 44.2;
constexpr double kRowHeight = 5.0;
constexpr double kFooterHeight = 10.6;
constexpr double kAmountLeft = 143.4;

// Each entry gives caption, left edge, field, width and format; Valor starts at kAmountLeft,
// 143.4, and at 24.0 wide ends at 167.4, just before Situação at 168.0.
const TableColumn kColumns[] = {
    {"Nome da Conta", kLeft, "NOMECONTA", 61.6, ""},    {"Número Doc.", 65.4, "NDOC", 25.9, ""},
    {"Data Doc.", 92.9, "DATADOC", 24.5, "dd/mm/yyyy"}, {"Data Vencto", 118.0, "DATAVENCTO", 24.8, "dd/mm/yyyy"},
    {"Valor", kAmountLeft, "VALOR", 24.0, "R$ 0.00"},   {"Situação", 168.0, "SITUACAO", 20.0, ""},
};

} // namespace

TRelContForm::TRelContForm(TDM &dm) : ReportForm(dm, QStringLiteral("Relatório de Contas a Pagar"))
{
    report().setFormat(Formats::a4Plus());

    Band &header = report().addBand(BandKind::Header, kHeaderHeight);
    addShopLines(header, kLeft, kRuleLength);
    header.addText(kLeft, 28.0, QStringLiteral("RELATÓRIO DE CONTAS A PAGAR"))
        .centredOver(186.0 - kLeft)
        .setFont(arial(11, true));
    // Empty and hidden until fill sets it; the pointer lets fill change the text and visibility on
    // each print.
    m_rangeLine = &header.addText(50.5, 34.7, QString());
    m_rangeLine->setVisible(false);
    header.addColumnCaptions(kColumns, kColumnsTop);
    header.addHLine(kLeft, 48.2, kRuleLength);

    Band &row = report().addBand(BandKind::Detail, kRowHeight);
    row.setSource(&m_accounts);
    row.setShading(&m_shading);
    row.addColumnFields(kColumns, &m_accounts);

    Band &footer = report().addBand(BandKind::Footer, kFooterHeight);
    footer.addHLine(kLeft, 1.0, kRuleLength);
    footer.addSystemDateTime(kLeft, 3.0);
    footer.addText(122.0, 3.0, QStringLiteral("Valor Total:")).setFont(arial(10, true));
    // Starts at kAmountLeft, so the total sits under the Valor column.
    m_totalLine = &footer.addText(kAmountLeft, 3.0, QString());
}

TRelContForm &TRelContForm::of(TDM &dm)
{
    return ReportShelf::get<TRelContForm>(dm);
}

void TRelContForm::fill(const Payables::Filter &filter)
{
    // Set before the queries run, so a failed print leaves no range line of
    // an earlier filter behind.
    const QString range = filter.rangeLine();
    m_rangeLine->setText(range);
    m_rangeLine->setVisible(!range.isEmpty());

    m_accounts.reload(filter.listStatement(), filter.params());
    loadSettings();
    // The total of exactly the rows printed above it, added up exactly.
    const Money total = m_accounts.total(QStringLiteral("VALOR"));
    // The double is kept for total(), while the printed line comes from the Money value itself.
    m_total = total.toDouble();
    m_totalLine->setText(total.currency());
}

void TRelContForm::imprimir(QWidget *parent, const Payables::Filter &filter)
{
    previewFilled(parent, [&] { fill(filter); });
}
