/*
 * Implements a read-only table view over a Dataset through a DatasetModel that selects one whole
 * row at a time. It keeps the grid's selected row and the dataset's current row the same in both
 * directions. selectDatasetRow follows the dataset after moves, resets, inserts and removals, and
 * onCurrentRowChanged moves the dataset after the user's choice. m_following stops each direction
 * from triggering the other. Each showing of the selected row copies its key column into an
 * optional label and emits selectedRowShown, and GridCellPainter draws every cell itself.
 */
#include "dbgrid.h"

#include "dataset.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>

DBGrid::DBGrid(QWidget *parent) : QTableView(parent)
{
    // Cells cannot be edited in place.
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    // Tab leaves the grid instead of stepping between cells.
    setTabKeyNavigation(false);
    horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    horizontalHeader()->setHighlightSections(false);
    verticalHeader()->setVisible(false);
    // Row heights come only from fitRowHeight, never from dragging.
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    setItemDelegate(new GridCellPainter(this));
    fitRowHeight();
}

// The tallest letters a name can hold: capitals carrying accents, and descenders.
static const QString kTallestLetters = QStringLiteral("ÁÂÃÀÉÊÍÓÔÕÚÜÇÑjgqpy");

DBGrid::TextBand DBGrid::textBandFor(const QFont &font)
{
    const QFontMetrics metrics(font);
    // Some fonts draw accents on capitals above the ascent they declare.
    const QRect ink = metrics.tightBoundingRect(kTallestLetters);
    // ink.top is negative above the baseline, hence the sign change; bottom is inclusive, hence
    // the +1. Example: with ascent 11 and an accent reaching 13 px up, above is 13.
    return {qMax(metrics.ascent(), -ink.top()), qMax(metrics.descent(), ink.bottom() + 1)};
}

int DBGrid::rowHeightFor(const QFont &font)
{
    // Example: with above 13, below 4 and padding p, a row is 13 + 4 + 2p + 1 pixels tall.
    const TextBand band = textBandFor(font);
    // The grid line under each row takes a pixel of its height.
    return band.above + band.below + 2 * kCellPadding + 1;
}

void DBGrid::fitRowHeight()
{
    const int height = rowHeightFor(font());
    // Setting both the minimum and the default keeps any style from shrinking rows below the text.
    verticalHeader()->setMinimumSectionSize(height);
    verticalHeader()->setDefaultSectionSize(height);
}

void DBGrid::changeEvent(QEvent *event)
{
    QTableView::changeEvent(event);
    // A new font measures its band anew.
    if (event->type() == QEvent::FontChange)
        fitRowHeight();
}

void DBGrid::bind(Dataset *dataset, const QList<GridColumn> &columns)
{
    // The old selection model is captured before setModel replaces it and deleted afterwards, and
    // the old model goes only once the view holds the new one.
    DatasetModel *old = m_model;
    QItemSelectionModel *oldSelection = selectionModel();
    // Disconnecting keeps the previous dataset's currentChanged from moving this grid.
    if (old)
        disconnect(old->dataset(), nullptr, this, nullptr);
    m_model = new DatasetModel(dataset, columns, this);
    setModel(m_model);
    delete oldSelection;
    delete old;

    connect(selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex &current) { onCurrentRowChanged(current); });
    connect(dataset, &Dataset::currentChanged, this, [this] { selectDatasetRow(); });
    // After a reset (reopen, close) the view has lost its selection.
    connect(m_model, &QAbstractItemModel::modelReset, this, [this] { selectDatasetRow(); });
    connect(m_model, &QAbstractItemModel::rowsInserted, this, [this] { selectDatasetRow(); });
    connect(m_model, &QAbstractItemModel::rowsRemoved, this, [this] { selectDatasetRow(); });
    // Only a change covering the selected row copies its key again and re-emits.
    connect(m_model, &QAbstractItemModel::dataChanged, this, [this](const QModelIndex &from, const QModelIndex &to) {
        const int row = selectedRow();
        if (row >= from.row() && row <= to.row())
            showSelectedRow(row);
    });
    // Brings the grid to the dataset's current row right away.
    selectDatasetRow();
}

Dataset *DBGrid::dataset() const
{
    return m_model ? m_model->dataset() : nullptr;
}

int DBGrid::selectedRow() const
{
    if (!selectionModel())
        return -1;
    const QModelIndex current = selectionModel()->currentIndex();
    // A current index alone is not enough: its row must also be selected, or the result is -1.
    return current.isValid() && selectionModel()->isRowSelected(current.row(), {}) ? current.row() : -1;
}

std::optional<QColor> DBGrid::textColourFor(int row, bool selected) const
{
    // BlackOnSelected fixes only the selected row; every other case falls through to the row
    // colour callback, and nullopt means the palette's colour.
    switch (m_textColour) {
    case TextColour::BlackOnSelected:
        if (selected)
            return QColor(Qt::black);
        break;
    case TextColour::BlackAll: return QColor(Qt::black);
    case TextColour::NavyAll: return QColor(0, 0, 128);
    case TextColour::GridDefault: break;
    }
    if (m_rowColour)
        return m_rowColour(row);
    return std::nullopt;
}

void DBGrid::setSelectedKeyLabel(QLabel *label, const QString &keyColumn)
{
    m_keyLabel = label;
    m_keyColumn = keyColumn;
    // Fills the label at once from the present selection.
    copySelectedKey(selectedRow());
}

void DBGrid::copySelectedKey(int row)
{
    // No label, no model or no selected row leaves the label unchanged.
    if (!m_keyLabel || !m_model || row < 0)
        return;
    const QString key = m_model->value(row, m_keyColumn).toString();
    if (m_keyLabel->text() != key)
        m_keyLabel->setText(key);
}

void DBGrid::showSelectedRow(int row)
{
    copySelectedKey(row);
    Q_EMIT selectedRowShown(row);
}

// The dataset's current row, wherever it was moved from, is the grid's selected row.
void DBGrid::selectDatasetRow()
{
    Dataset *ds = dataset();
    // m_following is set while this grid moves the dataset itself, so the echo of that move is
    // ignored.
    if (!ds || m_following)
        return;
    const int row = ds->currentRow();
    m_following = true;
    if (row >= 0 && row < m_model->rowCount()) {
        if (selectedRow() != row) {
            // Keeps the current column; with no current index the column is -1, and qMax turns it
            // into 0.
            selectionModel()->setCurrentIndex(m_model->index(row, qMax(0, currentIndex().column())),
                                              QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        }
        scrollTo(m_model->index(row, qMax(0, currentIndex().column())));
        showSelectedRow(row);
    } else {
        // A current row of -1 or one beyond the rows read leaves nothing selected.
        selectionModel()->clear();
    }
    m_following = false;
    // The painter decides the selected look from selectedRow, so the viewport is repainted.
    viewport()->update();
}

// A row the user selects becomes the dataset's current row.
void DBGrid::onCurrentRowChanged(const QModelIndex &current)
{
    if (!current.isValid())
        return;
    // The key label and the signal follow the selection even while the grid is following the
    // dataset.
    showSelectedRow(current.row());
    if (m_following)
        return;
    Dataset *ds = dataset();
    if (ds && ds->currentRow() != current.row()) {
        m_following = true;
        // The flag keeps the dataset's currentChanged from running selectDatasetRow back into the
        // selection.
        ds->moveTo(current.row());
        m_following = false;
    }
}

void DBGrid::keyPressEvent(QKeyEvent *event)
{
    // The Ctrl+Delete case is swallowed before QTableView or any parent can act on it.
    const bool control = event->modifiers() & Qt::ControlModifier;
    // Ctrl+Delete never deletes a record from a grid, whatever else is held.
    if (event->key() == Qt::Key_Delete && control) {
        event->accept();
        return;
    }
    // Ctrl+End goes to the last row of the whole list, not of the rows read so far.
    if (control && (event->key() == Qt::Key_End || event->key() == Qt::Key_Home)) {
        goToRow(event->key() == Qt::Key_End ? LastRow : FirstRow);
        event->accept();
        return;
    }
    QTableView::keyPressEvent(event);
}

void DBGrid::goToRow(RowEnd end)
{
    Dataset *ds = dataset();
    if (!ds || !ds->isOpen())
        return;
    // Fetching every row first makes rowCount the full count, not just the rows read so far.
    if (end == LastRow)
        ds->fetchAll();
    const int rows = m_model->rowCount();
    if (rows == 0)
        return;
    const int row = end == LastRow ? rows - 1 : 0;
    const int column = qMax(0, currentIndex().column());
    // Setting the current index runs onCurrentRowChanged, which moves the dataset.
    selectionModel()->setCurrentIndex(m_model->index(row, column),
                                      QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    scrollTo(m_model->index(row, column));
}

QItemSelectionModel::SelectionFlags DBGrid::selectionCommand(const QModelIndex &index, const QEvent *) const
{
    // Every click, key or drag selects the whole row alone, without extending or toggling; an
    // invalid index, such as a click on empty space, changes nothing.
    return index.isValid() ? QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows
                           : QItemSelectionModel::NoUpdate;
}

GridCellPainter::GridCellPainter(DBGrid *grid) : QStyledItemDelegate(grid), m_grid(grid)
{
}

void GridCellPainter::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    // The selected look follows the grid's selectedRow, not the option's state flags.
    const bool selected = index.row() == m_grid->selectedRow();
    // Painting the selected row also keeps the key label current.
    if (selected)
        m_grid->copySelectedKey(index.row());

    const QPalette &palette = option.palette;
    const QColor background = selected ? DBGrid::kSelectedBackground : palette.color(QPalette::Base);
    const QColor text = m_grid->textColourFor(index.row(), selected)
                            .value_or(palette.color(selected ? QPalette::HighlightedText : QPalette::Text));

    painter->save();
    painter->fillRect(option.rect, background);
    painter->setPen(text);
    painter->setFont(option.font);
    painter->setClipRect(option.rect);
    // The band from the accents' tops to the descenders' bottoms, centred.
    if (!m_bandKnown || !(option.font == m_bandFont)) {
        m_bandKnown = true;
        m_bandFont = option.font;
        m_band = DBGrid::textBandFor(option.font);
    }
    // The band is measured once per font and reused until the font changes. Example: top 0, height
    // 22, above 13, below 4 gives (22 - 17) / 2 = 2, so the baseline is at 2 + 13 = 15.
    const int baseline = option.rect.top() + (option.rect.height() - m_band.above - m_band.below) / 2 + m_band.above;
    QString shown = index.data(Qt::DisplayRole).toString();
    // Multi-line text shows on one line, with each newline drawn as a space.
    shown.replace(u'\n', u' ');
    // The text starts 2 px in from the left, and the clip set above keeps long text inside its
    // cell.
    painter->drawText(QPoint(option.rect.left() + 2, baseline), shown);
    painter->restore();
}
