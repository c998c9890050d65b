/*
 * The carnê list window. The search controls are read into a Carnes::CarneSearch, and listar turns
 * that into a statement and reopens the CARNES dataset with it, remembering the last statement
 * that succeeded. Viewing and deleting act on the selected carnê; afterwards listAgainAt reruns
 * the remembered statement and moves back to that carnê if it still exists. m_editor and the
 * delete use record texts that also remove a carnê's instalments.
 */
#include "carneslista.h"

#include "carnesrecord.h"
#include "dataset.h"
#include "dbcontrols.h"
#include "dbgrid.h"
#include "dm.h"
#include "formlayout.h"
#include "listfilters.h"
#include "messages.h"
#include "recordconventions.h"
#include "recordsequences.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

const QString kByNumber = QStringLiteral("Nº do Carnê");
const QString kByClient = QStringLiteral("Cliente");

// Extends the carnê record's texts: deleting a carnê from this list also deletes its PARCELAS
// rows, using the IDCARNE read from the dataset's current record when the delete runs.
RecordTexts listRecordTexts()
{
    RecordTexts t = carneRecordTexts();
    // The instalments go with their carnê, in the same step.
    t.dependentDeletes = [](Dataset &carne) {
        return QList<Statement>{{QStringLiteral("delete from parcelas where idcarne=?"),
                                 {carne.field(QStringLiteral("IDCARNE")).asInteger()}}};
    };
    return t;
}

} // namespace

TListaCarneForm::TListaCarneForm(QWidget *mainWindow)
    : ListWindow(mainWindow, QStringLiteral("Lista de Carnês - Débitos de Clientes")),
      m_carnes(DM->createTableDataset(QStringLiteral("CARNES"), this)),
      m_editor(*m_carnes, listRecordTexts())
{
    setObjectName(QStringLiteral("TListaCarneForm"));
    setResizable(false);

    m_bySaleDate = new QCheckBox(QStringLiteral("por Data de Venda"), this);
    m_bySaleDate->setAccessibleName(m_bySaleDate->text());
    m_saleDate = ListFilters::datePicker(QStringLiteral("Data de Venda"), this);
    // Stays disabled until the check box is ticked; the toggled connection below keeps the two in
    // step.
    m_saleDate->setEnabled(false);
    auto *dateColumn = new QVBoxLayout;
    dateColumn->addWidget(m_bySaleDate);
    dateColumn->addWidget(m_saleDate);
    dateColumn->addStretch(1);

    m_searchBox = new QLineEdit(this);
    // 70 matches the length of NOMECLIENTE in the schema.
    m_searchBox->setMaxLength(70);
    m_searchBy = new RadioGroup(QStringLiteral("Procurar por:"), this);
    m_searchBy->setItems({kByNumber, kByClient}, 2);
    // Index 1 is "Cliente", which matches CarneSearch's default By::Client.
    m_searchBy->setItemIndex(1);
    QPushButton *listButton = FormLayout::button(QStringLiteral("Listar"), this);

    auto *search = new QHBoxLayout;
    search->addLayout(dateColumn);
    search->addWidget(FormLayout::captioned(QStringLiteral("Procurar Carnê"), m_searchBox), 1, Qt::AlignBottom);
    search->addWidget(m_searchBy);
    search->addWidget(listButton, 0, Qt::AlignBottom);

    m_grid = new DBGrid(this);
    m_grid->setAccessibleName(QStringLiteral("Carnês"));
    m_grid->bind(m_carnes, {{QStringLiteral("Nº do Carnê"), QStringLiteral("IDCARNE")},
                            {QStringLiteral("Nome do Cliente"), QStringLiteral("NOMECLIENTE")},
                            {QStringLiteral("Data da Venda"), QStringLiteral("DATAVENDA")},
                            {QStringLiteral("Situação Carnê"), QStringLiteral("SITUACAO")}});
    m_grid->setSelectedKeyLabel(selectedKeyLabel(), QStringLiteral("IDCARNE"));
    m_grid->setTextColour(DBGrid::TextColour::BlackOnSelected);
    const int widths[] = {90, 320, 100, 140};
    // One width per bound column, in binding order.
    for (int c = 0; c < 4; ++c)
        m_grid->horizontalHeader()->resizeSection(c, widths[c]);

    QPushButton *view = FormLayout::button(QStringLiteral("Visualizar Carnê [Parcelas]"), this);
    QPushButton *remove = FormLayout::button(QStringLiteral("Excluir Carnê"), this);
    QPushButton *close = FormLayout::button(QStringLiteral("Fechar Janela"), this);
    QHBoxLayout *bottom = FormLayout::buttonRow({view, remove}, {close});

    FormLayout::layOutList(this, search, m_grid, bottom);
    resize(760, 500);

    connect(m_bySaleDate, &QCheckBox::toggled, m_saleDate, &QWidget::setEnabled);
    // Changing the search kind empties the box, so a name typed for one kind is not read as a
    // carnê number.
    connect(m_searchBy, &RadioGroup::itemIndexChanged, m_searchBox, &QLineEdit::clear);
    connect(listButton, &QPushButton::clicked, this, &TListaCarneForm::listar);
    connect(view, &QPushButton::clicked, this, &TListaCarneForm::visualizarCarne);
    connect(remove, &QPushButton::clicked, this, &TListaCarneForm::excluirCarne);
    connect(close, &QPushButton::clicked, this, &QWidget::close);
}

Carnes::CarneSearch TListaCarneForm::search() const
{
    Carnes::CarneSearch s;
    // Index 0 is "Nº do Carnê"; any other index searches by client.
    s.by = m_searchBy->itemIndex() == 0 ? Carnes::CarneSearch::By::Number : Carnes::CarneSearch::By::Client;
    s.typed = m_searchBox->text();
    s.bySaleDate = m_bySaleDate->isChecked();
    s.saleDate = m_saleDate->date();
    return s;
}

bool TListaCarneForm::listar()
{
    const Carnes::CarneSearch s = search();
    Statement statement;
    // Neither error reopens the dataset, so the previous list stays on screen; a bad input also
    // puts the focus back in the search box.
    try {
        statement = s.statement(DM->Database());
    } catch (const Sql::InputError &e) {
        Messages::inform(this, QString::fromStdString(e.what()));
        m_searchBox->setFocus();
        return false;
    } catch (const fb::Error &e) {
        Messages::error(this, e);
        return false;
    }
    const bool done = Messages::attempt(this, [&] { m_carnes->reopen(statement.sql, statement.params); });
    // Remembered only on success, so listAgainAt repeats the last search that actually opened.
    if (done) {
        m_listed = true;
        m_lastStatement = statement;
    }
    return done;
}

int TListaCarneForm::currentKey() const
{
    // 0 means there is nothing to act on, because nothing has been listed yet or there is no
    // current row; both buttons then return without doing anything.
    if (!m_carnes->isOpen() || m_carnes->currentRow() < 0)
        return 0;
    return m_carnes->field(QStringLiteral("IDCARNE")).asInteger();
}

void TListaCarneForm::listAgainAt(int key)
{
    // Before the first successful listar there is no statement to repeat.
    if (!m_listed)
        return;
    Messages::attempt(this, [&] {
        m_carnes->reopen(m_lastStatement.sql, m_lastStatement.params);
        // Looked up first, so a carnê the search leaves out does not make the
        // list read every row looking for it.
        if (key > 0
            && DM->Database().scalar(QStringLiteral("select count(*) from carnes where idcarne = ?"), {key}).toInt()
                   > 0)
            m_carnes->locate(QStringLiteral("IDCARNE"), key);
    });
}

void TListaCarneForm::visualizarCarne()
{
    if (currentKey() == 0)
        return;
    const int key = selectedKey();
    // Opened with the plain carnê texts, not the list's texts that add the instalment delete.
    TCadCarneForm::showExisting(this, key, carneRecordTexts().goneOnEdit);
    // Shown, or gone meanwhile: the list shows what its search finds now.
    listAgainAt(key);
}

void TListaCarneForm::excluirCarne()
{
    if (currentKey() == 0)
        return;
    const int key = selectedKey();
    // Uses the list's texts, so the carnê's instalments are deleted with it; afterwards the count
    // finds no row for the key and locate is skipped.
    RecordSequences::deleteRecord(this, m_editor, listRecordTexts(), key);
    listAgainAt(key);
}
