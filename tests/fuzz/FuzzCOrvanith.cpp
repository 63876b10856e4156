// Attaches an arbitrary tile definition to a viewport over a small tile set and its rain twin,
// draws one frame and fills the walls over one sprite. Input: a depth selector, the area type
// bits, the view (two signed 16-bit values), a scroll direction, then the tile definition. A
// table index, tile number or wall range taken unchecked shows as a read outside the data.
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "Tarsen/areas/COrvTileCache.h"
#include "Tarsen/areas/COrvanith.h"
#include "Tarsen/areas/CVisibility.h"
#include "Tarsen/res/CResWED.h"
#include "fixtures/ImageWriter.h"
#include "support/HeadlessVideo.h"
#include "support/OverrideFolder.h"

namespace {

struct CTileSets {
    explicit CTileSets(CHeadlessVideo& video)
    {
        COverrideFolder folder(video.Folder().Path(), video.App().cDimm);
        std::vector<fixtures::Bytes> aTiles;
        for (uint8_t n = 0; n < 4; ++n)
            aTiles.push_back(fixtures::WriteTile(fixtures::RampPalette(), std::vector<uint8_t>(64 * 64, (uint8_t)(n + 1))));
        bOk = folder.Add("FUZZ.TIS", fixtures::WriteTileSet(aTiles)) &&
              folder.Add("FUZZR.TIS", fixtures::WriteTileSet({aTiles[0]})) && folder.Load();
    }
    bool bOk = false;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t nSize)
{
    static CHeadlessVideo s_video;
    static CTileSets s_sets(s_video);
    constexpr size_t HEAD = 7;
    static const WORD s_aDepths[3] = {16, 24, 32};
    if (!s_sets.bOk || nSize < HEAD || !s_video.Open(s_aDepths[pData[0] % 3]))
        return 0;
    const WORD nAreaType = pData[1];
    const LONG x = (int16_t)(pData[2] | (pData[3] << 8)), y = (int16_t)(pData[4] | (pData[5] << 8));
    const BYTE nScroll = pData[6] % 10;
    CResWED wed;
    wed.m_pData = new BYTE[nSize - HEAD + 1];
    std::memcpy(wed.m_pData, pData + HEAD, nSize - HEAD);
    wed.m_nResSize = (DWORD)(nSize - HEAD);
    wed.m_dwFlags = CRES_LOADED;
    if (wed.Demand() == nullptr)
        return 0;
    CVidMode& mode = s_video.Mode();
    COrvTileCache cache;
    cache.Init(&mode);
    CVisibility visibility;
    {
        COrvanith viewport;
        if (viewport.AttachWED(&wed, nAreaType, 1) == 1) {
            viewport.SetTileCache(&cache);
            viewport.SetViewportRect(RECT{0, 0, 320, 200});
            viewport.SetViewPosition(x, y, TRUE);
            viewport.Render(&mode, CVIDORV_SURFACE_BACK, nScroll, &visibility);
            if (viewport.FXLock(RECT{0, 0, 128, 128}, 0)) {
                viewport.FXRenderClippingPolys(x + 64, y + 100, 0, POINT{0, 0}, RECT{x, y, x + 128, y + 128}, FALSE, 0);
                viewport.FXUnlock(0, nullptr, POINT{0, 0});
            }
            viewport.DetachWED();
        }
    }
    wed.Release();
    return 0;
}
