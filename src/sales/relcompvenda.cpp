/*
 * Builds the receipt's layout once in the constructor and refills it for each print. The header
 * band holds the title, the shop's four settings lines, the sale's captioned fields and the item
 * column captions. The detail band repeats for each row of the items query. The footer, pinned to
 * the page bottom, holds the print time, the total and the discount. fill reloads both named
 * queries for one sale key; imprimir previews the filled report and prepare only lays it out.
 */
#include "relcompvenda.h"

#include "dm.h"
#include "reportshelf.h"
#include "salereceipt.h"

using namespace report;

namespace {

// The printable width: 180 mm less the two margins of 10 mm.
constexpr double kWidth = 160.0;
constexpr double kHeaderHeight = 44.0;
constexpr double kRowHeight = 5.0;
constexpr double kFooterHeight = 8.0;
// A font size in points, unlike the millimetre positions above.
constexpr double kBody = 8.0; // points

// An item's columns.
const TableColumn kColumns[] = {
    {"Cod. Produto", 0.0, "NPROD", 22.0, ""},
    {"Descrição", 23.0, "DESCRICAO", 66.0, ""},
    {"Valor", 90.0, "VALORPROD", 24.0, "R$ #,##0.00"},
    {"Quantidade", 115.0, "QTDE", 17.0, ""},
    {"Valor Total", 133.0, "TOTALPROD", 27.0, "R$ #,##0.00"},
};

// A caption and, right after it, the sale's column it names.
void captioned(Band &band, double left, double top, const char *caption, double captionWidth, const RowSource *sale,
               const char *column, double width, const QString &mask = {})
{
    // The field box starts captionWidth after the caption: "Nº da Venda:" at 0 with 19 puts the
    // key's box from 19 to 35 mm, before the next caption at 37.
    band.addText(left, top, QString::fromUtf8(caption)).setFont(arial(kBody, true));
    band.addFieldBox(left + captionWidth, top, width, 4.0, sale, QLatin1String(column), mask).setFont(arial(kBody));
}

} // namespace

TRelCompVendaForm::TRelCompVendaForm(TDM &dm) : ReportForm(dm, QStringLiteral("Comprovante de Venda"))
{
    report().setFormat(Formats::custom(180, 130));

    Band &header = report().addBand(BandKind::Header, kHeaderHeight);
    header.addText(0, 0, QStringLiteral("COMPROVANTE DE VENDA")).centredOver(kWidth).setFont(arial(12, true));
    const char *lines[] = {"CAB1", "CAB2", "CAB3", "CAB4"};
    // CAB1 to CAB4 fall 3.8 mm apart from 6.5 (6.5, 10.3, 14.1, 17.9), between the title and the
    // rule at 22.2.
    for (int i = 0; i < 4; ++i)
        header.addFieldLine(0, 6.5 + i * 3.8, kWidth, &settings(), QLatin1String(lines[i])).setFont(arial(kBody));
    header.addHLine(0, 22.2, kWidth);
    captioned(header, 0, 23.5, "Nº da Venda:", 19.0, &m_sale, "IDVENDA", 16.0);
    captioned(header, 37.0, 23.5, "Data da Venda:", 22.0, &m_sale, "DATAVENDA", 18.0);
    captioned(header, 79.0, 23.5, "Forma de Pagamento:", 31.0, &m_sale, "FORMAPAGTO", 50.0);
    captioned(header, 0, 28.5, "Nome do Cliente:", 25.0, &m_sale, "NOMECLI", 79.0);
    captioned(header, 106.0, 28.5, "Vendedor:", 15.0, &m_sale, "VENDEDOR", 39.0);
    header.addHLine(0, 34.0, kWidth, 2);
    header.addColumnCaptions(kColumns, 36.0, kBody);
    header.addHLine(0, 41.5, kWidth);

    Band &row = report().addBand(BandKind::Detail, kRowHeight);
    // Binding the band to the items query makes it repeat once per item.
    row.setSource(&m_items);
    row.addColumnFields(kColumns, &m_items, 0.5, arial(kBody));

    Band &footer = report().addBand(BandKind::Footer, kFooterHeight);
    footer.setAtPageBottom(true);
    footer.addHLine(0, 1.0, kWidth);
    footer.addSystemDateTime(0, 2.5).setFont(arial(kBody));
    captioned(footer, 62.0, 2.5, "Valor Total:", 18.0, &m_sale, "TOTALVENDA", 28.0, QStringLiteral("R$ #,##0.00"));
    captioned(footer, 112.0, 2.5, "Desconto:", 15.0, &m_sale, "DESCONTO", 33.0, QStringLiteral("R$ #,##0.00"));
}

TRelCompVendaForm &TRelCompVendaForm::of(TDM &dm)
{
    return ReportShelf::get<TRelCompVendaForm>(dm);
}

void TRelCompVendaForm::fill(int saleKey)
{
    loadSettings();
    m_sale.reload(QStringLiteral("select * from vendas where idvenda = ?"), {saleKey});
    // Items link to the sale through idvendas, not idvenda.
    m_items.reload(QStringLiteral("select * from ivendas where idvendas = ?"), {saleKey});
}

void TRelCompVendaForm::imprimir(QWidget *parent, int saleKey)
{
    previewFilled(parent, [&] { fill(saleKey); });
}

Document TRelCompVendaForm::prepare(int saleKey)
{
    return prepareFilled([&] { fill(saleKey); });
}

namespace SaleReceipt {

void preview(QWidget *parent, int saleKey)
{
    TRelCompVendaForm::of(*DM).imprimir(parent, saleKey);
}

} // namespace SaleReceipt
