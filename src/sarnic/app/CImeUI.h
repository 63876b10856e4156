// CImeUI.h — the application's input-method object: it collects the text being composed,
// the finished text and the candidate list from the input method, switches the input
// method on and off for the edit controls, and draws a small window of its own inside the
// game's screen (the input method's own windows are never shown).
// Threads: the messages arrive on the main thread; the edit controls read the texts from the
// threads that drive the interface. m_csLock guards the three strings.
#pragma once
#include "platform/CCriticalSection.h"
#include "platform/CString.h"
#include "platform/Imm.h"
#include "platform/WinTypes.h"

class CVidFont;
class CVidMosaic;

constexpr DWORD CIMEUI_COMPOSING = 0x1;
constexpr DWORD CIMEUI_CANDIDATES = 0x2;
// Candidates shown on one page when the list gives no page size.
constexpr DWORD CIMEUI_DEFAULT_PAGE = 5;
// The bytes one formatted candidate may take, terminator included.
constexpr int CIMEUI_CANDIDATE_BYTES = 52;

// Margins of the window around its text, set at start-up.
extern int g_nImeMarginX;
extern int g_nImeMarginY;

class CImeUI {
public:
    CImeUI() = default;
    CImeUI(const CImeUI&) = delete;
    CImeUI& operator=(const CImeUI&) = delete;

    // WM_IME_COMPOSITION (its lParam), and WM_KEYDOWN of VK_PROCESSKEY while active.
    void OnComposition(HWND hWnd, DWORD dwFlags);
    void ReadComposition(HWND hWnd, DWORD dwFlags);
    // With clause information the focused edit control is told at once (OnKeyDown 1 on
    // the active screen); without it the result is only stored.
    void ReadResult(HWND hWnd, BOOL bClause);
    // WM_IME_NOTIFY; TRUE when the command was handled.
    BOOL OnNotify(HWND hWnd, WPARAM nCommand, LPARAM nValue);
    void ReadCandidates(HWND hWnd, DWORD dwListBits);
    // The current page as "1:entry  2:entry  ...". Entries are read only inside the list's
    // dwSize bytes; an entry longer than one formatted slot is cut.
    static CString FormatCandidates(const CANDIDATELIST* pList);

    // Switch the input method on (native mode; Japanese: full-width katakana) or off for an
    // edit control; FALSE when the window has no input context.
    BOOL SetIme(HWND hWnd);
    BOOL ResetIme(HWND hWnd);
    // An edit control asks for the input method: it is switched on (SetIme) and the
    // window's text input opened; asked again while on, it would switch the conversion mode,
    // which the platform cannot (logged once).
    BOOL OpenIme(HWND hWnd);
    // The finished text in the game's code page; the editor's copy is emptied.
    CString TakeResultString();
    // The text under composition in the game's code page.
    CString GetCompositionText();
    // Where an edit control's composition shows (screen coordinates): one line of the font
    // below the control (above it when the panel ends first), within the panel's width; the
    // platform's composition window goes there. Empty while the editor is off.
    RECT GetCompositionRect(const RECT& rPanel, const RECT& rControl, int nFontHeight);
    // The input method's state as a text: Japanese katakana or hiragana, the Chinese layout's
    // description (cut to 4 bytes; "En" when it has none); otherwise empty.
    CString GetModeText(HWND hWnd);
    // The first line of the window: the mode text, then " :  " and the composition when one
    // is under way.
    CString GetFirstLine(HWND hWnd);

    // The window for an edit field: below it, above it or centred, and right- or
    // left-aligned with it, inside the area. Empty without a background picture.
    RECT GetWindowRect(const POINT& ptOrigin, const SIZE& szArea, const POINT& ptField, const SIZE& szField,
                       int nLineHeight);
    // The same rule for a background of w x h pixels.
    static RECT PlaceWindow(int w, int h, const POINT& ptOrigin, const SIZE& szArea, const POINT& ptField,
                            const SIZE& szField, int nLineHeight);
    // Draws the background, the first line and up to two lines of candidates on the active
    // screen's video mode; bDemanded says the font's image is already demanded.
    void Draw(const RECT& rWindow, const RECT& rClip, CVidFont* pFont, BOOL bDemanded);

    // Copies taken under the lock, for the edit controls.
    CString GetResult();
    CString GetComposition();
    CString GetCandidates();
    BOOL IsActive() const { return m_bActive; }

    DWORD m_dwState = 0;
    HKL m_hklSaved = nullptr;
    CCriticalSection m_csLock;
    BOOL m_bActive = FALSE;
    CString m_strResult;
    CString m_strComposition;
    CString m_strCandidates;
    CVidMosaic* m_pBackground = nullptr; // not owned

private:
    static WORD Language();
    void ClearTexts();
};
