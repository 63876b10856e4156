/*
 * Tests one numbered condition on a creature and, when it holds, deals out the effects of the
 * carried spell. ApplyEffect checks the number, counts its nesting depth, borrows the source,
 * tests the condition, builds the effects, gives the source back, then stamps each effect and adds
 * it to the creature or the caster. The conditions lie in true and false pairs, so one switch case
 * answers two numbers. The depth map is shared by all instances and is what ends a chain of lists
 * that apply lists.
 */
#include "Tarsen/effects/VelkaraCGameEffectApplyEffectsList.h"

#include <map>
#include <vector>

#include "Tarsen/creatures/CGameSprite.h"
#include "Tarsen/game/VelkaraMisc.h"
#include "Tarsen/objects/CGameObject.h"
#include "platform/CString.h"
#include "sarnic/core/SnUtil.h"

namespace {

// Looked for in the base state flags, not the derived ones, by pair 39 (conditions 77 and 78).
constexpr DWORD LIST_SUMMONED_MARK = 0x10000000;
constexpr DWORD LIST_SPELL_STATE_38 = 38;

BYTE ListRace(CGameSprite* p) { return p->GetAIType().m_nRace; }
BYTE ListSubrace(CGameSprite* p) { return p->GetAIType().m_nSubRace; }

// The true case of each pair: entry k serves numbers 2k - 1 (true) and 2k (false). 71 and 72
// are tested apart.
BOOL ListPairTest(DWORD nPair, CGameSprite* p, CGameObject* pCaster)
{
    // Condition 41 and condition 42 both arrive here as pair 21, and 92 arrives as pair 46, the
    // last. There is no case 36 because its numbers, 71 and 72, are answered in TestCondition
    // before this is called.
    switch (nPair) {
    case 1: return IsGeneralType4(p);
    case 2: return IsStat14AtLeast100(p);
    case 3: return IsGeneralType1(p);
    case 4: return IsGeneralType2(p);
    case 5: return IsRace152(p);
    case 6: return IsRace159Or162(p);
    case 7: return IsAnimationInSetA(p);
    case 8: return IsRace2(p);
    case 9: return IsRace166(p);
    case 10: return IsRace3(p);
    case 11: return IsGeneralType1(p) || IsGeneralType2(p);
    case 12: return HasState40000(p);
    case 13: return IsStat15AtLeast100(p);
    case 14: return IsRace156(p);
    case 15: return IsAnimationE708(p);
    case 16: return IsGeneralType4(p) || IsRace159Or162(p);
    case 17: return IsAlignmentX1(p);
    case 18: return IsAlignmentX2(p);
    case 19: return IsAlignmentX3(p);
    case 20: return HasPaladinClass(p);
    case 21: return IsSameAlignmentX(p, pCaster);
    case 22: return pCaster != nullptr && pCaster->GetId() == p->GetId();
    case 23: return IsAnimationInSetE(p);
    case 24: return IsNotCreatureInSetF(p);
    case 25: return IsSameSide(p, pCaster);
    case 26: return IsOpposingSide(p, pCaster);
    case 27: return IsStat14AtLeast100(p) || IsStat15AtLeast100(p);
    case 28: return IsCreatureInSetB(p);
    case 29: return IsGender1(p);
    case 30: return IsAlignment1X(p);
    case 31: return IsAlignment3X(p);
    case 32: return ListRace(p) == 160;
    case 33: return p->m_derivedStats.HasSpellState(LIST_SPELL_STATE_38);
    case 34: return IsSameAlignment(p, pCaster);
    case 35: return IsSameAlignment(p, pCaster) && IsSameSide(p, pCaster);
    case 37: return ListRace(p) == 2 && ListSubrace(p) == 1;
    case 38: return ListRace(p) == 4 && ListSubrace(p) == 2;
    case 39: return (p->m_baseStats.GetStateFlags() & LIST_SUMMONED_MARK) != 0;
    case 40: return ListRace(p) == 155;
    case 41: return ListRace(p) == 153;
    case 42: return ListRace(p) == 165;
    case 43: return ListRace(p) == 190;
    case 44: return ListRace(p) == 1;
    case 45: return ListRace(p) == 168;
    case 46: return IsCreatureInSetD(p);
    default: return FALSE;
    }
}

// How deep lists that apply lists run on each creature, on the update thread.
std::map<LONG, int> s_mapListDepth;

// Scope-bound count for one creature: every way out of ApplyEffect lowers it again. The entry is
// erased when the count is back at zero, so the map holds only creatures on which a list is
// running.
class CListDepthGuard {
public:
    explicit CListDepthGuard(LONG nId) : m_nId(nId) { ++s_mapListDepth[nId]; }
    ~CListDepthGuard()
    {
        if (--s_mapListDepth[m_nId] <= 0)
            s_mapListDepth.erase(m_nId);
    }
    // The index operator would insert a missing entry, but the constructor has already made this
    // one and it lasts as long as the guard.
    int Depth() const { return s_mapListDepth[m_nId]; }

private:
    LONG m_nId;
};

} // namespace

// These numbers are pairs 21, 25, 26, 34 and 35 of ListPairTest, so a new pair that compares with
// the caster must be added here too. Pair 22 (43 and 44) also looks at the caster but does its own
// null test.
BOOL VelkaraCGameEffectApplyEffectsList::NeedsCaster(DWORD nCondition)
{
    return nCondition == 41 || nCondition == 42 || (nCondition >= 49 && nCondition <= 52) ||
           (nCondition >= 67 && nCondition <= 70);
}

BOOL VelkaraCGameEffectApplyEffectsList::TestCondition(DWORD nCondition, CGameSprite* pSprite, CGameObject* pCaster,
                                                      LONG nThreshold)
{
    if (nCondition == 0)
        return TRUE;
    // This has to come before the pairing. An unknown even number such as 94 would become pair 47,
    // get FALSE from the default case and be negated to TRUE.
    if (nCondition > VELKARACGAMEEFFECTAPPLYEFFECTSLIST_LAST_CONDITION)
        return FALSE;
    // Neither holds at the threshold itself.
    if (nCondition == 71)
        return pSprite->m_nHitPoints > nThreshold;
    if (nCondition == 72)
        return pSprite->m_nHitPoints < nThreshold;
    // Number 5 gives (5 + 1) / 2 = 3 and keeps the answer; number 6 gives 7 / 2 = 3 as well and,
    // being even, turns it round.
    const BOOL bTrue = ListPairTest((nCondition + 1) / 2, pSprite, pCaster);
    return (nCondition % 2 == 1) ? bTrue : !bTrue;
}

LONG VelkaraCGameEffectApplyEffectsList::ApplyEffect(CGameSprite* pSprite)
{
    // Set before the checks, so each early return below ends the effect too.
    m_done = TRUE;
    if (m_param2 > VELKARACGAMEEFFECTAPPLYEFFECTSLIST_LAST_CONDITION) {
        // The list is dropped: a condition the table does not know cannot be said to hold.
        SnReport(__LINE__, __FILE__, "Out-of-range value detected in VelkaraCGameEffectApplyEffectsList (-tkv)");
        return 1;
    }
    // Must stay alive to the end of the method: a list started on this creature by the adding loop
    // below then counts as one deeper.
    const CListDepthGuard guard(pSprite->GetId());
    // The count includes this list, so the eighth nested one still runs and the ninth is dropped.
    if (guard.Depth() > VELKARACGAMEEFFECTAPPLYEFFECTSLIST_MAX_DEPTH) {
        CString sLine;
        sLine.Format("APPLYEFFECTSLIST: %s applies lists %d deep on one creature; the rest are dropped",
                     m_resource.FormatResRef().GetString(), VELKARACGAMEEFFECTAPPLYEFFECTSLIST_MAX_DEPTH);
        SnReport(__LINE__, __FILE__, sLine);
        return 1;
    }
    CGameObject* pCaster = nullptr;
    // Once the source is held, each path from here must free it exactly once.
    const BOOL bHeld = ShareSource(m_sourceId, &pCaster) == SOURCE_HELD;
    // A comparison with a caster that was not reached counts as not holding, for the even numbers
    // too, so a missing caster cannot pass as "not on the same side". param1 is the hit-point
    // threshold of conditions 71 and 72.
    const BOOL bHolds = NeedsCaster(m_param2) && !bHeld ? FALSE : TestCondition(m_param2, pSprite, pCaster, m_param1);
    // A condition that needs no caster still applies nothing without a held source, because the
    // code below reads the source's type and position.
    if (!bHolds || !bHeld) {
        if (bHeld)
            FreeSource(m_sourceId);
        return 1;
    }
    CGameSprite* pCasterSprite =
        pCaster->GetObjectType() == CGameObject::TYPE_SPRITE ? static_cast<CGameSprite*>(pCaster) : nullptr;
    std::vector<CGameEffect*> aEffects;
    // A caster that is no creature still stands as their source: the list is built from the
    // creature and given the caster's place.
    ApplySpellToTarget(aEffects, pCasterSprite != nullptr ? pCasterSprite : pSprite, m_resource,
                       (BYTE)(m_casterLevel & 0xFF));
    // The position is copied while the source is held; after the release pCasterSprite serves only
    // as a null test.
    POINT ptCaster{0, 0};
    pCaster->GetPos(ptCaster);
    const LONG nCasterId = m_sourceId;
    FreeSource(m_sourceId);
    for (CGameEffect* pEffect : aEffects) {
        // The stamp replaces what the builder filled in. The parent becomes this effect's own
        // parent, not the carried spell, so an effect that removes by parent spell finds these
        // together with the rest of the outer spell.
        pEffect->m_sourceId = nCasterId;
        pEffect->m_sourceX = ptCaster.x;
        pEffect->m_sourceY = ptCaster.y;
        pEffect->m_parentResource = m_parentResource;
        pEffect->m_targetX = m_targetX;
        pEffect->m_targetY = m_targetY;
        pEffect->m_casterLevel = m_casterLevel;
        // Target type 1 marks a self-targeted effect, which goes to the caster; the others go to
        // the creature.
        if (pEffect->m_targetType != 1) {
            pSprite->AddEffect(pEffect, 1, FALSE, TRUE);
        } else if (pCasterSprite != nullptr) {
            // The caster was released above; it is taken again while the effect reaches it.
            CGameObject* pAgain = nullptr;
            if (ShareSource(nCasterId, &pAgain) == SOURCE_HELD) {
                // The cast rests on the type test made before the release, for the same id.
                static_cast<CGameSprite*>(pAgain)->AddEffect(pEffect, 1, FALSE, TRUE);
                FreeSource(nCasterId);
            } else {
                // An effect that is handed to nobody still belongs to this loop, so it is deleted
                // here; the same goes for a caster that is no creature.
                delete pEffect;
            }
        } else {
            delete pEffect;
        }
    }
    return 1;
}
