// Hands arbitrary bytes to the panel-file kind as loaded data and walks the first controls
// of every panel (a panel may claim 65535, which would make each run slow for nothing). The
// text displays and scroll bars among them are built, and the input from the control table on
// drives them: texts to display and the scroll, hover, removal and thumb calls.
// Then the same bytes as a screen's panel file on the program's own path: the interface
// manager loads it with every control id made a button, a toggle, an auto-repeat button, a
// slider, a label, an edit and a scroll-linked multi-line edit in turn, draws it into a headless
// 16-bit display, gives its buttons and labels texts taken from the input, and draws it again.
// Then the same bytes under the name of one of the game's panel files, picked by the input's
// first byte, through the game's own control table, its number pairs fed from the input and
// its per-tick controls run. Last, the world screen's panel file with
// its ids shuffled by the input, through the screen's start of a game and one frame.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "Tarsen/game/COrvGame.h"
#include "Tarsen/screens/world/CScreenWorld.h"
#include "Tarsen/ui/COrvCursor.h"
#include "Tarsen/ui/CUIControlButton.h"
#include "Tarsen/ui/CUIControlButtonAutoRepeat.h"
#include "Tarsen/ui/CUIControlButtonToggle.h"
#include "Tarsen/ui/CUIControlEdit.h"
#include "Tarsen/ui/CUIControlEditMultiLineScrolled.h"
#include "Tarsen/ui/CUIControlLabel.h"
#include "Tarsen/ui/CUIControlNumberPair.h"
#include "Tarsen/ui/CUIControlScrollBar.h"
#include "Tarsen/screens/options/CUIControlSlider.h"
#include "Tarsen/ui/CUIControlTextDisplay.h"
#include "Tarsen/ui/CUIManager.h"
#include "Tarsen/ui/CUIPanel.h"
#include "Tarsen/ui/CreateGameControl.h"
#include "fixtures/ImageWriter.h"
#include "fixtures/PanelWriter.h"
#include "platform/Profile.h"
#include "platform/Rect.h"
#include "platform/Window.h"
#include "sarnic/res/CResUI.h"
#include "sarnic/video/CVideo.h"
#include "support/FontFixture.h"
#include "support/GameApp.h"
#include "support/OverrideFolder.h"
#include "support/TestApplication.h"
#include "support/TestPaths.h"
#include "support/TestDisplay.h"

namespace {

const char* const FUZZCRESUI_FILE = "FUZZUI";

// Screens give their auto-repeat buttons the step; here it does nothing.
class CFuzzAutoRepeat : public CUIControlButtonAutoRepeat {
public:
    using CUIControlButtonAutoRepeat::CUIControlButtonAutoRepeat;
    void OnAutoRepeat() override {}
};

template <class T> const CGameControlRow s_aRows[] = {{FUZZCRESUI_FILE, 0, 0xFFFFFFFF, 0, 0xFFFFFFFF,
                                                       &BuildGameControl<T>}};

// One-colour art under the names the seeds use: "B" three frames, "K" a knob, "M" a mosaic.
fixtures::Bytes Cell(int nFrames, int w, int h)
{
    fixtures::BamLayout layout;
    layout.aPalette.assign(256, 0x406080);
    layout.aPalette[0] = 0x00FF00;
    for (int f = 0; f < nFrames; ++f)
        layout.aFrames.push_back({w, h, w / 2, h / 2, std::vector<uint8_t>((size_t)w * h, (uint8_t)(f + 1)), true});
    std::vector<uint16_t> aCycle;
    for (int f = 0; f < nFrames; ++f)
        aCycle.push_back((uint16_t)f);
    layout.aCycles = {aCycle};
    return fixtures::WriteBam(layout);
}

// SDL's headless drivers, named before the application opens SDL.
struct CHeadless {
    CHeadless()
    {
        setenv("SDL_VIDEODRIVER", "dummy", 0);
        setenv("SDL_AUDIODRIVER", "dummy", 0);
    }
};

// The application with a game object, a cursor and a headless display, made once.
struct CFuzzWorld {
    CFuzzWorld()
    {
        CTarsenSarnic& app = GameApp(m_app);
        app.m_pObjectGame = new COrvGame;
        app.m_pCursor = new COrvCursor;
        COverrideFolder folder(m_app.Folder().Path(), app.cDimm);
        fixtures::FontFiles font = TestFontFiles();
        fixtures::MosLayout mosaic;
        mosaic.grid.nWidth = 64;
        mosaic.grid.nHeight = 32;
        mosaic.grid.aPixels.assign(64 * 32, 1);
        mosaic.aPalette.assign(256, 0x203040);
        m_sPath = folder.Path() + FUZZCRESUI_FILE + ".SNU";
        m_sFolder = folder.Path();
        for (const char* pszFile : fixtures::PANEL_GAME_FILES)
            if (!folder.Add(std::string(pszFile) + ".SNU", fixtures::Bytes(16, 0)))
                return;
        // The panel file must be listed; each run rewrites it.
        if (!folder.Add(std::string(FUZZCRESUI_FILE) + ".SNU", fixtures::Bytes(16, 0)) ||
            !folder.Add("B.BAM", Cell(3, 40, 20)) || !folder.Add("K.BAM", Cell(3, 8, 16)) ||
            !folder.Add("M.MOS", fixtures::WriteMos(mosaic)) || !folder.Add("NORMAL.BAM", font.bam) ||
            !folder.Add("NORMAL.BAH", font.bah) || !folder.Load())
            return;
        OpenTestDisplay(app, "FuzzCResUI", 16, m_bOk);
    }
    ~CFuzzWorld() { CloseTestDisplay(GameApp(m_app)); }

    CHeadless m_headless;
    CTestApplication m_app;
    std::string m_sPath;
    std::string m_sFolder;
    BOOL m_bOk = FALSE;
};

CFuzzWorld& World()
{
    // Made at the first run, after every other static, so it goes first at exit.
    static CFuzzWorld s_world;
    return s_world;
}

// One call per command byte; texts take a length byte and that many bytes.
void Drive(CUIPanel& panel, const uint8_t* pData, size_t nSize)
{
    std::vector<CUIControlTextDisplay*> aDisplays;
    std::vector<CUIControlScrollBar*> aBars;
    for (CUIControlBase* pControl : panel.GetControls()) {
        if (auto* pDisplay = dynamic_cast<CUIControlTextDisplay*>(pControl))
            aDisplays.push_back(pDisplay);
        if (auto* pBar = dynamic_cast<CUIControlScrollBar*>(pControl))
            aBars.push_back(pBar);
    }
    if (aDisplays.empty() && aBars.empty())
        return;
    for (size_t i = 0; i < nSize;) {
        const uint8_t nCommand = pData[i++];
        const uint8_t nArgument = i < nSize ? pData[i] : 0;
        CUIControlTextDisplay* pDisplay = aDisplays.empty() ? nullptr : aDisplays[nCommand % aDisplays.size()];
        CUIControlScrollBar* pBar = aBars.empty() ? nullptr : aBars[nCommand % aBars.size()];
        switch ((nCommand >> 4) % 8) {
        case 0: {
            size_t nLength = nArgument;
            ++i;
            nLength = nLength < nSize - std::min(i, nSize) ? nLength : nSize - std::min(i, nSize);
            CString sText(std::string((const char*)pData + std::min(i, nSize), nLength));
            i += nLength;
            if (pDisplay != nullptr) {
                pDisplay->m_bLabelIndent = nCommand & 1;
                pDisplay->m_nIndentedLines = (nCommand >> 1) & 3;
                pDisplay->DisplayString(nCommand & 2 ? "Label" : "", sText, 0, 0, nArgument, nCommand & 4, nCommand & 8);
            }
            break;
        }
        case 1:
            if (pDisplay != nullptr)
                (nCommand & 1) ? pDisplay->ScrollUp(nArgument) : pDisplay->ScrollDown(nArgument | (nCommand << 24));
            ++i;
            break;
        case 2:
            if (pDisplay != nullptr) {
                (nCommand & 1) ? pDisplay->StartScrollUp() : pDisplay->StartScrollDown();
                for (int n = 0; n < (nArgument & 31); ++n)
                    pDisplay->OnMouseHover(FALSE);
            }
            ++i;
            break;
        case 3:
            if (pDisplay != nullptr && pDisplay->FindItemByIndex(nArgument) != nullptr)
                pDisplay->RemoveString(pDisplay->FindItemByIndex(nArgument));
            ++i;
            break;
        case 4:
            if (pBar != nullptr) {
                pBar->UpdateScrollBar(nArgument, nCommand, nCommand & 15);
                pBar->OnThumbDrag();
                (nCommand & 1) ? pBar->OnPageUp(CUICONTROLSCROLLBAR_PAGE) : pBar->OnPageDown(nArgument);
            }
            ++i;
            break;
        case 5:
            if (pDisplay != nullptr) {
                POSITION pos = pDisplay->GetItemPosAt(nArgument);
                if (pos != nullptr) {
                    pDisplay->HighlightItem(pos);
                    pDisplay->SetItemTextColor(pos, nCommand);
                    pDisplay->GetItemLineCount(pos);
                }
                pDisplay->OnMouseMove(pDisplay->m_nX, pDisplay->m_nY + nArgument);
                pDisplay->OnLButtonUp(pDisplay->m_nX, pDisplay->m_nY + nArgument);
            }
            ++i;
            break;
        case 6:
            if (pDisplay != nullptr && aDisplays.size() > 1)
                pDisplay->CopyDisplayState(aDisplays[nArgument % aDisplays.size()]);
            else if (pDisplay != nullptr)
                (nCommand & 1) ? pDisplay->ScrollToBottom() : pDisplay->RemoveAll();
            ++i;
            break;
        default:
            // Presses in the track only: an arrow's press plays a sound.
            if (pBar != nullptr && pBar->m_nTrackLength > 0) {
                const LONG y = pBar->TrackTop() + nArgument % pBar->m_nTrackLength;
                pBar->OnLButtonDown(pBar->m_nX + 1, y);
                pBar->OnMouseMove(pBar->m_nX + 1, y - nCommand);
                pBar->OnLButtonUp(pBar->m_nX + 1, y);
                pBar->GetManager()->ReleaseCapture();
            }
            ++i;
            break;
        }
    }
}

// The bytes as loaded panel data: every panel's first controls read; its text displays and
// scroll bars built and driven by the input after the control table.
void WalkResource(const uint8_t* pData, size_t nSize)
{
    CResUI ui;
    ui.m_pData = new BYTE[nSize + 1];
    std::memcpy(ui.m_pData, pData, nSize);
    ui.m_nResSize = (DWORD)nSize;
    ui.m_dwFlags = CRES_LOADED;
    if (ui.Demand() == nullptr)
        return;
    CUIManager manager;
    manager.m_bLoaded = TRUE;
    UI_CONTROL_INFO info;
    // The commands follow the control table (the writer puts it last).
    uint64_t nCommands = nSize >= 16 ? (pData[12] | pData[13] << 8 | pData[14] << 16 | (uint64_t)pData[15] << 24) : nSize;
    for (DWORD nPanel = 0; nPanel < ui.GetPanelCount(); ++nPanel)
        nCommands += (uint64_t)CRESUI_CONTROL_ENTRY_BYTES * ui.GetControlCount(nPanel);
    for (DWORD nPanel = 0; nPanel < ui.GetPanelCount(); ++nPanel) {
        std::unique_ptr<CUIPanel> pPanel = std::make_unique<CUIPanel>(&manager, ui.GetPanel(nPanel));
        for (DWORD nControl = 0; nControl < ui.GetControlCount(nPanel) && nControl < 256; ++nControl) {
            if (!ui.GetControlInfo(nPanel, nControl, info))
                continue;
            if (info.nKind == 5)
                pPanel->AddControl(BuildGameControl<CUIControlTextDisplay>(pPanel.get(), &info));
            else if (info.nKind == 7)
                pPanel->AddControl(BuildGameControl<CUIControlScrollBar>(pPanel.get(), &info));
        }
        ui.GetControlInfo(nPanel, (DWORD)ui.GetControlCount(nPanel) - 1, info);
        if (nCommands < nSize)
            Drive(*pPanel, pData + nCommands, nSize - (size_t)nCommands);
    }
    ui.Release();
}

// Loads, draws, sets texts from the input's last bytes, draws again.
template <class T> void LoadAs(CFuzzWorld& world, const CString& sText)
{
    AddGameControlRows(s_aRows<T>, 1);
    {
        CUIManager manager;
        manager.Load(nullptr, CResRef(FUZZCRESUI_FILE), FALSE);
        manager.InvalidateRect(nullptr);
        manager.Render();
        for (CUIPanel* pPanel : manager.GetPanels())
            for (CUIControlBase* pControl : pPanel->GetControls()) {
                if (auto* pButton = dynamic_cast<CUIControlButton*>(pControl))
                    pButton->SetText(sText);
                else if (auto* pLabel = dynamic_cast<CUIControlLabel*>(pControl))
                    pLabel->SetText(sText);
                else if (auto* pEdit = dynamic_cast<CUIControlEdit*>(pControl))
                    pEdit->SetText(sText);
            }
        manager.Render();
    }
    RemoveGameControlRows(s_aRows<T>);
    // The next run reads the file afresh.
    CDimm& dimm = world.m_app.App().cDimm;
    CRes* pRes = dimm.GetResObject(CResRef(FUZZCRESUI_FILE), 1002, FALSE);
    if (pRes != nullptr) {
        dimm.Dump(pRes, TRUE, FALSE);
        dimm.ReleaseResObject(pRes);
    }
}

// The bytes as the game's panel file the first byte names, built by the game's table.
void LoadAsGameFile(CFuzzWorld& world, const uint8_t* pData, size_t nSize)
{
    if (nSize == 0)
        return;
    const char* pszFile = fixtures::PANEL_GAME_FILES[pData[0] % fixtures::PANEL_GAME_FILE_COUNT];
    if (!fixtures::WriteFile(world.m_sFolder + pszFile + ".SNU", fixtures::Bytes(pData, pData + nSize)))
        return;
    {
        CUIManager manager;
        manager.Load(nullptr, CResRef(pszFile), FALSE);
        manager.InvalidateRect(nullptr);
        manager.Render();
        // The side bar's number pairs take values from the input, the per-tick controls (the
        // hit-point bars) their tick, and everything is drawn again.
        size_t nNext = 1;
        auto value = [&] {
            DWORD n = 0;
            for (int i = 0; i < 4; ++i)
                n = n << 8 | (nNext < nSize ? pData[nNext++] : 0xFF);
            return n;
        };
        for (CUIPanel* pPanel : manager.GetPanels())
            for (CUIControlBase* pControl : pPanel->GetControls())
                if (auto* pPair = dynamic_cast<CUIControlNumberPair*>(pControl)) {
                    pPair->SetFirstPair(value(), value());
                    pPair->SetSecondPair(value(), value());
                }
        manager.UpdateHover();
        manager.InvalidateRect(nullptr);
        manager.Render();
    }
    CDimm& dimm = world.m_app.App().cDimm;
    CRes* pRes = dimm.GetResObject(CResRef(pszFile), 1002, FALSE);
    if (pRes != nullptr) {
        dimm.Dump(pRes, TRUE, FALSE);
        dimm.ReleaseResObject(pRes);
    }
}

// The world screen's own panel files (the sample's GUIW08 and GUIW10, chosen by the panel
// suffix) with their panel ids and each panel's control ids shuffled by the input, loaded at
// a game's start and drawn once.
void LoadAsWorldScreen(CFuzzWorld& world, const uint8_t* pData, size_t nSize, const char* pszSuffix)
{
    static const auto s_read = [](const char* pszFrom) {
        fixtures::PanelFile file;
        std::string sText;
        if (fixtures::ReadTextFile(VKR2_SOURCE_DIR + "/tools/sample/archives/GUIW" + pszFrom + ".panels", sText))
            fixtures::ParsePanelDescription(sText, file);
        return file;
    };
    static const fixtures::PanelFile s_sample08 = s_read("08");
    static const fixtures::PanelFile s_sample10 = s_read("10");
    const std::string sSuffix = pszSuffix;
    fixtures::PanelFile file = sSuffix == "10" ? s_sample10 : s_sample08;
    size_t nNext = 0;
    auto draw = [&](size_t nCount) { return nNext < nSize ? pData[nNext++] % nCount : 0; };
    for (size_t k = file.aPanels.size(); k > 1; --k)
        std::swap(file.aPanels[k - 1].nId, file.aPanels[draw(k)].nId);
    for (fixtures::PanelRecord& panel : file.aPanels)
        for (size_t k = panel.aControls.size(); k > 1; --k)
            std::swap(panel.aControls[k - 1].nId, panel.aControls[draw(k)].nId);
    const std::string sName = "GUIW" + sSuffix;
    if (!fixtures::WriteFile(world.m_sFolder + sName + ".SNU", fixtures::WritePanelFile(file)))
        return;
    const CString sSavedSuffix = g_sPanelSuffix;
    g_sPanelSuffix = pszSuffix;
    {
        CScreenWorld screen;
        screen.OnGameInit();
        screen.OnSyncTick();
    }
    g_sPanelSuffix = sSavedSuffix;
    CDimm& dimm = world.m_app.App().cDimm;
    CRes* pRes = dimm.GetResObject(CResRef(sName.c_str()), 1002, FALSE);
    if (pRes != nullptr) {
        dimm.Dump(pRes, TRUE, FALSE);
        dimm.ReleaseResObject(pRes);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t nSize)
{
    WalkResource(pData, nSize);
    CFuzzWorld& world = World();
    if (!world.m_bOk || !fixtures::WriteFile(world.m_sPath, fixtures::Bytes(pData, pData + nSize)))
        return 0;
    size_t nText = nSize < 48 ? nSize : 48;
    CString sText(std::string((const char*)pData + nSize - nText, nText).c_str());
    LoadAs<CUIControlButton>(world, sText);
    LoadAs<CUIControlButtonToggle>(world, sText);
    LoadAs<CFuzzAutoRepeat>(world, sText);
    LoadAs<CUIControlSlider>(world, sText);
    LoadAs<CUIControlLabel>(world, sText);
    LoadAs<CUIControlEdit>(world, sText);
    LoadAs<CUIControlEditMultiLineScrolled>(world, sText);
    LoadAsGameFile(world, pData, nSize);
    LoadAsWorldScreen(world, pData, nSize, "08");
    LoadAsWorldScreen(world, pData, nSize, "10");
    return 0;
}
