// The hidden key map page: a typed key becomes an upper-case letter or nothing, resets copy
// the default column, and the category list shows one grid at a time.
#include <QListWidget>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

#include "support/ConfigForm.h"
#include "support/QtTestRegistry.h"

namespace {

// In the order of the category list: row 4 of lbHotkeyCategories shows sgKeymapPriest, which is
// entry 4 here.
const char* const s_apszGrids[] = {"sgKeymapMain",  "sgKeymapMisc",   "sgKeymapActions",
                                   "sgKeymapQuick", "sgKeymapPriest", "sgKeymapWizard"};

// QTableWidget returns null for a cell that was never filled, which counts as empty here.
QString Cell(QTableWidget* pGrid, int nRow, int nColumn)
{
    return pGrid->item(nRow, nColumn) ? pGrid->item(nRow, nColumn)->text() : QString();
}

// The page is disabled, as the player finds it; its rules are tried on it enabled.
CFrmMain& EnabledKeyMap(CConfigForm& fixture)
{
    // A button on a disabled page is disabled too, and click() does nothing on a disabled button.
    fixture.Form().GetControl("tsKeyboard")->setEnabled(true);
    return fixture.Form();
}

} // namespace

class TestCFrmMain_Keymap : public QObject {
    Q_OBJECT
private slots:
    void KeepsOneLetterInUpperCase()
    {
        struct Case {
            char chTyped;
            const char* pszKey;
        };
        // A key that is not a letter clears the cell; it does not leave the old key in place.
        const Case aCases[] = {{'a', "A"}, {'Q', "Q"}, {'5', ""}, {' ', ""}};
        CConfigForm fixture(ReadSourceFile("tools/sample/language.ini"));
        CFrmMain& form = EnabledKeyMap(fixture);
        QTableWidget* pGrid = form.GetCurrentKeyGrid();
        QCOMPARE(pGrid->objectName(), QString("sgKeymapMain"));
        for (const Case& c : aCases) {
            // Set again for every case. After '5' the cell is empty, so the space could not be
            // seen to clear anything.
            pGrid->item(1, 1)->setText("K");
            form.GetControlAs<QPushButton>("btnChangeKey")->click();
            QWidget* pEditor = pGrid->indexWidget(pGrid->model()->index(1, 1));
            QVERIFY(pEditor != nullptr);
            // One key ends the edit without Enter, and the editor leaves the cell, so pEditor must
            // not be used after this line.
            QTest::keyClick(pEditor, c.chTyped);
            QCOMPARE_EQ(Cell(pGrid, 1, 1), QString(c.pszKey));
            QCOMPARE(pGrid->indexWidget(pGrid->model()->index(1, 1)), nullptr);
            // Rows are selected whole again and a cell cannot be edited directly once the edit is
            // over.
            QCOMPARE(pGrid->selectionBehavior(), QAbstractItemView::SelectRows);
            QCOMPARE(pGrid->editTriggers(), QAbstractItemView::NoEditTriggers);
        }
    }

    void ResetsKeysFromTheDefaultColumn()
    {
        CConfigForm fixture(ReadSourceFile("tools/sample/language.ini"));
        CFrmMain& form = EnabledKeyMap(fixture);
        QTableWidget* pMain = form.GetCurrentKeyGrid();
        pMain->item(1, 1)->setText("K");
        form.GetControlAs<QPushButton>("btnResetKey")->click();
        // The default in column 3 is still empty here, so the reset empties the key as well.
        QCOMPARE(Cell(pMain, 1, 1), QString());

        for (const char* pszGrid : s_apszGrids) {
            QTableWidget* pGrid = form.GetControlAs<QTableWidget>(pszGrid);
            pGrid->item(1, 1)->setText("K");
            // Differs from the key in column 1, so a copy can be told from a key left alone.
            pGrid->item(1, 3)->setText("D");
        }
        // The answer must be in place before the click, because the handler asks while click() is
        // running.
        fixture.Prompt().m_aAnswers = {QMessageBox::No};
        form.GetControlAs<QPushButton>("btnResetAllKeys")->click();
        QCOMPARE(fixture.Prompt().m_aAsked.back(), QString("Reset every key to its default?"));
        for (const char* pszGrid : s_apszGrids)
            QCOMPARE(Cell(form.GetControlAs<QTableWidget>(pszGrid), 1, 1), QString("K"));
        fixture.Prompt().m_aAnswers = {QMessageBox::Yes};
        form.GetControlAs<QPushButton>("btnResetAllKeys")->click();
        for (const char* pszGrid : s_apszGrids)
            QCOMPARE(Cell(form.GetControlAs<QTableWidget>(pszGrid), 1, 1), QString("D"));
    }

    void ShowsTheGridOfTheChosenCategoryAlone()
    {
        CConfigForm fixture;
        CFrmMain& form = fixture.Form();
        QListWidget* pCategories = form.GetControlAs<QListWidget>("lbHotkeyCategories");
        QCOMPARE(pCategories->count(), 0);
        // Without a language file the list has no categories, so the test adds one row for each
        // grid.
        for (int i = 0; i < 6; ++i)
            pCategories->addItem(QString::number(i));
        pCategories->setCurrentRow(4);
        // Checks isHidden because the form is not shown, and isVisible would be false for all six
        // grids.
        for (const char* pszGrid : s_apszGrids)
            QCOMPARE_EQ(form.GetControl(pszGrid)->isHidden(), strcmp(pszGrid, "sgKeymapPriest") != 0);
        QCOMPARE(form.GetCurrentKeyGrid()->property(CFrmMain::PROPERTY_HINT).toString(), QString("Priest Spells"));
    }
};

QTTEST_REGISTER(TestCFrmMain_Keymap);

#include <TestCFrmMain_Keymap.moc>
