// PlayedPanels.h — the sample's panels judged on a played program's photographs: each control of
// a panel the screen shows holds its caption or its picture, and lies inside its panel; and no
// text the screens asked for is missing from the talk table. Also the two inputs the played
// screen runs make: a change of screen waited for until it holds still, and a press on a button
// once it shows the pointer on it.
#pragma once
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <regex>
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
    // has changed and holds still. The photograph is kept as <pszWhat>.png.
    CPlayedShot Changes(const std::function<void()>& input, const char* pszWhat)
    {
        const std::vector<unsigned> aBefore = Region(m_play.Shoot(), 100, 100, 600, 400);
        input();
        std::vector<unsigned> aLast;
        const CPlayedShot shot = m_play.ShootUntil([&](const CPlayedShot& s) {
            std::vector<unsigned> a = Region(s, 100, 100, 600, 400);
            const bool bSettled = a != aBefore && a == aLast;
            aLast.swap(a);
            return bSettled;
        });
        EXPECT_NE(Region(shot, 100, 100, 600, 400), aBefore) << pszWhat;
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
            EXPECT_TRUE(drawn(shot, c)) << pszWhat << ": " << sFile << " panel " << c.nPanel << " control " << c.nControl
                                        << (c.nWidth > 0 ? " is a bare face" : " is not in the file");
    }
    void ExpectCaptioned(const char* pszWhat, const std::string& sFile, uint32_t nPanel, const std::vector<uint32_t>& aIds)
    {
        ExpectCaptioned(pszWhat, sFile, SampleControls(sFile, nPanel, aIds));
    }

    // The panel as the screen shows it: every control but the bare ones holds its caption or
    // picture, and each lies inside its panel's box, which lies inside the 800 x 600 window.
    void ExpectPanelShown(const char* pszWhat, const std::string& sFile, uint32_t nPanel,
                          const std::vector<CBareControl>& aBare = {})
    {
        const std::vector<CSampleControl> aControls = SamplePanelControls(sFile, nPanel, aBare);
        ASSERT_FALSE(aControls.empty()) << pszWhat << ": " << sFile << " has no panel " << nPanel;
        for (const CSampleControl& c : aControls) {
            EXPECT_TRUE(c.nPanelX >= 0 && c.nPanelY >= 0 && c.nPanelX + c.nPanelWidth <= 800 &&
                        c.nPanelY + c.nPanelHeight <= 600)
                << pszWhat << ": " << sFile << " panel " << nPanel << " stands outside the window";
            EXPECT_TRUE(c.x >= c.nPanelX && c.y >= c.nPanelY && c.x + c.nWidth <= c.nPanelX + c.nPanelWidth &&
                        c.y + c.nHeight <= c.nPanelY + c.nPanelHeight)
                << pszWhat << ": " << sFile << " panel " << nPanel << " control " << c.nControl
                << " stands outside its panel";
        }
        ExpectCaptioned(pszWhat, sFile, aControls);
    }

    // No text the screens asked for so far is missing from the talk table.
    void ExpectNoMissingTexts() const { EXPECT_EQ(MissingTexts(m_play.Log()), "") << m_play.Log(); }

private:
    CPlayedProgram& m_play;
    int m_nOriginX = 0, m_nOriginY = 0;
    bool m_bPlaced = false;
};

#endif // VKR2_TEST_BINARY_PATH
