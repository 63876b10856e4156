// One caret rule for every path: the caret is a byte index that never rests between a lead
// byte and its trail byte in double-byte mode, and every text that comes in from outside the
// keys (the clipboard, the input method) is cleaned and cut to the room left first, so the
// maximum length holds for whatever the screens copy the text into.
#include "Tarsen/ui/CUIControlEdit.h"
#include "Tarsen/TarsenScreens.h"

#include <algorithm>

#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/ui/CUIManager.h"
#include "Tarsen/ui/CUIPanel.h"
#include "platform/CCriticalSectionGuard.h"
#include "platform/Clipboard.h"
#include "platform/CodePages.h"
#include "platform/Log.h"
#include "platform/Rect.h"
#include "platform/System.h"
#include "platform/VirtualKeys.h"
#include "sarnic/app/CEngine.h"
#include "sarnic/core/CByteReader.h"
#include "sarnic/core/SnUtil.h"
#include "sarnic/video/CVidMode.h"
#include "sarnic/video/CVidPalette.h"

namespace {

// Indexed by the digit's value, in US keyboard order: Shift with 3 gives '#'.
constexpr LPCSTR CUICONTROLEDIT_SHIFTED_DIGITS = ")!@#$%^&*(";
constexpr LPCSTR CUICONTROLEDIT_KEYPAD_OPERATORS = "*+?-./"; // 0x6A to 0x6F; 0x6C types nothing

struct CEditPunctuation {
    SHORT nKey;
    char chPlain;
    char chShifted;
};
// Punctuation virtual keys with their US layout characters. KeyToByte scans the table, so the
// order of entries does not matter.
const CEditPunctuation s_aEditPunctuation[] = {
    {0xBA, ';', ':'},  {0xBB, '=', '+'}, {0xBC, ',', '<'}, {0xBD, '-', '_'}, {0xBE, '.', '>'}, {0xBF, '/', '?'},
    {0xC0, '`', '~'},  {0xDB, '[', '{'}, {0xDC, '\\', '|'}, {0xDD, ']', '}'}, {0xDE, '\'', '"'},
};

// Fills all eight bytes and adds no terminator, so a name must not be treated as a C string.
void ReadEditName(CByteReader& rd, BYTE (&aName)[8])
{
    rd.ReadBytes(aName, sizeof(aName));
}

} // namespace

// Fields are read in record order, so each read depends on those before it, including the one at
// 66 whose value is dropped. Positions are multiplied by the scale; at scale 2 the resources are
// also set up double-sized.
CUIControlEdit::CUIControlEdit(CUIPanel* pPanel, const UI_CONTROL_INFO* pControlInfo, BOOL bRestoreOnCancel)
    : CUIControlBase(pPanel, pControlInfo), m_bRestoreOnCancel(bRestoreOnCancel)
{
    SN_ASSERT(pPanel != NULL && pControlInfo != NULL, "panel != NULL && controlInfo != NULL");
    const LONG k = Scale();
    const BOOL bDouble = k == 2;
    CByteReader rd(pControlInfo->pData, pControlInfo->nBytes);
    rd.Seek(CRESUI_CONTROL_COMMON_BYTES);
    BYTE aBackground[8] = {}, aFrameEditing[8] = {}, aFrameIdle[8] = {}, aCaret[8] = {}, aFont[8] = {};
    ReadEditName(rd, aBackground);         // 14
    ReadEditName(rd, aFrameEditing);       // 22
    ReadEditName(rd, aFrameIdle);          // 30
    ReadEditName(rd, aCaret);              // 38
    WORD nCaretSequence = rd.ReadU16();    // 46
    WORD nCaretFrame = rd.ReadU16();       // 48
    m_nFrameX = (SHORT)rd.ReadU16() * k;   // 50
    m_nFrameY = (SHORT)rd.ReadU16() * k;   // 52
    m_nKept1 = (SHORT)rd.ReadU16() * k;    // 54
    m_nKept2 = (SHORT)rd.ReadU16() * k;    // 56
    ReadEditName(rd, aFont);               // 58
    rd.ReadU16();                          // 66
    // One byte more than is read, so a text filling all 32 bytes still ends in a zero.
    char szText[33] = {};
    rd.ReadBytes((BYTE*)szText, 32);       // 68
    m_nMaxLength = rd.ReadU16();           // 100
    m_nLetterCase = rd.ReadU16();          // 102
    m_nInputKind = rd.ReadU16();           // 104

    // A name starting with a zero byte means none was given, and that resource stays unset.
    if (aBackground[0] != 0)
        m_mosBackground.SetResRef(CResRef(aBackground), bDouble);
    if (aFrameEditing[0] != 0)
        m_mosFrameEditing.SetResRef(CResRef(aFrameEditing), bDouble);
    if (aFrameIdle[0] != 0)
        m_mosFrameIdle.SetResRef(CResRef(aFrameIdle), bDouble);
    if (aCaret[0] != 0) {
        CResRef caret(aCaret);
        m_cCaret.m_cResCell.SetResRef(caret, TRUE, TRUE);
        m_cCaret.m_cResBAH.SetResRef(caret, TRUE, FALSE);
        m_cCaret.m_bDoubleSize = bDouble;
        m_cCaret.SequenceSet(nCaretSequence);
        m_cCaret.FrameSet((SHORT)nCaretFrame);
    }
    // A missing font is only reported. Measuring and drawing both test the font resource before
    // using it.
    if (aFont[0] != 0)
        m_font.SetResRef(CResRef(aFont), bDouble, TRUE);
    else
        SnReport(__LINE__, __FILE__, "the edit control names no font; its text measures and draws as nothing");
    m_font.SetColor(CUICONTROLEDIT_FOREGROUND, CUICONTROLEDIT_BACKGROUND, FALSE);
    m_sText = CString(szText, (int)strnlen(szText, 32));
    // Gives Escape a text to return to even before the first SetFocus.
    m_sSavedText = m_sText;
}

// The manager and the panel hold raw pointers to this control and to its font member. They are
// cleared only if they point here, so another control's capture or composition stays as it is.
CUIControlEdit::~CUIControlEdit()
{
    CUIManager* pManager = GetManager();
    if (pManager != nullptr && pManager->m_pCapture == this)
        pManager->m_pCapture = nullptr;
    if (m_pPanel != nullptr && m_pPanel->m_pCompositionFont == &m_font) {
        m_pPanel->m_pCompositionFont = nullptr;
        m_pPanel->m_rComposition = RECT{0, 0, 0, 0};
    }
}

// The constructor makes no length check of its own; a short record is refused here, and sReason is
// written only in that case.
BOOL CUIControlEdit::CheckRecord(const UI_CONTROL_INFO& info, CString& sReason)
{
    if (info.nBytes < CUICONTROLEDIT_RECORD_BYTES) {
        sReason.Format("an edit record holds %u bytes, fewer than %u", info.nBytes, CUICONTROLEDIT_RECORD_BYTES);
        return FALSE;
    }
    return TRUE;
}

// Turns a virtual key into the byte it types, or -1 for none. The numbers kind refuses letters and
// the space, while digits and punctuation are looked up in the same way for every kind.
int CUIControlEdit::KeyToByte(SHORT nKey, BOOL bShift, BOOL bCapsLock, WORD nLetterCase, WORD nInputKind)
{
    if (nKey >= 'A' && nKey <= 'Z') {
        if (nInputKind == CUICONTROLEDIT_INPUT_NUMBERS)
            return -1;
        // Where case follows the keyboard, Shift and Caps Lock cancel out: both off or both on
        // gives lower case, just one gives upper.
        BOOL bLower = nLetterCase == CUICONTROLEDIT_CASE_LOWER ||
                      (nLetterCase == CUICONTROLEDIT_CASE_FOLLOWS && (bShift != FALSE) == (bCapsLock != FALSE));
        return bLower ? nKey - 'A' + 'a' : nKey;
    }
    if (nKey == VK_SPACE)
        return nInputKind == CUICONTROLEDIT_INPUT_NUMBERS ? -1 : ' ';
    int nDigit = -1;
    if (nKey >= '0' && nKey <= '9')
        nDigit = nKey - '0';
    else if (nKey >= VK_NUMPAD0 && nKey < VK_NUMPAD0 + 10)
        nDigit = nKey - VK_NUMPAD0;
    // Keypad digits share this path, so Shift changes them too.
    if (nDigit >= 0)
        return bShift ? (BYTE)CUICONTROLEDIT_SHIFTED_DIGITS[nDigit] : '0' + nDigit;
    // The code minus 0x6A is the index: 0x6D gives 3, which is '-'.
    if (nKey >= 0x6A && nKey <= 0x6F && nKey != 0x6C)
        return (BYTE)CUICONTROLEDIT_KEYPAD_OPERATORS[nKey - 0x6A];
    for (const CEditPunctuation& p : s_aEditPunctuation)
        if (p.nKey == nKey)
            return (BYTE)(bShift ? p.chShifted : p.chPlain);
    return -1;
}

// Copies what may enter the field, stopping at a zero byte or once nMaxBytes is reached; a
// negative limit means none. Double-byte characters are copied whole or not at all. "A\r\nB"
// becomes "AB", or "A\nB" when line breaks are kept.
CString CUIControlEdit::CleanInsertedText(const CString& sText, BOOL bKeepLineBreaks, int nMaxBytes)
{
    const BOOL bDouble = DoubleByte();
    std::string sOut;
    const int n = sText.GetLength();
    for (int i = 0; i < n;) {
        const BYTE ch = (BYTE)sText[i];
        if (bDouble && IsDBCSLeadByte(ch)) {
            // A lead byte cut off at the end goes; one followed by a byte that no code page
            // trails with (below 0x40: control bytes, blanks, digits) goes alone.
            if (i + 1 >= n)
                break;
            if ((BYTE)sText[i + 1] < 0x40) {
                ++i;
                continue;
            }
            // With one byte of room left a pair ends the copy. Skipping it instead would let a
            // later single byte take its place.
            if (nMaxBytes >= 0 && (int)sOut.size() + 2 > nMaxBytes)
                break;
            sOut += (char)ch;
            sOut += sText[i + 1];
            i += 2;
            continue;
        }
        ++i;
        if (ch == '\0')
            break;
        BOOL bKeep = ch >= 0x20 && ch != 0x7F;
        if (ch == '\n' && bKeepLineBreaks)
            bKeep = TRUE;
        // A desktop's line end of CR LF keeps its LF only.
        if (!bKeep)
            continue;
        if (nMaxBytes >= 0 && (int)sOut.size() + 1 > nMaxBytes)
            break;
        sOut += (char)ch;
    }
    return CString(sOut);
}

// A trail byte can have the same value as a letter from a to z, and changing it would make another
// character, so pairs are stepped over.
void CUIControlEdit::MakeUpperSkippingTrailBytes(CString& sText)
{
    const int n = sText.GetLength();
    for (int i = 0; i < n; ++i) {
        const char ch = sText[i];
        if (IsPairAt(sText, i)) {
            ++i;
            continue;
        }
        if (ch >= 'a' && ch <= 'z')
            sText.SetAt(i, (char)(ch - 'a' + 'A'));
    }
}

BOOL CUIControlEdit::DoubleByte()
{
    return g_pSarnic != nullptr && g_pSarnic->m_bDoubleByte;
}

// nIndex must be the start of a character, because a trail byte can also fall in the lead range. A
// lead byte that ends the text does not count as a pair.
BOOL CUIControlEdit::IsPairAt(const CString& sText, LONG nIndex)
{
    return DoubleByte() && nIndex >= 0 && nIndex + 1 < sText.GetLength() && IsDBCSLeadByte((BYTE)sText[nIndex]);
}

// This and the three queries after it read the key state kept by the engine that owns the manager;
// without a manager or owner the key counts as up.
BOOL CUIControlEdit::ShiftHeld() const
{
    CUIManager* pManager = GetManager();
    return pManager != nullptr && pManager->m_pOwner != nullptr && pManager->m_pOwner->GetShiftKeyState();
}

BOOL CUIControlEdit::CtrlHeld() const
{
    CUIManager* pManager = GetManager();
    return pManager != nullptr && pManager->m_pOwner != nullptr && pManager->m_pOwner->GetCtrlKeyState();
}

BOOL CUIControlEdit::AltHeld() const
{
    CUIManager* pManager = GetManager();
    return pManager != nullptr && pManager->m_pOwner != nullptr && pManager->m_pOwner->GetAltKeyState();
}

BOOL CUIControlEdit::CapsLockOn() const
{
    CUIManager* pManager = GetManager();
    return pManager != nullptr && pManager->m_pOwner != nullptr && pManager->m_pOwner->GetCapsLockState();
}

void CUIControlEdit::TellOwnerSetFocus()
{
    CUIManager* pManager = GetManager();
    if (pManager != nullptr && pManager->m_pOwner != nullptr)
        pManager->m_pOwner->OnEditSetFocus(m_nInputKind);
}

void CUIControlEdit::TellOwnerKillFocus()
{
    CUIManager* pManager = GetManager();
    if (pManager != nullptr && pManager->m_pOwner != nullptr)
        pManager->m_pOwner->OnEditKillFocus();
}

// Font loading happens only on a real change, so repeated calls do not load or unload twice. The
// old m_bActive is compared before the base class receives the new value.
void CUIControlEdit::SetActive(BYTE bActive)
{
    if (bActive && !m_bActive)
        m_font.Load3d();
    else if (!bActive && m_bActive)
        m_font.Unload3d();
    CUIControlBase::SetActive(bActive);
}

// Returns the real text even when the field is masked, copied under the lock so that no locked
// change can fall in the middle of the copy.
CString CUIControlEdit::GetText()
{
    CCriticalSectionGuard guard(GetManager()->m_csLock);
    return m_sText;
}

// Stores the text as given, without cleaning it or cutting it to m_nMaxLength.
void CUIControlEdit::SetText(const CString& sText)
{
    {
        CCriticalSectionGuard guard(GetManager()->m_csLock);
        // Updated even if the text is unchanged, so that Escape goes back to what was last set and
        // not to something older.
        m_sSavedText = sText;
        if (sText == m_sText)
            return;
        m_sText = sText;
        if (m_bEditing)
            m_nCaret = m_sText.GetLength();
        m_nFirstVisible = 0;
        UpdateScroll();
    }
    Invalidate();
}

// Moves the first visible byte so that the caret fits in the frame. Callers change the text or
// caret first and then call this. A negative caret means the field is not being edited, and the
// text is shown from its start.
void CUIControlEdit::UpdateScroll()
{
    if (m_nCaret < 0) {
        m_nFirstVisible = 0;
        return;
    }
    const LONG nLength = m_sText.GetLength();
    m_nCaret = std::min(m_nCaret, nLength);
    // A caret left of the window pulls the window back to it. The first visible byte never passes
    // the caret, which Draw relies on for its caret offset.
    m_nFirstVisible = std::clamp<LONG>(m_nFirstVisible, 0, m_nCaret);
    SIZE frame{0, 0};
    if (!Frame().GetSize(frame, FALSE))
        frame.cx = m_nWidth - m_nFrameX;
    const BOOL bFont = m_font.m_cResCell.GetRes() != nullptr && m_font.m_cResCell.Demand() != nullptr;
    const CString sShown = ShownText();
    auto width = [this, bFont, &sShown](LONG i, LONG n) -> LONG {
        return bFont ? m_font.GetStringLength(sShown.Mid((int)i, (int)n), TRUE) : 0;
    };
    // Take a frame 42 wide, characters 15 wide, first byte 0 and caret 4. w starts at 40, and the
    // third character brings it to -5, so one is dropped and w is 10; the fourth does the same.
    // The first visible byte ends at 2.
    LONG w = frame.cx - 2;
    for (LONG i = m_nFirstVisible; i < m_nCaret;) {
        const LONG n = IsPairAt(m_sText, i) ? 2 : 1;
        w -= width(i, n);
        i += n;
        // Whole characters leave on the left until a pixel is free. Stopping at i ends the loop
        // even for a character wider than the frame.
        while (w < 1 && m_nFirstVisible < i) {
            const LONG nFirst = IsPairAt(m_sText, m_nFirstVisible) ? 2 : 1;
            w += width(m_nFirstVisible, nFirst);
            m_nFirstVisible += nFirst;
        }
    }
    if (w < 1 && m_nFirstVisible == m_nCaret && m_nCaret > 0)
        SnReport(__LINE__, __FILE__, "a character of the edit is wider than its frame");
    if (bFont)
        m_font.m_cResCell.Release();
}

// Starts editing with the caret at the end. The text at this moment becomes the one that Escape,
// or a cancelling click outside, brings back.
void CUIControlEdit::SetFocus()
{
    {
        CCriticalSectionGuard guard(GetManager()->m_csLock);
        m_bEditing = TRUE;
        m_sSavedText = m_sText;
        m_nCaret = m_sText.GetLength();
        m_nFirstVisible = 0;
        UpdateScroll();
    }
    Invalidate();
    TellOwnerSetFocus();
}

// The input method is closed and the owner told while m_bEditing is still set; only then is the
// caret removed. The text stays as typed.
void CUIControlEdit::KillFocus()
{
    if (g_pSarnic != nullptr && g_pSarnic->m_imeUI.IsActive())
        CloseInputMethod();
    TellOwnerKillFocus();
    {
        CCriticalSectionGuard guard(GetManager()->m_csLock);
        m_bEditing = FALSE;
        m_nCaret = -1;
        m_nFirstVisible = 0;
    }
    Invalidate();
}

// Releases whatever capture the manager holds, without checking that it belongs to this control.
void CUIControlEdit::EndCapture()
{
    CUIManager* pManager = GetManager();
    if (pManager != nullptr && pManager->m_pCapture != nullptr)
        pManager->ReleaseCapture();
}

// Opening can fail, so the panel's composition area is set only once the input method reports
// itself active. The panel then borrows this control's font until CloseInputMethod or the
// destructor takes it back.
void CUIControlEdit::OpenInputMethod()
{
    if (g_pSarnic == nullptr || !g_pSarnic->m_bImeEnabled)
        return;
    CImeUI& ime = g_pSarnic->m_imeUI;
    ime.OpenIme(g_pSarnic->m_mainWnd.GetSafeHwnd());
    if (!ime.IsActive())
        return;
    RECT rPanel, rControl;
    m_pPanel->GetScreenRect(rPanel);
    GetScreenRect(rControl);
    RECT rComposition = ime.GetCompositionRect(rPanel, rControl, m_font.GetFontHeight(FALSE));
    // When the new area is empty, the old one is invalidated before its rectangle is overwritten,
    // or the composition drawn there would stay on screen.
    if (IsRectEmpty(&rComposition) && !IsRectEmpty(&m_pPanel->m_rComposition))
        m_pPanel->InvalidateRect(&m_pPanel->m_rComposition);
    m_pPanel->m_rComposition = rComposition;
    m_pPanel->m_pCompositionFont = &m_font;
}

void CUIControlEdit::CloseInputMethod()
{
    if (g_pSarnic != nullptr)
        g_pSarnic->m_imeUI.ResetIme(g_pSarnic->m_mainWnd.GetSafeHwnd());
    if (m_pPanel == nullptr)
        return;
    // Invalidate first, since the rectangle is needed to know what to redraw.
    if (!IsRectEmpty(&m_pPanel->m_rComposition))
        m_pPanel->InvalidateRect(&m_pPanel->m_rComposition);
    m_pPanel->m_rComposition = RECT{0, 0, 0, 0};
    if (m_pPanel->m_pCompositionFont == &m_font)
        m_pPanel->m_pCompositionFont = nullptr;
}

// Inserts cleaned text and returns FALSE if none of it could go in. It takes no lock, so callers
// hold the manager's lock; they also call UpdateScroll afterwards.
BOOL CUIControlEdit::InsertAtCaret(const CString& sIn, BOOL bMoveCaret)
{
    if (m_nCaret < 0)
        m_nCaret = m_sText.GetLength();
    // Room is counted in bytes: a maximum of 10 with 8 used leaves 2, enough for one double-byte
    // character. Text set longer than the maximum gives 0 rather than a negative number, which
    // would mean no limit.
    const int nRoom = std::max(0, (int)m_nMaxLength - m_sText.GetLength());
    CString sText = CleanInsertedText(sIn, FALSE, nRoom);
    if (sText.IsEmpty())
        return FALSE;
    if (m_nLetterCase != CUICONTROLEDIT_CASE_FOLLOWS && m_nLetterCase != CUICONTROLEDIT_CASE_LOWER)
        MakeUpperSkippingTrailBytes(sText);
    m_sText.Insert((int)m_nCaret, sText.GetString());
    if (bMoveCaret)
        m_nCaret = std::min<LONG>(m_nCaret + sText.GetLength(), m_sText.GetLength());
    return TRUE;
}

// The caret stays where it was, in front of the pasted text, unlike input method text, which moves
// it.
void CUIControlEdit::Paste()
{
    CString sClip;
    if (GetClipboardText(sClip))
        InsertAtCaret(sClip, FALSE);
    UpdateScroll();
}

// The saved text and the history are erased along with the field, because Escape and the Up key
// could otherwise bring the old text back.
void CUIControlEdit::WipeText()
{
    {
        CCriticalSectionGuard guard(GetManager()->m_csLock);
        m_sText.SecureEmpty();
        m_sSavedText.SecureEmpty();
        for (CString& sLine : m_aHistory)
            sLine.SecureEmpty();
        m_nCaret = 0;
        m_nFirstVisible = 0;
    }
    Invalidate();
}

// Puts the entered text at the front of the history, unless it is already there, and restarts
// browsing. With three entries A, B, C, entering D leaves D, A, B.
void CUIControlEdit::HistoryStep()
{
    m_nHistoryIndex = 1;
    if (m_sText == m_aHistory[0])
        return;
    const int nCount = std::clamp<int>(m_nHistoryCount, 1, CUICONTROLEDIT_HISTORY);
    // Runs from the oldest entry down, so each one is copied before it is overwritten.
    for (int i = nCount - 1; i > 0; --i)
        m_aHistory[i] = m_aHistory[i - 1];
    m_aHistory[0] = m_sText;
}

void CUIControlEdit::OnKeyDown(SHORT nKey)
{
    // DoubleByte is false without g_pSarnic, which guards the access after it and lets
    // OnCompositionKey use the pointer untested.
    if (DoubleByte() && g_pSarnic->m_imeUI.IsActive())
        OnCompositionKey(nKey);
    else
        OnNormalKey(nKey);
}

// Handles keys while the input method is composing. Finished text is inserted first, then the key
// may close the input method or, on the world screen, submit the line.
void CUIControlEdit::OnCompositionKey(SHORT nKey)
{
    CImeUI& ime = g_pSarnic->m_imeUI;
    const WORD nLanguage = PRIMARYLANGID(GetSystemDefaultLangID());
    const BOOL bClose =
        nKey == CUICONTROLEDIT_KEY_F4 || (nKey == VK_RETURN && nLanguage == CUICONTROLEDIT_LANG_KOREAN);
    if (nKey == CUICONTROLEDIT_KEY_F3 && nLanguage == CUICONTROLEDIT_LANG_JAPANESE)
        ime.OpenIme(g_pSarnic->m_mainWnd.GetSafeHwnd());
    // With the field already full a closing key just closes; the pending result is not fetched, as
    // there is no room for it.
    if (m_sText.GetLength() >= m_nMaxLength && bClose) {
        CloseInputMethod();
        m_pPanel->InvalidateRect(nullptr);
        return;
    }
    // Fetched before the close below, so that a closing key does not lose text already composed.
    CString sResult = ime.TakeResultString();
    if (!sResult.IsEmpty()) {
        CCriticalSectionGuard guard(GetManager()->m_csLock);
        InsertAtCaret(sResult, TRUE);
        UpdateScroll();
    }
    if (bClose) {
        CloseInputMethod();
        GetManager()->InvalidateRect(nullptr);
        return;
    }
    // Korean never gets here with Enter, which has already closed the input method and returned
    // above.
    if (nKey == VK_RETURN && IsActiveScreen<CScreenWorld>()) {
        HistoryStep();
        OnEditReturn(m_sText);
        if (m_bReleaseOnReturn)
            EndCapture();
    }
    Invalidate();
}

// Handles keys outside composition in three stages: Ctrl shortcuts, keys that end or redirect
// editing, and then caret movement and typing under the lock. Combinations with Alt are ignored.
void CUIControlEdit::OnNormalKey(SHORT nKey)
{
    if (AltHeld())
        return;
    const BOOL bShift = ShiftHeld();
    if (CtrlHeld()) {
        if (bShift)
            return;
        // There is no selection, so copying takes the whole text.
        if (nKey == VK_INSERT || nKey == 'C') {
            SetClipboardText(GetText());
            Invalidate();
        } else if (nKey == 'V') {
            CCriticalSectionGuard guard(GetManager()->m_csLock);
            Paste();
            Invalidate();
        }
        // Every other Ctrl combination ends here, so it cannot type its letter.
        return;
    }
    // These cases return before the lock further down is taken, so OnEditReturn and EndCapture are
    // called without this method holding it.
    switch (nKey) {
    case CUICONTROLEDIT_KEY_F4:
        if (DoubleByte())
            m_pPanel->InvalidateRect(nullptr);
        Invalidate();
        return;
    case CUICONTROLEDIT_KEY_F3:
    case CUICONTROLEDIT_KEY_IME:
        OpenInputMethod();
        Invalidate();
        return;
    case VK_ESCAPE:
        {
            CCriticalSectionGuard guard(GetManager()->m_csLock);
            m_sText = m_sSavedText;
            m_nHistoryIndex = 1;
        }
        EndCapture();
        Invalidate();
        return;
    case VK_RETURN:
        HistoryStep();
        OnEditReturn(m_sText);
        if (m_bReleaseOnReturn)
            EndCapture();
        Invalidate();
        return;
    default:
        break;
    }

    CCriticalSectionGuard guard(GetManager()->m_csLock);
    // A caret of -1 would be an invalid position for the edits below, so typing starts at the end.
    if (m_nCaret < 0)
        m_nCaret = m_sText.GetLength();
    const LONG nLength = m_sText.GetLength();
    switch (nKey) {
    case VK_INSERT:
        if (bShift)
            Paste();
        break;
    // m_nHistoryIndex is one more than the entry shown. From 1, Up shows entry 1 and sets 2, and
    // Up again shows entry 2 and sets 3; Down then shows entry 1 and sets 2.
    case VK_UP:
        if (m_nHistoryIndex != m_nHistoryCount && m_nHistoryIndex < CUICONTROLEDIT_HISTORY &&
            !m_aHistory[m_nHistoryIndex].IsEmpty()) {
            m_sText = m_aHistory[m_nHistoryIndex];
            ++m_nHistoryIndex;
            m_nCaret = m_sText.GetLength();
        }
        break;
    case VK_DOWN:
        if (m_nHistoryIndex >= 2 && !m_aHistory[m_nHistoryIndex - 2].IsEmpty()) {
            m_sText = m_aHistory[m_nHistoryIndex - 2];
            --m_nHistoryIndex;
            m_nCaret = m_sText.GetLength();
        }
        break;
    case VK_END:
        m_nCaret = nLength;
        break;
    case VK_HOME:
        m_nCaret = 0;
        m_nFirstVisible = 0;
        break;
    // Backspace is a step left followed by a delete at the new caret. With a single byte, a pair
    // and the caret at 3, the caret goes to 2, finds the trail byte, goes on to 1, and two bytes
    // are removed.
    case VK_LEFT:
    case VK_BACK:
        if (m_nCaret == 0)
            break;
        --m_nCaret;
        if (DoubleByte() && m_nCaret > 0 && SnIsTrailByte(m_sText, (int)m_nCaret))
            --m_nCaret;
        // Keeps the caret inside the window when it moves past the left edge.
        if (m_nCaret < m_nFirstVisible)
            m_nFirstVisible = m_nCaret;
        if (nKey == VK_BACK)
            m_sText.Delete((int)m_nCaret, IsPairAt(m_sText, m_nCaret) ? 2 : 1);
        break;
    case VK_RIGHT:
        if (m_nCaret < nLength)
            m_nCaret += IsPairAt(m_sText, m_nCaret) ? 2 : 1;
        break;
    case VK_DELETE:
        if (m_nCaret < nLength)
            m_sText.Delete((int)m_nCaret, IsPairAt(m_sText, m_nCaret) ? 2 : 1);
        break;
    default: {
        // Every typed byte asks for room: the field is never longer than its maximum.
        const int nByte = KeyToByte(nKey, bShift, CapsLockOn(), m_nLetterCase, m_nInputKind);
        // Two outcomes share this branch: a key that types nothing still scrolls and redraws,
        // while a typing key that the field refuses or has no room for changes nothing and skips
        // the redraw.
        if (nByte < 0 || nLength >= m_nMaxLength) {
            if (KeyToByte(nKey, FALSE, FALSE, 0, 0) < 0)
                break; // a key that types nothing only redraws
            return;    // refused
        }
        m_sText.Insert((int)m_nCaret, (char)nByte);
        ++m_nCaret;
        break;
    }
    }
    UpdateScroll();
    Invalidate();
}

// A click in the frame starts typing or, when already editing, places the caret; a click outside
// ends editing. TRUE is returned for all of these, so only an inactive control leaves the press
// unhandled.
BOOL CUIControlEdit::OnLButtonDown(LONG x, LONG y)
{
    if (!m_bActive)
        return FALSE;
    SIZE frame{0, 0};
    if (!Frame().GetSize(frame, FALSE))
        frame = SIZE{m_nWidth - m_nFrameX, m_nHeight - m_nFrameY};
    const LONG fx = x - (m_nX + m_nFrameX), fy = y - (m_nY + m_nFrameY);
    const BOOL bInside = fx >= 0 && fy >= 0 && fx < frame.cx && fy < frame.cy;
    if (bInside && m_bEditing) {
        {
            CCriticalSectionGuard guard(GetManager()->m_csLock);
            const BOOL bFont = m_font.m_cResCell.GetRes() != nullptr && m_font.m_cResCell.Demand() != nullptr;
            // Widths are subtracted until the click falls inside a character, and the caret goes
            // in front of it. With characters 10 wide, 14 leaves 4 after the first and -6 after
            // the second, so the caret precedes the second. A click past the text puts it at the
            // end.
            LONG nLeft = fx, i = m_nFirstVisible;
            const LONG nLength = m_sText.GetLength();
            while (i < nLength) {
                const LONG n = IsPairAt(m_sText, i) ? 2 : 1;
                nLeft -= bFont ? m_font.GetStringLength(m_sText.Mid((int)i, (int)n), TRUE) : 0;
                if (nLeft < 0)
                    break;
                i += n;
            }
            m_nCaret = i;
            if (bFont)
                m_font.m_cResCell.Release();
        }
        Invalidate();
    } else if (bInside) {
        GetManager()->SetCapture(this, CUIManager::KEYBOARD);
        LogPrintf("Edit %u of panel %u: typing\n", m_nID, m_pPanel != nullptr ? m_pPanel->m_nID : 0);
    } else if (m_bEditing) {
        // With this flag a click outside drops the changes as Escape does; without it the typed
        // text stays.
        if (m_bRestoreOnCancel) {
            CCriticalSectionGuard guard(GetManager()->m_csLock);
            m_sText = m_sSavedText;
        }
        EndCapture();
    }
    return TRUE;
}

// Only a right click outside the frame while editing has an effect, and it is the same as that of
// a left click there.
BOOL CUIControlEdit::OnRButtonDown(LONG x, LONG y)
{
    SIZE frame{0, 0};
    if (!Frame().GetSize(frame, FALSE))
        frame = SIZE{m_nWidth - m_nFrameX, m_nHeight - m_nFrameY};
    const LONG fx = x - (m_nX + m_nFrameX), fy = y - (m_nY + m_nFrameY);
    const BOOL bInside = fx >= 0 && fy >= 0 && fx < frame.cx && fy < frame.cy;
    if (!bInside && m_bEditing) {
        if (m_bRestoreOnCancel) {
            CCriticalSectionGuard guard(GetManager()->m_csLock);
            m_sText = m_sSavedText;
        }
        EndCapture();
    }
    return TRUE;
}

// One star per byte, not per character, so byte positions such as the caret and the first visible
// byte fit the masked text as well.
CString CUIControlEdit::ShownText() const
{
    return m_bMasked ? CString('*', m_sText.GetLength()) : m_sText;
}

// Draws the background, the frame, the text and then the caret. The manager's lock is held
// throughout, so the text, caret and scroll position belong together.
BOOL CUIControlEdit::Draw(const RECT& rClip)
{
    CVidMode* pMode = g_pSarnic != nullptr ? g_pSarnic->cVideo.GetCurrentVidMode() : nullptr;
    if (pMode == nullptr)
        return FALSE;
    CCriticalSectionGuard guard(GetManager()->m_csLock);
    m_bRefreshFont = 0;
    RECT rControl;
    GetScreenRect(rControl);
    RECT rSource = rClip;
    // The source part is the clip relative to the control; the frame below needs its own, relative
    // to its offset corner.
    OffsetRect(&rSource, -rControl.left, -rControl.top);
    m_mosBackground.Render(CVIDORV_SURFACE_BACK, rControl.left, rControl.top, rSource, rClip, 0, FALSE);
    const LONG nFrameLeft = rControl.left + m_nFrameX, nFrameTop = rControl.top + m_nFrameY;
    SIZE frame{0, 0};
    if (Frame().GetSize(frame, FALSE)) {
        const RECT rFrame{nFrameLeft, nFrameTop, nFrameLeft + frame.cx, nFrameTop + frame.cy};
        RECT rCut;
        if (IntersectRect(&rCut, &rFrame, &rClip)) {
            RECT rFrameSource = rCut;
            OffsetRect(&rFrameSource, -nFrameLeft, -nFrameTop);
            Frame().Render(CVIDORV_SURFACE_BACK, nFrameLeft, nFrameTop, rFrameSource, rCut, 0, FALSE);
        }
    } else {
        frame = SIZE{m_nWidth - m_nFrameX, m_nHeight - m_nFrameY};
    }
    // The text area is 3 narrower than the frame: 39 for a frame of 42, which is the most that
    // UpdateScroll lets the text before the caret fill.
    const RECT rText{nFrameLeft + 1, nFrameTop + 1, nFrameLeft + frame.cx - 2, nFrameTop + frame.cy - 2};
    RECT rLock;
    // With nothing of the text area to draw, or no surface to lock, the background and frame are
    // already done and the draw still counts as successful.
    if (!IntersectRect(&rLock, &rText, &rClip) || !pMode->LockBackSurface(rLock))
        return TRUE;
    const RECT rLockClip{0, 0, rLock.right - rLock.left, rLock.bottom - rLock.top};
    // Text and caret are placed relative to the locked rectangle. The values are negative when the
    // clip starts inside the text, and rLockClip cuts off the rest.
    const LONG x = rText.left - rLock.left, y = rText.top - rLock.top;
    if (m_font.m_cResCell.GetRes() != nullptr && m_font.m_cResCell.Demand() != nullptr) {
        const LONG nLineHeight = m_font.GetSecondFontHeight(TRUE);
        // Centres the line: an area 20 high with a line of 12 starts 4 down.
        const LONG nTop = y + (rText.bottom - rText.top) / 2 - nLineHeight / 2;
        const CString sWhole = ShownText();
        const CString sShown = sWhole.Mid((int)m_nFirstVisible);
        pMode->TextOut(&m_font, sShown, x, nTop + m_font.GetFontHeight(TRUE), rLockClip, 0, TRUE);
        if (m_nCaret >= 0 && m_cCaret.m_cResCell.Demand() != nullptr) {
            // The caret stands after the text between the first visible byte and itself, measured
            // on the shown text so that it lines up with the stars of a masked field.
            const LONG nCaretX =
                m_font.GetStringLength(sWhole.Mid((int)m_nFirstVisible, (int)(m_nCaret - m_nFirstVisible)), TRUE);
            POINT ptCenter{0, 0};
            m_cCaret.GetFrameCenterPoint(-1, -1, ptCenter, TRUE);
            m_cCaret.RealizePalette(CVIDPALETTE_KEEP_KEY);
            pMode->RenderCell(&m_cCaret, x + nCaretX + ptCenter.x, nTop + ptCenter.y, rLockClip, TRUE, 0);
            m_cCaret.m_cResCell.Release();
        }
        m_font.m_cResCell.Release();
    }
    // Each path after a successful lock must reach this line, so no return may be added in
    // between.
    pMode->UnlockBackSurface();
    return TRUE;
}
