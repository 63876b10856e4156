// A creature's sound for every machine and the trimming of its path's end, on paths of every
// length a peer may send.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Tarsen/creatures/CGameSprite.h"
#include "support/TestWorld.h"

namespace {
namespace SoundPathTests {

// Rows are stored from the highest y down in a grid 320 cells wide, so (10, 20) is 10 + 299 * 320
// = 95690. y must stay within 0 to 319 and x likewise, or the index lands in another row.
LONG SoundPathCell(LONG x, LONG y)
{
    return x + (319 - y) * 320;
}

// Cells (x0 + i, y) for i in 0 .. nCount - 1: the goal is the last.
std::vector<LONG> SoundPathRow(LONG x0, LONG y, int nCount)
{
    std::vector<LONG> aCells;
    for (int i = 0; i < nCount; ++i)
        aCells.push_back(SoundPathCell(x0 + i, y));
    return aCells;
}

} // namespace SoundPathTests
} // namespace

using namespace SoundPathTests;

TEST(CGameSprite_SoundPath, TrimsThePathEnd)
{
    CTestWorld world;
    CGameSprite& sprite = *world.Creature(world.AddCreature(world.AddArea("AR0001"), {50, 50}));
    struct Case {
        const char* pszName;
        std::vector<LONG> aPath;
        SHORT nUnits;
        WORD nCount;
        POINT ptStop;
        BYTE bTooShort;
    };
    // The count and the stop point are separate results. In the second row the count of 5 keeps
    // cells 10 to 14, while the stop is cell 15, one beyond them and two before the goal at 17. In
    // the long-step row the count stays 3 and the stop falls between path cells, at 20 - 3 = 17.
    // Points are cell numbers times 16 and 12.
    const std::vector<Case> aCases = {
        {"units 0 cut nothing", SoundPathRow(10, 20, 6), 0, 6, {15 * 16, 20 * 12}, 0},
        {"adjacent cells, units 1: three cells short", SoundPathRow(10, 20, 8), 1, 5, {15 * 16, 20 * 12}, 0},
        {"four cells, units 5: too short, 15 cells on past cell 1", SoundPathRow(10, 20, 4), 5, 3, {(12 - 15) * 16, 20 * 12}, 1},
        {"a long step moves the last cell", {SoundPathCell(10, 20), SoundPathCell(11, 20), SoundPathCell(20, 20)}, 1, 3, {17 * 16, 20 * 12}, 0},
        {"one cell is its own goal", {SoundPathCell(7, 9)}, 3, 1, {7 * 16, 9 * 12}, 1},
        {"repeated cells divide by nothing", {SoundPathCell(5, 5), SoundPathCell(5, 5), SoundPathCell(5, 5)}, 2, 3, {5 * 16, 5 * 12}, 1},
        {"a repeated goal is passed over",
         {SoundPathCell(1, 5), SoundPathCell(2, 5), SoundPathCell(3, 5), SoundPathCell(4, 5), SoundPathCell(5, 5), SoundPathCell(6, 5), SoundPathCell(6, 5)}, 1, 3, {4 * 16, 5 * 12}, 0},
        {"negative units cut nothing", SoundPathRow(10, 20, 4), -4, 4, {13 * 16, 20 * 12}, 0},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        // Trimming works on a writable path and may move its last cell, so the case's own cells
        // are copied first.
        std::vector<LONG> aPath = c.aPath;
        WORD nCount = (WORD)aPath.size();
        // Neither 0 nor 1, so a flag that TrimPathEnd leaves unwritten fails the comparison.
        BYTE bTooShort = 9;
        const POINT pt = sprite.TrimPathEnd(aPath.data(), nCount, c.nUnits, bTooShort);
        EXPECT_EQ(nCount, c.nCount);
        EXPECT_EQ(pt.x, c.ptStop.x);
        EXPECT_EQ(pt.y, c.ptStop.y);
        EXPECT_EQ(bTooShort, c.bTooShort);
    }
    // With a count of 0 the null path must not be read. The flag starts at 0, so the 1 expected
    // below has to be set by the call.
    WORD nNone = 0;
    BYTE bTooShort = 0;
    const POINT pt = sprite.TrimPathEnd(nullptr, nNone, 1, bTooShort);
    EXPECT_EQ(bTooShort, 1);
    EXPECT_EQ(pt.x, sprite.m_pos.x) << "no path: where it stands";
}

TEST(CGameSprite_SoundPath, SoundsGoToTheOtherMachines)
{
    CTestWorld world;
    CGameSprite& sprite = *world.Creature(world.AddCreature(world.AddArea("AR0001"), {50, 50}));
    const std::string sId = std::to_string(sprite.GetId());
    sprite.PlaySound(CResRef("ACT_09"));
    // An empty name is still sent: the second message has nothing between "sound" and "channel",
    // hence the two spaces there.
    sprite.PlaySound(CResRef());
    EXPECT_EQ(world.Messages(),
              (std::vector<std::string>{"CMessagePlaySound target " + sId + " source " + sId +
                                            " sound ACT_09 channel 14 second 1 kind 5",
                                        "CMessagePlaySound target " + sId + " source " + sId +
                                            " sound  channel 14 second 1 kind 5"}));
}
