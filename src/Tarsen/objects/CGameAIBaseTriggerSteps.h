// CGameAIBaseTriggerSteps.h — the steps the status-trigger files of CGameAIBase
// share: the three comparisons, the hold on a trigger's object, the party walk
// with its failure rules, the world clock and cell distances. Included by those
// files only.
#pragma once
#include <cstdint>

#include "Include/TarsenGlobals.h"
#include "Tarsen/areas/CGameArea.h"
#include "Tarsen/areas/CTimerWorld.h"
#include "Tarsen/creatures/CGameSprite.h"
#include "Tarsen/game/COrvGame.h"
#include "Tarsen/objects/CGameObjectArray.h"

namespace TriggerSteps {

// The comparison of a row of three ids: its first id equals, the second
// greater, the third less; others are ids of one comparison.
enum class Compare { Equal, Greater, Less };

inline LONG Compared(int64_t nValue, int64_t nOperand, Compare compare)
{
    switch (compare) {
    case Compare::Equal:
        return nValue == nOperand;
    case Compare::Greater:
        return nValue > nOperand;
    default:
        return nValue < nOperand;
    }
}

// The comparison of id within the row that starts at nFirst with the order of
// its ids.
inline Compare RowCompare(SHORT nId, SHORT nFirst, Compare second = Compare::Greater)
{
    if (nId == nFirst)
        return Compare::Equal;
    if (nId == nFirst + 1)
        return second;
    return second == Compare::Greater ? Compare::Less : Compare::Greater;
}

// A trigger's third form of comparing: by P2 (or P3) 1 equal, 2 less, 3
// greater; any other mode is false.
inline LONG ComparedByMode(int64_t nValue, int64_t nOperand, LONG nMode)
{
    switch (nMode) {
    case 1:
        return nValue == nOperand;
    case 2:
        return nValue < nOperand;
    case 3:
        return nValue > nOperand;
    default:
        return 0;
    }
}

// A share of the update thread, released when it goes.
class CShare {
public:
    explicit CShare(CGameObject* pObject = nullptr) : m_pObject(pObject) {}
    ~CShare() { Reset(); }
    CShare(const CShare&) = delete;
    CShare& operator=(const CShare&) = delete;

    void Reset(CGameObject* pObject = nullptr)
    {
        if (m_pObject != nullptr && Game() != nullptr)
            Game()->GetObjectArray().FreeShare(m_pObject->GetId(), CGameObjectArray::THREAD_ASYNCH, -1);
        m_pObject = pObject;
    }
    CGameObject* Get() const { return m_pObject; }
    CGameObject* operator->() const { return m_pObject; }
    explicit operator bool() const { return m_pObject != nullptr; }
    // The object as a creature; null for none or another type.
    CGameSprite* Sprite() const
    {
        return m_pObject != nullptr && m_pObject->GetObjectType() == CGameObject::TYPE_SPRITE
                   ? static_cast<CGameSprite*>(m_pObject)
                   : nullptr;
    }

private:
    CGameObject* m_pObject;
};

// What a party walk does with a member it cannot reach.
enum class Unreachable { EndFalse, Skip };

// The walk's outcome: every member visited, the visit asked to stop, or a
// member that could not be reached ended it.
enum class Walk { Done, Stopped, Failed };

// Visits the party in party order, each member held shared for its visit
// (bRetry: waiting while the table is busy; else one attempt). fnVisit(object)
// answers TRUE to stop.
template <class F> Walk WalkParty(COrvGame* pGame, Unreachable unreachable, BOOL bRetry, F fnVisit)
{
    if (pGame == nullptr)
        return Walk::Done;
    CGameObjectArray& objects = pGame->GetObjectArray();
    for (int nSlot = 0; nSlot < pGame->m_nCharacters && nSlot < CORVGAME_MAXCHARACTERS; ++nSlot) {
        const LONG nId = pGame->m_aCharacterIds[nSlot];
        CGameObject* pObject = nullptr;
        const BYTE nResult = bRetry ? objects.GetShareWaiting(nId, CGameObjectArray::THREAD_ASYNCH, &pObject)
                                    : objects.GetShare(nId, CGameObjectArray::THREAD_ASYNCH, &pObject, -1);
        if (nResult != CGameObjectArray::SUCCESS || pObject == nullptr) {
            if (unreachable == Unreachable::EndFalse)
                return Walk::Failed;
            continue;
        }
        const BOOL bStop = fnVisit(pObject);
        objects.FreeShare(nId, CGameObjectArray::THREAD_ASYNCH, -1);
        if (bStop)
            return Walk::Stopped;
    }
    return Walk::Done;
}

inline LONG PartyCount(COrvGame* pGame)
{
    return pGame != nullptr ? std::min<LONG>(pGame->m_nCharacters, CORVGAME_MAXCHARACTERS) : 0;
}

inline BOOL IsLivingCreature(CGameObject* pObject)
{
    return pObject != nullptr && pObject->GetObjectType() == CGameObject::TYPE_SPRITE &&
           static_cast<CGameSprite*>(pObject)->IsActive();
}

// Cells of 16 x 12 pixels; the squared cell distance in 64 bits.
inline int64_t CellDistanceSquared(const POINT& a, const POINT& b)
{
    const int64_t dx = (int64_t)(a.x / CGAMEAREA_CELL_WIDTH) - b.x / CGAMEAREA_CELL_WIDTH;
    const int64_t dy = (int64_t)(a.y / CGAMEAREA_CELL_HEIGHT) - b.y / CGAMEAREA_CELL_HEIGHT;
    return dx * dx + dy * dy;
}

// The time of day in ticks, 0 to 107,999.
inline DWORD TimeOfDay(COrvGame* pGame)
{
    return pGame != nullptr ? pGame->m_worldTime.m_gameTime % CTimerWorld::TIMESCALE_DAY_SIZE : 0;
}

} // namespace TriggerSteps
