// UIFixture.h — the game's application with a game object and a cursor, for interface tests:
// panel files and art written by the fixture writers into the override folder, a control
// that records what reaches it, a screen that hands its input and drawing to its manager,
// and control records made from one description line.
#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/game/COrvGame.h"
#include "Tarsen/screens/CScreenBase.h"
#include "Tarsen/ui/COrvCursor.h"
#include "Tarsen/ui/CUIControlBase.h"
#include "Tarsen/ui/CUIManager.h"
#include "Tarsen/ui/CUIPanel.h"
#include "fixtures/ImageWriter.h"
#include "fixtures/KeyFileWriter.h"
#include "fixtures/PanelWriter.h"
#include "fixtures/SaveFolderWriter.h"
#include "fixtures/WorldMapWriter.h"
#include "sarnic/res/CResUI.h"
#include "sarnic/video/CVidMode.h"
#include "support/FontFixture.h"
#include "support/GameApp.h"
#include "support/TestApplication.h"

// What reached the recording controls, as "<id> <call>" lines, in order.
inline std::vector<std::string>& UICalls()
{
    static std::vector<std::string> s_aCalls;
    return s_aCalls;
}

// Records its calls; takes presses as m_bTakes says (TRUE unless the id is odd).
class CRecordingControl : public CUIControlBase {
public:
    CRecordingControl(CUIPanel* pPanel, const UI_CONTROL_INFO* pInfo) : CUIControlBase(pPanel, pInfo)
    {
        m_bTakes = (m_nID % 2) == 0;
    }
    static BOOL CheckRecord(const UI_CONTROL_INFO& info, CString& sReason)
    {
        return CUIControlBase::CheckRecord(info, sReason);
    }
    void Note(const char* pszCall) { UICalls().push_back(std::to_string(m_nID) + " " + pszCall); }
    void KillFocus() override { Note("KillFocus"); }
    void SetFocus() override { Note("SetFocus"); }
    void OnMouseMove(LONG x, LONG y) override { Note("Move"); }
    BOOL OnLButtonDown(LONG x, LONG y) override
    {
        Note("LDown");
        if (m_nCaptureOnPress >= 0 && m_bTakes)
            GetManager()->SetCapture(this, (BYTE)m_nCaptureOnPress);
        return m_bTakes;
    }
    void OnLButtonUp(LONG x, LONG y) override { Note("LUp"); }
    BOOL OnLButtonDblClk(LONG x, LONG y) override
    {
        Note("DblClk");
        return m_bTakes;
    }
    BOOL OnRButtonDown(LONG x, LONG y) override
    {
        Note("RDown");
        return m_bTakes;
    }
    void OnRButtonUp(LONG x, LONG y) override { Note("RUp"); }
    void OnKeyDown(SHORT nKey) override { Note("Key"); }
    BOOL Draw(const RECT& rClip) override
    {
        ++m_nDraws;
        return TRUE;
    }

    BOOL m_bTakes = TRUE;
    int m_nCaptureOnPress = -1; // a capture kind taken when it takes a left press
    int m_nDraws = 0;
};

// Hands input, hover and drawing to its manager; the pointer's pressed flag follows the
// mouse buttons as the screens set it.
class CPanelScreen : public CScreenBase {
public:
    DWORD MouseForwarded() const override { return CSCREENBASE_MOUSE_ALL | CSCREENBASE_MOUSE_PRESS_LEFT; }
    void OnAsyncTick() override { m_cUIManager.UpdateHover(); }
    void OnSyncTick() override
    {
        m_cUIManager.Render();
        if (pVidMode != nullptr)
            pVidMode->Flip(TRUE);
    }
};

// A control record from one description line ("button ...", "label ...", "slider ...",
// "control ..."): its bytes stay with the object.
class CUIRecord {
public:
    explicit CUIRecord(const std::string& sLine)
    {
        fixtures::PanelFile file;
        std::string sError;
        EXPECT_TRUE(fixtures::ParsePanelDescription("panel 0 0 0 10 10\n" + sLine, file, &sError)) << sError;
        if (file.aPanels.empty() || file.aPanels[0].aControls.empty())
            return;
        m_aBytes = fixtures::WriteControlRecord(file.aPanels[0].aControls[0]);
        EXPECT_TRUE(CResUI::ReadControlInfo(m_aBytes.data(), (DWORD)m_aBytes.size(), m_info));
    }
    const UI_CONTROL_INFO* Info() const { return &m_info; }

private:
    fixtures::Bytes m_aBytes;
    UI_CONTROL_INFO m_info;
};

// One-colour cells: frame i of every sequence is a w x h block of palette index i + 1 with
// its centre at (nCenterX, nCenterY). Palette entry i + 1 is aColors[i].
inline fixtures::Bytes SolidCell(int nSequences, int nFrames, int w, int h, int nCenterX, int nCenterY,
                                 const std::vector<uint32_t>& aColors)
{
    fixtures::BamLayout layout;
    layout.aPalette.assign(256, 0x000000);
    layout.aPalette[0] = 0x00FF00;
    for (size_t i = 0; i < aColors.size() && i + 1 < 256; ++i)
        layout.aPalette[i + 1] = aColors[i];
    for (int f = 0; f < nFrames; ++f) {
        fixtures::BamFrame frame;
        frame.nWidth = w;
        frame.nHeight = h;
        frame.nCenterX = nCenterX;
        frame.nCenterY = nCenterY;
        frame.aPixels.assign((size_t)w * h, (uint8_t)(f + 1));
        layout.aFrames.push_back(frame);
    }
    for (int s = 0; s < nSequences; ++s) {
        std::vector<uint16_t> aCycle;
        for (int f = 0; f < nFrames; ++f)
            aCycle.push_back((uint16_t)f);
        layout.aCycles.push_back(aCycle);
    }
    return fixtures::WriteBam(layout);
}

// A mosaic of one colour (0x00RRGGBB).
inline fixtures::Bytes SolidMosaic(int w, int h, uint32_t rgb)
{
    fixtures::MosLayout layout;
    layout.grid.nWidth = w;
    layout.grid.nHeight = h;
    layout.grid.aPixels.assign((size_t)w * h, 1);
    layout.aPalette.assign(256, 0);
    layout.aPalette[1] = rgb;
    return fixtures::WriteMos(layout);
}


inline fixtures::Bytes PanelFileBytes(const std::string& sDescription,
                                      fixtures::PanelFault fault = fixtures::PanelFault::None)
{
    fixtures::PanelFile file;
    std::string sError;
    EXPECT_TRUE(fixtures::ParsePanelDescription(sDescription, file, &sError)) << sError;
    return fixtures::WritePanelFile(file, fault);
}

// The application's pointer position, as the input poll keeps it.
inline void SetPointer(LONG x, LONG y)
{
    g_pSarnic->m_csMouse.Lock();
    g_pSarnic->m_nMouseX = x;
    g_pSarnic->m_nMouseY = y;
    g_pSarnic->m_csMouse.Unlock();
}

// An application with a game object and a cursor, and an override folder that the test
// fills before it lists it (LoadKey).
class CUIFolderTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        AddGameAndCursor(App());
        m_sOverride = (m_app.Folder().Path() / "override").string() + "/";
        std::filesystem::create_directories(m_sOverride);
        UICalls().clear();
        WriteNewGameData();
    }
    // The world map and the starting game that a new game reads from the game's data.
    void WriteNewGameData()
    {
        fixtures::WorldMapDescription map;
        ASSERT_TRUE(fixtures::ParseWorldMap("map WMBACK 640 480 WMICONS\narea AR0100 7 10 10\n", map, nullptr));
        Write("WORLDMAP.WMP", fixtures::WriteWorldMap(map));
        Write("VELKARA2.GAM", fixtures::WriteSaveGameFile(fixtures::SaveFolderDescription{}));
    }
    void Write(const std::string& sName, const fixtures::Bytes& data)
    {
        ASSERT_TRUE(fixtures::WriteFile(m_sOverride + sName, data));
    }
    // The test font of FontFixture.h as "NORMAL".
    void WriteNormalFont()
    {
        fixtures::FontFiles font = TestFontFiles();
        Write("NORMAL.BAM", font.bam);
        Write("NORMAL.BAH", font.bah);
    }
    void LoadKey()
    {
        fixtures::KeyManifest manifest;
        manifest.aArchives.push_back({"data\\NONE.BIF", 0, 0x0001});
        std::string sKey = (m_app.Folder().Path() / "Sarnic.key").string();
        ASSERT_TRUE(fixtures::WriteFile(sKey, fixtures::WriteKeyFile(manifest)));
        CDimm& dimm = m_app.App().cDimm;
        ASSERT_TRUE(dimm.AddToDirectoryList(m_sOverride.c_str(), TRUE));
        ASSERT_TRUE(dimm.LoadKeyTable(sKey.c_str()));
    }
    CTarsenSarnic& App() { return static_cast<CTarsenSarnic&>(m_app.App()); }
    COrvGame& Game() { return *App().GetObjectGame(); }

    CTestApplication m_app;
    std::string m_sOverride;
};
