/*
 * Holds the creature in the berserk state on each pass, with the rest chosen by param2. Kinds 1
 * and 2 also pick a weapon on the first application; kind 2 then goes through ApplyRage, while
 * other values add just an icon. When the effect ends, OnRemove gives the follow-up spell for kind
 * 2 and plays a sound.
 */
#include "Tarsen/effects/CGameEffectBerserk.h"

#include "Tarsen/animations/CGameAnimationType.h"
#include "Tarsen/creatures/CGameSprite.h"

namespace {

// Raging, it cannot be stopped by these: heal, charm, sleep, panic, hold, stun,
// confusion.
constexpr LONG BERSERK_RAGE_IMMUNITIES[] = {17, 5, 39, 24, 109, 45, 128, 400};

} // namespace

LONG CGameEffectBerserk::ApplyEffect(CGameSprite* pSprite)
{
    SetState(pSprite, 0x2);
    if (m_firstApplication)
        Feedback(pSprite, 14036);
    if (m_firstApplication && (m_param2 == 1 || m_param2 == 2))
        pSprite->SelectBestWeapon(nullptr);
    if (m_param2 == 1) {
        AddPortraitIcon(pSprite, 4);
        SetSpellState(pSprite, 33);
    } else if (m_param2 == 2) {
        ApplyRage(pSprite);
    } else {
        AddPortraitIcon(pSprite, 4);
    }
    pSprite->CheckSpecialDialog();
    return 1;
}

void CGameEffectBerserk::ApplyRage(CGameSprite* pSprite)
{
    AddPortraitIcon(pSprite, 76);
    SetSpellState(pSprite, 33);
    SetSpellState(pSprite, 34);
    for (LONG nOpcode : BERSERK_RAGE_IMMUNITIES)
        pSprite->m_derivedStats.m_effectImmunities.insert(nOpcode);
    StackAbility(pSprite, 0, 6); // strength
    StackAbility(pSprite, 4, 2); // constitution
    SetSpellState(pSprite, 35);
    if (CGameAnimationType* pAnimation = pSprite->m_animation.get()) {
        // The new scale counts from the default, not from the current scale, so repeated passes do
        // not add up: a default of 9 gives 11 every time. A scale of 0 stays 0.
        if (pAnimation->GetMoveScale() != 0) {
            pAnimation->SetMoveScale((BYTE)(pAnimation->GetMoveScaleDefault() + 2));
            // Later passes must leave the path alone, or the creature would lose its walk each
            // time.
            if (m_firstApplication)
                pSprite->ClearPath();
        }
    }
    Glow(pSprite, 128, 0, 0, 15);
}

void CGameEffectBerserk::OnRemove(CGameSprite* pSprite)
{
    if (m_param2 == 2)
        GiveSpellOfSelf(pSprite, CResRef("EffBR"));
    PlaySound(CResRef("EFF_E05"), pSprite);
}
