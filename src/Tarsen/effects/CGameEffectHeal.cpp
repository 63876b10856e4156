// Hit points are summed in 64 bits and held to the field (at most 32767, then to the snapshot
// maximum), so a large amount or many dice never wrap a creature to negative hit points.
#include "Tarsen/effects/CGameEffectHeal.h"

#include <algorithm>
#include <memory>

#include "Include/TarsenGlobals.h"
#include "Tarsen/creatures/CGameSprite.h"
#include "Tarsen/game/COrvGame.h"
#include "Tarsen/objects/CGameObjectArray.h"
#include "sarnic/core/SnUtil.h"

namespace {

// The upper word of param2 must equal this flag exactly; the lower word holds one of the modes
// below, so 0x10002 raises first and then heals by percentage.
constexpr DWORD HEAL_RAISE_FLAG = 0x10000;
constexpr WORD HEAL_OPCODE_RESURRECT = 32;
constexpr DWORD HEAL_RESURRECT_KIND = 43;
constexpr LONG HEAL_MAX_DICE = 255;

constexpr DWORD HEAL_MODE_ADD = 0;
constexpr DWORD HEAL_MODE_RAISE_TO = 1;
constexpr DWORD HEAL_MODE_PERCENT = 2;
constexpr DWORD HEAL_MODE_LAY_ON_HANDS = 3;
constexpr DWORD HEAL_MODE_MONK = 4;
constexpr DWORD HEAL_MODE_CLERIC_KIT = 5;

// The clamp comes before the cast: 32760 + 100 gives 32767, where a bare cast of 32860 would give
// -32676.
SHORT HoldHitPoints(int64_t nValue)
{
    return (SHORT)std::clamp<int64_t>(nValue, -32768, 32767);
}

} // namespace

// Rolls on top of param1: with param1 4, two dice of 8 sides and rolls of 3 and 5, param1 becomes
// 12. Sides of 0 or less roll nothing, yet the count is still cleared.
void CGameEffectHeal::RollDiceInto(CGameEffect& effect, LONG nLuck)
{
    // The dice count is outside data: more than a byte's worth is held to it.
    if (effect.m_diceCount < 0 || effect.m_diceCount > HEAL_MAX_DICE) {
        SnReport(__LINE__, __FILE__, "a healing effect's dice count lies outside 0-255; it is held to that range");
        effect.m_diceCount = std::clamp<LONG>(effect.m_diceCount, 0, HEAL_MAX_DICE);
    }
    int64_t nAmount = effect.m_param1;
    if (effect.m_diceSides > 0)
        for (LONG i = 0; i < effect.m_diceCount; ++i)
            nAmount += 1 + SnRandom((int)std::min<LONG>(effect.m_diceSides, 0x7FFF), nLuck);
    effect.m_param1 = (LONG)std::clamp<int64_t>(nAmount, INT32_MIN, INT32_MAX);
    effect.m_diceCount = 0;
}

// Borrows the source creature from the object array just long enough to read its class and derived
// stats for the rule the mode selects. No game, a failed share or a source that is not a sprite
// gives 1.
LONG CGameEffectHeal::ClassHealPoints(DWORD dwMode) const
{
    COrvGame* pGame = ::Game();
    if (pGame == nullptr)
        return 1;
    CGameObjectArray& objects = pGame->GetObjectArray();
    CGameObject* pObject = nullptr;
    if (objects.GetShareWaiting(m_sourceId, CGameObjectArray::THREAD_ASYNCH, &pObject,
                                CGameObjectArray::WAIT_EFFECT_MS) != CGameObjectArray::SUCCESS)
        return 1;
    LONG nPoints = 1;
    if (CGameSprite* pSource = dynamic_cast<CGameSprite*>(pObject)) {
        const CRuleTables& rules = pGame->m_cRuleTables;
        const CAIObjectType& type = pSource->GetAIType();
        const CDerivedStats& stats = pSource->m_derivedStats;
        nPoints = dwMode == HEAL_MODE_LAY_ON_HANDS ? rules.GetLayOnHandsPoints(type, stats)
                  : dwMode == HEAL_MODE_MONK       ? rules.GetMonkHealPoints(type, stats)
                                                   : rules.GetClericKitHealPoints(type, stats);
    }
    // Each path after a successful share must come through here, which is why a failed cast falls
    // through with 1 instead of returning early.
    objects.FreeShare(m_sourceId, CGameObjectArray::THREAD_ASYNCH, 0);
    return nPoints;
}

LONG CGameEffectHeal::ApplyEffect(CGameSprite* pSprite)
{
    m_done = TRUE;
    pSprite->SetDirection(pSprite->GetDirectionToPoint(POINT{m_sourceX, m_sourceY}));
    RollDiceInto(*this, (SHORT)pSprite->m_derivedStatsSnapshot.GetStat(32));

    if (pSprite->m_nHitPoints <= 0) {
        if ((m_param2 & 0xFFFF0000) != HEAL_RAISE_FLAG)
            return 1;
        ITEM_EFFECT record;
        CGameEffect::ClearItemEffect(&record, HEAL_OPCODE_RESURRECT);
        record.dwFlags = HEAL_RESURRECT_KIND;
        // The resurrection effect is owned here, applied directly and freed at the end of this
        // block. If none is created, the creature is not raised but the healing still goes on.
        std::unique_ptr<CGameEffect> pRaise(
            CGameEffect::CreateFromItemEffect(&record, POINT{-1, -1}, -1, POINT{-1, -1}));
        if (pRaise != nullptr)
            pRaise->ApplyEffect(pSprite);
    }

    COrvGame* pGame = ::Game();
    const BOOL bPartyMember = pGame != nullptr && pGame->GetPartySlot(pSprite->GetId()) != -1;
    auto feedback = [&](int64_t nAmount) {
        if (m_firstApplication && nAmount > 0 && bPartyMember)
            DisplayHealFeedback(pSprite, (LONG)std::min<int64_t>(nAmount, INT32_MAX));
    };
    // Read after the raise, which may have changed the hit points; the amounts below all start
    // from this value.
    const int64_t nCurrent = pSprite->m_nHitPoints;
    const int64_t nDerivedMax = (SHORT)pSprite->m_derivedStats.GetStat(1);
    const int64_t nSnapshotMax = (SHORT)pSprite->m_derivedStatsSnapshot.GetStat(1);
    switch (m_param2 & 0xFFFF) {
    case HEAL_MODE_ADD:
        feedback(std::min<int64_t>(m_param1, nDerivedMax - nCurrent));
        pSprite->m_nHitPoints = HoldHitPoints(nCurrent + m_param1);
        break;
    case HEAL_MODE_RAISE_TO: {
        // With 10 hit points, param1 25 and a maximum of 20 the gain is 10; with 18 hit points and
        // param1 15 it is 0, so this mode never lowers them.
        const int64_t nGain = std::max<int64_t>(nCurrent, std::min<int64_t>(m_param1, nSnapshotMax)) - nCurrent;
        feedback(nGain);
        pSprite->m_nHitPoints = HoldHitPoints(nCurrent + nGain);
        break;
    }
    case HEAL_MODE_PERCENT: {
        // The line gives what the creature gains: the percentage within its maximum.
        const int64_t nAmount = nSnapshotMax * m_param1 / 100;
        // With a maximum of 45, param1 50 and 30 hit points, the amount is 22, the feedback tells
        // 15, and the sum of 52 is cut to 45 after the switch.
        feedback(std::min<int64_t>(nAmount, nSnapshotMax - nCurrent));
        pSprite->m_nHitPoints = HoldHitPoints(nCurrent + nAmount);
        break;
    }
    case HEAL_MODE_LAY_ON_HANDS:
    case HEAL_MODE_MONK:
    case HEAL_MODE_CLERIC_KIT:
        if (m_firstApplication) {
            int64_t nAmount = ClassHealPoints(m_param2 & 0xFFFF);
            if (nCurrent + nAmount > nDerivedMax)
                nAmount = nDerivedMax - nCurrent;
            if (nAmount > 0) {
                // The limited amount goes into param1 because the sum below adds param1: 30 hit
                // points, 15 points and a maximum of 40 store 10.
                m_param1 = (LONG)nAmount;
                feedback(nAmount);
            }
        }
        pSprite->m_nHitPoints = HoldHitPoints(nCurrent + m_param1);
        break;
    default:
        SnReport(__LINE__, __FILE__, "a healing effect names no mode of its own; it heals nothing");
        break;
    }
    // The sums above may overshoot, so the snapshot maximum is enforced here, before the portrait
    // is refreshed.
    pSprite->m_nHitPoints = (SHORT)std::min<int64_t>(pSprite->m_nHitPoints, nSnapshotMax);
    if (pGame != nullptr)
        pGame->RefreshPortrait(pGame->GetPartySlot(pSprite->GetId()), TRUE);
    if (pSprite->IsLocallyControlled())
        pSprite->m_bRecordRefresh = TRUE;
    return 1;
}
