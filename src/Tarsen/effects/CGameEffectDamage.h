// CGameEffectDamage.h — opcode 12, the effect through which every hit, damaging spell, trap
// and script takes hit points: it rolls and adjusts the amount by difficulty, resistances,
// feats, spell states and damage reduction, takes it, sounds and shows the hit, tells the
// player and the creature's scripts, and at 0 hit points or below hands the creature a death
// of the kind its damage type gives. Instant: it is done after one application.
#pragma once
#include "Tarsen/effects/CGameEffect.h"
#include "platform/CString.h"

// Damage types: the high word of param2.
constexpr DWORD CGAMEEFFECTDAMAGE_CRUSHING = 0x00000000;
constexpr DWORD CGAMEEFFECTDAMAGE_ACID = 0x00010000;
constexpr DWORD CGAMEEFFECTDAMAGE_COLD = 0x00020000;
constexpr DWORD CGAMEEFFECTDAMAGE_ELECTRICITY = 0x00040000;
constexpr DWORD CGAMEEFFECTDAMAGE_FIRE = 0x00080000;
constexpr DWORD CGAMEEFFECTDAMAGE_PIERCING = 0x00100000;
constexpr DWORD CGAMEEFFECTDAMAGE_POISON = 0x00200000;
constexpr DWORD CGAMEEFFECTDAMAGE_MAGIC = 0x00400000;
constexpr DWORD CGAMEEFFECTDAMAGE_SLASHING = 0x01000000;
constexpr DWORD CGAMEEFFECTDAMAGE_MISSILE_PIERCING = 0x02000000;
constexpr DWORD CGAMEEFFECTDAMAGE_MISSILE_CRUSHING = 0x04000000;
constexpr DWORD CGAMEEFFECTDAMAGE_SUBDUAL = 0x08000000;
constexpr DWORD CGAMEEFFECTDAMAGE_DRAINING = 0x10000000;
// Modes: the low word of param2.
constexpr DWORD CGAMEEFFECTDAMAGE_MODE_NORMAL = 0;
constexpr DWORD CGAMEEFFECTDAMAGE_MODE_SET = 1;
constexpr DWORD CGAMEEFFECTDAMAGE_MODE_PERCENT = 2;
constexpr DWORD CGAMEEFFECTDAMAGE_MODE_HALF = 3;

class CGameEffectDamage : public CGameEffectCopy<CGameEffectDamage> {
public:
    using CGameEffectCopy::CGameEffectCopy;
    // The hit; done on every path.
    LONG ApplyEffect(CGameSprite* pSprite) override;
    // Marks the creature the party's enemy when the party's side strikes, and tells its
    // scripts who hit it (triggers 32 with the damage type, and 2).
    void OnAddSpecific(CGameSprite* pSprite) override;
    // Mirror images take the hit first and the skin counter wears down; then the saving
    // throw, evasion and half damage decide. Nonzero: the damage takes hold.
    BOOL CheckSave(CGameSprite* pSprite, BYTE* pFortitude, BYTE* pReflex, BYTE* pWill,
                   BYTE* pSpellResistance) override;
    BOOL UsesDice() const override { return TRUE; }
    // A hit reports itself from ApplyEffect.
    void DisplayFeedback(CGameSprite*) override {}
    void OnRemove(CGameSprite*) override {}

    // The line of one hit; nResisted is what the adjustments took (negative: they added).
    virtual void DisplayDamageFeedback(CGameSprite* pSprite, LONG nResisted);
    // The talk-table text of the type, for the TYPE token; empty for no known type.
    static CString GetDamageTypeName(DWORD dwType);
    // The talk-table string of the type's name; -1 for no known type.
    static LONG GetDamageTypeNameRef(DWORD dwType);
    // The hit-sound name by armour or body and a variant never the creature's last; empty for
    // types without one and armour of no known material. Remembers it as the last.
    static CString GetHitSoundName(DWORD dwType, CGameSprite* pSprite);
    void PlayHitSound(DWORD dwType, CGameSprite* pSprite);
    void DisplayAbsorbFeedback(CGameSprite* pSprite, LONG nAmount);
    // Wakes a sleeping creature and frees a stunned one that the hit did not kill.
    static void RemoveDisablingStates(CGameSprite* pSprite);

private:
    // Steps of ApplyEffect, in its order.
    void AdjustAmount(CGameSprite* pSprite, DWORD dwType, LONG& nResisted);
    void Die(CGameSprite* pSprite, DWORD dwType);
    void ShowHit(CGameSprite* pSprite, DWORD dwType, LONG nHitPointsBefore, SHORT nFacing);
    void ShowLowHealth(CGameSprite* pSprite, LONG nHitPointsBefore);
};
