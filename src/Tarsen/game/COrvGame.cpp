#include "Tarsen/game/COrvGame.h"

#include "Tarsen/areas/CGameArea.h"
#include "Tarsen/creatures/CGameSprite.h"
#include "Tarsen/objects/CGameAIGlobal.h"
#include "Tarsen/rules/CItem.h"
#include "Tarsen/rules/CStore.h"

#include <algorithm>
#include <cstring>

#include "platform/Profile.h"
#include "sarnic/core/SnSettings.h"
#include "sarnic/core/SnUtil.h"

#include "Tarsen/res/CResArea.h"
#include "Tarsen/screens/CScreenBase.h"
#include "platform/System.h"
#include "platform/Timing.h"
#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/ui/CUIControlBase.h"
#include "Tarsen/ui/CUIPanel.h"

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
    if (CGameArea* pLoaded = GetArea(area))
        return pLoaded;
    int nSlot = 0;
    while (nSlot < CORVGAME_MAX_AREAS && m_apArea[nSlot] != nullptr)
        ++nSlot;
    if (area.IsEmpty() || nSlot == CORVGAME_MAX_AREAS || g_pTarsenSarnic == nullptr)
        return nullptr;
    CRes* pRes = g_pTarsenSarnic->cDimm.GetResObject(area, TARSEN_RESTYPE_ARE, FALSE);
    CResArea* pFile = dynamic_cast<CResArea*>(pRes);
    const BYTE* pData = pFile != nullptr ? (const BYTE*)pFile->Demand() : nullptr;
    CGameArea* pArea = nullptr;
    if (pData != nullptr) {
        pArea = new CGameArea((BYTE)nSlot);
        m_sLoadingArea = area;
        m_bInLoadArea = 1;
        m_nAreaLoadPlayerId = nAreaPlayerId;
        m_nAreaLoadFirstSequence = 0xFFFFFFFF;
        const DWORD nSize = pFile->m_nResSizeActual != 0 ? pFile->m_nResSizeActual : pFile->m_nResSize;
        if (pArea->Unmarshal(pData, nSize, area, FALSE)) {
            pArea->m_nAreaPlayerId = nAreaPlayerId;
            pArea->m_nFirstObjectSequence = (WORD)m_nAreaLoadFirstSequence;
            m_apArea[nSlot] = pArea;
            pArea->SortVertLists();
        } else {
            delete pArea;
            pArea = nullptr;
        }
        m_bInLoadArea = 0;
        pFile->Release();
    }
    if (pRes != nullptr)
        g_pTarsenSarnic->cDimm.ReleaseResObject(pRes);
    return pArea;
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

void COrvGame::LockArea(CGameArea* pArea)
{
    if (pArea == nullptr)
        return;
    pArea->GetListLock().Lock();
    pArea->SetListManipulationThread(GetCurrentThreadId());
}

LONG COrvGame::UnlockArea(CGameArea* pArea)
{
    if (pArea == nullptr)
        return 0;
    const LONG nLeft = pArea->SetListManipulationThread(CGAMEAREA_NO_THREAD);
    pArea->GetListLock().Unlock();
    return nLeft;
}

LONG COrvGame::GetAveragePartyLevel()
{
    LONG nSum = 0;
    ForEachPartyMember([&nSum](CGameSprite& sprite) { nSum += sprite.m_derivedStats.GetCharacterLevel(); });
    // A member that cannot be reached still counts in the divisor.
    const LONG nMembers = m_nCharacters < CORVGAME_MAXCHARACTERS ? m_nCharacters : CORVGAME_MAXCHARACTERS;
    const LONG nAverage = nMembers > 0 ? nSum / nMembers : 0;
    return nAverage > 0 ? nAverage : 1;
}

int COrvGame::CountFlaggedPartyMembers()
{
    int nCount = 0;
    ForEachPartyMember([&nCount](CGameSprite& sprite) {
        if (sprite.m_nActionBlock == 1)
            ++nCount;
    });
    return nCount;
}

void COrvGame::FlagPartyForUpdate()
{
    ForEachPartyMember([](CGameSprite& sprite) {
        if ((sprite.m_baseStats.GetStateFlags() & CGAMESPRITE_STATE_DEAD) == 0 &&
            (sprite.m_derivedStateFlags & CGAMESPRITE_STATE_DEAD) == 0)
            sprite.m_bUpdateRequested = 1;
    });
}

void COrvGame::ForEachPartyMember(const std::function<void(CGameSprite&)>& visit)
{
    for (int i = 0; i < (int)m_nCharacters && i < CORVGAME_MAXCHARACTERS; ++i) {
        CGameObject* pObject = nullptr;
        const LONG nId = m_aCharacterIds[i];
        if (m_cObjectArray.GetShareWaiting(nId, CGameObjectArray::THREAD_ASYNCH, &pObject) != CGameObjectArray::SUCCESS)
            continue;
        if (pObject->GetObjectType() == CGameObject::TYPE_SPRITE)
            visit(*static_cast<CGameSprite*>(pObject));
        m_cObjectArray.FreeShare(nId, CGameObjectArray::THREAD_ASYNCH, -1);
    }
}

BOOL COrvGame::IsFamiliar(LONG nObjectId) const
{
    for (LONG nId : m_aFamiliars)
        if (nId == nObjectId)
            return TRUE;
    return FALSE;
}

void COrvGame::RemovePartySummon(LONG nObjectId)
{
    m_aPartySummons.erase(std::remove(m_aPartySummons.begin(), m_aPartySummons.end(), nObjectId),
                          m_aPartySummons.end());
}

BOOL COrvGame::AddFamiliar(LONG nObjectId)
{
    const auto Holds = [nObjectId](const std::vector<LONG>& aIds) {
        return std::find(aIds.begin(), aIds.end(), nObjectId) != aIds.end();
    };
    if (nObjectId == -1 || GetPartySlot(nObjectId) != (SHORT)0xFFFF || Holds(m_aFamiliars) || Holds(m_aPartySummons))
        return FALSE;
    m_aFamiliars.push_back(nObjectId);
    return TRUE;
}

void COrvGame::RemoveFamiliar(LONG nObjectId)
{
    m_aFamiliars.erase(std::remove(m_aFamiliars.begin(), m_aFamiliars.end(), nObjectId), m_aFamiliars.end());
}

BOOL COrvGame::DeferDelete(LONG nObjectId)
{
    if (m_nObjectPasses <= 0)
        return FALSE;
    m_aDeferredDeletes.push_back(nObjectId);
    return TRUE;
}

void COrvGame::EndObjectPass()
{
    SN_ASSERT(m_nObjectPasses > 0, "m_nObjectPasses > 0");
    if (--m_nObjectPasses > 0)
        return;
    // A destructor may defer no further ids: the pass is over, so any it causes go at once.
    while (!m_aDeferredDeletes.empty()) {
        const LONG nId = m_aDeferredDeletes.front();
        m_aDeferredDeletes.erase(m_aDeferredDeletes.begin());
        CGameObject* pObject = nullptr;
        if (m_cObjectArray.DeleteWaiting(nId, CGameObjectArray::THREAD_ASYNCH, &pObject) ==
            CGameObjectArray::SUCCESS)
            delete pObject;
    }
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

SHORT COrvGame::GetCharacterSlotByOrder(LONG nObjectId) const
{
    if (nObjectId == -1)
        return -1;
    for (SHORT i = 0; i < CORVGAME_MAXCHARACTERS; ++i)
        if (m_aCharacterSlots[i] == nObjectId)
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

void COrvGame::SetCharacterTokens(LONG nObjectId)
{
    CGameObject* pObject = nullptr;
    if (m_cObjectArray.GetShareWaiting(nObjectId, CGameObjectArray::THREAD_ASYNCH, &pObject) !=
        CGameObjectArray::SUCCESS)
        return;
    if (pObject->GetObjectType() == CGameObject::TYPE_SPRITE && g_pTarsenSarnic != nullptr) {
        CGameSprite* pSprite = static_cast<CGameSprite*>(pObject);
        CTlkTable& tlk = g_pTarsenSarnic->m_tlkTable;
        // Gender 2 is female; every other speaks of "he".
        const BOOL bFemale = pSprite->GetAIType().m_nGender == 2;
        tlk.SetToken("CHARNAME", pSprite->GetName());
        tlk.SetToken("PRO_HESHE", bFemale ? "she" : "he");
        tlk.SetToken("PRO_HISHER", bFemale ? "her" : "his");
        tlk.SetToken("PRO_HIMHER", bFemale ? "her" : "him");
        tlk.SetToken("PRO_MANWOMAN", bFemale ? "woman" : "man");
    }
    m_cObjectArray.FreeShare(nObjectId, CGameObjectArray::THREAD_ASYNCH, -1);
}
