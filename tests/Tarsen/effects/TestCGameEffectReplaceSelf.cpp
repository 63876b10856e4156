// Self-replacement: a creature of another file takes the place, the old one goes.
#include "Tarsen/effects/CGameEffectReplaceSelf.h"

#include <gtest/gtest.h>

#include "support/ShapeEffectWorld.h"

namespace {

// The ids of the area's creatures built from the file.
std::vector<LONG> ReplaceSelfBuiltFrom(CEffectWorld& w, const char* pszFile)
{
    std::vector<LONG> aIds;
    w.pArea->SortVertLists();
    CPtrList& front = w.pArea->GetVertList(CGameObject::LIST_FRONT);
    for (POSITION pos = front.GetHeadPosition(); pos != nullptr;) {
        // The list keeps object ids in its pointer slots, not addresses, so the value is cast back
        // to a number and never dereferenced. GetNext also moves pos on, so skipping an entry
        // cannot stall the loop.
        const LONG nId = (LONG)(intptr_t)front.GetNext(pos);
        // An id that gives no creature is skipped, so the result holds creatures alone.
        if (CGameSprite* p = w.world.Creature(nId); p != nullptr && p->m_resRef == CResRef(pszFile))
            aIds.push_back(nId);
    }
    return aIds;
}

} // namespace

TEST(CGameEffectReplaceSelf, NonPartyCreatureLeavesAndTheNewOneStandsInItsPlace)
{
    CShapeEffectWorld w;
    w.pTarget->AddEffect(CShapeEffectWorld::MakeNamed(151, "SHAPE", 0), 1, FALSE, TRUE);
    EXPECT_EQ(w.pTarget->m_bRemoveOnNextUpdate, 1) << "taken out of the game";
    const std::vector<LONG> aNew = ReplaceSelfBuiltFrom(w, "SHAPE");
    // Exactly one is demanded before aNew[0] is read; an empty vector would have no such element.
    ASSERT_EQ(aNew.size(), 1u);
    CGameSprite* pNew = w.world.Creature(aNew[0]);
    EXPECT_EQ(pNew->GetArea(), w.pArea);
    // Cells are compared instead of exact points, so a small shift within the cell is accepted.
    EXPECT_EQ(CGameSprite::CellOfPoint(pNew->m_pos).x, CGameSprite::CellOfPoint(POINT{140, 100}).x);
    EXPECT_EQ(w.CountTimed(151), 0);
    w.world.ExpectNoHolds();
}

TEST(CGameEffectReplaceSelf, PartyMemberDiesAndAMissingFileChangesNothing)
{
    {
        CShapeEffectWorld w;
        // Membership has to be set before the effect is laid, because AddEffect carries out the
        // replacement at once.
        w.world.AddPartyMember(w.nTarget);
        w.pTarget->AddEffect(CShapeEffectWorld::MakeNamed(151, "SHAPE", 0), 1, FALSE, TRUE);
        EXPECT_EQ(w.pTarget->m_bRemoveOnNextUpdate, 0);
        // Either sign of death is enough: the creature is no longer active, or an opcode 13 effect
        // is waiting on it.
        EXPECT_FALSE(w.pTarget->IsActive() && w.CountTimed(13) == 0) << "a death of kind 8";
        EXPECT_EQ(ReplaceSelfBuiltFrom(w, "SHAPE").size(), 1u);
    }
    {
        CShapeEffectWorld w;
        // With no file to build from, the old creature must neither be marked nor killed, though
        // the effect itself still ends.
        w.pTarget->AddEffect(CShapeEffectWorld::MakeNamed(151, "NOSUCH", 0), 1, FALSE, TRUE);
        EXPECT_EQ(w.pTarget->m_bRemoveOnNextUpdate, 0);
        EXPECT_TRUE(w.pTarget->IsActive());
        EXPECT_EQ(w.CountTimed(151), 0);
    }
}

// Outside the party, param2 and the game's replacement-death flag together make the old one die
// without its line; either alone leaves it taken out of the game.
TEST(CGameEffectReplaceSelf, TheReplacementDeathRuleOutsideTheParty)
{
    struct Case {
        DWORD dwParam2;
        BOOL bFlag;
        bool bDies;
    };
    // Both conditions together, then each one alone: only the first row may give a death.
    for (const Case& c : {Case{1, TRUE, true}, Case{0, TRUE, false}, Case{1, FALSE, false}}) {
        SCOPED_TRACE(std::to_string(c.dwParam2) + (c.bFlag ? " with the flag" : " without the flag"));
        CShapeEffectWorld w;
        w.world.Game().m_bReplacementDeath = c.bFlag;
        w.world.ClearMessages();
        CGameEffect* pReplace = CShapeEffectWorld::MakeNamed(151, "SHAPE", 0);
        // Set before AddEffect, which reads the effect as it is laid.
        pReplace->m_param2 = c.dwParam2;
        w.pTarget->AddEffect(pReplace, 1, FALSE, TRUE);
        // The two ways out exclude each other: a creature that dies is not marked for removal, and
        // one that is marked does not carry the dead bit.
        EXPECT_EQ(w.pTarget->m_bRemoveOnNextUpdate, c.bDies ? 0 : 1);
        // The bit may be in the base flags or in the derived state, and no pass runs here to bring
        // the two together, so both are read.
        EXPECT_EQ((w.pTarget->m_derivedStats.m_generalState & 0x800) != 0 ||
                      (w.pTarget->m_baseStats.GetStateFlags() & 0x800) != 0,
                  c.bDies);
        // The new creature appears once in all three cases; the rule only decides how the old one
        // goes.
        EXPECT_EQ(ReplaceSelfBuiltFrom(w, "SHAPE").size(), 1u);
    }
}
