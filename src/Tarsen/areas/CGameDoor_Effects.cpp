// Effects aimed at a door: KNOCK unlocks and opens it, DETECTTRAPS finds a trap that can be
// found, CAST_SPELL has the caster cast the spell at the door, SUMMON
// brings a creature beside it. A door keeps no effects.
#include "Include/TarsenGlobals.h"
#include "Tarsen/areas/CGameDoor.h"

#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/areas/CGameAreaSpellCast.h"
#include "Tarsen/areas/CGameAreaSummon.h"
#include "Tarsen/effects/CGameEffect.h"
#include "Tarsen/messages/CMessageAddTrigger.h"
#include "Tarsen/messages/CMessageDoorStatus.h"
#include "Tarsen/messages/CMessageToggleDoor.h"

namespace {

} // namespace

void CGameDoor::AddEffect(CGameEffect* pEffect, BYTE nList, BOOL bNoSave, BOOL bImmediateApply)
{
    if (pEffect == nullptr)
        return;
    switch (pEffect->m_opcode) {
    case OPCODE_KNOCK:
        if (m_nLockDifficulty == UNPICKABLE) {
            g_pTarsenSarnic->m_cTarsenMessage.DisplayTextRef((DWORD)-1, KNOCK_FAILED_TEXT, KNOCK_FAILED_COLOUR,
                                                             KNOCK_FAILED_COLOUR, -1, m_id, m_id);
            break;
        }
        m_dwFlags &= ~FLAG_LOCKED;
        // A closed door opens with itself as the acting object; an open one is only unlocked.
        QueueMessageOrDrop(new CMessageToggleDoor(1, m_id, m_id));
        break;
    case OPCODE_DETECTTRAPS: {
        if (m_nTrapped == 0)
            break;
        BOOL bNew = FALSE;
        if (m_nTrapDetected == 0 && m_nTrapDetectionDifficulty < UNPICKABLE && (m_dwFlags & FLAG_DETECTABLE_TRAP) != 0) {
            QueueMessageOrDrop(new CMessageAddTrigger(CScriptTrigger(TRIGGER_TRAP_DETECTED, GetAIType(), 0), m_id,
                                                      m_id));
            m_nTrapDetected = 1;
            bNew = TRUE;
        }
        if (m_nTrapDetected != 0)
            SetHighlightCountdown(DETECTED_HIGHLIGHT_TICKS);
        if (bNew)
            QueueMessageOrDrop(new CMessageDoorStatus(*this, m_id, m_id));
        break;
    }
    case OPCODE_CAST_SPELL: CastSpellAtObject(*this, *pEffect); break;
    case SUMMON_OPCODE: SummonFromEffect(*this, *pEffect); break;
    default: break;
    }
    delete pEffect;
}
