// VelkaraCGameEffectSpellBurst.h — the effects that act again and again or release a spell
// around or ahead of their creature (damage and confusion auras, repeating bursts, pulses, the
// periodic spells, the cone ahead, the spell and damage events): one class over a member
// table. A member repeats by scheduling delayed copies of itself, bursts through an area
// projectile fired at its creature (or a cone ahead of it), and loads the burst with a spell's
// effects cast at a caster level. Update thread only, inside the creature's effect pass.
#pragma once
#include <vector>

#include "Tarsen/effects/CGameEffectConditionBase.h"

class VelkaraCProjectileSpray;
struct VelkaraCGameEffectSpellBurstRow;

constexpr LONG VELKARACGAMEEFFECTSPELLBURST_MAX_COPIES = 100;

class VelkaraCGameEffectSpellBurst : public CGameEffectCopy<VelkaraCGameEffectSpellBurst, CGameEffectConditionBase> {
public:
    using CGameEffectCopy::CGameEffectCopy;
    LONG ApplyEffect(CGameSprite* pSprite) override;
    // The aura reads the record's dice.
    BOOL UsesDice() const override;

    // Whether the member table has a row for the opcode.
    static BOOL HasRow(DWORD nOpcode);
    // Test hook: told of each projectile type a member asks the factory for. Null in the game.
    static void (*s_pfnProjectileHook)(WORD nProjectileType);
    // Test hook: shown each cone a member fires ahead, with the point aimed at, before it flies.
    static void (*s_pfnConeHook)(const VelkaraCProjectileSpray& cone, const POINT& ptAim);

private:
    // The member's burst or action, the source held where the member shares it.
    void Release(CGameSprite* pSprite, const VelkaraCGameEffectSpellBurstRow& row, CGameObject* pSource);
    // The effects of the member's spell cast by pCaster, stamped as the member says.
    void LoadSpell(CGameSprite* pCaster, const VelkaraCGameEffectSpellBurstRow& row,
                   std::vector<CGameEffect*>& aEffects) const;
    void GiveBerserkRound(CGameSprite* pSprite);
    BOOL LoadAura(CGameSprite* pSprite, std::vector<CGameEffect*>& aEffects) const;
    void LoadConfusion(CGameSprite* pSprite, std::vector<CGameEffect*>& aEffects) const;
    void FireSpellProjectile(CGameSprite* pSprite, const VelkaraCGameEffectSpellBurstRow& row, CGameObject* pSource);
    static void FireConeAhead(CGameSprite* pSprite, std::vector<CGameEffect*>& aEffects);
    void AddDamageEvent(CGameSprite* pSprite);
    void AddTimedSpellEvent(CGameSprite* pSprite);
    void AddSpellBurstEvent(CGameSprite* pSprite);
};
