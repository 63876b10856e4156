// Base statistics set by scripts and the creature's upkeep: the table's fields entry by
// entry, the class-level clamps and the refused ids, the footprint taken out once, the save
// check, the loss of paladin standing and the area's sight radius.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "Tarsen/areas/CGameArea.h"
#include "Tarsen/creatures/CGameSprite.h"
#include "Tarsen/creatures/CGameSpriteBaseStatTable.h"
#include "Tarsen/effects/CGameEffect.h"
#include "Tarsen/game/COrvGame.h"
#include "Tarsen/messages/CTarsenMessage.h"
#include "support/RuleTableSet.h"
#include "support/TestWorld.h"

namespace {
namespace BaseStatsTests {

// A width of 0 marks an id that has no field in the base record. Only its derived value can be
// checked then, and nAt is 0 as well.
struct Field {
    SHORT nId;
    WORD nAt;
    BYTE nBytes;
};

// The header fields of the ids scripts set, as the creature file lays them out.
const std::vector<Field>& ExpectedFields()
{
    // The rows live in a function-local static, so they are built on the first call and the
    // returned reference stays valid for every test. They add up to 5 + 5 + 11 + 27 + 26 = 74
    // entries.
    static const std::vector<Field> s_aFields = [] {
        std::vector<Field> a = {{1, 0x26, 2}, {3, 0x48, 2}, {4, 0x4a, 2}, {5, 0x4c, 2}, {6, 0x4e, 2}};
        // Ids 7 to 11 occupy consecutive bytes, so the offset follows from the id: 7 lands at 0x50
        // and 11 at 0x54.
        for (SHORT n = 7; n <= 11; ++n)
            a.push_back({n, (WORD)(0x50 + n - 7), 1});
        // This run carries on at 0x55, one byte after id 11, although the ids jump from 11 to 14.
        // Ids 12 and 13 are left out on purpose: they are answered with 1 but change nothing,
        // which a later test checks.
        for (SHORT n = 14; n <= 24; ++n)
            a.push_back({n, (WORD)(0x55 + n - 14), 1});
        // From here the offsets no longer follow the ids, so each row is spelled out. Neighbours
        // can even be swapped: 26 is at 0x222 but 27 at 0x221, and 28 is at 0x224 but 29 at 0x223.
        // Copying the pattern of the loops above would give wrong fields.
        const Field aMore[] = {{25, 0x218, 1}, {26, 0x222, 1}, {27, 0x221, 1}, {28, 0x224, 1}, {29, 0x223, 1},
                               {30, 0x65, 1},  {31, 0x66, 1},  {32, 0x67, 1},  {33, 0x227, 1}, {35, 0x265, 1},
                               {36, 0x266, 1}, {38, 0x267, 1}, {39, 0x268, 1}, {40, 0x269, 1}, {41, 0x26a, 1},
                               {42, 0x26b, 1}, {43, 0x14, 4},  {44, 0x18, 4},  {45, 0x1c, 4},  {46, 0x26d, 1},
                               {47, 0x26e, 2}, {48, 0x2b, 1},  {49, 0x25b, 1}, {55, 0x68, 1},  {90, 0x21e, 1},
                               {93, 0x263, 1}, {94, 0x226, 1}};
        a.insert(a.end(), std::begin(aMore), std::end(aMore));
        // These ids are kept in the derived statistics alone. Offset 0 is a filler here and must
        // not be read as a field.
        for (SHORT n : {50, 51, 52, 53, 54, 56, 57, 60, 71, 72, 73, 74, 77, 78, 79, 80, 81, 82, 83, 84, 85, 86, 87,
                        91, 92, 107})
            a.push_back({n, 0, 0});
        return a;
    }();
    return s_aFields;
}

// Reads a field back unsigned, in its own width. A row of width 0 would fall into the default
// branch and read four bytes at offset 0, so callers test nBytes first. A double word above
// 0x7FFFFFFF comes back negative, and a caller that expects such values casts the result to DWORD.
LONG BaseField(const CGameSprite& sprite, const Field& field)
{
    switch (field.nBytes) {
    case 1: return sprite.m_baseStats.U8(field.nAt);
    case 2: return sprite.m_baseStats.U16(field.nAt);
    default: return (LONG)sprite.m_baseStats.U32(field.nAt);
    }
}

// One area with one creature, which is enough for calls on a single sprite. The tests build a new
// one for each case inside their loops, so no case sees the values an earlier one left. The
// pointers are borrowed from the world and must not outlive it.
struct CBaseStatsWorld {
    CBaseStatsWorld()
    {
        pArea = world.AddArea("AR0100");
        nId = world.AddCreature(pArea, {300, 300});
        pSprite = world.Creature(nId);
    }
    CTestWorld world;
    CGameArea* pArea = nullptr;
    LONG nId = -1;
    CGameSprite* pSprite = nullptr;
};

// Flattens the derived statistics into bytes, so that two states can be compared with a single
// equality check that covers every field the record holds.
std::vector<BYTE> DerivedRecord(const CGameSprite& sprite)
{
    BYTE* pData = nullptr;
    DWORD nSize = 0;
    sprite.m_derivedStats.MarshalStats(&pData, &nSize);
    std::vector<BYTE> a(pData, pData + nSize);
    // MarshalStats hands over a buffer that the caller has to free, and the bytes are already
    // copied into the vector at this point.
    delete[] pData;
    return a;
}

} // namespace BaseStatsTests
} // namespace

using namespace BaseStatsTests;

// Each id goes through a set to 5 and then an add of 3, so the add has to build on the stored 5 to
// reach 8. Base field and derived value are read after both steps, because SetBaseStat has to keep
// the two in step.
TEST(CGameSprite_BaseStats, EveryIdOfTheTableSetsItsFieldAndItsDerivedValue)
{
    int nCount = 0;
    // The count catches an entry in the table that the expected list lacks. The Find call in the
    // loop catches the opposite case.
    CGameSpriteBaseStatTable::GetEntries(&nCount);
    EXPECT_EQ(nCount, (int)ExpectedFields().size());
    for (const Field& field : ExpectedFields()) {
        SCOPED_TRACE(field.nId);
        const CGameSpriteBaseStatTable::Entry* pEntry = CGameSpriteBaseStatTable::Find(field.nId);
        // This is an assertion that ends the test, because the following lines dereference the
        // entry.
        ASSERT_NE(pEntry, nullptr);
        EXPECT_EQ(pEntry->nBaseAt, field.nAt);
        EXPECT_EQ(pEntry->nBaseBytes, field.nBytes);
        CBaseStatsWorld w;
        EXPECT_EQ(w.pSprite->SetBaseStat(field.nId, 5, 0), 1);
        if (field.nBytes != 0) {
            EXPECT_EQ(BaseField(*w.pSprite, field), 5);
        }
        EXPECT_EQ(w.pSprite->m_derivedStats.GetStat(field.nId), 5);
        EXPECT_EQ(w.pSprite->SetBaseStat(field.nId, 3, 1), 1);
        if (field.nBytes != 0) {
            EXPECT_EQ(BaseField(*w.pSprite, field), 8);
        }
        EXPECT_EQ(w.pSprite->m_derivedStats.GetStat(field.nId), 8);
    }
}

TEST(CGameSprite_BaseStats, ModesSetAndAddInEachFieldsWidth)
{
    CBaseStatsWorld w;
    CGameSprite& s = *w.pSprite;
    // Id 22 belongs to the second run of bytes: 0x55 + 22 - 14 gives 0x5D.
    EXPECT_EQ(s.SetBaseStat(22, 9, 0), 1);
    EXPECT_EQ(s.m_baseStats.U8(0x5D), 9);
    EXPECT_EQ(s.m_derivedStats.GetStat(22), 9);
    // Writing the record directly does not go through SetBaseStat, so the base byte and the
    // derived value are both given 10 by hand. The add of 4 then has to bring each of them to 14.
    s.m_baseStats.SetU8(0x66, 10);
    s.m_derivedStats.SetStat(31, 10);
    EXPECT_EQ(s.SetBaseStat(31, 4, 1), 1);
    EXPECT_EQ(s.m_baseStats.U8(0x66), 14);
    EXPECT_EQ(s.m_derivedStats.GetStat(31), 14);
    // 94 is one skill byte in both modes; a byte wraps in its own width.
    EXPECT_EQ(s.SetBaseStat(94, 250, 7), 1);
    EXPECT_EQ(s.m_baseStats.U8(0x226), 250);
    // 250 + 10 is 260, which leaves 4 in a byte.
    EXPECT_EQ(s.SetBaseStat(94, 10, 1), 1);
    EXPECT_EQ(s.m_baseStats.U8(0x226), 4);
    // The derived value of id 94 is element 14 of the skills. It has to hold the wrapped 4, not
    // the full sum of 260, or the two records would disagree.
    EXPECT_EQ(s.m_derivedStats.m_aSkills[14], 4);
}

// A peer may send any value: the sum is cut to the field, never an overflow.
TEST(CGameSprite_BaseStats, AnAddOfAnyValueWrapsInTheFieldsWidth)
{
    // dwBefore is put into the base field and the derived value alike. The stored values are
    // DWORDs so that results above the signed range, such as 2147483664, can be written as they
    // are.
    struct Case {
        const char* pszName;
        Field field;
        DWORD dwBefore;
        LONG nAdd;
        DWORD dwAfter;
    };
    // The low bits decide each result. 65285 is 0xFF05 and 2147483397 ends in 0xFF05 too, so the
    // word becomes 0xFE0A, or 65034. The largest value ends in 0xFF, so 250 + 255 = 505 leaves 249
    // in a byte. The smallest value ends in zeros, so a byte of 3 stays 3. It is written as
    // -2147483647 - 1 because 2147483648 does not fit an int literal.
    const Case aCases[] = {
        {"a word near its top plus nearly the largest value", {1, 0x26, 2}, 65285, 2147483397, 65034},
        {"a byte plus the largest value", {7, 0x50, 1}, 250, 2147483647, 249},
        {"a byte plus the smallest value", {7, 0x50, 1}, 3, -2147483647 - 1, 3},
        {"a double word plus the largest value", {43, 0x14, 4}, 0xFFFFFF00u, 2147483647, 2147483391u},
        {"a double word plus the smallest value", {43, 0x14, 4}, 0x10, -2147483647 - 1, 2147483664u},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        CBaseStatsWorld w;
        CGameSprite& s = *w.pSprite;
        // The starting value is written in the field's own width, since a wider write would spill
        // into the fields that follow it.
        switch (c.field.nBytes) {
        case 1: s.m_baseStats.SetU8(c.field.nAt, (BYTE)c.dwBefore); break;
        case 2: s.m_baseStats.SetU16(c.field.nAt, (WORD)c.dwBefore); break;
        default: s.m_baseStats.SetU32(c.field.nAt, c.dwBefore); break;
        }
        s.m_derivedStats.SetStat(c.field.nId, (LONG)c.dwBefore);
        EXPECT_EQ(s.SetBaseStat(c.field.nId, c.nAdd, 1), 1);
        // BaseField returns a signed value, so the cast is needed for the last row, where the
        // field holds 0x80000010.
        EXPECT_EQ((DWORD)BaseField(s, c.field), c.dwAfter);
    }
}

TEST(CGameSprite_BaseStats, IdsOutsideTheTableAndRefusedIdsChangeNothing)
{
    CBaseStatsWorld w;
    CGameSprite& s = *w.pSprite;
    // Both records get a level of 3 in class 2 before the snapshots are taken, so the unchanged
    // state is not just an empty record.
    s.m_derivedStats.SetClassLevel(2, 3);
    s.m_baseStats.SetClassLevel(2, 3);
    // The whole base record is kept, up to END, so a stray write at an offset unrelated to the id
    // is found too. The snapshots are taken once, before the loop, and a change made by one id
    // would also show up in the cases after it.
    const std::vector<BYTE> aBase(s.m_baseStats.m_aBytes, s.m_baseStats.m_aBytes + CCreatureFileBaseStats::END);
    const std::vector<BYTE> aDerived = DerivedRecord(s);
    struct Case {
        SHORT nId;
        SHORT nAnswer;
    };
    // The answer and the effect are separate matters: 12 and 13 report 1 and still must not change
    // a byte, while the others report 0. The list mixes gaps inside the table, such as 2, 34 and
    // 37, with values outside it, such as -5, 0 and 200.
    const Case aCases[] = {{12, 1}, {13, 1}, {200, 0}, {0, 0}, {-5, 0}, {2, 0}, {34, 0}, {37, 0}, {68, 0},
                           {69, 0}, {58, 0}, {95, 0}, {108, 0}};
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.nId);
        for (BYTE nMode : {0, 1}) {
            EXPECT_EQ(s.SetBaseStat(c.nId, 7, nMode), c.nAnswer);
            EXPECT_EQ(std::vector<BYTE>(s.m_baseStats.m_aBytes, s.m_baseStats.m_aBytes + CCreatureFileBaseStats::END),
                      aBase);
            EXPECT_EQ(DerivedRecord(s), aDerived);
        }
    }
}

// Id 97 addresses the level of class 2. The level sum moves by the change that really took place
// after clamping, not by the value that was passed in.
TEST(CGameSprite_BaseStats, ClassLevelsAddToTheClassAndTheSumWithinTheGamesLevels)
{
    struct Case {
        const char* pszName;
        BYTE nBefore;
        BYTE nSumBefore;
        LONG nValue;
        BYTE nMode;
        BYTE nAfter;
        BYTE nSumAfter;
    };
    // Setting 4 over a level of 2 raises a sum of 6 by 2, to 8. A set to 200 is cut to 30, so the
    // sum grows by 28. Adding -9 to 5 stops at 0 and takes only 5 from the sum. 250 + 30 would be
    // 280, and the sum stays at 255 where the plain byte fields would wrap to 24.
    const Case aCases[] = {
        {"3 more on a level-2 bard", 2, 2, 3, 1, 5, 5},
        {"set to 4", 2, 6, 4, 0, 4, 8},
        {"past the game's levels", 2, 2, 200, 0, 30, 30},
        {"below none", 5, 5, -9, 1, 0, 0},
        {"the sum holds at its byte", 0, 250, 30, 0, 30, 255},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        CBaseStatsWorld w;
        CGameSprite& s = *w.pSprite;
        s.m_baseStats.SetClassLevel(2, c.nBefore);
        // The sum is written on its own so that it can be larger than this one class level, as it
        // is for a creature with levels in other classes.
        s.m_baseStats.SetU8(CCreatureFileBaseStats::LEVEL_SUM, c.nSumBefore);
        s.m_derivedStats.SetClassLevel(2, c.nBefore);
        EXPECT_EQ(s.SetBaseStat(97, c.nValue, c.nMode), 1);
        EXPECT_EQ(s.m_baseStats.GetClassLevel(2), c.nAfter);
        EXPECT_EQ(s.m_derivedStats.GetClassLevel(2), c.nAfter);
        EXPECT_EQ(s.m_baseStats.U8(CCreatureFileBaseStats::LEVEL_SUM), c.nSumAfter);
    }
}

// Two overloads are in play. The call with TRUE puts the footprint down, while the calls with a
// BYTE return an action status and use 1 for taking it out and 0 for putting it back. The casts
// choose the overload, so dropping one would reverse what a call does.
TEST(CGameSprite_BaseStats, TheFootprintLeavesTheSearchMapOnceAndComesBack)
{
    CBaseStatsWorld w;
    CGameSprite& s = *w.pSprite;
    s.MarkSearchMap(TRUE);
    ASSERT_EQ(s.m_bFootprintMarked, 1);
    EXPECT_EQ(s.MarkSearchMap((BYTE)1), CGameSprite::ACTION_STATUS_COMPLETED);
    EXPECT_EQ(s.m_bFootprintRemoved, 1);
    EXPECT_EQ(s.m_bFootprintMarked, 0);
    // A repeated removal still completes, but it must not take the footprint out of the map a
    // second time. The flag m_bFootprintRemoved remembers that it is already out.
    EXPECT_EQ(s.MarkSearchMap((BYTE)1), CGameSprite::ACTION_STATUS_COMPLETED);
    EXPECT_EQ(s.m_bFootprintRemoved, 1);
    // A mode other than 0 and 1 fails and leaves the footprint in the state it was in.
    EXPECT_EQ(s.MarkSearchMap((BYTE)2), CGameSprite::ACTION_STATUS_FAILED);
    EXPECT_EQ(s.m_bFootprintRemoved, 1);
    EXPECT_EQ(s.MarkSearchMap((BYTE)0), CGameSprite::ACTION_STATUS_COMPLETED);
    EXPECT_EQ(s.m_bFootprintRemoved, 0);
    EXPECT_EQ(s.m_bFootprintMarked, 1);
    // This sprite was never put into an area, so there is no search map to change and the call has
    // to fail.
    CGameSprite loose;
    EXPECT_EQ(loose.MarkSearchMap((BYTE)1), CGameSprite::ACTION_STATUS_FAILED);
    w.world.ExpectNoHolds();
}

TEST(CGameSprite_BaseStats, AnEnemyOnThePartysTrailForbidsSaving)
{
    struct Case {
        const char* pszName;
        BYTE nAllegiance;
        SHORT nNotice;
        BOOL bDead;
        DWORD dwFlags;
        SHORT nAction;
        BOOL bSaves;
        DWORD nStrref;
    };
    // The first row is refused with 16501, and the next four each undo one condition behind that:
    // the creature is dead, has flag 0x8000, has a countdown of 0, or has allegiance 2. The last
    // two rows are harmless apart from their current action, 8 or 137, and are refused with
    // another text, 16502.
    const Case aCases[] = {
        {"noticed 10 ticks ago", 255, 22, FALSE, 0, 0, FALSE, 16501},
        {"dead", 255, 22, TRUE, 0, 0, TRUE, (DWORD)-1},
        {"flag 0x8000", 200, 22, FALSE, 0x8000, 0, TRUE, (DWORD)-1},
        {"forgot the party", 255, 0, FALSE, 0, 0, TRUE, (DWORD)-1},
        {"a friend", 2, 22, FALSE, 0, 0, TRUE, (DWORD)-1},
        {"in a dialogue", 2, 0, FALSE, 0, 8, FALSE, 16502},
        {"in a dialogue with", 2, 0, FALSE, 0, 137, FALSE, 16502},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        CBaseStatsWorld w;
        CGameSprite& s = *w.pSprite;
        s.m_typeAI.m_nEnemyAlly = c.nAllegiance;
        s.m_nNoticeCountdown = c.nNotice;
        if (c.bDead)
            s.m_derivedStateFlags |= CGAMESPRITE_STATE_DEAD;
        s.m_baseStats.SetFlags(c.dwFlags);
        CScriptAction action;
        action.m_nActionId = c.nAction;
        s.SetCurrentAction(action);
        // The variable starts at 0, a value no row expects. A permitted save therefore also has to
        // write its -1 and cannot simply leave the variable alone.
        DWORD nStrref = 0;
        EXPECT_EQ(s.CanSaveGame(nStrref), c.bSaves);
        EXPECT_EQ(nStrref, c.nStrref);
    }
}

// The two values sit on either side of the limit: 69 costs the standing and 70 keeps it. The check
// is called directly here, while later tests reach it through the game's reputation change and the
// status update.
TEST(CGameSprite_BaseStats, APaladinBelowSeventyBecomesAFighter)
{
    for (SHORT nReputation : {69, 70}) {
        SCOPED_TRACE(nReputation);
        CBaseStatsWorld w;
        CGameSprite& s = *w.pSprite;
        s.m_baseStats.SetFlags(0x800);
        // The levels are 2 in class 5 and 3 in class 7. A fall moves the 3 over, giving 5 and 0,
        // and the same levels go into both records because both are converted.
        s.m_derivedStats.SetClassLevel(5, 2);
        s.m_derivedStats.SetClassLevel(7, 3);
        s.m_baseStats.SetClassLevel(5, 2);
        s.m_baseStats.SetClassLevel(7, 3);
        s.m_baseStats.SetU8(CCreatureFileBaseStats::LEVEL_SUM, 5);
        s.m_typeAI.m_nClass = 7;
        s.m_typeAI.m_dwClassMask = 0x40 | 0x10;
        s.m_derivedStats.m_nReputation = nReputation;
        s.CheckReputationClassLoss();
        const bool bFallen = nReputation < 70;
        EXPECT_EQ(s.m_derivedStats.GetClassLevel(5), bFallen ? 5 : 2);
        EXPECT_EQ(s.m_derivedStats.GetClassLevel(7), bFallen ? 0 : 3);
        EXPECT_EQ(s.m_baseStats.GetClassLevel(5), bFallen ? 5 : 2);
        // The sum is the same in both cases, since levels change class and none are lost.
        EXPECT_EQ(s.m_baseStats.U8(CCreatureFileBaseStats::LEVEL_SUM), 5);
        EXPECT_EQ(s.m_typeAI.m_nClass, bFallen ? 5 : 7);
        EXPECT_EQ((s.m_baseStats.GetFlags() & 0x200) != 0, bFallen);
        EXPECT_EQ(s.m_nLastRollFeedbackRef, bFallen ? 19620u : 0u);
    }
}

TEST(CGameSprite_BaseStats, TheGamesReputationChangeMakesAFallenPaladinWithBetterSaves)
{
    CTestWorld world;
    // Paladins and fighters share the warriors' saving throws: levels 2 and 3 give 1 each,
    // level 5 alone gives 4.
    world.UseRules(world.Rules()
                       .Set("SAVEWAR", "FORTITUDE", "2", "1")
                       .Set("SAVEWAR", "FORTITUDE", "3", "1")
                       .Set("SAVEWAR", "FORTITUDE", "5", "4")
                       .Set("SAVEWAR", "REFLEX", "5", "0"));
    CGameArea* pArea = world.AddArea("AR0100");
    const LONG nId = world.AddCreature(pArea, {300, 300});
    world.AddPartyMember(nId);
    CGameSprite& s = *world.Creature(nId);
    s.m_baseStats.SetFlags(0x800);
    s.m_derivedStats.SetClassLevel(5, 2);
    s.m_derivedStats.SetClassLevel(7, 3);
    s.m_baseStats.SetClassLevel(5, 2);
    s.m_baseStats.SetClassLevel(7, 3);
    s.m_typeAI.m_nClass = 7;
    s.m_typeAI.m_dwClassMask = 0x40 | 0x10;
    s.m_baseStats.SetU8(0x52, 3);
    s.m_baseStats.SetU8(0x53, 3);
    COrvGame& game = world.Game();
    // Starting at 80, the first change of -10 stops exactly on the limit and the second, of -1,
    // crosses it. The steps have to run in this order to show that 70 alone does nothing.
    game.m_nReputation = 80;
    world.ClearMessages();
    game.ChangeReputation(-10, FALSE);
    EXPECT_EQ(game.m_nReputation, 70);
    EXPECT_EQ(s.m_derivedStats.m_nReputation, 70);
    EXPECT_EQ(s.m_typeAI.m_nClass, 7); // 70 keeps the class
    game.ChangeReputation(-1, FALSE);
    EXPECT_EQ(s.m_typeAI.m_nClass, 5);
    // The old levels gave 1 + 1 = 2 and level 5 in one class gives 4, so the difference of 2 is
    // added to the stored 3. The stored value is adjusted, not recalculated from nothing.
    EXPECT_EQ(s.m_baseStats.U8(0x52), 3 + 2); // fortitude rose by what the new class gives
    EXPECT_EQ(s.m_baseStats.U8(0x53), 3);     // reflex did not change
    // Counts messages that start with a class name. The added space keeps a longer name with the
    // same beginning from being counted.
    auto count = [&](const std::string& sClass) {
        size_t n = 0;
        for (const std::string& sMessage : world.Messages())
            n += sMessage.rfind(sClass + " ", 0) == 0 ? 1 : 0;
        return n;
    };
    // Each change tells the party's change and the member's value.
    EXPECT_EQ(count("CMessageChangeReputation"), 2u);
    EXPECT_EQ(count("CMessageSetCreatureReputation"), 2u);
    world.ClearMessages();
    game.m_bRemoteReputation = 1; // a peer's change is not sent on; the members here still take it
    // TRUE makes the number the new value instead of a change to the old one, and 500 is cut to
    // the upper limit of 200.
    game.ChangeReputation(500, TRUE);
    EXPECT_EQ(game.m_nReputation, 200);
    EXPECT_EQ(count("CMessageChangeReputation"), 0u);
    EXPECT_EQ(count("CMessageSetCreatureReputation"), 1u);
}

TEST(CGameSprite_BaseStats, TheStatusUpdateTakesAPaladinsStandingAndTellsThePeersOfItsPortrait)
{
    struct Case {
        const char* pszName;
        WORD nReputation; // the party's
        bool bSession;
        bool bFallen;
    };
    // Only the middle row expects a portrait frame, because it needs both a fall and peers to
    // tell. The last row shows that a session without a fall sends none.
    const Case aCases[] = {
        {"69, alone", 69, false, true},
        {"69, in a session", 69, true, true},
        {"70, in a session", 70, true, false},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        CTestWorld world;
        CGameArea* pArea = world.AddArea("AR0100");
        // Another member joins first, so that the creature under test can take slot 1 and the slot
        // number in the frame is not just 0.
        world.AddPartyMember(world.AddCreature(pArea, {100, 100}));
        // The party's reputation reaches a member through the reputation effect every change
        // gives it, whatever its record held before.
        const LONG nId = world.AddCreature(pArea, {300, 300});
        world.AddPartyMember(nId);
        ASSERT_EQ(world.Game().SetCharacterSlot(1, nId), 1);
        if (c.bSession)
            world.SetMode(CTestWorld::Mode::Host);
        CGameSprite& s = *world.Creature(nId);
        s.m_remotePlayerId = (LONG)world.Network().m_nLocalPlayerId;
        s.m_baseStats.SetFlags(0x800);
        s.m_baseStats.SetClassLevel(5, 2);
        s.m_baseStats.SetClassLevel(7, 3);
        s.m_baseStats.SetU8(CCreatureFileBaseStats::LEVEL_SUM, 5);
        // With 100 the creature would keep its class. A fall at 69 therefore proves that the
        // party's value decided it.
        s.m_baseStats.SetU8(CCreatureFileBaseStats::REPUTATION, 100); // its own, outside the party
        world.Game().m_nReputation = c.nReputation;
        ITEM_EFFECT record;
        CGameEffect::ClearItemEffect(&record, 108);
        record.effectAmount = c.nReputation;
        record.dwFlags = 1;
        record.durationType = 1;
        s.AddEffect(CGameEffect::CreateFromItemEffect(&record, s.m_pos, -1, s.m_pos), 1, FALSE, FALSE);
        s.m_typeAI.m_nClass = 7;
        s.m_typeAI.m_dwClassMask = 0x40 | 0x10;
        // The default copy is taken while the creature is still class 7. ResetTypeAI later brings
        // that class back, which sets up the check for a second fall.
        s.m_defaultTypeAI = s.m_typeAI;
        // The setup may have produced traffic of its own, so the record is emptied just before the
        // update that is being checked.
        world.ClearNetworkCalls();
        s.m_bEffectsChanged = TRUE;
        s.RebuildAnimation();
        EXPECT_EQ(s.m_derivedStats.GetClassLevel(5), c.bFallen ? 5 : 2);
        EXPECT_EQ(s.m_derivedStats.GetClassLevel(7), c.bFallen ? 0 : 3);
        EXPECT_EQ(s.m_typeAI.m_nClass, c.bFallen ? 5 : 7);
        EXPECT_EQ((s.m_baseStats.GetFlags() & 0x200) != 0, c.bFallen);
        // Its specifier put back from the default copy does not make it fall a second time.
        s.ResetTypeAI();
        // Clearing the reference makes a second fall visible, since it would write a text
        // reference here again.
        s.m_nLastRollFeedbackRef = 0;
        s.m_bEffectsChanged = TRUE;
        s.RebuildAnimation();
        EXPECT_EQ(s.m_nLastRollFeedbackRef, 0u);
        // A portrait frame is recognised by its bytes 1 and 2, and byte 3 holds the slot. The
        // length is tested first, so short frames are never read past their end.
        std::vector<std::string> asPortraits;
        for (const std::vector<BYTE>& aFrame : world.NetworkFrames())
            if (aFrame.size() >= 5 && aFrame[1] == 'P' && aFrame[2] == 'u')
                asPortraits.push_back("Pu " + std::to_string(aFrame[3]));
        // Slot 1 shows it to the peers, once.
        EXPECT_EQ(asPortraits, c.bFallen && c.bSession ? std::vector<std::string>{"Pu 1"} : std::vector<std::string>{});
        world.SetMode(CTestWorld::Mode::SinglePlayer);
    }
}

TEST(CGameSprite_BaseStats, EachMemberHearsTheHappinessOfItsSideAtTheNewReputation)
{
    CTestWorld world;
    // Rows by reputation level - 1; columns good, neutral, evil.
    CRuleTableSet rules = world.Rules();
    // The second argument is what a lookup gives when it finds no row, and the test later expects
    // it for reputation 200.
    rules.Present("HAPPY", "-7");
    // The six lower rows hold 0 to 5, values that none of the expected results share. A lookup
    // that is off by one row therefore cannot pass.
    for (int nRow = 0; nRow < 6; ++nRow)
        rules.Row("HAPPY", std::to_string(nRow + 1), {std::to_string(nRow), "0", "0"});
    rules.Row("HAPPY", "7", {"10", "20", "30"});
    world.UseRules(rules);
    CGameArea* pArea = world.AddArea("AR0100");
    struct Member {
        BYTE nAlignment;
        SHORT nAt70;
    };
    // Each alignment picks a column at reputation 70: 0x11 the first, 0x22 the second and 0x33 the
    // third. 0x00 names no side and reads the first column, as good does.
    const Member aMembers[] = {{0x11, 10}, {0x22, 20}, {0x33, 30}, {0x00, 10}};
    std::vector<LONG> aIds;
    for (const Member& m : aMembers) {
        aIds.push_back(world.AddCreature(pArea, {300, 300}));
        world.AddPartyMember(aIds.back());
        world.Creature(aIds.back())->m_typeAI.m_nAlignment = m.nAlignment;
    }
    COrvGame& game = world.Game();
    game.m_nReputation = 100;
    for (LONG nReputation : {70, 200}) {
        SCOPED_TRACE(nReputation);
        world.ClearMessages();
        game.ChangeReputation(nReputation, TRUE);
        // The messages have to be delivered before the creatures are asked for their value further
        // down.
        world.Pump();
        std::vector<std::string> asSent;
        for (const std::string& sMessage : world.Messages())
            if (sMessage.rfind("CMessageSetCreatureReputation ", 0) == 0)
                asSent.push_back(sMessage);
        // The loop below indexes the messages by member, so the test has to stop here if the
        // number differs.
        ASSERT_EQ(asSent.size(), std::size(aMembers));
        for (size_t i = 0; i < std::size(aMembers); ++i) {
            // Level 20 lies past the table: its default.
            const SHORT nHappy = nReputation == 70 ? aMembers[i].nAt70 : -7;
            // The space after the number keeps a value of 10 from matching 100.
            EXPECT_NE(asSent[i].find("value " + std::to_string(nHappy) + " "), std::string::npos) << asSent[i];
            EXPECT_EQ(world.Creature(aIds[i])->m_reputationValue, nHappy);
        }
    }
}

TEST(CGameSprite_BaseStats, TheAreasSightRadiusFollowsTheRange)
{
    struct Case {
        SHORT nRange;
        SHORT nFirst;
        SHORT nSecond;
    };
    // A range of 0 or below falls back to 14. The second radius matches three quarters of the
    // first, rounded down: 14 gives 10, 7 gives 5 and 20 gives 15.
    for (const Case& c : {Case{0, 14, 10}, Case{7, 7, 5}, Case{20, 20, 15}, Case{-3, 14, 10}}) {
        SCOPED_TRACE(c.nRange);
        CBaseStatsWorld w;
        EXPECT_EQ(w.pSprite->SetAreaVisualRange(c.nRange), CGameSprite::ACTION_STATUS_COMPLETED);
        EXPECT_EQ(w.pArea->m_nSightRange, (WORD)c.nFirst);
        EXPECT_EQ(w.pArea->m_visibility.m_nHorizontalRadius, c.nFirst);
        EXPECT_EQ(w.pArea->m_visibility.m_nVerticalRadius, c.nSecond);
    }
}
