// Palette conversion. Every draw converts its image's palette into the shared lookup table
// just before it draws, so the effects are evaluated at the moment's phase and cost one
// pass over at most 256 entries; the pixel loops then only look values up. The factors of
// each effect are set up once per conversion, every division by a period happens there,
// and the per-entry work is integer multiplies and shifts; a conversion whose inputs are
// all as a kept one's copies that table. No conversion can produce the
// transparent key from another colour: such a value moves one step off green.
#include "sarnic/video/CVidPalette.h"
#include "sarnic/video/CVidPaletteTest.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>

#include "sarnic/app/CSarnic.h"
#include "sarnic/video/CVidBitmap.h"
#include "sarnic/video/CVidMode.h"
#include "sarnic/core/SnUtil.h"

namespace {

// The fields run blue, green, red, reserved. GetReservedCount compares all four bytes, so a green
// entry with a non-zero reserved byte does not count as this one.
constexpr RGBQUAD CVIDPALETTE_TRANSPARENT_ENTRY = {0x00, 0xFF, 0x00, 0x00}; // pure green
// Bit k stands for range k in m_nRangeMask and lets that range's tint give way while its lighten
// or light effect pulses.
constexpr BYTE CVIDPALETTE_RANGE_BITS[CVidPalette::NUM_RANGES] = {1, 2, 4, 8, 16, 32, 64};

BYTE Channel(COLORREF rgb, int nChannel)
{
    return (BYTE)(rgb >> (8 * nChannel)); // red, green, blue
}

// The factors of one conversion, per channel red, green, blue.
struct Factors {
    // The tint step is v * aTint >> nTintShift, so 1 at shift 0 leaves a channel unchanged. Each
    // further 8-bit factor multiplied in must raise the shift by 8.
    uint64_t aTint[3] = {1, 1, 1};
    DWORD nTintShift = 0;
    // The factor that stands for no tint at the current shift; WithdrawTint moves aTint towards
    // it.
    uint64_t nTintUnit = 1;
    BOOL bTint = FALSE;
    // Lighten factors scale the distance from a channel to 255, not the channel itself, so a
    // smaller factor gives a brighter result.
    uint64_t aLighten[3] = {1, 1, 1};
    DWORD nLightenShift = 0;
    BOOL bLighten = FALSE;
    // Light factors count in eighths: 8 leaves a channel as it is and 16 doubles it.
    uint64_t aLight[3] = {8, 8, 8};
    BOOL bLight = FALSE;
};

// Combines the image's own tint and the screen's global tint, as the flags ask. A tint channel of
// 128 turns 200 into 200 * 128 >> 8 = 100.
void GetTintFactors(DWORD dwFlags, const CVidColorEffects* pEffects, const CVidPaletteFormat& format, Factors& f)
{
    COLORREF rgbTint = pEffects != nullptr ? pEffects->m_rgbTintColor : 0xFFFFFF;
    BOOL bTint = (dwFlags & CVIDPALETTE_TINT) != 0;
    BOOL bGlobal = (dwFlags & CVIDPALETTE_GLOBAL_TINT) != 0;
    for (int c = 0; c < 3; ++c) {
        if (bTint && bGlobal)
            f.aTint[c] = (uint64_t)Channel(rgbTint, c) * Channel(format.rgbGlobalTint, c);
        else if (bTint)
            f.aTint[c] = Channel(rgbTint, c);
        else if (bGlobal)
            f.aTint[c] = Channel(format.rgbGlobalTint, c);
    }
    // Two tints multiplied together make a 16-bit factor, so shift and unit must match that; with
    // one tint, eight bits are enough.
    if (bTint && bGlobal) {
        f.nTintShift = 16;
        f.nTintUnit = 0xFFFF;
    } else if (bTint || bGlobal) {
        f.nTintShift = 8;
        f.nTintUnit = 255;
    }
    f.bTint = bTint || bGlobal;
}

// Turns the lighten colour and the screen brightness into factors on the distance to 255. A
// lighten channel of 128 gives factor 127: a value of 55 is 200 away, 200 * 127 >> 8 = 99 remains,
// and the result is 156.
void GetLightenFactors(DWORD dwFlags, const CVidColorEffects* pEffects, const CVidPaletteFormat& format, Factors& f)
{
    DWORD nBrightness = format.nBrightness;
    COLORREF rgbLighten = pEffects != nullptr ? pEffects->m_rgbLightenColor : 0;
    if (dwFlags & CVIDPALETTE_LIGHTEN) {
        for (int c = 0; c < 3; ++c)
            f.aLighten[c] = nBrightness != 0 ? (uint64_t)(255 - Channel(rgbLighten, c)) * (255 - nBrightness)
                                             : (uint64_t)(255 - Channel(rgbLighten, c));
        f.nLightenShift = nBrightness != 0 ? 16 : 8;
        f.bLighten = TRUE;
    } else if (nBrightness != 0) {
        // Brightness works without the lighten flag too, with the same factor for the three
        // channels.
        for (uint64_t& nFactor : f.aLighten)
            nFactor = 255 - nBrightness;
        f.nLightenShift = 8;
        f.bLighten = TRUE;
    }
}

// Adds the light colour and the contrast to the neutral 8. A light channel of 4 without contrast
// gives 12 eighths, so 100 becomes 150. With the flag set but no effects given, a light of 8 is
// assumed, which doubles each channel.
void GetLightFactors(DWORD dwFlags, const CVidColorEffects* pEffects, const CVidPaletteFormat& format, Factors& f)
{
    DWORD nContrast = format.nContrast;
    if (dwFlags & CVIDPALETTE_LIGHT) {
        BYTE aLight[3] = {8, 8, 8};
        if (pEffects != nullptr) {
            aLight[0] = pEffects->m_nLightRed;
            aLight[1] = pEffects->m_nLightGreen;
            aLight[2] = pEffects->m_nLightBlue;
        }
        for (int c = 0; c < 3; ++c)
            f.aLight[c] = aLight[c] + nContrast + 8;
        f.bLight = TRUE;
    } else if (nContrast != 0) {
        for (uint64_t& nFactor : f.aLight)
            nFactor = nContrast + 8;
        f.bLight = TRUE;
    }
}

// A tint or light effect with period 0 would divide by zero: it is taken as steady.
DWORD SteadyIfZero(BYTE nPeriod)
{
    return nPeriod == 0 ? 1 : nPeriod;
}

// Withdraws the tint while a lighten or light effect pulses, then applies the fade.
void WithdrawTint(uint64_t aTint[3], uint64_t nUnit, DWORD tL, DWORD nLightenPeriod, DWORD tG, DWORD nLightPeriod,
                  BOOL bWithdraw)
{
    // tL and tG are the current heights of the lighten and light waves. With both at 0 there is
    // nothing for the tint to give way to.
    if (!bWithdraw || (tG == 0 && tL == 0))
        return;
    // The higher wave decides, together with its own period, so that t / p stays a fraction of
    // that effect's full strength.
    DWORD t = tG > tL ? tG : tL;
    DWORD p = tG > tL ? nLightPeriod : nLightenPeriod;
    if (p == 0)
        p = 1;
    // Moves the tint towards the unit by t / p: a factor of 55 with unit 255, halfway up, becomes
    // 55 + 200 / 2 = 155. The min keeps the unsigned subtraction from wrapping when a factor is
    // above the unit.
    for (int c = 0; c < 3; ++c)
        aTint[c] = aTint[c] + (nUnit - std::min(aTint[c], nUnit)) * t / p;
}

// Scales the tint factors by nFade / nFadeMax, so the fade costs no step of its own in the pixel
// arithmetic. It must follow WithdrawTint, which would otherwise lift the faded factors back
// towards the unit.
void ApplyFade(uint64_t aTint[3], DWORD& nTintShift, BOOL& bTint, const CVidPaletteFormat& format)
{
    if (format.nFade == format.nFadeMax || format.nFadeMax == 0)
        return;
    // Unit factors at shift 0 would fade to nothing; one step up keeps them exact.
    if (nTintShift == 0) {
        // With no tint and a fade of 1 in 4, the factor 1 becomes 256 and then 64 at shift 8,
        // which turns 200 into 50.
        for (int c = 0; c < 3; ++c)
            aTint[c] <<= 8;
        nTintShift = 8;
    }
    for (int c = 0; c < 3; ++c)
        aTint[c] = aTint[c] * format.nFade / format.nFadeMax;
    // The tint step has to run even where no tint was asked for, or the fade would be lost.
    bTint = TRUE;
}

// Used for the shadow entry, which takes the screen's correction but no image effect. Black at
// brightness 64 gives 255 - (255 * 191 >> 8) = 65, and contrast 4 then raises it to 65 * 12 >> 3 =
// 97.
BYTE ApplyBrightnessContrast(BYTE c, const CVidPaletteFormat& format)
{
    DWORD v = c;
    if (format.nBrightness != 0)
        v = 255 - (((255 - v) * (255 - format.nBrightness)) >> 8);
    if (format.nContrast != 0)
        v = std::min<DWORD>(255, (v * (8 + format.nContrast)) >> 3);
    return (BYTE)v;
}

DWORD Pack(BYTE r, BYTE g, BYTE b, int nBpp, const CVidPaletteFormat& format)
{
    // At 16 bits the low bits of each channel are dropped first: in a 5-6-5 format red 255 becomes
    // 31, shifted to 0xF800. At other depths the channels are whole bytes and need no loss.
    if (nBpp == 16)
        return ((DWORD)(r >> format.nRedLoss) << format.nRedShift) |
               ((DWORD)(g >> format.nGreenLoss) << format.nGreenShift) |
               ((DWORD)(b >> format.nBlueLoss) << format.nBlueShift);
    return ((DWORD)r << format.nRedShift) | ((DWORD)g << format.nGreenShift) | ((DWORD)b << format.nBlueShift);
}

// A value equal to the key moves to the key's green less one step.
DWORD AvoidKey(DWORD dwValue, int nBpp, const CVidPaletteFormat& format)
{
    // Dropping bits can turn several colours into the key: in 5-6-5 both (0, 255, 0) and (7, 252,
    // 7) pack to 0x07E0. Such a value becomes 0x07C0, one green step lower, and so stays visible.
    if (nBpp == 16) {
        DWORD dwKey = (255u >> format.nGreenLoss) << format.nGreenShift;
        return dwValue == dwKey ? ((255u >> format.nGreenLoss) - 1) << format.nGreenShift : dwValue;
    }
    DWORD dwKey = 255u << format.nGreenShift;
    return dwValue == dwKey ? 254u << format.nGreenShift : dwValue;
}

void Store(DWORD* pLookup, int i, DWORD dwValue, int nBpp)
{
    // At 16 bits the high half of a word is not ours to change.
    pLookup[i] = nBpp == 16 ? (pLookup[i] & 0xFFFF0000) | (dwValue & 0xFFFF) : dwValue;
}

// The steps of ApplyImageSteps that a conversion takes, fixed for its loop.
template <bool TINT, bool LIGHTEN, bool LIGHT>
inline void ApplyImageStepsOf(BYTE rgb[3], const Factors& f, const uint64_t aTint[3])
{
    // The order is tint, lighten, light, and each step works on the result of the one before. The
    // min in the lighten step keeps the unsigned 255 - v from wrapping.
    for (int c = 0; c < 3; ++c) {
        uint64_t v = rgb[c];
        if constexpr (TINT)
            v = (v * aTint[c]) >> f.nTintShift;
        if constexpr (LIGHTEN)
            v = 255 - (((255 - std::min<uint64_t>(v, 255)) * f.aLighten[c]) >> f.nLightenShift);
        if constexpr (LIGHT)
            v = std::min<uint64_t>(255, (v * f.aLight[c]) >> 3);
        rgb[c] = (BYTE)std::min<uint64_t>(v, 255);
    }
}

// The form with run-time tests, for colour ranges, whose tint can differ from range to range. The
// tint comes in through aTint and f.aTint is not read. Its arithmetic matches ApplyImageStepsOf,
// so a change to one belongs in the other too.
void ApplyImageSteps(BYTE rgb[3], const Factors& f, const uint64_t aTint[3])
{
    for (int c = 0; c < 3; ++c) {
        uint64_t v = rgb[c];
        if (f.bTint)
            v = (v * aTint[c]) >> f.nTintShift;
        if (f.bLighten)
            v = 255 - (((255 - std::min<uint64_t>(v, 255)) * f.aLighten[c]) >> f.nLightenShift);
        if (f.bLight)
            v = std::min<uint64_t>(255, (v * f.aLight[c]) >> 3);
        rgb[c] = (BYTE)std::min<uint64_t>(v, 255);
    }
}

// The resource entries from nFirst on: grey or sepia as dwFlags ask (never for textures),
// the image steps, then packed; dwAlpha3d non-zero marks texture colours. The conversion
// runs before every draw, so the steps are chosen once for the loop, not per channel.
template <bool TINT, bool LIGHTEN, bool LIGHT>
void RealizeResourceEntries(DWORD* pLookup, const RGBQUAD* pPalette, int nFirst, int nEntries, int nBpp,
                            DWORD dwFlags, const Factors& f, const CVidPaletteFormat& format, DWORD dwAlpha3d)
{
    const bool b3d = dwAlpha3d != 0;
    const bool bGrey = !b3d && (dwFlags & CVIDPALETTE_GREY);
    const bool bSepia = !b3d && (dwFlags & CVIDPALETTE_SEPIA);
    for (int i = nFirst; i < nEntries; ++i) {
        BYTE rgb[3] = {pPalette[i].rgbRed, pPalette[i].rgbGreen, pPalette[i].rgbBlue};
        // The sum is divided by four, not three, so white (765) becomes 191.
        if (bGrey)
            rgb[0] = rgb[1] = rgb[2] = (BYTE)((rgb[0] + rgb[1] + rgb[2]) >> 2);
        // The sum over four is at most 191, so adding 21 to red cannot overflow the byte.
        if (bSepia) {
            BYTE s = (BYTE)((rgb[0] + rgb[1] + rgb[2]) >> 2);
            rgb[0] = (BYTE)(s + 21);
            rgb[1] = rgb[2] = s;
        }
        ApplyImageStepsOf<TINT, LIGHTEN, LIGHT>(rgb, f, f.aTint);
        DWORD dwValue = Pack(rgb[0], rgb[1], rgb[2], nBpp, format);
        // Texture words carry their alpha and skip the key test; the others pass through AvoidKey
        // after packing.
        Store(pLookup, i, b3d ? dwValue | dwAlpha3d : AvoidKey(dwValue, nBpp, format), nBpp);
    }
}

template <bool TINT, bool LIGHTEN>
void RealizeResourceEntriesLight(DWORD* pLookup, const RGBQUAD* pPalette, int nFirst, int nEntries, int nBpp,
                                 DWORD dwFlags, const Factors& f, const CVidPaletteFormat& format, DWORD dwAlpha3d)
{
    if (f.bLight)
        RealizeResourceEntries<TINT, LIGHTEN, true>(pLookup, pPalette, nFirst, nEntries, nBpp, dwFlags, f, format,
                                                    dwAlpha3d);
    else
        RealizeResourceEntries<TINT, LIGHTEN, false>(pLookup, pPalette, nFirst, nEntries, nBpp, dwFlags, f, format,
                                                     dwAlpha3d);
}

// Turns the run-time switches into template arguments, one loop for each combination. The switches
// must be final by now: pulsing effects and the fade can still set them after the flags were read.
void RealizeResourceEntriesAs(DWORD* pLookup, const RGBQUAD* pPalette, int nFirst, int nEntries, int nBpp,
                              DWORD dwFlags, const Factors& f, const CVidPaletteFormat& format, DWORD dwAlpha3d)
{
    if (f.bTint && f.bLighten)
        RealizeResourceEntriesLight<true, true>(pLookup, pPalette, nFirst, nEntries, nBpp, dwFlags, f, format,
                                                dwAlpha3d);
    else if (f.bTint)
        RealizeResourceEntriesLight<true, false>(pLookup, pPalette, nFirst, nEntries, nBpp, dwFlags, f, format,
                                                 dwAlpha3d);
    else if (f.bLighten)
        RealizeResourceEntriesLight<false, true>(pLookup, pPalette, nFirst, nEntries, nBpp, dwFlags, f, format,
                                                 dwAlpha3d);
    else
        RealizeResourceEntriesLight<false, false>(pLookup, pPalette, nFirst, nEntries, nBpp, dwFlags, f, format,
                                                  dwAlpha3d);
}

// The last conversions of this thread, kept so that an image drawn again with
// nothing changed copies its table instead of converting it. The key holds every input of
// the conversion: the table's address and entries (compared whole, so a table changed in
// place is converted again), depth, flags, the screen format with its brightness,
// contrast, tint and fade, the effect fields read and the phase. A range palette keeps its
// own last conversion the same way.
constexpr int CVIDPALETTE_KEPT_CONVERSIONS = 1024; // a power of two
constexpr int CVIDPALETTE_KEY_WORDS = 100; // a range table's key is the longest

} // namespace

// Stands outside the unnamed namespace because CVidPalette holds one through m_pKeptRange. Key and
// entries say what was converted, aLookup holds the result, and the rest counts only once bUsed is
// set.
struct CVidPaletteKept {
    uint32_t aKey[CVIDPALETTE_KEY_WORDS];
    RGBQUAD aPalette[256];
    DWORD aLookup[256];
    bool bUsed;
};

namespace {

using CKeptConversion = CVidPaletteKept;

// Unused words stay zero, so whole keys can be compared with one memcmp whatever their length. Add
// does not check the count: with seven ranges the longest key takes 77 of the 100 words, and new
// inputs must fit in the rest.
struct CConversionKey {
    uint32_t aWords[CVIDPALETTE_KEY_WORDS] = {};
    int nCount = 0;
    void Add(uint32_t n) { aWords[nCount++] = n; }
};

// One table per thread, so conversions need no lock to use it.
thread_local std::unique_ptr<CKeptConversion[]> t_pKeptConversions;

// Any value the conversion reads must be added here, or a changed input would bring back an old
// table. Without bPhase the phase word is 0, so a passing update does not spoil the match.
CConversionKey ConversionKeyOf(const CVidPalette& palette, int nBpp, DWORD dwFlags,
                               const CVidColorEffects* pEffects, const CVidPaletteFormat& format, bool bPhase)
{
    CConversionKey key;
    const uint64_t nAddress = (uint64_t)(uintptr_t)palette.m_pPalette;
    key.Add((uint32_t)nAddress);
    key.Add((uint32_t)(nAddress >> 32));
    key.Add((uint32_t)palette.m_nEntries);
    key.Add((uint32_t)nBpp);
    key.Add(dwFlags);
    key.Add(bPhase ? (uint32_t)palette.m_nPhase : 0);
    for (DWORD n : {format.dwRedMask, format.dwGreenMask, format.dwBlueMask, format.nRedShift, format.nGreenShift,
                    format.nBlueShift, format.nRedLoss, format.nGreenLoss, format.nBlueLoss, format.dwColorKey,
                    (DWORD)format.rgbGlobalTint, (DWORD)format.nBrightness, (DWORD)format.nContrast,
                    (DWORD)format.nFade, (DWORD)format.nFadeMax})
        key.Add(n);
    // Null effects need a word of their own, because they do not convert like zeroed ones: with
    // the light flag, null means a light of 8 and zeroed fields mean none.
    key.Add(pEffects != nullptr);
    if (pEffects != nullptr) {
        const CVidColorEffects& e = *pEffects;
        key.Add(e.m_rgbTintColor);
        key.Add(e.m_rgbLightenColor);
        key.Add((uint32_t)e.m_nLightRed | ((uint32_t)e.m_nLightGreen << 8) | ((uint32_t)e.m_nLightBlue << 16));
        // Only index 0 goes in here, since a resource palette reads no other effect slot; the
        // range key adds the rest.
        for (const CVidColorEffect* pEffect : {&e.m_aTintEffects[0], &e.m_aLightenEffects[0], &e.m_aLightEffects[0]}) {
            key.Add((uint32_t)pEffect->bPresent);
            key.Add(pEffect->rgbColor);
        }
        key.Add((uint32_t)e.m_aTintPeriods[0] | ((uint32_t)e.m_aLightenPeriods[0] << 8) |
                ((uint32_t)e.m_aLightPeriods[0] << 16) | ((uint32_t)(e.m_nRangeMask & 1) << 24));
    }
    return key;
}

// A colour-range table's key: the resource key's words, the effects of every range, the alpha
// word and whether the key is a range table's; the phase only counts while an effect pulses.
CConversionKey RangeConversionKeyOf(const CVidPalette& palette, int nBpp, DWORD dwFlags,
                                    const CVidColorEffects* pEffects, const CVidPaletteFormat& format, DWORD nAlpha)
{
    // A single effect present in any range makes the phase part of the key; without one the table
    // stays valid from update to update.
    bool bPhase = false;
    if (pEffects != nullptr)
        for (int k = 0; k < CVidPalette::NUM_RANGES; ++k)
            bPhase = bPhase || pEffects->m_aTintEffects[k].bPresent || pEffects->m_aLightenEffects[k].bPresent ||
                     pEffects->m_aLightEffects[k].bPresent;
    CConversionKey key = ConversionKeyOf(palette, nBpp, dwFlags, pEffects, format, bPhase);
    key.Add(0x52414E47); // a range table
    key.Add(nAlpha);
    if (pEffects != nullptr) {
        const CVidColorEffects& e = *pEffects;
        key.Add(e.m_nRangeMask);
        // Starts at 1 because the base key already holds the effects and periods of range 0.
        for (int k = 1; k < CVidPalette::NUM_RANGES; ++k) {
            for (const CVidColorEffect* pEffect : {&e.m_aTintEffects[k], &e.m_aLightenEffects[k], &e.m_aLightEffects[k]}) {
                key.Add((uint32_t)pEffect->bPresent);
                key.Add(pEffect->rgbColor);
            }
            key.Add((uint32_t)e.m_aTintPeriods[k] | ((uint32_t)e.m_aLightenPeriods[k] << 8) |
                    ((uint32_t)e.m_aLightPeriods[k] << 16));
        }
    }
    return key;
}

// Gives the one slot where this key may be kept; the caller must still compare the whole key,
// since different keys can share a slot.
CKeptConversion& KeptConversionFor(const CConversionKey& key)
{
    if (t_pKeptConversions == nullptr)
        t_pKeptConversions = std::make_unique<CKeptConversion[]>(CVIDPALETTE_KEPT_CONVERSIONS);
    // Only the first five words choose the slot: table address, entry count, depth and flags. An
    // image whose phase or brightness changes therefore overwrites its own slot instead of filling
    // others.
    uint64_t h = 0;
    for (int i = 0; i < 5; ++i)
        h = (h ^ key.aWords[i]) * 0x100000001B3ull;
    return t_pKeptConversions[(size_t)((h >> 32) & (CVIDPALETTE_KEPT_CONVERSIONS - 1))];
}

} // namespace

// Drops the calling thread's table alone; the next conversion allocates a new one. References from
// KeptConversionFor do not survive this call, and the copies held by range palettes stay.
void ForgetPaletteConversions()
{
    t_pKeptConversions.reset();
}

CVidPalette::CVidPalette(SHORT nType)
{
    SetType((WORD)nType);
}

// Only a range table made by SetType belongs to the palette; a table given through SetPalette or
// CopyFrom is left to its owner.
CVidPalette::~CVidPalette()
{
    if (m_nType == TYPE_RANGE && m_bOwnsPalette)
        delete[] m_pPalette;
}

// Resets the palette to an empty one of the given type. A resource palette has no table until
// SetPalette gives it one; a range palette gets 256 zeroed entries of its own with the key colour
// in entry 0.
void CVidPalette::SetType(WORD nType)
{
    if (nType == TYPE_RESOURCE) {
        if (m_nType == TYPE_RANGE && m_bOwnsPalette)
            delete[] m_pPalette;
        m_nType = TYPE_RESOURCE;
        m_bOwnsPalette = FALSE;
        m_pPalette = nullptr;
        m_nEntries = -1;
        return;
    }
    SN_ASSERT(nType == TYPE_RANGE, "FALSE");
    if (m_nType == TYPE_RANGE && m_bOwnsPalette)
        delete[] m_pPalette;
    m_nType = TYPE_RANGE;
    m_nEntries = 256;
    m_pPalette = new RGBQUAD[256]{};
    m_bOwnsPalette = TRUE;
    m_pPalette[0] = CVIDPALETTE_TRANSPARENT_ENTRY;
}

// Only the pointer is kept, so the caller's table must outlive its use here. Passing the palette's
// own table back does not free it.
void CVidPalette::SetPalette(const RGBQUAD* pPalette, int nEntries, SHORT nType)
{
    // The table stays its owner's; a palette of ours that it replaces is freed, or it
    // would be lost.
    if (m_nType == TYPE_RANGE && m_bOwnsPalette && m_pPalette != pPalette) {
        delete[] m_pPalette;
        m_bOwnsPalette = FALSE;
    }
    m_pPalette = const_cast<RGBQUAD*>(pPalette);
    m_nEntries = nEntries;
    m_nType = nType;
}

// Shares the other palette's table instead of copying it, so a SetEntry on either shows in both.
// Ownership stays with the other one, which prevents a second delete[] and means that it must live
// longer than this copy.
void CVidPalette::CopyFrom(const CVidPalette& other)
{
    if (&other == this)
        return;
    if (m_nType == TYPE_RANGE && m_bOwnsPalette)
        delete[] m_pPalette;
    m_pPalette = other.m_pPalette;
    m_nEntries = other.m_nEntries;
    m_nType = other.m_nType;
    std::memcpy(m_nRangeColors, other.m_nRangeColors, sizeof(m_nRangeColors));
    m_bOwnsPalette = FALSE;
}

// Writes straight into the table, even one that belongs to someone else, and hands back the old
// entry so that a caller can restore it. The reserved byte is kept. Kept conversions notice the
// change because they compare the entries.
RGBQUAD CVidPalette::SetEntry(WORD nIndex, COLORREF rgbColor)
{
    SN_ASSERT(m_pPalette != nullptr && (int)nIndex < m_nEntries, "nIndex < m_nEntries");
    RGBQUAD previous = m_pPalette[nIndex];
    m_pPalette[nIndex].rgbRed = GetRValue(rgbColor);
    m_pPalette[nIndex].rgbGreen = GetGValue(rgbColor);
    m_pPalette[nIndex].rgbBlue = GetBValue(rgbColor);
    return previous;
}

void CVidPalette::SetRangeColors(WORD nRange, BYTE nColor, const COLORREF aShades[RANGE_ENTRIES])
{
    SN_ASSERT(m_nType == TYPE_RANGE, "m_nType == TYPE_RANGE");
    SN_ASSERT(nRange < NUM_RANGES, "nRange < CVidPalette::NUM_RANGES");
    m_nRangeColors[nRange] = nColor;
    for (int i = 0; i < RANGE_ENTRIES; ++i)
        SetEntry((WORD)(FIRST_RANGE_ENTRY + RANGE_ENTRIES * nRange + i), aShades[i]);
}

// Reads the shades from row nColor of the bitmap, one column per shade. The colour number is
// recorded first, so it changes even when the bitmap cannot be loaded and the entries stay as they
// were; a pixel that cannot be read also leaves its entry alone.
void CVidPalette::SetRange(WORD nRange, BYTE nColor, CVidBitmap& bitmap)
{
    SN_ASSERT(m_nType == TYPE_RANGE, "m_nType == TYPE_RANGE");
    SN_ASSERT(nRange < NUM_RANGES, "nRange < CVidPalette::NUM_RANGES");
    m_nRangeColors[nRange] = nColor;
    CResBitmap* pRes = bitmap.GetRes();
    if (pRes == nullptr || pRes->Demand() == nullptr)
        return;
    for (int i = 0; i < RANGE_ENTRIES; ++i) {
        RGBQUAD color{};
        if (bitmap.GetPixelColor(color, i, nColor, TRUE))
            SetEntry((WORD)(FIRST_RANGE_ENTRY + RANGE_ENTRIES * nRange + i),
                     RGB(color.rgbRed, color.rgbGreen, color.rgbBlue));
    }
    pRes->Release();
}

// Rises from 0 to nPeriod and falls back over twice the period: period 4 gives 0, 1, 2, 3, 4, 3,
// 2, 1 and then 0 again. Periods 0 and 1 return themselves, which avoids a remainder by zero and
// makes period 1 steady at full strength.
DWORD CVidPalette::TriangleWave(DWORD nPhase, DWORD nPeriod)
{
    if (nPeriod < 2)
        return nPeriod;
    DWORD u = nPhase % (2 * nPeriod);
    return u <= nPeriod ? u : 2 * nPeriod - u;
}

void CVidPalette::UpdatePhase()
{
    DWORD nCount = g_pSarnic != nullptr ? g_pSarnic->m_nUpdateCount.load() : 0;
    // Without a base of its own, a palette takes its table's address as the offset, so images with
    // different tables do not pulse in step.
    DWORD nBase = m_nPhaseBase != 0 ? (DWORD)m_nPhaseBase : (DWORD)(uintptr_t)m_pPalette;
    m_nPhase = (int)(nCount + nBase);
}

// Counts the entries at the start that the image effects must leave alone: the key colour and,
// after it, a shadow. The green test comes first and overrides the flag for no reserved entries.
// Otherwise entry 0 is reserved, and entry 1 too when it is pure black with a zero reserved byte.
int CVidPalette::GetReservedCount(DWORD dwFlags) const
{
    if (m_pPalette == nullptr || m_nEntries <= 0)
        return 0;
    if (dwFlags & CVIDPALETTE_KEY_IF_GREEN)
        return std::memcmp(&m_pPalette[0], &CVIDPALETTE_TRANSPARENT_ENTRY, sizeof(RGBQUAD)) == 0 ? 1 : 0;
    if (dwFlags & CVIDPALETTE_NO_RESERVED)
        return 0;
    if (m_nEntries < 2)
        return 1;
    const RGBQUAD& shadow = m_pPalette[1];
    BOOL bBlack = shadow.rgbBlue == 0 && shadow.rgbGreen == 0 && shadow.rgbRed == 0 && shadow.rgbReserved == 0;
    return bBlack ? 2 : 1;
}

CVidPaletteFormat CVidPalette::GetScreenFormat(int nBpp)
{
    CVidPaletteFormat format;
    // Gives the deeper formats a usable layout, with red at bit 16, for when there is no mode or
    // its masks belong to another depth.
    if (nBpp != 16) {
        format.dwRedMask = 0xFF0000;
        format.dwGreenMask = 0x00FF00;
        format.dwBlueMask = 0x0000FF;
        format.nRedShift = 16;
        format.nGreenShift = 8;
        format.nBlueShift = 0;
        format.nRedLoss = format.nGreenLoss = format.nBlueLoss = 0;
        format.dwColorKey = 0x00FF00;
    }
    CVidMode* pMode = g_pSarnic != nullptr ? g_pSarnic->cVideo.GetCurrentVidMode() : nullptr;
    if (pMode == nullptr)
        return format;
    // Tint, brightness, contrast and fade are taken before the masks are tested, so they apply
    // even if the mode's pixel format does not.
    format.rgbGlobalTint = pMode->GetGlobalTintColor();
    format.nBrightness = pMode->m_nBrightnessCorrection;
    format.nContrast = pMode->m_nGammaCorrection;
    format.nFade = pMode->m_nFade;
    format.nFadeMax = CVidMode::FADE_MAX;
    // The mode's pixel format counts once it has one, and only for its own depth (the
    // OpenGL format keeps red in the low byte and blue above 16 bits).
    if (pMode->m_dwGreenMask != 0 && (nBpp == 16) == ((pMode->m_dwRedMask | pMode->m_dwBlueMask) <= 0xFFFF)) {
        format.dwRedMask = pMode->m_dwRedMask;
        format.dwGreenMask = pMode->m_dwGreenMask;
        format.dwBlueMask = pMode->m_dwBlueMask;
        format.nRedShift = (DWORD)pMode->m_nRedShift;
        format.nGreenShift = (DWORD)pMode->m_nGreenShift;
        format.nBlueShift = (DWORD)pMode->m_nBlueShift;
        format.nRedLoss = (DWORD)pMode->m_nRedLoss;
        format.nGreenLoss = (DWORD)pMode->m_nGreenLoss;
        format.nBlueLoss = (DWORD)pMode->m_nBlueLoss;
        format.dwColorKey = pMode->m_dwColorKey;
    }
    return format;
}

void CVidPalette::Realize(DWORD* pLookup, int nBpp, DWORD dwFlags, const CVidColorEffects* pEffects, DWORD nAlpha)
{
    Realize(pLookup, nBpp, dwFlags, pEffects, nAlpha, GetScreenFormat(nBpp));
}

void CVidPalette::Realize(DWORD* pLookup, int nBpp, DWORD dwFlags, const CVidColorEffects* pEffects, DWORD nAlpha,
                          const CVidPaletteFormat& format)
{
    // The OpenGL conversions branch off first and so do not go through the kept tables below.
    if (g_pSarnic != nullptr && g_pSarnic->cVideo.Is3dAccelerated()) {
        if (m_nType == TYPE_RESOURCE)
            RealizeResource3d(pLookup, dwFlags, pEffects, nAlpha, format);
        else
            RealizeRange3d(pLookup, dwFlags, pEffects, nAlpha, format);
        return;
    }
    if (m_nType == TYPE_RESOURCE) {
        SN_ASSERT(m_pPalette != nullptr, "m_pPalette != NULL");
        // With no flags and no correction the entries are packed as stored, without the image
        // steps, and the phase plays no part in the key.
        const bool bPlain = dwFlags == 0 && format.nBrightness == 0 && format.nContrast == 0;
        if (!bPlain)
            UpdatePhase();
        // The clamp keeps the loops inside the 256-entry buffers and turns the -1 that SetType
        // leaves into 0.
        const int nEntries = std::clamp(m_nEntries, 0, 256);
        CConversionKey key = ConversionKeyOf(*this, nBpp, dwFlags, pEffects, format, !bPlain);
        // The slot stays right when the key is rebuilt after the conversion, because the phase is
        // not among the words that choose it.
        CKeptConversion& kept = KeptConversionFor(key);
        const size_t nPaletteBytes = sizeof(RGBQUAD) * (size_t)nEntries;
        if (kept.bUsed && std::memcmp(kept.aKey, key.aWords, sizeof(kept.aKey)) == 0 &&
            std::memcmp(kept.aPalette, m_pPalette, nPaletteBytes) == 0) {
            // Copied through Store, not as a block, so that at 16 bits the high halves of the
            // caller's words survive.
            for (int i = 0; i < nEntries; ++i)
                Store(pLookup, i, kept.aLookup[i], nBpp);
            return;
        }
        if (bPlain) {
            for (int i = 0; i < nEntries; ++i)
                Store(pLookup, i, Pack(m_pPalette[i].rgbRed, m_pPalette[i].rgbGreen, m_pPalette[i].rgbBlue, nBpp, format),
                      nBpp);
        } else {
            RealizeResource(pLookup, nBpp, dwFlags, pEffects, format);
            // The phase the conversion took: the update counter may have moved meanwhile.
            key = ConversionKeyOf(*this, nBpp, dwFlags, pEffects, format, true);
        }
        std::memcpy(kept.aKey, key.aWords, sizeof(kept.aKey));
        std::memcpy(kept.aPalette, m_pPalette, nPaletteBytes);
        // At 16 bits these words include the caller's high halves; that does no harm, because
        // Store masks them off when the copy is used.
        std::memcpy(kept.aLookup, pLookup, sizeof(DWORD) * (size_t)nEntries);
        kept.bUsed = true;
        return;
    }
    SN_ASSERT(m_nType == TYPE_RANGE, "FALSE");
    // The alpha argument belongs to the 3D conversion; range entries are always opaque here.
    (void)nAlpha;
    RealizeRangeKept(pLookup, nBpp, dwFlags, pEffects, 0xFF000000, format);
}

void CVidPalette::RealizeRangeKept(DWORD* pLookup, int nBpp, DWORD dwFlags, const CVidColorEffects* pEffects,
                                   DWORD nAlpha, const CVidPaletteFormat& format)
{
    // Every creature converts its colour ranges before each draw; most draw them unchanged.
    SN_ASSERT(m_pPalette != nullptr, "m_pPalette != NULL");
    UpdatePhase();
    const int nEntries = std::clamp(m_nEntries, 0, 256);
    // Entry 0 keeps the caller's colour with only its alpha cleared: never taken from the copy.
    const bool bKeepKey = nBpp != 16 && (dwFlags & CVIDPALETTE_KEEP_KEY) != 0;
    const CConversionKey key = RangeConversionKeyOf(*this, nBpp, dwFlags, pEffects, format, nAlpha);
    // Made on the first conversion and value-initialised, so bUsed starts false and nothing
    // matches yet.
    if (m_pKeptRange == nullptr)
        m_pKeptRange = std::make_unique<CVidPaletteKept>();
    CKeptConversion& kept = *m_pKeptRange;
    const size_t nPaletteBytes = sizeof(RGBQUAD) * (size_t)nEntries;
    if (kept.bUsed && std::memcmp(kept.aKey, key.aWords, sizeof(kept.aKey)) == 0 &&
        std::memcmp(kept.aPalette, m_pPalette, nPaletteBytes) == 0) {
        if (nBpp != 16 && nEntries > 0) {
            // The caller's first word must be read before the block copy overwrites it. With the
            // key kept, 0x1200FF00 goes back as 0x0000FF00.
            const DWORD dwFirst = pLookup[0];
            std::memcpy(pLookup, kept.aLookup, sizeof(DWORD) * (size_t)nEntries);
            if (bKeepKey)
                pLookup[0] = dwFirst & 0x00FFFFFF;
            return;
        }
        for (int i = 0; i < nEntries; ++i) {
            if (i == 0 && bKeepKey)
                pLookup[0] &= 0x00FFFFFF;
            else
                Store(pLookup, i, kept.aLookup[i], nBpp);
        }
        return;
    }
    RealizeRange(pLookup, nBpp, dwFlags, pEffects, nAlpha, format);
    std::memcpy(kept.aKey, key.aWords, sizeof(kept.aKey));
    std::memcpy(kept.aPalette, m_pPalette, nPaletteBytes);
    // A 16-bit table keeps just the low halves, as the high ones belong to the caller's buffer.
    // With the key kept, entry 0 holds the caller's word, which a later match does not read.
    for (int i = 0; i < nEntries; ++i)
        kept.aLookup[i] = nBpp == 16 ? pLookup[i] & 0xFFFF : pLookup[i];
    kept.bUsed = true;
}

void CVidPalette::RealizeResource(DWORD* pLookup, int nBpp, DWORD dwFlags, const CVidColorEffects* pEffects,
                                  const CVidPaletteFormat& format, DWORD dwAlpha3d)
{
    // A non-zero alpha word asks for texture colours: no grey, warm grey, fade or key
    // avoidance, every word carries an alpha byte and the reserved entries are opaque.
    BOOL b3d = dwAlpha3d != 0;
    SN_ASSERT(m_pPalette != nullptr, "m_pPalette != NULL");
    UpdatePhase();
    int nEntries = std::clamp(m_nEntries, 0, 256);
    int nReserved = std::min(GetReservedCount(dwFlags), nEntries);

    // The flags set the base factors, the pulsing effects are worked into them, then the tint
    // gives way and the fade comes last. The entry loop sees the finished factors only.
    Factors f;
    GetTintFactors(dwFlags, pEffects, format, f);
    GetLightenFactors(dwFlags, pEffects, format, f);
    GetLightFactors(dwFlags, pEffects, format, f);
    DWORD tL = 0, tG = 0;
    DWORD nLightenPeriod = 0, nLightPeriod = 0;
    if (pEffects != nullptr) {
        const CVidColorEffect& tint = pEffects->m_aTintEffects[0];
        if (tint.bPresent) {
            DWORD p = SteadyIfZero(pEffects->m_aTintPeriods[0]);
            DWORD t = TriangleWave((DWORD)m_nPhase, p);
            for (int c = 0; c < 3; ++c) {
                DWORD v = Channel(tint.rgbColor, c);
                // At wave height 0 the factor is 255, close to no tint, and at the full period it
                // is the tint colour itself. A channel of 55 halfway through a period of 10 gives
                // 255 - 200 * 5 / 10 = 155.
                f.aTint[c] *= p == 1 ? v : 255 - (255 - v) * t / p;
            }
            // One more 8-bit factor has been multiplied in, so shift and unit grow with it;
            // otherwise the result would be about 255 times too large.
            f.nTintShift += 8;
            f.nTintUnit *= 255;
            f.bTint = TRUE;
        }
        const CVidColorEffect& lighten = pEffects->m_aLightenEffects[0];
        if (lighten.bPresent) {
            // The period is used as it is, since the test for p <= 1 avoids dividing by zero.
            // Period 0 lightens steadily with tL at 0, which leaves the tint alone, while period 1
            // counts as a wave at its peak.
            DWORD p = pEffects->m_aLightenPeriods[0];
            DWORD t = TriangleWave((DWORD)m_nPhase, p);
            for (int c = 0; c < 3; ++c) {
                DWORD v = Channel(lighten.rgbColor, c);
                f.aLighten[c] *= p <= 1 ? 255 - v : 255 - v * t / p;
            }
            tL = p <= 1 ? p : t;
            nLightenPeriod = p;
            f.nLightenShift += 8;
            f.bLighten = TRUE;
        }
        const CVidColorEffect& light = pEffects->m_aLightEffects[0];
        if (light.bPresent) {
            DWORD p = SteadyIfZero(pEffects->m_aLightPeriods[0]);
            DWORD t = TriangleWave((DWORD)m_nPhase, p);
            for (int c = 0; c < 3; ++c) {
                DWORD v = Channel(light.rgbColor, c);
                // Light is added to the factor rather than multiplied: a channel of 8 halfway
                // through its period adds 4 eighths.
                f.aLight[c] += p == 1 ? v : v * t / p;
            }
            tG = p == 1 ? 1 : t;
            nLightPeriod = p;
            f.bLight = TRUE;
        }
    }
    WithdrawTint(f.aTint, f.nTintUnit, tL, nLightenPeriod, tG, nLightPeriod,
                 pEffects != nullptr && (pEffects->m_nRangeMask & 1) != 0);
    if (!b3d)
        ApplyFade(f.aTint, f.nTintShift, f.bTint, format);

    DWORD dwOpaque = b3d ? 0xFF000000 : 0;
    for (int i = 0; i < nReserved; ++i) {
        // Entry 1 is the shadow and is rebuilt from black with the screen's correction, unless a
        // texture asks for it as stored. Entry 0 is packed unchanged and without AvoidKey, so the
        // key colour stays the key.
        if (i == 1 && !(b3d && (dwFlags & CVIDPALETTE_SHADOW_AS_STORED))) {
            BYTE nShadow = ApplyBrightnessContrast(0, format);
            Store(pLookup, i, Pack(nShadow, nShadow, nShadow, nBpp, format) | dwOpaque, nBpp);
        } else {
            Store(pLookup, i,
                  Pack(m_pPalette[i].rgbRed, m_pPalette[i].rgbGreen, m_pPalette[i].rgbBlue, nBpp, format) | dwOpaque,
                  nBpp);
        }
    }
    RealizeResourceEntriesAs(pLookup, m_pPalette, nReserved, nEntries, nBpp, dwFlags, f, format, dwAlpha3d);
}

void CVidPalette::RealizeRange(DWORD* pLookup, int nBpp, DWORD dwFlags, const CVidColorEffects* pEffects,
                               DWORD nAlpha, const CVidPaletteFormat& format)
{
    SN_ASSERT(m_pPalette != nullptr, "m_pPalette != NULL");
    UpdatePhase();
    BOOL b32 = nBpp != 16;
    DWORD dwAlpha = b32 ? nAlpha : 0;
    int nEntries = std::clamp(m_nEntries, 0, 256);
    // The working table lives on the stack: a conversion runs before every draw.
    RGBQUAD aWork[256];
    // Effects are applied to this copy, so the palette's own entries stay as set and the next
    // conversion starts from them again. The rest is zeroed because CalcBlends works on the table
    // whatever the entry count.
    std::memcpy(aWork, m_pPalette, sizeof(RGBQUAD) * (size_t)nEntries);
    if (nEntries < 256)
        std::memset(aWork + nEntries, 0, sizeof(RGBQUAD) * (size_t)(256 - nEntries));

    Factors f;
    GetTintFactors(dwFlags, pEffects, format, f);
    GetLightenFactors(dwFlags, pEffects, format, f);
    GetLightFactors(dwFlags, pEffects, format, f);

    for (int i = 0; i < std::min(nEntries, FIRST_RANGE_ENTRY); ++i) {
        if (i == 0 && b32 && (dwFlags & CVIDPALETTE_KEEP_KEY)) {
            // The colour already in the caller's first word is kept and only its alpha byte is
            // cleared.
            pLookup[0] &= 0x00FFFFFF;
            continue;
        }
        DWORD dwValue;
        if (i == 1) {
            BYTE nShadow = ApplyBrightnessContrast(0, format);
            dwValue = Pack(nShadow, nShadow, nShadow, nBpp, format);
        } else {
            dwValue = Pack(aWork[i].rgbRed, aWork[i].rgbGreen, aWork[i].rgbBlue, nBpp, format);
        }
        Store(pLookup, i, dwValue | dwAlpha, nBpp);
    }

    for (int k = 0; k < NUM_RANGES; ++k) {
        // Each range runs at its own offset, range 0 one step ahead and range 3 eight, so that
        // ranges with the same period do not pulse together.
        DWORD nPhase = (DWORD)m_nPhase + (1u << k);
        uint64_t aRangeTint[3] = {256, 256, 256}, aRangeLighten[3] = {256, 256, 256}, aRangeLight[3] = {8, 8, 8};
        BOOL bRangeTint = FALSE, bRangeLighten = FALSE, bRangeLight = FALSE;
        DWORD tL = 0, tG = 0, nLightenPeriod = 0, nLightPeriod = 0;
        if (pEffects != nullptr) {
            const CVidColorEffect& tint = pEffects->m_aTintEffects[k];
            if (tint.bPresent) {
                DWORD p = SteadyIfZero(pEffects->m_aTintPeriods[k]);
                DWORD t = TriangleWave(nPhase, p);
                for (int c = 0; c < 3; ++c) {
                    DWORD v = Channel(tint.rgbColor, c);
                    aRangeTint[c] = p == 1 ? v : 255 - (255 - v) * t / p;
                }
                bRangeTint = TRUE;
            }
            const CVidColorEffect& lighten = pEffects->m_aLightenEffects[k];
            if (lighten.bPresent) {
                DWORD p = pEffects->m_aLightenPeriods[k];
                DWORD t = TriangleWave(nPhase, p);
                for (int c = 0; c < 3; ++c) {
                    DWORD v = Channel(lighten.rgbColor, c);
                    aRangeLighten[c] = p <= 1 ? 255 - v : 255 - v * t / p;
                }
                tL = p <= 1 ? p : t;
                nLightenPeriod = p;
                bRangeLighten = TRUE;
            }
            const CVidColorEffect& light = pEffects->m_aLightEffects[k];
            if (light.bPresent) {
                DWORD p = SteadyIfZero(pEffects->m_aLightPeriods[k]);
                DWORD t = TriangleWave(nPhase, p);
                for (int c = 0; c < 3; ++c) {
                    DWORD v = Channel(light.rgbColor, c);
                    aRangeLight[c] = p == 1 ? v : 8 + v * t / p;
                }
                tG = p == 1 ? 1 : t;
                nLightPeriod = p;
                bRangeLight = TRUE;
            }
        }
        // Copied afresh for each range, because giving way and fading change the factors; working
        // on f itself would carry one range's changes into the next.
        uint64_t aTint[3] = {f.aTint[0], f.aTint[1], f.aTint[2]};
        DWORD nTintShift = f.nTintShift;
        BOOL bTint = f.bTint;
        WithdrawTint(aTint, f.nTintUnit, tL, nLightenPeriod, tG, nLightPeriod,
                     pEffects != nullptr && (pEffects->m_nRangeMask & CVIDPALETTE_RANGE_BITS[k]) != 0);
        ApplyFade(aTint, nTintShift, bTint, format);
        Factors rangeFactors = f;
        rangeFactors.nTintShift = nTintShift;
        rangeFactors.bTint = bTint;

        for (int j = 0; j < RANGE_ENTRIES; ++j) {
            RGBQUAD& entry = aWork[FIRST_RANGE_ENTRY + RANGE_ENTRIES * k + j];
            BYTE rgb[3] = {entry.rgbRed, entry.rgbGreen, entry.rgbBlue};
            if (dwFlags & CVIDPALETTE_GREY)
                rgb[0] = rgb[1] = rgb[2] = (BYTE)((rgb[0] + rgb[1] + rgb[2]) >> 2);
            // Here the warm tone also cuts blue: a sum over four of 100 gives 121, 100, 68. Below
            // 32 blue is set to 0, since the unsigned subtraction would wrap.
            if (dwFlags & CVIDPALETTE_SEPIA) {
                DWORD s = (DWORD)(rgb[0] + rgb[1] + rgb[2]) >> 2;
                rgb[0] = (BYTE)std::min<DWORD>(255, s + 21);
                rgb[1] = (BYTE)s;
                rgb[2] = (BYTE)(s < 32 ? 0 : s - 32);
            }
            // The range's own effects come first, in the order tint, lighten, light; the steps for
            // the whole image then work on that result.
            for (int c = 0; c < 3; ++c) {
                uint64_t v = rgb[c];
                if (bRangeTint)
                    v = (v * aRangeTint[c]) >> 8;
                if (bRangeLighten)
                    v = 255 - (((255 - v) * aRangeLighten[c]) >> 8);
                if (bRangeLight) {
                    uint64_t w = v * aRangeLight[c];
                    // From 2048 on the shifted value would be 256 or more, too large for the byte,
                    // so it is held at 255; 2047 still gives 255 by the shift.
                    v = w >= 2048 ? 255 : w >> 3;
                }
                rgb[c] = (BYTE)v;
            }
            ApplyImageSteps(rgb, rangeFactors, aTint);
            entry.rgbRed = rgb[0];
            entry.rgbGreen = rgb[1];
            entry.rgbBlue = rgb[2];
        }
    }
    // Blends are made after the effects, so they mix the finished colours of both ranges and are
    // not tinted or faded a second time.
    CalcBlends(aWork);
    for (int i = FIRST_RANGE_ENTRY; i < nEntries; ++i) {
        DWORD dwValue = Pack(aWork[i].rgbRed, aWork[i].rgbGreen, aWork[i].rgbBlue, nBpp, format) | dwAlpha;
        Store(pLookup, i, AvoidKey(dwValue, nBpp, format), nBpp);
    }
}

// Fills the entries from FIRST_BLEND_ENTRY on with the averages of each pair of ranges, in the
// order 0-1, 0-2 and so on, then 1-2. Seven ranges give 21 pairs, and nBlend runs on across them,
// so the loop order fixes where a pair is found.
void CVidPalette::CalcBlends(RGBQUAD* pTable)
{
    int nBlend = FIRST_BLEND_ENTRY;
    for (int a = 0; a < NUM_RANGES; ++a) {
        for (int b = a + 1; b < NUM_RANGES; ++b) {
            // The first two shades of a range are skipped, so BLEND_ENTRIES + 2 must not exceed
            // RANGE_ENTRIES, or the average would read into the next range.
            const RGBQUAD* pA = pTable + FIRST_RANGE_ENTRY + RANGE_ENTRIES * a + 2;
            const RGBQUAD* pB = pTable + FIRST_RANGE_ENTRY + RANGE_ENTRIES * b + 2;
            for (int j = 0; j < BLEND_ENTRIES; ++j, ++nBlend) {
                // The sum is formed as an int, so two bright shades do not overflow a byte: 200
                // and 101 give 301 >> 1 = 150.
                pTable[nBlend].rgbRed = (BYTE)((pA[j].rgbRed + pB[j].rgbRed) >> 1);
                pTable[nBlend].rgbGreen = (BYTE)((pA[j].rgbGreen + pB[j].rgbGreen) >> 1);
                pTable[nBlend].rgbBlue = (BYTE)((pA[j].rgbBlue + pB[j].rgbBlue) >> 1);
            }
        }
    }
}
