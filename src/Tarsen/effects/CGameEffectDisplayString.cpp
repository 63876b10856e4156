/*
 * Passes param1 on as the string number, then ends itself.
 */
#include "Tarsen/effects/CGameEffectDisplayString.h"

LONG CGameEffectDisplayString::ApplyEffect(CGameSprite* pSprite)
{
    if (m_param1 != -1)
        DisplayStringFeedback(pSprite, (DWORD)m_param1);
    m_done = TRUE;
    return 1;
}
