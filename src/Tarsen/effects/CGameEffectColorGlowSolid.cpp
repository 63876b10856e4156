#include "Tarsen/effects/CGameEffectColorGlowSolid.h"

#include "Tarsen/animations/CGameAnimationType.h"
#include "Tarsen/creatures/CGameSprite.h"
#include "sarnic/core/SnUtil.h"

LONG CGameEffectColorGlowSolid::ApplyEffect(CGameSprite* pSprite)
{
    // A creature whose animation this data lacks has no colours to change.
    if (pSprite->m_animation == nullptr)
        return 1;
    const BYTE nRange = TakeColorRange(pSprite);
    const COLORREF rgb = (COLORREF)((DWORD)m_param1 >> 8);
    const BYTE nPeriod = 1;
    GiveColorEffect(pSprite, 1, nRange, rgb, nPeriod);
    return 1;
}
