// Resurrection, stone to flesh, slay and unsummon on the creatures of a CEffectWorld: the
// states, hit points, animation ids and object types their passes leave.
#include "Tarsen/effects/CGameEffectResurrect.h"

#include <gtest/gtest.h>

#include "Tarsen/effects/CGameEffectDestroyWeapon.h"
#include "Tarsen/game/COrvGame.h"
#include "Tarsen/rules/CItem.h"
#include "fixtures/GameFileWriter.h"
#include "support/EffectWorld.h"
#include "support/ImmunityEffects.h"

namespace {

// Brings a creature into a known type and state, lays one effect and runs a pass, then reads what
// is left on the creature. Effect 32 revives the dead, 43 turns stone back and passes the reviving
// on as a message, 55 kills on a matching type field, and 68 takes away a creature outside the
// party. Each of these effects ends in its pass, whether or not it found something to do, so the
// tests count it as gone in the refused cases too.
constexpr DWORD STATE_DEAD = 0x800;
constexpr DWORD STATE_PETRIFIED = 0x80;

// The creature of gender, race and a level in the class, in that state on its file.
void Prepare(CGameSprite* pSprite, BYTE nGender, BYTE nRace, BYTE nClass, DWORD dwState)
{
    CAIObjectType type(255, 2, nRace);
    type.m_nGender = nGender;
    SetCreatureType(pSprite, type);
    pSprite->m_baseStats.SetClassLevel(nClass, 3);
    pSprite->m_baseStats.SetStateFlags(dwState);
    // Any state at all, dead or petrified, means 0 hit points; a creature without one starts at
    // 20.
    pSprite->m_nHitPoints = dwState != 0 ? 0 : 20;
    // The base values were written directly, so a pass is needed before the derived ones agree
    // with them.
    RunConditionPass(pSprite);
}

} // namespace

TEST(CGameEffectResurrect, CharacterAnimationByGenderRaceAndClass)
{
    struct Case {
        BYTE nGender, nRace, nClass;
        DWORD nAnimation; // 0: the creature stays dead
    };
    // In the revived rows the 0x10 digit is 1 for gender 2 and 0 for gender 1, the 0x100 digit
    // goes with the class and the last digit with the race. Gender 2, race 2, class 11 gives
    // 0x6211. Races 2 and 3 share the last digit 1. Gender 3 and race 8 have no animation, and
    // without one the creature is not revived.
    const Case aCases[] = {
        {2, 2, 11, 0x6211}, {1, 1, 1, 0x6100}, {1, 4, 2, 0x6302}, {2, 7, 3, 0x6015},
        {1, 6, 10, 0x6204}, {1, 3, 9, 0x6301}, {3, 1, 1, 0},      {1, 8, 1, 0},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(std::to_string(c.nGender) + " " + std::to_string(c.nRace) + " " + std::to_string(c.nClass));
        CEffectWorld w;
        CGameSprite* pSprite = w.pTarget;
        Prepare(pSprite, c.nGender, c.nRace, c.nClass, STATE_DEAD);
        LayImmunity(pSprite, {{32, 0, 0, 1, 0, 0, w.nSource}});
        RunConditionPass(pSprite);
        EXPECT_EQ(w.CountTimed(32), 0);
        if (c.nAnimation == 0) {
            EXPECT_NE(pSprite->m_baseStats.GetStateFlags() & STATE_DEAD, 0u);
            EXPECT_EQ(pSprite->m_nHitPoints, 0);
            continue;
        }
        EXPECT_EQ(pSprite->m_baseStats.U32(CCreatureFileBaseStats::ANIMATION_ID), c.nAnimation);
        // The mask covers bits 6 to 11, so the dead bit 0x800 and the petrified bit 0x80 must both
        // be clear.
        EXPECT_EQ(pSprite->m_baseStats.GetStateFlags() & 0xFC0, 0u);
        EXPECT_EQ(pSprite->m_nHitPoints, 1);
        // Prepare set this field to 2. Reviving has to change it in the base type and in the type
        // in use, or the two would disagree.
        EXPECT_EQ(pSprite->m_baseTypeAI.m_nGeneral, 1);
        EXPECT_EQ(pSprite->GetAIType().m_nGeneral, 1);
        EXPECT_EQ(pSprite->GetArea(), w.pArea) << "revived where it fell, beside its living source";
    }
}

TEST(CGameEffectResurrect, ALivingCreatureIsOnlyReequipped)
{
    // The item files are added in the callback given to the world's constructor, so they are there
    // before any effect asks for them. One file record serves both, with only the type changed
    // from 20 to 28 in between.
    CEffectWorld w({}, [](COverrideApplication& resources) {
        fixtures::AbilityFile file;
        file.item.nType = 20;
        fixtures::AbilityRecord ability;
        ability.nLocation = 1;
        file.aAbilities = {ability};
        file.aAbilityEffects = {0};
        EXPECT_TRUE(resources.Add("SUMBLADE.ITM", fixtures::WriteAbilityFile(file)));
        file.item.nType = 28;
        EXPECT_TRUE(resources.Add("00FIST.ITM", fixtures::WriteAbilityFile(file)));
    });
    CGameSprite* pSprite = w.pTarget;
    Prepare(pSprite, 1, 1, 1, 0);
    LayImmunity(pSprite, {{111, 1, 0, 0, 60, 0, -1, "SUMBLADE"}});
    RunConditionPass(pSprite);
    // Makes sure the summoned blade really is in its slot; otherwise the null expected at the end
    // would prove nothing.
    ASSERT_NE(pSprite->m_equipment.m_items[CGameEffectDestroyWeapon::SLOT_SUMMONED], nullptr);
    const POINT pt = pSprite->m_pos;
    const DWORD nAnimation = pSprite->m_baseStats.U32(CCreatureFileBaseStats::ANIMATION_ID);
    // Cleared by hand so that finding it set afterwards can only come from the steps below.
    pSprite->m_bRecordRefresh = FALSE;
    LayImmunity(pSprite, {{32, 0, 0, 1, 0, 0, w.nSource}});
    RunConditionPass(pSprite);
    EXPECT_EQ(pSprite->m_pos.x, pt.x);
    EXPECT_EQ(pSprite->m_pos.y, pt.y);
    EXPECT_EQ(pSprite->m_baseStats.U32(CCreatureFileBaseStats::ANIMATION_ID), nAnimation);
    EXPECT_EQ(pSprite->m_nHitPoints, 20);
    EXPECT_EQ(pSprite->m_equipment.m_items[CGameEffectDestroyWeapon::SLOT_SUMMONED], nullptr);
    EXPECT_TRUE(pSprite->m_bRecordRefresh);
}

TEST(CGameEffectResurrect, WithoutASourceOrLeaderItRevivesInPlace)
{
    // -1 names no source, and 0x7FFF0000 is an id that belongs to no creature here. Nobody has
    // joined the party either, so there is no one to move the revived creature to.
    for (LONG nSource : {-1L, 0x7FFF0000L}) {
        SCOPED_TRACE(nSource);
        CEffectWorld w;
        CGameSprite* pSprite = w.pTarget;
        Prepare(pSprite, 1, 1, 1, STATE_DEAD);
        LayImmunity(pSprite, {{32, 0, 0, 1, 0, 0, nSource}});
        RunConditionPass(pSprite);
        EXPECT_EQ(w.CountTimed(32), 0);
        EXPECT_EQ(pSprite->m_baseStats.GetStateFlags() & STATE_DEAD, 0u);
        EXPECT_EQ(pSprite->m_nHitPoints, 1);
        EXPECT_EQ(pSprite->GetArea(), w.pArea);
    }
}

TEST(CGameEffectStoneToFlesh, OnlyItRevivesAPetrifiedCreature)
{
    CEffectWorld w;
    CGameSprite* pSprite = w.pTarget;
    // Both bits are set, because a dead bit alone would let the plain resurrection succeed.
    Prepare(pSprite, 1, 1, 1, STATE_PETRIFIED | STATE_DEAD);
    LayImmunity(pSprite, {{142, 0, 71}});
    LayImmunity(pSprite, {{32, 0, 0, 1, 0, 0, w.nSource}});
    RunConditionPass(pSprite);
    EXPECT_EQ(w.CountTimed(32), 0) << "a plain resurrection ends at once";
    EXPECT_NE(pSprite->m_baseStats.GetStateFlags() & STATE_PETRIFIED, 0u);
    LayImmunity(pSprite, {{43, 0, 0, 1, 0, 0, w.nSource}});
    // This pass removes the icon effect, gives the one hit point and sends a single effect
    // message. The state bits clear only after the pump has delivered it and another pass has run.
    RunConditionPass(pSprite);
    EXPECT_EQ(w.CountTimed(142), 0) << "the stone icon went";
    EXPECT_EQ(pSprite->m_nHitPoints, 1);
    ASSERT_EQ(w.Sent("CMessageAddEffect").size(), 1u);
    w.world.Pump();
    RunConditionPass(pSprite);
    EXPECT_EQ(pSprite->m_baseStats.GetStateFlags() & (STATE_PETRIFIED | STATE_DEAD), 0u);
    EXPECT_EQ(pSprite->m_baseTypeAI.m_nGeneral, 1);
    // On flesh it does nothing.
    w.world.ClearMessages();
    // The creature is flesh again by now, so a second effect 43 must not send the message another
    // time.
    LayImmunity(pSprite, {{43, 0, 0, 1, 0, 0, w.nSource}});
    RunConditionPass(pSprite);
    EXPECT_TRUE(w.Sent("CMessageAddEffect").empty());
}

TEST(CGameEffectSlay, KillsWhatMatchesItsField)
{
    struct Case {
        const char* pszName;
        DWORD nParam2;
        LONG nParam1;
        BYTE nAlignment;
        DWORD dwFlags;
        bool bKilled;
    };
    // param2 picks the field to compare and param1 the value. An alignment value of 0x30 looks at
    // the high nibble only: 0x31 and 0x33 match, 0x21 does not. Race 0 matches any race, so in the
    // last row the flag 0x20000 alone prevents the death.
    const Case aCases[] = {
        {"alignment high nibble 3", 8, 0x30, 0x31, 0, true},
        {"alignment high nibble 3 of 0x33", 8, 0x30, 0x33, 0, true},
        {"alignment high nibble 2", 8, 0x30, 0x21, 0, false},
        {"field 9 never", 9, 0, 0x31, 0, false},
        {"race 1", 4, 1, 0x11, 0, true},
        {"race 2", 4, 2, 0x11, 0, false},
        {"allegiance 255", 2, 255, 0x11, 0, true},
        {"any race, but protected", 4, 0, 0x11, 0x20000, false},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        CEffectWorld w;
        CGameSprite* pSprite = w.pTarget;
        // This type supplies the 255 and the race 1 that the allegiance and race rows compare
        // with; the alignment is set apart, from the case.
        CAIObjectType type(255, 2, 1);
        type.m_nAlignment = c.nAlignment;
        SetCreatureType(pSprite, type);
        pSprite->m_baseStats.SetFlags(c.dwFlags);
        LayImmunity(pSprite, {{55, c.nParam1, c.nParam2, 1, 0, 0, w.nSource}});
        RunConditionPass(pSprite);
        EXPECT_EQ(w.CountTimed(55), 0);
        // Death may show in the base flags or only in the derived state, so either one counts as
        // killed.
        EXPECT_EQ((pSprite->m_baseStats.GetStateFlags() & STATE_DEAD) != 0 ||
                      (pSprite->m_derivedStats.m_generalState & STATE_DEAD) != 0,
                  c.bKilled);
    }
}

TEST(CGameEffectUnsummon, APartyMemberStays)
{
    for (bool bMember : {true, false}) {
        SCOPED_TRACE(bMember ? "party member" : "summoned");
        CEffectWorld w;
        // Joined before the effect is laid, since membership is what its pass decides by.
        if (bMember)
            w.world.AddPartyMember(w.nTarget);
        LayImmunity(w.pTarget, {{68, 0, 0, 1, 0}});
        RunConditionPass(w.pTarget);
        EXPECT_EQ(w.CountTimed(68), 0);
        // Mark and message go together: a member gets neither, any other creature gets the mark
        // and exactly one message.
        EXPECT_EQ(w.pTarget->m_bRemoveOnNextUpdate != 0, !bMember);
        EXPECT_EQ(w.Sent("CMessageUnsummon").size(), bMember ? 0u : 1u);
    }
}
