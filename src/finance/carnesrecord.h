#pragma once

#include "recordwindow.h"

class DBEdit;
class DBGrid;
class DBComboBox;
class QComboBox;
class QDateEdit;
class QLineEdit;
class QPushButton;
class QTabWidget;
struct SaleForCarne;

// The carnês' texts for the record sequences: statements, captions, messages.
RecordTexts carneRecordTexts();

// "Débito do Cliente [Carnê]": one carnê of CarneQuery with its instalments
// in ParcelasQuery. The instalments are calculated, added, changed, deleted
// and settled in the window, and land in the database with the carnê, all
// together, when "Gravar" saves it; "Cancelar e Fechar Janela" (or closing
// the window any other way) drops whatever was not saved. After its first
// save a new carnê is changed like any other, so it keeps its number.
class TCadCarneForm : public RecordWindow
{
    Q_OBJECT
public:
    explicit TCadCarneForm(QWidget *parent = nullptr);

    static const QString kNewCaption;
    static const QString kChangeCaption;

    // A new carnê for a sale, as the point of sale prepares it: the next
    // number, the sale, its client, total and date, no down payment, "Carne
    // em Aberto", no instalments and an interest of "0". False when the
    // database refused (its message was shown).
    bool beginForSale(const SaleForCarne &sale);
    // The carnê `key` read afresh and put in change, with its instalments.
    // False when it is gone (`goneMessage` shown) or the database refused.
    bool beginExisting(int key, const QString &goneMessage);

    // "Visualizar Carnê [Parcelas]" of the lists: the window over the carnê,
    // modal. False when nothing was shown.
    static bool showExisting(QWidget *opener, int key, const QString &goneMessage);

    QTabWidget *tabs() const { return m_tabs; }
    DBGrid *instalmentGrid() const { return m_grid; }
    DBGrid *settleGrid() const { return m_settleGrid; }
    bool isEditingInstalment() const { return m_editingInstalment; }

    // The colour of an instalment's text for its SITUACAO; nothing for the grid's own.
    static std::optional<QColor> rowColour(const QString &state);

    void done(int result) override;

public Q_SLOTS:
    void calcular();
    void adicionarParcela();
    void editarParcela();
    bool gravarParcela();
    void cancelarParcela();
    void excluirParcela();
    void quitarParcela();
    // "Gravar": the carnê with every change of its instalments, in one save.
    bool gravar();
    void imprimirCarne();

private:
    Dataset *instalments() const;
    void setInstalmentEditors(bool editing);
    bool hasInstalmentChanges() const;
    QString entryProblem() const;

    QTabWidget *m_tabs;
    DBEdit *m_entry;
    QLineEdit *m_rate;
    QComboBox *m_count;
    QDateEdit *m_firstDue;
    DBComboBox *m_label;
    QDateEdit *m_due;
    DBEdit *m_amount;
    QPushButton *m_saveInstalment;
    QPushButton *m_cancelInstalment;
    DBGrid *m_grid;
    DBGrid *m_settleGrid;
    class DBMemo *m_notes;
    DBComboBox *m_state;
    bool m_editingInstalment = false;
};
