#include "Tarsen/game/COrvGame.h"

#include "Tarsen/areas/CGameArea.h"

#include "Tarsen/screens/CScreenBase.h"
#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/ui/CUIControlBase.h"
#include "Tarsen/ui/CUIPanel.h"

COrvGame::COrvGame() = default;

COrvGame::~COrvGame()
{
    m_cObjectArray.Clean();
    for (CGameArea*& pArea : m_apArea) {
        delete pArea;
        pArea = nullptr;
    }
    m_pVisibleArea = nullptr;
}

CGameArea* COrvGame::GetArea(const CResRef& area) const
{
    if (area.IsEmpty())
        return nullptr;
    for (CGameArea* pArea : m_apArea)
        if (pArea != nullptr && pArea->m_resRef == area)
            return pArea;
    return nullptr;
}

CGameArea* COrvGame::LoadArea(const CResRef& area, LONG nAreaPlayerId)
{
    // FIXME: an area that is not loaded is read from its file once areas load.
    return GetArea(area);
}

BOOL COrvGame::AddArea(CGameArea* pArea)
{
    for (CGameArea*& pSlot : m_apArea) {
        if (pSlot == nullptr) {
            pSlot = pArea;
            return TRUE;
        }
    }
    return FALSE;
}

void COrvGame::InitGame()
{
    m_cVariables.Resize(CORVGAME_VARIABLES_IN_GAME);
    m_cVariables.Clear();
    m_cObjectNameTable.Resize(CORVGAME_VARIABLES_IN_GAME);
    m_cObjectNameTable.Clear();
}

LONG COrvGame::GetChapter()
{
    const CVariable* pVariable = m_cVariables.Find("CHAPTER");
    return pVariable != nullptr ? pVariable->m_intValue : 0;
}

SHORT COrvGame::GetPartySlot(LONG nObjectId) const
{
    for (SHORT i = 0; i < (SHORT)m_nCharacters && i < 6; ++i)
        if (m_aCharacterIds[i] == nObjectId)
            return i;
    return -1;
}

void COrvGame::RefreshPortrait(SHORT nSlot, BOOL bFlag)
{
    CScreenBase* pScreen = dynamic_cast<CScreenBase*>(g_pTarsenSarnic != nullptr ? g_pTarsenSarnic->GetActiveEngine()
                                                                                 : nullptr);
    if (pScreen == nullptr)
        return;
    if (CUIPanel* pPanel = pScreen->GetUIManager()->GetPanel(CSCREENBASE_PORTRAIT_PANEL))
        if (CUIControlBase* pPortrait = pPanel->GetControl((DWORD)nSlot))
            pPortrait->Invalidate();
}
