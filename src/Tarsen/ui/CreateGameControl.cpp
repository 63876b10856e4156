// The factory's look-up is data: rows added for files the game does not have first, then the
// table of the screen whose panel file it is, within the name group of the file.
#include "Tarsen/ui/CreateGameControl.h"

#include <algorithm>
#include <cstring>
#include <iterator>
#include <vector>

#include "Tarsen/ui/CUIControlLabel.h"
#include "Tarsen/ui/CUIManager.h"
#include "Tarsen/ui/CUIPanel.h"
#include "platform/Log.h"
#include "sarnic/core/SnUtil.h"

namespace {

// The rows are borrowed, not copied. pRows leads to them and is also the key RemoveGameControlRows
// matches, so the caller's array has to stay at its address for as long as the block is listed.
struct CRowBlock {
    const CGameControlRow* pRows;
    int nRows;
};

std::vector<CRowBlock>& Rows()
{
    // Never destroyed: a test object that is itself static may remove its rows at exit, after
    // the statics of this file are gone.
    static std::vector<CRowBlock>* s_pRows = new std::vector<CRowBlock>;
    return *s_pRows;
}

// The panel files of the game in the order they are compared, each with its group.
struct CGameControlFile {
    LPCSTR pszFile;
    LPCSTR pszGroup;
};
// Several files share one group where they share rows: "GUIW08" to "GUIW20" all lead to "GUIW".
// The group strings are later compared with strcmp, so they must be spelled exactly as the first
// row of the screen's table spells them.
const CGameControlFile s_aGameControlFiles[] = {
    {"START", "START"},     {"GUIMOVIE", "GUIMOVIE"}, {"GUILOAD", "GUILOAD"},   {"GUISAVE", "GUISAVE"},
    {"GUICHAP", "GUICHAP"}, {"GUICONN", "GUICONN"},   {"GUIMP", "GUIMP"},       {"GUISP", "GUISP"},
    {"GUIW", "GUIW"},       {"GUIW08", "GUIW"},       {"GUIW10", "GUIW"},       {"GUIW12", "GUIW"},
    {"GUIW16", "GUIW"},     {"GUIW20", "GUIW"},       {"GUISTORE", "GUISTORE"}, {"GUIOPT", "GUIOPT"},
    {"GUIJRNL", "GUIJRNL"}, {"GUIINV", "GUIINV"},     {"GUIREC", "GUIREC"},     {"GUISPL", "GUISPL"},
    {"GUISPL08", "GUISPL"}, {"GUIMAP", "GUIMAP"},     {"GUIWMAP", "GUIWMAP"},   {"GUICG", "GUICG"},
    {"GUIKEYS", "GUIKEYS"},
};
constexpr int CREATEGAMECONTROL_FILES = (int)std::size(s_aGameControlFiles);

int FindGameControlFile(const CResRef& panelFile)
{
    for (int f = 0; f < CREATEGAMECONTROL_FILES; ++f)
        if (panelFile == s_aGameControlFiles[f].pszFile)
            return f;
    return -1;
}

// Both ranges include their two ends, so a row for one panel has nFirstPanel equal to nLastPanel,
// and 0 to 0xFFFFFFFF takes in every panel id.
BOOL Covers(const CGameControlRow& row, DWORD nPanel, DWORD nControl)
{
    return nPanel >= row.nFirstPanel && nPanel <= row.nLastPanel && nControl >= row.nFirstControl &&
           nControl <= row.nLastControl;
}

// Blocks are tried in the order they were added and rows in array order; the first match wins. The
// row is compared with the file's own name and not with its group, so a row added for "GUIW" does
// not serve "GUIW08".
const CGameControlRow* FindAddedControlRow(const CResRef& panelFile, DWORD nPanel, DWORD nControl)
{
    for (const CRowBlock& block : Rows())
        for (int i = 0; i < block.nRows; ++i)
            if (Covers(block.pRows[i], nPanel, nControl) && panelFile == block.pRows[i].pszPanelFile)
                return &block.pRows[i];
    return nullptr;
}

// Chooses the table by its first row alone, then takes the first row that covers both ids. An
// empty table is skipped before its first row is read.
const CGameControlRow* FindTableRow(const CGameControlTable& table, LPCSTR pszGroup, DWORD nPanel, DWORD nControl)
{
    // A table holds the rows of one file: its first row says which.
    if (table.nRows == 0 || strcmp(table.pRows[0].pszPanelFile, pszGroup) != 0)
        return nullptr;
    for (int i = 0; i < table.nRows; ++i)
        if (Covers(table.pRows[i], nPanel, nControl))
            return &table.pRows[i];
    return nullptr;
}

} // namespace

LPCSTR FindGameControlGroup(const CResRef& panelFile)
{
    int nFile = FindGameControlFile(panelFile);
    return nFile >= 0 ? s_aGameControlFiles[nFile].pszGroup : nullptr;
}

const CGameControlRow* FindGameControlRow(const CResRef& panelFile, DWORD nPanel, DWORD nControl)
{
    // Static because its address is returned. It covers every panel and every id below the labels,
    // so an unknown file gets a reported refusal through RefuseGameControl, while a known file
    // without a matching row gets a silent null.
    static const CGameControlRow s_unknownFile{"", 0, 0xFFFFFFFF, 0, CGAMECONTROL_LAST_ID, RefuseGameControl};
    if (const CGameControlRow* pAdded = FindAddedControlRow(panelFile, nPanel, nControl))
        return pAdded;
    LPCSTR pszGroup = FindGameControlGroup(panelFile);
    if (pszGroup == nullptr)
        return &s_unknownFile;
    int nTables = 0;
    const CGameControlTable* pTables = GetGameControlTables(nTables);
    for (int t = 0; t < nTables; ++t)
        if (const CGameControlRow* pRow = FindTableRow(pTables[t], pszGroup, nPanel, nControl))
            return pRow;
    return nullptr;
}

CUIControlBase* CreateGameControl(CUIPanel* pPanel, const UI_CONTROL_INFO* pControlInfo)
{
    SN_ASSERT(pControlInfo != NULL, "controlInfo != NULL");
    // Tested before any look-up, so added rows cannot claim ids from 0x0FFFFFFF up: 0x0FFFFFFE
    // still goes through the tables, 0x0FFFFFFF is a label at once.
    if (pControlInfo->nId >= CREATEGAMECONTROL_FIRST_LABEL_ID)
        return BuildGameControl<CUIControlLabel>(pPanel, pControlInfo);
    const CGameControlRow* pRow = FindGameControlRow(pPanel->m_pManager->m_resRef, pPanel->m_nID, pControlInfo->nId);
    return pRow != nullptr ? pRow->pfnBuild(pPanel, pControlInfo) : nullptr;
}

CUIControlBase* RefuseGameControl(CUIPanel* pPanel, const UI_CONTROL_INFO* pControlInfo)
{
    SnReport(__LINE__, __FILE__, "FALSE");
    ReportRefusedControl(pPanel, *pControlInfo, "no control of the game has this id");
    return nullptr;
}

void AddGameControlRows(const CGameControlRow* pRows, int nRows)
{
    // A null or empty array is ignored, so the search can read the rows of each listed block
    // without checking its pointer.
    if (pRows != nullptr && nRows > 0)
        Rows().push_back({pRows, nRows});
}

void RemoveGameControlRows(const CGameControlRow* pRows)
{
    std::vector<CRowBlock>& aRows = Rows();
    // Takes out every block with this address: an array added twice goes with one call, and an
    // unknown pointer changes nothing. remove_if moves the kept blocks forward in their old order
    // and erase cuts the tail.
    aRows.erase(std::remove_if(aRows.begin(), aRows.end(), [pRows](const CRowBlock& b) { return b.pRows == pRows; }),
                aRows.end());
}

void ReportRefusedControl(CUIPanel* pPanel, const UI_CONTROL_INFO& info, const CString& sReason)
{
    CString sFile = pPanel->m_pManager->m_resRef.FormatResRef();
    LogPrintf("Panel file %s (type 1002): control %u of panel %u is left out: %s\n", sFile.GetString(), info.nId,
              pPanel->m_nID, sReason.GetString());
}
