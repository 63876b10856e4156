/*
 * Keeps the table of loaded areas, runs work over the party and delays the destruction of objects.
 * Areas sit in a fixed array where null marks a free slot, and the lock helpers pair an area's
 * critical section with a note of the owning thread. The party queries go through
 * ForEachPartyMember, which holds each creature shared while a callback runs. DeferDelete collects
 * ids while m_nObjectPasses is above zero, and the EndObjectPass that brings it back to zero
 * destroys them, so each begin needs its matching end.
 */
#include "Tarsen/game/COrvGame.h"

#include "Tarsen/areas/CGameArea.h"
#include "Tarsen/creatures/CGameSprite.h"
#include "Tarsen/objects/CGameAIGlobal.h"
#include "Tarsen/rules/CItem.h"
#include "Tarsen/rules/CStore.h"

#include <algorithm>
#include <cstring>

#include "platform/Profile.h"
#include "sarnic/core/SnUtil.h"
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

CGameArea* COrvGame::GetGameArea(BYTE nArea) const
{
    SN_ASSERT(nArea < CORVGAME_MAX_AREAS, "nArea < CORVGAME_MAX_AREAS");
    // The range is tested again so that the array is not read past its end where execution
    // continues after the assertion.
    return nArea < CORVGAME_MAX_AREAS ? m_apArea[nArea] : nullptr;
}

BOOL COrvGame::AddArea(CGameArea* pArea)
{
    // The loop variable is a reference to the array's pointer, so the assignment fills the slot
    // itself.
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
    // The owner is set only once the lock is held, and UnlockArea clears it before letting go. In
    // another order one thread could overwrite the owner set by the next.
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
    // Integer division rounds down: levels 5, 6 and 6 give 17 / 3 = 5. An empty party skips the
    // division.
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
        // Members not obtained are skipped without a release, as no share was granted.
        if (m_cObjectArray.GetShareWaiting(nId, CGameObjectArray::THREAD_ASYNCH, &pObject) != CGameObjectArray::SUCCESS)
            continue;
        // The callback runs under the share, so it must not keep the reference afterwards, and it
        // must not throw, or FreeShare would be skipped.
        if (pObject->GetObjectType() == CGameObject::TYPE_SPRITE)
            visit(*static_cast<CGameSprite*>(pObject));
        // Outside the type test, so that an object of another type is released as well.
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
    // Passes nest: at depth 2 the first call only lowers the count to 1, and the second reaches 0
    // and empties the list.
    if (--m_nObjectPasses > 0)
        return;
    // A destructor may defer no further ids: the pass is over, so any it causes go at once.
    while (!m_aDeferredDeletes.empty()) {
        // The id is copied out and removed before the object is destroyed, so the list can change
        // during the destructor without upsetting the loop.
        const LONG nId = m_aDeferredDeletes.front();
        m_aDeferredDeletes.erase(m_aDeferredDeletes.begin());
        CGameObject* pObject = nullptr;
        // The object is deleted only when the table gave it up; an id that fails is dropped, not
        // tried again.
        if (m_cObjectArray.DeleteWaiting(nId, CGameObjectArray::THREAD_ASYNCH, &pObject) ==
            CGameObjectArray::SUCCESS)
            delete pObject;
    }
}

LONG COrvGame::GetChapter()
{
    const CVariable* pVariable = m_cVariables.Find("CHAPTER");
    // A missing variable and a stored 0 give the same answer.
    return pVariable != nullptr ? pVariable->m_intValue : 0;
}

