/*
 * Lays out the carnê booklet once in the constructor and fills it on each print. The header reads
 * the shop's settings lines and the carnê row, the detail band repeats per row of the instalments
 * query, and the footer prints the date and time. imprimir and prepare both hand fill to the base
 * class as the step that loads the data, so a preview and a prepared document read the same rows.
 */
#include "impcarne.h"

#include "reportshelf.h"

using namespace report;

namespace {

constexpr double kPageWidth = 120.0;
constexpr double kPageLength = 330.0;
constexpr double kWidth = 100.0; // between the 10 mm margins
constexpr double kHeaderHeight = 50.0;
constexpr double kStubHeight = 26.0;
constexpr double kFooterHeight = 8.0;
const QString kMoney = QStringLiteral("R$ #,##0.00");

} // namespace

TImpCarneForm::TImpCarneForm(TDM &dm) : ReportForm(dm, QStringLiteral("Carnê para Pagamento"))
{
    PageFormat page = Formats::custom(kPageWidth, kPageLength);
    // All four margins are 10 mm, leaving 100 × 310 mm; that 100 is kWidth, the span every centred
    // title and rule uses.
    page.marginLeft = page.marginTop = page.marginRight = page.marginBottom = 10;
    report().setFormat(page);
    report().setPreviewZoom(Report::Zoom::WholePage);

    Band &header = report().addBand(BandKind::Header, kHeaderHeight);
    header.addText(0, 0.5, QStringLiteral("CARNÊ PARA PAGAMENTO")).centredOver(kWidth).setFont(arial(14, true));
    const char *lines[] = {"CAB1", "CAB2", "CAB3", "CAB4"};
    for (int i = 0; i < 4; ++i)
        header.addFieldLine(0, 8.5 + i * 4.8, kWidth, &settings(), QLatin1String(lines[i])).setFont(arial(9));
    header.addHLine(0, 28.5, kWidth);
    header.addText(0, 30.5, QStringLiteral("Nº da Venda:")).setFont(arial(9, true));
    header.addFieldBox(22, 30.5, 27, 4.5, &m_carne, QStringLiteral("IDVENDA")).setFont(arial(9));
    header.addText(50, 30.5, QStringLiteral("Data da Venda:")).setFont(arial(9, true));
    header.addFieldBox(75.5, 30.5, 24.5, 4.5, &m_carne, QStringLiteral("DATAVENDA")).setFont(arial(9));
    header.addText(0, 36, QStringLiteral("Nome do Cliente:")).setFont(arial(9, true));
    // Width kWidth − 28 = 72 mm, so the name runs from its caption to the right edge.
    header.addFieldLine(28, 36, kWidth - 28, &m_carne, QStringLiteral("NOMECLIENTE")).setFont(arial(9));
    header.addText(0, 41.5, QStringLiteral("Total da Venda:")).setFont(arial(9, true));
    header.addFieldBox(25, 41.5, 25, 4.5, &m_carne, QStringLiteral("VALORVENDA"), kMoney).setFont(arial(9));
    header.addText(50, 41.5, QStringLiteral("Valor de Endrada:")).setFont(arial(9, true));
    header.addFieldBox(79.5, 41.5, 20.5, 4.5, &m_carne, QStringLiteral("VALORENTRADA"), kMoney).setFont(arial(9));
    header.addHLine(0, 48, kWidth);

    Band &stub = report().addBand(BandKind::Detail, kStubHeight);
    // Taking its rows from the instalments query makes the stub print once per instalment row.
    stub.setSource(&m_instalments);
    stub.addText(0, 1.5, QStringLiteral("Nº da Parcela:")).setFont(arial(9, true));
    stub.addFieldBox(23, 1.5, 26, 4.5, &m_instalments, QStringLiteral("NPARCELA")).setFont(arial(9));
    stub.addText(50, 1.5, QStringLiteral("Valor da Parcela:")).setFont(arial(9, true));
    stub.addFieldBox(78.5, 1.5, 21.5, 4.5, &m_instalments, QStringLiteral("VALORPARCELA"), kMoney).setFont(arial(9));
    stub.addText(0, 7, QStringLiteral("Data de Vencimento:")).setFont(arial(9, true));
    stub.addFieldBox(34.5, 7, 30, 4.5, &m_instalments, QStringLiteral("VENCTO"), QStringLiteral("dd/mm/yyyy"))
        .setFont(arial(9));
    stub.addText(0, 15, QStringLiteral("[ASSINATURA E CARIMBO DE PAGAMENTO]"))
        .centredOver(kWidth)
        .setFont(arial(10, true))
        .setColor(QColor(192, 192, 192));
    // The rule at 24.5 mm in a 26 mm band closes each stub before the next one starts.
    stub.addHLine(0, 24.5, kWidth);

    Band &footer = report().addBand(BandKind::Footer, kFooterHeight);
    footer.addSystemDateTime(0, 2);
}

TImpCarneForm &TImpCarneForm::of(TDM &dm)
{
    return ReportShelf::get<TImpCarneForm>(dm);
}

void TImpCarneForm::fill(int carne)
{
    // Settings are loaded first because the header's CAB lines read them; both queries then take
    // the carnê number as their one parameter.
    loadSettings();
    m_carne.reload(QStringLiteral("select * from carnes where idcarne=?"), {carne});
    m_instalments.reload(QStringLiteral("select * from parcelas where idcarne=?"), {carne});
}

void TImpCarneForm::imprimir(QWidget *parent, int carne)
{
    previewFilled(parent, [&] { fill(carne); });
}

Document TImpCarneForm::prepare(int carne)
{
    return prepareFilled([&] { fill(carne); });
}
