#pragma once

#include "chequesfiltro.h"
#include "listwindow.h"
#include "recordsequences.h"

class DBGrid;
class QCheckBox;
class QDateEdit;
class QLabel;
class RadioGroup;
class TotalDisplay;

// "Financeiro - Controle de Cheques": the cheques chosen by state, kind and
// due date, each row in the colour of its cleared mark, with the sum of
// their amounts; from here cheques are added, changed and deleted.
class TChequesForm : public ListWindow
{
    Q_OBJECT
public:
    explicit TChequesForm(QWidget *mainWindow);

    DBGrid *grid() const { return m_grid; }
    // The filter the controls describe now.
    Cheques::Filter filter() const;
    // The total label's text.
    QString totalShown() const;

    // The colour of a row's text for its QUITADO; nothing for the grid's own.
    static std::optional<QColor> rowColour(const QString &cleared);

public Q_SLOTS:
    // "Filtrar e Calcular": lists the chosen cheques and shows their sum.
    void filterAndSum();
    void addCheque();
    void editCheque();
    void deleteCheque();
    void showLegend();

private:
    int currentKey() const;

    RadioGroup *m_state;
    RadioGroup *m_kind;
    QCheckBox *m_byDueDate;
    QDateEdit *m_from;
    QDateEdit *m_to;
    TotalDisplay *m_total;
    DBGrid *m_grid;
    RecordActions m_actions;
};
