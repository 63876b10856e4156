/*
 * Sets the blind state and its icon, and lowers the armour class of a creature without the feat.
 */
#include "Tarsen/effects/CGameEffectBlindness.h"

#include "Tarsen/creatures/CGameSprite.h"

namespace {

constexpr DWORD BLINDNESS_STATE_BLIND = 0x40000;
constexpr DWORD BLINDNESS_BLIND_FIGHT = 6; // the feat that keeps the armour class

} // namespace

LONG CGameEffectBlindness::ApplyEffect(CGameSprite* pSprite)
{
    Feedback(pSprite, 14674);
    // The message above is given even to a creature already blind; this return keeps the 2 from
    // being taken twice.
    if (HasState(pSprite, BLINDNESS_STATE_BLIND))
        return 1;
    SetState(pSprite, BLINDNESS_STATE_BLIND);
    AddPortraitIcon(pSprite, 8);
    if (!pSprite->HasFeat(BLINDNESS_BLIND_FIGHT))
        pSprite->m_derivedStats.m_aArmorClassParts[0] = (SHORT)(pSprite->m_derivedStats.m_aArmorClassParts[0] - 2);
    return 1;
}

void CGameEffectBlindness::OnRemove(CGameSprite* pSprite)
{
    PlaySound(CResRef("EFF_E05"), pSprite);
}
