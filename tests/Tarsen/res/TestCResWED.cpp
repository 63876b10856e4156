// Tile layouts: the overlay, tilemap and door accessors and the tables refused at parse time.
#include <gtest/gtest.h>

#include "sarnic/core/CByteReader.h"
#include "Tarsen/res/CResWED.h"
#include "Tarsen/CTarsenSarnic.h"
#include "fixtures/GameFileWriter.h"
#include "support/OverrideApplication.h"

namespace {

// Reads the first 16-bit word of a table entry. The expectations use it as the entry's number
// within its own table. The pointer must not be null.
WORD WedFirstU16(const BYTE* p)
{
    CByteReader rd(p, 2);
    return rd.ReadU16();
}

// The first overlay is wider than high, 4 by 3, so swapping x and y would give different entries.
// The second has a single cell, and its numbering starts again at 0.
fixtures::WedFile TwoOverlays()
{
    fixtures::WedFile file;
    file.aOverlays = {{4, 3}, {1, 1}};
    file.nDoors = 2;
    return file;
}

} // namespace

TEST(CResWED, TilemapEntriesExistOnlyInsideTheOverlay)
{
    COverrideApplication folder;
    EXPECT_TRUE(folder.Add("AR0100.WED", fixtures::WriteWedFile(TwoOverlays())));
    EXPECT_TRUE(folder.Load());
    CResWED* pWed = folder.Get<CResWED>("AR0100", TARSEN_RESTYPE_WED);
    ASSERT_NE(pWed, nullptr);
    EXPECT_EQ(pWed->GetTilemapEntry(0, 0, 0), nullptr); // not parsed yet
    ASSERT_NE(pWed->Demand(), nullptr);

    struct Case {
        const char* pszName;
        DWORD nOverlay;
        // Signed, so that the cases can pass coordinates left of and above the overlay.
        int x, y;
        int nEntry; // -1: none
    };
    // Entries run row by row, index = y * width + x. With a width of 4, cell (1, 2) is 2 * 4 + 1 =
    // 9 and the last cell (3, 2) is 11. At x = 4 the formula would give 4, a valid entry of the
    // next row, so x must be checked by itself and not only the index.
    const Case aCases[] = {
        {"first cell", 0, 0, 0, 0},
        {"row by row", 0, 1, 2, 9},
        {"last cell", 0, 3, 2, 11},
        {"x at the width", 0, 4, 0, -1},
        {"y at the height", 0, 0, 3, -1},
        {"negative x", 0, -1, 0, -1},
        {"negative y", 0, 0, -1, -1},
        {"second overlay", 1, 0, 0, 0},
        {"second overlay past its width", 1, 1, 0, -1},
        {"overlay past the count", 2, 0, 0, -1},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        const BYTE* pEntry = pWed->GetTilemapEntry(c.nOverlay, c.x, c.y);
        if (c.nEntry < 0) {
            EXPECT_EQ(pEntry, nullptr);
        } else {
            ASSERT_NE(pEntry, nullptr);
            EXPECT_EQ(WedFirstU16(pEntry), c.nEntry);
            // Both accessors have to meet at the same record, which ties the formula to the plain
            // index.
            EXPECT_EQ(pWed->GetTilemapEntryByIndex(c.nOverlay, (DWORD)c.nEntry), pEntry);
        }
    }
    // 4 * 3 cells make entries 0 to 11.
    EXPECT_EQ(pWed->GetTilemapEntryByIndex(0, 12), nullptr);
    EXPECT_NE(pWed->GetOverlay(1), nullptr);
    EXPECT_EQ(pWed->GetOverlay(2), nullptr);
    DWORD nBytes = 0;
    const BYTE* pIndex = pWed->GetTileIndexTable(0, &nBytes);
    ASSERT_NE(pIndex, nullptr);
    // Twelve cells with one 16-bit index each need 24 bytes. The size may be larger, so this is a
    // lower bound.
    EXPECT_GE(nBytes, 24u);
    // Two bytes on is the second index.
    EXPECT_EQ(WedFirstU16(pIndex + 2), 1);

    EXPECT_EQ(pWed->GetDoorCount(), 2u);
    ASSERT_NE(pWed->GetDoor(1), nullptr);
    EXPECT_EQ(WedFirstU16(pWed->GetDoor(1)), 1);
    EXPECT_EQ(pWed->GetDoors(), pWed->GetDoor(0));
    EXPECT_EQ(pWed->GetDoor(2), nullptr);
    // 0x10001 cut to 16 bits is 1, so an index this large wraps onto an existing door and is not
    // refused.
    EXPECT_EQ(pWed->GetDoor(0x10001), pWed->GetDoor(1)); // the index is taken as 16 bits
    EXPECT_NE(pWed->GetDoorTileCells(), nullptr);
    EXPECT_NE(pWed->GetSecondaryTable(), nullptr);

    pWed->Release();
    EXPECT_EQ(pWed->GetTilemapEntry(0, 0, 0), nullptr);
    // The door count falls to 0 after Release, so a loop over the doors simply does nothing.
    EXPECT_EQ(pWed->GetDoorCount(), 0u);
    EXPECT_EQ(pWed->GetOverlay(0), nullptr);
}

TEST(CResWED, RefusesTablesOutsideTheFile)
{
    struct Case {
        const char* pszName;
        fixtures::WedFault fault;
    };
    const Case aCases[] = {
        {"BADVER", fixtures::WedFault::BadVersion},
        {"TRUNC", fixtures::WedFault::Truncated},
        {"OVERLAYS", fixtures::WedFault::OverlayCountPastEnd},
        {"TILEMAP", fixtures::WedFault::TilemapPastEnd},
        {"DOORS", fixtures::WedFault::DoorCountPastEnd},
        {"SECOND", fixtures::WedFault::SecondaryPastEnd},
    };
    COverrideApplication folder;
    // Each file starts from the same valid layout and carries one fault.
    for (const Case& c : aCases)
        EXPECT_TRUE(folder.Add(std::string(c.pszName) + ".WED", fixtures::WriteWedFile(TwoOverlays(), c.fault)));
    EXPECT_TRUE(folder.Load());
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        CResWED* pWed = folder.Get<CResWED>(c.pszName, TARSEN_RESTYPE_WED);
        ASSERT_NE(pWed, nullptr);
        EXPECT_EQ(pWed->Demand(), nullptr);
        // After a refusal no demand is held, and the accessors answer as for a layout that was not
        // parsed.
        EXPECT_EQ(pWed->GetDemands(), 0);
        EXPECT_EQ(pWed->GetOverlay(0), nullptr);
        EXPECT_EQ(pWed->GetDoorCount(), 0u);
    }
}
