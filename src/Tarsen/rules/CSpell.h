// CSpell.h — one spell file (SPL V2.0) and the questions asked of it: level, type, school,
// exclusions, names, icon, abilities, and the effects it gives, stamped with the caster's
// level, class, school bonuses and deity. Each question demands the file for the call; no
// name, or a missing or refused file, answers 0 or null. Update thread, by whoever holds the
// caster; no lock of its own.
#pragma once
#include "Tarsen/res/CResSpell.h"
#include "Tarsen/res/TarsenResTypes.h"
#include "sarnic/res/CResHelper.h"
#include "sarnic/res/CResRef.h"
#include "platform/WinTypes.h"

class CGameEffect;
class CGameObject;
class CGameSprite;

// What CreateAbilityEffect builds from.
struct CSpellEffectRequest {
    int nAbility = 0;
    int nEffect = 0;
    CGameObject* pCaster = nullptr;
    BYTE nCastingClass = 0; // 0 none
    DWORD dwKit = 0;        // the kit bits of that class
    BYTE nCasterLevel = 0;  // 0: the caster's own
};

class CSpell : public CResHelper<CResSpell, TARSEN_RESTYPE_SPL> {
public:
    CSpell() = default;
    explicit CSpell(const CResRef& resRef) : CResHelper(resRef) {}

    // TRUE when the name is set and the file can be had (the demand is then held).
    BOOL Demand();
    void Release();
    WORD GetAbilityCount();
    // Ability record n (40 bytes), null out of range; the caller keeps its own demand to read it.
    const BYTE* GetAbility(int nAbility);
    WORD GetLevel();
    WORD GetSpellType();
    DWORD GetExclusionFlags();
    BYTE GetSchool();
    DWORD GetFlags();
    WORD GetCastingGraphics();
    DWORD GetNameRef();
    DWORD GetDescriptionRef();
    // FALSE, nothing written, without a file.
    BOOL GetIcon(CResRef* pIcon);
    WORD GetCastingEffectCount();
    // Casting effect n with no source, the caller's; null past the count.
    CGameEffect* CreateCastingEffect(int nEffect);
    // Effect b of ability a for the caster, the caller's; null past the counts. The duration of
    // a level-dependent spell is set in the effect, never in the loaded file.
    CGameEffect* CreateAbilityEffect(const CSpellEffectRequest& request);
    // The target kind of ability n (1 a living creature); -1 without that ability.
    int GetAbilityTargetKind(int nAbility);
    // Whether the creature may learn or cast it by class and school.
    BOOL IsUsableBy(CGameSprite* pSprite);

private:
    DWORD ReadHeader(DWORD nOffset, int nBytes);
};
