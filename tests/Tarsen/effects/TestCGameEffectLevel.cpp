// The level, spell-use and identity effects, laid through the creature's intake and read back
// from the statistics and object types its effect passes rebuild.
#include "Tarsen/effects/CGameEffectLevel.h"

#include <gtest/gtest.h>

#include "Tarsen/animations/CGameAnimationType.h"
#include "Tarsen/effects/CGameEffectAnimationChange.h"
#include "Tarsen/creatures/CGameSprite.h"
#include "Tarsen/scripts/CScript.h"
#include "sarnic/video/CVidImage.h"
#include "support/ConditionEffects.h"

namespace {

// Class numbers as the level and spell-list calls take them. The level cases also hand FIGHTER to
// the effect itself, as its special value.
constexpr BYTE FIGHTER = 5;
constexpr BYTE WIZARD = 11;

// Alignment and gender vary between tests, but the fixed values matter too: the test of opcode 72
// reads 255 back as the untouched enemy-ally field and 1 as the kept race.
CAIObjectType TypeWith(BYTE nAlignment, BYTE nGender)
{
    CAIObjectType type(255, 2, 1);
    type.m_nAlignment = nAlignment;
    type.m_nGender = nGender;
    return type;
}

} // namespace

TEST(CGameEffectLevel, ChangesHoldTheTotalToThirty)
{
    struct Case {
        const char* pszName;
        // Read by the mode in dwParam2: 0 adds it to the level, 1 sets the level to it, 2 is the
        // percentage mode.
        LONG nParam1;
        DWORD dwParam2;
        BYTE nTiming;
        LONG nClass;
        // A class may fill only what the other one leaves of 30. Beside the wizard's 8 that is 30
        // - 8 = 22, so both 20 + 5 and a set to 25 stop at 22. Downwards the floor is 0, as 20 -
        // 30 shows.
        int nDerived; // the class's level read after the pass
        int nBase;    // and in the creature file
        // A timed effect stays even when it changed nothing. A permanent one is gone after its
        // first pass, whether or not it had anything to write.
        int nLeft;    // effects left in the list
    };
    // The fighter has 20 levels and the wizard 8: a total of 28.
    const Case aCases[] = {
        {"+5 on 28 raises 2", 5, 0, 0, FIGHTER, 22, 20, 1},
        {"-30 lowers to 0", -30, 0, 0, FIGHTER, 0, 20, 1},
        {"permanent +1 writes the file", 1, 0, 1, FIGHTER, 21, 21, 0},
        {"set 25 gives 22 beside the wizard's 8", 25, 1, 0, FIGHTER, 22, 20, 1},
        {"percentage changes nothing", 50, 2, 0, FIGHTER, 20, 20, 1},
        {"a permanent percentage ends at once", 50, 2, 1, FIGHTER, 20, 20, 0},
        {"class 0 changes nothing", 5, 0, 0, 0, 20, 20, 1},
        {"class 12 changes nothing", 5, 0, 0, 12, 20, 20, 1},
        {"mode 7 changes nothing", 5, 7, 0, FIGHTER, 20, 20, 1},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        // Each case needs a creature of its own, because a permanent change writes to the creature
        // file and would shift the starting levels of the next case.
        CEffectWorld w;
        CGameSprite* pSprite = w.pTarget;
        pSprite->SetBaseClassLevel(FIGHTER, 20);
        pSprite->SetBaseClassLevel(WIZARD, 8);
        ConditionLay lay{96, c.nParam1, c.dwParam2, c.nTiming};
        // The braces above fill the opcode, amount, mode and timing; the class has to be set by
        // name.
        lay.nSpecial = c.nClass;
        ASSERT_NE(LayCondition(pSprite, lay), nullptr);
        RunConditionPass(pSprite);
        EXPECT_EQ(pSprite->m_derivedStats.GetClassLevel(FIGHTER), c.nDerived);
        EXPECT_EQ(pSprite->GetBaseClassLevel(FIGHTER), c.nBase);
        EXPECT_EQ(pSprite->m_aEffects.GetCount(), c.nLeft);
    }
}

// The extra uses go to the copy of the spell lists each pass rebuilds: however many passes
// run, a memorised spell has one use more, never one more a pass.
TEST(CGameEffectSpellMemorizationMage, ExtraUsesDoNotGrowPassAfterPass)
{
    CEffectWorld w;
    CGameSprite* pSprite = w.pTarget;
    pSprite->SetBaseClassLevel(WIZARD, 5);
    // The creature's own book, held across the passes so that the loop can show they do not write
    // to it.
    CSpellList* pBook = pSprite->GetSpellList(WIZARD);
    ASSERT_NE(pBook, nullptr);
    // One spell with a single use at each of four levels, so that the levels the effect picks
    // stand out from those it must skip.
    for (DWORD nLevel = 0; nLevel < 4; ++nLevel)
        ASSERT_TRUE(pBook->Add(7 + nLevel, nLevel, 1, 1, 0));
    ASSERT_TRUE(pBook->Add(20, 0, 0, 0, 0)); // known, not memorised
    // One extra use, with 5 read as a set of level bits: 5 = 1 + 4, bits 0 and 2, so levels 1 and
    // 3 gain a use while levels 2 and 4 do not.
    ASSERT_NE(LayCondition(pSprite, {42, 1, 5, 0}), nullptr);
    ASSERT_NE(LayCondition(pSprite, {62, 3, 1, 0}), nullptr); // no divine class: nothing
    for (int nPass = 1; nPass <= 10; ++nPass) {
        SCOPED_TRACE(nPass);
        RunConditionPass(pSprite);
        // Fetched again after each pass, because the pass rebuilds these lists and an older
        // pointer may no longer hold.
        const CSpellList* pDerived = pSprite->m_derivedStats.GetClassSpellList(WIZARD);
        ASSERT_NE(pDerived, nullptr);
        // 1 + 1 = 2 where the effect applies, on the tenth pass as on the first. If the uses piled
        // up, the tenth pass would show 11.
        const DWORD aExpected[] = {2, 1, 2, 1};
        for (DWORD nLevel = 0; nLevel < 4; ++nLevel) {
            // Levels count from 0 here and from 1 in the messages. Entry 0 is the memorised spell,
            // which was added first.
            const CSpellListEntry& entry = pDerived->GetLevel(nLevel).GetAt(0);
            EXPECT_EQ(entry.m_nMax, aExpected[nLevel]) << "level " << nLevel + 1;
            EXPECT_EQ(entry.m_nRemaining, aExpected[nLevel]) << "level " << nLevel + 1;
        }
        // Entry 1 is spell 20, which has no use memorised; the extra use must not give it one.
        EXPECT_EQ(pDerived->GetLevel(0).GetAt(1).m_nMax, 0u);
        EXPECT_EQ(pBook->GetLevel(0).GetAt(0).m_nMax, 1u) << "its own book keeps its count";
    }
    EXPECT_EQ(pSprite->m_aEffects.GetCount(), 2);
}

TEST(CGameEffectAlignmentReversal, SwapsTheSidesOfTheGrid)
{
    struct Case {
        const char* pszName;
        // 56 reverses the alignment the creature has; 57 sets it to dwParam2.
        WORD nOpcode;
        DWORD dwParam2;
        BYTE nTiming;
        BYTE nAlignment;
        BYTE nLive;
        BYTE nKept; // what the live type is reset to
    };
    // A valid alignment has two hex digits from 1 to 3, and reversal turns each into 4 minus
    // itself: 0x12 gives 3 and 2, 0x21 gives 2 and 3, and 0x22 is its own mirror. One digit out of
    // range leaves the whole byte alone, so the 1 of 0x17 is not turned either.
    const Case aCases[] = {
        {"0x12 becomes 0x32", 56, 0, 0, 0x12, 0x32, 0x12},
        {"0x22 stays", 56, 0, 0, 0x22, 0x22, 0x22},
        {"0x33 becomes 0x11", 56, 0, 0, 0x33, 0x11, 0x33},
        {"0x17 is no alignment and stays", 56, 0, 0, 0x17, 0x17, 0x17},
        {"permanent 0x21 becomes 0x23 for good", 56, 0, 1, 0x21, 0x23, 0x23},
        {"change to 0x13", 57, 0x13, 0, 0x22, 0x13, 0x22},
        {"permanent change to 0x31", 57, 0x31, 1, 0x22, 0x31, 0x31},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        CEffectWorld w;
        CGameSprite* pSprite = w.pTarget;
        // Live and kept type start out alike. The timed cases depend on it, since they expect the
        // starting alignment in m_defaultTypeAI.
        pSprite->SetTypeAI(TypeWith(c.nAlignment, 1), TRUE, TRUE);
        ASSERT_NE(LayCondition(pSprite, {c.nOpcode, 0, c.dwParam2, c.nTiming}), nullptr);
        RunConditionPass(pSprite);
        EXPECT_EQ(pSprite->GetAIType().m_nAlignment, c.nLive);
        // Only a permanent change may reach the kept type; a timed one written here would outlast
        // its own end.
        EXPECT_EQ(pSprite->m_defaultTypeAI.m_nAlignment, c.nKept);
        // Once the timed change has run out, the next pass shows the kept alignment.
        w.world.SetClock(1000 + 61 * 15);
        // Two passes run before the check, so it does not depend on whether the pass that ends the
        // effect already shows the kept alignment.
        RunConditionPass(pSprite);
        RunConditionPass(pSprite);
        EXPECT_EQ(pSprite->GetAIType().m_nAlignment, c.nKept) << "after it ended";
    }
}

TEST(CGameEffectAiChange, ChangesOneFieldOfTheType)
{
    CEffectWorld w;
    CGameSprite* pSprite = w.pTarget;
    pSprite->SetTypeAI(TypeWith(0x22, 1), TRUE, TRUE);
    // After the opcode come the new value, the field to write and the timing. Field 2 is the race
    // and field 3 the class.
    ASSERT_NE(LayCondition(pSprite, {72, 4, 2, 0}), nullptr);  // race 4 for a while
    ASSERT_NE(LayCondition(pSprite, {72, 9, 3, 1}), nullptr);  // class 9 for good
    ASSERT_NE(LayCondition(pSprite, {72, 5, 17, 0}), nullptr); // no such field
    RunConditionPass(pSprite);
    EXPECT_EQ(pSprite->GetAIType().m_nRace, 4);
    EXPECT_EQ(pSprite->GetAIType().m_nClass, 9);
    // The timed race shows in the live type alone, while the permanent class is in both.
    EXPECT_EQ(pSprite->m_defaultTypeAI.m_nRace, 1);
    EXPECT_EQ(pSprite->m_defaultTypeAI.m_nClass, 9);
    // Field 17 picks nothing, so its value 5 must not spill into a field that no effect named.
    EXPECT_EQ(pSprite->GetAIType().m_nEnemyAlly, 255);
}

TEST(CGameEffectSexChange, TogglesTheFigureAndTheGender)
{
    struct Case {
        const char* pszName;
        LONG nParam1;
        // 0 toggles the gender, 1 sets it to nParam1, where 1 is male and 2 female.
        DWORD dwParam2;
        BYTE nTiming;
        WORD nFigure; // the animation it shows
        WORD nFile;   // the animation id of its file
        BYTE nLiveGender;
        BYTE nKeptGender;
    };
    // The male figure 0x6200 and the female 0x6210 differ by 0x10. The live figure and gender
    // follow the effect under either timing, but the file's id and the kept gender move with
    // timing 1 alone.
    const Case aCases[] = {
        {"toggle, permanent", 0, 0, 1, 0x6210, 0x6210, 2, 2},
        {"toggle for a while", 0, 0, 0, 0x6210, 0x6200, 2, 1},
        {"set female for a while", 2, 1, 0, 0x6210, 0x6200, 2, 1},
        {"set male keeps the male figure", 1, 1, 0, 0x6200, 0x6200, 1, 1},
        {"kind 5 changes nothing", 0, 5, 0, 0x6200, 0x6200, 1, 1},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        CEffectWorld w;
        CGameSprite* pSprite = w.pTarget;
        pSprite->SetTypeAI(TypeWith(0x22, 1), TRUE, TRUE);
        // The file's id and the live figure must agree at the start: the timed cases read 0x6200
        // back from the file after the live figure has moved on.
        pSprite->m_baseStats.SetU16(CCreatureFileBaseStats::ANIMATION_ID, 0x6200);
        pSprite->m_animation.reset(CGameAnimationType::Create(0x6200, pSprite->m_baseStats.m_aBytes + 0x2c, 0));
        ASSERT_NE(LayCondition(pSprite, {71, c.nParam1, c.dwParam2, c.nTiming}), nullptr);
        RunConditionPass(pSprite);
        // Held to compare identity: a figure built again with the same id would pass the id check
        // below.
        const CGameAnimationType* pFigure = pSprite->m_animation.get();
        ASSERT_NE(pFigure, nullptr);
        EXPECT_EQ(pFigure->m_id, c.nFigure);
        EXPECT_EQ(pSprite->m_baseStats.U16(CCreatureFileBaseStats::ANIMATION_ID), c.nFile);
        EXPECT_EQ(pSprite->GetAIType().m_nGender, c.nLiveGender);
        EXPECT_EQ(pSprite->m_defaultTypeAI.m_nGender, c.nKeptGender);
        // A second pass that finds the figure it wants keeps the same object.
        RunConditionPass(pSprite);
        EXPECT_EQ(pSprite->m_animation.get(), pFigure) << "not built again";
    }
}

TEST(CGameEffectAnimationChange, BuildsTheFigureOnceAndRemembersTheOldOne)
{
    CEffectWorld w;
    CGameSprite* pSprite = w.pTarget;
    pSprite->m_baseStats.SetU16(CCreatureFileBaseStats::ANIMATION_ID, 0x6200);
    pSprite->m_animation.reset(CGameAnimationType::Create(0x6200, pSprite->m_baseStats.m_aBytes + 0x2c, 0));
    // The amount is the animation id. Timing 0 keeps the effect in the creature's list, which owns
    // it, so pEffect can still be read after both passes.
    CGameEffect* pEffect = LayCondition(pSprite, {53, 0x7F01, 0, 0});
    ASSERT_NE(pEffect, nullptr);
    RunConditionPass(pSprite);
    const CGameAnimationType* pFigure = pSprite->m_animation.get();
    ASSERT_NE(pFigure, nullptr);
    EXPECT_EQ(pFigure->m_id, 0x7F01);
    RunConditionPass(pSprite);
    EXPECT_EQ(pSprite->m_animation.get(), pFigure) << "the same id builds nothing again";
    // Recorded when the figure was first replaced. Recording again in the second pass would store
    // 0x7F01, the effect's own figure, and lose the old one.
    EXPECT_EQ(static_cast<CGameEffectAnimationChange*>(pEffect)->m_previousAnimation, 0x6200);
    EXPECT_EQ(pSprite->m_baseStats.U16(CCreatureFileBaseStats::ANIMATION_ID), 0x6200);
}

TEST(CGameEffectAnimationChange, PassesThatBuildTwoFiguresLeaveTheImageCountTrue)
{
    // An animation change and a sex change want different figures, so every pass builds both
    // and drops what it built before: the images of the dropped objects leave the count as
    // they came, and the last figure's own stay in it.
    CEffectWorld w;
    CGameSprite* pSprite = w.pTarget;
    pSprite->m_baseStats.SetU16(CCreatureFileBaseStats::ANIMATION_ID, 0x6200);
    // The creature starts without a figure, so the count taken next holds none of its images.
    pSprite->m_animation.reset();
    const int nWithout = g_nImageCount.load();
    ASSERT_NE(LayCondition(pSprite, {53, 0x7F01, 0, 0}), nullptr);
    // Laid second, so applied second. It toggles from the file's 0x6200 and not from the 0x7F01
    // set just before it, which gives 0x6210.
    ASSERT_NE(LayCondition(pSprite, {71, 0, 0, 0}), nullptr);
    for (int nPass = 0; nPass < 3; ++nPass)
        RunConditionPass(pSprite);
    ASSERT_NE(pSprite->m_animation, nullptr);
    EXPECT_EQ(pSprite->m_animation->m_id, 0x6210) << "the sex change comes last";
    EXPECT_GT(g_nImageCount.load(), nWithout);
    // One figure is still alive, so the shared table must have outlasted the dropped ones.
    EXPECT_NE(g_pTranslucencyTable, nullptr);
    pSprite->m_animation.reset();
    // A higher number would mean images left behind, a lower one images counted off twice.
    EXPECT_EQ(g_nImageCount.load(), nWithout);
}

TEST(CGameEffectSetAiScript, InstallsOnlyANamedScriptOfALevel)
{
    struct Case {
        const char* pszName;
        const char* pszResource;
        DWORD dwLevel;
        bool bInstalled;
    };
    const Case aCases[] = {
        {"named, level 3", "WOLF", 3, true},
        {"empty name installs nothing", nullptr, 3, false},
        {"level 7 installs nothing", "WOLF", 7, false},
        {"level 65535 installs nothing", "WOLF", 0xFFFF, false},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        CEffectWorld w;
        CGameSprite* pSprite = w.pTarget;
        // Taken before the effect is laid, because the refused cases must leave this very object
        // in place.
        CScript* pBefore = pSprite->GetScript(3);
        ConditionLay lay{82, 0, c.dwLevel, 0};
        lay.pszResource = c.pszResource;
        ASSERT_NE(LayCondition(pSprite, lay), nullptr);
        RunConditionPass(pSprite);
        CScript* pAfter = pSprite->GetScript(3);
        if (c.bInstalled) {
            ASSERT_NE(pAfter, nullptr);
            EXPECT_EQ(pAfter->m_resRef, CResRef("WOLF"));
            // The name goes into the creature file as well, although the effect is timed.
            EXPECT_EQ(pSprite->m_baseStats.GetResRef(CCreatureFileBaseStats::SCRIPT_LEVEL3), CResRef("WOLF"));
        } else {
            // A level out of range must not fall back on level 3 either.
            EXPECT_EQ(pAfter, pBefore);
        }
        EXPECT_EQ(pSprite->m_aEffects.GetCount(), 1) << "it stays until its time runs out";
    }
}

TEST(CGameEffectName, NameAndPortraitChangeAndEnd)
{
    CEffectWorld w;
    CGameSprite* pSprite = w.pTarget;
    ASSERT_NE(LayCondition(pSprite, {103, 1234, 0, 1}), nullptr);
    ConditionLay portrait{107, 0, 1, 1};
    portrait.pszResource = "PORT2L";
    ASSERT_NE(LayCondition(pSprite, portrait), nullptr);
    RunConditionPass(pSprite);
    EXPECT_EQ(pSprite->m_baseStats.U32(CCreatureFileBaseStats::NAME), 1234u);
    // A dwParam2 of 1 picks the second portrait name, 8 bytes after the first.
    EXPECT_EQ(pSprite->m_baseStats.GetResRef(CCreatureFileBaseStats::PORTRAIT + 8), CResRef("PORT2L"));
    EXPECT_EQ(pSprite->m_aEffects.GetCount(), 0);
}
