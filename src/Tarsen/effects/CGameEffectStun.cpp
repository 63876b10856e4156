/*
 * A plain stun sets its state and icon and interrupts the creature on each pass. Kind 2 sets none
 * of these itself: it rolls a duration, gives the creature a new timed effect of opcode 45 and
 * ends.
 */
#include "Tarsen/effects/CGameEffectStun.h"

#include <algorithm>
#include <cstdlib>

#include "Tarsen/creatures/CGameSprite.h"
#include "Tarsen/objects/CGameObject.h"

LONG CGameEffectStun::ApplyEffect(CGameSprite* pSprite)
{
    if (m_param2 == 2)
        return ApplyPowerWord(pSprite);
    if (m_param2 == 1)
        SetSpellState(pSprite, 37);
    Feedback(pSprite, 1280);
    AddPortraitIcon(pSprite, 44);
    pSprite->CheckSpecialDialog();
    if (IsPermanent())
        SetState(pSprite, 0x8, TRUE);
    SetState(pSprite, 0x28);
    Interrupt(pSprite);
    return 1;
}

LONG CGameEffectStun::ApplyPowerWord(CGameSprite* pSprite)
{
    const LONG nHitPoints = pSprite->m_nHitPoints;
    if (nHitPoints > 150) {
        DisplayImmunityFeedback(pSprite, m_parentResource);
        m_done = TRUE;
        return 1;
    }
    // A source another thread holds is asked again on the next pass, without
    // holding up the rest of this one; a source gone for good leaves the stun to
    // the place it was cast from.
    CGameObject* pSource = nullptr;
    const SourceAnswer nAnswer = ShareSource(m_sourceId, &pSource);
    if (nAnswer == SOURCE_BUSY)
        return 1;
    // Fewer hit points mean more dice: up to 50 gives 4, 51 to 100 gives 2, 101 to 150 gives 1.
    const int nDice = nHitPoints <= 50 ? 4 : nHitPoints <= 100 ? 2 : 1;
    const LONG nLuck = pSprite->m_derivedStatsSnapshot.m_nLuck;
    LONG nRounds = 0;
    // Each die adds 1 to 4 rounds: a roll of 0 to 3, less luck, clamped to 0-3, plus 1. A roll of
    // 3 with luck 1 adds 3, and high luck still leaves 1.
    for (int n = 0; n < nDice; ++n)
        nRounds += 1 + std::max<LONG>(0, std::min<LONG>(3, ((4 * (LONG)(rand() & 0x7FFF)) >> 15) - nLuck));
    ITEM_EFFECT record;
    ClearItemEffect(&record, 45);
    record.targetType = 2;
    record.spellLevel = (BYTE)m_power;
    record.durationType = (BYTE)CGAMEEFFECT_TIMING_LIMITED;
    // Each round is 7 duration units, so 4 dice give 28 to 112.
    record.duration = (DWORD)(7 * nRounds);
    record.resistFlags = CGAMEEFFECT_FLAG_DISPELLABLE | CGAMEEFFECT_FLAG_IGNORES_RESISTANCE;
    const POINT ptSource = pSource != nullptr ? pSource->m_pos : POINT{m_sourceX, m_sourceY};
    const LONG nSourceId = pSource != nullptr ? m_sourceId : -1;
    CGameEffect* pStun = Build(record, ptSource, nSourceId, pSprite->m_pos);
    if (pStun != nullptr) {
        pStun->m_parentResource = m_parentResource;
        pStun->m_casterLevel = m_casterLevel;
        Give(pSprite, pStun);
    }
    // Only the SOURCE_HELD answer calls for a release, after the source's position has been
    // copied.
    if (nAnswer == SOURCE_HELD)
        FreeSource(m_sourceId);
    m_done = TRUE;
    return 1;
}
