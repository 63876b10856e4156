// The input method's texts arrive as window messages and are read back from the window's
// input context under m_csLock; the edit controls take copies. The conversion mode and the
// keyboard layout are switched only while an edit control holds the input.
#include "sarnic/app/CImeUI.h"

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstring>
#include <vector>

#include "sarnic/app/CEngine.h"
#include "sarnic/app/CSarnic.h"
#include "sarnic/video/CVidFont.h"
#include "sarnic/video/CVidMode.h"
#include "sarnic/video/CVidMosaic.h"
#include "platform/CodePages.h"
#include "platform/Log.h"
#include "platform/Rect.h"
#include "platform/System.h"
#include "sarnic/core/SnUtil.h"

// Blank border in pixels between the window's edge and its text; PlaceWindow and
// GetCompositionRect add it twice to their heights, for top and bottom.
int g_nImeMarginX = 3;
int g_nImeMarginY = 3;

namespace {

// Shift-JIS: full-width katakana and full-width hiragana.
constexpr LPCSTR CIMEUI_KATAKANA = "\x91\x53\x8A\x70\x83\x4A\x83\x5E\x83\x4A\x83\x69";
constexpr LPCSTR CIMEUI_HIRAGANA = "\x91\x53\x8A\x70\x82\xD0\x82\xE7\x82\xAA\x82\xC8";

// Asks for the size first, then for the bytes. Zero means no text and a negative size is an error
// code, so both give an empty string. The length comes from the second call, not from a
// terminator.
CString ReadPart(HIMC hImc, DWORD dwIndex)
{
    LONG nSize = ImmGetCompositionStringA(hImc, dwIndex, nullptr, 0);
    if (nSize <= 0)
        return CString();
    std::vector<char> aBuffer((size_t)nSize + 1, '\0');
    LONG nRead = ImmGetCompositionStringA(hImc, dwIndex, aBuffer.data(), (DWORD)nSize);
    if (nRead <= 0)
        return CString();
    return CString(aBuffer.data(), (int)nRead);
}

} // namespace

// Drops the sublanguage, so regional variants compare equal to LANG_CHINESE or LANG_JAPANESE. It
// follows the system's default language, not the active keyboard layout.
WORD CImeUI::Language()
{
    return PRIMARYLANGID(GetSystemDefaultLangID());
}

// Leaves m_dwState alone; only OnNotify and ReadCandidates change the candidate flag here.
void CImeUI::ClearTexts()
{
    m_csLock.Lock();
    m_strCandidates.Empty();
    m_strComposition.Empty();
    m_strResult.Empty();
    m_csLock.Unlock();
}

// A finished result goes before a composition: when a message carries both flags, only the result
// is read.
void CImeUI::OnComposition(HWND hWnd, DWORD dwFlags)
{
    if (dwFlags & GCS_RESULTSTR)
        ReadResult(hWnd, (dwFlags & GCS_RESULTCLAUSE) != 0);
    else if (dwFlags & GCS_COMPSTR)
        ReadComposition(hWnd, dwFlags);
}

void CImeUI::ReadComposition(HWND hWnd, DWORD dwFlags)
{
    m_csLock.Lock();
    HIMC hImc = ImmGetContext(hWnd);
    if (hImc != nullptr) {
        CString sText = ReadPart(hImc, GCS_COMPSTR);
        // An empty read keeps the text from before; ReadResult and ClearTexts are what empty the
        // composition.
        if (!sText.IsEmpty())
            m_strComposition = sText;
        ImmReleaseContext(hWnd, hImc);
    }
    m_csLock.Unlock();
}

void CImeUI::ReadResult(HWND hWnd, BOOL bClause)
{
    m_csLock.Lock();
    HIMC hImc = ImmGetContext(hWnd);
    if (hImc != nullptr) {
        // Overwrites an earlier result that was not taken, even with an empty string.
        m_strResult = ReadPart(hImc, GCS_RESULTSTR);
        // Without clause data the result is only stored: no key is sent, and composition and
        // candidates stay.
        if (!m_strResult.IsEmpty() && bClause && ImmGetCompositionStringA(hImc, GCS_RESULTCLAUSE, nullptr, 0) > 0) {
            m_strComposition.Empty();
            m_strCandidates.Empty();
            // The focused edit control takes the result as one key.
            CEngine* pEngine = g_pSarnic != nullptr ? g_pSarnic->GetActiveEngine() : nullptr;
            // m_csLock is still held during this call, so a handler that fetches the result enters
            // the lock again on the same thread. The old composition is already gone by then.
            if (pEngine != nullptr)
                pEngine->OnKeyDown(1);
        }
        ImmReleaseContext(hWnd, hImc);
    }
    m_csLock.Unlock();
}

// TRUE means the notification was dealt with here; FALSE leaves it to the caller. For the
// candidate commands nValue is a bit mask of the lists concerned.
BOOL CImeUI::OnNotify(HWND hWnd, WPARAM nCommand, LPARAM nValue)
{
    switch (nCommand) {
    case IMN_CHANGECANDIDATE:
    case IMN_OPENCANDIDATE:
        ReadCandidates(hWnd, (DWORD)nValue);
        return TRUE;
    case IMN_CLOSECANDIDATE:
        m_csLock.Lock();
        m_strCandidates.Empty();
        m_dwState &= ~CIMEUI_CANDIDATES;
        m_csLock.Unlock();
        return TRUE;
    case IMN_SETOPENSTATUS: {
        HIMC hImc = ImmGetContext(hWnd);
        // A window without an input context counts as closed. Closing resets the whole state word,
        // while IMN_CLOSECANDIDATE clears just the candidate bit.
        BOOL bOpen = hImc != nullptr && ImmGetOpenStatus(hImc);
        if (hImc != nullptr)
            ImmReleaseContext(hWnd, hImc);
        if (!bOpen) {
            m_csLock.Lock();
            m_strCandidates.Empty();
            m_dwState = 0;
            m_csLock.Unlock();
        }
        return TRUE;
    }
    default:
        return FALSE;
    }
}

void CImeUI::ReadCandidates(HWND hWnd, DWORD dwListBits)
{
    m_csLock.Lock();
    // Cleared before anything is read, so a failure further down leaves neither old candidates nor
    // their flag.
    m_dwState &= ~CIMEUI_CANDIDATES;
    m_strCandidates.Empty();
    HIMC hImc = ImmGetContext(hWnd);
    if (hImc != nullptr) {
        int nIndex = -1;
        // Picks the lowest set bit: a mask of 6 reads list 1, and a mask of 0 reads none.
        for (int i = 0; i < 32 && nIndex < 0; ++i)
            if (dwListBits & (1u << i))
                nIndex = i;
        if (nIndex >= 0) {
            DWORD nSize = ImmGetCandidateListA(hImc, (DWORD)nIndex, nullptr, 0);
            if (nSize >= sizeof(CANDIDATELIST)) {
                // DWORD elements give the structure its alignment; the size is rounded up, so 30
                // bytes take 8 elements.
                std::vector<DWORD> aBuffer((nSize + 3) / 4, 0);
                CANDIDATELIST* pList = (CANDIDATELIST*)aBuffer.data();
                if (ImmGetCandidateListA(hImc, (DWORD)nIndex, pList, nSize) != 0) {
                    // The list says how big it is; it may not claim more than it gave us.
                    if (pList->dwSize > nSize)
                        pList->dwSize = nSize;
                    m_strCandidates = FormatCandidates(pList);
                    // The flag says that a list was read; the text itself can still be empty.
                    m_dwState |= CIMEUI_CANDIDATES;
                }
            }
        }
        ImmReleaseContext(hWnd, hImc);
    }
    m_csLock.Unlock();
}

// Builds one page as "1:abc  2:def  ". Numbers restart at 1 on each page: with 12 entries, page
// start 9 and page size 9, entries 9 to 11 are shown as 1 to 3.
CString CImeUI::FormatCandidates(const CANDIDATELIST* pList)
{
    CString sResult;
    if (pList == nullptr || pList->dwSize < sizeof(CANDIDATELIST))
        return sResult;
    const BYTE* pBase = (const BYTE*)pList;
    DWORD nSize = pList->dwSize;
    DWORD nOffsetsEnd = (DWORD)offsetof(CANDIDATELIST, dwOffset);
    DWORD nPageSize = pList->dwPageSize != 0 ? pList->dwPageSize : CIMEUI_DEFAULT_PAGE;
    // Summed in 64 bits, so that a page start near the DWORD limit cannot wrap round to a small
    // end.
    uint64_t nEnd = (uint64_t)pList->dwPageStart + nPageSize;
    if (nEnd > pList->dwCount)
        nEnd = pList->dwCount;
    int nNumber = 1;
    for (uint64_t i = pList->dwPageStart; i < nEnd; ++i, ++nNumber) {
        // An offset slot or an entry outside the list ends the page.
        uint64_t nSlot = nOffsetsEnd + i * sizeof(DWORD);
        if (nSlot + sizeof(DWORD) > nSize)
            break;
        DWORD nOffset = pList->dwOffset[i];
        if (nOffset >= nSize)
            break;
        const char* pszEntry = (const char*)pBase + nOffset;
        // The search for the terminator stops at the end of the list, as the last entry may lack
        // one.
        CString sEntry(pszEntry, (int)strnlen(pszEntry, nSize - nOffset));
        char szItem[CIMEUI_CANDIDATE_BYTES];
        // An entry too long for szItem is cut to fit, losing its trailing blanks too.
        snprintf(szItem, sizeof(szItem), "%d:%s  ", nNumber, sEntry.GetString());
        sResult += szItem;
    }
    return sResult;
}

// Switches to native input and, by system language, to another keyboard layout. Without an input
// context it returns FALSE and changes nothing.
BOOL CImeUI::SetIme(HWND hWnd)
{
    HIMC hImc = ImmGetContext(hWnd);
    if (hImc == nullptr)
        return FALSE;
    DWORD dwConversion = 0, dwSentence = 0;
    ImmGetConversionStatus(hImc, &dwConversion, &dwSentence);
    dwConversion |= IME_CMODE_NATIVE;
    WORD nLanguage = Language();
    if (nLanguage == LANG_CHINESE) {
        HKL hkl = ActivateKeyboardLayout(HKL_NEXT, 0);
        // ActivateKeyboardLayout returns the layout that was active before. It is kept only the
        // first time, so a second SetIme does not replace the layout ResetIme goes back to.
        if (m_hklSaved == nullptr)
            m_hklSaved = hkl;
        // The step may land on the saved layout itself, so it moves one further. With layouts A
        // and B, A saved and B active, the first step gives A and the second returns to B.
        if (GetKeyboardLayout(0) == m_hklSaved)
            ActivateKeyboardLayout(HKL_NEXT, 0);
    } else if (nLanguage == LANG_JAPANESE) {
        HKL hkl = ActivateKeyboardLayout(HKL_NEXT, KLF_REORDER);
        if (m_hklSaved == nullptr)
            m_hklSaved = hkl;
        ImmSetOpenStatus(hImc, TRUE);
        dwConversion |= IME_CMODE_KATAKANA | IME_CMODE_FULLSHAPE;
    }
    ImmSetConversionStatus(hImc, dwConversion, dwSentence);
    m_bActive = TRUE;
    ImmReleaseContext(hWnd, hImc);
    // Texts left from an earlier edit control must not appear in the new one.
    ClearTexts();
    return TRUE;
}

BOOL CImeUI::ResetIme(HWND hWnd)
{
    HIMC hImc = ImmGetContext(hWnd);
    if (hImc == nullptr) {
        // Without a window there is no input method to switch; the editor is closed all the same.
        m_bActive = FALSE;
        ClearTexts();
        return FALSE;
    }
    DWORD dwConversion = 0, dwSentence = 0;
    ImmGetConversionStatus(hImc, &dwConversion, &dwSentence);
    // Only the native bit is taken back; katakana and full-width bits set by SetIme stay in the
    // mode.
    ImmSetConversionStatus(hImc, dwConversion & ~IME_CMODE_NATIVE, dwSentence);
    WORD nLanguage = Language();
    if (nLanguage == LANG_JAPANESE)
        ImmSetOpenStatus(hImc, FALSE);
    // m_hklSaved stays set afterwards, so the next SetIme and ResetIme pair returns to the same
    // layout.
    if ((nLanguage == LANG_CHINESE || nLanguage == LANG_JAPANESE) && m_hklSaved != nullptr)
        ActivateKeyboardLayout(m_hklSaved, KLF_REORDER);
    ImmReleaseContext(hWnd, hImc);
    m_bActive = FALSE;
    ClearTexts();
    return TRUE;
}

BOOL CImeUI::OpenIme(HWND hWnd)
{
    // Being active already only causes a log line, once per run; SetIme is called either way.
    if (m_bActive) {
        static bool s_bLogged = false;
        if (!s_bLogged) {
            s_bLogged = true;
            LogPrintf("The input method's conversion mode cannot be switched here; it stays as it is.\n");
        }
    }
    if (!SetIme(hWnd))
        return FALSE;
    // SetIme opens the input method for Japanese only; this opens it for the other languages too.
    // The context is fetched anew because SetIme released its own.
    HIMC hImc = ImmGetContext(hWnd);
    if (hImc != nullptr) {
        ImmSetOpenStatus(hImc, TRUE);
        ImmReleaseContext(hWnd, hImc);
    }
    return TRUE;
}

// Copying and emptying under one lock hands a result out once and cannot drop one that arrives in
// between. The conversion from UTF-8 to the system code page works on the copy, outside the lock.
CString CImeUI::TakeResultString()
{
    m_csLock.Lock();
    CString sUtf8 = m_strResult;
    m_strResult.Empty();
    m_csLock.Unlock();
    std::string sBytes = Utf8ToMultiByte(GetACP(), sUtf8.GetString(), (size_t)sUtf8.GetLength());
    return CString(sBytes);
}

// Converts like TakeResultString but leaves the composition stored, so it can be asked for
// repeatedly.
CString CImeUI::GetCompositionText()
{
    CString sUtf8 = GetComposition();
    return CString(Utf8ToMultiByte(GetACP(), sUtf8.GetString(), (size_t)sUtf8.GetLength()));
}

RECT CImeUI::GetCompositionRect(const RECT& rPanel, const RECT& rControl, int nFontHeight)
{
    if (!m_bActive)
        return RECT{0, 0, 0, 0};
    const LONG nHeight = std::max(1, nFontHeight) + 2 * g_nImeMarginY;
    const LONG nLeft = std::max(rPanel.left, rControl.left), nRight = std::min(rPanel.right, rControl.right);
    LONG nTop = rControl.bottom;
    // Moves above the control only if there is room. With height 20, control bottom 470 and panel
    // bottom 480, 490 is too low, so it goes above; when neither side fits it stays below.
    if (nTop + nHeight > rPanel.bottom && rControl.top - nHeight >= rPanel.top)
        nTop = rControl.top - nHeight;
    RECT rComposition{nLeft, nTop, std::max(nLeft, nRight), nTop + nHeight};
    // An empty rectangle, as when control and panel do not overlap sideways, is not passed on.
    if (!IsRectEmpty(&rComposition))
        ImmSetCompositionRect(rComposition);
    return rComposition;
}

CString CImeUI::GetModeText(HWND hWnd)
{
    HIMC hImc = ImmGetContext(hWnd);
    if (hImc == nullptr)
        return CString();
    CString sText;
    WORD nLanguage = Language();
    if (nLanguage == LANG_JAPANESE) {
        DWORD dwConversion = 0, dwSentence = 0;
        ImmGetConversionStatus(hImc, &dwConversion, &dwSentence);
        // Katakana needs both bits; the katakana bit without the native one counts as hiragana.
        BOOL bKatakana = (dwConversion & (IME_CMODE_NATIVE | IME_CMODE_KATAKANA)) ==
                         (IME_CMODE_NATIVE | IME_CMODE_KATAKANA);
        sText = bKatakana ? CIMEUI_KATAKANA : CIMEUI_HIRAGANA;
    } else if (nLanguage == LANG_CHINESE) {
        // Room for four bytes and a terminator, so a longer layout description is cut. A layout
        // without one shows "En".
        char szDescription[5] = {};
        ImmGetDescriptionA(GetKeyboardLayout(0), szDescription, sizeof(szDescription));
        szDescription[4] = '\0';
        sText = szDescription[0] != '\0' ? szDescription : "En";
    }
    ImmReleaseContext(hWnd, hImc);
    return sText;
}

CString CImeUI::GetFirstLine(HWND hWnd)
{
    CString sLine = GetModeText(hWnd);
    CString sComposition = GetComposition();
    // Gives "En :  abc" when both parts exist, otherwise the one that does, without the separator.
    if (!sComposition.IsEmpty())
        sLine = sLine.IsEmpty() ? sComposition : sLine + " :  " + sComposition;
    return sLine;
}

// ptField is relative to the area, while the result is shifted by ptOrigin. The width is kept even
// when it exceeds the area.
RECT CImeUI::PlaceWindow(int w, int h, const POINT& ptOrigin, const SIZE& szArea, const POINT& ptField,
                         const SIZE& szField, int nLineHeight)
{
    // Three lines match what Draw puts out: one for mode and composition, two for candidates. A
    // line height of 16 with margins of 3 gives 54, or h if that is smaller.
    int nHeight = 3 * nLineHeight + 2 * g_nImeMarginY;
    if (h < nHeight)
        nHeight = h;
    // Tries below the field, then above, then the middle. In an area 480 high, a field at 440 with
    // height 20 and a window of 54 would end at 514, so the window goes above, at 386.
    LONG nTop;
    if (nHeight >= szArea.cy)
        nTop = ptOrigin.y;
    else if (ptField.y + szField.cy + nHeight <= szArea.cy)
        nTop = ptOrigin.y + ptField.y + szField.cy;
    else if (ptField.y - nHeight >= 0)
        nTop = ptOrigin.y + ptField.y - nHeight;
    else
        nTop = ptOrigin.y + (szArea.cy - nHeight) / 2;
    // Prefers to line up right edges: field at 100, 80 wide, window 150 wide gives 30. A field at
    // 10 would give -60, so left edges are lined up instead if that fits.
    LONG nLeft;
    if (w >= szArea.cx)
        nLeft = ptOrigin.x;
    else if (ptField.x + szField.cx - w >= 0)
        nLeft = ptOrigin.x + ptField.x + szField.cx - w;
    else if (ptField.x + w <= szArea.cx)
        nLeft = ptOrigin.x + ptField.x;
    else
        nLeft = ptOrigin.x + (szArea.cx - w) / 2;
    return RECT{nLeft, nTop, nLeft + w, nTop + nHeight};
}

// Without a background picture the rectangle is empty, and Draw then draws nothing.
RECT CImeUI::GetWindowRect(const POINT& ptOrigin, const SIZE& szArea, const POINT& ptField, const SIZE& szField,
                           int nLineHeight)
{
    SIZE size{0, 0};
    if (m_pBackground == nullptr || !m_pBackground->GetSize(size, FALSE))
        return RECT{0, 0, 0, 0};
    return PlaceWindow(size.cx, size.cy, ptOrigin, szArea, ptField, szField, nLineHeight);
}

// rClip limits the picture only; the text is bounded by the window less its margins. bDemanded
// tells that the caller already holds the font's resource.
void CImeUI::Draw(const RECT& rWindow, const RECT& rClip, CVidFont* pFont, BOOL bDemanded)
{
    CVidMode* pMode = g_pSarnic != nullptr ? g_pSarnic->GetCurrentVideoMode() : nullptr;
    if (pMode == nullptr || pFont == nullptr)
        return;
    LONG nWidth = rWindow.right - rWindow.left, nHeight = rWindow.bottom - rWindow.top;
    // The mosaic draws whole blocks of its source: the window's own size cuts it too.
    RECT rPicture;
    if (m_pBackground != nullptr && IntersectRect(&rPicture, &rWindow, &rClip))
        m_pBackground->Render((int)CVIDORV_SURFACE_BACK, rWindow.left, rWindow.top, RECT{0, 0, nWidth, nHeight},
                              rPicture, 0, FALSE);
    CString sFirst = GetFirstLine(g_pSarnic->m_mainWnd.GetSafeHwnd());
    CString sCandidates = GetCandidates();

    RECT rText = rWindow;
    InflateRect(&rText, -g_nImeMarginX, -g_nImeMarginY);
    // Past this test the surface is locked, so the code below must run through to
    // UnlockBackSurface without returning early.
    if (IsRectEmpty(&rText) || !pMode->LockBackSurface(rText))
        return;
    BOOL bDemandedHere = FALSE;
    if (!bDemanded) {
        // Demanded only if the caller has not done so, and released below only in that case, which
        // leaves the caller's hold untouched. If it fails, no text is drawn.
        bDemandedHere = pFont->m_cResCell.Demand() != nullptr;
        bDemanded = bDemandedHere;
    }
    if (bDemanded) {
        // The caller's font is recoloured for this text, so its colours are saved and put back
        // afterwards.
        COLORREF rgbForeground = pFont->m_rgbForeground, rgbBackground = pFont->m_rgbBackground;
        pFont->SetColor(0xFFFFFF, 0, FALSE);
        // Coordinates on the locked surface start at the corner of rText, not at that of the
        // screen.
        RECT rLocked{0, 0, rText.right - rText.left, rText.bottom - rText.top};
        int nFontHeight = pFont->GetFontHeight(TRUE);
        int nSecondHeight = pFont->GetSecondFontHeight(TRUE);
        pMode->TextOut(pFont, sFirst, 0, nFontHeight, rLocked, 0, TRUE);
        // The line limit passed to SnWrapText must not exceed the size of this array; further
        // candidates are not shown.
        CString aLines[2];
        // A blank breaks a line only where the width runs out.
        int nLines = SnWrapText(pFont, sCandidates, rLocked.right, 2, aLines, FALSE, TRUE, FALSE, INT_MAX);
        for (int i = 0; i < nLines; ++i)
            if (!aLines[i].IsEmpty())
                pMode->TextOut(pFont, aLines[i], 0, nFontHeight + (i + 1) * nSecondHeight, rLocked, 0, TRUE);
        pFont->SetColor(rgbForeground, rgbBackground, FALSE);
        if (bDemandedHere)
            pFont->m_cResCell.Release();
    }
    pMode->UnlockBackSurface();
}

// Leaves the result in place and in UTF-8, unlike TakeResultString.
CString CImeUI::GetResult()
{
    m_csLock.Lock();
    CString s = m_strResult;
    m_csLock.Unlock();
    return s;
}

// Returns a copy made under the lock, so the caller can use it while new messages change the
// member.
CString CImeUI::GetComposition()
{
    m_csLock.Lock();
    CString s = m_strComposition;
    m_csLock.Unlock();
    return s;
}

CString CImeUI::GetCandidates()
{
    m_csLock.Lock();
    CString s = m_strCandidates;
    m_csLock.Unlock();
    return s;
}
