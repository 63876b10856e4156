// The feat row's rank pips drawn on the memory back surface at 16 and 32 bits, pixel for pixel
// against a plain drawing of the row: a filled pip is "GUIPFC" frame 0, an empty one frame 1, and
// a pip the feat does not have leaves the surface as it was. The pips' values stand in for the
// screens' (their rules have tests of their own).
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/ui/CUIControlButtonFeatRank.h"
#include "Tarsen/ui/CUIPanel.h"
#include "support/GameApp.h"
#include "support/GameControlRows.h"
#include "support/OverrideFolder.h"
#include "support/UIFixture.h"
#include "support/VideoFixture.h"

namespace {

constexpr int PIPTEST_X = 100, PIPTEST_Y = 80, PIPTEST_SIDE = 12, PIPTEST_APART = 16;
constexpr DWORD PIPTEST_FIRST_ID = 36;
// Colours whose low bits are 0, so that 16 bits hold them exactly.
constexpr uint32_t PIPTEST_FILLED = 0xF80000, PIPTEST_EMPTY = 0x0000F8;

// What each pip control of the row shows: 0 nothing, 1 filled, 2 empty, by id - 36.
int s_aPips[5] = {};

class CFixedPip : public CUIControlButtonFeatRank {
public:
    using CUIControlButtonFeatRank::CUIControlButtonFeatRank;

protected:
    int GetPip() override { return s_aPips[m_nID - PIPTEST_FIRST_ID]; }
};

struct CPipRow {
    explicit CPipRow(WORD nDepth) : video(nDepth), nBpp(nDepth), app(GameApp(video))
    {
        AddGameAndCursor(app);
        COverrideFolder folder(video.Folder().Path(), app.cDimm);
        std::string sPanels = "panel 0 0 0 800 600\n";
        for (int n = 0; n < 5; ++n)
            sPanels += "button " + std::to_string(PIPTEST_FIRST_ID + n) + " " +
                       std::to_string(PIPTEST_X + PIPTEST_APART * n) + " " + std::to_string(PIPTEST_Y) + " " +
                       std::to_string(PIPTEST_SIDE) + " " + std::to_string(PIPTEST_SIDE) + " GUIPFC 0 0 0 0\n";
        const bool bOk =
            folder.Add("GUIPFC.BAM",
                       SolidCell(1, 2, PIPTEST_SIDE, PIPTEST_SIDE, 0, 0, {PIPTEST_FILLED, PIPTEST_EMPTY})) &&
            folder.Add("PIPS.SNU", PanelFileBytes(sPanels)) && folder.Load();
        EXPECT_TRUE(bOk);
        manager.Load(nullptr, CResRef("PIPS"), FALSE);
        EXPECT_TRUE(manager.m_bLoaded);
    }
    // Clears the back surface and draws the row.
    void Draw()
    {
        video.ClearBack();
        for (DWORD n = 0; n < 5; ++n) {
            CUIControlBase* pPip = manager.GetPanel(0)->GetControl(PIPTEST_FIRST_ID + n);
            ASSERT_NE(dynamic_cast<CFixedPip*>(pPip), nullptr);
            pPip->m_rClip = RECT{0, 0, CVideo::SCREENWIDTH, CVideo::SCREENHEIGHT};
            pPip->Render(TRUE);
        }
    }
    // The colour as the surface stores it.
    uint32_t Stored(uint32_t rgb) const
    {
        if (nBpp != 16)
            return rgb;
        return ((rgb >> 19) & 0x1F) << 11 | ((rgb >> 10) & 0x3F) << 5 | ((rgb >> 3) & 0x1F);
    }
    uint32_t Pixel(int x, int y) { return video.Pixel(CVIDORV_SURFACE_BACK, x, y) & (nBpp == 16 ? 0xFFFF : 0xFFFFFF); }

    CGameControlRowsScope rows{{{"PIPS", 0, 0, PIPTEST_FIRST_ID, PIPTEST_FIRST_ID + 4, &BuildGameControl<CFixedPip>}}};
    CVideoFixture video;
    WORD nBpp;
    CTarsenSarnic& app;
    CUIManager manager;
};

} // namespace

TEST(CUIControlButtonFeatRank, DrawsFilledAndEmptyPipsAndNothingElse)
{
    struct Case {
        const char* pszName;
        int aPips[5]; // by id 36-40; the pips count from the right (id 40 is pip 0)
    };
    const Case aCases[] = {
        {"a three-rank feat at rank 1: pip 0 filled, pips 3 and 4 untouched", {0, 0, 2, 2, 1}},
        {"a feat the creature cannot take at rank 0: no pips", {0, 0, 0, 0, 0}},
        {"a five-rank feat at rank 5", {1, 1, 1, 1, 1}},
    };
    for (WORD nBpp : {16, 32}) {
        SCOPED_TRACE(nBpp);
        CPipRow row(nBpp);
        if (!row.video.Ok())
            GTEST_SKIP() << "no headless display";
        for (const Case& c : aCases) {
            SCOPED_TRACE(c.pszName);
            memcpy(s_aPips, c.aPips, sizeof(s_aPips));
            row.Draw();
            int nWrong = 0;
            for (int y = PIPTEST_Y - 4; y < PIPTEST_Y + PIPTEST_SIDE + 4; ++y)
                for (int x = PIPTEST_X - 4; x < PIPTEST_X + 5 * PIPTEST_APART + 4; ++x) {
                    // The plain drawing: each pip's square in its frame's colour, black elsewhere.
                    uint32_t rgb = 0;
                    const int n = (x - PIPTEST_X) / PIPTEST_APART;
                    if (x >= PIPTEST_X && n < 5 && (x - PIPTEST_X) % PIPTEST_APART < PIPTEST_SIDE && y >= PIPTEST_Y &&
                        y < PIPTEST_Y + PIPTEST_SIDE)
                        rgb = c.aPips[n] == 1 ? PIPTEST_FILLED : c.aPips[n] == 2 ? PIPTEST_EMPTY : 0;
                    if (row.Pixel(x, y) != row.Stored(rgb) && ++nWrong <= 3)
                        ADD_FAILURE() << "at (" << x << ", " << y << "): " << std::hex << row.Pixel(x, y) << " for "
                                      << row.Stored(rgb);
                }
            EXPECT_EQ(nWrong, 0);
        }
    }
}
