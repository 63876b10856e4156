#include "Tarsen/game/VelkaraMisc.h"

#include "Tarsen/creatures/CGameSprite.h"
#include "Tarsen/effects/CGameEffect.h"
#include "Tarsen/rules/CSpell.h"

namespace {

constexpr BYTE VELKARAMISC_CLASS_MONK = 6, VELKARAMISC_CLASS_ROGUE = 9;
constexpr DWORD VELKARAMISC_HELPLESS_STATES = 0x829;
constexpr WORD VELKARAMISC_SEQ_DIE = 5;

WORD VelkaraMiscU16(const BYTE* p, int nAt)
{
    return (WORD)(p[nAt] | (p[nAt + 1] << 8));
}

} // namespace

BOOL CanAvoidEffectOnSave(CGameSprite* pSprite)
{
    const CCreatureFileBaseStats& base = pSprite->m_baseStats;
    if (base.GetClassLevel(VELKARAMISC_CLASS_ROGUE) < 2 && base.GetClassLevel(VELKARAMISC_CLASS_MONK) == 0)
        return FALSE;
    if ((pSprite->m_derivedStats.m_generalState & VELKARAMISC_HELPLESS_STATES) != 0 ||
        pSprite->m_nSequence == VELKARAMISC_SEQ_DIE)
        return FALSE;
    return !pSprite->IsWearingArmorType(2) && !pSprite->IsWearingArmorType(3);
}

void ApplySpellToTarget(std::vector<CGameEffect*>& aEffects, CGameSprite* pTarget, const CResRef& spellRef,
                        BYTE nCasterLevel)
{
    CSpell spell(spellRef);
    if (!spell.Demand())
        return;
    int nAbility = -1;
    const int nAbilities = spell.GetAbilityCount();
    for (int a = 0; a < nAbilities; ++a) {
        const BYTE* p = spell.GetAbility(a);
        if (p == nullptr || VelkaraMiscU16(p, 0x10) > nCasterLevel)
            break;
        nAbility = a;
    }
    for (int e = 0; nAbility >= 0; ++e) {
        CSpellEffectRequest request;
        request.nAbility = nAbility;
        request.nEffect = e;
        request.pCaster = pTarget;
        request.nCasterLevel = nCasterLevel;
        CGameEffect* pEffect = spell.CreateAbilityEffect(request);
        if (pEffect == nullptr)
            break;
        pEffect->m_targetX = pTarget->m_pos.x;
        pEffect->m_targetY = pTarget->m_pos.y;
        pEffect->m_sourceId = pTarget->GetId();
        aEffects.push_back(pEffect);
    }
    spell.Release();
}
