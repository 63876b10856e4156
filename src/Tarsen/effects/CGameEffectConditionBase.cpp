// The pieces the condition, control, poison and identity effects are made of.
// The derived words they write are rebuilt on every pass, so an effect sets
// them again while it lives; what goes into the base words stays.
#include "Tarsen/effects/CGameEffectConditionBase.h"

#include <algorithm>
#include <vector>

#include "Include/TarsenGlobals.h"
#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/animations/CGameAnimationType.h"
#include "Tarsen/areas/CGameArea.h"
#include "Tarsen/creatures/CGameSprite.h"
#include "Tarsen/effects/CPeriodicEvent.h"
#include "Tarsen/game/COrvGame.h"
#include "Tarsen/game/VelkaraMisc.h"
#include "Tarsen/messages/CMessageAddEffect.h"
#include "Tarsen/messages/CMessageDispatcher.h"
#include "Tarsen/messages/CMessageSetEffectCount.h"
#include "Tarsen/messages/CMessageSetSequence.h"
#include "Tarsen/objects/CGameObjectArray.h"
#include "sarnic/core/SnUtil.h"

namespace {

constexpr WORD CONDITION_OPCODE_SET_SEQUENCE = 138;

} // namespace

// Asks once and returns at once. The pointer is cleared first and again on each failure, so a
// caller may use it only after SOURCE_HELD, and must then pair it with FreeSource.
CGameEffectConditionBase::SourceAnswer CGameEffectConditionBase::ShareSource(LONG nId, CGameObject** ppObject)
{
    *ppObject = nullptr;
    COrvGame* pGame = Game();
    // Id -1 stands for no source, so it answers as gone without a lookup.
    if (pGame == nullptr || nId == -1)
        return SOURCE_GONE;
    switch (pGame->GetObjectArray().GetShare(nId, CGameObjectArray::THREAD_ASYNCH, ppObject, 0)) {
    case CGameObjectArray::SUCCESS:
        return SOURCE_HELD;
    // These two results pass with time, so they are kept apart from the default: a caller that
    // took busy for gone would give up a source that still exists.
    case CGameObjectArray::SHARED:
    case CGameObjectArray::DENIED:
        *ppObject = nullptr;
        return SOURCE_BUSY;
    default:
        *ppObject = nullptr;
        return SOURCE_GONE;
    }
}

// Releases under the same thread id ShareSource used. Call it once for each SOURCE_HELD and not
// after the other two answers.
void CGameEffectConditionBase::FreeSource(LONG nId)
{
    if (COrvGame* pGame = Game())
        pGame->GetObjectArray().FreeShare(nId, CGameObjectArray::THREAD_ASYNCH, -1);
}

// The derived bits last for this pass only. With bBaseToo they are also merged into the base word,
// where they stay until ClearState takes them out.
void CGameEffectConditionBase::SetState(CGameSprite* pSprite, DWORD dwBits, BOOL bBaseToo)
{
    pSprite->m_derivedStats.m_generalState |= dwBits;
    if (bBaseToo)
        pSprite->m_baseStats.SetStateFlags(pSprite->m_baseStats.GetStateFlags() | dwBits);
}

// Both words are cleared because a permanent condition sits in the base word too and would outlast
// a change to the derived word alone.
void CGameEffectConditionBase::ClearState(CGameSprite* pSprite, DWORD dwBits)
{
    pSprite->m_derivedStats.m_generalState &= ~dwBits;
    pSprite->m_baseStats.SetStateFlags(pSprite->m_baseStats.GetStateFlags() & ~dwBits);
}

// One matching bit of dwBits is enough. The derived word is read, so bits set earlier in the same
// pass count.
BOOL CGameEffectConditionBase::HasState(CGameSprite* pSprite, DWORD dwBits)
{
    return (pSprite->m_derivedStats.m_generalState & dwBits) != 0;
}

BOOL CGameEffectConditionBase::HasSpellState(CGameSprite* pSprite, DWORD nState)
{
    return pSprite->m_derivedStats.HasSpellState((int)nState);
}

void CGameEffectConditionBase::ClearSpellState(CGameSprite* pSprite, DWORD nState)
{
    pSprite->m_derivedStats.SetSpellState((int)nState, FALSE);
}

// Takes a bit number, not a mask: 4 sets 0x10. The number must stay below 32, the width of the
// shifted value.
void CGameEffectConditionBase::SetVisualBit(CGameSprite* pSprite, DWORD nBit)
{
    pSprite->m_derivedStats.m_dwVisualState |= 1u << nBit;
}

void CGameEffectConditionBase::Feedback(CGameSprite* pSprite, DWORD nStrref)
{
    if (m_firstApplication)
        DisplayStringFeedback(pSprite, nStrref);
}

void CGameEffectConditionBase::Glow(CGameSprite* pSprite, BYTE nRed, BYTE nGreen, BYTE nBlue, BYTE nPeriod)
{
    if (pSprite->m_animation != nullptr)
        AddColorEffect(pSprite, nRed, nGreen, nBlue, nPeriod);
}

void CGameEffectConditionBase::Remove(CGameSprite* pSprite, DWORD nOpcode, LONG nParam2)
{
    RemoveAllOfTypeFromBoth(pSprite, nOpcode, nParam2);
}

BOOL CGameEffectConditionBase::IsEndGame()
{
    COrvGame* pGame = Game();
    return pGame != nullptr && pGame->m_bEndGameStarted;
}

void CGameEffectConditionBase::Interrupt(CGameSprite* pSprite)
{
    pSprite->m_interrupt = TRUE;
}

// Works on changes, not totals. With nothing applied yet, -4 moves the bonus by -4; a second -4 is
// ignored; a later -6 moves it by only -2, so the sum is -6 and not -14.
void CGameEffectConditionBase::StackAbility(CGameSprite* pSprite, int nAbility, LONG nValue)
{
    LONG& nStrongest = pSprite->m_derivedStats.m_aStrongestAbilityBonus[nAbility];
    if (nValue == 0 || (nValue > 0 && nValue <= nStrongest) || (nValue < 0 && nValue >= nStrongest))
        return;
    CDerivedStats& bonus = pSprite->m_effectBonusStats;
    // Callers must pass 0, 3 or 4, since whatever is neither 0 nor 3 lands in constitution.
    SHORT* pField = nAbility == 0 ? &bonus.m_nSTR : nAbility == 3 ? &bonus.m_nDEX : &bonus.m_nCON;
    *pField = (SHORT)(*pField + (nValue - nStrongest));
    nStrongest = nValue;
}

CGameEffect* CGameEffectConditionBase::Build(ITEM_EFFECT& record, const POINT& ptSource, LONG nSourceId,
                                             const POINT& ptTarget)
{
    return CreateFromItemEffect(&record, ptSource, nSourceId, ptTarget);
}

// Accepts null, so the result of Build can be passed straight in.
void CGameEffectConditionBase::Give(CGameSprite* pSprite, CGameEffect* pEffect)
{
    if (pEffect != nullptr)
        pSprite->AddEffect(pEffect, 1, TRUE, TRUE);
}

// Takes over the effect: it goes into the message, or is deleted when there is no dispatcher to
// queue it on. The caller must not use the pointer afterwards.
void CGameEffectConditionBase::Send(CGameSprite* pSprite, CGameEffect* pEffect)
{
    if (pEffect == nullptr)
        return;
    if (g_pTarsenSarnic == nullptr) {
        delete pEffect;
        return;
    }
    g_pTarsenSarnic->m_cMessageDispatcher.QueueMessage(
        new CMessageAddEffect(pEffect, pSprite->GetId(), pSprite->GetId()), FALSE);
}

// The scale is set again on every pass, while the sequence message goes out once, so a long effect
// does not flood the queue.
void CGameEffectConditionBase::HoldStill(CGameSprite* pSprite)
{
    if (pSprite->m_animation != nullptr)
        pSprite->m_animation->SetMoveScale(0);
    if (m_firstApplication && g_pTarsenSarnic != nullptr)
        g_pTarsenSarnic->m_cMessageDispatcher.QueueMessage(new CMessageSetSequence(pSprite->GetId(), pSprite->GetId()),
                                                           FALSE);
}

void CGameEffectConditionBase::GiveSpellOfSelf(CGameSprite* pSprite, const CResRef& spell)
{
    std::vector<CGameEffect*> aEffects;
    // The spell gets the low byte of the level, so 300 arrives as 44; the effects it yields are
    // stamped with the full level below.
    ApplySpellToTarget(aEffects, pSprite, spell, (BYTE)(m_casterLevel & 0xFF));
    for (CGameEffect* pEffect : aEffects) {
        // The stamps come before AddEffect because the effect is applied as it is added and would
        // otherwise run with the old values.
        pEffect->m_parentResource = m_parentResource;
        pEffect->m_targetX = m_targetX;
        pEffect->m_targetY = m_targetY;
        pEffect->m_casterLevel = m_casterLevel;
        pSprite->AddEffect(pEffect, 1, TRUE, TRUE);
    }
}

// The exchange hands back the old value, so just one caller sees FALSE and reports, even if two
// threads meet here. The line and file logged are this helper's, so the text must tell the cases
// apart.
void CGameEffectConditionBase::ReportOnce(std::atomic<BOOL>& bReported, LPCSTR pszText)
{
    if (!bReported.exchange(TRUE))
        SnReport(__LINE__, __FILE__, pszText);
}

// Corrected values are written back, so later passes read good ones: a count of 300 becomes 255.
// The -1 pair from ForgetSideDecision also counts as out of range, so a caller must test for it
// before coming here.
void CGameEffectConditionBase::ReadKeptSide(std::atomic<BOOL>& bReported, LPCSTR pszText, BYTE& nSide, BOOL& bParty)
{
    if (m_diceCount < 0 || m_diceCount > 255 || m_diceSides < 0 || m_diceSides > 1) {
        ReportOnce(bReported, pszText);
        m_diceCount = std::clamp<LONG>(m_diceCount, 0, 255);
        m_diceSides = std::clamp<LONG>(m_diceSides, 0, 1);
    }
    nSide = (BYTE)m_diceCount;
    bParty = m_diceSides != 0;
}

// The order matters: the old footprint leaves the search map while the old animation and personal
// space still describe it, and the new one is marked only after both have changed.
void CGameEffectConditionBase::ReplaceAnimation(CGameSprite* pSprite, WORD nId)
{
    CGameArea* pArea = pSprite->GetArea();
    // Creatures whose animation belongs to LIST_TOP are not marked on the search map, so there is
    // nothing to take off.
    if (pArea != nullptr && pSprite->m_animation != nullptr &&
        pSprite->m_animation->GetListType() != CGameObject::LIST_TOP)
        pSprite->MarkSearchMap(FALSE);
    pSprite->m_animation.reset(CGameAnimationType::Create(
        nId, pSprite->m_baseStats.m_aBytes + CCreatureFileBaseStats::COLORS, (WORD)pSprite->m_nDirection));
    if (pSprite->m_animation == nullptr)
        return;
    pSprite->m_nPersonalSpace = pSprite->m_animation->GetPersonalSpace();
    if (pArea != nullptr && pSprite->m_animation->GetListType() != CGameObject::LIST_TOP)
        pSprite->MarkSearchMap(TRUE);
    // Comes after the swap because the worn items' looks and the idle sequence belong to the new
    // animation object.
    pSprite->EquipAll(TRUE);
    pSprite->SetIdleSequence();
}

BOOL CGameEffectConditionBase::IsPartyMember(LONG nId)
{
    COrvGame* pGame = Game();
    return pGame != nullptr && pGame->GetPartySlot(nId) >= 0;
}

void CGameEffectConditionBase::ForgetSideDecision()
{
    m_diceCount = -1;
    m_diceSides = -1;
}

void CGameEffectConditionBase::SendImageCount(CGameSprite* pSprite, BYTE nCount)
{
    if (g_pTarsenSarnic != nullptr)
        g_pTarsenSarnic->m_cMessageDispatcher.QueueMessage(
            new CMessageSetEffectCount(CMessageSetEffectCount::KIND_IMAGES, nCount, pSprite->GetId(), pSprite->GetId()),
            FALSE);
}

// Takes ownership either way: a valid event passes to the creature's list, an invalid one is
// deleted. After FALSE the pointer is dead.
BOOL CGameEffectConditionBase::AddPeriodicEvent(CGameSprite* pSprite, CPeriodicEvent* pEvent) const
{
    if (!pEvent->IsValid()) {
        delete pEvent;
        return FALSE;
    }
    pEvent->m_nSourceId = m_sourceId;
    pEvent->m_sName = m_parentResource;
    pSprite->m_periodicEvents.Add(pEvent);
    return TRUE;
}

void CGameEffectConditionBase::MarkTypeChanged(CGameSprite* pSprite)
{
    pSprite->m_bTypeAIChangedByEffects = TRUE;
}

// Starts from a copy of the live type and changes only the allegiance, so the other fields keep
// their present values.
void CGameEffectConditionBase::TakeSideForThePass(CGameSprite* pSprite, BYTE nSide)
{
    CAIObjectType live(pSprite->GetAIType());
    live.m_nEnemyAlly = nSide;
    pSprite->SetAIType(live, FALSE);
    pSprite->m_baseTypeAI.m_nEnemyAlly = nSide;
    MarkTypeChanged(pSprite);
}

void CGameEffectConditionBase::SetObjectTypes(CGameSprite* pSprite, const CAIObjectType& live,
                                              const CAIObjectType& derived, const CAIObjectType& kept,
                                              BOOL bPermanent)
{
    pSprite->SetAIType(live, FALSE);
    pSprite->m_baseTypeAI = derived;
    // A permanent change must reach the default type, because the next pass starts from it; a
    // passing one must not, and is only marked.
    if (bPermanent)
        pSprite->m_defaultTypeAI = kept;
    else
        MarkTypeChanged(pSprite);
}

void CGameEffectConditionBase::GiveSpellUses(CGameSprite* pSprite, const BYTE* pClasses, int nClasses)
{
    if (m_param1 <= 0)
        return;
    CDerivedStats& derived = pSprite->m_derivedStats;
    for (int n = 0; n < nClasses; ++n) {
        if (!derived.HasClass(pClasses[n]))
            continue;
        CSpellList* pList = derived.GetClassSpellList(pClasses[n]);
        if (pList == nullptr)
            continue;
        // Held to the list's fixed size as well as its own highest level; the loop also stops at
        // 32, the number of bits in the level mask.
        const DWORD nLevels = std::min<DWORD>(pList->m_nHighestLevel, CSPELLLIST_MAX_LEVELS);
        for (DWORD nLevel = 0; nLevel < nLevels && nLevel < 32; ++nLevel) {
            // The shift binds before the mask. A param2 of 5 has bits 0 and 2 set and so names
            // spell levels 1 and 3.
            if ((m_param2 >> nLevel & 1) == 0)
                continue;
            CSpellListLevel& level = pList->GetLevel(nLevel);
            // The ids are gathered first because Add works on the same list and could upset a walk
            // still in progress.
            std::vector<DWORD> aIds;
            for (const CSpellListEntry& entry : level.m_List)
                if (entry.m_nMax != 0)
                    aIds.push_back(entry.m_nId);
            for (DWORD nId : aIds)
                level.Add(nId, (DWORD)m_param1, (DWORD)m_param1, 0);
        }
    }
}

// The effect is spent even when nondetection blocks it, because m_done is set before that test.
void CGameEffectConditionBase::MakeVisible(CGameSprite* pSprite)
{
    m_done = TRUE;
    if ((pSprite->m_derivedStatsSnapshot.m_generalState & 0x200000) != 0) // nondetection
        return;
    ClearState(pSprite, 0x400010);
    Remove(pSprite, 20);
}

// Builds a delayed effect that fires when this one's time is up, so it must be called while
// m_duration holds the end time in ticks.
void CGameEffectConditionBase::GiveWakeUp(CGameSprite* pSprite)
{
    ITEM_EFFECT record;
    ClearItemEffect(&record, CONDITION_OPCODE_SET_SEQUENCE);
    record.dwFlags = 1;
    record.durationType = (BYTE)CGAMEEFFECT_TIMING_DELAY_PERMANENT;
    const DWORD nNow = Now();
    // Ticks left become whole seconds, rounded down: an end at 1000 with the clock at 690 leaves
    // 310 ticks, or 20 seconds. The test keeps the unsigned subtraction from wrapping once the
    // time has passed.
    record.duration = m_duration > nNow ? (m_duration - nNow) / TICKS_PER_SECOND : 0;
    CGameEffect* pWake = Build(record, pSprite->m_pos, pSprite->GetId(), pSprite->m_pos);
    if (pWake == nullptr)
        return;
    pWake->m_casterLevel = m_casterLevel;
    Give(pSprite, pWake);
}
