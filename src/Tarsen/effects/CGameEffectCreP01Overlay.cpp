/*
 * Shows its visual on each pass, then holds and hinders the creature unless another effect has
 * already done so.
 */
#include "Tarsen/effects/CGameEffectCreP01Overlay.h"

#include "Tarsen/creatures/CGameSprite.h"

LONG CGameEffectCreP01Overlay::ApplyEffect(CGameSprite* pSprite)
{
    if (IsEndGame()) {
        m_done = TRUE;
        return 1;
    }
    SetVisualBit(pSprite, 1);
    if (m_firstApplication)
        PlaySound(CResRef("CRE_P01"), pSprite);
    // Two such effects both draw, but only the first one's penalty counts.
    if (HasSpellState(pSprite, 26))
        return 1;
    SetSpellState(pSprite, 26);
    AddPortraitIcon(pSprite, 92);
    AdjustToHit(pSprite, -2);
    StackAbility(pSprite, 3, -4);
    HoldStill(pSprite);
    return 1;
}
