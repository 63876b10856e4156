/*
 * Settles and carries out what a turning does to the creature under the effect. ApplyEffect holds
 * the turner throughout, and when a decision is asked for it compares levels and overwrites
 * m_param2 with the outcome. The switch then acts on that value, so a later application of the
 * same effect repeats the outcome without rolling again.
 */
#include "Tarsen/effects/VelkaraCGameEffectTurnUndead.h"

#include <algorithm>

#include "Tarsen/creatures/CGameSprite.h"
#include "Tarsen/objects/CGameObject.h"
#include "platform/Random.h"

namespace {

constexpr DWORD TURN_SPELL_STATE = 67;
constexpr DWORD TURN_REBUKED_STATE = 179;
constexpr WORD TURN_OPCODE_CONTROL = 263;
constexpr WORD TURN_OPCODE_DEATH = 13;
constexpr DWORD TURN_DECIDE_NOW = 4;
constexpr int TURN_STAT_CHARISMA = 42;
constexpr int TURN_STAT_LUCK = 32;

int FloorDivide(int n, int d)
{
    // Plain division rounds toward zero. Charisma 7 gives -3 over 2, which must be -2, not -1.
    return n >= 0 ? n / d : -((-n + d - 1) / d);
}

} // namespace

int VelkaraCGameEffectTurnUndead::RollTurningLevel(CGameSprite* pTurner, int nRoll)
{
    const int nCharisma = pTurner->m_derivedStats.GetStat(TURN_STAT_CHARISMA);
    const int nModifier = FloorDivide(nCharisma - 10, 2);
    if (nRoll < 0)
        nRoll = (int)(CrtRand() % 20);
    // Luck shifts a supplied roll as well as a random one, and the clamp follows it.
    nRoll = std::clamp(nRoll + (int)pTurner->m_derivedStats.GetStat(TURN_STAT_LUCK), 0, 19);
    // Charisma 14 (modifier 2) and roll 10 give 3 / 3, one level above the base; charisma 7 and
    // roll 0 give -11 / 3, four below.
    return pTurner->GetTurnUndeadLevel() + FloorDivide(nModifier + nRoll - 9, 3);
}

void VelkaraCGameEffectTurnUndead::OnRemove(CGameSprite* pSprite)
{
    ClearSpellState(pSprite, TURN_SPELL_STATE);
}

LONG VelkaraCGameEffectTurnUndead::ApplyEffect(CGameSprite* pSprite)
{
    const LONG nTurnerId = m_diceCount;
    CGameObject* pObject = nullptr;
    if (ShareSource(nTurnerId, &pObject) != SOURCE_HELD)
        return 1;
    POINT ptTurner{0, 0};
    pObject->GetPos(ptTurner);
    CGameSprite* pTurner =
        pObject->GetObjectType() == CGameObject::TYPE_SPRITE ? static_cast<CGameSprite*>(pObject) : nullptr;
    // A turner that is no sprite leaves 4 in place, which matches no outcome in the switch.
    if (m_param2 == TURN_DECIDE_NOW && pTurner != nullptr) {
        const int nLevel = pSprite->GetLevel();
        // Only a higher level resists; an equal one is turned.
        if (nLevel > RollTurningLevel(pTurner)) {
            DisplayImmunityFeedback(pSprite, m_parentResource);
            m_done = TRUE;
            FreeSource(nTurnerId);
            return 1;
        }
        // Uses the low byte of the caster level, not the rolled level. Against a level 5 creature
        // 11 is strong and 10 is not.
        const BOOL bStrong = (LONG)(m_casterLevel & 0xFF) > 2 * nLevel;
        const BOOL bEvil = (pTurner->GetAIType().m_nAlignment & 0x0F) == 3;
        m_param2 = bEvil ? (bStrong ? 0 : 1) : (bStrong ? 2 : 3);
    }
    if (m_firstApplication)
        PlaySound(CResRef("ACT_06"), pSprite);
    SetSpellState(pSprite, TURN_SPELL_STATE);
    switch (m_param2) {
    case 0:
        Feedback(pSprite, 41023);
        // The message repeats on each application, but the control effect is sent once.
        if (m_firstApplication) {
            ITEM_EFFECT record;
            ClearItemEffect(&record, TURN_OPCODE_CONTROL);
            record.targetType = 2;
            record.dwFlags = 4;
            // The timing mode is wider than a byte here, so its low half goes in durationType and
            // its high half in resistFlags.
            record.durationType = (BYTE)(CGAMEEFFECT_TIMING_RUNNING & 0xFF);
            record.resistFlags = (BYTE)(CGAMEEFFECT_TIMING_RUNNING >> 8);
            record.duration = m_duration;
            if (CGameEffect* pControl = Build(record, ptTurner, nTurnerId, pSprite->m_pos))
                Send(pSprite, pControl);
        }
        break;
    case 1:
        Feedback(pSprite, 20827);
        SetSpellState(pSprite, TURN_REBUKED_STATE);
        pSprite->m_derivedStats.m_aArmorClassParts[0] = (SHORT)(pSprite->m_derivedStats.m_aArmorClassParts[0] - 2);
        break;
    case 2: {
        ITEM_EFFECT record;
        ClearItemEffect(&record, TURN_OPCODE_DEATH);
        record.targetType = 2;
        record.dwFlags = 8;
        record.durationType = (BYTE)CGAMEEFFECT_TIMING_PERMANENT;
        if (CGameEffect* pDeath = Build(record, ptTurner, nTurnerId, pSprite->m_pos))
            Send(pSprite, pDeath);
        m_done = TRUE;
        break;
    }
    case 3:
        Feedback(pSprite, 20828);
        ApplyPanic(pSprite);
        break;
    default:
        break;
    }
    FreeSource(nTurnerId);
    return 1;
}
