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
    page.marginLeft = page.marginTop = page.marginRight = page.marginBottom = 10;
    report().setFormat(page);
    report().setPreviewZoom(Report::Zoom::WholePage);

    Band &header = report().addBand(BandKind::Header, kHeaderHeight);
    header.addText(0, 0.5, QStringLiteral("CARNÊ PARA PAGAMENTO")).centredOver(kWidth).setFont(arial(14, true));
    const char *lines[] = {"CAB1", "CAB2", "CAB3", "CAB4"};
    for (int i = 0; i < 4; ++i)
        header.addFieldLine(0, 8.5 + i * 4.8, kWidth, &settings(), QLatin1String(lines[i]));
    header.addHLine(0, 28.5, kWidth);
    header.addText(0, 30.5, QStringLiteral("Nº da Venda:")).setFont(arial(8, true));
    header.addFieldBox(20, 30.5, 28, 4.5, &m_carne, QStringLiteral("IDVENDA"));
    header.addText(50, 30.5, QStringLiteral("Data da Venda:")).setFont(arial(8, true));
    header.addFieldBox(73, 30.5, 27, 4.5, &m_carne, QStringLiteral("DATAVENDA"));
    header.addText(0, 36, QStringLiteral("Nome do Cliente:")).setFont(arial(8, true));
    header.addFieldLine(26, 36, kWidth - 26, &m_carne, QStringLiteral("NOMECLIENTE"));
    header.addText(0, 41.5, QStringLiteral("Total da Venda:")).setFont(arial(8, true));
    header.addFieldBox(24, 41.5, 26, 4.5, &m_carne, QStringLiteral("VALORVENDA"), kMoney);
    header.addText(50, 41.5, QStringLiteral("Valor de Endrada:")).setFont(arial(8, true));
    header.addFieldBox(77, 41.5, 23, 4.5, &m_carne, QStringLiteral("VALORENTRADA"), kMoney);
    header.addHLine(0, 48, kWidth);

    Band &stub = report().addBand(BandKind::Detail, kStubHeight);
    stub.setSource(&m_instalments);
    stub.addText(0, 1.5, QStringLiteral("Nº da Parcela:")).setFont(arial(8, true));
    stub.addFieldBox(22, 1.5, 27, 4.5, &m_instalments, QStringLiteral("NPARCELA"));
    stub.addText(50, 1.5, QStringLiteral("Valor da Parcela:")).setFont(arial(8, true));
    stub.addFieldBox(76, 1.5, 24, 4.5, &m_instalments, QStringLiteral("VALORPARCELA"), kMoney);
    stub.addText(0, 7, QStringLiteral("Data de Vencimento:")).setFont(arial(8, true));
    stub.addFieldBox(31, 7, 30, 4.5, &m_instalments, QStringLiteral("VENCTO"), QStringLiteral("dd/mm/yyyy"));
    stub.addText(0, 15, QStringLiteral("[ASSINATURA E CARIMBO DE PAGAMENTO]"))
        .centredOver(kWidth)
        .setFont(arial(10, true))
        .setColor(QColor(192, 192, 192));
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
