#pragma once

#include "listwindow.h"
#include "orderfilters.h"

class DBGrid;
class QLineEdit;
class RadioGroup;

// "Lista de Ordens de Serviço agendadas": the agenda entries of AgendaOSQuery
// by technician and status; an entry is changed or deleted here, and its
// order opened in the order editor.
class TAgendaOSForm : public ListWindow
{
    Q_OBJECT
public:
    explicit TAgendaOSForm(QWidget *mainWindow);

    AgendaFilter filter() const;
    DBGrid *grid() const { return m_grid; }

public Q_SLOTS:
    void filtrar();
    void alterarAgendamento();
    void excluirAgendamento();
    void visualizarOS();

protected:
    void showEvent(QShowEvent *event) override;

private:
    // The key of the entry the list shows as selected; 0 when the list is empty.
    int selectedEntryKey() const;

    QLineEdit *m_technician;
    RadioGroup *m_status;
    DBGrid *m_grid;
    bool m_filteredOnShow = false;
};
