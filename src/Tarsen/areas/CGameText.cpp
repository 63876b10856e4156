// Floating text: wrapped once when set, counted down on the update thread, drawn over its
// speaker. The box is half the FX surface (the size the video modes make when none is
// active), so that a text never covers more than a quarter of the screen.
#include "Tarsen/areas/CGameText.h"

#include <algorithm>

#include "Include/TarsenGlobals.h"
#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/animations/CGameAnimationType.h"
#include "Tarsen/areas/CGameArea.h"
#include "Tarsen/creatures/CGameSprite.h"
#include "Tarsen/game/COrvGame.h"
#include "Tarsen/objects/CGameObjectArray.h"
#include "sarnic/core/SnUtil.h"
#include "sarnic/video/CVidMode.h"

namespace {

// This size stands in when the engine object, the current mode or its FX size cannot be had;
// halved, it gives a box of 320 by 240.
constexpr SIZE CGAMETEXT_DEFAULT_FX_SIZE{640, 480};
constexpr WORD CGAMETEXT_TALL_ANIMATION = 0xE048;

COrvGame* TextGame()
{
    return g_pTarsenSarnic != nullptr ? g_pTarsenSarnic->GetObjectGame() : nullptr;
}

SIZE FxSize()
{
    SIZE size{0, 0};
    CVidMode* pMode = g_pSarnic != nullptr ? g_pSarnic->cVideo.GetCurrentVidMode() : nullptr;
    if (pMode == nullptr || !pMode->GetFXSize(size) || size.cx <= 0 || size.cy <= 0)
        size = CGAMETEXT_DEFAULT_FX_SIZE;
    return size;
}

} // namespace

CGameText::CGameText(CGameArea* pArea, const POINT& pos, COLORREF rgbColor1, COLORREF rgbColor2,
                     const CString& sText)
    : m_sText(sText), m_rgbColor1(rgbColor1), m_rgbColor2(rgbColor2)
{
    Enter(pArea, pos);
    if (m_id != -1)
        SetText(pos, DEFAULT_SPEED, DEFAULT_FADE, sText);
}

// The link is set only after the text has got its id, so a text that failed to enter keeps -1 as
// its owner and is left for the caller to delete.
CGameText::CGameText(CGameArea* pArea, const POINT& pos, WORD nSpeed, WORD nFade, const CString& sText,
                     LONG nLinkedId)
    : m_sText(sText)
{
    Enter(pArea, pos);
    if (m_id == -1)
        return;
    SetText(pos, nSpeed, nFade, sText);
    m_nOwnerId = nLinkedId;
}

CGameText::~CGameText() = default;

// The id comes first and the area second, so the area lists only a text that the object table
// knows. In each failing case m_id ends as -1, which both constructors test before they set the
// text, and RemoveFromArea before it touches the table.
void CGameText::Enter(CGameArea* pArea, const POINT& pos)
{
    m_objectType = TYPE_TEXT;
    m_cell.SequenceSet(0);
    m_cell.FrameSet(0);
    m_font.SetResRef(CResRef("INFOFONT"), FALSE, TRUE);
    COrvGame* pGame = TextGame();
    if (pArea == nullptr || pGame == nullptr ||
        pGame->GetObjectArray().Add(&m_id, this, -1) != CGameObjectArray::SUCCESS) {
        m_id = -1;
        return;
    }
    AddToArea(pArea, pos, 0, LIST_TOP);
}

DWORD CGameText::DisplayTicks(int nLines, WORD nSpeed, int nLength)
{
    if (nLength > LONG_TEXT)
        return LONG_TICKS;
    const DWORD nTicks = (DWORD)std::max(nLines, 0) * nSpeed * 5;
    return nTicks < SHORTEST_TICKS ? RAISED_TICKS : nTicks;
}

// With a fade of 5, the ticks 4, 3, 2, 1, 0 give 224, 193, 162, 131, 100. A zero fade is answered
// early to avoid dividing by it, and the cap holds when more ticks remain than the fade has.
BYTE CGameText::FadeGrey(DWORD nRemaining, DWORD nFade)
{
    if (nFade == 0)
        return 255;
    return (BYTE)std::min<DWORD>(255, nRemaining * 155 / nFade + 100);
}

// Each step feeds the next: the box gives the number of lines, that number sizes the array, and
// the wrapped lines set the time. Another call starts the countdown afresh and turns a half-faded
// text white again.
void CGameText::SetText(const POINT& pos, WORD nSpeed, WORD nFade, const CString& sText)
{
    CString sTrimmed = sText;
    // Trailing spaces go before wrapping and counting, so they neither take up a line nor push the
    // text over LONG_TEXT.
    while (!sTrimmed.IsEmpty() && sTrimmed.GetAt(sTrimmed.GetLength() - 1) == ' ')
        sTrimmed = sTrimmed.Left(sTrimmed.GetLength() - 1);
    m_sText = sTrimmed;
    const SIZE fx = FxSize();
    m_box = {fx.cx / 2 - 1, fx.cy / 2 - 1};
    SIZE frame{0, 0};
    if (HasBackground() && m_cell.GetCurrentFrameSize(frame, FALSE))
        m_box = frame;
    m_rgbText = 0xFFFFFF;
    m_font.SetColor(0xFFFFFF, 0x000000, FALSE);
    const SHORT nLineHeight = m_font.GetSecondFontHeight(FALSE);
    // A box 239 high with lines of 12 holds 19 of them. The cap keeps the number within its BYTE,
    // and a font without a height gives no lines instead of a division by zero.
    m_nMaxLines = nLineHeight > 0 ? (BYTE)std::min<LONG>(255, (m_box.cy - 2 * MARGIN_Y) / nLineHeight) : 0;
    // The wrapping writes through a bare pointer, so the array must already hold m_nMaxLines
    // strings.
    m_szLine.assign(m_nMaxLines, CString());
    m_nLines = m_nMaxLines > 0 ? SnWrapText(&m_font, sTrimmed, (int)(m_box.cx - 2 * MARGIN_X), m_nMaxLines,
                                            m_szLine.data(), FALSE, FALSE, TRUE, INT_MAX)
                               : 0;
    m_nRemaining = DisplayTicks(m_nLines, nSpeed, sTrimmed.GetLength());
    m_nFade = nFade;
    m_pos = pos;
}

void CGameText::AIUpdate()
{
    // RemoveFromArea destroys this object, so no member may be touched after it. A text of 65
    // ticks counts down in 65 updates and goes in the 66th.
    if (m_nRemaining == 0) {
        RemoveFromArea();
        return;
    }
    --m_nRemaining;
    // The count is lowered before this test, so a fade of 5 begins with 4 ticks left, at grey 224
    // or 0xE0E0E0: the multiplication puts the same byte into all three channels. A text with a
    // background keeps its colour.
    if (!HasBackground() && m_nRemaining < m_nFade) {
        const BYTE nGrey = FadeGrey(m_nRemaining, m_nFade);
        m_rgbText = 0x010101u * nGrey;
        m_font.SetColor(m_rgbText, 0x000000, FALSE);
    }
    m_cell.FrameAdvance();
}

// This tells only that a resource is named. Whether its frame can be measured is a separate
// question, so the callers also check GetCurrentFrameSize.
BOOL CGameText::HasBackground() const
{
    return !m_cell.m_cResCell.GetResRef().IsEmpty();
}

// The FX size is read anew here instead of using m_box. A single line is as wide as its string,
// several lines take half the FX width, and the height is the used share of half the FX height: 2
// lines of 19 on a 480 high surface give 25, so 12 each way.
SIZE CGameText::GetHalfBox() const
{
    SIZE frame{0, 0};
    if (HasBackground() && const_cast<CVidCell&>(m_cell).GetCurrentFrameSize(frame, FALSE))
        return {frame.cx / 2, frame.cy / 2};
    const SIZE fx = FxSize();
    LONG nWidth = fx.cx / 2;
    if (m_nLines == 1)
        nWidth = const_cast<CVidFont&>(m_font).GetStringLength(m_szLine[0], FALSE);
    const LONG nHeight = m_nMaxLines > 0 ? m_nLines * (fx.cy / 2) / m_nMaxLines : 0;
    return {nWidth / 2, nHeight / 2};
}

// The right edge is handled before the left and the bottom before the top, so the later test wins
// for a box that does not fit. In a view from 0 to 100, a half width of 80 at x 50 is moved to 20
// and then to 80, with its left edge at 0.
void CGameText::ClampToViewport(const RECT& rView)
{
    const SIZE half = GetHalfBox();
    if (m_pos.x + half.cx > rView.right)
        m_pos.x = rView.right - half.cx;
    if (m_pos.x - half.cx < rView.left)
        m_pos.x = rView.left + half.cx;
    if (m_pos.y - m_posZ + half.cy > rView.bottom)
        m_pos.y = rView.bottom - half.cy + m_posZ;
    if (m_pos.y - m_posZ - half.cy < rView.top)
        m_pos.y = rView.top + half.cy + m_posZ;
}

BOOL CGameText::FollowSpeaker(POINT& pos)
{
    pos = m_pos;
    COrvGame* pGame = TextGame();
    if (m_nOwnerId == -1 || pGame == nullptr)
        return TRUE;
    CGameObject* pSpeaker = nullptr;
    CGameObjectArray& objects = pGame->GetObjectArray();
    // The share is held while the speaker's fields are read, and every path from here on must
    // reach FreeShare below.
    if (objects.GetShareWaiting(m_nOwnerId, CGameObjectArray::THREAD_ASYNCH, &pSpeaker) != CGameObjectArray::SUCCESS)
        return FALSE;
    const BYTE nType = pSpeaker->GetObjectType();
    if (nType == TYPE_SPRITE) {
        CGameSprite* pSprite = static_cast<CGameSprite*>(pSpeaker);
        // For two lines, a tall animation puts the text 90 above the creature's y, and a personal
        // space of 3 puts it 95 above. Other objects get 25. A sprite without an animation counts
        // as 0 and takes the personal space rule.
        const WORD nAnimation = pSprite->m_animation != nullptr ? pSprite->m_animation->m_id : 0;
        pos.x = pSpeaker->m_pos.x;
        pos.y = nAnimation == CGAMETEXT_TALL_ANIMATION ? pSpeaker->m_pos.y + m_nLines * 5 - 100
                                                       : pSpeaker->m_pos.y + m_nLines * 5 - pSprite->GetPersonalSpace() * 35;
    } else if (nType != TYPE_TRIGGER) {
        pos.x = pSpeaker->m_pos.x;
        pos.y = pSpeaker->m_pos.y - m_nLines * 5 - 15;
    }
    objects.FreeShare(m_nOwnerId, CGameObjectArray::THREAD_ASYNCH, -1);
    return TRUE;
}

// The table entry goes before the memory, so that the id does not outlive the object. The caller
// must not use the text afterwards.
void CGameText::RemoveFromArea()
{
    CGameObject::RemoveFromArea();
    COrvGame* pGame = TextGame();
    if (pGame != nullptr && m_id != -1)
        pGame->GetObjectArray().DeleteWaiting(m_id, CGameObjectArray::THREAD_ASYNCH);
    delete this;
}

RECT CGameText::GetBox() const
{
    const SIZE half = GetHalfBox();
    return {m_pos.x - half.cx, m_pos.y - m_posZ - half.cy, m_pos.x + half.cx, m_pos.y - m_posZ + half.cy};
}

RECT CGameText::GetViewRect() const
{
    if (m_pArea == nullptr)
        return {0, 0, 0, 0};
    return m_pArea->m_cViewport.GetViewArea();
}

BOOL CGameText::IsOnScreen() const
{
    const RECT rBox = GetBox();
    const RECT rView = GetViewRect();
    return rBox.left < rView.right && rBox.right > rView.left && rBox.top < rView.bottom && rBox.bottom > rView.top;
}

void CGameText::Render(CGameArea* pArea, CVidMode* pVidMode, int nSurface)
{
    if (pVidMode == nullptr || pArea == nullptr || m_nLines == 0 || !IsOnScreen())
        return;
    POINT pos{0, 0};
    if (!FollowSpeaker(pos))
        return;
    // The followed point is stored because GetHalfBox knows no place of its own: GetBox and
    // IsOnScreen work from m_pos.
    m_pos = pos;
    const SIZE half = GetHalfBox();
    // Four pixels of room at the sides and two above and below, so a glyph's edge is not cut.
    const POINT ptCenter{half.cx + 4, half.cy + 2};
    const RECT rFx{0, 0, 2 * ptCenter.x, 2 * ptCenter.y};
    const POINT ptWorld{m_pos.x, m_pos.y - m_posZ};
    COrvanith& viewport = pArea->m_cViewport;
    // Cleared to the key, so only the glyphs and the background reach the back surface.
    const DWORD dwFx = CVIDCELL_FXPREP_CLEARFILL | CVIDPALETTE_KEEP_KEY;
    // If either call fails there is nothing to unlock. After the lock, no path may return before
    // FXUnlock.
    if (!viewport.FXPrep(rFx, dwFx, nSurface, ptWorld, ptCenter) || !viewport.FXLock(rFx, dwFx))
        return;
    if (HasBackground())
        viewport.FXRender(&m_cell, ptCenter.x, ptCenter.y, dwFx, 0);
    const SHORT nFontHeight = m_font.GetFontHeight(FALSE);
    const SHORT nLineHeight = m_font.GetSecondFontHeight(FALSE);
    // Each line from the box's left edge, its baseline a font height below the line above's.
    for (int i = 0; i < m_nLines && i < (int)m_szLine.size(); ++i)
        viewport.FXTextOut(&m_font, m_szLine[(size_t)i], ptCenter.x - half.cx + MARGIN_X,
                           MARGIN_Y + nFontHeight + i * nLineHeight, rFx, 0, FALSE);
    viewport.FXUnlock(dwFx, nullptr, POINT{0, 0});
    // The blit lays ptCenter of the FX surface on ptWorld, the same pair that FXPrep was given.
    viewport.BltToBack(nSurface, rFx, ptWorld.x, ptWorld.y, ptCenter.x, ptCenter.y, dwFx);
}
