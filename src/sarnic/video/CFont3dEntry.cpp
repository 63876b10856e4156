/*
 * Places a font's glyphs on texture pages, finds the page that holds a glyph and shares out the
 * static table of slots. LayOutPages needs nGlyphs, pWidths and the heights filled in first; it
 * leaves pPositions, lastGlyph and nPages, from which FindPage answers. AllocateSlot and FreeSlot
 * touch the shared table alone, without a lock of their own, and leave nSlot to the caller.
 */
#include "sarnic/video/CFont3dEntry.h"

#include <algorithm>

BOOL CFont3dEntry::s_abSlotUsed[CVIDTEX3D_FONT_SLOTS];

CFont3dEntry::CFont3dEntry()
{
    std::fill(std::begin(textureIds), std::end(textureIds), -1);
    std::fill(std::begin(lastGlyph), std::end(lastGlyph), (BYTE)255);
}

int CFont3dEntry::AllocateSlot()
{
    for (int i = 0; i < CVIDTEX3D_FONT_SLOTS; ++i) {
        if (!s_abSlotUsed[i]) {
            s_abSlotUsed[i] = TRUE;
            return i;
        }
    }
    return -1;
}

void CFont3dEntry::FreeSlot(int nSlot)
{
    if (nSlot >= 0 && nSlot < CVIDTEX3D_FONT_SLOTS)
        s_abSlotUsed[nSlot] = FALSE;
}

int CFont3dEntry::GetFreeSlots()
{
    return (int)std::count(std::begin(s_abSlotUsed), std::end(s_abSlotUsed), FALSE);
}

int CFont3dEntry::LayOutPages()
{
    int nCount = std::min<int>(nGlyphs, (int)pWidths.size());
    pPositions.assign((size_t)std::max(nCount, 0), POINT{0, 0});
    std::fill(std::begin(lastGlyph), std::end(lastGlyph), (BYTE)255);
    nPages = 0;
    int j = 0;
    for (int p = 0; j < nCount && p < CVIDTEX3D_FONT_PAGES; ++p) {
        int nFirst = j;
        LONG x = 0;
        // y is the row's baseline. With font height 12, line height 14 and page height 256 the
        // baselines run 12, 26 and so on to 250, so a page takes 18 rows.
        LONG y = nFontHeight;
        bool bFull = false;
        for (; j < nCount; ++j) {
            LONG w = pWidths[(size_t)j];
            if (x + w > nPageWidth) {
                x = 0;
                y += nLineHeight;
            }
            if (y >= nPageHeight) {
                bFull = true;
                break;
            }
            pPositions[(size_t)j] = POINT{x, y - nFontHeight};
            x += w;
        }
        ++nPages;
        if (!bFull)
            break;
        // A font too tall for a page places nothing: no page is claimed for its glyphs.
        if (j == nFirst) {
            --nPages;
            break;
        }
        // A last page that does not fill keeps 255 here, so FindPage gives it for all later glyphs
        // up to 255.
        lastGlyph[p] = (BYTE)(j - 1);
    }
    return nPages;
}

int CFont3dEntry::FindPage(int nGlyph) const
{
    if (nGlyph < 0)
        return -1;
    for (int p = 0; p < nPages; ++p)
        if (lastGlyph[p] >= nGlyph)
            return p;
    return -1;
}

void CFont3dEntry::ClearPages()
{
    std::fill(std::begin(textureIds), std::end(textureIds), -1);
    std::fill(std::begin(lastGlyph), std::end(lastGlyph), (BYTE)255);
    pWidths.clear();
    pPositions.clear();
    nPages = 0;
    // The slot number is forgotten, not freed: FreeSlot has to be given it before this.
    nSlot = -1;
    bBuilt = FALSE;
}
