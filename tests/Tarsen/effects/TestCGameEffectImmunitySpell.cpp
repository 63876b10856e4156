// The conditional spell protections (206, 290) and their condition test, the effect files
// applied by object type, the bonus and restriction lists, the minimum hit points and the
// protective skins, read back from the lists and flags the creature's effect passes rebuild.
#include "Tarsen/effects/CGameEffectImmunitySpell.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "Tarsen/effects/CGameEffectApplyEffectByType.h"
#include "Tarsen/effects/CGameEffectFile.h"
#include "Tarsen/game/COrvGame.h"
#include "fixtures/EffectRecordWriter.h"
#include "support/EffectWorld.h"
#include "support/ImmunityEffects.h"

namespace {

using ConditionSetup = std::function<void(CEffectWorld&)>;

// Checks the effects that guard a creature or add to its lists by laying them and reading back
// what a pass rebuilt. A condition is either asked directly through ConditionOf or seen through a
// laid 206, which protects while the condition is false and ends once it is true. Setups change
// the creature, its source or the clock before the effect is laid. CEffectFileWorld adds effect
// files for 177, 182 and 183 to load, and clears the records kept from them on both sides of a
// test. Most checks need RunConditionPass first, since lists and flags are filled during a pass.
ConditionSetup Type(BYTE nEnemyAlly, BYTE nGeneral, BYTE nRace, BYTE nAlignment = 0, BYTE nGender = 0, BYTE nSubRace = 0)
{
    // The parameters are captured by value because the returned function runs long after this call
    // has ended.
    return [=](CEffectWorld& w) {
        CAIObjectType type(nEnemyAlly, nGeneral, nRace, nSubRace);
        type.m_nAlignment = nAlignment;
        type.m_nGender = nGender;
        SetCreatureType(w.pTarget, type);
    };
}

BOOL ConditionOf(CEffectWorld& w, DWORD nCondition, LONG nParam1, LONG nSourceId)
{
    // Opcode 206 is what makes the downcast below valid. The effect is never added to the
    // creature, so the unique_ptr keeps ownership and the test sees the bare answer, without a
    // pass or an expiry.
    const std::unique_ptr<CGameEffect> p = MakeImmunityEffect(206, nParam1, nCondition, nSourceId, "SPWI101");
    return static_cast<CGameEffectImmunitySpell&>(*p).TestCondition(w.pTarget);
}

} // namespace

TEST(CGameEffectImmunitySpell, ConditionTable)
{
    struct Case {
        const char* pszName;
        DWORD nCondition;
        ConditionSetup setup;
        bool bHolds;
        // Compared with the intelligence in conditions 74 to 77; the other rows leave it at 0.
        LONG nParam1 = 0;
        // Makes the creature its own source, which turns the answers of 43 and 44 round.
        bool bTargetIsSource = false;
    };
    const ConditionSetup plain = Type(255, 2, 1);
    // A name may give the first number of a pair while the row tests the second: "33 alignment
    // 0x21" passes 34. Up to 62 the even number of a pair is the positive test; in pairs such as
    // 64/65 and 72/73 it is the odd one. A day has 108000 ticks, so 108000 + 26999 counts as
    // 26999. That is still night, where 86 holds; 87 holds from 27000 up to 94499 and fails again
    // at 94500.
    const Case aCases[] = {
        {"0 never", 0, plain, false},
        {"63 always", 63, plain, true},
        {"1 off General 4", 1, plain, true},
        {"2 off General 4", 2, plain, false},
        {"1 on General 4", 1, Type(255, 4, 1), false},
        {"2 on General 4", 2, Type(255, 4, 1), true},
        {"5 / 6 General 1", 6, Type(255, 1, 1), true},
        {"15 race 2", 15, Type(255, 2, 2), false},
        {"16 race 2", 16, Type(255, 2, 2), true},
        {"21 General 2", 22, plain, true},
        {"23 blind", 23, [](CEffectWorld& w) { w.pTarget->m_derivedStats.m_generalState |= 0x40000; }, false},
        {"33 alignment 0x21", 34, Type(255, 2, 1, 0x21), true},
        {"35 alignment 0x22", 36, Type(255, 2, 1, 0x22), true},
        {"37 alignment 0x21", 38, Type(255, 2, 1, 0x21), false},
        {"57 gender 1", 58, Type(255, 2, 1, 0, 1), true},
        {"59 alignment 0x13", 60, Type(255, 2, 1, 0x13), true},
        {"61 alignment 0x13", 62, Type(255, 2, 1, 0x13), false},
        {"64 off race 160", 64, plain, true},
        {"65 off race 160", 65, plain, false},
        {"64 on race 160", 64, Type(255, 2, 160), false},
        {"65 on race 160", 65, Type(255, 2, 160), true},
        {"66 without spell state 38", 66, plain, true},
        {"67 with spell state 38", 67, [](CEffectWorld& w) { w.pTarget->m_derivedStats.SetSpellState(38, TRUE); },
         true},
        {"72 bit 0x1000 clear", 72, plain, true},
        {"73 bit 0x1000 clear", 73, plain, false},
        {"72 bit 0x1000 set", 72, [](CEffectWorld& w) { w.pTarget->m_derivedStats.m_generalState |= 0x1000; }, false},
        {"73 bit 0x1000 set", 73, [](CEffectWorld& w) { w.pTarget->m_derivedStats.m_generalState |= 0x1000; }, true},
        {"74 intelligence 12 >= 12", 74, [](CEffectWorld& w) { w.pTarget->m_derivedStats.m_nINT = 12; }, true, 12},
        {"75 intelligence 12 <= 11", 75, [](CEffectWorld& w) { w.pTarget->m_derivedStats.m_nINT = 12; }, false, 11},
        {"76 intelligence 12 > 12", 76, [](CEffectWorld& w) { w.pTarget->m_derivedStats.m_nINT = 12; }, false, 12},
        {"77 intelligence 12 < 13", 77, [](CEffectWorld& w) { w.pTarget->m_derivedStats.m_nINT = 12; }, true, 13},
        {"82 race 2 subrace 1", 83, Type(255, 2, 2, 0, 0, 1), true},
        {"84 race 4 subrace 1", 85, Type(255, 2, 4, 0, 0, 1), false},
        {"86 at 26999", 86, [](CEffectWorld& w) { w.world.SetClock(108000 + 26999); }, true},
        {"87 at 26999", 87, [](CEffectWorld& w) { w.world.SetClock(108000 + 26999); }, false},
        {"87 at 27000", 87, [](CEffectWorld& w) { w.world.SetClock(108000 + 27000); }, true},
        {"87 at 94499", 87, [](CEffectWorld& w) { w.world.SetClock(94499); }, true},
        {"87 at 94500", 87, [](CEffectWorld& w) { w.world.SetClock(94500); }, false},
        {"90 off race 190", 90, plain, true},
        {"43 on another", 43, plain, true},
        {"44 on another", 44, plain, false},
        {"43 on its source", 43, plain, false, 0, true},
        {"44 on its source", 44, plain, true, 0, true},
        {"41 same low nibble as the source", 42,
         [](CEffectWorld& w) {
             SetCreatureType(w.pTarget, CAIObjectType(255, 2, 1));
             CAIObjectType source(255, 2, 1);
             source.m_nAlignment = 0x32;
             // 0x12 here and 0x32 on the source share the low nibble 2 and differ in the high one,
             // so 42 must hold on the low nibble alone.
             w.pTarget->m_typeAI.m_nAlignment = 0x12;
             SetCreatureType(w.pSource, source);
         },
         true},
        {"49 same side as the source", 50, plain, true},
        {"51 opposing sides", 52, [](CEffectWorld& w) { SetCreatureType(w.pSource, CAIObjectType(2, 2, 1)); }, true},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        // A new world for each row keeps the clock, state bits and types of one setup out of the
        // next.
        CEffectWorld w;
        // Both creatures start alike, and the setup follows because it may replace either type:
        // "51 opposing sides" changes the source alone.
        SetCreatureType(w.pTarget, CAIObjectType(255, 2, 1));
        SetCreatureType(w.pSource, CAIObjectType(255, 2, 1));
        c.setup(w);
        const LONG nSource = c.bTargetIsSource ? w.nTarget : w.nSource;
        // Asked without a pass after the setup, because a pass rebuilds the derived statistics
        // that several setups write directly.
        EXPECT_EQ(ConditionOf(w, c.nCondition, c.nParam1, nSource) != FALSE, c.bHolds);
    }
    // A source the table cannot give makes the conditions that need it false, both ways.
    CEffectWorld w;
    // 49 and 50 are opposites, so one of them would hold if a missing source were treated as
    // merely different.
    EXPECT_FALSE(ConditionOf(w, 49, 0, 0x7FFF0000));
    EXPECT_FALSE(ConditionOf(w, 50, 0, 0x7FFF0000));
}

TEST(CGameEffectImmunitySpell, ObsoleteAndUnknownConditionsAreReportedOnceAndNotMet)
{
    CEffectWorld w;
    for (DWORD nCondition : {78u, 79u, 94u, 200u, 0xFFFFFFFFu}) {
        SCOPED_TRACE(nCondition);
        ::testing::internal::CaptureStderr();
        EXPECT_FALSE(ConditionOf(w, nCondition, 0, -1));
        // The second call would add a second line to the captured log if the report were repeated.
        EXPECT_FALSE(ConditionOf(w, nCondition, 0, -1));
        const std::string sLog = ::testing::internal::GetCapturedStderr();
        if (nCondition == 78)
            EXPECT_NE(sLog.find("Test for IF_BARD_SKALD is obsolete"), std::string::npos) << sLog;
        if (nCondition == 79)
            EXPECT_NE(sLog.find("Test for IF_NOT_BARD_SKALD is obsolete"), std::string::npos) << sLog;
        // Looks for a second "obsolete" one character past the first. For numbers whose log lacks
        // the word, the first find gives npos, npos + 1 wraps to 0, and the search from the start
        // finds nothing again, so the check holds there too.
        EXPECT_EQ(sLog.find("obsolete", sLog.find("obsolete") + 1), std::string::npos) << "once: " << sLog;
    }
    // A protection of such a condition protects (its condition is never met) and changes nothing else.
    LayImmunity(w.pTarget, {{206, 0, 78, 0, 60, 0, -1, "SPWI101"}});
    RunConditionPass(w.pTarget);
    EXPECT_TRUE(w.pTarget->m_derivedStats.m_cImmunitiesSpell.OnList(CResRef("SPWI101")));
}

TEST(CGameEffectImmunitySpell, ProtectsWhileItsConditionIsFalse)
{
    struct Case {
        const char* pszName;
        DWORD nCondition;
        ConditionSetup setup;
        const char* pszSpell;
        bool bProtects;
        bool bTargetIsSource = false;
    };
    // The protection lasts while its condition is false: 2 asks for General 4, so a creature of
    // General 2 stays protected. The last row has condition 0, which is never met and would
    // protect, yet without a spell name the effect ends.
    const Case aCases[] = {
        {"2 on General 4 ends", 2, Type(255, 4, 1), "SPWI101", false},
        {"2 on General 2 protects", 2, Type(255, 2, 1), "SPWI101", true},
        {"43 on another ends", 43, Type(255, 2, 1), "SPWI101", false},
        {"43 on its source protects", 43, Type(255, 2, 1), "SPWI101", true, true},
        {"44 on another protects", 44, Type(255, 2, 1), "SPWI101", true},
        {"44 on its source ends", 44, Type(255, 2, 1), "SPWI101", false, true},
        {"87 at 27000 ends", 87, [](CEffectWorld& w) { w.world.SetClock(27000); }, "SPWI101", false},
        {"87 at 26999 protects", 87, [](CEffectWorld& w) { w.world.SetClock(26999); }, "SPWI101", true},
        {"no spell ends", 0, Type(255, 2, 1), nullptr, false},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        CEffectWorld w;
        // The setup runs before the effect is laid, so the condition sees the prepared type and
        // clock from the start.
        c.setup(w);
        const LONG nSource = c.bTargetIsSource ? w.nTarget : w.nSource;
        LayImmunity(w.pTarget, {{206, 0, c.nCondition, 0, 60, 0, nSource, c.pszSpell}});
        RunConditionPass(w.pTarget);
        // A met condition removes the effect from the creature; it isn't kept waiting for the
        // condition to turn false again.
        EXPECT_EQ(w.CountTimed(206), c.bProtects ? 1 : 0);
        EXPECT_EQ(w.pTarget->m_derivedStats.m_cImmunitiesSpell.OnList(CResRef("SPWI101")) != FALSE, c.bProtects);
        if (!c.bProtects)
            continue;
        // Renewed on every pass, refusing the named spell's effects and nothing else.
        RunConditionPass(w.pTarget);
        EXPECT_TRUE(w.pTarget->m_derivedStats.m_cImmunitiesSpell.OnList(CResRef("SPWI101")));
        // The name outside the inner braces is the spell the effect comes from, which the
        // protection compares with its list. In the 206 above, the name inside the braces is the
        // resource, the spell to refuse.
        LayImmunity(w.pTarget, {{44, 2, 0, 0, 60}, "SPWI101"});
        EXPECT_EQ(w.CountTimed(44), 0);
        // The same strength effect from another spell is accepted, so the refusal goes by the
        // spell name and not by opcode 44.
        LayImmunity(w.pTarget, {{44, 2, 0, 0, 60}, "SPWI102"});
        EXPECT_EQ(w.CountTimed(44), 1);
    }
}

TEST(CGameEffectImmunitySpell, ACharmCaughtByTheMindWardRefusesTheRestOfItsSpellForASecond)
{
    CEffectWorld w;
    w.SetRolls(1, 1, 1, 1);
    // Written straight into the derived statistics, so the charm has to be laid before a pass
    // rebuilds them.
    w.pTarget->m_derivedStats.m_generalState |= 0x10000;
    LayImmunity(w.pTarget, {{5, 0, 0, 0, 60, 0, w.nSource}, "SPWI104"});
    EXPECT_EQ(w.CountTimed(5), 0);
    // The intake refuses the charm and leaves a 206 in its place, naming the charm's own spell.
    EXPECT_EQ(w.CountTimed(206), 1);
    EXPECT_TRUE(w.pTarget->m_derivedStats.m_cImmunitiesSpell.OnList(CResRef("SPWI104")));
    // The ward is spent, but the spell's next effect is still refused by name.
    w.pTarget->m_derivedStats.m_generalState &= ~0x10000u;
    RunConditionPass(w.pTarget);
    EXPECT_TRUE(w.pTarget->m_derivedStats.m_cImmunitiesSpell.OnList(CResRef("SPWI104")));
    // Taken as a baseline, so the checks below measure the change in the count and not its
    // absolute value.
    const int nStrength = w.CountTimed(44);
    LayImmunity(w.pTarget, {{44, 2, 0, 0, 60}, "SPWI104"});
    EXPECT_EQ(w.CountTimed(44), nStrength);
    // A second later it has gone, and the spell reaches the creature again.
    w.world.SetClock(1000 + 16);
    // The clock now stands 16 ticks on, one more than the 15 of a second. With two passes the
    // checks don't depend on whether the pass that ends the effect still renewed its list entry.
    RunConditionPass(w.pTarget);
    RunConditionPass(w.pTarget);
    EXPECT_EQ(w.CountTimed(206), 0);
    EXPECT_FALSE(w.pTarget->m_derivedStats.m_cImmunitiesSpell.OnList(CResRef("SPWI104")));
    LayImmunity(w.pTarget, {{44, 2, 0, 0, 60}, "SPWI104"});
    EXPECT_EQ(w.CountTimed(44), nStrength + 1);
}

TEST(CGameEffectApplyEffectByType, FieldsMatchAsTheTableSays)
{
    struct Case {
        DWORD nField;
        LONG nValue;
        BYTE nAlignment;
        bool bMatch;
    };
    // For field 8 a zero nibble in the value matches anything: 0x20 takes 0x21, 0x22 and 0x23 but
    // not 0x12, and 2 takes 0x12, 0x22 and 0x32 but not 0x21. 0x22 compares both nibbles, 0
    // accepts 0x13, and 4 fails on it because its low nibble is 3. Fields 1 and 9 match nothing,
    // even with a value of 0.
    const Case aCases[] = {
        {8, 0x20, 0x21, true},  {8, 0x20, 0x22, true},  {8, 0x20, 0x23, true},  {8, 0x20, 0x12, false},
        {8, 0x20, 0x31, false}, {8, 2, 0x12, true},     {8, 2, 0x22, true},     {8, 2, 0x32, true},
        {8, 2, 0x21, false},    {8, 0x22, 0x22, true},  {8, 0x22, 0x23, false}, {8, 0, 0x13, true},
        {8, 4, 0x13, false},    {9, 0, 0x13, false},    {1, 0, 0x13, false},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(std::to_string(c.nField) + " " + std::to_string(c.nValue) + " " + std::to_string(c.nAlignment));
        CAIObjectType type(255, 2, 4);
        type.m_nAlignment = c.nAlignment;
        EXPECT_EQ(CGameEffectApplyEffectByType::MatchesField(type, c.nField, c.nValue) != FALSE, c.bMatch);
    }
    CAIObjectType type(255, 2, 4, 0, 3, 7);
    type.m_nGender = 2;
    // Field 5 is a test of bits, not of equality: 0x24 is 0x20 + 0x4, so the value 0x4 matches and
    // 0x8 does not.
    type.m_dwClassMask = 0x24;
    EXPECT_TRUE(CGameEffectApplyEffectByType::MatchesField(type, 2, 255));
    EXPECT_FALSE(CGameEffectApplyEffectByType::MatchesField(type, 2, 2));
    EXPECT_TRUE(CGameEffectApplyEffectByType::MatchesField(type, 3, 2));
    EXPECT_TRUE(CGameEffectApplyEffectByType::MatchesField(type, 4, 4));
    EXPECT_FALSE(CGameEffectApplyEffectByType::MatchesField(type, 4, 5));
    EXPECT_TRUE(CGameEffectApplyEffectByType::MatchesField(type, 5, 0x4));
    EXPECT_FALSE(CGameEffectApplyEffectByType::MatchesField(type, 5, 0x8));
    EXPECT_TRUE(CGameEffectApplyEffectByType::MatchesField(type, 6, 7));
    EXPECT_TRUE(CGameEffectApplyEffectByType::MatchesField(type, 7, 2));
    // Zero accepts the gender 2 that the creature has, as it does for the alignment above.
    EXPECT_TRUE(CGameEffectApplyEffectByType::MatchesField(type, 7, 0));
}

namespace {

// A world whose override holds effect files: STR2 (strength +2 while it lives), SELF (177
// naming itself), CARRY (the strength of STR2, for items), BADSIG, SHORT, one whose opcode is
// past the catalogue, and the strength of STR2 with byte n of the file's header (HEADSIGn) or
// of the saved effect's own signature (RECSIGn) changed.
struct CEffectFileWorld {
    // The callback fills the override while the world is being built. As a member, w is complete
    // before the constructor body below runs.
    CEffectWorld w{{},
                   [](COverrideApplication& resources) {
                       fixtures::EffectFields strength;
                       strength.nOpcode = 44;
                       strength.nParam1 = 2;
                       strength.nTiming = 0;
                       strength.nDuration = 100000;
                       // Lower case on purpose: a later test expects the built effect to carry
                       // LOWER.
                       strength.sResource = "lower";
                       EXPECT_TRUE(resources.Add("STR2.EFF", fixtures::WriteEffectFile(strength)));
                       fixtures::EffectFields self;
                       self.nOpcode = 177;
                       self.nParam2 = 4; // race
                       self.sResource = "SELF";
                       EXPECT_TRUE(resources.Add("SELF.EFF", fixtures::WriteEffectFile(self)));
                       fixtures::EffectFields done;
                       done.nOpcode = 17; // a heal, which ends once applied
                       done.nParam1 = 1;
                       done.nTiming = 1;
                       EXPECT_TRUE(resources.Add("HEAL1.EFF", fixtures::WriteEffectFile(done)));
                       EXPECT_TRUE(resources.Add(
                           "BADSIG.EFF", fixtures::WriteEffectFile(strength, fixtures::EffectFileFault::BadSignatureByte, 7)));
                       // One file for each of the eight signature bytes, so a comparison that
                       // skipped a byte would let one of them through.
                       for (size_t nByte = 0; nByte < 8; ++nByte) {
                           const std::string sByte = std::to_string(nByte);
                           EXPECT_TRUE(resources.Add("HEADSIG" + sByte + ".EFF",
                                                     fixtures::WriteEffectFile(strength, fixtures::EffectFileFault::BadSignatureByte, nByte)));
                           EXPECT_TRUE(resources.Add(
                               "RECSIG" + sByte + ".EFF",
                               fixtures::WriteEffectFile(strength, fixtures::EffectFileFault::BadRecordSignatureByte, nByte)));
                       }
                       EXPECT_TRUE(
                           resources.Add("SHORT.EFF", fixtures::WriteEffectFile(strength, fixtures::EffectFileFault::Short)));
                       fixtures::EffectFields past = strength;
                       // The low 16 bits of 0x1002C are 0x2C, which is 44. Cutting the opcode to
                       // 16 bits would turn this file into a working strength effect.
                       past.nOpcode = 0x1002C;
                       EXPECT_TRUE(resources.Add("PAST.EFF", fixtures::WriteEffectFile(past)));
                   }};
    // ForgetRecords is static and what it clears can outlast one world, so records are dropped
    // here as well as at the end; otherwise a test could be given a file read in another world.
    CEffectFileWorld() { CGameEffectFile::ForgetRecords(); }
    ~CEffectFileWorld() { CGameEffectFile::ForgetRecords(); }
};

} // namespace

TEST(CGameEffectApplyEffectByType, AppliesTheFileWhileTheTypeMatches)
{
    CEffectFileWorld f;
    CGameSprite* pSprite = f.w.pTarget;
    // Sets the base strength to 10, so the file's +2 shows as 12 and its absence as 10.
    pSprite->m_baseStats.SetU8(CCreatureFileBaseStats::ABILITIES, 10);
    // Parameter 2 picks the field and parameter 1 the value: field 4 is the race, which must be 1.
    LayImmunity(pSprite, {{177, 1, 4, 0, 60, 0, -1, "STR2"}});
    RunConditionPass(pSprite);
    EXPECT_EQ(pSprite->m_derivedStats.GetStat(36), 12);
    EXPECT_EQ(f.w.CountTimed(177), 1);
    // The file's names come out in upper case.
    const std::unique_ptr<CGameEffect> pBuilt(CGameEffectFile::Build(CResRef("STR2"), pSprite));
    // Stops the test here if nothing was built, since the lines below dereference the pointer.
    ASSERT_NE(pBuilt, nullptr);
    EXPECT_EQ(pBuilt->m_opcode, 44u);
    EXPECT_EQ(pBuilt->m_resource, CResRef("LOWER"));
    EXPECT_EQ(pBuilt->m_sourceId, -1);
    // Another race: nothing this pass.
    SetCreatureType(pSprite, CAIObjectType(255, 2, 2));
    RunConditionPass(pSprite);
    // The bonus disappears because the statistics are rebuilt and the file isn't applied this
    // time; the 177 itself stays on the creature.
    EXPECT_EQ(pSprite->m_derivedStats.GetStat(36), 10);
    // A file whose effect ends ends the effect that applies it.
    LayImmunity(pSprite, {{177, 0, 3, 0, 60, 0, -1, "HEAL1"}});
    RunConditionPass(pSprite);
    // The heal is done after one application and takes its 177 with it. The one left is the
    // strength 177, which lives on although its race no longer matches.
    EXPECT_EQ(f.w.CountTimed(177), 1) << "only the strength one is left";
}

TEST(CGameEffectApplyEffectByType, BrokenAndSelfNamingFilesApplyNothing)
{
    CEffectFileWorld f;
    CGameSprite* pSprite = f.w.pTarget;
    pSprite->m_baseStats.SetU8(CCreatureFileBaseStats::ABILITIES, 10);
    // The last two are an opcode past the catalogue and a name with no file behind it.
    std::vector<std::string> aFiles = {"BADSIG", "SHORT", "PAST", "NOFILE"};
    for (int nByte = 0; nByte < 8; ++nByte) {
        aFiles.push_back("HEADSIG" + std::to_string(nByte));
        aFiles.push_back("RECSIG" + std::to_string(nByte));
    }
    for (const std::string& sFile : aFiles) {
        SCOPED_TRACE(sFile);
        EXPECT_EQ(CGameEffectFile::Build(CResRef(sFile.c_str()), pSprite), nullptr);
        // Value 0 accepts any race, so the type can't be what stops the effect; an unchanged
        // strength has to come from the file being refused.
        LayImmunity(pSprite, {{177, 0, 4, 0, 60, 0, -1, sFile.c_str()}});
        RunConditionPass(pSprite);
        EXPECT_EQ(pSprite->m_derivedStats.GetStat(36), 10);
        // Clears the 177 of this file, so the next round tests its own file alone.
        pSprite->m_aEffects.RemoveAllEffects();
    }
    // A file that applies itself stops at eight, with one report, and the pass goes on.
    ::testing::internal::CaptureStderr();
    LayImmunity(pSprite, {{177, 0, 4, 0, 60, 0, -1, "SELF"}});
    RunConditionPass(pSprite);
    // A second pass runs into the same limit again, and the report must still appear once.
    RunConditionPass(pSprite);
    const std::string sLog = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(sLog.find("more than 8 deep"), std::string::npos) << sLog;
    EXPECT_EQ(sLog.find("more than 8 deep", sLog.find("more than 8 deep") + 1), std::string::npos) << sLog;
    // The self-naming 177 is still on the creature, so this pass reaches the limit again as well;
    // the strength must get through beside it.
    LayImmunity(pSprite, {{177, 0, 4, 0, 60, 0, -1, "STR2"}});
    RunConditionPass(pSprite);
    EXPECT_EQ(pSprite->m_derivedStats.GetStat(36), 12) << "the depth is given back after each pass";
}

TEST(CGameEffectApplyEffectOnItem, ListsCarryTheirEntriesAndEffects)
{
    CEffectFileWorld f;
    CGameSprite* pSprite = f.w.pTarget;
    ImmunityLay onItem{{182, 0, 0, 0, 60, 0, -1, "SWORD"}};
    // The creature owns the effect; the pointer is kept just to fill in a field that the lay has
    // no place for.
    CGameEffect* p182 = LayImmunity(pSprite, onItem);
    ASSERT_NE(p182, nullptr);
    // 182 needs two names: the item in m_resource and the effect file here. It must be set before
    // the pass, which is when the entry is made.
    p182->m_resource2 = CResRef("STR2");
    // 183 is keyed by parameter 2, the item type, and carries parameter 1 as its value, so its
    // resource is free to name the effect file.
    LayImmunity(pSprite, {{183, 7, 20, 0, 60, 0, -1, "STR2"}});
    LayImmunity(pSprite, {{183, 7, 21, 0, 60, 0, -1, "NOFILE"}});
    // Parameter 2 chooses the list for 180: 0 goes to the first and 1 to the second, with
    // parameter 1 as the value.
    LayImmunity(pSprite, {{180, 5000, 0, 0, 60, 0, -1, "AXE"}});
    LayImmunity(pSprite, {{180, 5001, 1, 0, 60, 0, -1, "BOW"}});
    // For 181 parameter 2 is the item type and also decides the list: type 0 lands in the first
    // and type 15 in the second.
    LayImmunity(pSprite, {{181, 5002, 0}});
    LayImmunity(pSprite, {{181, 5003, 15}});
    RunConditionPass(pSprite);
    const CDerivedStats& stats = pSprite->m_derivedStats;
    LONG nValue = 0;
    CGameEffect* pEffect = nullptr;
    ASSERT_TRUE(stats.m_cItemEffects.Find(CResRef("SWORD"), &nValue, &pEffect));
    EXPECT_EQ(nValue, -1);
    ASSERT_NE(pEffect, nullptr);
    EXPECT_EQ(pEffect->m_opcode, 44u);
    // The effect that Find handed out is the caller's to delete.
    delete pEffect;
    ASSERT_TRUE(stats.m_cItemTypeEffects.Find(20, &nValue, &pEffect));
    EXPECT_EQ(nValue, 7);
    ASSERT_NE(pEffect, nullptr);
    delete pEffect;
    // pEffect still holds the address deleted above, so Find has to overwrite it with null for an
    // entry that has no effect.
    ASSERT_TRUE(stats.m_cItemTypeEffects.Find(21, &nValue, &pEffect));
    EXPECT_EQ(pEffect, nullptr) << "a missing file leaves the entry without an effect";
    ASSERT_TRUE(stats.m_cItemResRefRestrictions.Find(CResRef("AXE"), &nValue, &pEffect));
    EXPECT_EQ(nValue, 5000);
    ASSERT_TRUE(stats.m_cItemResRefRestrictions2.Find(CResRef("BOW"), &nValue, &pEffect));
    EXPECT_EQ(nValue, 5001);
    ASSERT_TRUE(stats.m_cItemTypeRestrictions.Find(0, &nValue, &pEffect));
    EXPECT_EQ(nValue, 5002);
    ASSERT_TRUE(stats.m_cItemTypeRestrictions2.Find(15, &nValue, &pEffect));
    EXPECT_EQ(nValue, 5003);
    // Entries live only with their effects.
    pSprite->m_aEffects.RemoveAllEffects();
    RunConditionPass(pSprite);
    // The lists are rebuilt by the pass, so removing the effects alone would not empty them.
    EXPECT_EQ(pSprite->m_derivedStats.m_cItemEffects.GetCount(), 0);
    EXPECT_EQ(pSprite->m_derivedStats.m_cItemTypeRestrictions2.GetCount(), 0);
}

TEST(CGameEffectAttackBonusVsType, EntriesNameOneFieldAndCarryParam3)
{
    CEffectWorld w;
    CGameSprite* pSprite = w.pTarget;
    // Parameter 1 is the value and parameter 2 the field: race 4 here, and alignment 0x21 for the
    // 179 below.
    CGameEffect* pAttack = LayImmunity(pSprite, {{178, 4, 4}});
    ASSERT_NE(pAttack, nullptr);
    // The bonus itself is in m_param3, which is filled in before the pass that makes the entry.
    pAttack->m_param3 = 3;
    CGameEffect* pDamage = LayImmunity(pSprite, {{179, 0x21, 8}});
    ASSERT_NE(pDamage, nullptr);
    pDamage->m_param3 = 5;
    RunConditionPass(pSprite);
    const CDerivedStats& stats = pSprite->m_derivedStats;
    EXPECT_EQ(stats.m_cAttackBonusVsType.GetValue(CAIObjectType(2, 2, 4)), 3);
    EXPECT_EQ(stats.m_cAttackBonusVsType.GetValue(CAIObjectType(2, 2, 5)), 0);
    CAIObjectType good(2, 2, 1);
    good.m_nAlignment = 0x21;
    EXPECT_EQ(stats.m_cDamageBonusVsType.GetValue(good), 5);
    good.m_nAlignment = 0x22;
    // 0x22 shares the high nibble of 0x21 but not the low one, and both are compared when neither
    // is zero.
    EXPECT_EQ(stats.m_cDamageBonusVsType.GetValue(good), 0);
}

TEST(CGameEffectMinimumHitPoints, OneGuardAtATime)
{
    CEffectWorld w;
    CGameSprite* pSprite = w.pTarget;
    LayImmunity(pSprite, {{208, 5, 0, 0, 2}});
    // Higher and longer than the first guard, yet it gives way: the first to come wins, not the
    // stronger.
    LayImmunity(pSprite, {{208, 9, 0, 0, 60}});
    RunConditionPass(pSprite);
    EXPECT_EQ(pSprite->m_derivedStats.GetStat(83), 5);
    EXPECT_EQ(w.CountTimed(208), 1) << "the second guard removed itself";
    // 40 ticks are past the first guard's 2 seconds, or 30 ticks, and well inside the second's 60.
    // A second guard that had merely waited would now show 9.
    w.world.SetClock(1000 + 40);
    RunConditionPass(pSprite);
    RunConditionPass(pSprite);
    EXPECT_EQ(w.CountTimed(208), 0);
    EXPECT_EQ(pSprite->m_derivedStats.GetStat(83), 0);
}

TEST(CGameEffectProtectiveSkin, StoneSkinPoolAndBarkskinLayers)
{
    CEffectWorld w;
    CGameSprite* pSprite = w.pTarget;
    CGameEffect* pSkin = LayImmunity(pSprite, {{218, 0, 0, 0, 60}, nullptr, 20});
    ASSERT_NE(pSkin, nullptr);
    RunConditionPass(pSprite);
    // Level 20 gives 150 and level 5 below gives 50, which fits ten a level held at 150: 20 * 10
    // would be 200.
    EXPECT_EQ(pSkin->m_param3, 150);
    EXPECT_TRUE(pSprite->m_derivedStats.HasSpellState(18));
    EXPECT_TRUE(pSprite->HasPortraitIcon(46));
    ASSERT_NE(pSprite->m_derivedStats.GetBestDamageReduction(0, 0x1000000), nullptr);
    // The skin lists its own opcode as an immunity while it lives, which is what turns a second
    // one away.
    EXPECT_EQ(pSprite->m_derivedStats.m_effectImmunities.count(218), 1u);
    // A second skin is refused while the first lives.
    LayImmunity(pSprite, {{218, 3, 1, 0, 60}, nullptr, 5});
    // The refused one was of the other kind, so the two skins shut each other out as well.
    EXPECT_EQ(w.CountTimed(218), 1);
    // Caster level 5: a pool of 50.
    CEffectWorld w2;
    CGameEffect* pSmall = LayImmunity(w2.pTarget, {{218, 0, 0, 0, 60}, nullptr, 5});
    ASSERT_NE(pSmall, nullptr);
    RunConditionPass(w2.pTarget);
    EXPECT_EQ(pSmall->m_param3, 50);
    // Barkskin: three layers, ten more against blows of each kind.
    CEffectWorld w3;
    // Read before the skin is laid, so the check measures the gain of ten whatever the creature
    // starts with.
    const LONG nSlashing = w3.pTarget->m_derivedStats.GetStat(21);
    LayImmunity(w3.pTarget, {{218, 3, 1, 0, 60}});
    RunConditionPass(w3.pTarget);
    // The number of layers is parameter 1 of the effect, 3 here.
    EXPECT_EQ(w3.pTarget->m_derivedStats.GetStat(88), 3);
    EXPECT_EQ(w3.pTarget->m_derivedStats.GetStat(21), nSlashing + 10);
    EXPECT_TRUE(w3.pTarget->m_derivedStats.HasSpellState(19));
    EXPECT_FALSE(w3.Sent("CMessageSetEffectCount").empty());
}
