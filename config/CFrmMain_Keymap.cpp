// The key map page. Nothing fills its lists and nothing it changes is saved: the game alone
// reads and writes the key map file. Column 0 holds an action, column 1 its key, column 3
// (hidden, like column 2) the default key; row 0 is the heading.
#include <QHeaderView>
#include <QTableWidget>

#include "config/CConfigPrompt.h"
#include "config/CFrmMain.h"
#include "config/CKeymapCellDelegate.h"

namespace {

constexpr int KEYGRID_COLUMNS = 4;
constexpr int KEYGRID_COLUMN_KEY = 1;
constexpr int KEYGRID_COLUMN_DEFAULT = 3;
constexpr int KEYGRID_ROW_HEIGHT = 16;

QString CellText(QTableWidget* pGrid, int nRow, int nColumn)
{
    // A table widget has no item for a cell that was never filled; such a cell reads as empty.
    QTableWidgetItem* pItem = pGrid->item(nRow, nColumn);
    return pItem != nullptr ? pItem->text() : QString();
}

void SetCellText(QTableWidget* pGrid, int nRow, int nColumn, const QString& sText)
{
    // The item is made on first use, and the grid owns it from setItem on.
    if (pGrid->item(nRow, nColumn) == nullptr)
        pGrid->setItem(nRow, nColumn, new QTableWidgetItem());
    pGrid->item(nRow, nColumn)->setText(sText);
}

// The current row, never the heading.
int CurrentRow(QTableWidget* pGrid)
{
    // Qt reports -1 when there is no current row, so both -1 and the heading's 0 become 1, a row
    // that SetUpKeyGrid provides.
    return pGrid->currentRow() < 1 ? 1 : pGrid->currentRow();
}

// The resting state of a grid: a click selects a whole row and opens no editor. sgKeymapDblClick
// leaves this state and sgKeymapSetEditText returns to it.
void SelectRows(QTableWidget* pGrid)
{
    pGrid->setSelectionBehavior(QAbstractItemView::SelectRows);
    pGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
}

} // namespace

// MakeControl calls this while the window is still being built, before m_aKeyGrids is filled, so
// it works on the grid it is given alone.
void CFrmMain::SetUpKeyGrid(QTableWidget* pGrid, bool bCellEdit)
{
    pGrid->setColumnCount(KEYGRID_COLUMNS);
    pGrid->setRowCount(2);
    pGrid->horizontalHeader()->hide();
    pGrid->verticalHeader()->hide();
    pGrid->verticalHeader()->setDefaultSectionSize(KEYGRID_ROW_HEIGHT);
    // The minimum is set as well, since a style's larger minimum could otherwise keep rows from
    // being 16 high.
    pGrid->verticalHeader()->setMinimumSectionSize(KEYGRID_ROW_HEIGHT);
    pGrid->setColumnWidth(0, 227);
    pGrid->setColumnWidth(KEYGRID_COLUMN_KEY, 73);
    pGrid->setColumnHidden(2, true);
    pGrid->setColumnHidden(KEYGRID_COLUMN_DEFAULT, true);
    pGrid->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    pGrid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    pGrid->setShowGrid(true);
    pGrid->setSelectionMode(QAbstractItemView::SingleSelection);
    // Every cell gets an item now, because the heading loop below and editItem in sgKeymapDblClick
    // use items without testing for nullptr.
    for (int nRow = 0; nRow < pGrid->rowCount(); ++nRow)
        for (int nColumn = 0; nColumn < KEYGRID_COLUMNS; ++nColumn)
            SetCellText(pGrid, nRow, nColumn, QString());
    // The heading row is fixed: drawn as a button face, never selected or edited.
    for (int nColumn = 0; nColumn < KEYGRID_COLUMNS; ++nColumn) {
        QTableWidgetItem* pHeading = pGrid->item(0, nColumn);
        pHeading->setFlags(Qt::ItemIsEnabled);
        pHeading->setBackground(pGrid->palette().button());
    }
    pGrid->setCurrentCell(1, 0);
    // A grid with this flag starts out open to editing; after its first typed key it rests in row
    // selection like the others.
    if (bCellEdit) {
        pGrid->setSelectionBehavior(QAbstractItemView::SelectItems);
        pGrid->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed);
    } else {
        SelectRows(pGrid);
    }
    // The grid is the delegate's parent because setItemDelegate takes no ownership.
    // sgKeymapKeyPress casts the grid's delegate back to this class, so it must not be replaced by
    // another kind.
    CKeymapCellDelegate* pDelegate = new CKeymapCellDelegate(pGrid);
    pGrid->setItemDelegate(pDelegate);
    connect(pDelegate, &CKeymapCellDelegate::keyTyped, this,
            [this, pGrid](QWidget* pEditor, const QString& sText) { sgKeymapKeyPress(pGrid, pEditor, sText); });
    connect(pGrid, &QTableWidget::cellDoubleClicked, this, [this, pGrid]() { sgKeymapDblClick(pGrid); });
}

void CFrmMain::lbHotkeyCategoriesClick(int nRow)
{
    // The list reports -1 when it has no current row; the size test keeps the index within the
    // grids.
    if (nRow < 0 || (size_t)nRow >= m_aKeyGrids.size())
        return;
    m_pCurrentKeyGrid->hide();
    m_pCurrentKeyGrid = m_aKeyGrids[(size_t)nRow];
    m_pCurrentKeyGrid->show();
}

void CFrmMain::btnChangeKeyClick()
{
    m_pCurrentKeyGrid->setFocus();
    // The button takes the same path as a double click, on the current row of the grid shown.
    sgKeymapDblClick(m_pCurrentKeyGrid);
}

void CFrmMain::sgKeymapDblClick(QTableWidget* pGrid)
{
    pGrid->setSelectionBehavior(QAbstractItemView::SelectItems);
    pGrid->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed);
    const int nRow = CurrentRow(pGrid);
    // Editing goes to the key column wherever in the row the double click fell, and a current row
    // of 0 is moved to row 1.
    pGrid->setCurrentCell(nRow, KEYGRID_COLUMN_KEY);
    pGrid->editItem(pGrid->item(nRow, KEYGRID_COLUMN_KEY));
}

// Stores the typed text, closes the editor and lets sgKeymapSetEditText judge it. A typed k is
// stored as K and stays; a typed 5 is stored and then cleared.
void CFrmMain::sgKeymapKeyPress(QTableWidget* pGrid, QWidget* pEditor, const QString& sText)
{
    const int nRow = CurrentRow(pGrid);
    SetCellText(pGrid, nRow, KEYGRID_COLUMN_KEY, sText.toUpper());
    // Closing the editor without committing: the cell keeps what was just set, not the editor's text.
    emit qobject_cast<CKeymapCellDelegate*>(pGrid->itemDelegate())
        ->closeEditor(pEditor, QAbstractItemDelegate::NoHint);
    sgKeymapSetEditText(pGrid, sText);
}

void CFrmMain::sgKeymapSetEditText(QTableWidget* pGrid, const QString& sText)
{
    // Row selection comes back before the text is looked at, so an empty text also ends the
    // editing state.
    SelectRows(pGrid);
    if (sText.isEmpty())
        return;
    const QChar ch = sText.at(0);
    // Only the first character is tested, and only plain A to Z in either case passes, so an
    // accented letter clears the cell like a digit does.
    const bool bLetter = (ch >= 'A' && ch <= 'Z') || (ch >= 'a' && ch <= 'z');
    SetCellText(pGrid, CurrentRow(pGrid), KEYGRID_COLUMN_KEY, bLetter ? sText.toUpper() : QString());
}

void CFrmMain::btnResetKeyClick()
{
    if (m_pCurrentKeyGrid == nullptr)
        return;
    const int nRow = CurrentRow(m_pCurrentKeyGrid);
    // A default cell that is empty or has no item clears the key.
    SetCellText(m_pCurrentKeyGrid, nRow, KEYGRID_COLUMN_KEY, CellText(m_pCurrentKeyGrid, nRow, KEYGRID_COLUMN_DEFAULT));
}

void CFrmMain::btnResetAllKeysClick()
{
    const QString sText = QString::fromStdString(m_language.GetMessage(CONFIGMESSAGE_HOTKEYRESET));
    // Any answer but Yes leaves the keys as they are.
    if (m_pPrompt->Ask(this, QMessageBox::Question, sText, QMessageBox::Yes | QMessageBox::No) != QMessageBox::Yes)
        return;
    // All the grids are reset, not just the one shown. Rows start at 1 to spare the heading.
    for (QTableWidget* pGrid : m_aKeyGrids)
        for (int nRow = 1; nRow < pGrid->rowCount(); ++nRow)
            SetCellText(pGrid, nRow, KEYGRID_COLUMN_KEY, CellText(pGrid, nRow, KEYGRID_COLUMN_DEFAULT));
}
