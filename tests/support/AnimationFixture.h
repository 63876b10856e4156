// AnimationFixture.h — a game world whose override folder holds animation cells, the five
// attack-timing tables and the colour-range bitmap, all from the animation writer.
#pragma once
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "Include/TarsenGlobals.h"
#include "Tarsen/animations/CGameAnimationType.h"
#include "fixtures/AnimationWriter.h"
#include "support/TestWorld.h"

class CAnimationFixture : public ::testing::Test {
protected:
    static constexpr uint8_t RANGE_BLUE = 200; // blue of every colour-range shade

    void SetUp() override { m_nSpriteMirror = g_nSpriteMirror; }
    void TearDown() override { g_nSpriteMirror = m_nSpriteMirror; }

    void AddCells(const fixtures::AnimationCells& cells)
    {
        for (const auto& file : fixtures::WriteAnimationCells(cells))
            ASSERT_TRUE(m_world.Resources().Add(file.first, file.second));
    }
    // Attack-timing table n (1-5): value (row x 7 + column) % 15 of nColumns columns.
    void AddTimingTable(int n, int nColumns)
    {
        std::vector<std::vector<uint8_t>> aRows(11, std::vector<uint8_t>((size_t)nColumns));
        for (int y = 0; y < 11; ++y)
            for (int x = 0; x < nColumns; ++x)
                aRows[y][x] = (uint8_t)((y * 7 + x) % 15);
        ASSERT_TRUE(m_world.Resources().Add("RNDBASE" + std::to_string(n) + ".BMP", fixtures::WriteIndexTable(aRows)));
    }
    // Loads the folder; the game object names its colour ranges again, as it does when built.
    void Load()
    {
        ASSERT_TRUE(m_world.Resources().Add("MPALETTE.BMP", fixtures::WriteColorRanges(40, RANGE_BLUE)));
        ASSERT_TRUE(m_world.Resources().Load());
        m_world.Game().m_rgbMasterBitmap.m_cResBitmap.SetResRef(CResRef("MPALETTE"), TRUE, FALSE);
    }
    static CString CellName(const CVidCell& cell) { return cell.m_cResCell.GetResRef().FormatResRef(); }
    // A row of a sequence table: the animation's id, the sequence asked, the one it answers,
    // the cell then shown and its cycle.
    struct SequenceRow {
        WORD nId, nSequence, nResult;
        const char* pszCell;
        WORD nCycle;
    };
    // Each row's animation (make builds it for the id) set to the row's sequence.
    template <class TMake> static void ExpectSequenceRows(const std::vector<SequenceRow>& aRows, TMake make)
    {
        for (const SequenceRow& c : aRows) {
            SCOPED_TRACE(::testing::Message() << std::hex << c.nId << std::dec << " sequence " << c.nSequence);
            auto p = make(c.nId);
            EXPECT_EQ(p->SetSequence(c.nSequence), c.nResult);
            EXPECT_EQ(CellName(*p->m_currentVidCell), CString(c.pszCell));
            EXPECT_EQ(p->m_currentVidCell->m_nCurrentSequence, c.nCycle);
        }
    }
    // Palette entry 4 + 12 x range + shade as MPALETTE gives it for the colour value.
    static bool HasRangeColor(const CVidPalette& palette, int nRange, int nValue)
    {
        for (int i = 0; i < 12; ++i) {
            const RGBQUAD& e = palette.GetPalette()[4 + 12 * nRange + i];
            if (e.rgbRed != nValue || e.rgbGreen != i || e.rgbBlue != RANGE_BLUE)
                return false;
        }
        return true;
    }

    CTestWorld m_world;
    int m_nSpriteMirror = 0;
};

// The frames Ready starts on after Walk in 30 tries, where a family starts it at random; each
// time Ready again at once starts at frame 0.
inline std::set<SHORT> ReadyStartsAfterWalk(CGameAnimationType& animation)
{
    std::set<SHORT> aStarts;
    for (int i = 0; i < 30; ++i) {
        animation.SetSequence(CGameAnimationType::SEQ_WALK);
        animation.SetSequence(CGameAnimationType::SEQ_READY);
        aStarts.insert(animation.GetCurrentFrame());
        animation.IncrementFrame();
        animation.SetSequence(CGameAnimationType::SEQ_READY);
        EXPECT_EQ(animation.GetCurrentFrame(), 0);
    }
    return aStarts;
}
