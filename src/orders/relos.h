#pragma once

#include "relosbands.h"
#include "reportform.h"

class TDM;
class QWidget;

// The printed service order ("Ordem de Serviço"), built once and refilled for
// every print: filled with one client's order from the order editor, or blank
// for the shop to fill in by hand. It reads its own three queries (the client,
// the order and the settings row). The program keeps one (of()).
//
// The fields of the client and the order keep the shown or hidden state of
// the last print, and the warranty marks their texts, until the next fill or
// blank print sets them again; each of the two sets all of them.
class TRelOSForm : public report::ReportForm
{
    Q_OBJECT
public:
    explicit TRelOSForm(TDM &dm);

    // The program's printed order, made on first use.
    static TRelOSForm &of(TDM &dm);

    // Loads the client and the order by their keys with the settings row,
    // shows every field and marks the order's warranty choice.
    void fill(int clientKey, int orderKey);
    // Loads the settings row only and hides every client and order field and
    // both marks: the shop's header, captions, rules and conditions remain.
    void fillBlank();

    // Fills and shows the modal preview, from which the order is printed or
    // saved. A database error stops the print and is shown.
    void imprimir(QWidget *parent, int clientKey, int orderKey);
    void imprimirEmBranco(QWidget *parent);

    // Fills and lays the pages out without a preview: the order editor
    // writes them as pictures for e-mail. A database error is the caller's.
    report::Document prepare(int clientKey, int orderKey);

private:
    void setWarrantyMarks(int warrantyItem);
    void setDataVisible(bool visible);

    report::QueryRowSource &m_client;
    report::QueryRowSource &m_order;
    OrderPrint::WarrantyMarks m_marks;
};
