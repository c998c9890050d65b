/*
 * Defines two printed reports on one base: movements over a period and current stock. StockReport
 * sets A4 Plus paper and owns the row query. Each constructor builds its header, detail and footer
 * bands. On each print, fill reloads the rows and sets whatever text varies, inside previewFilled.
 * Callers obtain the reports through ReportShelf::get via of, not by constructing them.
 */
#include "relestoqueimp.h"

#include "produtostextos.h"
#include "reportshelf.h"

#include <QDate>

using namespace report;

namespace {

constexpr double kWidth = 190; // A4 Plus less its 10 mm margins
// The column headings at 37 mm sit below the subtitle at 30. The rule below them is at 42.5, which
// is kHeaderHeight 44 less 1.5.
constexpr double kHeadingsTop = 37;
constexpr double kHeaderHeight = 44;
constexpr double kRowHeight = 5;

// The shop's four header lines, the report's title and, under it, the line
// each report fills in (returned); the column headings and a rule close it.
TextItem &addHeader(Report &report, const RowSource &header, const QString &title, std::span<const TableColumn> columns)
{
    Band &band = report.addBand(BandKind::Header, kHeaderHeight);
    // Each on one line within the margins, smaller when it is long.
    band.addFieldLine(0, 0, kWidth, &header, QStringLiteral("CAB1")).setFont(arial(16, true));
    band.addFieldLine(0, 8, kWidth, &header, QStringLiteral("CAB2"));
    band.addFieldLine(0, 12.5, kWidth, &header, QStringLiteral("CAB3"));
    band.addFieldLine(0, 17, kWidth, &header, QStringLiteral("CAB4"));
    // The title at 24 and the subtitle at 30 follow the four shop lines placed at 0, 8, 12.5 and
    // 17.
    band.addText(0, 24, title).centredOver(kWidth).setFont(arial(11, true));
    // The subtitle is created empty and returned by reference. The movement report then writes its
    // period there, and the stock report hides it.
    TextItem &subtitle = band.addText(0, 30, QString()).centredOver(kWidth);
    band.addColumnCaptions(columns, kHeadingsTop);
    band.addHLine(0, kHeaderHeight - 1.5, kWidth);
    return subtitle;
}

void addRows(Report &report, const RowSource &rows, ShadingSwitch &shading, std::span<const TableColumn> columns)
{
    // The detail band is bound to the row source and repeats for each row, 5 mm high, with the
    // report's own shading switch.
    Band &band = report.addBand(BandKind::Detail, kRowHeight);
    band.setSource(&rows);
    band.setShading(&shading);
    band.addColumnFields(columns, &rows, 0.5);
}

void addFooter(Report &report)
{
    Band &band = report.addBand(BandKind::Footer, 9);
    band.addHLine(0, 1, kWidth);
    band.addSystemDateTime(0, 3);
}

// Each column reads as its left edge and width in mm. Produto spans 82 to 166, and the last
// column, 168 plus 22, ends exactly at kWidth 190.
const std::vector<TableColumn> kMovementColumns = {
    {"Tipo", 0, "TIPO", 20, ""},
    {"Data Ent/Sai", 22, "DATACAD", 26, "dd/mm/yyyy"},
    {"Cod. Produto", 50, "NPROD", 30, ""},
    {"Produto", 82, "DESCRICAO", 84, ""},
    {"Quantidade", 168, "QTDEENT", 22, ""},
};

// Both costs print with the "R$ 0.00" format. Quantidade here is the available stock, QTDEDISP,
// not a movement quantity.
const std::vector<TableColumn> kStockColumns = {
    {"Cod. Produto", 0, "NPROD", 26, ""},
    {"Produto", 28, "DESCRICAO", 70, ""},
    {"Custo de Compra", 100, "CUSTOCOMPRA", 31, "R$ 0.00"},
    {"Custo de Venda", 134, "CUSTOVENDA", 31, "R$ 0.00"},
    {"Quantidade", 168, "QTDEDISP", 22, ""},
};

} // namespace

// ---- StockReport -----------------------------------------------------------

StockReport::StockReport(TDM &dm, const QString &title)
    : ReportForm(dm, title), m_rows(query(QStringLiteral("LinhasRelQuery")))
{
    report().setFormat(Formats::a4Plus());
}

void StockReport::load(const QString &rowStatement, const QVariantList &params)
{
    // Each fill reloads both the row query and the settings, so a report printed later reflects
    // the database at that moment.
    m_rows.reload(rowStatement, params);
    loadSettings();
}

// ---- TImpEntForm -----------------------------------------------------------

TImpEntForm::TImpEntForm(TDM &dm)
    : StockReport(dm, QStringLiteral("Relatório de Estoque. Entrada / Saida de Produtos."))
{
    // m_period keeps the subtitle item so that fill can write the chosen period into it on every
    // print.
    m_period = &addHeader(report(), settings(), QStringLiteral("RELATÓRIO DE ESTOQUE. ENTRADA / SAIDA DE PRODUTOS."),
                          kMovementColumns);
    addRows(report(), m_rows, m_shading, kMovementColumns);
    addFooter(report());
}

TImpEntForm &TImpEntForm::of(TDM &dm)
{
    return ReportShelf::get<TImpEntForm>(dm);
}

void TImpEntForm::fill(const QString &movementStatement, const QDate &first, const QDate &last,
                       const QVariantList &params)
{
    load(movementStatement, params);
    // Both ends use dd/MM/yyyy, joined by " ao dia ".
    m_period->setText(QStringLiteral("Data de Entrada / Saida ") + first.toString(QStringLiteral("dd/MM/yyyy"))
                      + QStringLiteral(" ao dia ") + last.toString(QStringLiteral("dd/MM/yyyy")));
}

void TImpEntForm::imprimir(QWidget *parent, const QString &movementStatement, const QDate &first, const QDate &last,
                           const QVariantList &params)
{
    // The fill step is handed to previewFilled as a lambda, which decides when the rows and the
    // period are loaded.
    previewFilled(parent, [&] { fill(movementStatement, first, last, params); });
}

// ---- TImpEstoqueForm -------------------------------------------------------

TImpEstoqueForm::TImpEstoqueForm(TDM &dm) : StockReport(dm, QStringLiteral("Relatório de Estoque Atual"))
{
    // The date of printing stands where the movement report has its period.
    TextItem &subtitle = addHeader(report(), settings(), QStringLiteral("RELATÓRIO DE ESTOQUE ATUAL"), kStockColumns);
    // The empty subtitle is hidden, and the date of printing is placed at the same height of 30
    // mm.
    subtitle.setVisible(false);
    // bands().front() is the header, because addHeader added it before the detail and footer
    // bands.
    report().bands().front()->addSystemDate(0, 30).centredOver(kWidth);
    addRows(report(), m_rows, m_shading, kStockColumns);
    addFooter(report());
}

TImpEstoqueForm &TImpEstoqueForm::of(TDM &dm)
{
    return ReportShelf::get<TImpEstoqueForm>(dm);
}

void TImpEstoqueForm::fill()
{
    // Every product, whatever the product list shows at the moment.
    load(ProductTexts::kAll);
}

void TImpEstoqueForm::imprimir(QWidget *parent)
{
    previewFilled(parent, [&] { fill(); });
}
