// Presses take capture of their mouse button, so the release and every move reach the button
// wherever the pointer is; leaving the button while held shows it unpressed, coming back
// shows it pressed again. The left release changes the frame under the manager's render
// lock, so that the main thread never draws half of it.
#include "Tarsen/ui/CUIControlButton.h"

#include <algorithm>
#include <climits>

#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/TarsenSounds.h"
#include "Tarsen/ui/CIcon.h"
#include "Tarsen/ui/CUIManager.h"
#include "Tarsen/ui/CUIPanel.h"
#include "platform/System.h"
#include "sarnic/core/CByteReader.h"
#include "sarnic/core/SnUtil.h"
#include "sarnic/video/CVidMode.h"

namespace {

constexpr COLORREF CUICONTROLBUTTON_FOREGROUND = 0xFFFFFF;
constexpr COLORREF CUICONTROLBUTTON_BACKGROUND = 0x191919;
constexpr COLORREF CUICONTROLBUTTON_DISABLED_TINT = 0xB4B4B4;
constexpr COLORREF CUICONTROLBUTTON_DISABLED_TINT_DOUBLE_BYTE = 0x505050;

BOOL DoubleByteOn()
{
    return g_pSarnic != nullptr && g_pSarnic->m_bDoubleByte;
}

// The text with its ASCII letters in one case; the two bytes of a double-byte character are
// never touched (a trail byte may look like a letter).
CString ChangeCase(const CString& sText, BOOL bUpper)
{
    CString sOut = sText;
    BOOL bDouble = DoubleByteOn();
    for (int i = 0; i < sOut.GetLength(); ++i) {
        // Only the ASCII letters are tested below, so accented letters, digits and signs pass
        // through in either direction.
        char ch = sOut.GetAt(i);
        if (bDouble && IsDBCSLeadByte((BYTE)ch)) {
            ++i;
            continue;
        }
        if (bUpper && ch >= 'a' && ch <= 'z')
            sOut.SetAt(i, (char)(ch - 'a' + 'A'));
        else if (!bUpper && ch >= 'A' && ch <= 'Z')
            sOut.SetAt(i, (char)(ch - 'A' + 'a'));
    }
    return sOut;
}

} // namespace

CUIControlButton::CUIControlButton(CUIPanel* pPanel, const UI_CONTROL_INFO* pControlInfo, BYTE nMouseButtons)
    : CUIControlBase(pPanel, pControlInfo)
{
    SN_ASSERT(pPanel != NULL && pControlInfo != NULL, "panel != NULL && controlInfo != NULL");
    const BOOL bDouble = Scale() == 2;
    CByteReader rd(pControlInfo->pData, pControlInfo->nBytes);
    // The base constructor has taken the common fields; the button's own bytes follow them. Each
    // read moves the reader on, so the order of these lines is the record's layout, and even the
    // unused byte has to be read.
    rd.Seek(CRESUI_CONTROL_COMMON_BYTES);
    BYTE aBam[8] = {};
    rd.ReadBytes(aBam, sizeof(aBam));     // 14
    BYTE nSequence = rd.ReadU8();         // 22
    m_nTextFlags = rd.ReadU8();           // 23
    m_nNormalFrame = rd.ReadU8();         // 24
    BYTE nAnchorXLow = rd.ReadU8();       // 25
    m_nPressedFrame = rd.ReadU8();        // 26
    BYTE nAnchorXHigh = rd.ReadU8();      // 27
    rd.ReadU8();                          // 28, not read by buttons
    BYTE nAnchorYLow = rd.ReadU8();       // 29
    m_nDisabledFrame = rd.ReadU8();       // 30
    BYTE nAnchorYHigh = rd.ReadU8();      // 31
    // The two halves of each anchor lie apart in the record. A low byte of 0x2C and a high byte of
    // 0x01 join to 0x012C, 300, or 600 in double size. The WORD keeps the value unsigned, so an
    // anchor is never negative.
    m_nAnchorX = (LONG)(WORD)(nAnchorXLow | (nAnchorXHigh << 8)) * Scale();
    m_nAnchorY = (LONG)(WORD)(nAnchorYLow | (nAnchorYHigh << 8)) * Scale();
    m_nMouseButtons = nMouseButtons;
    // SetText compares this with 0x100 to choose between m_nMaxLines lines and a single one.
    m_nWrap = (m_nTextFlags & CUICONTROLBUTTON_TEXT_ONE_LINE) ? 0 : 0x100;
    if (bDouble) {
        m_nPressedShiftX = 4;
        m_nPressedShiftY = 4;
    }

    CResRef bam(aBam);
    m_cCell.m_cResCell.SetResRef(bam, TRUE, TRUE);
    m_cCell.m_cResBAH.SetResRef(bam, TRUE, FALSE);
    m_cCell.m_bDoubleSize = bDouble;
    m_cCell.SequenceSet(nSequence);
    m_cCell.FrameSet((SHORT)m_nNormalFrame);

    m_font.SetResRef(CResRef("NORMAL"), bDouble, TRUE);
    m_font.SetColor(CUICONTROLBUTTON_FOREGROUND, CUICONTROLBUTTON_BACKGROUND, FALSE);
    // A button lower than its margins, or a font without a line height, still gets a line.
    const int k = Scale();
    // Two scaled pixels of margin above and below. A height of 40 at scale 1 leaves 36, which
    // holds three lines of 12; a height of 10 leaves 6, the line height is cut to 6, and one line
    // results.
    int nAvailable = m_nHeight - 4 * k;
    int nLineHeight = m_font.GetSecondFontHeight(FALSE);
    if (nAvailable < nLineHeight)
        nLineHeight = nAvailable;
    int nLines = nLineHeight > 0 ? nAvailable / nLineHeight : 1;
    // Held to 1..255 because the member is a BYTE: 256 would be stored as 0 and leave no room for
    // text.
    m_nMaxLines = (BYTE)(nLines < 1 ? 1 : nLines > 255 ? 255 : nLines);
    // Sized once, here. SetText lets the wrapper fill at most m_nMaxLines entries, so the array
    // needs no growth later.
    m_aText.resize(m_nMaxLines);
}

BOOL CUIControlButton::CheckRecord(const UI_CONTROL_INFO& info, CString& sReason)
{
    if (info.nBytes < CUICONTROLBUTTON_RECORD_BYTES) {
        sReason.Format("a button record holds %u bytes, fewer than %u", info.nBytes, CUICONTROLBUTTON_RECORD_BYTES);
        return FALSE;
    }
    return TRUE;
}

void CUIControlButton::ShowFrame(WORD nFrame)
{
    m_cCell.FrameSet((SHORT)nFrame);
}

WORD CUIControlButton::RestingFrame() const
{
    return m_bEnabled ? m_nNormalFrame : m_nDisabledFrame;
}

void CUIControlButton::PlayPressSound(const CResRef& sound)
{
    PlayGUISound(sound);
}

BOOL CUIControlButton::Press(BYTE nButton, BYTE nCaptureKind, const CResRef& sound, BOOL bSound)
{
    // A refused press changes nothing: no frame, no capture, no sound. FALSE tells the caller that
    // the button did not take it.
    if (!m_bActive || !(m_nMouseButtons & nButton))
        return FALSE;
    ShowFrame(m_nPressedFrame);
    m_bPressed = TRUE;
    // Used without a null test, so a button must belong to a managed panel by the time it can be
    // pressed.
    CUIManager* pManager = GetManager();
    pManager->SetCapture(this, nCaptureKind);
    Invalidate();
    pManager->LockHover(m_nID);
    if (bSound)
        PlayPressSound(sound);
    return TRUE;
}

BOOL CUIControlButton::OnLButtonDown(LONG x, LONG y)
{
    return Press(CUICONTROLBUTTON_LEFT, CUIManager::LEFT, g_resButtonPress, m_bPressSound);
}

BOOL CUIControlButton::OnRButtonDown(LONG x, LONG y)
{
    // The right press sounds regardless of m_bPressSound, which governs the left one.
    return Press(CUICONTROLBUTTON_RIGHT, CUIManager::RIGHT, g_resButtonRightPress, TRUE);
}

void CUIControlButton::OnMouseMove(LONG x, LONG y)
{
    // m_bPressed records the side the pointer was last on, so only a crossing of the edge changes
    // the frame, asks for a redraw or plays the sound. Moves that stay on one side do nothing.
    BOOL bInside = IsInside(x, y);
    if (!bInside && m_bPressed) {
        ShowFrame(m_nNormalFrame);
        m_bPressed = FALSE;
        Invalidate();
    } else if (bInside && !m_bPressed) {
        ShowFrame(m_nPressedFrame);
        m_bPressed = TRUE;
        Invalidate();
        if (m_bPressSound)
            PlayPressSound(g_resButtonPress);
    }
}

void CUIControlButton::OnLButtonUp(LONG x, LONG y)
{
    CUIManager* pManager = GetManager();
    pManager->m_csLock.Lock();
    ShowFrame(m_nNormalFrame);
    m_bPressed = FALSE;
    // Takes the count lock while the render lock is held. Code that needs both should keep this
    // order, or two threads could block each other.
    Invalidate();
    pManager->m_csLock.Unlock();
    // The click runs after the lock is released, so its handler does not hold up drawing. Activity
    // is tested again because it may have changed while the button was held, and a release outside
    // the rectangle cancels the click.
    if (m_bActive && (m_nMouseButtons & CUICONTROLBUTTON_LEFT) && IsInside(x, y))
        OnLButtonClick(x, y);
}

BOOL CUIControlButton::OnLButtonDblClk(LONG x, LONG y)
{
    // A double click takes no capture and leaves the frame alone; it goes straight to the handler.
    if (!m_bActive || !(m_nMouseButtons & CUICONTROLBUTTON_LEFT))
        return FALSE;
    OnLButtonDoubleClick(x, y);
    return TRUE;
}

void CUIControlButton::OnRButtonUp(LONG x, LONG y)
{
    ShowFrame(m_nNormalFrame);
    m_bPressed = FALSE;
    Invalidate();
    if (m_bActive && (m_nMouseButtons & CUICONTROLBUTTON_RIGHT) && IsInside(x, y))
        OnRButtonClick(x, y);
}

void CUIControlButton::KillFocus()
{
    // A release on the update thread ends here while the frame draws the button.
    CUIManager* pManager = GetManager();
    if (pManager != nullptr)
        pManager->m_csLock.Lock();
    // A disabled button goes back to its disabled frame, not the normal one. No redraw is
    // requested here.
    ShowFrame(m_bEnabled ? m_nNormalFrame : m_nDisabledFrame);
    m_bPressed = FALSE;
    if (pManager != nullptr)
        pManager->m_csLock.Unlock();
}

void CUIControlButton::SetEnabled(BOOL bEnabled)
{
    // Both flags must already agree. A plain SetActive can change m_bActive while m_bEnabled stays
    // as it was, and then the work below is still needed.
    if (bEnabled == m_bEnabled && (BOOL)m_bActive == bEnabled)
        return;
    if (bEnabled) {
        CUIControlBase::SetActive(1);
        CUIControlBase::SetInactiveRender(FALSE);
        // A button enabled while it is held keeps its pressed look.
        ShowFrame(m_bPressed ? m_nPressedFrame : m_nNormalFrame);
    } else {
        CUIControlBase::SetActive(0);
        // Keeps IsShown true for the inactive button; without it the Invalidate below would do
        // nothing and the disabled frame would not be drawn.
        CUIControlBase::SetInactiveRender(TRUE);
        ShowFrame(m_nDisabledFrame);
    }
    m_bEnabled = bEnabled;
    // While the input-method editor is open its window covers the button.
    if (!(g_pSarnic != nullptr && g_pSarnic->m_bDoubleByte && g_pSarnic->m_bImeEnabled))
        Invalidate();
}

void CUIControlButton::SetUsable(BOOL bUsable)
{
    if (bUsable == m_bUsable)
        return;
    m_bUsable = bUsable;
    Invalidate();
}

void CUIControlButton::SetText(const CString& sText)
{
    m_sText = sText;
    CString sShown = sText;
    // A text equal to its own lower-case form has no ASCII capitals and is shown in capitals:
    // "done" becomes "DONE", while "Done" stays. m_sText keeps the text as it was given.
    if (!(m_nTextFlags & CUICONTROLBUTTON_TEXT_AS_GIVEN) && sText == ChangeCase(sText, FALSE))
        sShown = ChangeCase(sText, TRUE);
    const int k = Scale();
    int nLines = m_nWrap == 0x100 ? m_nMaxLines : 1;
    // An empty text sets the count to 0, and Draw then skips the text. Lines of an earlier text
    // may remain in m_aText, so m_nLinesUsed, not the array's size, says what is valid. The wrap
    // width leaves two scaled pixels on each side.
    m_nLinesUsed = sShown.IsEmpty() ? 0
                                    : SnWrapText(&m_font, sShown, m_nWidth - 4 * k, nLines, m_aText.data(), FALSE,
                                                 FALSE, TRUE, INT_MAX);
    Invalidate();
}

BOOL CUIControlButton::Draw(const RECT& rClip)
{
    RECT rLockClip;
    LONG x = 0, y = 0;
    CVidMode* pMode = LockBackForDraw(rClip, rLockClip, x, y);
    if (pMode == nullptr)
        return FALSE;
    BOOL bDrawn = FALSE;
    // Release pairs with a successful Demand, so it stays inside this branch.
    if (m_cCell.m_cResCell.Demand() != nullptr) {
        m_cCell.RealizePalette(m_bGrey ? (CVIDPALETTE_GREY | CVIDPALETTE_KEEP_KEY) : CVIDPALETTE_KEEP_KEY);
        bDrawn = pMode->RenderCell(&m_cCell, x, y, rLockClip, TRUE, 0);
        m_cCell.m_cResCell.Release();
    }
    // Missing art is the data's fault: the button goes on without its frame.
    if (!bDrawn && !m_bReportedDraw) {
        m_bReportedDraw = TRUE;
        SnReport(__LINE__, __FILE__, "bResult");
    }
    if (m_nLinesUsed > 0)
        DrawText(pMode, x, y, rLockClip);
    // Every path after a successful lock must come through here, which is why missing art does not
    // return early.
    pMode->UnlockBackSurface();
    return TRUE;
}

void CUIControlButton::DrawText(CVidMode* pMode, LONG x, LONG y, const RECT& rLockClip)
{
    // x and y are copies, so the shift moves the text alone; the cell has been drawn already.
    if (m_bPressed) {
        x += m_nPressedShiftX;
        y += m_nPressedShiftY;
    }
    DWORD dwFlags = 0;
    // Grey wins over disabled: a button that is both is drawn grey and its font is not tinted.
    if (m_bGrey) {
        dwFlags = CVIDPALETTE_GREY;
    } else if (!m_bEnabled) {
        m_font.SetTintColor(DoubleByteOn() ? CUICONTROLBUTTON_DISABLED_TINT_DOUBLE_BYTE : CUICONTROLBUTTON_DISABLED_TINT);
        dwFlags = CVIDPALETTE_TINT;
    }
    const LONG k2 = 2 * Scale();
    const LONG n = m_nLinesUsed;
    const LONG lh = m_font.GetSecondFontHeight(FALSE);
    const LONG nBaseline = m_font.GetFontHeight(FALSE);
    LONG nTop;
    // With a height of 40, two lines of 12 and k2 = 2, the first line's top is 2 below y for top,
    // 14 for bottom and 8 for centred text. With an anchor, the block starts at, ends at or is
    // centred on m_nAnchorY. Top is tested first, so it wins when both flags are set.
    if (m_nTextFlags & CUICONTROLBUTTON_TEXT_ANCHOR) {
        nTop = (m_nTextFlags & CUICONTROLBUTTON_TEXT_TOP)      ? y + m_nAnchorY
               : (m_nTextFlags & CUICONTROLBUTTON_TEXT_BOTTOM) ? y + m_nAnchorY - n * lh
                                                               : y + m_nAnchorY - n * lh / 2;
    } else {
        nTop = (m_nTextFlags & CUICONTROLBUTTON_TEXT_TOP)      ? y + k2
               : (m_nTextFlags & CUICONTROLBUTTON_TEXT_BOTTOM) ? y + m_nHeight - k2 - n * lh
                                                               : y + (m_nHeight - n * lh) / 2;
    }
    for (LONG i = 0; i < n; ++i, nTop += lh) {
        const CString& sLine = m_aText[(size_t)i];
        // Each line is measured by itself, so centred or right-aligned lines start at different
        // columns.
        LONG w = m_font.GetStringLength(sLine, FALSE);
        LONG nLeft;
        if (m_nTextFlags & CUICONTROLBUTTON_TEXT_ANCHOR) {
            nLeft = (m_nTextFlags & CUICONTROLBUTTON_TEXT_LEFT)    ? x + m_nAnchorX
                    : (m_nTextFlags & CUICONTROLBUTTON_TEXT_RIGHT) ? x + m_nAnchorX - w
                                                                   : x + m_nAnchorX - w / 2;
        } else {
            // The floor of k2 keeps the start of a too-wide line visible. With a width of 60 and a
            // line of 70, centring gives -5 and right alignment -12; both become 2, and the clip
            // limits the right end. Anchored text has no such floor.
            nLeft = (m_nTextFlags & CUICONTROLBUTTON_TEXT_LEFT)    ? x + k2
                    : (m_nTextFlags & CUICONTROLBUTTON_TEXT_RIGHT) ? x + std::max(k2, m_nWidth - k2 - w)
                                                                   : x + std::max(k2, (m_nWidth - w) / 2);
        }
        // nTop is the upper edge of the line; the font height is added because TextOut is given
        // the baseline.
        pMode->TextOut(&m_font, sLine, nLeft, nTop + nBaseline, rLockClip, dwFlags, FALSE);
    }
    // The same condition as the one that set the tint, so the font is white again for the next
    // draw. Change both together.
    if (!m_bGrey && !m_bEnabled)
        m_font.SetTintColor(0xFFFFFF);
}

void CUIControlButton::DrawIcon(const RECT& rClip, const CResRef& icon, WORD nCount, POINT shift)
{
    CUIManager* pManager = GetManager();
    const BOOL bDouble = pManager != nullptr && pManager->m_bDoubleSize;
    RECT rControl;
    GetScreenRect(rControl);
    // The point is in screen coordinates, so rClip must be the screen clip that Draw receives, not
    // the one moved to the origin for the lock. The shift is added unscaled; in double size the
    // caller passes it already doubled.
    const POINT pt{rControl.left + shift.x, rControl.top + shift.y};
    const SIZE size{rControl.right - rControl.left, rControl.bottom - rControl.top};
    CIcon::RenderIcon(&pt, &size, &rClip, &icon, bDouble, 0, nCount, FALSE, 0, FALSE, 0);
}
