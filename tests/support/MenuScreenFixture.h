// MenuScreenFixture.h — the title and party screens on the sample set's panel files: the
// panels written from tools/sample/archives, plain art for their buttons and scroll bars,
// the test font as "NORMAL", and the sample talk table opened as the game opens its own, so
// that labels read as the player reads them.
#pragma once
#include <gtest/gtest.h>

#include <fstream>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/game/COrvGame.h"
#include "fixtures/AreaWriter.h"
#include "fixtures/ByteAppend.h"
#include "fixtures/GameFileWriter.h"
#include "fixtures/MapWriter.h"
#include "fixtures/TlkWriter.h"
#include "platform/TimingTest.h"
#include "sarnic/network/CNetwork.h"
#include "support/TestPaths.h"
#include "Tarsen/ui/CUIControlTextDisplay.h"
#include "support/UIFixture.h"

class CMenuScreenTest : public CUIFolderTest {
protected:
    void SetUp() override
    {
        CUIFolderTest::SetUp();
        for (const char* pszCell : {"GUIBUTT", "GUIMENU", "GUICHECK", "GUIPORT", "GUINAME", "GUISBAR"})
            Write(std::string(pszCell) + ".BAM", SolidCell(6, 3, 20, 20, 0, 0, {0x808080, 0xA0A0A0, 0x404040}));
        WriteNormalFont();
    }
    // archives/<NAME>.panels of the sample set, as the game's panel file.
    void WriteSamplePanels(const std::string& sName)
    {
        std::string sPanels;
        ASSERT_TRUE(fixtures::ReadTextFile(VKR2_SOURCE_DIR + "/tools/sample/archives/" + sName + ".panels", sPanels));
        Write(sName + ".SNU", PanelFileBytes(sPanels));
    }
    // The sample's talk table, with the test's own texts added at their string references.
    void OpenSampleTalkTable(std::initializer_list<std::pair<DWORD, const char*>> aTexts = {})
    {
        OpenSampleTalkTableWith(aTexts);
    }
    // The same, the texts from any list of (string reference, text) pairs.
    template <class TTexts> void OpenSampleTalkTableWith(const TTexts& aTexts)
    {
        std::string sText, sError;
        std::vector<fixtures::TlkEntry> aEntries;
        ASSERT_TRUE(fixtures::ReadTextFile(VKR2_SOURCE_DIR + "/tools/sample/dialog.tlk.txt", sText));
        ASSERT_TRUE(fixtures::ParseTlkTable(sText, aEntries, &sError)) << sError;
        for (const auto& text : aTexts) {
            if (aEntries.size() <= text.first)
                aEntries.resize(text.first + 1);
            aEntries[text.first].sText = text.second;
            aEntries[text.first].nFlags |= 0x0001;
        }
        const std::string sTlk = (m_app.Folder().Path() / "dialog.tlk").string();
        ASSERT_TRUE(fixtures::WriteFile(sTlk, fixtures::WriteTlkFile(aEntries)));
        ASSERT_TRUE(App().m_tlkTable.AddTlkFile(sTlk.c_str(), 0, 0, TRUE));
    }
    // A text file under the game-data folder (a path below it may name a subfolder).
    void WriteText(const std::string& sName, const std::string& sText)
    {
        std::ofstream(m_app.Folder().Path() / sName, std::ios::binary) << sText;
    }
    // A small start area and the rules that name it, then the key loaded and the game made
    // again over it (the game reads its rule tables as it is made), marked as a new game.
    void WriteStartAreaAndMakeTheGame()
    {
        fixtures::WedFile wed;
        wed.aOverlays.push_back({40, 30});
        fixtures::MapLayout map;
        map.grid = fixtures::OpenFieldGrid(160, 160);
        map.nBitCount = 4;
        Write("AR0100.ARE", fixtures::WriteAreaFile(fixtures::AreaFile()));
        Write("AR0100.WED", fixtures::WriteWedFile(wed));
        Write("AR0100SR.BMP", fixtures::WriteMap(map));
        WriteText("override/STARTARE.2DA", "2DA V1.0\n0\n VALUE\nSTART_AREA AR0100\nSTART_XPOS 320\nSTART_YPOS 240\n");
        WriteText("override/STARTPOS.2DA", "2DA V1.0\n0\n 1 2 3 4 5 6\nSTART_XPOS 100 140 180 220 260 300\n"
                                           "START_YPOS 200 210 220 230 240 250\nSTART_ROT 0 0 0 0 0 0\n");
        LoadKey();
        delete App().m_pObjectGame;
        App().m_pObjectGame = new COrvGame;
        Game().InitGame();
        Game().m_bNewGame = 1;
    }
    // A session this machine hosts on the null provider, "Session", joined as pszPlayer; wrap
    // the call in ASSERT_NO_FATAL_FAILURE.
    void HostNullSession(const char* pszPlayer = "Player")
    {
        CNetwork& network = App().cNetwork;
        ASSERT_TRUE(network.EnumerateServiceProviders());
        ASSERT_TRUE(network.SelectServiceProvider(0));
        ASSERT_TRUE(network.InitializeConnection(TRUE));
        network.SetSessionName("Session");
        network.SetPlayerName(pszPlayer);
        ASSERT_TRUE(network.CreateSession());
        int nError = -1;
        ASSERT_TRUE(network.CreatePlayer(nError));
    }
    // No main thread draws in a suite: the waits for its frames run out on a clock that the
    // test's sleeps move, and a loading screen does not wait for a window to come back.
    void UseHandClock()
    {
        App().m_bSuspended = 0;
        TimingUseHandClock(TRUE, 5000);
        TimingSleepsAdvanceHandClock(TRUE);
    }
    // The machine's clock again, the session and its send watcher gone, no screen active.
    void EndHandClockAndSession()
    {
        TimingSleepsAdvanceHandClock(FALSE);
        TimingUseHandClock(FALSE);
        App().cNetwork.m_fnSendWatcher = nullptr;
        App().cNetwork.CloseSession(TRUE);
        App().m_pActiveEngine = nullptr;
    }
    static std::string Text(const CString& s) { return std::string(s.GetString()); }
    // Every item of a text display, one string each ("label: text" when it has a label).
    static std::vector<std::string> Items(CUIControlTextDisplay* pText)
    {
        std::vector<std::string> aItems;
        CString sLabel, sText;
        for (LONG n = 0; pText->GetItemText(n, sLabel, sText); ++n)
            aItems.push_back(sLabel.IsEmpty() ? Text(sText) : Text(sLabel) + ": " + Text(sText));
        return aItems;
    }
};
