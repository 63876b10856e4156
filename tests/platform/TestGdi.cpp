// GDI text drawn into memory: sizes in pixels as Windows gives them, the text colour packed
// into the context's format, nothing outside the clip or the memory, code-page bytes
// turned into the right characters, and double-byte characters drawn from the CJK file.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <vector>

#include "platform/Gdi.h"
#include "platform/System.h"

namespace {

// Text is drawn into byte buffers filled beforehand with one value, so a pixel that differs from
// it counts as drawn. CMemorySurface owns such a buffer and the context over it, and Ink finds the
// box around the drawn pixels, which the tests compare with the text cell, the clip or the edges.
// A font cannot be deleted while it is selected, so tests first select the old object back or
// delete the context. The active code page is shared by the process, and CCodePage sets it for one
// scope.
constexpr BYTE FILL = 0x5A; // what the memory holds before a draw

// The context is given the address of aBytes, so the vector must not be resized while hDC lives. A
// copy of the surface would hold the same hDC and delete it a second time.
struct CMemorySurface {
    CMemorySurface(int nBpp, LONG nWidth, LONG nHeight) : nBpp(nBpp), nWidth(nWidth), nHeight(nHeight)
    {
        // At 16 bits and a width of 8 the pitch is 8 * 2 + 8 = 24 bytes, of which the last 8
        // belong to no pixel.
        nPitch = nWidth * (nBpp / 8) + 8; // rows with slack, as surfaces have
        // The 64 bytes after the last row are a guard area where a write past the end shows up.
        aBytes.assign((size_t)nPitch * nHeight + 64, FILL);
        format = nBpp == 16 ? GDIPIXELFORMAT{16, 0xF800, 0x07E0, 0x001F}
                            : GDIPIXELFORMAT{nBpp, 0xFF0000, 0x00FF00, 0x0000FF};
        hDC = CreateSurfaceDC(aBytes.data(), nPitch, nWidth, nHeight, format);
    }
    // A test that deletes the context itself must set hDC to null, so that the same context is not
    // deleted twice.
    ~CMemorySurface() { DeleteDC(hDC); }
    // Only the pixel's own bytes are copied into a zeroed value, so a 24-bit pixel has a clear top
    // byte and compares directly with a colour such as 0xFF0000.
    DWORD Pixel(LONG x, LONG y) const
    {
        const BYTE* p = aBytes.data() + (size_t)y * nPitch + (size_t)x * (nBpp / 8);
        DWORD v = 0;
        memcpy(&v, p, (size_t)nBpp / 8);
        return v;
    }
    // The fill is repeated over the pixel's width only, to match Pixel: 0x5A5A at 16 bits,
    // 0x5A5A5A at 24.
    DWORD Untouched() const
    {
        DWORD v = 0;
        memset(&v, FILL, (size_t)nBpp / 8);
        return v;
    }
    int nBpp;
    LONG nWidth, nHeight, nPitch = 0;
    std::vector<BYTE> aBytes;
    GDIPIXELFORMAT format{};
    HDC hDC = nullptr;
};

// The drawn pixels' bounding box; empty when nothing was drawn.
RECT Ink(const CMemorySurface& s, DWORD* pValue = nullptr)
{
    // The box starts inside out, with left at the width and right at 0, so the first drawn pixel
    // sets all four sides. If nothing is drawn, left stays greater than right.
    RECT r{s.nWidth, s.nHeight, 0, 0};
    for (LONG y = 0; y < s.nHeight; ++y)
        for (LONG x = 0; x < s.nWidth; ++x)
            if (s.Pixel(x, y) != s.Untouched()) {
                // Each drawn pixel overwrites the value, so the caller gets the last one in row
                // order.
                if (pValue)
                    *pValue = s.Pixel(x, y);
                // Right and bottom lie one past the last drawn pixel, as in other Windows
                // rectangles, so they compare directly with x plus width and y plus height.
                r = {std::min(r.left, x), std::min(r.top, y), std::max(r.right, x + 1), std::max(r.bottom, y + 1)};
            }
    return r;
}

// The destructor sets 1252 and not the page that was active before, so an inner scope would not
// give an outer one its page back.
class CCodePage {
public:
    explicit CCodePage(UINT n) { SetActiveCodePage(n); }
    ~CCodePage() { SetActiveCodePage(1252); }
};

HFONT Font(int nHeight, LPCSTR pszFace = nullptr)
{
    return CreateFontA(nHeight, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, pszFace);
}

} // namespace

TEST(Gdi, SizesFontsInPixelsAsWindowsDoes)
{
    CMemorySurface s(16, 8, 8);
    for (int nHeight : {-12, -20, 14, 30}) {
        SCOPED_TRACE(nHeight);
        HFONT hFont = Font(nHeight, "MS Sans Serif");
        ASSERT_NE(hFont, nullptr);
        // The object selected before is kept, because it has to be selected again before the font
        // can be deleted.
        HGDIOBJ hOld = SelectObject(s.hDC, hFont);
        TEXTMETRICA tm{};
        ASSERT_TRUE(GetTextMetricsA(s.hDC, &tm));
        if (nHeight < 0)
            EXPECT_EQ(tm.tmHeight - tm.tmInternalLeading, -nHeight); // the character height
        else
            EXPECT_EQ(tm.tmHeight, nHeight); // the cell height
        EXPECT_EQ(tm.tmAscent + tm.tmDescent, tm.tmHeight);
        SIZE size{};
        ASSERT_TRUE(GetTextExtentPoint32A(s.hDC, "Hello", 5, &size));
        EXPECT_EQ(size.cy, tm.tmHeight);
        EXPECT_GT(size.cx, 0);
        SIZE none{};
        ASSERT_TRUE(GetTextExtentPoint32A(s.hDC, "", 0, &none));
        EXPECT_EQ(none.cx, 0);
        EXPECT_FALSE(DeleteObject(hFont)); // still selected
        SelectObject(s.hDC, hOld);
        EXPECT_TRUE(DeleteObject(hFont));
    }
}

TEST(Gdi, DrawsTheTextColourInEachFormatInsideTheTextCell)
{
    struct Case {
        int nBpp;
        DWORD dwRed;
    };
    // Pure red fills the whole red mask: the five top bits at 16 bits per pixel, a full byte at 24
    // and 32.
    const Case aCases[] = {{16, 0xF800}, {24, 0xFF0000}, {32, 0xFF0000}};
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.nBpp);
        CMemorySurface s(c.nBpp, 80, 40);
        HFONT hFont = Font(-16);
        HGDIOBJ hOld = SelectObject(s.hDC, hFont);
        SetBkMode(s.hDC, TRANSPARENT);
        SetTextColor(s.hDC, RGB(255, 0, 0));
        TEXTMETRICA tm{};
        GetTextMetricsA(s.hDC, &tm);
        ASSERT_TRUE(TextOutA(s.hDC, 10, 5, "Hg", 2));
        DWORD dwValue = 0;
        RECT rInk = Ink(s, &dwValue);
        EXPECT_EQ(dwValue, c.dwRed);
        EXPECT_GE(rInk.left, 10);
        EXPECT_GE(rInk.top, 5);
        EXPECT_LE(rInk.bottom, 5 + tm.tmHeight);
        EXPECT_GT(rInk.bottom, 5 + tm.tmAscent); // the g reaches below the baseline
        // No in-between shades are allowed: a pixel has the full text colour or is untouched, so
        // smoothed edges would fail here.
        for (LONG y = 0; y < s.nHeight; ++y)
            for (LONG x = 0; x < s.nWidth; ++x)
                ASSERT_TRUE(s.Pixel(x, y) == s.Untouched() || s.Pixel(x, y) == c.dwRed);
        SelectObject(s.hDC, hOld);
        DeleteObject(hFont);
    }
}

TEST(Gdi, WritesNothingOutsideTheClipOrTheMemory)
{
    CMemorySurface s(32, 40, 20);
    HFONT hFont = Font(-24);
    SelectObject(s.hDC, hFont);
    SetBkMode(s.hDC, TRANSPARENT);
    SetTextColor(s.hDC, RGB(0, 0, 255));
    // The clip is 20 by 10 pixels, while the text starts above and left of it in a 24-pixel font,
    // so the letters have to be cut.
    const RECT rClip{5, 4, 25, 14};
    ASSERT_TRUE(ExtTextOutA(s.hDC, 0, 0, ETO_CLIPPED, &rClip, "WWWWWW", 6, nullptr));
    RECT rInk = Ink(s);
    EXPECT_GE(rInk.left, rClip.left);
    EXPECT_GE(rInk.top, rClip.top);
    EXPECT_LE(rInk.right, rClip.right);
    EXPECT_LE(rInk.bottom, rClip.bottom);
    // Without this, a call that drew nothing could pass some of the checks above.
    EXPECT_LT(rInk.left, rInk.right);
    // Text hanging over every edge of the memory: the slack after the last row stays as it was.
    TextOutA(s.hDC, -30, -10, "WWWWWWWWWWWW", 12);
    TextOutA(s.hDC, 30, 10, "WWWWWWWWWWWW", 12);
    // The pitch is 40 * 4 + 8 = 168 bytes, so the guard area starts at byte 168 * 20 = 3360.
    for (size_t i = (size_t)s.nPitch * s.nHeight; i < s.aBytes.size(); ++i)
        ASSERT_EQ(s.aBytes[i], FILL);
    // In each row bytes 160 to 167 are slack; text running off the right edge would land there
    // first.
    for (LONG y = 0; y < s.nHeight; ++y)
        for (size_t i = (size_t)s.nWidth * 4; i < (size_t)s.nPitch; ++i)
            ASSERT_EQ(s.aBytes[(size_t)y * s.nPitch + i], FILL);
    // The font is still selected, so the context has to go before the font is deleted.
    DeleteDC(s.hDC);
    s.hDC = nullptr;
    DeleteObject(hFont);
}

TEST(Gdi, OpaqueModeFillsTheTextCell)
{
    CMemorySurface s(16, 60, 30);
    HFONT hFont = Font(20);
    SelectObject(s.hDC, hFont);
    // The background mode is not set here: the test relies on a new context being opaque.
    SetBkColor(s.hDC, RGB(0, 255, 0));
    SetTextColor(s.hDC, RGB(255, 255, 255));
    SIZE size{};
    GetTextExtentPoint32A(s.hDC, "ab", 2, &size);
    TextOutA(s.hDC, 3, 2, "ab", 2);
    RECT rInk = Ink(s);
    // The filled background makes the box match the cell exactly, where the letters alone would
    // leave margins.
    EXPECT_EQ(rInk.left, 3);
    EXPECT_EQ(rInk.top, 2);
    EXPECT_EQ(rInk.right, 3 + size.cx);
    EXPECT_EQ(rInk.bottom, 2 + 20);
    // The cell's corner shows the background: full green in the 5-6-5 format.
    EXPECT_EQ(s.Pixel(3, 2), 0x07E0u);
    DeleteDC(s.hDC);
    s.hDC = nullptr;
    DeleteObject(hFont);
}

TEST(Gdi, FaceNamesPickFixedOrProportionalFiles)
{
    CMemorySurface s(16, 8, 8);
    struct Case {
        LPCSTR pszFace;
        bool bFixed;
    };
    const Case aCases[] = {{"Courier New", true}, {"Fixedsys", true}, {"Arial", false}, {"Times New Roman", false},
                           {nullptr, false}};
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszFace ? c.pszFace : "no face");
        HFONT hFont = Font(-16, c.pszFace);
        HGDIOBJ hOld = SelectObject(s.hDC, hFont);
        // Four narrow and four wide letters take the same width only in a fixed-pitch font.
        SIZE narrow{}, wide{};
        GetTextExtentPoint32A(s.hDC, "iiii", 4, &narrow);
        GetTextExtentPoint32A(s.hDC, "WWWW", 4, &wide);
        EXPECT_EQ(narrow.cx == wide.cx, c.bFixed);
        SelectObject(s.hDC, hOld);
        DeleteObject(hFont);
    }
}

// The euro sign is 0x80 in the Western code page and 0x88 in the Cyrillic one.
TEST(Gdi, ConvertsBytesFromTheActiveCodePage)
{
    auto draw = [](UINT nCodePage, LPCSTR pszText) {
        CCodePage page(nCodePage);
        CMemorySurface s(16, 40, 30);
        HFONT hFont = Font(-20);
        HGDIOBJ hOld = SelectObject(s.hDC, hFont);
        SetBkMode(s.hDC, TRANSPARENT);
        SetTextColor(s.hDC, RGB(255, 255, 255));
        TextOutA(s.hDC, 2, 2, pszText, (int)strlen(pszText));
        // The pixels are copied out before the surface goes, so the callers can compare whole
        // drawings byte by byte.
        std::vector<BYTE> aBytes = s.aBytes;
        SelectObject(s.hDC, hOld);
        DeleteObject(hFont);
        return aBytes;
    };
    std::vector<BYTE> aEuroWestern = draw(1252, "\x80");
    EXPECT_EQ(aEuroWestern, draw(1251, "\x88"));
    EXPECT_NE(aEuroWestern, draw(1252, "\x88")); // a circumflex in the Western page
    // This rules out a shared fallback: if both euro bytes had been drawn as question marks, they
    // would still have matched each other.
    EXPECT_NE(aEuroWestern, draw(1252, "?"));
}

TEST(Gdi, DrawsDoubleByteCharactersFromTheCjkFile)
{
    ASSERT_TRUE(std::filesystem::exists("/usr/share/fonts/truetype/wqy/wqy-microhei.ttc"))
        << "the CJK font package (tools/install-deps.sh) is missing";
    CCodePage page(936);
    CMemorySurface s(32, 80, 40);
    HFONT hFont = Font(-20, "\xCB\xCE\xCC\xE5");
    ASSERT_NE(hFont, nullptr);
    SelectObject(s.hDC, hFont);
    SIZE one{}, two{};
    GetTextExtentPoint32A(s.hDC, "\xC4\xE3", 2, &one);       // one ideograph
    GetTextExtentPoint32A(s.hDC, "\xC4\xE3\xC4\xE3", 4, &two);
    // Each pair of bytes must count as one character, so four bytes measure exactly two
    // ideographs.
    EXPECT_EQ(two.cx, 2 * one.cx);
    EXPECT_GE(one.cx, 18); // an ideograph is about as wide as the character height
    EXPECT_LE(one.cx, 22);
    SetBkMode(s.hDC, TRANSPARENT);
    SetTextColor(s.hDC, RGB(255, 255, 255));
    TextOutA(s.hDC, 0, 0, "\xC4\xE3", 2);
    RECT rInk = Ink(s);
    EXPECT_GT(rInk.right - rInk.left, 10);
    EXPECT_GT(rInk.bottom - rInk.top, 10);
    // A lead byte that ends the text stands alone and draws no ideograph.
    SIZE lone{};
    GetTextExtentPoint32A(s.hDC, "\xC4", 1, &lone);
    EXPECT_LT(lone.cx, one.cx + 1);
    DeleteDC(s.hDC);
    s.hDC = nullptr;
    DeleteObject(hFont);
}

TEST(Gdi, RefusesBadContextsAndHandles)
{
    // A 4 by 4 surface at 16 bits and a pitch of 8 takes 32 of these bytes, so each call below is
    // refused for its one bad argument: no memory, no width or 8 bits per pixel.
    BYTE aBytes[64];
    EXPECT_EQ(CreateSurfaceDC(nullptr, 8, 4, 4, GDIPIXELFORMAT{16, 0xF800, 0x7E0, 0x1F}), nullptr);
    EXPECT_EQ(CreateSurfaceDC(aBytes, 8, 0, 4, GDIPIXELFORMAT{16, 0xF800, 0x7E0, 0x1F}), nullptr);
    EXPECT_EQ(CreateSurfaceDC(aBytes, 8, 4, 4, GDIPIXELFORMAT{8, 0, 0, 0}), nullptr);
    EXPECT_FALSE(TextOutA(nullptr, 0, 0, "a", 1));
    EXPECT_FALSE(DeleteObject(nullptr));
    // A pointer that no font call returned must be refused as well, not only null.
    int nNotAFont = 0;
    EXPECT_FALSE(DeleteObject((HGDIOBJ)&nNotAFont));
}
