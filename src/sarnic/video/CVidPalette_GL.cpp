// Palette conversion for the OpenGL mode: the colours are those of the DirectDraw conversion
// (without grey, warm grey, fade and key avoidance), and every word carries the alpha byte
// that textures blend with. Translucency becomes that alpha, the key entry can become fully
// transparent and the shadow entry a half-transparent black.
#include "sarnic/video/CVidPalette.h"

#include <cstring>

#include "sarnic/video/CVidImage.h"
#include "sarnic/core/SnUtil.h"

namespace {

constexpr RGBQUAD CVIDPALETTE_KEY_ENTRY = {0x00, 0xFF, 0x00, 0x00}; // pure green, as stored

DWORD AlphaWord(DWORD dwFlags, DWORD nAlpha)
{
    return (dwFlags & CVIDIMG_TRANSLUCENT) ? (nAlpha & 0xFF) << 24 : 0xFF000000;
}

// Half of the draw's alpha: the shadow darkens what lies under it by half at full opacity.
DWORD ShadowAlpha(DWORD nAlpha)
{
    return (128 * (nAlpha & 0xFF) / 255) << 24;
}

} // namespace

void CVidPalette::RealizeResource3d(DWORD* pLookup, DWORD dwFlags, const CVidColorEffects* pEffects, DWORD nAlpha,
                                    const CVidPaletteFormat& format)
{
    SN_ASSERT(m_pPalette != nullptr, "m_pPalette != NULL");
    if (m_pPalette == nullptr)
        return;
    RealizeResource(pLookup, 32, dwFlags, pEffects, format, AlphaWord(dwFlags, nAlpha));
    if ((dwFlags & CVIDPALETTE_KEEP_KEY) && m_nEntries > 0 &&
        std::memcmp(&m_pPalette[0], &CVIDPALETTE_KEY_ENTRY, sizeof(RGBQUAD)) == 0)
        pLookup[0] &= 0x00FFFFFF;
    if (dwFlags & CVIDIMG_SHADOW) {
        DWORD dwAlpha = (dwFlags & CVIDIMG_TRANSLUCENT) ? ShadowAlpha(nAlpha) : 0x7F000000;
        pLookup[1] = (pLookup[1] & 0x00FFFFFF) | dwAlpha;
    }
}

void CVidPalette::RealizeRange3d(DWORD* pLookup, DWORD dwFlags, const CVidColorEffects* pEffects, DWORD nAlpha,
                                 const CVidPaletteFormat& format)
{
    RealizeRange(pLookup, 32, dwFlags, pEffects, AlphaWord(dwFlags, nAlpha), format);
    pLookup[1] = (pLookup[1] & 0x00FFFFFF) | ShadowAlpha(nAlpha);
}
