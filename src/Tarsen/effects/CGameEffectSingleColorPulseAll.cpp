/*
 * Builds one colour pulse from the parameters, adds it to the creature's timed objects and
 * finishes.
 */
#include "Tarsen/effects/CGameEffectSingleColorPulseAll.h"

#include "Tarsen/creatures/CGameSprite.h"
#include "Tarsen/effects/CColorPulseEvent.h"

LONG CGameEffectSingleColorPulseAll::ApplyEffect(CGameSprite* pSprite)
{
    pSprite->m_bColorEffectsReset = TRUE;
    CColorPulseEvent* pPulse = new CColorPulseEvent;
    const DWORD dwColor = (DWORD)m_param1;
    // The colour sits in the upper three bytes: 0x11223300 gives targets 0x33, 0x22 and 0x11.
    pPulse->m_aTarget[0] = (BYTE)(dwColor >> 8);
    pPulse->m_aTarget[1] = (BYTE)(dwColor >> 16);
    pPulse->m_aTarget[2] = (BYTE)(dwColor >> 24);
    pPulse->m_nNumSteps = (WORD)(m_param2 >> 16);
    pPulse->m_bRestore = 1;
    pPulse->m_nKind = 1;
    pSprite->m_timedObjects.Add(pPulse);
    m_done = TRUE;
    return 1;
}
