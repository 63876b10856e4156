// The tooltip scroll with its text and the widths of its two ends taken from the input:
// the first two bytes set the end widths (1 to 256 pixels), the rest is the text, split at
// the first zero byte into a talk-table text and a text of its own. The scroll is wrapped,
// opened, its background stored, drawn and restored on a headless 16-bit display.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "Tarsen/game/COrvGame.h"
#include "Tarsen/ui/COrvCursor.h"
#include "Tarsen/ui/COrvToolTip.h"
#include "Tarsen/ui/CUIControlBase.h"
#include "fixtures/TlkWriter.h"
#include "platform/Profile.h"
#include "platform/Rect.h"
#include "platform/Window.h"
#include "sarnic/video/CVidMode.h"
#include "sarnic/video/CVideo.h"
#include "support/CursorArt.h"
#include "support/GameApp.h"
#include "support/OverrideFolder.h"
#include "support/TestApplication.h"
#include "support/TestDisplay.h"

namespace {

struct CToolTipHeadless {
    CToolTipHeadless()
    {
        setenv("SDL_VIDEODRIVER", "dummy", 0);
        setenv("SDL_AUDIODRIVER", "dummy", 0);
    }
};

// The application with a game object, a cursor, the test font and a headless display, made
// once; each run writes its own scroll art.
struct CToolTipWorld {
    CToolTipWorld()
    {
        CTarsenSarnic& app = GameApp(m_app);
        AddGameAndCursor(app);
        COverrideFolder folder(m_app.Folder().Path(), app.cDimm);
        m_sFolder = folder.Path();
        for (const CCursorArtFile& file : CursorArtFiles())
            if (!folder.Add(file.sName, file.data))
                return;
        if (!folder.Load())
            return;
        OpenTestDisplay(app, "FuzzToolTipText", 16, m_bOk);
    }
    ~CToolTipWorld() { CloseTestDisplay(GameApp(m_app)); }

    CToolTipHeadless m_headless;
    CTestApplication m_app;
    std::string m_sFolder;
    BOOL m_bOk = FALSE;
};

CToolTipWorld& ToolTipWorld()
{
    static CToolTipWorld s_world;
    return s_world;
}

// The scroll's art with ends of the given widths, written over the last run's.
bool WriteScroll(CToolTipWorld& world, int nLeft, int nRight)
{
    fixtures::Bytes data =
        CursorArtCell(3, {1, 3, 3}, {CURSORART_MIDDLE_WIDTH, nLeft, nRight}, CURSORART_HEIGHT,
                      {CURSORART_MIDDLE_COLOR, CURSORART_LEFT_COLOR, CURSORART_RIGHT_COLOR});
    if (!fixtures::WriteFile(world.m_sFolder + "TOOLTIP.BAM", data))
        return false;
    CDimm& dimm = world.m_app.App().cDimm;
    CRes* pRes = dimm.GetResObject(CResRef("TOOLTIP"), 1000, FALSE);
    if (pRes != nullptr) {
        dimm.Dump(pRes, TRUE, FALSE);
        dimm.ReleaseResObject(pRes);
    }
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t nSize)
{
    CToolTipWorld& world = ToolTipWorld();
    if (!world.m_bOk || nSize < 2 || !WriteScroll(world, pData[0] + 1, pData[1] + 1))
        return 0;
    std::string sInput((const char*)pData + 2, nSize - 2);
    size_t nZero = sInput.find('\0');
    std::string sString = sInput.substr(0, nZero);
    std::string sText = nZero == std::string::npos ? std::string() : sInput.substr(nZero + 1);
    sText = sText.substr(0, sText.find('\0'));
    // The talk table's entry 1 holds the input's first part.
    fixtures::TlkEntry entry;
    entry.sText = sString;
    std::string sTlk = world.m_sFolder + "../fuzz.tlk";
    CTarsenSarnic& app = GameApp(world.m_app);
    if (!fixtures::WriteFile(sTlk, fixtures::WriteTlkFile({fixtures::TlkEntry{}, entry})) ||
        !app.m_tlkTable.AddTlkFile(sTlk.c_str(), 0, 0, TRUE))
        return 0;
    COrvToolTip tip;
    tip.m_cResCell.SetResRef(CResRef("TOOLTIP"), TRUE, TRUE);
    tip.m_cResBAH.SetResRef(CResRef("TOOLTIP"), TRUE, FALSE);
    tip.Initialize();
    tip.SetText(1, sText.c_str());
    tip.Reopen();
    tip.FrameAdvance();
    const RECT rScreen{0, 0, CVideo::SCREENWIDTH, CVideo::SCREENHEIGHT};
    const int x = nSize > 2 ? (pData[2] * 4) % CVideo::SCREENWIDTH : 400;
    RECT rArea;
    tip.StoreBackground(CVIDORV_SURFACE_BACK, CVIDORV_SURFACE_POINTER, x, 300, rScreen, rArea, FALSE);
    tip.RenderToSurface(CVIDORV_SURFACE_BACK, x, 300, rScreen, nullptr, 0, 0, -1);
    CVidCell::RestoreBackground(CVIDORV_SURFACE_POINTER, CVIDORV_SURFACE_BACK, rArea);
    tip.SetTextEx(1, 1, CUICONTROL_NO_STRREF, sText.c_str());
    tip.FrameAdvance();
    tip.RenderToSurface(CVIDORV_SURFACE_BACK, x, 590, rScreen, nullptr, 0, 0, -1);
    return 0;
}
