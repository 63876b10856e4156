// VelkaraCProjectileTurnUndead: its settings come from the area classes' table; its own choice of victims follows.
#include "Tarsen/projectiles/VelkaraCProjectileTurnUndead.h"

#include <algorithm>

#include "Include/TarsenGlobals.h"
#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/areas/CGameArea.h"
#include "Tarsen/creatures/CGameSprite.h"
#include "Tarsen/effects/CGameEffect.h"
#include "Tarsen/game/COrvGame.h"
#include "Tarsen/game/VelkaraMisc.h"
#include "Tarsen/messages/CMessageAddEffect.h"
#include "Tarsen/objects/CGameObjectArray.h"
#include "Tarsen/projectiles/VelkaraCProjectileAreaClasses.h"
#include "Tarsen/rules/CRuleTables.h"
#include "sarnic/core/SnUtil.h"

// Decides which of the ids handed to ApplyToTargets are turned, using one roll and one damage sum
// made for the whole burst. The source's roll gives a highest level, and a target must be within
// both that level and the damage sum. Each target that passes gets the effects of one of four
// spells, stamped with the turner's level and queued as messages. MaxLevel shares the level
// arithmetic but rolls for itself, so its answer need not match the limit of a later burst.
VelkaraCProjectileTurnUndead::VelkaraCProjectileTurnUndead()
    : VelkaraCProjectileArea(VELKARACPROJECTILEAREACLASSES_RADIUS)
{
    ApplyAreaClassRow(*this, "VelkaraCProjectileTurnUndead");
}

namespace {

LONG TurnRoll(CGameSprite* pSource)
{
    const CRuleTables* pRules = AreaClassRules();
    const LONG nModifier = pRules != nullptr ? pRules->GetAbilityModifier(pSource->m_derivedStats.GetStat(42)) : 0;
    // With a modifier of 2 and a draw of 14 this gives 2 + 14 + 1 - 10 = 7; low draws make it
    // negative. Without rule tables the modifier counts as 0.
    return nModifier + SnRandom(20, pSource->m_derivedStats.GetStat(32)) + 1 - 10;
}

LONG TurnMaxLevel(CGameSprite* pSource, LONG nRoll)
{
    // Rounds down for negative rolls too, where plain division would round toward zero: 7 gives 2,
    // -1 gives -1, -3 gives -1 and -4 gives -2.
    const LONG nThird = nRoll >= 0 ? nRoll / 3 : (nRoll + 1) / 3 - 1;
    return pSource->GetTurnUndeadLevel() + nThird;
}

} // namespace

LONG VelkaraCProjectileTurnUndead::MaxLevel(CGameSprite* pSource)
{
    return pSource != nullptr ? TurnMaxLevel(pSource, TurnRoll(pSource)) : 0;
}

void VelkaraCProjectileTurnUndead::ApplyToTargets(const std::vector<LONG>& aIds)
{
    AreaClassHold source(m_sourceId);
    CGameSprite* pSource = source.Sprite();
    if (pSource == nullptr)
        return;
    // Rolled once, before the loop, so all targets of this burst face the same limit.
    const LONG nMaxLevel = TurnMaxLevel(pSource, TurnRoll(pSource));
    const CRuleTables* pRules = AreaClassRules();
    const LONG nLuck = pSource->m_derivedStats.GetStat(32);
    LONG nDamage = (pRules != nullptr ? pRules->GetAbilityModifier(pSource->m_derivedStats.GetStat(42)) : 0) +
                   SnRandom(6, nLuck) + SnRandom(6, nLuck) + 2;
    if (pSource->HasFeat(VELKARACPROJECTILEAREACLASSES_TURN_FEAT))
        nDamage += 2;
    struct Candidate {
        LONG nId;
        LONG nLevel;
    };
    // Only ids and levels are kept, because each hold lasts for a single pass of the loop. Ids
    // that yield no sprite drop out here.
    std::vector<Candidate> aCandidates;
    for (LONG nId : aIds) {
        AreaClassHold target(nId);
        if (CGameSprite* pSprite = target.Sprite())
            aCandidates.push_back({nId, pSprite->m_derivedStats.GetCharacterLevel()});
    }
    // Highest level first, and equal levels keep their order from aIds. Neither limit is used up
    // as targets are turned, so the order settles only who is handled first.
    std::stable_sort(aCandidates.begin(), aCandidates.end(),
                     [](const Candidate& a, const Candidate& b) { return a.nLevel > b.nLevel; });
    const LONG t = pSource->GetTurnUndeadLevel();
    for (const Candidate& c : aCandidates) {
        // The creature is looked up again by id, so the null test below has to stay.
        AreaClassHold target(c.nId);
        CGameSprite* pSprite = target.Sprite();
        // The rules test a second derived extra-state word that no rule sets or lays out; the
        // creature's one derived state-bit word holds that bit here.
        if (pSprite == nullptr || !IsGeneralType4(pSprite) ||
            (pSprite->m_derivedStats.m_dwStateBits & VELKARACPROJECTILEAREACLASSES_TURN_IMMUNE) != 0)
            continue;
        const LONG L = pSprite->GetLevel();
        // Both limits must hold: with a highest level of 9 and damage of 7, a level 8 target is
        // passed over and a level 7 one is turned.
        if (L > nMaxLevel || L > nDamage)
            continue;
        const BOOL bEvil = IsAlignmentX3(pSource);
        // The source's alignment picks the pair of spells, and the level ratio picks within it.
        // With t at 10, a target of level 5 gets the first of the pair and one of level 6 the
        // second.
        const char* pszSpell = bEvil ? (t >= 2 * L ? "EffTU1" : "EffTU2") : (t >= 2 * L ? "EffTU3" : "EffTU4");
        std::vector<CGameEffect*> aEffects;
        ApplySpellToTarget(aEffects, pSource, CResRef(pszSpell), 1);
        for (CGameEffect* pEffect : aEffects) {
            pEffect->m_power = (DWORD)t;
            // The turning reads its turner from its dice count, which its level bounds leave free.
            if (pEffect->m_opcode == VELKARACPROJECTILEAREACLASSES_TURN_SOURCE_OPCODE) {
                pEffect->m_sourceId = m_sourceId;
                pEffect->m_diceCount = m_sourceId;
            }
            // Each effect goes either into a queued message or, when there is no dispatcher to
            // take it, is deleted here, so that it does not leak.
            if (g_pTarsenSarnic != nullptr)
                g_pTarsenSarnic->m_cMessageDispatcher.QueueMessage(new CMessageAddEffect(pEffect, c.nId, m_sourceId),
                                                                   FALSE);
            else
                delete pEffect;
        }
    }
}
