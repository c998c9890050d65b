/*
 * Builds a register's list window entirely from a RegisterListTexts description: search bar, grid
 * bound to the shared dataset, and button bar. Add, edit and delete are handed to RecordActions. A
 * search reopens the shared dataset with a statement built from the typed text and the chosen
 * "Procurar por:" column, so every view of that dataset sees the result. Subclasses may add
 * buttons to the search bar after construction through addSearchBarButton. That method depends on
 * m_searchBarExtras counting where the next button goes.
 */
#include "registerlist.h"

#include "dataset.h"
#include "dbcontrols.h"
#include "dbgrid.h"
#include "firebird.h"
#include "formlayout.h"
#include "keymap.h"
#include "messages.h"
#include "recordconventions.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

// The base reads texts.caption before m_texts takes texts by move, because bases are initialised
// first. m_actions gets a lambda instead of a key, so it asks for the selected key at the moment a
// button is pressed.
RegisterListWindow::RegisterListWindow(QWidget *mainWindow, Dataset *dataset, RegisterListTexts texts,
                                       RecordTexts recordTexts, RecordSequences::MakeRecordWindow makeRecordWindow)
    : ListWindow(mainWindow, texts.caption),
      m_dataset(dataset),
      m_texts(std::move(texts)),
      m_actions(
          this, dataset, std::move(recordTexts), [this] { return selectedKey(); }, std::move(makeRecordWindow))
{
    auto *searchLabel = new QLabel(m_texts.searchLabel, this);
    m_searchBox = new QLineEdit(this);
    m_searchBox->setAccessibleName(m_texts.searchLabel);
    searchLabel->setBuddy(m_searchBox);
    QPushButton *searchButton = FormLayout::button(QStringLiteral("Procurar"), this);

    m_searchBy = new RadioGroup(QStringLiteral("Procurar por:"), this);
    QStringList items;
    for (const auto &choice : std::as_const(m_texts.searchChoices))
        items << choice.item;
    m_searchBy->setItems(items, int(items.size()));
    // The first choice is selected from the start, so a search before any click uses the first
    // column.
    m_searchBy->setItemIndex(0);

    auto *heading = new QLabel(m_texts.heading, this);
    QFont headingFont = heading->font();
    headingFont.setPointSize(20);
    headingFont.setBold(true);
    heading->setFont(headingFont);
    QPalette headingPalette = heading->palette();
    headingPalette.setColor(QPalette::WindowText, QColor(0, 0, 128));
    // The heading is drawn in navy through the palette's WindowText role.
    heading->setPalette(headingPalette);

    auto *searchColumn = new QVBoxLayout;
    searchColumn->addWidget(searchLabel);
    auto *searchRow = new QHBoxLayout;
    searchRow->addWidget(m_searchBox, 1);
    searchRow->addWidget(searchButton);
    searchColumn->addLayout(searchRow);

    m_searchBar = new QHBoxLayout;
    m_searchBar->addLayout(searchColumn, 2);
    m_searchBar->addWidget(m_searchBy, 1);
    m_searchBar->addStretch(1);
    m_searchBar->addWidget(heading);
    m_searchBarExtras = 2; // extras go after the search column and the radio group

    m_grid = new DBGrid(this);
    m_grid->setAccessibleName(m_texts.heading);
    m_grid->bind(dataset, m_texts.columns);
    m_grid->setSelectedKeyLabel(selectedKeyLabel(), m_actions.texts().keyColumn);
    // Every title readable at first; the user widens or narrows columns from there.
    for (int c = 0; c < m_texts.columns.size(); ++c) {
        // Each column starts at its title's width plus 24 px, but never under 90 px. A 40 px title
        // gives 90, and a 100 px title gives 124.
        const int titleWidth = m_grid->horizontalHeader()->fontMetrics().horizontalAdvance(m_texts.columns[c].title);
        m_grid->horizontalHeader()->resizeSection(c, qMax(90, titleWidth + 24));
    }

    QPushButton *addButton = FormLayout::button(m_texts.addButton, this);
    QPushButton *editButton = FormLayout::button(m_texts.editButton, this);
    QPushButton *deleteButton = FormLayout::button(m_texts.deleteButton, this);
    QPushButton *closeButton = FormLayout::button(QStringLiteral("Fechar Janela"), this);
    // Add, edit and delete form one group, and "Fechar Janela" stands apart in the other.
    QHBoxLayout *buttonBar = FormLayout::buttonRow({addButton, editButton, deleteButton}, {closeButton});
    QLabel *statusLine = FormLayout::keyHelpLine(m_texts.statusLine, this);

    FormLayout::layOutList(this, m_searchBar, m_grid, buttonBar, statusLine);
    resize(900, 560);

    connect(searchButton, &QPushButton::clicked, this, &RegisterListWindow::search);
    connect(addButton, &QPushButton::clicked, this, &RegisterListWindow::addRecord);
    connect(editButton, &QPushButton::clicked, this, &RegisterListWindow::editRecord);
    connect(deleteButton, &QPushButton::clicked, this, &RegisterListWindow::deleteRecord);
    connect(closeButton, &QPushButton::clicked, this, &QWidget::close);
    // A double click runs the same edit sequence as the edit button.
    connect(m_grid, &QAbstractItemView::doubleClicked, this, &RegisterListWindow::editRecord);

    auto *keys = new KeyMap(this);
    keys->pressListButtons(addButton, editButton, deleteButton, closeButton);
    keys->searchOnEnter(m_searchBox, searchButton);
}

QPushButton *RegisterListWindow::addSearchBarButton(const QString &caption)
{
    QPushButton *button = FormLayout::button(caption, this);
    // The index is post-incremented, so the first extra button goes in at 2, right after the radio
    // group, and the next one at 3. Extras therefore keep the order in which they were added and
    // stay before the stretch and the heading. AlignBottom lines them up with the search box.
    m_searchBar->insertWidget(m_searchBarExtras++, button, 0, Qt::AlignBottom);
    return button;
}

Statement RegisterListWindow::searchStatement(const QString &typed, int choice) const
{
    // qMax maps a negative index, such as no selection, to the first choice. QList::value returns
    // a default SearchChoice rather than failing for an index past the end.
    const QString column = m_texts.searchChoices.value(qMax(0, choice)).column;
    // The statement is built on the dataset's own connection, from the table, the chosen column
    // and the sort column. For example, table clientes sorted with "order by nome".
    return Sql::searchStatement(m_dataset->connection(),
                                {QStringLiteral("select * from ") + m_texts.table, m_texts.table, column,
                                 QStringLiteral("order by ") + m_texts.sortColumn},
                                typed);
}

void RegisterListWindow::search()
{
    Messages::attempt(this, [this] {
        const Statement s = searchStatement(m_searchBox->text(), m_searchBy->itemIndex());
        // Reopening replaces the shared dataset's rows, and an error is reported over this window.
        m_dataset->reopen(s.sql, s.params);
    });
}

void RegisterListWindow::addRecord()
{
    // The three slots only forward to m_actions. addRecord is virtual so that a subclass can
    // replace the add sequence.
    m_actions.addRecord();
}
void RegisterListWindow::editRecord()
{
    m_actions.editRecord();
}
void RegisterListWindow::deleteRecord()
{
    m_actions.deleteRecord();
}
