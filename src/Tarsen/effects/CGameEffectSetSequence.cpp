/*
 * Sets the sequence named by the low byte of param2, so 0x105 means sequence 5.
 */
#include "Tarsen/effects/CGameEffectSetSequence.h"

#include "Tarsen/animations/CGameAnimationType.h"
#include "Tarsen/creatures/CGameSprite.h"
#include "platform/CString.h"
#include "sarnic/core/SnUtil.h"

namespace {

constexpr DWORD SET_SEQUENCE_DEAD = 0x800;

} // namespace

LONG CGameEffectSetSequence::ApplyEffect(CGameSprite* pSprite)
{
    // Leaving m_done unset is what makes the effect wait for a living creature.
    if ((pSprite->m_derivedStatsSnapshot.m_generalState & SET_SEQUENCE_DEAD) != 0)
        return 1;
    const BYTE nSequence = (BYTE)(m_param2 & 0xFF);
    if (nSequence > CGameAnimationType::SEQ_SLEEP) {
        CString sLine;
        sLine.Format("SETSEQUENCE: sequence %u is no animation sequence; nothing changes", (unsigned)nSequence);
        SnReport(__LINE__, __FILE__, sLine);
    } else {
        pSprite->SetSequence(nSequence);
    }
    // An unknown sequence ends the effect too, so it is not reported again on later passes.
    m_done = TRUE;
    return 1;
}
