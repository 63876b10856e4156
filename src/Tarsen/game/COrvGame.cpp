#include "Tarsen/game/COrvGame.h"

#include "Tarsen/screens/CScreenBase.h"
#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/ui/CUIControlBase.h"
#include "Tarsen/ui/CUIPanel.h"

LONG COrvGame::GetChapter()
{
    CVariable* pVariable = m_cVariables.Find("CHAPTER");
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
