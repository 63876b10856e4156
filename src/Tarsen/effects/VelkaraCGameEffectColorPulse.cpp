#include "Tarsen/effects/VelkaraCGameEffectColorPulse.h"

#include "Tarsen/creatures/CGameSprite.h"
#include "Tarsen/effects/CColorPulseEvent.h"

LONG VelkaraCGameEffectColorPulse::ApplyEffect(CGameSprite* pSprite)
{
    pSprite->m_bColorEffectsReset = TRUE;
    CColorPulseEvent* pPulse = new CColorPulseEvent;
    const DWORD dwColor = (DWORD)m_param1;
    // Starts at its colour and stays there: a pulse of the animation's kind 3, running.
    for (int i = 0; i < 3; ++i) {
        pPulse->m_aTarget[i] = (BYTE)(dwColor >> (8 * (i + 1)));
        pPulse->m_aCurrent[i] = pPulse->m_aTarget[i];
    }
    pPulse->m_nNumSteps = (WORD)(m_param2 >> 16);
    pPulse->m_nKind = 3;
    pSprite->m_timedObjects.Add(pPulse);
    m_done = TRUE;
    return 1;
}
