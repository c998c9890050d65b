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
constexpr double kAmountLeft = 160.0;

// A column of the report: its caption, where it starts, the column it
// prints, the width it may print in and the mask.
struct Column {
    const char *caption;
    double left;
    const char *field;
    double width;
    const char *mask;
};

const Column kColumns[] = {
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
    header.addFieldLine(kLeft, 1.9, kRuleLength, &settings(), QStringLiteral("CAB1")).setFont(arial(18, true));
    header.addFieldLine(kLeft, 11.1, kRuleLength, &settings(), QStringLiteral("CAB2"));
    header.addFieldLine(kLeft, 17.2, kRuleLength, &settings(), QStringLiteral("CAB3"));
    header.addFieldLine(kLeft, 23.3, kRuleLength, &settings(), QStringLiteral("CAB4"));
    header.addText(kLeft, 29.5, QStringLiteral("RELATÓRIO DE VENDAS"))
        .centredOver(kRuleLength)
        .setFont(arial(11, true));
    m_dateLine = &header.addText(kLeft, 35.8, QString()).centredOver(kRuleLength);
    m_dateLine->setVisible(false);
    for (const Column &c : kColumns)
        header.addText(c.left, kColumnsTop, QString::fromUtf8(c.caption)).setFont(arial(10, true));
    header.addHLine(kLeft, 49.0, kRuleLength);

    Band &row = report().addBand(BandKind::Detail, kRowHeight);
    row.setSource(&m_sales);
    for (const Column &c : kColumns)
        row.addFieldBox(c.left, 0, c.width, kRowHeight, &m_sales, QLatin1String(c.field), QLatin1String(c.mask));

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

    const Statement s = filter.rows(m_sales.query()->connection());
    m_sales.reload(s.sql, s.params);
    loadSettings();
    // The total of exactly the rows printed above it, added up exactly.
    Money total;
    for (int r = 0; r < m_sales.rowCount(); ++r)
        total += Money::fromDouble(m_sales.value(r, QStringLiteral("TOTALVENDA")).toDouble());
    m_totalLine->setText(total.currency());
}

void TRelVendasForm::imprimir(QWidget *parent, const Sales::ListFilter &filter)
{
    previewFilled(parent, [&] { fill(filter); });
}

Document TRelVendasForm::prepare(const Sales::ListFilter &filter)
{
    return prepareFilled([&] { fill(filter); });
}
