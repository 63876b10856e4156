// Text in the OpenGL mode: shared glyph pages drawn one quad per glyph, or glyph by glyph
// through the cells' OpenGL path for the fonts that cannot use pages.
#include "sarnic/video/CVidFont.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "platform/CCriticalSection.h"
#include "sarnic/video/CFont3dEntry.h"
#include "platform/CPtrList.h"
#include "sarnic/app/CSarnic.h"
#include "sarnic/video/CVidMode.h"
#include "sarnic/video/CVidTexture3d.h"
#include "sarnic/video/CVideo.h"
#include "platform/OpenGL.h"
#include "platform/Rect.h"
#include "sarnic/core/SnUtil.h"

namespace {

// The program's font entries and their lock. Screens load and unload fonts on the update
// thread while the main thread draws text.
CPtrList& Fonts3d()
{
    // The list owns its entries as untyped pointers. They are deleted in Unload3d and FreeAll3d,
    // and fonts merely point at them.
    static CPtrList s_lFonts(10);
    return s_lFonts;
}

CCriticalSection& RenderLock()
{
    // Nested locking is normal here: TextOut3d calls FindBuilt3d, which calls BuildPages, and each
    // takes the lock. A lock that is not re-entrant would hang on the second step.
    static CCriticalSection s_renderLock;
    return s_renderLock;
}

class CRenderLock {
public:
    CRenderLock()
    {
        BOOL bLocked = RenderLock().Lock();
        SN_ASSERT(bLocked, "renderLock.Lock(INFINITE) != 0");
    }
    ~CRenderLock() { RenderLock().Unlock(); }
    // A copy would unlock a second time in its destructor, so copying is ruled out.
    CRenderLock(const CRenderLock&) = delete;
    CRenderLock& operator=(const CRenderLock&) = delete;
};

BOOL Is3d()
{
    return g_pSarnic != nullptr && g_pSarnic->cVideo.Is3dAccelerated();
}

// Pages are for the OpenGL mode without double-byte text.
BOOL UsesPages()
{
    // The pages hold frame 0 of each cycle, but a double-byte glyph picks its frame by the trail
    // byte, so such text cannot be drawn from them.
    return Is3d() && !g_pSarnic->m_bDoubleByte;
}

CFont3dEntry* FindEntry(const CResRef& resRef)
{
    // The caller holds the render lock, since the list may change on another thread. The answer is
    // good only while that lock or a reference is held.
    CPtrList& list = Fonts3d();
    for (POSITION pos = list.GetHeadPosition(); pos != nullptr;) {
        CFont3dEntry* pEntry = (CFont3dEntry*)list.GetNext(pos);
        if (pEntry->resRef == resRef)
            return pEntry;
    }
    return nullptr;
}

// The textures of a page entry that goes away are deleted on the drawing thread, later.
void QueueTextureDelete(DWORD nName)
{
    CVidMode* pMode = g_pSarnic != nullptr ? g_pSarnic->cVideo.GetCurrentVidMode() : nullptr;
    if (pMode != nullptr)
        pMode->QueueTextureDelete(nName);
}

void FreePages(CFont3dEntry* pEntry)
{
    // BuildPages sets bBuilt as its last step, so an entry without it has no slot or textures to
    // give back.
    if (!pEntry->bBuilt)
        return;
    CFont3dEntry::FreeSlot(pEntry->nSlot);
    for (LONG nTexture : pEntry->textureIds)
        if (nTexture != -1)
            QueueTextureDelete((DWORD)nTexture);
    // This comes after the loop, which still needs the entry's texture names.
    pEntry->ClearPages();
}

void UploadPage(DWORD nName, const std::vector<DWORD>& aPage)
{
    GLuint nTexture = nName;
    // Texture names are fixed by slot and page, so this one may still carry the image of an
    // earlier font. Deleting it starts afresh, and OpenGL ignores names that are not in use.
    qglDeleteTextures(1, &nTexture);
    qglEnable(GL_TEXTURE_2D);
    qglBindTexture(GL_TEXTURE_2D, nTexture);
    // DrawQuads3d skips the bind when the noted name already matches, so each direct bind has to
    // be noted or a later string could draw from the wrong page.
    CVidTexture3d::NoteBoundTexture(nName);
    qglPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // Only level 0 is uploaded. The default minifying filter expects mipmaps, and without this
    // setting the texture would be incomplete and not be sampled.
    qglTexParameterf(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, (GLfloat)GL_NEAREST);
    qglTexParameterf(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, (GLfloat)GL_NEAREST);
    GLint nFormat = g_pSarnic != nullptr ? (GLint)g_pSarnic->cVideo.m_nTextureFormat : (GLint)GL_RGBA;
    qglTexImage2D(GL_TEXTURE_2D, 0, nFormat, CFONT3D_PAGE_SIZE, CFONT3D_PAGE_SIZE, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                  aPage.data());
}

// The frame geometry table (BAH) demanded for a walk over many glyphs, so that the header
// queries made with the cell set demanded find their frames.
class CHeaderDemand {
public:
    // The pointer is kept only when the demand succeeded, so the destructor releases exactly what
    // was taken. A null pointer or a failed demand makes the object do nothing.
    explicit CHeaderDemand(CResBAH* pBah) : m_pBah(pBah != nullptr && pBah->Demand() != nullptr ? pBah : nullptr) {}
    ~CHeaderDemand()
    {
        if (m_pBah != nullptr)
            m_pBah->Release();
    }
    CHeaderDemand(const CHeaderDemand&) = delete;
    CHeaderDemand& operator=(const CHeaderDemand&) = delete;

private:
    CResBAH* m_pBah;
};

} // namespace

int CVidFont::GetFont3dCount()
{
    CRenderLock lock;
    return Fonts3d().GetCount();
}

int CVidFont::Load3d()
{
    // The answer 1 comes without an entry here. Prepare3d makes the same test first, so it does
    // not go on to build pages in that case.
    if (!UsesPages())
        return 1;
    CRenderLock lock;
    // A font the game data lack has no name to share and nothing to build.
    if (m_cResCell.GetRes() == nullptr)
        return 2;
    CResRef resRef = m_cResCell.GetResRef();
    // Each call on an existing entry adds a reference, while Unload3d drops one and forgets the
    // pointer. A font object should therefore load once per unload.
    if (CFont3dEntry* pEntry = FindEntry(resRef)) {
        ++pEntry->nRefCount;
        m_pFont3d = pEntry;
        return 3;
    }
    CFont3dEntry* pEntry = new (std::nothrow) CFont3dEntry;
    if (pEntry == nullptr)
        return 2;
    pEntry->resRef = resRef;
    // The entry is listed before its pages exist. Other fonts of the same name can share it from
    // now on, and bBuilt tells them whether it can be drawn from.
    Fonts3d().AddTail(pEntry);
    m_pFont3d = pEntry;
    return 1;
}

void CVidFont::Unload3d()
{
    if (!UsesPages()) {
        m_pFont3d = nullptr;
        return;
    }
    CRenderLock lock;
    CPtrList& list = Fonts3d();
    // The pointer is looked up in the list by address before it is used. After FreeAll3d a font
    // may still hold the address of a deleted entry, and it then fails the lookup instead of being
    // dereferenced.
    POSITION pos = m_pFont3d != nullptr ? list.Find(m_pFont3d) : nullptr;
    if (pos != nullptr) {
        CFont3dEntry* pEntry = (CFont3dEntry*)m_pFont3d;
        if (--pEntry->nRefCount <= 0) {
            // Out of the list first, so that no lookup can find an entry whose pages are being
            // given up.
            list.RemoveAt(pos);
            FreePages(pEntry);
            delete pEntry;
        }
    }
    m_pFont3d = nullptr;
}

BOOL CVidFont::Prepare3d(BOOL bDemanded)
{
    if (!UsesPages())
        return TRUE;
    // Held over both steps, so no other thread can find the new entry and start building it
    // between Load3d and BuildPages.
    CRenderLock lock;
    int nResult = Load3d();
    if (nResult == 2)
        return FALSE;
    // An answer of 3 is accepted without building, even if the shared entry has no pages yet;
    // FindBuilt3d builds them at the first draw.
    if (nResult == 1 && BuildPages(bDemanded) != 1) {
        // Drops the reference that Load3d has just made, so a failed build leaves no entry behind
        // on its account.
        Unload3d();
        return FALSE;
    }
    return TRUE;
}

int CVidFont::FindBuilt3d(BOOL bDemanded)
{
    CRenderLock lock;
    CFont3dEntry* pEntry = FindEntry(m_cResCell.GetResRef());
    if (pEntry == nullptr)
        return 2;
    // Set before the build because BuildPages works on the remembered entry. No reference is
    // added, so the pointer does not keep the entry alive.
    m_pFont3d = pEntry;
    if (pEntry->bBuilt || BuildPages(bDemanded) == 1)
        return 3;
    m_pFont3d = nullptr;
    return 2;
}

int CVidFont::BuildPages(BOOL bDemanded)
{
    CRenderLock lock;
    CFont3dEntry* pEntry = (CFont3dEntry*)m_pFont3d;
    CResCell* pCell = m_cResCell.GetRes();
    if (pEntry == nullptr || pCell == nullptr)
        return 2;
    // Slots are limited, so one is taken before any other work. A return from here on has to give
    // it back if the build fails.
    int nSlot = CFont3dEntry::AllocateSlot();
    if (nSlot < 0)
        return 2;
    if (!bDemanded && pCell->Demand() == nullptr) {
        CFont3dEntry::FreeSlot(nSlot);
        return 2;
    }
    // The geometry queries below say that the data are already demanded, and this makes that true
    // for the geometry table too. It is released when the function returns, after finish has run.
    CHeaderDemand header(m_cResBAH.GetRes());
    BOOL bDoubleSize = m_bDoubleSize;
    // The pages are shared by every font of the same cell set name, so they are built at single
    // size whatever this object's setting is. finish puts the setting back.
    m_bDoubleSize = FALSE;
    // Closes the build: it ends drawing, releases the cells if they were demanded here, and
    // restores the double-size flag. Any return added below must go through it, or one of these is
    // left undone.
    auto finish = [&](int nResult) {
        if (nResult != 1) {
            CFont3dEntry::FreeSlot(nSlot);
            pEntry->ClearPages();
        }
        EndDraw();
        if (!bDemanded)
            pCell->Release();
        m_bDoubleSize = bDoubleSize;
        return nResult;
    };
    pEntry->nPageWidth = CFONT3D_PAGE_SIZE;
    pEntry->nPageHeight = CFONT3D_PAGE_SIZE;
    pEntry->nLineHeight = GetSecondFontHeight(TRUE);
    pEntry->nFontHeight = GetFontHeight(TRUE);
    pEntry->nGlyphs = pCell->GetCycleCount();
    // The lower bound of 0 matters because a negative count cast to size_t would become a huge
    // size.
    pEntry->pWidths.assign((size_t)std::max<LONG>(pEntry->nGlyphs, 0), 0);
    // A code without a glyph (an empty cycle) is 0 wide and draws nothing.
    for (int j = 0; j < pEntry->nGlyphs; ++j) {
        SIZE size{0, 0};
        if (GetFrameSize((SHORT)j, 0, size, TRUE))
            pEntry->pWidths[(size_t)j] = size.cx;
    }
    // Runs once the widths and heights are known, and before the positions, page count and last
    // glyphs are read below.
    pEntry->LayOutPages();

    // White alpha masks take the text colour when drawn; otherwise the font's own colours.
    if (m_bPaletteSet) {
        g_aPaletteLookup[0] = 0;
        // The glyph pixel becomes the alpha over white: value 128 gives 0x80FFFFFF, about half
        // opaque. Value 0, the transparent key, stays fully clear.
        for (DWORD i = 1; i < 256; ++i)
            g_aPaletteLookup[i] = (i << 24) | 0x00FFFFFF;
    } else {
        m_cPalette.SetPalette((const RGBQUAD*)pCell->GetPalette(), pCell->GetPaletteColors(),
                              CVidPalette::TYPE_RESOURCE);
        if (m_cPalette.GetPalette() != nullptr)
            m_cPalette.Realize(g_aPaletteLookup, 32, 0, nullptr, 255);
    }
    std::vector<DWORD> aPage((size_t)CFONT3D_PAGE_SIZE * CFONT3D_PAGE_SIZE);
    const RECT rPage{0, 0, CFONT3D_PAGE_SIZE, CFONT3D_PAGE_SIZE};
    int nFirst = 0;
    for (int p = 0; p < pEntry->nPages; ++p) {
        // One buffer serves every page, so the glyphs of the page before must be wiped.
        std::fill(aPage.begin(), aPage.end(), 0);
        // lastGlyph is inclusive and cut to the last existing cycle. If page 0 ends at glyph 99,
        // page 1 starts at 100.
        int nLast = std::min<int>(pEntry->lastGlyph[p], pEntry->nGlyphs - 1);
        for (int j = nFirst; j <= nLast; ++j) {
            SequenceSet((WORD)j);
            FrameSet(0);
            if (!GetFrame(TRUE))
                continue;
            const POINT& pt = pEntry->pPositions[(size_t)j];
            // All glyphs of a line share one baseline, the font height below the cell's top. With
            // pt.y = 20, font height 12 and a centre of 10, the baseline is row 32 and the glyph
            // starts at row 22.
            int nBaseline = pt.y + pEntry->nFontHeight;
            RenderClipped32((BYTE*)aPage.data(), CFONT3D_PAGE_SIZE * 4, pt.x, nBaseline - m_pFrame->nCenterY, rPage, 0,
                            POINT{0, 0}, FALSE);
        }
        nFirst = nLast + 1;
        DWORD nName = CVidTexture3d::FontTexture(nSlot, p);
        UploadPage(nName, aPage);
        pEntry->textureIds[p] = (LONG)nName;
    }
    // The slot and the flag are recorded last, so bBuilt stands only for an entry whose pages are
    // all uploaded.
    pEntry->nSlot = nSlot;
    pEntry->bBuilt = TRUE;
    return finish(1);
}

void CVidFont::FreeAll3d()
{
    if (!UsesPages())
        return;
    CPtrList& list = Fonts3d();
    // Entries go whatever their reference counts say. Fonts keep their old pointers, which
    // Unload3d checks against the list before use.
    while (!list.IsEmpty()) {
        CFont3dEntry* pEntry = (CFont3dEntry*)list.RemoveHead();
        FreePages(pEntry);
        delete pEntry;
    }
}

BOOL CVidFont::TextOut3d(const CString& sText, int x, int y, const RECT& rClip, DWORD dwFlags, BOOL bDemanded)
{
    if (!Is3d())
        return FALSE;
    CRenderLock lock;
    // A font that never loaded an entry keeps no pointer to a shared one.
    BOOL bHadEntry = m_pFont3d != nullptr;
    // Double-size text never reaches the entry lookup, because the first test already sends it to
    // the glyph path.
    if (m_bDoubleSize || FindBuilt3d(bDemanded) != 3) {
        BOOL bResult = DrawGlyphs3d(sText, x, y, rClip, dwFlags, bDemanded);
        if (!bHadEntry)
            m_pFont3d = nullptr;
        return bResult;
    }
    qglEnable(GL_TEXTURE_2D);
    qglPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // With a text colour or a tint the page pixels are multiplied by the current colour; without
    // either the page's own colours replace it.
    if (m_bPaletteSet || (dwFlags & CVIDPALETTE_TINT)) {
        qglTexEnvf(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, (GLfloat)GL_MODULATE);
        CVidMode* pMode = g_pSarnic->cVideo.GetCurrentVidMode();
        // White is the neutral factor, so a font without a set colour is changed only by the
        // brightness setting and the tint.
        COLORREF rgb = m_bPaletteSet ? m_rgbForeground : 0xFFFFFF;
        if (pMode != nullptr)
            rgb = pMode->ApplyBrightnessContrast(rgb);
        DWORD a[3] = {GetRValue(rgb), GetGValue(rgb), GetBValue(rgb)};
        if (dwFlags & CVIDPALETTE_TINT) {
            COLORREF rgbTint = GetTintColor();
            DWORD t[3] = {GetRValue(rgbTint), GetGValue(rgbTint), GetBValue(rgbTint)};
            for (int c = 0; c < 3; ++c)
                a[c] = a[c] * t[c] / 256;
        }
        qglColor4f(a[0] / 255.0f, a[1] / 255.0f, a[2] / 255.0f, 1.0f);
    } else {
        qglTexEnvf(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, (GLfloat)GL_REPLACE);
    }
    qglEnable(GL_BLEND);
    qglBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    DrawQuads3d(sText, x, y, *(const CFont3dEntry*)m_pFont3d, rClip);
    // Blending is on only for the text quads, where the alpha in the pages shapes the glyphs; it
    // is switched off again for whatever is drawn next.
    qglDisable(GL_BLEND);
    if (!bHadEntry)
        m_pFont3d = nullptr;
    return TRUE;
}

void CVidFont::DrawQuads3d(const CString& sText, int x, int y, const CFont3dEntry& entry, const RECT& rClip)
{
    const int s = m_bDoubleSize ? 2 : 1;
    const float fPage = (float)CFONT3D_PAGE_SIZE;
    // The quad covers the whole line, not the single glyph: y = 100 with font height 12 and line
    // height 16 spans rows 88 to 104, matching how BuildPages places the baseline.
    const LONG nTop = y - s * entry.nFontHeight;
    const LONG nLine = s * entry.nLineHeight;
    if (nTop > rClip.bottom || nTop + nLine < rClip.top)
        return;
    // Answers 0 for code 0 (glyph -1) and for codes beyond the font, so the skip loop below can
    // pass over them.
    auto Width = [&](int nGlyph) {
        return nGlyph >= 0 && nGlyph < (int)entry.pWidths.size() ? entry.pWidths[(size_t)nGlyph] : 0;
    };
    int nLength = sText.GetLength();
    int i = 0;
    // Steps over glyphs that end left of the clip without drawing them. x must advance by the same
    // widths as in the drawing loop, or the visible part would shift.
    while (i < nLength && x + s * Width((BYTE)sText.GetAt(i) - 1) < rClip.left) {
        x += s * Width((BYTE)sText.GetAt(i) - 1);
        ++i;
    }
    // Rows of the line inside the clip, and their texture rows (the same for every glyph
    // apart from the glyph's own y).
    LONG y0 = std::max<LONG>(nTop, rClip.top);
    LONG y1 = std::min<LONG>(nTop + nLine, rClip.bottom);
    // Screen rows cut off are turned into texture rows by dividing by the scale: 2 hidden rows are
    // 2 texture rows at single size and 1 at double.
    float fTopRows = (float)(y0 - nTop) / s;
    float fBottomRows = (float)(nTop + nLine - y1) / s;
    // The pen only moves right, so the string is done once it reaches the clip's right edge.
    for (; i < nLength && x < rClip.right; ++i) {
        int nGlyph = (BYTE)sText.GetAt(i) - 1;
        int nPage = nGlyph < (int)entry.pPositions.size() ? entry.FindPage(nGlyph) : -1;
        if (nPage < 0 || entry.textureIds[nPage] == -1)
            continue; // code 0, or a glyph no page holds: no advance
        LONG w = entry.pWidths[(size_t)nGlyph];
        const POINT& pt = entry.pPositions[(size_t)nGlyph];
        CVidQuad3d quad;
        LONG x0 = std::max<LONG>(x, rClip.left);
        LONG x1 = std::min<LONG>(x + s * w, rClip.right);
        quad.xLeft = (float)x0;
        quad.xRight = (float)x1;
        quad.yTop = (float)y0;
        quad.yBottom = (float)y1;
        // Both edges are trimmed on screen and in the page alike. With x = 10, w = 8 and a clip
        // from 13 to 15, the quad covers 13 to 15 and samples page columns pt.x + 3 to pt.x + 5.
        quad.s0 = (pt.x + (float)(x0 - x) / s) / fPage;
        quad.s1 = (pt.x + w - (float)(x + s * w - x1) / s) / fPage;
        quad.t0 = (pt.y + fTopRows) / fPage;
        quad.t1 = (pt.y + entry.nLineHeight - fBottomRows) / fPage;
        DWORD nName = (DWORD)entry.textureIds[nPage];
        // Neighbouring glyphs mostly share a page, so the bind is skipped while the right one is
        // in place.
        if (g_pSarnic->cVideo.m_nBoundTexture != nName) {
            qglBindTexture(GL_TEXTURE_2D, nName);
            CVidTexture3d::NoteBoundTexture(nName);
        }
        CVidTexture3d::DrawStrip(quad);
        x += s * w;
    }
}

BOOL CVidFont::DrawGlyphs3d(const CString& sText, int x, int y, const RECT& rClip, DWORD dwFlags, BOOL bDemanded)
{
    if (!bDemanded && m_cResCell.Demand() == nullptr)
        return FALSE;
    CHeaderDemand header(m_cResBAH.GetRes());
    // The colour table must match the current colours before PrepareLookup, which runs once for
    // the string, fills the lookup the glyphs are drawn with.
    BuildColorTable3d();
    PrepareLookup(g_aPaletteLookup, 32, dwFlags | CVIDPALETTE_KEEP_KEY, 255, FALSE, 0);
    for (int i = 0; i < sText.GetLength();) {
        int nCycle = 0, nFrame = 0;
        i += Glyph(sText, i, nCycle, nFrame);
        // The position has already moved past this character, so skipping it cannot stall the
        // loop.
        if (nCycle < 0 || nFrame < 0)
            continue;
        SequenceSet((WORD)nCycle);
        FrameSet((SHORT)nFrame);
        SIZE size{0, 0};
        POINT ptCenter{0, 0};
        if (!GetCurrentFrameSize(size, TRUE) || !GetCurrentCenterPoint(ptCenter, TRUE))
            continue;
        RECT rGlyph{x, y - ptCenter.y, x + size.cx, y - ptCenter.y + size.cy};
        RECT rMeet;
        if (IntersectRect(&rMeet, &rGlyph, &rClip)) {
            // The buffer is reused from glyph to glyph, and leftovers of the last one would show
            // through. Only the words this glyph takes are cleared, capped at CVIDTEX3D_FX_SIZE
            // squared however large the frame is.
            LONG nWords = std::min<LONG>(CVidTexture3d::GetFxPitch(size.cx) / 4 * size.cy,
                                         CVIDTEX3D_FX_SIZE * CVIDTEX3D_FX_SIZE);
            std::memset(g_aFxBuffer, 0, (size_t)nWords * sizeof(DWORD));
            Render3d(x + ptCenter.x, y, rClip, TRUE, dwFlags);
        }
        // Clipped glyphs advance the pen as well, so the rest of the string keeps its place.
        x += size.cx;
    }
    if (!bDemanded)
        m_cResCell.Release();
    return TRUE;
}

void CVidFont::BuildColorTable3d()
{
    // Rebuilds only when a colour was set and either no palette exists yet or the last table was
    // made from other colours. A font without a set colour keeps its own palette.
    if (m_bPaletteSet &&
        (m_cPalette.GetPalette() == nullptr || m_rgbForeground != m_rgbTableForeground ||
         m_rgbBackground != m_rgbTableBackground))
        BuildColorTable();
}

BOOL CVidFont::FXTextOut3d(const CString& sText, BYTE* pBuffer, LONG nPitch, int x, int y, const RECT& rClip,
                           DWORD dwFlags, BOOL bDemanded)
{
    CVidTexture3d::SetUpFxTexture(TRUE);
    // The bitmap glyphs convert the colour table, which the OpenGL mode's SetColor leaves
    // unbuilt: without this the text would take whatever the lookup table last held.
    BuildColorTable3d();
    BOOL bResult = RenderText(sText, pBuffer, nPitch, x, y, rClip, dwFlags, bDemanded);
    // The current colour is lasting OpenGL state, so it is set back to white to keep later
    // modulated drawing from being tinted.
    qglColor4f(1.0f, 1.0f, 1.0f, 1.0f);
    return bResult;
}
