// ConnectionPanels.h — the connection screen on the sample set's "GUICONN" in a folder of
// its own, with the screens it hands over to; drawing is left out (no video mode), so frames
// and ticks make only their calls.
#pragma once
#include <string>

#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/screens/connection/CScreenConnection.h"
#include "Tarsen/screens/createchar/CScreenCreateChar.h"
#include "Tarsen/screens/load/CScreenLoad.h"
#include "Tarsen/screens/multiplayer/CScreenMultiPlayer.h"
#include "Tarsen/screens/singleplayer/CScreenSinglePlayer.h"
#include "Tarsen/screens/world/CScreenWorld.h"
#include "Tarsen/screens/CTarsenProjector.h"
#include "Tarsen/ui/CUIControlButton.h"
#include "Tarsen/ui/CUIControlTextDisplay.h"
#include "Tarsen/ui/CUIPanel.h"
#include "fixtures/PanelWriter.h"
#include "support/ConnectionSources.h"
#include "support/TestPaths.h"
#include "support/UIFixture.h"

class CScreenConnectionPanels : public CUIFolderTest {
protected:
    void SetUp() override
    {
        CUIFolderTest::SetUp();
        std::string sPanels;
        ASSERT_TRUE(fixtures::ReadTextFile(VKR2_SOURCE_DIR + "/tools/sample/archives/GUICONN.panels", sPanels));
        Write("GUICONN.SNU", PanelFileBytes(sPanels));
        Write("GUIBUTT.BAM", SolidCell(1, 3, 20, 20, 0, 0, {0x808080, 0xA0A0A0, 0x404040}));
        Write("START.MOS", SolidMosaic(8, 8, 0x466E96));
        Write("STARTN.MOS", SolidMosaic(8, 8, 0x0E1028));
        WriteNormalFont();
        LoadKey();
        App().m_pScreenConnection = &m_connection;
        App().m_pProjector = &m_projector;
        App().m_pScreenSinglePlayer = &m_single;
        App().m_pScreenLoad = &m_load;
        App().m_pScreenWorld = &m_world;
        App().m_pScreenCreateChar = &m_create;
        App().m_pScreenMultiPlayer = &m_multi;
        App().m_bFirstConnection = 1;
        // Drawing is the program test's: the frames here make only their calls.
        m_connection.pVidMode = nullptr;
        m_connection.OnInitialize();
    }
    void TearDown() override
    {
        App().m_pActiveEngine = nullptr;
        App().m_pScreenConnection = nullptr;
        App().m_pProjector = nullptr;
        App().m_pScreenSinglePlayer = nullptr;
        App().m_pScreenLoad = nullptr;
        App().m_pScreenWorld = nullptr;
        App().m_pScreenCreateChar = nullptr;
        App().m_pScreenMultiPlayer = nullptr;
    }
    std::string Ini() { return (m_app.Folder().Path() / "Velkara2.ini").string(); }
    CUIPanel* Panel(DWORD nId) { return m_connection.m_cUIManager.GetPanel(nId); }
    CUIControlButton* Button(DWORD nPanel, DWORD nId)
    {
        return dynamic_cast<CUIControlButton*>(Panel(nPanel)->GetControl(nId));
    }
    CString Text(DWORD nPanel)
    {
        auto* pText = dynamic_cast<CUIControlTextDisplay*>(Panel(nPanel)->GetControl(0));
        CString sAll;
        for (LONG i = 0; pText != nullptr && i < pText->GetLineCount(); ++i) {
            CString sLine;
            pText->GetLineText(i, sLine);
            sAll += sLine;
        }
        return sAll;
    }
    // Start-up as the program runs it: entry, activation, then frames and ticks in turn
    // until the countdown ends.
    void StartUp()
    {
        m_connection.PrepareEntry();
        m_connection.OnActivate();
        for (int i = 0; i < 3 && m_connection.m_nStartCountdown != -1; ++i) {
            m_connection.OnSyncTick();
            m_connection.OnAsyncTick();
        }
    }

    CConnectionSources m_sources;
    CScreenConnection m_connection;
    CTarsenProjector m_projector;
    CScreenSinglePlayer m_single;
    CScreenLoad m_load;
    CScreenWorld m_world;
    CScreenCreateChar m_create;
    CScreenMultiPlayer m_multi;
};

