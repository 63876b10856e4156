// Rest encounters: the chance by day and night, the group's size and where it appears.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "Tarsen/areas/CGameArea.h"
#include "fixtures/AreaWriter.h"
#include "fixtures/MapWriter.h"
#include "platform/Random.h"
#include "sarnic/core/CByteReader.h"
#include "support/SpawnFixture.h"

namespace {

// Asks an area for a rest interruption under known chances, seeds and maps, and checks the answer
// together with the goblins it spawned. Each case builds a fresh world, adds the party member,
// writes the rest block into the area and then calls RestInterruption. The chance test fixes the
// first random draw, while the others vary the seed the world is built with.
const POINT LEADER_AT{1000, 750};

// The area's rest block as the area-file writer makes it of the fields.
void UseRestBlock(CSpawnWorld& w, const fixtures::AreaRestFields& fields)
{
    fixtures::AreaFile file;
    file.bRest = true;
    file.rest = fields;
    file.rest.bWritten = true;
    const fixtures::Bytes data = fixtures::WriteAreaFile(file);
    // The file stores the rest block's offset at 0xD0; the block is copied over the area's own as
    // raw bytes.
    memcpy(w.pArea->m_restBlock, data.data() + CByteReader::U32At(data.data() + 0xD0), CGAMEAREA_REST_BYTES);
}

fixtures::AreaRestFields Goblins(uint16_t nChance)
{
    fixtures::AreaRestFields fields;
    fields.asCreatures = {"GOBLIN"};
    // Equal chances make the result independent of the hour in the test world.
    fields.nDayChance = fields.nNightChance = nChance;
    fields.nBase = 1;
    return fields;
}

// The first seed whose first draw mod 100 is the roll; the generator is left seeded with it.
UINT SeedRolling(int nRoll)
{
    // The search has no upper limit, so the roll must be from 0 to 99. The trial draw uses up the
    // first number, hence the second seeding.
    for (UINT nSeed = 1;; ++nSeed) {
        CrtSrand(nSeed);
        if (CrtRand() % 100 == nRoll) {
            CrtSrand(nSeed);
            return nSeed;
        }
    }
}

} // namespace

TEST(CGameAreaRest, InterruptsByTheChanceOfTheTime)
{
    struct Case {
        const char* pszName;
        uint16_t nChance;
        int nRoll;
        bool bInterrupted;
    };
    // A roll equal to the chance still interrupts: 30 against 30 does, 31 does not, and chance 0
    // does on a roll of 0.
    const Case aCases[] = {
        {"chance 100", 100, 99, true},
        {"chance 0, roll 0", 0, 0, true},
        {"chance 0, roll 1", 0, 1, false},
        {"chance 30, roll 30", 30, 30, true},
        {"chance 30, roll 31", 30, 31, false},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        CSpawnWorld w;
        w.AddPartyMember(LEADER_AT, 5);
        UseRestBlock(w, Goblins(c.nChance));
        // Comes last before the call, since a draw made while the world is built would use up the
        // chosen roll.
        SeedRolling(c.nRoll);
        EXPECT_EQ(w.pArea->RestInterruption() != FALSE, c.bInterrupted);
        EXPECT_EQ(!w.Creatures("GOBLIN").empty(), c.bInterrupted);
    }
    CSpawnWorld w;
    w.AddPartyMember(LEADER_AT, 5);
    // Chance 100 covers every roll up to 99, so the refusal comes from the cleared enabled field.
    fixtures::AreaRestFields disabled = Goblins(100);
    disabled.nEnabled = 0;
    UseRestBlock(w, disabled);
    EXPECT_FALSE(w.pArea->RestInterruption());
}

TEST(CGameAreaRest, BringsAtLeastOneCreatureSpawned)
{
    for (UINT nSeed = 1; nSeed <= 8; ++nSeed) {
        SCOPED_TRACE(nSeed);
        CSpawnWorld w(nSeed);
        w.AddPartyMember(LEADER_AT, 5);
        UseRestBlock(w, Goblins(100));
        EXPECT_TRUE(w.pArea->RestInterruption());
        const std::vector<CGameSprite*> aGoblins = w.Creatures("GOBLIN");
        EXPECT_GE(aGoblins.size(), 1u);
        EXPECT_LE(aGoblins.size(), 3u);
        for (CGameSprite* pGoblin : aGoblins) {
            EXPECT_EQ(pGoblin->m_bSpawned, 1);
            EXPECT_EQ(pGoblin->m_ptDestination.x, LEADER_AT.x);
        }
    }
}

TEST(CGameAreaRest, ComesFromWhereTheViewReachesFarthest)
{
    // Only a corridor running east from the leader is open, and all of it is in view.
    for (UINT nSeed = 1; nSeed <= 4; ++nSeed) {
        SCOPED_TRACE(nSeed);
        CSpawnWorld w(nSeed);
        fixtures::MapGrid grid((size_t)125, std::string((size_t)125, '0'));
        // Cells are 16 by 12, so the leader at (1000, 750) stands in the middle row, with two open
        // cells to the west and the rest of the row open to the east.
        for (int y = 61; y <= 63; ++y)
            std::fill(grid[(size_t)y].begin() + 60, grid[(size_t)y].end(), '1');
        w.pArea->m_visibility.FreeMap();
        ASSERT_TRUE(w.world.AddSearchMap(w.pArea, grid));
        w.pArea->m_visibility.SetAllVisible(1);
        w.AddPartyMember(LEADER_AT, 5); // cell 62, 62
        UseRestBlock(w, Goblins(100));
        EXPECT_TRUE(w.pArea->RestInterruption());
        const std::vector<CGameSprite*> aGoblins = w.Creatures("GOBLIN");
        ASSERT_FALSE(aGoblins.empty());
        for (CGameSprite* pGoblin : aGoblins) {
            EXPECT_GT(pGoblin->m_pos.x, LEADER_AT.x + 100);
            // Turned toward the leader, to the west.
            EXPECT_EQ(pGoblin->m_nFacing, 4);
        }
    }
}

TEST(CGameAreaRest, AnEntryCountPastTheSlotsIsSafe)
{
    for (UINT nSeed = 1; nSeed <= 8; ++nSeed) {
        SCOPED_TRACE(nSeed);
        CSpawnWorld w(nSeed);
        w.AddPartyMember(LEADER_AT, 5);
        fixtures::AreaRestFields fields = Goblins(100);
        // Far more than the single name in the block; the interruption still has to answer TRUE
        // and leave no object held.
        fields.nCount = 40;
        UseRestBlock(w, fields);
        EXPECT_TRUE(w.pArea->RestInterruption());
        w.world.ExpectNoHolds();
    }
}
