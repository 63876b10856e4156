#include "Tarsen/effects/CGameEffectColorTintSolid.h"

#include "Tarsen/animations/CGameAnimationType.h"
#include "Tarsen/creatures/CGameSprite.h"
#include "sarnic/core/SnUtil.h"

LONG CGameEffectColorTintSolid::ApplyEffect(CGameSprite* pSprite)
{
    // A creature whose animation this data lacks has no colours to change.
    if (pSprite->m_animation == nullptr)
        return 1;
    pSprite->m_bColorEffectsReset = TRUE;
    const BYTE nRange = GetOffHandRange(pSprite, (BYTE)m_param2);
    m_param2 = nRange;
    const COLORREF rgb = (COLORREF)((DWORD)m_param1 >> 8);
    auto apply = [&](BYTE nOne) {
        pSprite->m_animation->SetColorEffect(0, nOne, rgb, 1);
        pSprite->m_derivedStats.m_appliedColorEffects.AddTail(CColorEffect{0, nOne, rgb, 1});
    };
    if (nRange == CCOLOREFFECTS_ALL_RANGES) {
        for (BYTE nOne : CGAMEEFFECT_TINT_RANGES)
            apply(nOne);
    } else if (IsColorRangeKnown(nRange)) {
        apply(nRange);
    }
    return 1;
}
