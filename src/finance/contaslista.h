#pragma once

#include "contasfiltro.h"
#include "listwindow.h"
#include "recordsequences.h"

class DBGrid;
class QCheckBox;
class QDateEdit;
class QLabel;
class RadioGroup;
class TotalDisplay;

// "Financeiro - Contas a Pagar": the shop's bills, filtered by status and,
// when "por vencimento" is ticked, by due date, each row in its status's
// colour, with the sum of the listed amounts. From it accounts are entered,
// changed, deleted and the list is printed. After any of these the list is
// filtered again, so what it shows, its sum and the printed report always
// come from the same accounts.
class TFinForm : public ListWindow
{
    Q_OBJECT
public:
    explicit TFinForm(QWidget *mainWindow);

    // The filter the controls describe now.
    Payables::Filter currentFilter() const;

    DBGrid *grid() const { return m_grid; }
    // The sum as the window shows it: "1.500,00".
    QString totalText() const;

public Q_SLOTS:
    // "Filtrar e Calcular": the list and its sum from the chosen filter;
    // false when the database refused (its message was shown).
    bool filtrarECalcular();
    // "Imprimir Tabela": filters, then prints what the list shows.
    void imprimirTabela();
    void mostrarLegendas();
    // F1, F2, F3.
    void cadastrarConta();
    void alterarConta();
    void excluirConta();

private:
    int currentKey() const;
    // Stands on the account with `key` when the filter lists it: the one
    // just saved where the list shows it, any other after filtering again.
    void filterKeeping(int key);
    bool isListed(const Payables::Filter &filter, int key) const;

    RadioGroup *m_status;
    QCheckBox *m_byDueDate;
    QDateEdit *m_first;
    QDateEdit *m_last;
    TotalDisplay *m_total;
    DBGrid *m_grid;
    RecordActions m_actions;
    int m_savedKey = 0;
};
