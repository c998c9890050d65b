/*
 * Holds one printed order per data module and refills it before each output. fill loads the
 * client, the settings row and the order by key, shows their fields and sets the warranty marks,
 * while fillBlank loads only the settings, hides those fields and clears both marks. The public
 * entry points hand the fill as a callback to the base form's preview or prepare step.
 */
#include "relos.h"

#include "reportshelf.h"

namespace {

// GARANTIAITEM as the order editor writes it.
constexpr int kUnderWarranty = 1;
constexpr int kOutOfWarranty = 2;

} // namespace

TRelOSForm::TRelOSForm(TDM &dm)
    : ReportForm(dm, QStringLiteral("Ordem de Serviço")),
      m_client(query(QStringLiteral("ClientesOSQuery"))),
      m_order(query(QStringLiteral("OrdensOSQuery")))
{
    // The detail band's two warranty texts are kept so that each fill can rewrite them.
    m_marks = OrderPrint::addBands(report(), m_client, m_order, settings());
}

TRelOSForm &TRelOSForm::of(TDM &dm)
{
    return report::ReportShelf::get<TRelOSForm>(dm);
}

void TRelOSForm::fill(int clientKey, int orderKey)
{
    m_client.reload(QStringLiteral("select * from clientes where idcliente=?"), {clientKey});
    loadSettings();
    m_order.reload(QStringLiteral("select * from ordemserv where idordem=?"), {orderKey});
    setDataVisible(true);
    // The warranty choice read from the loaded order's first row decides which mark, if any, is
    // filled.
    setWarrantyMarks(m_order.value(0, QStringLiteral("GARANTIAITEM")).toInt());
}

void TRelOSForm::fillBlank()
{
    loadSettings();
    setDataVisible(false);
    // Zero matches neither constant, so both marks stay blank.
    setWarrantyMarks(0);
}

void TRelOSForm::setDataVisible(bool visible)
{
    report().setFieldsVisible(&m_client, visible);
    report().setFieldsVisible(&m_order, visible);
}

// Both unmarked, then the order's choice: 1 under warranty, 2 out of it;
// any other value (an order saved before a choice was made) marks neither.
void TRelOSForm::setWarrantyMarks(int warrantyItem)
{
    m_marks.yes->setText(OrderPrint::kYesBlank);
    m_marks.no->setText(OrderPrint::kNoBlank);
    if (warrantyItem == kUnderWarranty)
        m_marks.yes->setText(OrderPrint::kYesMarked);
    else if (warrantyItem == kOutOfWarranty)
        m_marks.no->setText(OrderPrint::kNoMarked);
}

report::Document TRelOSForm::prepare(int clientKey, int orderKey)
{
    return prepareFilled([&] { fill(clientKey, orderKey); });
}

void TRelOSForm::imprimir(QWidget *parent, int clientKey, int orderKey)
{
    previewFilled(parent, [&] { fill(clientKey, orderKey); });
}

void TRelOSForm::imprimirEmBranco(QWidget *parent)
{
    previewFilled(parent, [&] { fillBlank(); });
}
