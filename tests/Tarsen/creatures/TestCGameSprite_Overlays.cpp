// The spell-state overlays as the update steps them, and the splashes a hit starts: which cell
// and how many drop slots each kind brings, how long it lasts and how its drops are placed.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Tarsen/creatures/CGameSprite.h"
#include "support/DrawingWorld.h"

namespace {

// Three sequences of two frames.
const fixtures::AnimationCells s_overlayCells3x2{"OVLTEST", {""}, 3, 2, 4, 4, 2, 2, 0x10, 2};
// The drop cells: two sequences of four frames.
const fixtures::AnimationCells s_fireDrops{"FIREL", {""}, 2, 4, 4, 4, 2, 2, 0x20, 2};
const fixtures::AnimationCells s_electricDrops{"ELECTRL", {""}, 2, 4, 4, 4, 2, 2, 0x30, 2};
const fixtures::AnimationCells s_coldDrops{"COLDL", {""}, 2, 4, 4, 4, 2, 2, 0x40, 2};
const fixtures::AnimationCells s_neutralDrops{"NONE", {""}, 2, 4, 4, 4, 2, 2, 0x50, 2};
const fixtures::AnimationCells s_bloodSplash{"BLOODS", {""}, 1, 3, 4, 4, 2, 2, 0x60, 2};

std::string CellPlace(CVidCell& cell)
{
    return std::to_string(cell.m_nCurrentSequence) + ":" + std::to_string(cell.m_nCurrentFrame);
}

} // namespace

TEST(CGameSprite, OverlaysStepThroughTheirSequencesWhileTheirBitIsSet)
{
    CDrawingWorld w({s_overlayCells3x2});
    CGameSprite& sprite = w.Add();
    for (int k : {1, 26, 28})
        CDrawingWorld::Name(sprite.m_overlayCells[k], "OVLTEST");
    sprite.m_derivedStats.m_dwStateBits = (1u << 1) | (1u << 26) | (1u << 28);
    std::vector<std::string> aOne, aTwentySix;
    for (int i = 0; i < 6; ++i) {
        sprite.UpdateSpellStateOverlays();
        aOne.push_back(CellPlace(sprite.m_overlayCells[1]));
        aTwentySix.push_back(CellPlace(sprite.m_overlayCells[26]));
    }
    // Overlay 1 moves on to the next sequence at each end; the last one repeats.
    EXPECT_EQ(aOne, (std::vector<std::string>{"0:1", "1:0", "1:1", "2:0", "2:1", "2:0"}));
    // Overlay 26 plays its first sequence once, then sequence 2 over and over.
    EXPECT_EQ(aTwentySix, (std::vector<std::string>{"0:1", "2:0", "2:1", "2:0", "2:1", "2:0"}));

    // With their bits clear, 1 and 26 go back to sequence 0 and 28 to sequence 1.
    sprite.m_derivedStats.m_dwStateBits = 0;
    sprite.UpdateSpellStateOverlays();
    EXPECT_EQ(CellPlace(sprite.m_overlayCells[1]), "0:0");
    EXPECT_EQ(CellPlace(sprite.m_overlayCells[26]), "0:0");
    EXPECT_EQ(CellPlace(sprite.m_overlayCells[28]), "1:0");
}

TEST(CGameSprite, OverlayTwentyTwoShowsTheClearDriverBits)
{
    struct Case {
        const char* pszName;
        DWORD dwDriver;
        WORD nSequence;
        const char* pszSound;
    };
    const Case aCases[] = {
        {"all seven set", 0x7F0000, 0, "AFT_M15"},
        {"one clear", 0x7E0000, 1, "AFT_M15"},
        {"three clear", 0x0F0000, 3, "AFT_M16"},
        {"five clear", 0x030000, 5, "AFT_M17"},
        {"all clear", 0, 7, ""},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        CGameSprite sprite;
        sprite.m_derivedStats.m_dwStateBits = 1u << 22;
        sprite.m_derivedStats.m_dwVisualState = c.dwDriver;
        sprite.UpdateSpellStateOverlays();
        EXPECT_EQ(sprite.m_overlayCells[22].m_nCurrentSequence, c.nSequence);
        EXPECT_EQ(sprite.m_overlayCells[23].m_nCurrentSequence, c.nSequence);
        EXPECT_EQ(std::string(sprite.m_overlaySounds[22].GetResRef().FormatResRef().GetString()), c.pszSound);
    }
}

TEST(CGameSprite, SplashesBringTheirCellsAndDropSlots)
{
    struct Case {
        const char* pszName;
        BYTE nType;
        BYTE nKind;
        signed char nBase;
        BYTE nRandom;
        int nSlots;          // drop slots in all groups
        BYTE nCountdown;     // C = extra + F + 9
        DWORD dwFlags;
    };
    const Case aCases[] = {
        {"blood, kind 5", 0, 5, 0, 1, 0, 3 + 1 + 9, 0},
        {"fire, kind 0", 1, 0, -2, 4, 4 * 1, 3 + 4 + 9, 0x200},
        {"fire, kind 2", 1, 2, 0, 2, 4 * 1, 3 + 4 + 9, 0x200},
        {"electricity, kind 1", 2, 1, -1, 3, 4 * 1, 3 + 4 + 9, 0x200},
        {"cold, kind 2", 3, 2, 0, 1, 0, 3 + 4 + 9, 0x200},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        CDrawingWorld w({s_fireDrops, s_electricDrops, s_coldDrops, s_neutralDrops, s_bloodSplash});
        CGameSprite& sprite = w.Add();
        sprite.PlayBloodEffect(c.nType, c.nKind, 3, 0);
        EXPECT_EQ(sprite.m_nDropBase, c.nBase);
        EXPECT_EQ(sprite.m_nDropRandom, c.nRandom);
        EXPECT_EQ((int)sprite.m_aDropFrames.size(), c.nSlots);
        EXPECT_EQ(sprite.m_nSplashCountdown, c.nCountdown);
        EXPECT_EQ(sprite.m_dwSplashFlags, c.dwFlags);
    }
    // A neutral splash keeps the counts of the one before it.
    CDrawingWorld w({s_electricDrops, s_neutralDrops});
    CGameSprite& sprite = w.Add();
    sprite.PlayBloodEffect(2, 0, 0, 0);
    sprite.PlayBloodEffect(4, 0, 0, 0);
    EXPECT_EQ(sprite.m_nDropBase, -2);
    EXPECT_EQ(sprite.m_nDropRandom, 4);
    EXPECT_EQ(sprite.m_nDropSequences, 2);
}

TEST(CGameSprite, ABloodSplashNeedsAFigureThatBleedsAndABloodKind)
{
    struct Case {
        const char* pszName;
        BYTE nBloodColor;
        BYTE nKind;
        bool bSplash;
    };
    const Case aCases[] = {
        {"kind 5", 47, 5, true},      {"kind 7", 47, 7, true}, {"kind 2", 47, 2, false},
        {"kind 8", 47, 8, false},     {"no blood", 255, 5, false},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        CDrawingWorld w({s_bloodSplash});
        CGameSprite& sprite = w.Add();
        sprite.m_animation->m_bloodColor = c.nBloodColor;
        sprite.PlayBloodEffect(0, c.nKind, 0, 0);
        EXPECT_EQ(sprite.m_nSplashCountdown != 0, c.bSplash);
    }
}

TEST(CGameSprite, FireDropsArePlacedOneGroupATickWithinTheFigure)
{
    CDrawingWorld w({s_fireDrops});
    CGameSprite& sprite = w.Add();
    sprite.PlayBloodEffect(1, 2, 20, 0); // E 0, R 2: at most one drop a group
    int nPlaced = 0, nReseeds = 0;
    while (sprite.m_nSplashCountdown >= sprite.m_nDropGroups) {
        const int nGroup = (int)((w.m_world.Game().m_worldTime.m_gameTime / 2) % sprite.m_nDropGroups);
        sprite.UpdateSpellStateOverlays();
        ++w.m_world.Game().m_worldTime.m_gameTime;
        ++nReseeds;
        const WORD nFrame = sprite.m_aDropFrames[(size_t)nGroup];
        if (nFrame == 0xFFFF)
            continue;
        ++nPlaced;
        // Frame 0 of sequence 0 (fire has one), inside the middle third, the lower part.
        EXPECT_EQ(nFrame, 0);
        const POINT& pt = sprite.m_aDropOffsets[(size_t)nGroup];
        EXPECT_GE(pt.x, 20 / 3 - 10);
        EXPECT_LE(pt.x, 2 * 20 / 3 - 10);
        EXPECT_LE(pt.y, 40 - 35);
        EXPECT_GE(pt.y, 40 - 2 * 40 / 5 - 35);
    }
    EXPECT_GT(nPlaced, 0);
    EXPECT_LT(nPlaced, nReseeds);
    // The splash runs out and its tables go with it.
    while (sprite.m_nSplashCountdown > 0)
        sprite.UpdateSpellStateOverlays();
    sprite.UpdateSpellStateOverlays();
    EXPECT_TRUE(sprite.m_aDropFrames.empty());
}
