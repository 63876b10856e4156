// The factory's table is data: a list of rows searched in order. The labels' id range comes
// first and is fixed; the screens add the rest.
#include "Tarsen/ui/CreateGameControl.h"

#include <algorithm>
#include <vector>

#include "Tarsen/ui/CUIControlLabel.h"
#include "Tarsen/ui/CUIManager.h"
#include "Tarsen/ui/CUIPanel.h"
#include "platform/Log.h"
#include "sarnic/core/SnUtil.h"

namespace {

struct CRowBlock {
    const CGameControlRow* pRows;
    int nRows;
};

std::vector<CRowBlock>& Rows()
{
    static std::vector<CRowBlock> s_aRows;
    return s_aRows;
}

BOOL RowMatches(const CGameControlRow& row, const CResRef& panelFile, DWORD nPanel, DWORD nControl)
{
    return nPanel >= row.nFirstPanel && nPanel <= row.nLastPanel && nControl >= row.nFirstControl &&
           nControl <= row.nLastControl && panelFile == row.pszPanelFile;
}

} // namespace

CUIControlBase* CreateGameControl(CUIPanel* pPanel, const UI_CONTROL_INFO* pControlInfo)
{
    SN_ASSERT(pControlInfo != NULL, "controlInfo != NULL");
    if (pControlInfo->nId >= CREATEGAMECONTROL_FIRST_LABEL_ID)
        return BuildGameControl<CUIControlLabel>(pPanel, pControlInfo);
    const CResRef& panelFile = pPanel->m_pManager->m_resRef;
    for (const CRowBlock& block : Rows())
        for (int i = 0; i < block.nRows; ++i)
            if (RowMatches(block.pRows[i], panelFile, pPanel->m_nID, pControlInfo->nId))
                return block.pRows[i].pfnBuild(pPanel, pControlInfo);
    return nullptr;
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
