// Spawn points: the spawn check, the group a spawn brings and the record written back.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "Tarsen/areas/CAreaRecordObject.h"
#include "Tarsen/areas/CGameSpawning.h"
#include "fixtures/AreaWriter.h"
#include "fixtures/MapWriter.h"
#include "sarnic/core/CByteReader.h"
#include "support/SpawnFixture.h"

namespace {

const POINT SPAWN_AT{1000, 700};

// A spawn point built from the area-file record the writer makes of the fields.
CGameSpawning* AddSpawnPoint(CSpawnWorld& w, const fixtures::AreaSpawnFields& fields, POINT at = SPAWN_AT,
                             uint32_t dwFlags = 0)
{
    // The fields go through the file writer and are read back as bytes, so the point is built from
    // a stored record. The file holds one spawn point, so the offset at 0x70 leads straight to its
    // record.
    fixtures::AreaFile file;
    fixtures::AreaObject spawn;
    spawn.kind = fixtures::AreaObjectKind::Spawn;
    spawn.sName = "Ambush";
    spawn.x = (uint16_t)at.x;
    spawn.y = (uint16_t)at.y;
    spawn.dwFlags = dwFlags;
    spawn.spawn = fields;
    // Set after the fields are copied, because the assignment above overwrites the whole
    // structure, this flag included.
    spawn.spawn.bWritten = true;
    file.aObjects.push_back(spawn);
    const fixtures::Bytes data = fixtures::WriteAreaFile(file);
    const BYTE* pRecord = data.data() + CByteReader::U32At(data.data() + 0x70);
    CAreaRecordObject* pObject = CAreaRecordObject::Create(w.pArea, CGameObject::TYPE_SPAWNING, pRecord, nullptr, 0);
    w.pArea->SortVertLists();
    // The result is null if the object created is not a spawn point.
    return dynamic_cast<CGameSpawning*>(pObject);
}

fixtures::AreaSpawnFields Goblins()
{
    fixtures::AreaSpawnFields fields;
    fields.asCreatures = {"GOBLIN"};
    return fields;
}

// One spawn check on a tick and at a time where the point's frequency lets it run.
void Check(CSpawnWorld& w, CGameSpawning* pSpawn)
{
    // Read afresh on each call, because a spawn raises the frequency. A frequency of 0 counts as
    // 1, which keeps the modulus below from being zero; 16 gives a period of 240 ticks.
    const DWORD nPeriod = (DWORD)std::max<WORD>(pSpawn->m_nFrequency, 1) * 15;
    w.world.SetClock((DWORD)pSpawn->GetId() % nPeriod);
    // The update returns FALSE even when it spawns: the creatures are made inside the call.
    EXPECT_FALSE(pSpawn->ShouldUpdate(TRUE, (DWORD)pSpawn->GetId()));
}

} // namespace

TEST(CGameSpawning, SpawnsOnlyForANearPartyUnseen)
{
    struct Case {
        const char* pszName;
        LONG nPartyDx;
        bool bVisible;
        uint16_t nEnabled;
        uint32_t dwHours;
        uint16_t nChance;
        bool bSpawns;
    };
    // The party differs from the point in x only, so nPartyDx is the whole distance. The mask
    // 0xFFFFFE clears just bit 0, the hour in which the small clock values set by Check fall.
    const Case aCases[] = {
        {"799 pixels away", 799, false, 1, 0xFFFFFF, 100, true},
        {"801 pixels away", 801, false, 1, 0xFFFFFF, 100, false},
        {"seen", 100, true, 1, 0xFFFFFF, 100, false},
        {"disabled", 100, false, 0, 0xFFFFFF, 100, false},
        {"not its hour", 100, false, 1, 0xFFFFFE, 100, false},
        {"a chance stored as 0 reads as 100", 100, false, 1, 0xFFFFFF, 0, true},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        CSpawnWorld w;
        w.AddPartyMember({SPAWN_AT.x + c.nPartyDx, SPAWN_AT.y}, 10);
        fixtures::AreaSpawnFields fields = Goblins();
        fields.nEnabled = c.nEnabled;
        fields.dwHours = c.dwHours;
        // Both chances get the same value, so the result does not hang on day or night.
        fields.nDayChance = fields.nNightChance = c.nChance;
        CGameSpawning* pSpawn = AddSpawnPoint(w, fields);
        ASSERT_NE(pSpawn, nullptr);
        if (c.bVisible)
            w.pArea->m_visibility.SetAllVisible(1);
        Check(w, pSpawn);
        EXPECT_EQ(!w.Creatures("GOBLIN").empty(), c.bSpawns);
        EXPECT_EQ(pSpawn->m_bSpawned != 0, c.bSpawns);
    }
}

TEST(CGameSpawning, GrowsItsFrequencyAndWritesItBack)
{
    // A spawn raises the frequency by half, rounded down, plus one: 25 gives 25 + 12 + 1 = 38, and
    // 4368 gives 6553. From 4369 the result would be 6554, and the old value is kept instead.
    const std::pair<uint16_t, WORD> aCases[] = {{10, 16}, {16, 25}, {25, 38}, {4368, 6553}, {4369, 4369}, {0, 2}};
    for (const auto& c : aCases) {
        SCOPED_TRACE(c.first);
        CSpawnWorld w;
        w.AddPartyMember({SPAWN_AT.x + 50, SPAWN_AT.y}, 10);
        fixtures::AreaSpawnFields fields = Goblins();
        fields.nFrequency = c.first; // 0 is read as 1
        CGameSpawning* pSpawn = AddSpawnPoint(w, fields);
        Check(w, pSpawn);
        EXPECT_EQ(pSpawn->m_nFrequency, c.second);
        const std::vector<BYTE> aRecord = pSpawn->Marshal();
        ASSERT_EQ(aRecord.size(), 200u);
        EXPECT_EQ(CByteReader::U16At(aRecord.data() + 0x78), c.second);
        EXPECT_EQ(CByteReader::U16At(aRecord.data() + 0x74), 1);
    }
}

TEST(CGameSpawning, WaitsForItsCreaturesAndSpawnsOnceWhenAsked)
{
    for (uint32_t dwFlags : {0u, 1u}) {
        SCOPED_TRACE(dwFlags);
        CSpawnWorld w;
        w.AddPartyMember({SPAWN_AT.x + 50, SPAWN_AT.y}, 10);
        CGameSpawning* pSpawn = AddSpawnPoint(w, Goblins(), SPAWN_AT, dwFlags);
        Check(w, pSpawn);
        const size_t nFirst = w.Creatures("GOBLIN").size();
        ASSERT_GT(nFirst, 0u);
        // Set by hand to stand for a spawned creature that is still about; while the count is not
        // 0 the point must wait.
        w.pArea->m_nSpawnedCreatures = 1;
        Check(w, pSpawn);
        EXPECT_EQ(w.Creatures("GOBLIN").size(), nFirst);
        w.pArea->m_nSpawnedCreatures = 0;
        Check(w, pSpawn);
        // The first group is never removed, so a second one shows as a larger total. With flag 1
        // the total has to stay as it was.
        EXPECT_EQ(w.Creatures("GOBLIN").size() > nFirst, dwFlags == 0);
    }
}

TEST(CGameSpawning, SumsTheLevelsOfSixMembersOfLevel50)
{
    CSpawnWorld w;
    for (int i = 0; i < 6; ++i)
        w.AddPartyMember({SPAWN_AT.x + 50 + 20 * i, SPAWN_AT.y}, 50);
    fixtures::AreaSpawnFields fields = Goblins();
    // Room for more than three, so that the experience limit of 6 * 50 = 300 decides the number
    // and not this maximum.
    fields.nMax = 5;
    CGameSpawning* pSpawn = AddSpawnPoint(w, fields);
    Check(w, pSpawn);
    // A limit of 300 experience: three goblins of 100 (an 8-bit sum, 44, allows one).
    const std::vector<CGameSprite*> aGoblins = w.Creatures("GOBLIN");
    ASSERT_EQ(aGoblins.size(), 3u);
    for (CGameSprite* pGoblin : aGoblins) {
        EXPECT_EQ(pGoblin->m_bSpawned, 1);
        // The clock has not moved since Check, so the current time is still the time of the spawn,
        // and removal falls 15000 ticks after it.
        EXPECT_EQ(pGoblin->m_nRemovalTick, (LONG)(w.world.Game().m_worldTime.m_gameTime + 1000 * 15));
        EXPECT_LT(std::abs(pGoblin->m_pos.x - SPAWN_AT.x), 100);
        EXPECT_LT(std::abs(pGoblin->m_pos.y - SPAWN_AT.y), 100);
    }
}

TEST(CGameSpawning, DifficultyZeroBringsOneOfTheFirstKind)
{
    // Several seeds, because one run could hit the first name by luck: an even pick among three
    // names would give OGRE six times in a row only once in 729.
    for (UINT nSeed = 1; nSeed <= 6; ++nSeed) {
        SCOPED_TRACE(nSeed);
        CSpawnWorld w(nSeed);
        fixtures::AreaSpawnFields fields;
        fields.asCreatures = {"OGRE", "GOBLIN", "ORC"};
        fields.nDifficulty = 0;
        fields.nMax = 5;
        CGameSpawning* pSpawn = AddSpawnPoint(w, fields);
        // Called directly, so no party member is needed and the conditions tested through Check
        // play no part.
        pSpawn->Spawn({0, 0}, 10);
        EXPECT_EQ(w.Creatures("OGRE").size(), 1u);
        EXPECT_TRUE(w.Creatures("GOBLIN").empty());
        EXPECT_TRUE(w.Creatures("ORC").empty());
        EXPECT_EQ(pSpawn->m_bSpawned, 1);
    }
}

TEST(CGameSpawning, ASeenCellEndsTheSpawn)
{
    CSpawnWorld w;
    // Sight covers only the west part of the area, and every cell of it is in view; the
    // point stands just east of it, where the ground is closed, so its first creature has to
    // stand in view.
    w.pArea->m_visibility.FreeMap();
    // The narrow width is in force only while InitMap sizes the sight map; the area gets its full
    // 2000 back straight afterwards.
    w.pArea->m_nWidth = 990;
    ASSERT_TRUE(w.pArea->m_visibility.InitMap(w.pArea));
    w.pArea->m_nWidth = 2000;
    // Four pixels past the last sight column, each column being 32 wide.
    const POINT at{w.pArea->m_visibility.m_nWidth * 32 + 4, 700};
    fixtures::MapGrid grid = fixtures::OpenFieldGrid(125, 125);
    // Search cells are 16 wide, so at.x / 16 is twice the number of sight columns. The closed
    // ground therefore begins exactly where sight ends, and all open ground is in view.
    for (std::string& row : grid)
        std::fill(row.begin() + at.x / 16, row.end(), '0');
    ASSERT_TRUE(w.world.AddSearchMap(w.pArea, grid));
    w.pArea->m_visibility.SetAllVisible(1);
    CGameSpawning* pSpawn = AddSpawnPoint(w, Goblins(), at);
    // The point itself must be out of view, so that the spawn fails over the creature's cell and
    // not over the point's.
    ASSERT_FALSE(w.pArea->IsPointVisible(at));
    pSpawn->Spawn({0, 700}, 10);
    EXPECT_TRUE(w.Creatures("GOBLIN").empty());
    EXPECT_EQ(pSpawn->m_bSpawned, 0);
    w.world.ExpectNoHolds();
}
