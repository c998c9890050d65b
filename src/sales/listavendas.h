#pragma once

#include "listwindow.h"
#include "vendasfiltro.h"

class Dataset;
class DBGrid;
class QCheckBox;
class QDateEdit;
class QFrame;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class RadioGroup;

// "Relatório de Vendas": the finished sales of a client or a salesperson,
// of one day or of any, with the sum of their totals. From it a sale's items
// are seen, its receipt printed again, the sale deleted (its goods going
// back to stock) and the report of the search printed. The list reads the
// sales through datasets of its own, so a sale being entered at a point of
// sale is never touched by its searches.
class TListaVendasForm : public ListWindow
{
    Q_OBJECT
public:
    explicit TListaVendasForm(QWidget *mainWindow);

    // The search the boxes describe now.
    Sales::ListFilter currentFilter() const;

    DBGrid *grid() const { return m_grid; }
    Dataset *sales() const { return m_sales; }
    // The sum as the window shows it: "1.500,00"; empty before the first listing.
    QString totalText() const;

public Q_SLOTS:
    // "Listar": the sales of the search and their sum; false when the
    // database refused (its message was shown).
    bool listar();
    // "Imprimir": the report of the search as the boxes stand.
    void imprimir();
    // "Ver produtos desta venda", "Imprimir Recibo", "Excluir Venda (Extornar)".
    void verProdutos();
    void imprimirRecibo();
    void excluirVenda();

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    // The selected sale's key when it is still in the database; 0 after
    // telling the user (goneMessage) that it is not, or when nothing is listed.
    int stillThere(const QString &goneMessage);
    void placeItemsPanel();

    Dataset *m_sales;
    Dataset *m_items;
    QCheckBox *m_byDay;
    QDateEdit *m_day;
    QLineEdit *m_search;
    RadioGroup *m_searchBy;
    QLabel *m_total;
    DBGrid *m_grid;
    QFrame *m_itemsPanel;
    QPlainTextEdit *m_itemsText;
};
