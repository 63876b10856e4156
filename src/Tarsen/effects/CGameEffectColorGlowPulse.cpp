#include "Tarsen/effects/CGameEffectColorGlowPulse.h"

#include "Tarsen/animations/CGameAnimationType.h"
#include "Tarsen/creatures/CGameSprite.h"
#include "sarnic/core/SnUtil.h"

LONG CGameEffectColorGlowPulse::ApplyEffect(CGameSprite* pSprite)
{
    // A creature whose animation this data lacks has no colours to change.
    if (pSprite->m_animation == nullptr)
        return 1;
    pSprite->m_bColorEffectsReset = TRUE;
    const BYTE nRange = GetOffHandRange(pSprite, (BYTE)(m_param2 & 0xFFFF));
    const COLORREF rgb = (COLORREF)((DWORD)m_param1 >> 8);
    const BYTE nPeriod = (BYTE)(m_param2 >> 16);
    GiveColorEffect(pSprite, 1, nRange, rgb, nPeriod);
    return 1;
}
