// WorldScreenFixture.h — the world screen of a CTestWorld as a game starts it: the sample's
// panel file "GUIW08" (tools/sample/archives/GUIW08.panels through the panel writer) in the
// world's override folder, OnGameInit run, the screen made the application's world screen
// and the game marked in progress. Tick(n) runs n update passes of the world as the world
// screen does. The message window is m_screen.m_pMessageDisplay. One at a time.
#pragma once
#include <gtest/gtest.h>

#include <string>

#include "Tarsen/screens/world/CScreenWorld.h"
#include "Tarsen/ui/CUIControlTextDisplay.h"
#include "fixtures/ByteAppend.h"
#include "fixtures/PanelWriter.h"
#include "support/TestPaths.h"
#include "support/TestWorld.h"

// The sample's description of the world screen's panels at that suffix ("08" or "10").
inline std::string WorldScreenPanelDescription(const char* pszSuffix = "08")
{
    std::string sText;
    EXPECT_TRUE(fixtures::ReadTextFile(VKR2_SOURCE_DIR + "/tools/sample/archives/GUIW" + pszSuffix + ".panels", sText));
    return sText;
}

// The panel file written from the description.
inline fixtures::Bytes WorldScreenPanelFile(const char* pszSuffix = "08")
{
    fixtures::PanelFile file;
    std::string sError;
    EXPECT_TRUE(fixtures::ParsePanelDescription(WorldScreenPanelDescription(pszSuffix), file, &sError)) << sError;
    return fixtures::WritePanelFile(file);
}

class CWorldScreenFixture {
public:
    // The panel file is added to the world's override folder. bStart: Start(true) at once;
    // otherwise the owner calls Start once it has loaded the folder itself (a second Load of
    // the same folder is refused).
    explicit CWorldScreenFixture(CTestWorld& world, bool bStart = true) : m_world(world)
    {
        EXPECT_TRUE(world.Resources().Add("GUIW08.SNU", WorldScreenPanelFile("08")));
        world.App().m_pScreenWorld = &m_screen;
        world.Game().m_bGameRunning = 1;
        if (bStart)
            Start(true);
    }
    // bLoad: the override folder is loaded here; one loaded already (the panel file added
    // after it) gets the panel file as a temporary key. Then the screen's OnGameInit.
    void Start(bool bLoad)
    {
        if (bLoad) {
            CDimm& dimm = m_world.Resources().Dimm();
            const std::string& sPath = m_world.Resources().Folder().Path();
            if (dimm.GetDirectoryIndex(sPath.c_str()) == DIMM_NOT_IN_DIRECTORY_LIST) {
                EXPECT_TRUE(m_world.Resources().Load());
            } else if (dimm.m_cKeyTable.Find(CResRef("GUIW08"), 1002) == nullptr) {
                EXPECT_TRUE(dimm.AddTemporaryKey(sPath.c_str(), CResRef("GUIW08"), 1002));
            }
        }
        m_bStarted = true;
        m_screen.OnGameInit();
        EXPECT_NE(m_screen.m_pMessageDisplay, nullptr) << "the command panel's message window";
    }
    ~CWorldScreenFixture()
    {
        // The game object of the world is not torn down by a game's end here.
        m_world.Game().m_bGameRunning = 0;
        if (m_world.App().m_pScreenWorld == &m_screen)
            m_world.App().m_pScreenWorld = nullptr;
    }
    CWorldScreenFixture(const CWorldScreenFixture&) = delete;
    CWorldScreenFixture& operator=(const CWorldScreenFixture&) = delete;

    // n update passes: the application's update counter and the world screen's tick.
    void Tick(int n = 1)
    {
        for (int i = 0; i < n; ++i) {
            ++m_world.App().m_nUpdateCount;
            m_screen.AsynchronousUpdate(TRUE);
        }
    }
    CUIControlTextDisplay& Log() { return *m_screen.m_pMessageDisplay; }

    CTestWorld& m_world;
    CScreenWorld m_screen;
    bool m_bStarted = false;
};
