// Gdi.cpp — GDI text on FreeType. Each font owns a FreeType size object on a face that is
// opened once per file and kept for the process, and a cache of its monochrome glyphs, so
// a text that was drawn before costs no FreeType call. Texts are turned into code points
// through iconv with the active code page, one character at a time so that a byte that
// does not convert costs only itself. One lock guards FreeType, the caches and the
// converters.
#include "platform/Gdi.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_SIZES_H
#include FT_TRUETYPE_TABLES_H
#include <iconv.h>

#include <cstring>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/System.h"

namespace {

// MakeFont also uses this for a requested height of 0.
constexpr int GDI_STOCK_HEIGHT = 16; // cell height of the font a context starts with
constexpr uint32_t GDI_NO_CHARACTER = 0xFFFD;

// A glyph with every field zero is valid: it draws nothing and does not move the pen. GetGlyph
// caches one when FreeType cannot load the character.
struct CGdiGlyph {
    int nLeft = 0;   // from the pen to the first column
    int nTop = 0;    // from the baseline up to the first row
    int nWidth = 0;
    int nRows = 0;
    int nAdvance = 0;
    std::vector<BYTE> aMask; // nWidth x nRows, 1 where the glyph covers the pixel
};

// MakeFont creates a font and enters it in s_setFonts; DeleteObject or the exit cleanup ends it.
// nAscent + nDescent is the cell height that text measuring and background fills use.
struct CGdiFont {
    FT_Face face = nullptr; // shared, owned by the face cache
    FT_Size size = nullptr; // owned
    LONG nAscent = 0;
    LONG nDescent = 0;
    LONG nEmPixels = 0;
    LONG nWeight = FW_NORMAL;
    // Number of contexts holding this font through SelectObject. DeleteObject refuses while it is
    // above zero, so no context is left with a dangling pFont.
    int nSelected = 0;
    bool bStock = false;
    std::unordered_map<uint32_t, CGdiGlyph> mapGlyphs;
};

struct CGdiContext {
    // Borrowed from the caller, who must keep the pixels alive as long as the context draws.
    BYTE* pBits = nullptr;
    LONG nPitch = 0;
    LONG nWidth = 0;
    LONG nHeight = 0;
    GDIPIXELFORMAT format{};
    // Null until the first SelectObject. FontOf then supplies the stock font, which is not counted
    // in nSelected for that use.
    CGdiFont* pFont = nullptr;
    COLORREF rgbText = 0x000000;
    COLORREF rgbBack = 0xFFFFFF;
    int nBkMode = OPAQUE;
};

// The helpers in this namespace take no lock themselves; the public functions that reach fonts or
// converters hold it around them. A face has one active size and one glyph slot shared by all
// fonts on it, so activating a size and loading a glyph must not interleave with another thread.
std::recursive_mutex s_mutex;
FT_Library s_library = nullptr;
std::map<std::string, FT_Face> s_mapFaces;     // by file path; null: does not open
std::set<CGdiFont*> s_setFonts;                // live fonts, to refuse foreign handles
CGdiFont* s_pStockFont = nullptr;
std::string s_sFontFolder = "/usr/share/fonts/truetype/dejavu/";
std::string s_sDoubleByteFile = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";
std::map<UINT, iconv_t> s_mapConverters;       // (iconv_t)-1: the code page has none

// Gives FreeType and iconv back at exit, after the last caller: fonts a caller never
// deleted go with it.
struct CGdiShutdown {
    // Sizes go first, then faces, then the library. FT_Done_Face also frees the sizes on that
    // face, so releasing a font's size afterwards would touch freed memory.
    ~CGdiShutdown()
    {
        for (CGdiFont* pFont : s_setFonts) {
            FT_Done_Size(pFont->size);
            delete pFont;
        }
        s_setFonts.clear();
        s_pStockFont = nullptr;
        for (auto& entry : s_mapFaces)
            if (entry.second != nullptr)
                FT_Done_Face(entry.second);
        s_mapFaces.clear();
        if (s_library != nullptr)
            FT_Done_FreeType(s_library);
        s_library = nullptr;
        for (auto& entry : s_mapConverters)
            if (entry.second != (iconv_t)-1)
                iconv_close(entry.second);
        s_mapConverters.clear();
    }
} s_shutdown; // declared after the tables, so destroyed before them

// Decides two things: whether MakeFont tries the double-byte font file first, and whether
// DecodeText pairs lead and trail bytes.
bool IsDoubleByteCodePage(UINT nCodePage)
{
    return nCodePage == 932 || nCodePage == 936 || nCodePage == 949 || nCodePage == 950;
}

// A failed open is remembered as null, so a path is tried only once per process, even if the file
// appears later. Callers must not free the face, since several fonts may share it.
FT_Face OpenFace(const std::string& sPath)
{
    auto it = s_mapFaces.find(sPath);
    if (it != s_mapFaces.end())
        return it->second;
    if (s_library == nullptr && FT_Init_FreeType(&s_library) != 0)
        s_library = nullptr;
    FT_Face face = nullptr;
    // Index 0 takes the first face of a collection file such as a .ttc.
    if (s_library == nullptr || FT_New_Face(s_library, sPath.c_str(), 0, &face) != 0)
        face = nullptr;
    s_mapFaces[sPath] = face;
    return face;
}

// Lowers ASCII letters only, whatever the locale; other bytes pass unchanged and null becomes an
// empty string.
std::string ToLower(LPCSTR psz)
{
    std::string s = psz ? psz : "";
    for (char& c : s)
        if (c >= 'A' && c <= 'Z')
            c = (char)(c - 'A' + 'a');
    return s;
}

// The DejaVu file for a face name: fixed-pitch and serif faces have their own, every
// other name (including none) takes the sans face.
std::string DejaVuFile(LPCSTR pszFace, bool bBold)
{
    std::string sFace = ToLower(pszFace);
    auto has = [&](const char* psz) { return sFace.find(psz) != std::string::npos; };
    std::string sFamily = "DejaVuSans";
    // The fixed-pitch words are tested first, so "DejaVu Sans Mono" gets the mono file. "MS Sans
    // Serif" contains both "serif" and "sans" and stays with the sans face. "Courier New" in bold
    // ends as DejaVuSansMono-Bold.ttf in the font folder.
    if (has("mono") || has("courier") || has("fixed") || has("terminal") || has("console"))
        sFamily = "DejaVuSansMono";
    else if ((has("serif") && !has("sans")) || has("times") || has("roman") || has("georgia"))
        sFamily = "DejaVuSerif";
    return s_sFontFolder + sFamily + (bBold ? "-Bold.ttf" : ".ttf");
}

// Windows sizes fonts by the OS/2 table's ascent and descent; hhea when there is none.
void FaceExtents(FT_Face face, LONG& nAscent, LONG& nDescent)
{
    const TT_OS2* pOs2 = (const TT_OS2*)FT_Get_Sfnt_Table(face, FT_SFNT_OS2);
    if (pOs2 != nullptr && pOs2->usWinAscent + pOs2->usWinDescent > 0) {
        nAscent = pOs2->usWinAscent;
        nDescent = pOs2->usWinDescent;
    } else {
        nAscent = face->ascender;
        // The face stores its descender as a negative number below the baseline, while nDescent
        // counts downwards as positive.
        nDescent = -face->descender;
    }
    // MakeFont divides by this sum, so it has to be above zero.
    if (nAscent + nDescent <= 0) {
        nAscent = face->units_per_EM;
        nDescent = 0;
    }
}

// A negative height gives the em size directly, a positive one the whole cell, and 0 the stock
// cell height. Returns null when no face opens or FreeType refuses the size. The caller must hold
// the lock.
CGdiFont* MakeFont(int nHeight, int nWeight, LPCSTR pszFace)
{
    bool bBold = nWeight >= 600;
    FT_Face face = nullptr;
    // With a double-byte code page this file wins over the requested face name, and bold changes
    // only the reported weight. The DejaVu files are the fallback, ending with the plain sans
    // face.
    if (IsDoubleByteCodePage(GetACP()))
        face = OpenFace(s_sDoubleByteFile);
    if (face == nullptr)
        face = OpenFace(DejaVuFile(pszFace, bBold));
    if (face == nullptr && bBold)
        face = OpenFace(DejaVuFile(pszFace, false));
    if (face == nullptr)
        face = OpenFace(s_sFontFolder + "DejaVuSans.ttf");
    // units_per_EM is 0 for a face without scalable outlines, and the scaling below divides by it.
    if (face == nullptr || face->units_per_EM == 0)
        return nullptr;
    LONG nUnitsAscent = 0, nUnitsDescent = 0;
    FaceExtents(face, nUnitsAscent, nUnitsDescent);
    LONG nUnits = face->units_per_EM;
    LONG nEm;
    if (nHeight < 0)
        nEm = -nHeight;
    else {
        // A cell height: the em is the part of it that the face's extents give the em.
        LONG nCell = nHeight == 0 ? GDI_STOCK_HEIGHT : nHeight;
        // Rounded to nearest. With extents 1900 and 500 in 2048 units, a cell height of 17 gives
        // (17 * 2048 + 1200) / 2400 = 15 pixels of em.
        nEm = (LONG)(((int64_t)nCell * nUnits + (nUnitsAscent + nUnitsDescent) / 2) / (nUnitsAscent + nUnitsDescent));
    }
    if (nEm < 1)
        nEm = 1;
    // The clamp limits the em only; for a positive height the cell still gets the size asked for,
    // through nDescent below.
    if (nEm > 1000)
        nEm = 1000;
    // The unique_ptr frees the font on the early returns, but not its FreeType size, which has to
    // be released by hand.
    auto pFont = std::make_unique<CGdiFont>();
    pFont->face = face;
    if (FT_New_Size(face, &pFont->size) != 0)
        return nullptr;
    // FT_Set_Pixel_Sizes changes the face's active size. Without this step it would resize
    // whichever font used the shared face last.
    FT_Activate_Size(pFont->size);
    if (FT_Set_Pixel_Sizes(face, 0, (FT_UInt)nEm) != 0) {
        FT_Done_Size(pFont->size);
        return nullptr;
    }
    pFont->nEmPixels = nEm;
    pFont->nAscent = (LONG)(((int64_t)nUnitsAscent * nEm + nUnits / 2) / nUnits);
    pFont->nDescent = (LONG)(((int64_t)nUnitsDescent * nEm + nUnits / 2) / nUnits);
    // Ascent and descent are rounded separately and may miss the height by a pixel. In the example
    // above, an em of 15 gives 14 + 4 = 18, so the descent becomes 17 - 14 = 3.
    if (nHeight > 0)
        pFont->nDescent = nHeight - pFont->nAscent; // the cell is exactly the height asked for
    pFont->nWeight = bBold ? FW_BOLD : FW_NORMAL;
    CGdiFont* p = pFont.release();
    // From here on SelectObject and DeleteObject accept the handle.
    s_setFonts.insert(p);
    return p;
}

// Made on first need and then kept, so a later change of font folder or code page does not alter
// it. After a failure the pointer stays null and the next call tries again.
CGdiFont* StockFont()
{
    if (s_pStockFont == nullptr) {
        s_pStockFont = MakeFont(GDI_STOCK_HEIGHT, FW_NORMAL, nullptr);
        if (s_pStockFont != nullptr)
            s_pStockFont->bStock = true;
    }
    return s_pStockFont;
}

// The reference points into the font's cache. It survives later insertions, because unordered_map
// does not move its elements, and ends with the font.
const CGdiGlyph& GetGlyph(CGdiFont* pFont, uint32_t nCode)
{
    auto it = pFont->mapGlyphs.find(nCode);
    if (it != pFont->mapGlyphs.end())
        return it->second;
    // The entry exists before rendering, so a character that fails to load stays cached as a blank
    // glyph and is not tried again.
    CGdiGlyph& glyph = pFont->mapGlyphs[nCode];
    // Another font on the same face may have activated its own size since the last call.
    FT_Activate_Size(pFont->size);
    // A character the face lacks yields index 0, the face's missing-glyph shape, so it still shows
    // and takes up room.
    FT_UInt nIndex = FT_Get_Char_Index(pFont->face, nCode);
    if (FT_Load_Glyph(pFont->face, nIndex, FT_LOAD_RENDER | FT_LOAD_TARGET_MONO) != 0)
        return glyph;
    FT_GlyphSlot slot = pFont->face->glyph;
    // Advances come in 1/64 pixel; adding 32 rounds to nearest. 620 is 9.69 pixels and gives 652
    // >> 6 = 10.
    glyph.nAdvance = (int)((slot->advance.x + 32) >> 6);
    const FT_Bitmap& bitmap = slot->bitmap;
    // A space ends here: it has no bitmap, but its advance is already stored.
    if (bitmap.width == 0 || bitmap.rows == 0 || bitmap.buffer == nullptr)
        return glyph;
    glyph.nLeft = slot->bitmap_left;
    glyph.nTop = slot->bitmap_top;
    glyph.nWidth = (int)bitmap.width;
    glyph.nRows = (int)bitmap.rows;
    glyph.aMask.assign((size_t)glyph.nWidth * glyph.nRows, 0);
    for (int r = 0; r < glyph.nRows; ++r) {
        const BYTE* pRow = bitmap.buffer + (ptrdiff_t)r * bitmap.pitch;
        for (int c = 0; c < glyph.nWidth; ++c) {
            // Mono bitmaps hold eight pixels per byte, leftmost in the highest bit: column 10 is
            // byte 1, shifted right by 5. Other modes are read as one byte per pixel and cut at
            // half coverage.
            bool bOn = bitmap.pixel_mode == FT_PIXEL_MODE_MONO ? ((pRow[c >> 3] >> (7 - (c & 7))) & 1) != 0
                                                                : pRow[c] >= 128;
            glyph.aMask[(size_t)r * glyph.nWidth + c] = bOn ? 1 : 0;
        }
    }
    return glyph;
}

// A failed iconv_open is cached too, so an unsupported code page costs one attempt.
// ConvertCharacter handles the -1 result.
iconv_t Converter(UINT nCodePage)
{
    auto it = s_mapConverters.find(nCodePage);
    if (it != s_mapConverters.end())
        return it->second;
    std::string sName;
    switch (nCodePage) {
    case 932: sName = "CP932"; break;
    case 936: sName = "GBK"; break;
    case 949: sName = "UHC"; break;
    case 950: sName = "BIG5"; break;
    default: sName = "CP" + std::to_string(nCodePage); break;
    }
    // Naming the byte order keeps iconv from writing a byte order mark ahead of the character, and
    // fixes the order in which ConvertCharacter joins the bytes.
    iconv_t cd = iconv_open("UTF-32LE", sName.c_str());
    s_mapConverters[nCodePage] = cd;
    return cd;
}

// Converts one character of one or two bytes. A pair that fails becomes GDI_NO_CHARACTER, while a
// single byte falls back to its own value.
uint32_t ConvertCharacter(iconv_t cd, const char* pBytes, size_t nBytes)
{
    if (cd == (iconv_t)-1)
        return nBytes == 1 ? (BYTE)pBytes[0] : GDI_NO_CHARACTER;
    // Returns the shared converter to its initial state, so a failed character before this one has
    // no effect.
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
    char aIn[2] = {pBytes[0], nBytes > 1 ? pBytes[1] : '\0'};
    BYTE aOut[8] = {};
    char* pIn = aIn;
    char* pOut = (char*)aOut;
    size_t nIn = nBytes, nOut = sizeof(aOut);
    // One code point uses four of the eight output bytes and leaves nOut at 4. A larger value
    // means no complete code point was written.
    if (iconv(cd, &pIn, &nIn, &pOut, &nOut) == (size_t)-1 || nOut > sizeof(aOut) - 4) {
        // Bytes the code page leaves undefined stand for themselves, as Windows maps them.
        return nBytes == 1 ? (BYTE)pBytes[0] : GDI_NO_CHARACTER;
    }
    // In code page 932 the bytes 82 A0 come out as 42 30 00 00, which joins to 0x3042.
    return (uint32_t)aOut[0] | ((uint32_t)aOut[1] << 8) | ((uint32_t)aOut[2] << 16) | ((uint32_t)aOut[3] << 24);
}

// The code points of the bytes in the active code page; a lead byte at the end stands alone.
std::vector<uint32_t> DecodeText(LPCSTR pszText, int nCount)
{
    std::vector<uint32_t> aCodes;
    if (pszText == nullptr || nCount <= 0)
        return aCodes;
    UINT nCodePage = GetACP();
    iconv_t cd = Converter(nCodePage);
    bool bDouble = IsDoubleByteCodePage(nCodePage);
    aCodes.reserve((size_t)nCount);
    for (int i = 0; i < nCount; ++i) {
        BYTE ch = (BYTE)pszText[i];
        // ASCII bytes are their own code points and skip iconv.
        if (ch < 0x80) {
            aCodes.push_back(ch);
        } else if (bDouble && IsDBCSLeadByte(ch) && i + 1 < nCount) {
            aCodes.push_back(ConvertCharacter(cd, pszText + i, 2));
            // The trail byte is consumed with its lead byte. It can lie below 0x80 and would
            // otherwise be drawn as a separate ASCII character.
            ++i;
        } else {
            aCodes.push_back(ConvertCharacter(cd, pszText + i, 1));
        }
    }
    return aCodes;
}

// Scales each 8-bit channel to the width of its mask and moves it into place. With red mask
// 0xF800, five bits wide, 255 becomes 255 >> 3 = 31, then 31 << 11 = 0xF800. Each mask must be one
// unbroken run of bits.
DWORD PackColor(const GDIPIXELFORMAT& format, COLORREF rgb)
{
    auto channel = [](DWORD dwMask, BYTE c) -> DWORD {
        // __builtin_ctz is undefined for 0, so an absent channel has to leave before it.
        if (dwMask == 0)
            return 0;
        int nShift = __builtin_ctz(dwMask);
        int nBits = __builtin_popcount(dwMask);
        DWORD v = nBits >= 8 ? ((DWORD)c << (nBits - 8)) : ((DWORD)c >> (8 - nBits));
        return (v << nShift) & dwMask;
    };
    return channel(format.dwRedMask, GetRValue(rgb)) | channel(format.dwGreenMask, GetGValue(rgb)) |
           channel(format.dwBlueMask, GetBValue(rgb));
}

// Does no bounds check: x and y must already be clipped to the surface.
void PutPixel(CGdiContext* pDC, LONG x, LONG y, DWORD dwValue)
{
    BYTE* pRow = pDC->pBits + (ptrdiff_t)y * pDC->nPitch;
    switch (pDC->format.nBitsPerPixel) {
    case 16: {
        WORD w = (WORD)dwValue;
        // memcpy puts no alignment demand on the caller's rows.
        memcpy(pRow + x * 2, &w, 2);
        break;
    }
    case 24:
        pRow[x * 3] = (BYTE)dwValue;
        pRow[x * 3 + 1] = (BYTE)(dwValue >> 8);
        pRow[x * 3 + 2] = (BYTE)(dwValue >> 16);
        break;
    // Only 32 bits reaches this case, as CreateSurfaceDC accepts just 16, 24 and 32.
    default:
        memcpy(pRow + x * 4, &dwValue, 4);
        break;
    }
}

void FillArea(CGdiContext* pDC, const RECT& r, DWORD dwValue)
{
    for (LONG y = r.top; y < r.bottom; ++y)
        for (LONG x = r.left; x < r.right; ++x)
            PutPixel(pDC, x, y, dwValue);
}

// Right and bottom are exclusive. Rectangles that only touch or lie apart give an empty one, over
// which the drawing loops do nothing.
RECT Intersect(const RECT& a, const RECT& b)
{
    RECT r{a.left > b.left ? a.left : b.left, a.top > b.top ? a.top : b.top,
           a.right < b.right ? a.right : b.right, a.bottom < b.bottom ? a.bottom : b.bottom};
    if (r.right <= r.left || r.bottom <= r.top)
        r = RECT{0, 0, 0, 0};
    return r;
}

CGdiContext* Context(HDC hDC)
{
    return (CGdiContext*)hDC;
}

// Can still be null when the stock font cannot be made, so callers that draw or measure check it.
CGdiFont* FontOf(CGdiContext* pDC)
{
    return pDC->pFont != nullptr ? pDC->pFont : StockFont();
}

// Sums the pen advances; ink that reaches beyond a glyph's advance is not counted.
LONG TextWidth(CGdiFont* pFont, const std::vector<uint32_t>& aCodes)
{
    LONG nWidth = 0;
    for (uint32_t nCode : aCodes)
        nWidth += GetGlyph(pFont, nCode).nAdvance;
    return nWidth;
}

} // namespace

// nPitch is the distance in bytes between rows. The format is copied, the pixels are not. Release
// the context with DeleteDC.
HDC CreateSurfaceDC(void* pBits, LONG nPitch, LONG nWidth, LONG nHeight, const GDIPIXELFORMAT& format)
{
    if (pBits == nullptr || nWidth < 1 || nHeight < 1)
        return nullptr;
    if (format.nBitsPerPixel != 16 && format.nBitsPerPixel != 24 && format.nBitsPerPixel != 32)
        return nullptr;
    CGdiContext* pDC = new CGdiContext;
    pDC->pBits = (BYTE*)pBits;
    pDC->nPitch = nPitch;
    pDC->nWidth = nWidth;
    pDC->nHeight = nHeight;
    pDC->format = format;
    return (HDC)pDC;
}

BOOL DeleteDC(HDC hDC)
{
    if (hDC == nullptr)
        return FALSE;
    std::lock_guard<std::recursive_mutex> lock(s_mutex);
    CGdiContext* pDC = Context(hDC);
    // Gives up the selection so that DeleteObject can free the font afterwards; the font itself
    // stays alive.
    if (pDC->pFont != nullptr)
        --pDC->pFont->nSelected;
    delete pDC;
    return TRUE;
}

// Only height, weight and face name have an effect; the other parameters are accepted and ignored.
HFONT CreateFontA(int nHeight, int nWidth, int nEscapement, int nOrientation, int nWeight, DWORD bItalic,
                  DWORD bUnderline, DWORD bStrikeOut, DWORD nCharSet, DWORD nOutPrecision, DWORD nClipPrecision,
                  DWORD nQuality, DWORD nPitchAndFamily, LPCSTR pszFaceName)
{
    std::lock_guard<std::recursive_mutex> lock(s_mutex);
    return (HFONT)MakeFont(nHeight, nWeight, pszFaceName);
}

BOOL DeleteObject(HGDIOBJ hObject)
{
    std::lock_guard<std::recursive_mutex> lock(s_mutex);
    CGdiFont* pFont = (CGdiFont*)hObject;
    // The set lookup comes before any access through the pointer, so a handle that is not a live
    // font is refused without being read.
    if (pFont == nullptr || s_setFonts.count(pFont) == 0 || pFont->bStock || pFont->nSelected > 0)
        return FALSE;
    s_setFonts.erase(pFont);
    FT_Done_Size(pFont->size);
    delete pFont;
    return TRUE;
}

HGDIOBJ SelectObject(HDC hDC, HGDIOBJ hObject)
{
    std::lock_guard<std::recursive_mutex> lock(s_mutex);
    CGdiFont* pFont = (CGdiFont*)hObject;
    if (hDC == nullptr || pFont == nullptr || s_setFonts.count(pFont) == 0)
        return nullptr;
    CGdiContext* pDC = Context(hDC);
    // With nothing selected yet this is the stock font. It is in s_setFonts as well, so the caller
    // can pass it back later to restore the context.
    CGdiFont* pOld = FontOf(pDC);
    // The old count drops before the new one rises, so selecting the same font again leaves it
    // unchanged.
    if (pDC->pFont != nullptr)
        --pDC->pFont->nSelected;
    pDC->pFont = pFont;
    ++pFont->nSelected;
    return (HGDIOBJ)pOld;
}

COLORREF SetTextColor(HDC hDC, COLORREF rgb)
{
    if (hDC == nullptr)
        return 0;
    COLORREF rgbOld = Context(hDC)->rgbText;
    // Keeps the three colour bytes and drops the top one.
    Context(hDC)->rgbText = rgb & 0xFFFFFF;
    return rgbOld;
}

COLORREF SetBkColor(HDC hDC, COLORREF rgb)
{
    if (hDC == nullptr)
        return 0;
    COLORREF rgbOld = Context(hDC)->rgbBack;
    Context(hDC)->rgbBack = rgb & 0xFFFFFF;
    return rgbOld;
}

int SetBkMode(HDC hDC, int nMode)
{
    // 0 reports failure here, and an unknown mode leaves the current one in place.
    if (hDC == nullptr || (nMode != TRANSPARENT && nMode != OPAQUE))
        return 0;
    int nOld = Context(hDC)->nBkMode;
    Context(hDC)->nBkMode = nMode;
    return nOld;
}

BOOL TextOutA(HDC hDC, int x, int y, LPCSTR pszText, int nCount)
{
    return ExtTextOutA(hDC, x, y, 0, nullptr, pszText, nCount < 0 ? 0 : (UINT)nCount, nullptr);
}

// Draws in layers: the optional rectangle, the text cell's background, then the glyphs. y is the
// top of the cell, not the baseline.
BOOL ExtTextOutA(HDC hDC, int x, int y, UINT nOptions, const RECT* pRect, LPCSTR pszText, UINT nCount,
                 const INT* pDx)
{
    if (hDC == nullptr)
        return FALSE;
    std::lock_guard<std::recursive_mutex> lock(s_mutex);
    CGdiContext* pDC = Context(hDC);
    CGdiFont* pFont = FontOf(pDC);
    if (pFont == nullptr)
        return FALSE;
    RECT rArea{0, 0, pDC->nWidth, pDC->nHeight};
    // Every fill and glyph below is intersected with rClip, which never exceeds the surface.
    // PutPixel depends on that.
    RECT rClip = rArea;
    if ((nOptions & ETO_CLIPPED) && pRect != nullptr)
        rClip = Intersect(rArea, *pRect);
    // Done before the test for empty text, so a call without text can still fill a rectangle.
    if ((nOptions & ETO_OPAQUE) && pRect != nullptr)
        FillArea(pDC, Intersect(rClip, *pRect), PackColor(pDC->format, pDC->rgbBack));
    if (pszText == nullptr || nCount == 0)
        return TRUE;
    std::vector<uint32_t> aCodes = DecodeText(pszText, (int)nCount);
    // In OPAQUE mode the cell behind the text is painted, unless ETO_OPAQUE was given.
    if (pDC->nBkMode == OPAQUE && !(nOptions & ETO_OPAQUE)) {
        RECT rCell{x, y, x + TextWidth(pFont, aCodes), y + pFont->nAscent + pFont->nDescent};
        FillArea(pDC, Intersect(rClip, rCell), PackColor(pDC->format, pDC->rgbBack));
    }
    DWORD dwValue = PackColor(pDC->format, pDC->rgbText);
    LONG nBaseline = y + pFont->nAscent;
    LONG nPen = x;
    for (size_t i = 0; i < aCodes.size(); ++i) {
        const CGdiGlyph& glyph = GetGlyph(pFont, aCodes[i]);
        LONG nLeft = nPen + glyph.nLeft;
        // With y = 10, an ascent of 14 and a glyph top of 9, the baseline is 24 and the first row
        // lands on 15.
        LONG nTop = nBaseline - glyph.nTop;
        RECT rGlyph = Intersect(rClip, RECT{nLeft, nTop, nLeft + glyph.nWidth, nTop + glyph.nRows});
        for (LONG py = rGlyph.top; py < rGlyph.bottom; ++py) {
            // Mask rows and columns count from the unclipped corner, so a glyph cut at the left or
            // top shows its remaining part in the right place. A blank glyph has an empty
            // rectangle and never gets here.
            const BYTE* pMask = glyph.aMask.data() + (size_t)(py - nTop) * glyph.nWidth;
            for (LONG px = rGlyph.left; px < rGlyph.right; ++px)
                if (pMask[px - nLeft])
                    PutPixel(pDC, px, py, dwValue);
        }
        // Spacing given by the caller replaces the glyph's own advance; the glyph's left offset
        // still applies.
        nPen += pDx != nullptr ? pDx[i] : glyph.nAdvance;
    }
    return TRUE;
}

BOOL GetTextExtentPoint32A(HDC hDC, LPCSTR pszText, int nCount, SIZE* pSize)
{
    if (hDC == nullptr || pSize == nullptr)
        return FALSE;
    std::lock_guard<std::recursive_mutex> lock(s_mutex);
    CGdiFont* pFont = FontOf(Context(hDC));
    if (pFont == nullptr)
        return FALSE;
    // Null or empty text measures 0 wide but keeps the full cell height.
    pSize->cx = TextWidth(pFont, DecodeText(pszText, nCount));
    pSize->cy = pFont->nAscent + pFont->nDescent;
    return TRUE;
}

BOOL GetTextMetricsA(HDC hDC, TEXTMETRICA* pMetrics)
{
    if (hDC == nullptr || pMetrics == nullptr)
        return FALSE;
    std::lock_guard<std::recursive_mutex> lock(s_mutex);
    CGdiFont* pFont = FontOf(Context(hDC));
    if (pFont == nullptr)
        return FALSE;
    pMetrics->tmHeight = pFont->nAscent + pFont->nDescent;
    pMetrics->tmAscent = pFont->nAscent;
    pMetrics->tmDescent = pFont->nDescent;
    // The part of the cell beyond the em: a 17 pixel cell with an em of 15 gives 2.
    pMetrics->tmInternalLeading = pMetrics->tmHeight - pFont->nEmPixels;
    pMetrics->tmExternalLeading = 0;
    pMetrics->tmAveCharWidth = GetGlyph(pFont, 'x').nAdvance;
    // Scales the face's widest advance from design units to pixels, rounding down: 3000 units at
    // an em of 15 and 2048 units per em give 21.
    pMetrics->tmMaxCharWidth = (LONG)((pFont->face->max_advance_width * (int64_t)pFont->nEmPixels) /
                                      (pFont->face->units_per_EM ? pFont->face->units_per_EM : 1));
    pMetrics->tmWeight = pFont->nWeight;
    return TRUE;
}

// Affects fonts created afterwards; existing ones keep the face they were made with.
void SetDoubleByteFontFile(LPCSTR pszPath)
{
    std::lock_guard<std::recursive_mutex> lock(s_mutex);
    s_sDoubleByteFile = pszPath ? pszPath : "";
}

void SetGdiFontFolder(LPCSTR pszPath)
{
    std::lock_guard<std::recursive_mutex> lock(s_mutex);
    s_sFontFolder = pszPath ? pszPath : "";
    // DejaVuFile appends the file name directly, so the folder has to end in a slash.
    if (!s_sFontFolder.empty() && s_sFontFolder.back() != '/')
        s_sFontFolder += '/';
}
