// PlayedPanels.h — the sample's panels judged on a played program's photographs: each control of
// a panel the screen shows holds its caption or its picture, and lies inside its panel; and no
// text the screens asked for is missing from the talk table. Also the two inputs the played
// screen runs make: a change of screen waited for until it holds still, and a press on a button
// once it shows the pointer on it.
#pragma once
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <cstdio>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "fixtures/PanelWriter.h"
#include "support/FileBytes.h"
#include "support/PlayedProgram.h"
#include "support/TestPaths.h"

#if defined(VKR2_TEST_BINARY_PATH)

// A control of one of the sample's panel files at its window place (its panel's place plus its
// own), with its panel's box; a zero size when the file has no such control.
struct CSampleControl {
    uint32_t nPanel = 0, nControl = 0;
    int x = 0, y = 0, nWidth = 0, nHeight = 0;
    int nPanelX = 0, nPanelY = 0, nPanelWidth = 0, nPanelHeight = 0;
};

// A control that the screen legitimately draws bare in the state a run shows it (an empty list,
// an empty slot, a button the screen hides there), and why.
struct CBareControl {
    uint32_t nControl = 0;
    const char* pszWhy = "";
};

// The sample's panel file tools/sample/archives/<sFile>.panels; empty when it does not parse.
inline fixtures::PanelFile SamplePanelFile(const std::string& sFile)
{
    fixtures::PanelFile file;
    fixtures::ParsePanelDescription(ReadFileBytes(VKR2_SOURCE_DIR + "/tools/sample/archives/" + sFile + ".panels"),
                                    file);
    return file;
}

// The controls aIds of panel nPanel, in that order.
inline std::vector<CSampleControl> SampleControls(const std::string& sFile, uint32_t nPanel,
                                                  const std::vector<uint32_t>& aIds)
{
    const fixtures::PanelFile file = SamplePanelFile(sFile);
    std::vector<CSampleControl> aControls;
    for (uint32_t nId : aIds) {
        CSampleControl found{nPanel, nId};
        for (const fixtures::PanelRecord& panel : file.aPanels)
            for (const fixtures::PanelControl& control : panel.aControls)
                if (panel.nId == nPanel && control.nId == nId)
                    found = {nPanel,        nId,     panel.x + control.x, panel.y + control.y,
                             control.nWidth, control.nHeight, panel.x, panel.y, panel.nWidth, panel.nHeight};
        aControls.push_back(found);
    }
    return aControls;
}

// Every control of panel nPanel but the bare ones, in file order; empty when the file has no
// such panel.
inline std::vector<CSampleControl> SamplePanelControls(const std::string& sFile, uint32_t nPanel,
                                                       const std::vector<CBareControl>& aBare = {})
{
    std::vector<uint32_t> aIds;
    for (const fixtures::PanelRecord& panel : SamplePanelFile(sFile).aPanels)
        if (panel.nId == nPanel)
            for (const fixtures::PanelControl& control : panel.aControls)
                if (std::none_of(aBare.begin(), aBare.end(),
                                 [&](const CBareControl& bare) { return bare.nControl == control.nId; }))
                    aIds.push_back(control.nId);
    return SampleControls(sFile, nPanel, aIds);
}

// A control id as the panel files write it: the high ids (labels) in hexadecimal.
inline std::string SampleControlName(uint32_t nId)
{
    char szName[16];
    std::snprintf(szName, sizeof(szName), nId >= 0x10000000 ? "0x%08X" : "%u", (unsigned)nId);
    return szName;
}

// The colour (0xRRGGBB) of the sample's mosaic sName at a point of it, as tools/sample/art.txt
// draws it: its fill, under the last of its rectangles that covers the point; -1 when art.txt
// has no such mosaic or the point lies outside it.
inline long SampleMosaicColour(const std::string& sName, int x, int y)
{
    std::istringstream art(ReadFileBytes(VKR2_SOURCE_DIR + "/tools/sample/art.txt"));
    long nColour = -1;
    int nWidth = 0, nHeight = 0;
    for (std::string sLine; std::getline(art, sLine);) {
        std::istringstream fields(sLine);
        std::string sKind, sMosaic;
        int a = 0, b = 0, c = 0, d = 0, r = 0, g = 0, bl = 0;
        if (!(fields >> sKind >> sMosaic) || sMosaic != sName)
            continue;
        if (sKind == "mosaic" && fields >> a >> b >> r >> g >> bl) {
            nWidth = a, nHeight = b;
            nColour = x >= 0 && y >= 0 && x < a && y < b ? (long)(r << 16 | g << 8 | bl) : -1;
        } else if (sKind == "rect" && nColour >= 0 && fields >> a >> b >> c >> d >> r >> g >> bl && x >= a && y >= b &&
                   x < a + c && y < b + d) {
            nColour = (long)(r << 16 | g << 8 | bl);
        }
    }
    return nWidth > 0 && nHeight > 0 ? nColour : -1;
}

// The "text N missing from the talk table" lines of a log, one a line; empty when none is.
inline std::string MissingTexts(const std::string& sLog)
{
    std::string sFound;
    const std::regex missing("text [0-9]+ missing from the talk table");
    for (auto it = std::sregex_iterator(sLog.begin(), sLog.end(), missing); it != std::sregex_iterator(); ++it)
        sFound += it->str() + "\n";
    return sFound;
}

// A played program's window and what a run checks on it. The program must have mapped its
// window before one is made.
class CPlayedPanels {
public:
    explicit CPlayedPanels(CPlayedProgram& play)
        : m_play(play)
    {
        m_bPlaced = play.WindowOrigin(m_nOriginX, m_nOriginY);
    }
    // False when the window's place is not known.
    bool Placed() const { return m_bPlaced; }
    int OriginX() const { return m_nOriginX; }
    int OriginY() const { return m_nOriginY; }

    // The pixels of a window rectangle of a photograph.
    std::vector<unsigned> Region(const CPlayedShot& shot, int x, int y, int nWidth, int nHeight) const
    {
        std::vector<unsigned> a;
        for (int yy = y; yy < y + nHeight; ++yy)
            for (int xx = x; xx < x + nWidth; ++xx)
                a.push_back(shot.At(m_nOriginX + xx, m_nOriginY + yy));
        return a;
    }

    // An input that changes the screen: sent once, then the window's middle is watched until it
    // has changed and holds still. The photograph is kept as <pszWhat>.png. A screen that
    // animates part of the middle (the connection screen's torch) is watched in a rectangle
    // clear of it.
    CPlayedShot Changes(const std::function<void()>& input, const char* pszWhat, int x = 100, int y = 100,
                        int nWidth = 600, int nHeight = 400)
    {
        const std::vector<unsigned> aBefore = Region(m_play.Shoot(), x, y, nWidth, nHeight);
        input();
        std::vector<unsigned> aLast;
        const CPlayedShot shot = m_play.ShootUntil([&](const CPlayedShot& s) {
            std::vector<unsigned> a = Region(s, x, y, nWidth, nHeight);
            const bool bSettled = a != aBefore && a == aLast;
            aLast.swap(a);
            return bSettled;
        });
        EXPECT_NE(Region(shot, x, y, nWidth, nHeight), aBefore) << pszWhat;
        m_play.Keep(pszWhat);
        return shot;
    }

    // A loaded machine draws seconds behind the pointer: a press waits until the button shows
    // the pointer on it (GUIBUTT's lit face), as a person waits to see it light.
    void ClickLit(int x, int y)
    {
        auto lit = [&](const CPlayedShot& s) {
            int n = 0;
            for (int yy = y - 8; yy < y + 8; ++yy)
                for (int xx = x - 30; xx < x + 30; ++xx)
                    n += s.At(m_nOriginX + xx, m_nOriginY + yy) == 0xF0783C ? 1 : 0;
            return n > 200;
        };
        m_play.Move(x, y);
        m_play.ShootUntil(lit, 10);
        m_play.Click(x, y);
    }

    // A control that has no caption of its own shows what it does by its picture: its box holds
    // more than the one colour of a bare face. Waits for the screen's draw to reach them all;
    // a failure names each bare control and the control that is not in the file.
    void ExpectCaptioned(const char* pszWhat, const std::string& sFile, const std::vector<CSampleControl>& aControls)
    {
        auto drawn = [&](const CPlayedShot& shot, const CSampleControl& c) {
            return c.nWidth > 0 && shot.Colours(m_nOriginX + c.x, m_nOriginY + c.y, c.nWidth, c.nHeight) > 1;
        };
        const CPlayedShot shot = m_play.ShootUntil([&](const CPlayedShot& s) {
            return std::all_of(aControls.begin(), aControls.end(), [&](const CSampleControl& c) { return drawn(s, c); });
        }, 10);
        for (const CSampleControl& c : aControls)
            EXPECT_TRUE(drawn(shot, c)) << pszWhat << ": " << sFile << " panel " << c.nPanel << " control "
                                        << SampleControlName(c.nControl)
                                        << (c.nWidth > 0 ? " is a bare face" : " is not in the file");
    }
    void ExpectCaptioned(const char* pszWhat, const std::string& sFile, uint32_t nPanel, const std::vector<uint32_t>& aIds)
    {
        ExpectCaptioned(pszWhat, sFile, SampleControls(sFile, nPanel, aIds));
    }

    // The panel as the screen shows it: its own picture (its mosaic of tools/sample/art.txt) is
    // drawn where its file places it, every control but the bare ones holds its caption or
    // picture, and each lies inside its panel's box, which lies inside the 800 x 600 window.
    // The pointer is first moved onto the panel's ground, off every control, so that it neither
    // lights one nor stands in for its picture.
    void ExpectPanelShown(const char* pszWhat, const std::string& sFile, uint32_t nPanel,
                          const std::vector<CBareControl>& aBare = {})
    {
        const fixtures::PanelFile file = SamplePanelFile(sFile);
        const fixtures::PanelRecord* pPanel = nullptr;
        for (const fixtures::PanelRecord& panel : file.aPanels)
            pPanel = panel.nId == nPanel ? &panel : pPanel;
        ASSERT_NE(pPanel, nullptr) << pszWhat << ": " << sFile << " has no panel " << nPanel;
        const fixtures::PanelRecord& panel = *pPanel;
        EXPECT_TRUE(panel.x + panel.nWidth <= 800 && panel.y + panel.nHeight <= 600)
            << pszWhat << ": " << sFile << " panel " << nPanel << " stands outside the window";
        for (const CBareControl& bare : aBare)
            EXPECT_TRUE(std::any_of(panel.aControls.begin(), panel.aControls.end(),
                                    [&](const fixtures::PanelControl& c) { return c.nId == bare.nControl; }))
                << pszWhat << ": the bare control " << SampleControlName(bare.nControl) << " is not in " << sFile
                << " panel " << nPanel;
        const std::vector<std::pair<int, int>> aGround = GroundPoints(panel);
        if (!aGround.empty())
            m_play.Move(panel.x + aGround[0].first, panel.y + aGround[0].second);
        const std::vector<CSampleControl> aControls = SamplePanelControls(sFile, nPanel, aBare);
        for (const CSampleControl& c : aControls)
            EXPECT_TRUE(c.x >= c.nPanelX && c.y >= c.nPanelY && c.x + c.nWidth <= c.nPanelX + c.nPanelWidth &&
                        c.y + c.nHeight <= c.nPanelY + c.nPanelHeight)
                << pszWhat << ": " << sFile << " panel " << nPanel << " control " << SampleControlName(c.nControl)
                << " stands outside its panel";
        ExpectCaptioned(pszWhat, sFile, aControls);
        // Its ground shows its picture where the file places it (the pointer, standing on the
        // first ground point, is left out); a colour within a step or two of the picture's. A
        // busy machine may not yet have drawn the frame that holds the panel where an earlier
        // one stood with controls of its own in the same places: the photographs wait for it.
        if (panel.sMosaic.empty() || aGround.size() < 2)
            return;
        int nSeen = 0, nKnown = 0;
        const CPlayedShot last = m_play.ShootUntil([&](const CPlayedShot& shot) {
            GroundSeen(shot, panel, aGround, nSeen, nKnown);
            return nSeen * 10 >= nKnown * 9;
        }, 10);
        GroundSeen(last, panel, aGround, nSeen, nKnown);
        EXPECT_GE(nSeen * 10, nKnown * 9) << pszWhat << ": " << sFile << " panel " << nPanel << " shows its picture "
                                          << panel.sMosaic << " at " << nSeen << " of " << nKnown << " ground points";
    }

    // Waits (up to nSeconds) until the panel's ground shows its picture where its file places
    // it, as a person waits to see a pop-up before using it; false when it does not.
    bool WaitForPanel(const std::string& sFile, uint32_t nPanel, int nSeconds = 30)
    {
        const fixtures::PanelFile file = SamplePanelFile(sFile);
        for (const fixtures::PanelRecord& panel : file.aPanels)
            if (panel.nId == nPanel) {
                const std::vector<std::pair<int, int>> aGround = GroundPoints(panel);
                int nSeen = 0, nKnown = 0;
                m_play.ShootUntil([&](const CPlayedShot& shot) {
                    GroundSeen(shot, panel, aGround, nSeen, nKnown);
                    return nKnown > 0 && nSeen * 10 >= nKnown * 9;
                }, nSeconds);
                return nKnown > 0 && nSeen * 10 >= nKnown * 9;
            }
        return false;
    }

    // No text the screens asked for so far is missing from the talk table.
    void ExpectNoMissingTexts() const { EXPECT_EQ(MissingTexts(m_play.Log()), "") << m_play.Log(); }

private:
    // The panel's ground: points of its box at least 4 pixels from every control's.
    static std::vector<std::pair<int, int>> GroundPoints(const fixtures::PanelRecord& panel)
    {
        std::vector<std::pair<int, int>> aGround;
        for (int y = 2; y < panel.nHeight - 2; y += 6)
            for (int x = 2; x < panel.nWidth - 2; x += 6)
                if (std::none_of(panel.aControls.begin(), panel.aControls.end(), [&](const fixtures::PanelControl& c) {
                        return x >= c.x - 4 && y >= c.y - 4 && x < c.x + c.nWidth + 4 && y < c.y + c.nHeight + 4;
                    }))
                    aGround.push_back({x, y});
        return aGround;
    }
    // Of the ground points but the first (where the pointer may stand), those whose picture's
    // colour art.txt knows (nKnown) and those of them the photograph shows within a step or two
    // of it (nSeen).
    void GroundSeen(const CPlayedShot& shot, const fixtures::PanelRecord& panel,
                    const std::vector<std::pair<int, int>>& aGround, int& nSeen, int& nKnown) const
    {
        nSeen = nKnown = 0;
        for (size_t i = 1; i < aGround.size(); ++i) {
            const long nWant = SampleMosaicColour(panel.sMosaic, aGround[i].first, aGround[i].second);
            if (nWant < 0)
                continue;
            ++nKnown;
            const unsigned nGot = shot.At(m_nOriginX + panel.x + aGround[i].first, m_nOriginY + panel.y + aGround[i].second);
            auto near = [](unsigned a, unsigned b) { return (a > b ? a - b : b - a) <= 4; };
            nSeen += near(nGot >> 16, (unsigned)nWant >> 16) && near((nGot >> 8) & 0xFF, ((unsigned)nWant >> 8) & 0xFF) &&
                             near(nGot & 0xFF, (unsigned)nWant & 0xFF)
                         ? 1
                         : 0;
        }
    }

    CPlayedProgram& m_play;
    int m_nOriginX = 0, m_nOriginY = 0;
    bool m_bPlaced = false;
};

#endif // VKR2_TEST_BINARY_PATH
