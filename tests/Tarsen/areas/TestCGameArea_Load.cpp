// Reading and writing area files, through the game's area loader over an override folder.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "Tarsen/areas/CGameArea.h"
#include "Tarsen/areas/CGameAreaNotes.h"
#include "Tarsen/areas/CGameDoor.h"
#include "Tarsen/areas/CGameSpawning.h"
#include "Tarsen/areas/CSpawnFile.h"
#include "Tarsen/areas/CGameStatic.h"
#include "Tarsen/areas/CGameTiledObject.h"
#include "Tarsen/areas/CGameTrigger.h"
#include "Tarsen/creatures/CGameSprite.h"
#include "Tarsen/effects/CGameEffect.h"
#include "Tarsen/game/COrvGame.h"
#include "Tarsen/game/CGameObjectNameTable.h"
#include "Tarsen/objects/CGameObjectArray.h"
#include "Tarsen/scripts/CAIObjectType.h"
#include "fixtures/AreaWriter.h"
#include "fixtures/CreatureWriter.h"
#include "fixtures/GameFileWriter.h"
#include "support/LoadedArea.h"
#include "support/TestWorld.h"

namespace {

using fixtures::Bytes;

// Text form of an area that fills every section, which the tests below share. The masks 1, 2 and 4
// belong to the difficulties 1, 2 and 3 of the first test. Gone matches all three but carries
// removal=10, long before the clock's tick 1000, and is expected in none. The door, trigger, tiled
// object, container, spawn point and static must each stay the only one of its kind, because a
// later test counts six changed objects and reads one record per section.
const char* const s_pszFullArea = R"(
header wed=AR0100 type=0x43 rain=10 snow=20 fog=30 lightning=40 level2=5 level3=10 north=AR0200 script=ARSCRIPT
explored bytes=40
song day=150 night=50 day1=AMBD1 night1=AMBN1 reverb=3
rest fill=7
actor name=Easy x=100 y=200 file=CREA mask=1
actor name=Normal x=110 y=210 file=CREB mask=2 flags=0x8
actor name=Hard x=120 y=220 file=CREC mask=4
actor name=Gone x=130 y=230 file=CREA mask=7 removal=10
actor name=Stored x=140 y=240 stored=64 facing=3 spawned=1
entrance name=North x=10 y=20 facing=4
entrance name=South x=30 y=40 facing=8
entrance name=Cellar x=50 y=60 facing=12
variable name=V1 value=5
variable name=V2 value=-7
note x=1 y=2 strref=3000000 colour=2
note x=3 y=4 strref=3000001 flags=1
door name=Door1 wed=DOOR01 open=3 closed=4 opensq=2 closedsq=1
trigger name=Trap kind=0 vertices=4
tiled name=Bridge wed=BRIDGE flags=1 primary=2 secondary=3
container name=Chest x=300 y=400 vertices=3 items=2
spawn name=Spawn1 x=5 y=6
sound name=Birds x=7 y=8
static name=Fire x=9 y=10
)";

// A world with the area's tile definitions and creature files in its override folder.
struct CAreaWorld {
    // Gives each named area its file and tile definitions of the same name, then adds the creature
    // files that the actors refer to. With an empty list only the creatures are there.
    explicit CAreaWorld(const std::vector<std::pair<std::string, Bytes>>& aAreas)
    {
        fixtures::WedFile wed;
        // Each tile is 64 pixels wide and high: 40 x 64 = 2560 and 30 x 64 = 1920.
        wed.aOverlays.push_back({40, 30}); // 2560 x 1920 pixels
        for (const auto& area : aAreas) {
            EXPECT_TRUE(world.Resources().Add(area.first + ".ARE", area.second));
            EXPECT_TRUE(world.Resources().Add(area.first + ".WED", fixtures::WriteWedFile(wed)));
        }
        for (const char* pszCreature : {"CREA", "CREB", "CREC"})
            EXPECT_TRUE(world.Resources().Add(std::string(pszCreature) + ".CRE", fixtures::WriteCreature(fixtures::CreatureDescription())));
        // This file exists and has a header, but not a creature's signature, so an actor naming it
        // fails for another reason than one whose file is missing.
        EXPECT_TRUE(world.Resources().Add("NOTCRE.CRE", fixtures::WriteGameHeader("CHR V2.2", 40)));
        // A dead body, and birds (whose animation flies in the top list and keeps no body).
        const std::pair<const char*, std::vector<std::pair<std::string, uint32_t>>> aKinds[] = {
            {"CREDEAD", {{"state", CGAMESPRITE_STATE_DEAD}}},
            {"CREBIRD", {{"animation", 0xD000}}},
            {"CREBIRDD", {{"animation", 0xD000}, {"state", CGAMESPRITE_STATE_DEAD}}},
        };
        // Every kind starts from the default creature and overrides just the listed fields, so the
        // tests see the effect of the state and the animation alone.
        for (const auto& kind : aKinds) {
            fixtures::CreatureDescription creature;
            for (const auto& field : kind.second)
                creature.aFields[field.first] = field.second;
            EXPECT_TRUE(world.Resources().Add(std::string(kind.first) + ".CRE", fixtures::WriteCreature(creature)));
        }
        EXPECT_TRUE(world.Resources().Load());
        // Tick 1000 is what the saved area's time is checked against: 1000 / 15 gives 66 whole
        // seconds.
        world.SetClock(1000, false);
    }
    CGameArea* Load(const char* pszName) { return world.Game().LoadArea(CResRef(pszName), 0, FALSE, FALSE); }
    CTestWorld world;
};

// Turns the text form into the bytes of an area file, with the given fault worked in by the
// writer. A text that does not parse fails the test with the parser's message but does not stop
// it.
Bytes Area(const std::string& sText, fixtures::AreaFault fault = fixtures::AreaFault::None)
{
    fixtures::AreaFile area;
    std::string sError;
    EXPECT_TRUE(fixtures::ParseAreaText(sText, area, &sError)) << sError;
    return fixtures::WriteAreaFile(area, fault);
}

// Reads four bytes, lowest first, at any alignment: 34 12 00 00 gives 0x1234. The top byte is
// widened to DWORD before the shift, since a value of 0x80 or more would otherwise run into the
// sign bit of an int. The caller keeps n + 3 inside the file.
DWORD U32(const Bytes& b, size_t n)
{
    return b[n] | b[n + 1] << 8 | b[n + 2] << 16 | (DWORD)b[n + 3] << 24;
}
WORD U16(const Bytes& b, size_t n)
{
    return (WORD)(b[n] | b[n + 1] << 8);
}

// The records of a section: offset and count from the header, the record size given.
std::vector<Bytes> Records(const Bytes& file, size_t nOffsetAt, size_t nCountAt, int nCountBytes, size_t nSize)
{
    // The header mixes counts of two and four bytes, and reading the wrong width joins neighbours.
    // The actor count at 0x68 is followed by the trigger count at 0x6A, so 5 actors and 1 trigger
    // read as four bytes would give 0x00010005, or 65541 records.
    const DWORD nCount = nCountBytes == 2 ? U16(file, nCountAt) : U32(file, nCountAt);
    std::vector<Bytes> aRecords;
    for (DWORD i = 0; i < nCount; ++i) {
        // Record i starts i * nSize bytes after the section's offset; with entrances of 104 bytes,
        // the third begins 208 bytes in. The slice is not checked against the file's end, so this
        // is meant for files that were written whole.
        const size_t nAt = U32(file, nOffsetAt) + i * nSize;
        aRecords.emplace_back(file.begin() + (ptrdiff_t)nAt, file.begin() + (ptrdiff_t)(nAt + nSize));
    }
    return aRecords;
}

// Lists the names of the actor records in sorted order, so a test can compare which actors were
// kept without depending on the order they were saved in.
std::vector<std::string> ActorNames(const Bytes& file)
{
    std::vector<std::string> asNames;
    // The name takes the first 32 bytes of a 272-byte record. The bounded length matters because a
    // name that fills the field has no terminator.
    for (const Bytes& record : Records(file, 0x64, 0x68, 2, 272))
        asNames.emplace_back((const char*)record.data(), strnlen((const char*)record.data(), 32));
    std::sort(asNames.begin(), asNames.end());
    return asNames;
}

} // namespace

// Takes one area through a full round for each difficulty: load, save, compare the saved bytes
// with the original section by section, then load the saved file once more.
TEST(CGameArea, LoadsActorsOfTheDifficultyAndWritesTheAreaBack)
{
    struct Case { LONG nDifficulty; std::vector<std::string> asActors; };
    const Case aCases[] = {
        {1, {"Easy", "Stored"}},
        {2, {"Normal", "Stored"}},
        {3, {"Hard", "Stored"}},
    };
    const Bytes original = Area(s_pszFullArea);
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.nDifficulty);
        CAreaWorld w({{"AR0100", original}});
        // The change is queued before the area exists in the game. Loading has to apply it and
        // take it off the queue, which the check for an empty queue confirms.
        w.world.Game().m_aDifficultyChanges.push_back({CResRef("AR0100"), CAreaDifficultyChange::SET, c.nDifficulty});
        CGameArea* pArea = w.Load("AR0100");
        ASSERT_NE(pArea, nullptr);
        EXPECT_TRUE(w.world.Game().m_aDifficultyChanges.empty());
        EXPECT_EQ(pArea->m_nWidth, 2560);
        const Bytes saved = SavedAreaFile(pArea);
        EXPECT_EQ(ActorNames(saved), c.asActors);

        // The header block comes back but for the save time and the party level.
        for (size_t i = 0x08; i < 0x64; ++i) {
            // The loop starts behind the eight bytes of signature and version and ends where the
            // section table begins. Bytes 0x10 to 0x13 are the save time, checked on their own
            // below, and 0x56 is the party level.
            if ((i < 0x10 || i > 0x13) && i != 0x56) {
                EXPECT_EQ(saved[i], original[i]) << "header byte " << i;
            }
        }
        EXPECT_EQ(U32(saved, 0x10), 1000u / 15);
        // The name fills all eight bytes and has no terminator, so both strings are built with an
        // explicit length.
        EXPECT_EQ(std::string((const char*)&saved[0xA4], 8), std::string("ARSCRIPT", 8));
        // Every other section, record for record.
        struct Section { const char* pszName; size_t nOffsetAt, nCountAt; int nCountBytes; size_t nSize; };
        // Each row gives the header positions of a section's offset and count, the width of the
        // count and the record size. A width of 0 marks the rest block, which has no count and is
        // compared as one piece of 228 bytes. Vertices and items are tables that the object
        // records point into, so they have to come back unchanged along with those records.
        const Section aSections[] = {
            {"entrances", 0x78, 0x7C, 4, 104}, {"notes", 0xD4, 0xD8, 4, 52},      {"doors", 0xB8, 0xB4, 4, 200},
            {"triggers", 0x6C, 0x6A, 2, 196},  {"tiled", 0xC8, 0xC4, 4, 104},     {"containers", 0x80, 0x84, 2, 192},
            {"spawns", 0x70, 0x74, 4, 200},    {"sounds", 0x94, 0x92, 2, 212},    {"statics", 0xC0, 0xBC, 4, 76},
            {"vertices", 0x8C, 0x90, 2, 4},    {"items", 0x88, 0x86, 2, 20},      {"rest", 0xD0, 0x00, 0, 228},
        };
        for (const Section& s : aSections) {
            SCOPED_TRACE(s.pszName);
            if (s.nCountBytes == 0) {
                EXPECT_TRUE(std::equal(original.begin() + U32(original, s.nOffsetAt),
                                       original.begin() + U32(original, s.nOffsetAt) + s.nSize,
                                       saved.begin() + U32(saved, s.nOffsetAt)));
                continue;
            }
            // Both sides are read through their own header, so a section may move within the file
            // as long as its records stay equal.
            EXPECT_EQ(Records(saved, s.nOffsetAt, s.nCountAt, s.nCountBytes, s.nSize),
                      Records(original, s.nOffsetAt, s.nCountAt, s.nCountBytes, s.nSize));
        }
        // Variables in any order; the explored bits as they were; the song with its volume cut.
        std::vector<Bytes> aVariables = Records(saved, 0x98, 0x9C, 4, 84);
        std::vector<Bytes> aOriginalVariables = Records(original, 0x98, 0x9C, 4, 84);
        EXPECT_EQ(std::set<Bytes>(aVariables.begin(), aVariables.end()),
                  std::set<Bytes>(aOriginalVariables.begin(), aOriginalVariables.end()));
        // A record size of 1 turns the 40 explored bytes into 40 one-byte records, which compares
        // their count and contents together.
        EXPECT_EQ(Records(saved, 0xB0, 0xAC, 4, 1), Records(original, 0xB0, 0xAC, 4, 1));
        Bytes song;
        Bytes savedSong(saved.begin() + U32(saved, 0xCC), saved.begin() + U32(saved, 0xCC) + 144);
        song.assign(original.begin() + U32(original, 0xCC), original.begin() + U32(original, 0xCC) + 144);
        EXPECT_EQ(U32(savedSong, 56), 100u);
        // The saved volume is already known to be 100, so the same value is put into the copy of
        // the original and the whole 144-byte block must then match. Setting the lowest byte is
        // enough because 100 fits in it and the other three stay 0.
        song[56] = 100;
        EXPECT_EQ(savedSong, song);
        // A stored creature keeps its data; one from a creature file now stores its own.
        for (const Bytes& record : Records(saved, 0x64, 0x68, 2, 272)) {
            // Once saved, an actor no longer names a creature file: the field at 0x80 is blank,
            // and 0x88 and 0x8C give the offset and size of the creature data inside the area
            // file.
            EXPECT_EQ(std::string((const char*)&record[0x80], 8), std::string(8, '\0'));
            const DWORD nSize = U32(record, 0x8C);
            EXPECT_EQ(std::string((const char*)&saved[U32(record, 0x88)], 8), "CRE V2.2");
            EXPECT_EQ(nSize, fixtures::CREATURE_EMPTY_BYTES); // what the creature writes
        }
        // The saved area loads again as it was written.
        CAreaWorld again({{"AR0100", saved}});
        CGameArea* pAgain = again.Load("AR0100");
        ASSERT_NE(pAgain, nullptr);
        // No difficulty change is queued in this second world, yet the same actors are expected:
        // the choice was made at the first load and is now part of the file.
        EXPECT_EQ(ActorNames(SavedAreaFile(pAgain)), c.asActors);
        w.world.ExpectNoHolds();
    }
}

// Loads an area with little more than a header and checks the defaults: no songs, the area's own
// name as its script, and the visit noted in the game's variables.
TEST(CGameArea, FillsWhatTheFileLeavesOut)
{
    CAreaWorld w({{"AR0100", Area("header wed=AR0100\nvariable name=ONLY value=1\n")}});
    CGameArea* pArea = w.Load("AR0100");
    ASSERT_NE(pArea, nullptr);
    for (LONG nSong : pArea->m_songBlock.m_songs)
        EXPECT_EQ(nSong, -1);
    const Bytes saved = SavedAreaFile(pArea);
    // The single variable accounts for the 84 bytes, the size of a variable record; the other 672
    // are what an area without any records takes up.
    EXPECT_EQ(saved.size(), 672u + 84u);
    EXPECT_EQ(std::string((const char*)&saved[0xA4], 6), "AR0100");
    // The visit is recorded in the game's variables.
    ASSERT_NE(w.world.Game().GetVariables()->Find("AR0100_Visited"), nullptr);
    EXPECT_EQ(w.world.Game().GetVariables()->Find("AR0100_REVEALED")->m_intValue, 1);
    POINT pt{};
    SHORT nFacing = 0;
    // With no entrances in the file, the lookup has to report failure through its result.
    EXPECT_FALSE(pArea->GetEntrance("North", pt, nFacing));
}

// The starting area of the sample data set, read from its compressed archive the way the
// game finds it: key file, hard-disc alias, override folder.
TEST(CGameArea, SampleStartingAreaLoadsFromItsArchive)
{
    CTestWorld world;
    ASSERT_TRUE(world.UseSampleData());
    CGameArea* pArea = world.Game().LoadArea(CResRef("AR0100"), 0, FALSE, FALSE);
    ASSERT_NE(pArea, nullptr);
    POINT pt{};
    SHORT nFacing = 0;
    EXPECT_TRUE(pArea->GetEntrance("Start", pt, nFacing));
    EXPECT_EQ(pt.x, 320);
    EXPECT_TRUE(pArea->GetEntrance("FromNorth", pt, nFacing));
    EXPECT_EQ(nFacing, 8);
    EXPECT_EQ(pArea->m_songBlock.m_dayAmbientVolume, 100u);
    EXPECT_EQ(std::string((const char*)pArea->m_songBlock.m_dayAmbient1, 7), "AMBWIND");
    EXPECT_EQ(pArea->m_pNotes->GetRecordCount(), 1u);
    EXPECT_EQ(pArea->m_nWidth, 640);
    EXPECT_EQ(pArea->m_nHeight, 576);
    // Its spawn settings bring one wolf, and no second while it stands there.
    ASSERT_NE(pArea->m_pSpawnFile, nullptr);
    EXPECT_EQ(pArea->m_pSpawnFile->m_aEvents.size(), 1u);
    // CheckSpawn returns how many creatures it brought, here the wolf.
    EXPECT_EQ(pArea->CheckSpawn(), 1);
    // The wolf is moved from the queue into its list before the second check, which has to find it
    // standing there.
    pArea->SortVertLists();
    // 4500 ticks are 300 seconds at 15 ticks a second. Time has moved on, so the 0 that follows is
    // down to the wolf and not to an unchanged clock.
    world.SetClock(world.Game().m_worldTime.m_gameTime + 4500);
    EXPECT_EQ(pArea->CheckSpawn(), 0);
}

// The file spells the name Cellar and the test asks for cellar. It is the third entrance, so a
// lookup that settled for the first record would return 10 and 20 instead of 50 and 60.
TEST(CGameArea, FindsEntrancesWithoutRegardToCase)
{
    CAreaWorld w({{"AR0100", Area(s_pszFullArea)}});
    CGameArea* pArea = w.Load("AR0100");
    ASSERT_NE(pArea, nullptr);
    POINT pt{};
    SHORT nFacing = 0;
    ASSERT_TRUE(pArea->GetEntrance("cellar", pt, nFacing));
    EXPECT_EQ(pt.x, 50);
    EXPECT_EQ(pt.y, 60);
    EXPECT_EQ(nFacing, 12);
}

// Each case breaks one thing, and the load must then return null, leave no area registered under
// the name and leave no object behind. Most cases damage the full area through the writer; the
// last three use a well-formed area file whose actors lead to no usable creature.
TEST(CGameArea, RefusesHostileFiles)
{
    using fixtures::AreaFault;
    struct Case { const char* pszName; std::string sText; AreaFault fault; };
    const std::string sFull = s_pszFullArea;
    const Case aCases[] = {
        {"bad signature", sFull, AreaFault::BadSignature},
        {"header cut", sFull, AreaFault::HeaderCut},
        {"actors past the end", sFull, AreaFault::ActorsPastEnd},
        {"entrance count overflows", sFull, AreaFault::EntranceCountHuge},
        {"variable count huge", sFull, AreaFault::VariableCountHuge},
        {"stored creature past the end", sFull, AreaFault::StoredCreaturePastEnd},
        {"explored bits past the end", sFull, AreaFault::ExploredPastEnd},
        {"song past the end", sFull, AreaFault::SongPastEnd},
        {"rest past the end", sFull, AreaFault::RestPastEnd},
        {"notes past the end", sFull, AreaFault::NotesPastEnd},
        {"door outline past the vertex table", sFull, AreaFault::DoorVertexPastTable},
        {"container items past the item table", sFull, AreaFault::ContainerItemsPastTable},
        {"region vertices past the table", sFull, AreaFault::TriggerVertexPastTable},
        {"tiled squares past the table", sFull, AreaFault::TiledSquaresPastTable},
        {"statics past the end", sFull, AreaFault::StaticsPastEnd},
        {"missing creature file", "header wed=AR0100\nactor name=A file=NOSUCH\n", AreaFault::None},
        {"creature file that is none", "header wed=AR0100\nactor name=A file=NOTCRE\n", AreaFault::None},
        {"stored data that are no creature", "header wed=AR0100\nactor name=A stored=4\nactor name=B stored=0\n",
         AreaFault::None},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        Bytes file = Area(c.sText, c.fault);
        // The second actor's record starts 272 bytes after the first, and its data size is at 0x8C
        // within it. Writing 4 there leaves both actors with data too short for a creature.
        if (std::string(c.pszName) == "stored data that are no creature")
            file[U32(file, 0x64) + 272 + 0x8C] = 4; // 4 bytes: no creature header fits
        CAreaWorld w({{"AR0100", file}});
        EXPECT_EQ(w.Load("AR0100"), nullptr);
        // A failed load must also leave the game's own table of areas without an entry, or a later
        // lookup would find a half-built area.
        EXPECT_EQ(w.world.Game().GetArea(CResRef("AR0100")), nullptr);
        // What the load built is gone with it.
        EXPECT_EQ(w.world.Objects().GetIdFromSequence(0), -1);
        w.world.ExpectNoHolds();
    }
    // Without its tile definitions an area does not load either.
    CAreaWorld w({});
    // The world was built from an empty list, so no tile definitions of this name go with the area
    // file.
    ASSERT_TRUE(w.world.Resources().Add("AR0300.ARE", Area("header wed=AR0300\n")));
    EXPECT_EQ(w.Load("AR0300"), nullptr);
}

// The header's save time marks the area as saved before. Its creatures then come from the stored
// data alone: B is kept, while A, which still names a creature file, is left out.
TEST(CGameArea, SkipsFileActorsOfASavedArea)
{
    CAreaWorld w({{"AR0100", Area("header wed=AR0100 saved=10\nactor name=A file=CREA\nactor name=B stored=64\n")}});
    CGameArea* pArea = w.Load("AR0100");
    ASSERT_NE(pArea, nullptr);
    EXPECT_EQ(ActorNames(SavedAreaFile(pArea)), (std::vector<std::string>{"B"}));
}

// A loaded creature stands in the list its animation names; a dead one whose animation keeps
// the body lies in the back list.
TEST(CGameArea, LoadedCreaturesJoinTheListTheirAnimationNames)
{
    CAreaWorld w({{"AR0100", Area("header wed=AR0100\n"
                                  "actor name=Alive x=100 y=100 file=CREA\n"
                                  "actor name=Body x=200 y=100 file=CREDEAD\n"
                                  "actor name=Bird x=300 y=100 file=CREBIRD\n"
                                  "actor name=DeadBird x=400 y=100 file=CREBIRDD\n")}});
    CGameArea* pArea = w.Load("AR0100");
    ASSERT_NE(pArea, nullptr);
    // A queued object shows up in its list only after a sort, and the walk below reads nothing but
    // the lists.
    pArea->SortVertLists();
    // Each creature's list, by where it stands.
    std::map<LONG, BYTE> aListAt;
    // Every actor has an x of its own, so x serves as the key of the map. Comparing whole maps
    // also catches a creature that is in no list at all.
    for (BYTE nList = 0; nList < CGameArea::LIST_COUNT; ++nList) {
        CPtrList& list = pArea->GetVertList(nList);
        for (POSITION pos = list.GetHeadPosition(); pos != nullptr;)
            if (CGameSprite* pSprite = w.world.Creature((LONG)(intptr_t)list.GetNext(pos)))
                aListAt[pSprite->m_pos.x] = nList;
    }
    const std::map<LONG, BYTE> aExpected = {
        {100, CGameObject::LIST_FRONT}, // alive
        {200, CGameObject::LIST_BACK},  // a body kept
        {300, CGameObject::LIST_TOP},   // a bird
        {400, CGameObject::LIST_TOP},   // a dead bird leaves no body
    };
    EXPECT_EQ(aListAt, aExpected);
}

// In a session the host keeps the areas, so a client's save must fail.
TEST(CGameArea, ClientWritesNothing)
{
    CAreaWorld w({{"AR0100", Area("header wed=AR0100\n")}});
    CGameArea* pArea = w.Load("AR0100");
    ASSERT_NE(pArea, nullptr);
    w.world.SetMode(CTestWorld::Mode::Client);
    // Both outputs start at values other than null and 0, so the checks prove that Marshal resets
    // them rather than leaving them alone. The pointer is never read through.
    BYTE* pData = reinterpret_cast<BYTE*>(1);
    DWORD nSize = 1;
    EXPECT_FALSE(pArea->Marshal(&pData, &nSize, FALSE));
    EXPECT_EQ(pData, nullptr);
    EXPECT_EQ(nSize, 0u);
}

// Changes one object of each of six kinds in memory, saves the area and looks for each change at
// its place in the saved record.
TEST(CGameArea, AreaObjectsWriteTheirStateBack)
{
    CAreaWorld w({{"AR0100", Area(s_pszFullArea)}});
    CGameArea* pArea = w.Load("AR0100");
    ASSERT_NE(pArea, nullptr);
    // Each object changed as the script actions change them.
    int nChanged = 0;
    for (BYTE nList = 0; nList < CGameArea::LIST_COUNT; ++nList) {
        CPtrList& list = pArea->GetVertList(nList);
        for (POSITION pos = list.GetHeadPosition(); pos != nullptr;) {
            CGameObject* pObject = w.world.Get((LONG)(intptr_t)list.GetNext(pos));
            if (CGameDoor* pDoor = dynamic_cast<CGameDoor*>(pObject)) {
                pDoor->m_dwFlags |= CGameDoor::FLAG_OPEN | CGameDoor::FLAG_FOUND;
            } else if (CGameTiledObject* pTiled = dynamic_cast<CGameTiledObject*>(pObject)) {
                // The file's flags=1 loads as the secondary state. Toggling goes back to the
                // primary one, so the saved flags are expected to be 0.
                EXPECT_EQ(pTiled->m_overlay.m_nRequestedState, CGameTiledObject::STATE_SECONDARY); // flags=1
                pTiled->Toggle();
            } else if (CGameTrigger* pRegion = dynamic_cast<CGameTrigger*>(pObject)) {
                pRegion->m_dwFlags |= CGameTrigger::FLAG_INACTIVE;
            } else if (CGameSpawning* pSpawn = dynamic_cast<CGameSpawning*>(pObject)) {
                pSpawn->m_nEnabled = 0;
            } else if (CGameStatic* pStatic = dynamic_cast<CGameStatic*>(pObject)) {
                pStatic->m_dwFlags |= CGameStatic::FLAG_FROZEN;
            } else if (CGameContainer* pContainer = dynamic_cast<CGameContainer*>(pObject)) {
                pContainer->m_dwFlags |= CGameContainer::FLAG_LOCKED;
                // Eight letters fill the field exactly, without a terminator, and the check on the
                // saved record reads back eight.
                memcpy(pContainer->m_scriptResRef, "CHESTSCR", 8);
            } else {
                // Other objects in the lists, such as creatures and sounds, are passed over before
                // the count goes up.
                continue;
            }
            ++nChanged;
        }
    }
    // Makes sure that every kind was met in the lists; otherwise an unchanged record would look
    // like a failure to save.
    EXPECT_EQ(nChanged, 6);
    const Bytes saved = SavedAreaFile(pArea);
    // Fetches the one record of a section. If there is none, the check fails and a zeroed record
    // of the right size is returned, so the reads that follow stay within bounds.
    auto record = [&](size_t nOffsetAt, size_t nCountAt, int nCountBytes, size_t nSize) {
        const std::vector<Bytes> aRecords = Records(saved, nOffsetAt, nCountAt, nCountBytes, nSize);
        EXPECT_EQ(aRecords.size(), 1u);
        return aRecords.empty() ? Bytes(nSize) : aRecords[0];
    };
    // The masks pick out just the bits set above, so other flags in the same field do not matter.
    // For the door, 0x101 covers both open and found.
    EXPECT_EQ(U32(record(0xB8, 0xB4, 4, 200), 0x28) & 0x101u, 0x101u);
    EXPECT_EQ(U32(record(0xC8, 0xC4, 4, 104), 0x28), 0u);
    EXPECT_EQ(U32(record(0x6C, 0x6A, 2, 196), 0x60) & 0x100u, 0x100u);
    EXPECT_EQ(U16(record(0x70, 0x74, 4, 200), 0x86), 0u);
    EXPECT_EQ(U32(record(0xC0, 0xBC, 4, 76), 0x34) & 0x8u, 0x8u);
    const Bytes chest = record(0x80, 0x84, 2, 192);
    EXPECT_EQ(U32(chest, 0x28) & 0x1u, 0x1u);
    EXPECT_EQ(std::string((const char*)&chest[0x48], 8), "CHESTSCR");
}

// A script of the area names regions, spawn points, sounds and statics as it names creatures;
// an object that leaves the area leaves the names with it.
TEST(CGameArea, ScriptsFindTheAreasObjectsByName)
{
    CAreaWorld w({{"AR0100", Area(s_pszFullArea)}});
    CGameArea* pArea = w.Load("AR0100");
    ASSERT_NE(pArea, nullptr);
    // Names are resolved from the view of an object in the area, so a creature is added to do the
    // looking.
    const LONG nActor = w.world.AddCreature(pArea, POINT{50, 50});
    CGameAIBase* pActor = w.world.Get<CGameAIBase>(nActor);
    struct Case {
        const char* pszName;
        BYTE nType;
    };
    const Case aCases[] = {
        {"Trap", CGameObject::TYPE_TRIGGER},
        {"Spawn1", CGameObject::TYPE_SPAWNING},
        {"Birds", CGameObject::TYPE_SOUND},
        {"Fire", CGameObject::TYPE_STATIC},
        {"Door1", CGameObject::TYPE_DOOR},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        CAIObjectType named;
        named.SetName(c.pszName);
        // Resolving turns the name into an object for this actor, and GetShareObject then returns
        // it with a share held.
        named.Resolve(pActor);
        CGameObject* pFound = named.GetShareObject(pActor, FALSE);
        ASSERT_NE(pFound, nullptr);
        EXPECT_EQ(pFound->GetObjectType(), c.nType);
        const LONG nId = pFound->GetId();
        // The share has to be given back for each object found, or the check for holds at the end
        // fails. The id is taken first, while the object is still held.
        w.world.Game().GetObjectArray().FreeShare(nId, CGameObjectArray::THREAD_ASYNCH, -1);
        pFound->RemoveFromArea();
        // Removal must clear the name as well; a name left in the table would lead scripts to an
        // object that is no longer in the area.
        EXPECT_EQ(pArea->GetObjectNameTable()->Find(c.pszName), nullptr);
    }
    w.world.ExpectNoHolds();
}
