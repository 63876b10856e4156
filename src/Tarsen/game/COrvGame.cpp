#include "Tarsen/game/COrvGame.h"

#include "Tarsen/areas/CGameArea.h"
#include "Tarsen/creatures/CGameSprite.h"
#include "Tarsen/objects/CGameAIGlobal.h"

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
    // One game script object at a time; a table without room leaves the game without one.
    CGameObject* pOld = nullptr;
    if (m_nGameAIId != -1 &&
        m_cObjectArray.DeleteWaiting(m_nGameAIId, CGameObjectArray::THREAD_ASYNCH, &pOld) == CGameObjectArray::SUCCESS)
        delete pOld;
    CGameAIGlobal* pGlobal = CGameAIGlobal::Create(CResRef(CGAMEAIGLOBAL_SCRIPT));
    m_nGameAIId = pGlobal != nullptr ? pGlobal->GetId() : -1;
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

LONG COrvGame::GetActiveLeader()
{
    for (int i = 0; i < (int)m_nCharacters && i < CORVGAME_MAXCHARACTERS; ++i) {
        const LONG nId = m_aCharacterIds[i];
        CGameObject* pObject = nullptr;
        if (m_cObjectArray.GetShareWaiting(nId, CGameObjectArray::THREAD_ASYNCH, &pObject) != CGameObjectArray::SUCCESS)
            continue;
        const CGameSprite* pSprite = dynamic_cast<CGameSprite*>(pObject);
        const BOOL bActive = pSprite != nullptr && (pSprite->m_derivedStateFlags & (CGAMESPRITE_STATE_DEAD | 0xC0)) == 0;
        m_cObjectArray.FreeShare(nId, CGameObjectArray::THREAD_ASYNCH, -1);
        if (bActive)
            return nId;
    }
    return -1;
}

namespace {

// Levels of the classes whose sum breaks level ties: 1, 5, 7 and 8 (class mask 0xD1).
int TieLevels(const CGameSprite& sprite)
{
    return sprite.m_derivedStats.GetClassLevel(1) + sprite.m_derivedStats.GetClassLevel(5) +
           sprite.m_derivedStats.GetClassLevel(7) + sprite.m_derivedStats.GetClassLevel(8);
}

// The score a criterion maximises, with its tie score; FALSE when the member does not count.
BOOL CriterionScore(int nCriterion, CGameSprite& sprite, LONG& nScore, LONG& nTie)
{
    const LONG nLevel = sprite.m_derivedStats.GetCharacterLevel();
    nTie = 0;
    switch (nCriterion) {
    case 1: nScore = -nLevel; nTie = -TieLevels(sprite); return TRUE;
    case 2: nScore = nLevel; nTie = TieLevels(sprite); return TRUE;
    case 3: nScore = sprite.m_nMaxHitPoints - sprite.m_nHitPoints; return TRUE;
    case 4: nScore = -(sprite.m_nMaxHitPoints - sprite.m_nHitPoints); return TRUE;
    case 5: nScore = nLevel; nTie = TieLevels(sprite); return sprite.GetAIType().m_nGender == 1;
    case 6: nScore = sprite.m_nArmorClass; return TRUE;
    case 7: nScore = -sprite.m_nArmorClass; return TRUE;
    default: return FALSE;
    }
}

} // namespace

LONG COrvGame::GetPartyMemberByCriterion(int nCriterion)
{
    LONG nBest = -1;
    LONG nBestScore = 0;
    LONG nBestTie = 0;
    for (int i = 0; i < (int)m_nCharacters && i < CORVGAME_MAXCHARACTERS; ++i) {
        const LONG nId = m_aCharacterIds[i];
        CGameObject* pObject = nullptr;
        if (m_cObjectArray.GetShareWaiting(nId, CGameObjectArray::THREAD_ASYNCH, &pObject) != CGameObjectArray::SUCCESS)
            continue;
        CGameSprite* pSprite = dynamic_cast<CGameSprite*>(pObject);
        LONG nScore = 0;
        LONG nTie = 0;
        const BOOL bCounts = pSprite != nullptr && (pSprite->m_derivedStateFlags & CGAMESPRITE_STATE_DEAD) == 0 &&
                             CriterionScore(nCriterion, *pSprite, nScore, nTie);
        m_cObjectArray.FreeShare(nId, CGameObjectArray::THREAD_ASYNCH, -1);
        // The first member in party order keeps a full tie.
        if (bCounts && (nBest == -1 || nScore > nBestScore || (nScore == nBestScore && nTie > nBestTie))) {
            nBest = nId;
            nBestScore = nScore;
            nBestTie = nTie;
        }
    }
    return nBest;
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
