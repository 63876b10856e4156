// The factory's look-up is data: rows that tests add for their own files first, then the
// game's table (CreateGameControl_Table.cpp) within the group of the panel file's name.
// Classes enter by name while the program starts, from their own source files, so a row may
// name a class that is not in the program yet: it gives none and says so in the log, once
// per class.
#include "Tarsen/ui/CreateGameControl.h"

#include <algorithm>
#include <cstring>
#include <iterator>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "Tarsen/ui/CUIControlLabel.h"
#include "Tarsen/ui/CUIManager.h"
#include "Tarsen/ui/CUIPanel.h"
#include "platform/CCriticalSection.h"
#include "platform/CCriticalSectionGuard.h"
#include "platform/Log.h"
#include "sarnic/core/SnUtil.h"

namespace {

struct CRowBlock {
    const CGameControlRow* pRows;
    int nRows;
};

std::vector<CRowBlock>& Rows()
{
    // Never destroyed: a screen that is itself a static object may remove its rows at exit,
    // after the statics of this file are gone.
    static std::vector<CRowBlock>* s_pRows = new std::vector<CRowBlock>;
    return *s_pRows;
}

// Whether the class still to come is named in the log for the first time: a panel file with
// hundreds of its controls says so once.
CCriticalSection s_csGameControlMissing;
std::unordered_set<std::string> s_gameControlMissing;

BOOL FirstMissingGameControl(LPCSTR pszClass)
{
    CCriticalSectionGuard guard(s_csGameControlMissing);
    return s_gameControlMissing.insert(pszClass).second;
}

std::unordered_map<std::string, CGameControlClassBuilder>& GameControlClasses()
{
    static std::unordered_map<std::string, CGameControlClassBuilder> s_classes;
    return s_classes;
}

// The panel files of the game in the order they are compared, each with its group.
struct CGameControlFile {
    LPCSTR pszFile;
    LPCSTR pszGroup;
};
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

// Where each file's group lies in the game's table: [nBegin, nEnd).
struct CGameControlSlice {
    int nBegin = 0;
    int nEnd = 0;
};

const CGameControlSlice* GameControlSlices()
{
    static const std::vector<CGameControlSlice> s_aSlices = [] {
        std::vector<CGameControlSlice> aSlices(CREATEGAMECONTROL_FILES);
        int nRows = 0;
        const CGameControlClassRow* pRows = GetGameControlClassRows(nRows);
        for (int f = 0; f < CREATEGAMECONTROL_FILES; ++f) {
            LPCSTR pszGroup = s_aGameControlFiles[f].pszGroup;
            int i = 0;
            while (i < nRows && strcmp(pRows[i].pszGroup, pszGroup) != 0)
                ++i;
            aSlices[f].nBegin = i;
            while (i < nRows && strcmp(pRows[i].pszGroup, pszGroup) == 0)
                ++i;
            aSlices[f].nEnd = i;
        }
        return aSlices;
    }();
    return s_aSlices.data();
}

int FindGameControlFile(const CResRef& panelFile)
{
    for (int f = 0; f < CREATEGAMECONTROL_FILES; ++f)
        if (panelFile == s_aGameControlFiles[f].pszFile)
            return f;
    return -1;
}

BOOL RowMatches(const CGameControlRow& row, const CResRef& panelFile, DWORD nPanel, DWORD nControl)
{
    return nPanel >= row.nFirstPanel && nPanel <= row.nLastPanel && nControl >= row.nFirstControl &&
           nControl <= row.nLastControl && panelFile == row.pszPanelFile;
}

const CGameControlRow* FindScreenControlRow(const CResRef& panelFile, DWORD nPanel, DWORD nControl)
{
    for (const CRowBlock& block : Rows())
        for (int i = 0; i < block.nRows; ++i)
            if (RowMatches(block.pRows[i], panelFile, nPanel, nControl))
                return &block.pRows[i];
    return nullptr;
}

} // namespace

const CGameControlClassRow* FindGameControlClassRow(const CResRef& panelFile, DWORD nPanel, DWORD nControl)
{
    static const CGameControlClassRow s_unknownFile{"", 0, 0xFFFFFFFF, 0, CGAMECONTROL_LAST_ID, nullptr};
    int nFile = FindGameControlFile(panelFile);
    if (nFile < 0)
        return &s_unknownFile;
    int nRows = 0;
    const CGameControlClassRow* pRows = GetGameControlClassRows(nRows);
    const CGameControlSlice& slice = GameControlSlices()[nFile];
    for (int i = slice.nBegin; i < slice.nEnd; ++i) {
        const CGameControlClassRow& row = pRows[i];
        if (nPanel >= row.nFirstPanel && nPanel <= row.nLastPanel && nControl >= row.nFirstControl &&
            nControl <= row.nLastControl)
            return &row;
    }
    return nullptr;
}

LPCSTR FindGameControlGroup(const CResRef& panelFile)
{
    int nFile = FindGameControlFile(panelFile);
    return nFile >= 0 ? s_aGameControlFiles[nFile].pszGroup : nullptr;
}

BOOL RegisterGameControlClass(LPCSTR pszClass, CGameControlClassBuilder pfnBuild)
{
    GameControlClasses()[pszClass] = pfnBuild;
    return TRUE;
}

CGameControlClassBuilder FindGameControlClass(LPCSTR pszClass)
{
    auto it = GameControlClasses().find(pszClass);
    return it != GameControlClasses().end() ? it->second : nullptr;
}

CUIControlBase* CreateGameControl(CUIPanel* pPanel, const UI_CONTROL_INFO* pControlInfo)
{
    SN_ASSERT(pControlInfo != NULL, "controlInfo != NULL");
    if (pControlInfo->nId >= CREATEGAMECONTROL_FIRST_LABEL_ID)
        return BuildGameControl<CUIControlLabel>(pPanel, pControlInfo);
    const CResRef& panelFile = pPanel->m_pManager->m_resRef;
    if (const CGameControlRow* pScreenRow = FindScreenControlRow(panelFile, pPanel->m_nID, pControlInfo->nId))
        return pScreenRow->pfnBuild(pPanel, pControlInfo);
    const CGameControlClassRow* pRow = FindGameControlClassRow(panelFile, pPanel->m_nID, pControlInfo->nId);
    if (pRow == nullptr)
        return nullptr;
    if (pRow->pszClass == nullptr) {
        // The id is one the game's files do not have: a mod's extra control is left out.
        SnReport(__LINE__, __FILE__, "FALSE");
        ReportRefusedControl(pPanel, *pControlInfo, "no control of the game has this id");
        return nullptr;
    }
    CGameControlClassBuilder pfnBuild = FindGameControlClass(pRow->pszClass);
    if (pfnBuild == nullptr) {
        if (FirstMissingGameControl(pRow->pszClass))
            ReportRefusedControl(pPanel, *pControlInfo,
                                 CString("its class ") + pRow->pszClass + " is not in the program");
        return nullptr;
    }
    return pfnBuild(pPanel, pControlInfo, pRow->nFlags);
}

void ForgetMissingGameControlClasses()
{
    CCriticalSectionGuard guard(s_csGameControlMissing);
    s_gameControlMissing.clear();
}

void AddGameControlRows(const CGameControlRow* pRows, int nRows)
{
    if (pRows != nullptr && nRows > 0)
        Rows().push_back({pRows, nRows});
}

void RemoveGameControlRows(const CGameControlRow* pRows)
{
    std::vector<CRowBlock>& aRows = Rows();
    aRows.erase(std::remove_if(aRows.begin(), aRows.end(), [pRows](const CRowBlock& b) { return b.pRows == pRows; }),
                aRows.end());
}

void ReportRefusedControl(CUIPanel* pPanel, const UI_CONTROL_INFO& info, const CString& sReason)
{
    CString sFile = pPanel->m_pManager->m_resRef.FormatResRef();
    LogPrintf("Panel file %s (type 1002): control %u of panel %u is left out: %s\n", sFile.GetString(), info.nId,
              pPanel->m_nID, sReason.GetString());
}
