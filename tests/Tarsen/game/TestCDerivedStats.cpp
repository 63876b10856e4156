// The derived statistics: the record read back by statistic number, bonuses and bounds, the
// byte form peers exchange, class levels and damage reduction.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>
#include <vector>

#include "Tarsen/creatures/CGameSprite.h"
#include "Tarsen/effects/CGameEffect.h"
#include "Tarsen/effects/CGameEffectPlain.h"
#include "Tarsen/game/CDerivedStats.h"
#include "support/TestWorld.h"

namespace {

// The derived statistics are tested as they are read from a base block by Reload, combined by +=
// and Clamp, and carried between peers by MarshalStats and UnmarshalStats. A second, independent
// reading of the base block stands beside the first: STAT_SOURCES says where each number lies,
// this enumeration how its bytes are read, and Expected does the reading. DistinctBase supplies
// bytes that make a wrong offset or width show. Damage reduction is tried on bare records, and on
// a sprite in a world where an entry counts down a number kept in an effect.
enum class Kind { U8, S8, S16, U16, U32, Constant };

// Where Reload takes each statistic from in the creature file, and its width there; written
// from the file layout, independently of the statistics' own table.
struct StatSource {
    int nFirst;
    int nLast;
    DWORD nOffset; // of the first; the next ones follow by the width
    Kind kind;
    // Used by Kind::Constant alone, for statistics that Reload sets without reading the block. The
    // other rows carry 0 here, and the constant rows carry an offset that is not read.
    LONG nConstant;
};

// A row covers a run of numbers that lie one after another. Row 3 to 6 starts at 0x048 with 2
// bytes each, so statistic 5 is read at 0x04C. Offsets written 0x218 + n are entries of the skill
// array: 0x218 + 8 is m_aSkills[8], statistic 12. The numbers 2, 34, 37, 68 and 69 have no row
// because they are not available.
const StatSource STAT_SOURCES[] = {
    {1, 1, 0x026, Kind::S16, 0},    {3, 6, 0x048, Kind::S16, 0},      {7, 7, 0, Kind::Constant, 0},
    {8, 8, 0x051, Kind::U8, 0},     {9, 11, 0x052, Kind::S8, 0},      {12, 12, 0x218 + 8, Kind::S8, 0},
    {13, 13, 0, Kind::Constant, 0}, {14, 24, 0x055, Kind::S8, 0},     {25, 25, 0x218, Kind::S8, 0},
    {26, 26, 0x218 + 10, Kind::S8, 0}, {27, 27, 0x218 + 9, Kind::S8, 0}, {28, 28, 0x218 + 12, Kind::S8, 0},
    {29, 29, 0x218 + 11, Kind::S8, 0}, {30, 30, 0x065, Kind::U8, 0},  {31, 31, 0x066, Kind::U8, 0},
    {32, 32, 0x067, Kind::S8, 0},   {33, 33, 0x218 + 15, Kind::S8, 0}, {35, 35, 0x265, Kind::U8, 0},
    {36, 36, 0x266, Kind::U8, 0},   {38, 42, 0x267, Kind::U8, 0},     {43, 43, 0x014, Kind::U32, 0},
    {44, 44, 0x018, Kind::U32, 0},  {45, 45, 0x01c, Kind::U32, 0},    {46, 46, 0x26d, Kind::U8, 0},
    {47, 47, 0x26e, Kind::U16, 0},  {48, 48, 0x044, Kind::U8, 0},     {49, 49, 0x25b, Kind::U8, 0},
    {50, 52, 0, Kind::Constant, 0}, {53, 54, 0, Kind::Constant, 100}, {55, 61, 0, Kind::Constant, 0},
    {62, 67, 0, Kind::Constant, 0}, {70, 72, 0, Kind::Constant, 0},   {73, 73, 0x060, Kind::U8, 0},
    {74, 88, 0, Kind::Constant, 0}, {89, 89, 0x270, Kind::U32, 0},    {90, 90, 0x218 + 6, Kind::S8, 0},
    {91, 92, 0, Kind::Constant, 0}, {93, 93, 0x263, Kind::U8, 0},     {94, 94, 0x218 + 14, Kind::S8, 0},
    {95, 95, 0x08a, Kind::U8, 0},   {96, 106, 0x08b, Kind::U8, 0},    {107, 107, 0, Kind::Constant, 0},
};

// Values are put together byte by byte, lowest first, so the result depends neither on alignment
// nor on the byte order of the machine. n counts from the first number of the row and is
// multiplied by the width.
LONG Expected(const std::vector<BYTE>& aBase, const StatSource& source, int nStat)
{
    const int n = nStat - source.nFirst;
    const BYTE* p = aBase.data() + source.nOffset;
    switch (source.kind) {
    case Kind::U8: return p[n];
    case Kind::S8: return (signed char)p[n];
    // The cast brings the sign back: the bytes F6 FF join to 65526, which becomes -10. The
    // unsigned form below leaves such a value positive.
    case Kind::S16: return (int16_t)(p[2 * n] | (p[2 * n + 1] << 8));
    case Kind::U16: return p[2 * n] | (p[2 * n + 1] << 8);
    // The top byte is made a DWORD before the shift, because moving a set top bit into the sign of
    // an int is not a sound shift in older C++.
    case Kind::U32: return (LONG)(p[4 * n] | (p[4 * n + 1] << 8) | (p[4 * n + 2] << 16) | ((DWORD)p[4 * n + 3] << 24));
    default: return source.nConstant;
    }
}

// A base block whose every byte differs from its neighbours, half of them with the top bit.
std::vector<BYTE> DistinctBase()
{
    std::vector<BYTE> aBase(CDERIVEDSTATS_BASE_BYTES);
    // The step 37 is odd, so a value comes back only after 256 bytes. The block starts 11, 48, 85,
    // 122, 159.
    for (size_t n = 0; n < aBase.size(); ++n)
        aBase[n] = (BYTE)(n * 37 + 11);
    return aBase;
}

// Lowest byte first, as Expected reads it back: the value 2 is written 02 00 00 00.
void PutU32(std::vector<BYTE>& aBase, DWORD nOffset, DWORD nValue)
{
    for (int n = 0; n < 4; ++n)
        aBase[nOffset + n] = (BYTE)(nValue >> (8 * n));
}

} // namespace

TEST(CDerivedStats, ReloadedStatisticsReadTheirOffsets)
{
    const std::vector<BYTE> aBase = DistinctBase();
    CDerivedStats stats;
    // The sprite pointer is null here, so these statistics must come from the bytes alone.
    stats.Reload(nullptr, aBase.data(), (DWORD)aBase.size(), nullptr, nullptr);
    int nCovered = 0;
    for (const StatSource& source : STAT_SOURCES) {
        for (int nStat = source.nFirst; nStat <= source.nLast; ++nStat) {
            SCOPED_TRACE(nStat);
            EXPECT_EQ(stats.GetStat(nStat), Expected(aBase, source, nStat));
            ++nCovered;
        }
    }
    // Without the count a row lost from the table would go unnoticed, since the loop checks just
    // the rows it finds.
    EXPECT_EQ(nCovered, 107 - 5); // every number but the five that are not available
    // These two tie numbers to members. Class levels start at statistic 96 with class 1, so class
    // 5 is number 100.
    EXPECT_EQ(stats.GetStat(36), stats.m_nSTR);
    EXPECT_EQ(stats.GetStat(100), stats.GetClassLevel(5));
    // The five unavailable numbers and those outside 1 to 107 answer 0 and must not index outside
    // the record.
    for (int nStat : {0, 2, 34, 37, 68, 69, 108, 5000, -1}) {
        SCOPED_TRACE(nStat);
        EXPECT_EQ(stats.GetStat(nStat), 0);
    }
    // The armour class base is the stored one less 10; the class mask follows the levels.
    EXPECT_EQ(stats.m_nArmorClass, Expected(aBase, {0, 0, 0x046, Kind::S16, 0}, 0) - 10);
    // Bit n stands for class n + 1, and it is set by any level other than 0. A level at 0x08b + 4
    // belongs to class 5 and gives 0x10.
    DWORD dwMask = 0;
    for (int n = 0; n < 11; ++n)
        if (aBase[0x08b + n] != 0)
            dwMask |= 1u << n;
    EXPECT_EQ(stats.m_classMask, dwMask);
    // A block cut short reads its missing bytes as 0, never past its end.
    CDerivedStats shortStats;
    // The cut at 0x030 leaves statistic 1, at 0x026, inside the block, and puts strength, at
    // 0x266, beyond its end.
    shortStats.Reload(nullptr, aBase.data(), 0x030, nullptr, nullptr);
    EXPECT_EQ(shortStats.GetStat(36), 0);
    EXPECT_EQ(shortStats.GetStat(1), stats.GetStat(1));
}

TEST(CDerivedStats, BonusesAddAndHoldWithinTheirBounds)
{
    struct Case {
        const char* pszName;
        std::function<void(CDerivedStats& live, CDerivedStats& bonus)> setUp;
        int nStat;
        LONG nExpected;
    };
    // The sum must be formed wider than its field: 30000 + 30000 in 16 bits would be -5536 and end
    // as 1 hit point instead of 32767. The morale break is unsigned, so 5 - 10 becomes a huge
    // number and stops at the upper bound 20, while luck is signed and stops at -20. The flags 5
    // and 3 give 7 by or, where adding would give 8.
    const Case aCases[] = {
        {"hit points never below 1", [](CDerivedStats& l, CDerivedStats& b) { l.m_nMaxHitPoints = 5; b.m_nMaxHitPoints = -10; }, 1, 1},
        {"a large bonus holds at the top, not 1 hit point",
         [](CDerivedStats& l, CDerivedStats& b) { l.m_nMaxHitPoints = 30000; b.m_nMaxHitPoints = 30000; }, 1, 32767},
        {"strength 18 + 30 is 40", [](CDerivedStats& l, CDerivedStats& b) { l.m_nSTR = 18; b.m_nSTR = 30; }, 36, 40},
        {"morale break 25 is 20", [](CDerivedStats& l, CDerivedStats&) { l.m_nMoraleBreak = 25; }, 46, 20},
        {"a morale break made negative is 20",
         [](CDerivedStats& l, CDerivedStats& b) { l.m_nMoraleBreak = 5; b.m_nMoraleBreak = (DWORD)-10; }, 46, 20},
        {"2 + 4 attacks are 5", [](CDerivedStats& l, CDerivedStats& b) { l.m_nNumberOfAttacks = 2; b.m_nNumberOfAttacks = 4; }, 8, 5},
        {"a resistance holds at the bottom",
         [](CDerivedStats& l, CDerivedStats& b) { l.m_aResistances[0] = -30000; b.m_aResistances[0] = -30000; }, 14, -32768},
        {"a skill holds at 127", [](CDerivedStats& l, CDerivedStats& b) { l.m_aSkills[8] = 120; b.m_aSkills[8] = 20; }, 12, 127},
        {"the level sum holds at 255", [](CDerivedStats& l, CDerivedStats& b) { l.m_nLevel = 250; b.m_nLevel = 10; }, 95, 255},
        {"class levels take no bonus", [](CDerivedStats& l, CDerivedStats& b) { l.SetClassLevel(5, 3); b.SetClassLevel(5, 3); }, 100, 3},
        {"flag words are ored", [](CDerivedStats& l, CDerivedStats& b) { l.m_aStats58[0] = 0x5; b.m_aStats58[0] = 0x3; }, 58, 7},
        {"a negative translucency is opaque 255", [](CDerivedStats&, CDerivedStats& b) { b.m_nTranslucency = -1; }, 60, 255},
        {"luck -25 is -20", [](CDerivedStats&, CDerivedStats& b) { b.m_nLuck = -25; }, 32, -20},
        {"experience wraps as a 32-bit word",
         [](CDerivedStats& l, CDerivedStats& b) { l.m_nXP = 100; b.m_nXP = (DWORD)-30; }, 44, 70},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        CDerivedStats live;
        // These values lie within their bounds, so the row's own change is what moves the
        // statistic it checks. setUp runs afterwards and may replace them.
        live.m_nMaxHitPoints = 10; // the other bounds are what Clear leaves
        live.m_nSTR = live.m_nINT = live.m_nWIS = live.m_nDEX = live.m_nCON = live.m_nCHR = 10;
        live.m_nReputation = 100;
        CDerivedStats bonus;
        c.setUp(live, bonus);
        // The bounds are applied by the addition itself; no call to Clamp stands between it and
        // the check.
        live += bonus;
        EXPECT_EQ(live.GetStat(c.nStat), c.nExpected);
    }
    // A dead creature keeps only its death bits.
    CDerivedStats dead;
    dead.m_generalState = 0x800 | 0x40 | 0x1;
    // Called directly, without an addition. Of the three bits, 0x800 and 0x40 remain as 0x840, and
    // 0x1 is dropped.
    dead.Clamp();
    EXPECT_EQ(dead.m_generalState, 0x840u);
}

TEST(CDerivedStats, MonkOfLevelTwentyIsImmuneAndReducesDamage)
{
    std::vector<BYTE> aBase(CDERIVEDSTATS_BASE_BYTES, 0);
    // The level sum and the level of the one class are separate bytes, and both have to say 20 for
    // a character with a single class.
    aBase[0x08a] = 20;
    aBase[0x08b + 5] = 20;                   // class 6
    PutU32(aBase, 0x1bc, 2);                 // damage-reduction grade 2: 10/+2
    CGameSprite sprite;
    CDerivedStats stats;
    // A sprite is passed this time. The two immunities and the second reduction entry are not in
    // the block as such; they follow from the class and its level.
    stats.Reload(&sprite, aBase.data(), (DWORD)aBase.size(), nullptr, nullptr);
    EXPECT_EQ(stats.m_effectImmunities, (std::set<LONG>{25, 78}));
    // Entry 0 comes from the stored grade and entry 1 from the monk's level. The checks below rely
    // on this order.
    ASSERT_EQ(stats.m_damageReduction.size(), 2u);
    EXPECT_EQ(stats.m_damageReduction[0].m_nAmount, 10);
    EXPECT_EQ(stats.m_damageReduction[0].m_nEnchantment, 2);
    EXPECT_EQ(stats.m_damageReduction[1].m_nAmount, 20);
    EXPECT_EQ(stats.m_damageReduction[1].m_nEnchantment, 1);
    EXPECT_EQ(stats.m_damageReduction[1].m_damageTypes.size(), 6u);
    // 25 - 20 leaves 5. Taking off the 10 of the other entry as well would leave nothing.
    EXPECT_EQ(stats.ApplyDamageReduction(25, 0, 0), 5);  // the stronger one alone
    EXPECT_EQ(stats.ApplyDamageReduction(25, 1, 0), 15); // +1 bypasses the monk's
    EXPECT_EQ(stats.GetBestGeneralDamageReduction(), nullptr);
    // Against enchantment 1 just the +2 entry holds. The result is compared by address: it points
    // into the record's own list and is no copy, so it should not be kept across a change of that
    // list.
    EXPECT_EQ(stats.GetBestDamageReduction(1, 0x100000), &stats.m_damageReduction[0]);
}

TEST(CDerivedStats, ClassLevelsAndDamageReduction)
{
    CDerivedStats levels;
    levels.SetClassLevel(5, 3);
    levels.SetClassLevel(2, 3);
    // Both classes have level 3, and the answer is class 2 rather than 5. Code that needs one
    // class out of several depends on such ties coming out the same each time.
    EXPECT_EQ(levels.GetBestClass(), 2);
    EXPECT_EQ(levels.GetCharacterLevel(), 6);
    // 0x012 has bits 1 and 4 set, which are classes 2 and 5, so their levels add to 3 + 3 = 6.
    EXPECT_EQ(levels.GetClassMaskLevel(0x012), 6);
    // Level 0 takes the class away: its bit leaves the mask, and 0x012 becomes 0x002.
    levels.SetClassLevel(5, 0);
    EXPECT_EQ(levels.m_classMask, 0x002u);
    EXPECT_EQ(levels.GetCharacterLevel(), 3);
    // A record without any class still answers class 1 and caster level 1, so callers do not get 0
    // to index or divide with.
    EXPECT_EQ(CDerivedStats().GetBestClass(), 1);
    EXPECT_EQ(CDerivedStats().GetArcaneCasterLevel(), 1);
    // Classes from data outside 1-11 read 0 and set nothing.
    levels.SetClassLevel(12, 4);
    levels.SetClassLevel(0, 4);
    EXPECT_EQ(levels.GetClassLevel(12), 0);
    EXPECT_EQ(levels.GetClassLevel(0), 0);
    EXPECT_EQ(levels.GetCharacterLevel(), 3);
    // Null is a regular answer for a class without spells, so callers must test for it. Class 11
    // has the last of the seven lists.
    EXPECT_EQ(levels.GetClassSpellList(5), nullptr); // casts no spells
    EXPECT_EQ(levels.GetClassSpellList(11), &levels.m_spells[6]);

    struct Entry {
        LONG nAmount;
        LONG nEnchantment;
    };
    struct Case {
        const char* pszName;
        std::vector<Entry> aEntries;
        LONG nDamage;
        LONG nEnchantment;
        LONG nLeft;
    };
    // An entry holds when its enchantment is higher than the weapon's; an equal one is bypassed.
    // Against +2 the +1 entry falls away and 20 - 10 leaves 10, and against +3 neither holds. A
    // hit of 4 on an entry of 10 leaves 0 and not -6.
    const Case aCases[] = {
        {"5/+1 against an unenchanted weapon", {{5, 1}}, 8, 0, 3},
        {"5/+1 against a +1 weapon", {{5, 1}}, 8, 1, 8},
        {"only 10/+3 holds against +2", {{5, 1}, {10, 3}}, 20, 2, 10},
        {"the strongest alone absorbs, never the sum", {{5, 1}, {10, 3}}, 20, 0, 10},
        {"nothing holds against +3", {{5, 1}, {10, 3}}, 20, 3, 20},
        {"never below 0", {{10, 3}}, 4, 0, 0},
        {"no entries", {}, 7, 0, 7},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        CDerivedStats stats;
        for (const Entry& entry : c.aEntries)
            stats.AddDamageReduction(CDamageReductionEntry(entry.nAmount, entry.nEnchantment));
        EXPECT_EQ(stats.ApplyDamageReduction(c.nDamage, c.nEnchantment, 0), c.nLeft);
    }
}

TEST(CDerivedStats, ACountedEntryRunsOutInTheHitThatEmptiesIt)
{
    CTestWorld world;
    const LONG nId = world.AddCreature(world.AddArea("AR0001"), {50, 50});
    CGameSprite* pSprite = world.Creature(nId);
    ASSERT_NE(pSprite, nullptr);
    // Builds what a counted protection consists of: an effect on the sprite holding the counter,
    // and an entry in the record pointing at that counter. The entry absorbs up to 10 a hit from
    // weapons below +1.
    auto install = [&](LONG nCounter) {
        CGameEffect* pEffect = new CGameEffectPlain(ITEM_EFFECT(), POINT{-1, -1}, nId, -1, -1, CGAMEEFFECT_PLACEMENT_LEVEL);
        pEffect->m_param1 = nCounter; // the counter the entry reads lives in its effect
        pSprite->AddEffect(pEffect, 1, TRUE, FALSE);
        CDamageReductionEntry entry(10, 1);
        // The entry keeps the address of a member of the effect, so it may be followed just as
        // long as the effect exists. The creature's id and the effect go along with it, and the
        // case of the removed effect below depends on the entry being recognised as stale.
        entry.SetSource(&pEffect->m_param1, nId, pEffect);
        pSprite->m_derivedStats.AddDamageReduction(entry);
        return pEffect;
    };

    // A hit of 4 is taken whole, and the counter drops from 6 to 2. As something is left, the
    // entry stays.
    CGameEffect* pSmall = install(6);
    EXPECT_EQ(pSprite->m_derivedStats.ApplyDamageReduction(4, 0, 0), 0);
    EXPECT_EQ(pSmall->m_param1, 2);
    EXPECT_EQ(pSprite->m_derivedStats.m_damageReduction.size(), 1u);
    // The entry goes before its effect, so that none is left pointing at a counter that no longer
    // exists and the next install starts with a single entry.
    pSprite->m_derivedStats.m_damageReduction.clear();
    ASSERT_TRUE(pSprite->RemoveEffect(pSmall));

    install(6);
    // The entry could take 10, but the counter has 6 left, so 20 - 6 = 14 comes through. The same
    // hit removes the effect and the entry.
    EXPECT_EQ(pSprite->m_derivedStats.ApplyDamageReduction(20, 0, 0), 14);
    EXPECT_TRUE(pSprite->m_aEffects.IsEmpty()); // its effect is gone with it
    EXPECT_TRUE(pSprite->m_derivedStats.m_damageReduction.empty());
    EXPECT_EQ(pSprite->m_derivedStats.ApplyDamageReduction(20, 0, 0), 20); // reads no freed counter

    // An entry whose effect went in the same pass is purged, and writes nowhere.
    CGameEffect* pGone = install(30);
    // The effect is removed while its entry still stands in the record, the reverse of the order
    // used above. The counter had 30 left, yet the full 20 must come through.
    ASSERT_TRUE(pSprite->RemoveEffect(pGone));
    EXPECT_EQ(pSprite->m_derivedStats.ApplyDamageReduction(20, 0, 0), 20);
    EXPECT_TRUE(pSprite->m_derivedStats.m_damageReduction.empty());

    // A counted entry absorbs no more than its amount a hit.
    CGameEffect* pLarge = install(15);
    // The counter has 15, but the amount 10 limits the hit: 20 - 10 leaves 10, and 5 stay for the
    // next one.
    EXPECT_EQ(pSprite->m_derivedStats.ApplyDamageReduction(20, 0, 0), 10);
    EXPECT_EQ(pLarge->m_param1, 5);
}

TEST(CDerivedStats, RecordTravelsWholeAndIsBoundedOnArrival)
{
    CDerivedStats sent;
    sent.Reload(nullptr, DistinctBase().data(), CDERIVEDSTATS_BASE_BYTES, nullptr, nullptr);
    sent.m_spellStates[7] = 0x80000001;
    sent.m_aSkills[63] = -5;
    sent.m_nStat107 = 0xA5A5A5A5;
    // The receiver bounds what it gets. Unless the sender's values are within bounds too, the two
    // records would differ for a reason that has nothing to do with the transfer.
    sent.Clamp();
    BYTE* pData = nullptr;
    DWORD nSize = 0;
    sent.MarshalStats(&pData, &nSize);
    // The array belongs to the caller, as with the colour lists, and is reused below for the
    // damaged copies, so it has to live to the end of the test.
    std::unique_ptr<BYTE[]> pOwned(pData);
    ASSERT_EQ(nSize, CDERIVEDSTATS_RECORD_BYTES);
    // Little-endian at their offsets.
    EXPECT_EQ(pData[0x054] | (pData[0x055] << 8), sent.m_nSTR);
    // Entry 63 is the last skill, at 0x183. The word for statistic 107 follows at 0x184 and ends
    // the record at 0x188, which is 392 bytes.
    EXPECT_EQ((signed char)pData[0x144 + 63], -5);
    EXPECT_EQ(pData[0x184], 0xA5);

    CDerivedStats received;
    // The receiver gets a class the sender does not share in this form, so the checks below can
    // tell its own class data from data that arrived.
    received.SetClassLevel(4, 2);
    ASSERT_TRUE(received.UnmarshalStats(pData, nSize));
    // Stops at 94 because the level sum and the class levels begin at 95, and those are not taken
    // from the sender. The numbers left out are the unavailable ones.
    for (int nStat = 1; nStat <= 94; ++nStat) {
        SCOPED_TRACE(nStat);
        if (nStat != 2 && nStat != 34 && nStat != 37 && nStat != 68 && nStat != 69) {
            EXPECT_EQ(received.GetStat(nStat), sent.GetStat(nStat));
        }
    }
    EXPECT_EQ(received.m_spellStates[7], 0x80000001u);
    // The class data stay the receiver's own.
    EXPECT_EQ(received.m_classMask, 0x008u);
    EXPECT_EQ(received.GetCharacterLevel(), 2);
    EXPECT_EQ(received.GetClassLevel(4), 2);

    // Exactly 392 bytes or nothing; what arrives is bounded.
    CDerivedStats before = received;
    EXPECT_FALSE(received.UnmarshalStats(pData, nSize - 1));
    std::vector<BYTE> aLong(pData, pData + nSize);
    aLong.push_back(0);
    EXPECT_FALSE(received.UnmarshalStats(aLong.data(), (DWORD)aLong.size()));
    EXPECT_EQ(received.GetStat(36), before.GetStat(36));
    std::vector<BYTE> aHostile(pData, pData + nSize);
    // The attack count claims 255 and must come out as 5. The two bytes after it make 0x8000 for
    // the hit points, which must come out as 1.
    aHostile[0x01a] = 255;
    aHostile[0x004] = 0x00;
    aHostile[0x005] = 0x80; // -32768 hit points
    ASSERT_TRUE(received.UnmarshalStats(aHostile.data(), nSize));
    EXPECT_EQ(received.GetStat(8), 5);
    EXPECT_EQ(received.GetStat(1), 1);
}

TEST(CDerivedStats, ClearAndCopyTreatEveryCollection)
{
    CDerivedStats stats;
    // The default of this statistic is 255 and not 0, so clearing the record to zeros would not be
    // enough. It is checked again after Clear.
    EXPECT_EQ(stats.GetStat(49), 255);
    CGameEffect* pEffect = new CGameEffectPlain(ITEM_EFFECT(), POINT{-1, -1}, -1, -1, -1, CGAMEEFFECT_PLACEMENT_LEVEL);
    pEffect->m_opcode = 12;
    stats.m_cImmunitiesEffect.AddTail(pEffect);
    stats.m_cImmunitiesWeapon.AddTail(CWeaponIdentification{});
    stats.m_appliedColorRanges.AddTail({3, 4});
    stats.m_effectImmunities.insert(78);
    // The level is counted from 0 here: adding at 2 makes m_nHighestLevel 3, as the copy shows
    // below.
    stats.m_spells[6].Add(1, 2, 1, 1, 0);
    stats.m_cSpellLevelPairs15.m_aPairs[9] = {5, 5};
    stats.m_aBlock39[17] = 9;

    CDerivedStats copy;
    // The target gets its own value first. If both sides held the same pair, the check below could
    // not tell whether pair 9 was copied.
    copy.m_cSpellLevelPairs15.m_aPairs[9] = {7, 7};
    copy = stats;
    ASSERT_EQ(copy.m_cImmunitiesEffect.GetCount(), 1);
    EXPECT_NE(copy.m_cImmunitiesEffect.GetAt(0), pEffect); // a copy of its own
    EXPECT_EQ(copy.m_cImmunitiesEffect.GetAt(0)->m_opcode, 12u);
    EXPECT_EQ(copy.m_cImmunitiesWeapon.GetCount(), 1);
    EXPECT_EQ(copy.m_appliedColorRanges.GetCount(), 1);
    EXPECT_EQ(copy.m_effectImmunities.count(78), 1u);
    EXPECT_EQ(copy.m_spells[6].m_nHighestLevel, 3u);
    EXPECT_EQ(copy.m_aBlock39[17], 9);
    EXPECT_EQ(copy.m_cSpellLevelPairs15.m_aPairs[9][0], 7u); // pair 9 stays the target's
    const CDerivedStats& same = copy; // through a reference: the compiler sees no self-assignment
    // Assigning a record to itself must not empty the lists before reading them. The one effect
    // has to be there afterwards.
    copy = same;
    EXPECT_EQ(copy.m_cImmunitiesEffect.GetCount(), 1);

    stats.Clear();
    EXPECT_EQ(stats.m_cImmunitiesEffect.GetCount(), 0);
    EXPECT_EQ(stats.m_appliedColorRanges.GetCount(), 0);
    EXPECT_TRUE(stats.m_effectImmunities.empty());
    EXPECT_EQ(stats.m_spells[6].m_nHighestLevel, 0u);
    // Assignment passes over pair 9, but Clear does not: the 5 set above is gone.
    EXPECT_EQ(stats.m_cSpellLevelPairs15.m_aPairs[9][0], 0u);
    EXPECT_EQ(stats.m_aBlock39[17], 0);
    EXPECT_EQ(stats.GetStat(49), 255);
}
