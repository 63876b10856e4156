/*
 * Cures disease and lifts lowered abilities in a single pass, then refreshes the portrait.
 * Diseases go by kind, while ability effects are judged one by one by LowersAbility and taken from
 * the timed list only, so penalties from equipped items stay.
 */
#include "Tarsen/effects/VelkaraCGameEffectRestoration.h"

#include <vector>

#include "Include/TarsenGlobals.h"
#include "Tarsen/creatures/CGameSprite.h"
#include "Tarsen/game/COrvGame.h"

namespace {

constexpr DWORD RESTORATION_DISEASED = 0x80000;
constexpr DWORD RESTORATION_DISEASE_OPCODE = 78;
constexpr LONG RESTORATION_DISEASE_KINDS[] = {13, 14, 15, 4, 5, 6, 7, 8, 9};

// The ability opcodes and the statistic each changes.
struct RestoredAbility {
    DWORD nOpcode;
    int nStat;
};
constexpr RestoredAbility RESTORATION_ABILITIES[] = {{6, 42}, {10, 41}, {15, 40}, {19, 38}, {44, 36}, {49, 39}};

// param2 decides what lowering means: an added -2 lowers, a set value of 9 lowers a snapshot
// statistic of 12 but not one of 9, and 75 percent lowers while 100 does not. Other modes and
// opcodes count as harmless.
BOOL LowersAbility(const CGameEffect& effect, const CGameSprite& sprite)
{
    for (const RestoredAbility& ability : RESTORATION_ABILITIES) {
        if (effect.m_opcode != ability.nOpcode)
            continue;
        switch (effect.m_param2) {
        case 0: return effect.m_param1 < 0;
        case 1: return effect.m_param1 < sprite.m_derivedStatsSnapshot.GetStat(ability.nStat);
        case 2: return effect.m_param1 < 100;
        default: return FALSE;
        }
    }
    return FALSE;
}

} // namespace

LONG VelkaraCGameEffectRestoration::ApplyEffect(CGameSprite* pSprite)
{
    m_done = TRUE;
    // Without the diseased flag in the derived state, no disease effect is looked for.
    if ((pSprite->m_derivedStats.m_generalState & RESTORATION_DISEASED) != 0)
        for (LONG nKind : RESTORATION_DISEASE_KINDS)
            Remove(pSprite, RESTORATION_DISEASE_OPCODE, nKind);
    // Gathered first, then taken out by the list's own removal, which is safe under a pass.
    std::vector<CGameEffect*> apLowering;
    for (CGameEffect* pEffect : pSprite->m_aEffects)
        if (LowersAbility(*pEffect, *pSprite))
            apLowering.push_back(pEffect);
    for (CGameEffect* pEffect : apLowering)
        pSprite->m_aEffects.RemoveEffectObject(pEffect);
    if (COrvGame* pGame = Game())
        pGame->RefreshPortrait(pGame->GetPartySlot(pSprite->GetId()), FALSE);
    return 1;
}
