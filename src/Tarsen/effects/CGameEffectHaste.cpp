/*
 * Sets the hasted state together with its attack, armour and pace bonuses. A creature that already
 * has the state leaves the method at once, so the bonuses are added only by the application that
 * sets it.
 */
#include "Tarsen/effects/CGameEffectHaste.h"

#include <algorithm>

#include "Tarsen/animations/CGameAnimationType.h"
#include "Tarsen/creatures/CGameSprite.h"

namespace {

constexpr DWORD HASTE_HASTED = 0x8000;

} // namespace

LONG CGameEffectHaste::ApplyEffect(CGameSprite* pSprite)
{
    if (HasState(pSprite, HASTE_HASTED))
        return 1;
    if (m_firstApplication) {
        Feedback(pSprite, 14023);
        if (HasState(pSprite, 0x10000)) // slowed
            Remove(pSprite, 40);
    }
    SetState(pSprite, HASTE_HASTED);
    AddPortraitIcon(pSprite, 38);
    CDerivedStats& stats = pSprite->m_derivedStats;
    if (stats.m_nNumberOfAttacks < 5)
        ++stats.m_nNumberOfAttacks;
    stats.m_aArmorClassParts[0] = (SHORT)(stats.m_aArmorClassParts[0] + 4);
    if (CGameAnimationType* pAnimation = pSprite->m_animation.get()) {
        if (pAnimation->GetMoveScale() != 0) {
            // The pace is doubled from the default, not from the current scale, so repeated passes
            // do not compound: 9 gives 18, and 200 is held to 255 to fit the BYTE.
            pAnimation->SetMoveScale((BYTE)std::min(pAnimation->GetMoveScaleDefault() * 2, 255));
            if (m_firstApplication)
                pSprite->ClearPath();
        }
    }
    Glow(pSprite, 64, 64, 64, 15);
    return 1;
}
