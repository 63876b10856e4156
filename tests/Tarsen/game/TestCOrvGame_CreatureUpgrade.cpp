// Older creature data: V9.2 patched to V2.0, V2.0 rebuilt as V2.1 field by field, V2.1's flat
// spell records sorted into V2.2's lists through the master lists, and the creature reader
// building creatures from all three. Images come from the fixture writer's old-layout modes,
// or, where a table is checked byte by byte, from a patterned buffer.
#include <gtest/gtest.h>

#include <cstring>

#include "Tarsen/creatures/CGameSprite.h"
#include "Tarsen/game/CCreatureUpgradeTables.h"
#include "Tarsen/game/COrvGame.h"
#include "fixtures/CreatureWriter.h"
#include "sarnic/core/CByteReader.h"
#include "support/TestWorld.h"

namespace {

using fixtures::Bytes;
using fixtures::CreatureDescription;
using fixtures::CreatureFault;

DWORD U32(const std::vector<BYTE>& data, DWORD nAt)
{
    return CByteReader::U32At(data.data() + nAt);
}

WORD U16(const std::vector<BYTE>& data, DWORD nAt)
{
    return CByteReader::U16At(data.data() + nAt);
}

void Put32(std::vector<BYTE>& data, DWORD nAt, DWORD nValue)
{
    for (int i = 0; i < 4; ++i)
        data[nAt + i] = (BYTE)(nValue >> (8 * i));
}

// A V2.0 image of 828 + 80 bytes whose header bytes are a pattern, its section table that of
// a creature without spells, items or effects (the item slots right behind the header), in a
// buffer 202 bytes longer, as the reader hands it over.
std::vector<BYTE> PatternedV20()
{
    std::vector<BYTE> data(CCREATUREUPGRADE_V20_HEADER + 80 + CCREATUREUPGRADE_V20_GROWTH, 0);
    memcpy(data.data(), "CRE V2.0", 8);
    for (DWORD n = 8; n < 776; ++n)
        data[n] = (BYTE)(n * 7 + 3);
    for (DWORD n = 776; n < 820; n += 4)
        Put32(data, n, 0);
    for (DWORD nOffset : {776u, 784u, 792u, 804u, 812u})
        Put32(data, nOffset, CCREATUREUPGRADE_V20_HEADER);
    Put32(data, 800, CCREATUREUPGRADE_V20_HEADER);
    memcpy(data.data() + 820, "DLGNAME1", 8);
    for (int n = 0; n < 40; ++n) {
        data[CCREATUREUPGRADE_V20_HEADER + 2 * n] = (BYTE)(100 + n);
        data[CCREATUREUPGRADE_V20_HEADER + 2 * n + 1] = 0;
    }
    return data;
}

std::vector<BYTE> Upgraded20(std::vector<BYTE> data)
{
    DWORD nSize = (DWORD)data.size();
    CString sReason;
    EXPECT_TRUE(COrvGame::UpgradeCreatureData(data.data(), nSize, sReason)) << sReason.GetString();
    return data;
}

// A world whose master lists hold three class spells, two innate abilities (one also a song)
// and a shape.
struct CUpgradeWorld {
    CTestWorld world;

    CUpgradeWorld()
    {
        CRuleTableSet tables = world.Rules();
        tables.Row("LISTSPLL", "0", {"0", "1", "0", "0", "0", "0", "0", "SPPR101"})
            .Row("LISTSPLL", "1", {"0", "1", "0", "0", "0", "0", "0", "SPPR102"})
            .Row("LISTSPLL", "2", {"0", "0", "0", "0", "0", "0", "1", "SPWI101"})
            .Row("LISTINNT", "0", {"SPIN101"})
            .Row("LISTINNT", "1", {"SPBOTH"})
            .Row("LISTSONG", "0", {"SPSONG1"})
            .Row("LISTSONG", "1", {"SPBOTH"})
            .Row("LISTSHAP", "0", {"SPSHAP1"});
        world.UseRules(tables);
    }
    COrvGame& Game() { return world.Game(); }

    // The V2.2 image of a V2.1 image, as the reader builds it.
    std::vector<BYTE> To22(const Bytes& v21)
    {
        LONG nGrowth = 0;
        CString sReason;
        EXPECT_TRUE(Game().GetCreatureV21SpellGrowth(v21.data(), (DWORD)v21.size(), nGrowth, sReason))
            << sReason.GetString();
        std::vector<BYTE> out(v21.size() + CCREATUREUPGRADE_V22_GROWTH + nGrowth);
        EXPECT_EQ(Game().UpgradeCreatureV21(out.data(), (DWORD)out.size(), v21.data(), (DWORD)v21.size(), sReason),
                  1)
            << sReason.GetString();
        return out;
    }
    CGameSprite* Build(const Bytes& data, CString* psReason = nullptr)
    {
        BYTE nStatus = 0;
        return CGameSprite::Create(data.data(), (DWORD)data.size(), FALSE, 0, -1, 0, 0, 0xFFFFFF, 0, 0, 0, nStatus,
                                   psReason);
    }
    void Destroy(CGameSprite* pSprite)
    {
        CGameObject* pObject = nullptr;
        world.Objects().Delete(pSprite->GetId(), CGameObjectArray::THREAD_ASYNCH, &pObject, -1);
        delete pSprite;
    }
};

// List n of a V2.2 image: its {index, maximum, remaining} entries.
struct CListEntry {
    DWORD nId, nMax, nRemaining;
    bool operator==(const CListEntry& o) const { return nId == o.nId && nMax == o.nMax && nRemaining == o.nRemaining; }
};
std::vector<CListEntry> List22(const std::vector<BYTE>& data, int n)
{
    const DWORD nOffsetField = n < 63 ? 954 + 4 * n : n < 72 ? 1458 + 4 * (n - 63) : 1530 + 8 * (n - 72);
    const DWORD nCountField = n < 63 ? 1206 + 4 * n : n < 72 ? 1494 + 4 * (n - 63) : nOffsetField + 4;
    std::vector<CListEntry> a;
    for (DWORD i = 0; i < U32(data, nCountField); ++i) {
        const DWORD nAt = U32(data, nOffsetField) + 16 * i;
        a.push_back({U32(data, nAt), U32(data, nAt + 4), U32(data, nAt + 8)});
    }
    return a;
}

CreatureDescription Caster(uint32_t nClass)
{
    CreatureDescription c;
    c.sVersion = "V2.1";
    c.aFields = {{"class", nClass}, {"baseAttack", 1}, {"attacks", 1}, {"hp", 12}, {"maxHp", 12}};
    return c;
}

} // namespace

// The V2.1 header from the V2.0 one, row by row as the conversion's table gives it.
TEST(COrvGame_CreatureUpgrade, V20HeaderMapsByTheTable)
{
    const std::vector<BYTE> in = PatternedV20();
    const std::vector<BYTE> out = Upgraded20(in);
    ASSERT_EQ(std::string((const char*)out.data(), 8), "CRE V2.1");
    struct Row {
        DWORD nTo, nFrom, nBytes;
        char cKind; // '=' copied, '/' divided by 5, 's' signed and divided by 5
    };
    const Row aRows[] = {
        {8, 8, 12, '='},    {20, 20, 16, '='},   {36, 36, 4, '='},   {40, 40, 4, '='},    {44, 44, 7, '='},
        {51, 51, 1, '='},   {52, 52, 16, '='},   {68, 68, 1, '='},   {70, 72, 10, '='},   {80, 82, 5, '='},
        {85, 89, 4, '='},   {89, 93, 1, 's'},    {90, 94, 6, '='},   {101, 107, 3, '='},  {104, 130, 1, '='},
        {106, 132, 32, '='}, {172, 164, 256, '='}, {428, 420, 20, '='}, {542, 69, 1, '/'}, {544, 102, 1, '='},
        {545, 104, 1, '/'}, {546, 103, 1, '/'},  {547, 106, 1, '/'}, {548, 105, 1, '/'},  {550, 561, 1, '/'},
        {551, 131, 1, '/'}, {600, 544, 2, '='},  {603, 548, 8, '='}, {611, 560, 1, '='},  {613, 567, 2, '='},
        {615, 570, 7, '='}, {622, 578, 2, '='},  {628, 584, 40, '='}, {668, 624, 3, '='}, {672, 628, 8, '='},
        {680, 636, 2, '='}, {682, 638, 64, '='}, {746, 702, 1, '='}, {748, 704, 4, '='},  {752, 708, 2, '='},
        {754, 710, 12, '='}, {766, 722, 6, '='}, {900, 728, 3, '='}, {904, 732, 2, '='},  {906, 734, 4, '='},
        {910, 738, 2, '='}, {912, 740, 4, '='},  {916, 744, 32, '='}, {998, 820, 8, '='},
    };
    for (const Row& row : aRows)
        for (DWORD i = 0; i < row.nBytes; ++i) {
            const BYTE nOld = in[row.nFrom + i];
            const BYTE nWant = row.cKind == '=' ? nOld
                               : row.cKind == '/' ? (BYTE)(nOld / 5)
                                                  : (BYTE)(signed char)((signed char)nOld / 5);
            EXPECT_EQ(out[row.nTo + i], nWant) << "V2.1 byte " << row.nTo + i << " from V2.0 " << row.nFrom + i;
        }
    for (DWORD nOffset : {954u, 962u, 970u, 978u, 982u, 990u})
        EXPECT_EQ(U32(out, nOffset), U32(in, nOffset - 178) + 178) << nOffset;
    for (DWORD nCount : {958u, 966u, 974u, 986u, 994u})
        EXPECT_EQ(U32(out, nCount), U32(in, nCount - 178)) << nCount;
    // The bytes no row fills.
    const std::pair<DWORD, DWORD> aZero[] = {{69, 69},   {96, 100},  {105, 105}, {150, 171}, {448, 541}, {543, 543},
                                             {549, 549}, {552, 599}, {612, 612}, {671, 671}, {747, 747}, {772, 899},
                                             {949, 949}};
    for (const auto& [nFirst, nLast] : aZero)
        for (DWORD n = nFirst; n <= nLast; ++n)
            EXPECT_EQ(out[n], 0) << "V2.1 byte " << n;
    // The class conversion and level byte of whatever the pattern left there.
    EXPECT_EQ(out[948], out[903]);
}

// V9.2's patch and the class and level conversions, table by table.
TEST(COrvGame_CreatureUpgrade, V92PatchClassConversionAndLevelThresholds)
{
    {
        std::vector<BYTE> data = PatternedV20();
        memcpy(data.data(), "CRE V9.2", 8);
        data[83] = 7;
        data[82] = 18;
        data[72] = 15;
        data[73] = 0;
        data[731] = 255;
        data[544] = 9;
        Put32(data, 580, 0);
        const std::vector<BYTE> out = Upgraded20(data);
        EXPECT_EQ(out[81], 1) << "byte 83 lowered by 6";
        EXPECT_EQ(out[80], 2) << "byte 82 becomes 20 - 18";
        EXPECT_EQ(U16(out, 70), 5) << "the value at 72 becomes 20 - 15";
        EXPECT_EQ(U16(out, 600), 0) << "bytes 544 and 545 cleared";
        EXPECT_EQ(out[903], 5) << "class 255 is class 2, and class 2 is 5";
        EXPECT_EQ(U32(out, 950), 16u);
    }
    struct ClassCase {
        BYTE nClass;
        BYTE aLevels[3];
        DWORD dwFlags580;
        BYTE nClassByte;
        DWORD dwMask;
        std::vector<std::pair<int, BYTE>> aLevelsOut; // class, level
        BYTE nSum;
        DWORD nValue624;
    };
    const ClassCase aCases[] = {
        {10, {9, 7, 2}, 0, 5, 1296, {{5, 3}, {11, 2}, {9, 1}}, 6, 0},
        {7, {1, 1, 0}, 0, 5, 1040, {{5, 1}, {11, 1}}, 2, 0},
        {1, {4, 0, 0}, 0, 11, 1024, {{11, 4}}, 4, 16384},
        {2, {0, 0, 0}, 1u << 30, 1, 1, {{1, 1}}, 1, 0},
        {203, {3, 0, 0}, 0, 5, 16, {{5, 3}}, 3, 0},
        {11, {1, 0, 0}, 0, 4, 8, {{4, 1}}, 1, 0},
        {20, {6, 0, 0}, 0, 6, 32, {{6, 6}}, 6, 8},
        {99, {2, 0, 0}, 0, 5, 16, {{5, 2}}, 2, 0},
    };
    for (const ClassCase& test : aCases) {
        std::vector<BYTE> data = PatternedV20();
        data[731] = test.nClass;
        memcpy(data.data() + 564, test.aLevels, 3);
        Put32(data, 580, test.dwFlags580);
        const std::vector<BYTE> out = Upgraded20(data);
        SCOPED_TRACE(testing::Message() << "old class " << (int)test.nClass);
        EXPECT_EQ(out[903], test.nClassByte);
        EXPECT_EQ(out[948], test.nClassByte);
        EXPECT_EQ(U32(out, 950), test.dwMask);
        EXPECT_EQ(out[138], test.nSum);
        EXPECT_EQ(U32(out, 624), test.nValue624);
        for (int nClass = 1; nClass <= 11; ++nClass) {
            BYTE nWant = 0;
            for (const auto& [nLevelClass, nLevel] : test.aLevelsOut)
                if (nLevelClass == nClass)
                    nWant = nLevel;
            EXPECT_EQ(out[138 + nClass], nWant) << "class " << nClass;
        }
    }
    const std::pair<DWORD, BYTE> aThresholds[] = {{0, 0},      {1, 1},      {60, 1},     {61, 2},   {90, 2},
                                                  {91, 3},     {420, 5},    {421, 6},    {2001, 8}, {50000, 16},
                                                  {50001, 17}, {0xFFFFFFFF, 17}};
    for (const auto& [nExperience, nLevel] : aThresholds) {
        std::vector<BYTE> data = PatternedV20();
        Put32(data, 20, nExperience);
        EXPECT_EQ(Upgraded20(data)[602], nLevel) << nExperience;
    }
}

TEST(COrvGame_CreatureUpgrade, V20ItemSlotsMoveIntoTheLongerTable)
{
    const std::vector<BYTE> out = Upgraded20(PatternedV20());
    const DWORD nSlots = U32(out, 978);
    ASSERT_EQ(nSlots, CCREATUREUPGRADE_V21_HEADER);
    for (int n = 0; n < 52; ++n) {
        const WORD nWant = n < 13 ? (WORD)(100 + n) : n < 17 ? 0xFFFF : n < 42 ? (WORD)(100 + n - 4)
                                                      : n < 50 ? 0xFFFF : (WORD)(100 + n - 12);
        EXPECT_EQ(U16(out, nSlots + 2 * n), nWant) << "V2.1 slot " << n;
    }
    EXPECT_EQ(U16(out, nSlots + 100), 138);
    EXPECT_EQ(U16(out, nSlots + 102), 139);
}

// The flat spells into lists: duplicates merged, memorisations raising known spells only,
// innate kinds by the first master list that holds them.
TEST(COrvGame_CreatureUpgrade, V21SpellsSortIntoTheLists)
{
    CUpgradeWorld w;
    const int nCleric = COrvGame::GetSpellCasterIndex(3) * 9;
    {
        CreatureDescription c = Caster(3);
        c.aOldKnown = {{"SPPR101", 0, 1}, {"SPPR101", 0, 1}, {"SPPR102", 1, 1}, {"NOSUCH", 0, 1}};
        c.aOldMemorisations = {{0, 1, {{"SPPR101", true}, {"SPPR101", false}}},
                               {0, 1, {{"SPPR102", true}}}, // known at level 2, memorised at 1
                               {1, 1, {{"SPWI101", true}}}}; // never known
        const std::vector<BYTE> out = w.To22(fixtures::WriteCreature(c));
        EXPECT_EQ(List22(out, nCleric), (std::vector<CListEntry>{{0, 4, 3}}));
        EXPECT_EQ(List22(out, nCleric + 1), (std::vector<CListEntry>{{1, 1, 1}}));
        for (int n = 0; n < 75; ++n)
            if (n != nCleric && n != nCleric + 1)
                EXPECT_TRUE(List22(out, n).empty()) << "list " << n;
    }
    {
        // Known once, memorised twice with one ready: maximum 3, remaining 2.
        CreatureDescription c = Caster(3);
        c.aOldKnown = {{"SPPR101", 0, 1}};
        c.aOldMemorisations = {{0, 1, {{"SPPR101", true}, {"SPPR101", false}}}};
        EXPECT_EQ(List22(w.To22(fixtures::WriteCreature(c)), nCleric), (std::vector<CListEntry>{{0, 3, 2}}));
    }
    {
        // A fighter's known spell lands in list 0; innate kinds by song, shape, innate.
        CreatureDescription c = Caster(5);
        c.aOldKnown = {{"SPPR102", 2, 1}, {"SPBOTH", 0, 2}, {"SPIN101", 0, 2}, {"SPSHAP1", 0, 2}};
        c.aOldMemorisations = {{0, 2, {{"SPBOTH", true}, {"SPIN101", false}}}};
        const std::vector<BYTE> out = w.To22(fixtures::WriteCreature(c));
        EXPECT_EQ(List22(out, 2), (std::vector<CListEntry>{{1, 1, 1}}));
        EXPECT_EQ(List22(out, 73), (std::vector<CListEntry>{{1, 2, 2}})) << "songs";
        EXPECT_EQ(List22(out, 72), (std::vector<CListEntry>{{0, 2, 1}})) << "innate";
        EXPECT_EQ(List22(out, 74), (std::vector<CListEntry>{{0, 1, 1}})) << "shapes";
    }
    {
        // Without spells: 75 empty lists of 8 bytes each.
        const Bytes v21 = fixtures::WriteCreature(Caster(2));
        LONG nGrowth = 0;
        CString sReason;
        ASSERT_TRUE(w.Game().GetCreatureV21SpellGrowth(v21.data(), (DWORD)v21.size(), nGrowth, sReason));
        EXPECT_EQ(nGrowth, 600);
        EXPECT_EQ(w.To22(v21).size(), v21.size() + 1176);
    }
}

// The reader's road: old files of every layout build the same creature as the V2.2 file of
// the same description, and the caller's bytes stay as they were.
TEST(COrvGame_CreatureUpgrade, ReaderBuildsCreaturesFromEveryOldLayout)
{
    CUpgradeWorld w;
    for (const char* pszVersion : {"V2.1", "V2.0", "V9.2"}) {
        SCOPED_TRACE(pszVersion);
        CreatureDescription c = Caster(0); // class 0 is class 5: the V2.1 step writes it
        c.sVersion = pszVersion;
        c.aFields["hp"] = 7;
        c.aFields["con"] = 10; // no bonus or loss for the levels the class conversion gives
        c.aFields["name"] = 1234;
        c.aTexts["scriptName"] = "Oldtimer";
        c.aTexts["dialog"] = "OLDTALK";
        c.aOldKnown = {{"SPSONG1", 0, 2}};
        if (c.sVersion != "V2.1")
            c.aOldBytes = {{731, 2}, {564, 3}}; // old class 2 of level 3 is class 5
        fixtures::CreatureEffect effect;
        effect.nOpcode = 0;
        c.aEffects = {effect};
        const Bytes in = fixtures::WriteCreature(c);
        const Bytes copy = in;
        CString sReason;
        CGameSprite* pSprite = w.Build(in, &sReason);
        ASSERT_NE(pSprite, nullptr) << sReason.GetString();
        EXPECT_EQ(in, copy) << "the caller's bytes";
        EXPECT_EQ(pSprite->m_nHitPoints, 7);
        EXPECT_EQ(pSprite->GetScriptNameText(), CString("Oldtimer"));
        EXPECT_EQ(pSprite->m_aDialog[0], CResRef("OLDTALK"));
        EXPECT_EQ(pSprite->m_songs.GetCount(), 1u);
        EXPECT_EQ(pSprite->GetAIType().m_nClass, 5);
        w.Destroy(pSprite);
    }
}

// Hostile old images: each is refused with a reason, no creature built and nothing read or
// written outside the data (the suites run under the address sanitizer).
TEST(COrvGame_CreatureUpgrade, HostileOldImagesAreRefused)
{
    CUpgradeWorld w;
    struct Case {
        const char* pszVersion;
        CreatureFault fault;
        size_t nCut; // bytes cut from the end
    };
    const Case aCases[] = {
        {"V2.0", CreatureFault::SpellBlockPastEnd, 0},   {"V2.1", CreatureFault::SpellBlockPastEnd, 0},
        {"V2.1", CreatureFault::MemorisedIndexPastKnown, 0}, {"V2.0", CreatureFault::MemorisedIndexPastKnown, 0},
        {"V2.0", CreatureFault::ItemTableShort, 0},      {"V9.2", CreatureFault::ItemTableShort, 0},
        {"V2.0", CreatureFault::None, 300},              {"V2.1", CreatureFault::None, 1},
        {"V2.1", CreatureFault::None, 200},
    };
    for (const Case& test : aCases) {
        CreatureDescription c = Caster(3);
        c.sVersion = test.pszVersion;
        c.fault = test.fault;
        c.aOldKnown = {{"SPPR101", 0, 1}};
        c.aOldMemorisations = {{0, 1, {{"SPPR101", true}}}};
        Bytes in = fixtures::WriteCreature(c);
        in.resize(in.size() - test.nCut);
        CString sReason;
        EXPECT_EQ(w.Build(in, &sReason), nullptr) << test.pszVersion << " fault " << (int)test.fault;
        EXPECT_FALSE(sReason.IsEmpty());
    }
    // A V2.1 image whose class byte the upgrade would change is only read.
    CreatureDescription c = Caster(255);
    const Bytes in = fixtures::WriteCreature(c);
    const Bytes copy = in;
    const std::vector<BYTE> out = w.To22(in);
    EXPECT_EQ(in, copy);
    EXPECT_EQ(out[903], 5);
}
