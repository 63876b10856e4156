// Hands arbitrary bytes to the viewport as an area's tile definition: attach, one frame at a
// view position the input's last bytes pick, and one wall fill around a sprite there. The
// override folder holds the tile sets the seeds name, "FZ" (4 tiles) and "FZW" (2).
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "Tarsen/areas/CGameArea.h"
#include "Tarsen/areas/COrvTileCache.h"
#include "Tarsen/res/CResWED.h"
#include "fixtures/ImageWriter.h"
#include "support/GameApp.h"
#include "support/HeadlessVideo.h"
#include "support/OverrideFolder.h"

namespace {

fixtures::Bytes SolidTiles(int nTiles, uint32_t rgbFirst)
{
    std::vector<fixtures::Bytes> aTiles;
    for (int n = 0; n < nTiles; ++n) {
        fixtures::Palette palette(256, 0);
        palette[1] = rgbFirst + (uint32_t)n * 0x101010;
        aTiles.push_back(fixtures::WriteTile(palette, std::vector<uint8_t>(64 * 64, 1)));
    }
    return fixtures::WriteTileSet(aTiles);
}

// Areas larger than this many tiles across or down are not drawn: the visibility map alone
// would take the fuzzer's memory.
constexpr uint32_t FUZZ_MAX_TILES = 64;

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t nSize)
{
    static CHeadlessVideo s_video;
    static const bool s_bReady = [] {
        if (!s_video.Open(32))
            return false;
        AddGameAndCursor(static_cast<CTarsenSarnic&>(s_video.App()));
        COverrideFolder folder(s_video.Folder().Path(), s_video.App().cDimm);
        return folder.Add("FZ.TIS", SolidTiles(4, 0x402010)) && folder.Add("FZW.TIS", SolidTiles(2, 0x2040C0)) &&
               folder.Load();
    }();
    if (!s_bReady || nSize < 4)
        return 0;
    CResWED wed;
    wed.m_pData = new BYTE[nSize + 1];
    std::memcpy(wed.m_pData, pData, nSize);
    wed.m_nResSize = (DWORD)nSize;
    wed.m_dwFlags = CRES_LOADED;
    const BYTE* pOverlay = wed.Demand() != nullptr ? wed.GetOverlay(0) : nullptr;
    const uint32_t nAcross = pOverlay != nullptr ? pOverlay[0] | (pOverlay[1] << 8) : 0;
    const uint32_t nDown = pOverlay != nullptr ? pOverlay[2] | (pOverlay[3] << 8) : 0;
    if (pOverlay == nullptr || nAcross > FUZZ_MAX_TILES || nDown > FUZZ_MAX_TILES) {
        wed.Release();
        return 0;
    }
    CVidMode& mode = s_video.Mode();
    {
        CGameArea area;
        area.m_nWidth = (LONG)nAcross * 64;
        area.m_nHeight = (LONG)nDown * 64;
        area.m_visibility.InitMap(&area);
        area.m_visibility.SetAllVisible(1);
        COrvTileCache cache;
        cache.Init(&mode);
        COrvanith& viewport = area.m_cViewport;
        const WORD nAreaType = pData[nSize - 1] & CGAMEAREA_TYPE_WEATHER;
        if (viewport.AttachWED(&wed, nAreaType, 1) == 1) {
            viewport.SetTileCache(&cache);
            viewport.SetViewportRect(RECT{0, 0, 800, 600});
            const LONG x = pData[nSize - 3] * 4, y = pData[nSize - 2] * 4;
            viewport.SetViewPosition(x, y, TRUE);
            viewport.Render(&mode, CVIDORV_SURFACE_BACK, 0, &area.m_visibility);
            const RECT rFx{0, 0, 64, 96};
            if (viewport.FXLock(rFx, 0)) {
                viewport.FXRenderClippingPolys(x + 32, y + 90, 0, POINT{32, 90}, RECT{x, y, x + 64, y + 96}, FALSE,
                                               0);
                viewport.FXUnlock(0, nullptr, POINT{32, 90});
            }
            viewport.DetachWED();
        }
        cache.Free();
        area.m_visibility.FreeMap();
    }
    wed.Release();
    return 0;
}
