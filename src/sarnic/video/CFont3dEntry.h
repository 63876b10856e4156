// CFont3dEntry.h — one font's glyph pages in the OpenGL mode: every glyph of the font laid
// out once on up to eight 256 x 256 textures, shared by every font object that uses the
// same font resource (CVidFont's OpenGL path keeps the list and its lock). The page
// textures of a built entry take one of twelve program-wide slots of eight names.
#pragma once
#include <vector>

#include "sarnic/res/CResRef.h"
#include "sarnic/video/CVidTexture3d.h"
#include "platform/WinTypes.h"

constexpr int CFONT3D_PAGE_SIZE = 256;

class CFont3dEntry {
public:
    CFont3dEntry();

    // The first free slot, marked used; -1 when all twelve are taken. Slots belong to
    // built entries; FreeSlot gives one back (a slot out of range is ignored).
    static int AllocateSlot();
    static void FreeSlot(int nSlot);
    static int GetFreeSlots();

    // Places the glyphs of pWidths on pages: rows of nLineHeight from the font height down,
    // glyphs from the left, a glyph that would cross the right edge starts the next row,
    // a row whose baseline reaches the bottom starts the next page with that glyph. Fills
    // pPositions (each glyph's top-left on its page) and lastGlyph; the number of pages
    // used. Glyphs that no page takes are left out (at most eight pages).
    int LayOutPages();
    // The page that holds glyph nGlyph: the first laid-out page whose lastGlyph is not
    // below it; -1 when none does.
    int FindPage(int nGlyph) const;
    // Forgets the layout and the slot's names (the caller queues the textures first).
    void ClearPages();

    CResRef resRef;                 // the font's cell set: the key
    BOOL bBuilt = FALSE;            // the pages exist
    LONG nRefCount = 1;             // font objects holding the entry
    LONG textureIds[CVIDTEX3D_FONT_PAGES];
    BYTE lastGlyph[CVIDTEX3D_FONT_PAGES];
    LONG nPageWidth = CFONT3D_PAGE_SIZE;
    LONG nPageHeight = CFONT3D_PAGE_SIZE;
    LONG nLineHeight = 0;
    LONG nFontHeight = 0;
    LONG nGlyphs = 0;               // glyph i is character code i + 1
    std::vector<LONG> pWidths;
    std::vector<POINT> pPositions;
    int nSlot = -1;                 // while built
    int nPages = 0;                 // pages laid out

private:
    static BOOL s_abSlotUsed[CVIDTEX3D_FONT_SLOTS];
};
