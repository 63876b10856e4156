/*
 * Resolves the range, then gives the colour in param1's low byte to the animation and records it
 * in the derived stats.
 */
#include "Tarsen/effects/CGameEffectColorChange.h"

#include "Tarsen/animations/CGameAnimationType.h"
#include "Tarsen/creatures/CGameSprite.h"
#include "sarnic/core/SnUtil.h"

LONG CGameEffectColorChange::ApplyEffect(CGameSprite* pSprite)
{
    // A creature whose animation this data lacks has no colours to change.
    if (pSprite->m_animation == nullptr)
        return 1;
    pSprite->m_bColorRangesChanged = TRUE;
    const BYTE nRange = GetOffHandRange(pSprite, (BYTE)m_param2);
    // The resolved range replaces param2, so the effect itself holds the range it coloured.
    m_param2 = nRange;
    const BYTE nColor = (BYTE)m_param1;
    if (nRange == CCOLOREFFECTS_ALL_RANGES) {
        pSprite->m_animation->SetColorRangeAll(nColor);
        pSprite->m_derivedStats.m_appliedColorRanges.AddTail(CColorRange{nRange, nColor});
    } else if (IsColorRangeKnown(nRange)) {
        // A range that is neither the all-ranges value nor known adds no record and changes no
        // colour.
        pSprite->m_derivedStats.m_appliedColorRanges.AddTail(CColorRange{nRange, nColor});
        pSprite->m_animation->SetColorRange(nRange, nColor);
    }
    return 1;
}
