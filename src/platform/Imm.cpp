// One input context for the process: the program has one main window, and SDL keeps one
// text-input state for all windows. The pump (main thread) writes the texts, the engine
// reads them from its window procedure; a lock keeps the strings whole either way.
#include "platform/Imm.h"

#include <SDL.h>

#include <atomic>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <string>

#include "platform/Window.h"

// The context is known by its address alone: each function that takes a handle and uses it
// compares it with &s_context, so a foreign pointer is refused without being read.
struct HIMC__ {
    std::string sComposition;
    // Stays until the next finished text replaces it; a new composition leaves it alone, so a
    // window that handles its message late can still read it.
    std::string sResult;
    DWORD dwConversion = 0;
    DWORD dwSentence = 0;
    // True from the first non-empty edit until an empty edit or the finished text; it tells a
    // start from a continuation.
    bool bComposing = false;
    // A composition ended with an empty edit: SDL sends the finished text right after it.
    bool bResultPending = false;
    HWND hWnd = nullptr; // the window that last took the context: open-state changes go to it
};

namespace {

// Guards the fields of s_context. It is not recursive, so the functions that post messages let go
// of it first.
std::mutex s_mutex;
HIMC__ s_context;
HKL s_hklCurrent = (HKL)(uintptr_t)0x04090409;

// The caller holds s_mutex. Without a buffer the answer is the full size, otherwise the bytes
// copied: a 5-byte text into a 3-byte buffer gives 3. The cut counts bytes, not characters, and no
// terminator is added.
LONG CopyPart(const void* pData, DWORD nSize, LPVOID pBuffer, DWORD dwBufLen)
{
    if (dwBufLen == 0 || pBuffer == nullptr)
        return (LONG)nSize;
    DWORD nCopy = nSize < dwBufLen ? nSize : dwBufLen;
    memcpy(pBuffer, pData, nCopy);
    return (LONG)nCopy;
}

} // namespace

HIMC ImmGetContext(HWND hWnd)
{
    if (!IsWindow(hWnd))
        return nullptr;
    std::lock_guard<std::mutex> lock(s_mutex);
    s_context.hWnd = hWnd;
    return &s_context;
}

BOOL ImmReleaseContext(HWND hWnd, HIMC hImc)
{
    return hImc == &s_context;
}

LONG ImmGetCompositionStringA(HIMC hImc, DWORD dwIndex, LPVOID pBuffer, DWORD dwBufLen)
{
    if (hImc != &s_context)
        return -1;
    // Held through the copy, so the pump cannot replace a string while it is read. A size query
    // and the copy after it are two separate holds: the count from the copying call is the one
    // that fits the bytes.
    std::lock_guard<std::mutex> lock(s_mutex);
    switch (dwIndex) {
    case GCS_COMPSTR:
        return CopyPart(s_context.sComposition.data(), (DWORD)s_context.sComposition.size(), pBuffer, dwBufLen);
    case GCS_RESULTSTR:
        return CopyPart(s_context.sResult.data(), (DWORD)s_context.sResult.size(), pBuffer, dwBufLen);
    case GCS_RESULTCLAUSE: {
        if (s_context.sResult.empty())
            return 0;
        // One clause spanning the whole result: its start and its end.
        BYTE aClause[8] = {};
        DWORD nEnd = (DWORD)s_context.sResult.size();
        // Lowest byte first, whatever the machine's byte order: a result of 300 bytes (0x012C)
        // gives 00 00 00 00 2C 01 00 00.
        for (int i = 0; i < 4; ++i)
            aClause[4 + i] = (BYTE)(nEnd >> (8 * i));
        return CopyPart(aClause, sizeof(aClause), pBuffer, dwBufLen);
    }
    default:
        return -1;
    }
}

BOOL ImmGetOpenStatus(HIMC hImc)
{
    return hImc == &s_context && SDL_WasInit(SDL_INIT_VIDEO) && SDL_IsTextInputActive();
}

BOOL ImmSetOpenStatus(HIMC hImc, BOOL bOpen)
{
    if (hImc != &s_context || !SDL_WasInit(SDL_INIT_VIDEO))
        return FALSE;
    // Read before the switch, so that only a real change is announced: opening twice posts one
    // message, yet both calls answer TRUE.
    bool bWasOpen = SDL_IsTextInputActive() == SDL_TRUE;
    if (bOpen)
        SDL_StartTextInput();
    else
        SDL_StopTextInput();
    HWND hWnd;
    {
        // Only the handle is copied under the lock; IsWindow and PostMessageA then run without it.
        std::lock_guard<std::mutex> lock(s_mutex);
        hWnd = s_context.hWnd;
    }
    // The window hears of the change as the input method tells it.
    if (bWasOpen != (bOpen != FALSE) && IsWindow(hWnd))
        PostMessageA(hWnd, WM_IME_NOTIFY, IMN_SETOPENSTATUS, 0);
    return TRUE;
}

BOOL ImmGetConversionStatus(HIMC hImc, DWORD* pdwConversion, DWORD* pdwSentence)
{
    if (hImc != &s_context)
        return FALSE;
    std::lock_guard<std::mutex> lock(s_mutex);
    // Either pointer may be null when the caller wants just the other value.
    if (pdwConversion != nullptr)
        *pdwConversion = s_context.dwConversion;
    if (pdwSentence != nullptr)
        *pdwSentence = s_context.dwSentence;
    return TRUE;
}

BOOL ImmSetConversionStatus(HIMC hImc, DWORD dwConversion, DWORD dwSentence)
{
    if (hImc != &s_context)
        return FALSE;
    std::lock_guard<std::mutex> lock(s_mutex);
    s_context.dwConversion = dwConversion;
    s_context.dwSentence = dwSentence;
    return TRUE;
}

DWORD ImmGetCandidateListA(HIMC hImc, DWORD dwIndex, CANDIDATELIST* pList, DWORD dwBufLen)
{
    return 0;
}

UINT ImmGetDescriptionA(HKL hKl, LPSTR pszDescription, UINT uBufLen)
{
    if (pszDescription != nullptr && uBufLen > 0)
        pszDescription[0] = '\0';
    return 0;
}

HKL ActivateKeyboardLayout(HKL hKl, UINT uFlags)
{
    return s_hklCurrent;
}

HKL GetKeyboardLayout(DWORD idThread)
{
    return s_hklCurrent;
}

namespace {

// 0 means that no language is set. Atomic, so it needs no s_mutex.
std::atomic<LANGID> s_nSetLanguage{0};

} // namespace

void SetSystemDefaultLangID(LANGID nLanguage)
{
    s_nSetLanguage = nLanguage;
}

void ImmSetCompositionRect(const RECT& rRect)
{
    if (!SDL_WasInit(SDL_INIT_VIDEO))
        return;
    // SDL wants a size instead of the far corner: (10, 20, 110, 40) becomes x 10, y 20, width 100,
    // height 20.
    SDL_Rect rect{(int)rRect.left, (int)rRect.top, (int)(rRect.right - rRect.left), (int)(rRect.bottom - rRect.top)};
    SDL_SetTextInputRect(&rect);
}

LANGID GetSystemDefaultLangID()
{
    // Loaded once, so the value tested is the value returned even if another thread sets a new one
    // in between.
    if (LANGID nSet = s_nSetLanguage.load())
        return nSet;
    const char* pszLocale = nullptr;
    // The first variable that is set and not empty decides alone: with LC_ALL "C" and LANG
    // "ja_JP.UTF-8" the answer is 0x0409.
    for (const char* pszName : {"LC_ALL", "LC_CTYPE", "LANG"}) {
        pszLocale = getenv(pszName);
        if (pszLocale != nullptr && pszLocale[0] != '\0')
            break;
    }
    if (pszLocale == nullptr)
        return 0x0409;
    // Two letters are compared, so territory and encoding do not matter: "ko_KR.UTF-8" gives
    // 0x0412 below.
    if (strncmp(pszLocale, "ja", 2) == 0)
        return 0x0411;
    if (strncmp(pszLocale, "zh", 2) == 0)
        return 0x0804;
    if (strncmp(pszLocale, "ko", 2) == 0)
        return 0x0412;
    return 0x0409;
}

// Changes the context under the lock, then posts what changed. The edits "k" and "ka" post a start
// and two compositions; an empty edit posts an end; the finished text then posts its result and an
// end.
BOOL ImmTranslateTextEvent(HWND hWnd, const void* pSdlEvent)
{
    const SDL_Event& event = *(const SDL_Event*)pSdlEvent;
    if (hWnd == nullptr)
        return FALSE;
    if (event.type == SDL_TEXTEDITING) {
        bool bStart = false;
        bool bCompose = false;
        bool bEnd = false;
        {
            std::lock_guard<std::mutex> lock(s_mutex);
            // SDL's field is a fixed array: the text is taken up to its size, terminated or not.
            size_t nLength = strnlen(event.edit.text, sizeof(event.edit.text));
            std::string sText(event.edit.text, nLength);
            // A non-empty edit also drops the wait for a result, since a new composition has
            // begun. An empty edit outside a composition changes and posts nothing, but still
            // counts as handled.
            if (!sText.empty()) {
                bStart = !s_context.bComposing;
                bCompose = true;
                s_context.bComposing = true;
                s_context.bResultPending = false;
                s_context.sComposition = sText;
            } else if (s_context.bComposing) {
                bEnd = true;
                s_context.bComposing = false;
                s_context.bResultPending = true;
                s_context.sComposition.clear();
            }
        }
        if (bStart)
            PostMessageA(hWnd, WM_IME_STARTCOMPOSITION, 0, 0);
        if (bCompose)
            PostMessageA(hWnd, WM_IME_COMPOSITION, 0, (LPARAM)GCS_COMPSTR);
        if (bEnd)
            PostMessageA(hWnd, WM_IME_ENDCOMPOSITION, 0, 0);
        return TRUE;
    }
    if (event.type == SDL_TEXTINPUT) {
        {
            std::lock_guard<std::mutex> lock(s_mutex);
            // Plain typing leaves with the context untouched, and FALSE tells the caller that the
            // text is still its own to handle. bResultPending lets a text through whose
            // composition an empty edit has already closed.
            if (!s_context.bComposing && !s_context.bResultPending)
                return FALSE;
            size_t nLength = strnlen(event.text.text, sizeof(event.text.text));
            s_context.sResult.assign(event.text.text, nLength);
            s_context.sComposition.clear();
            s_context.bComposing = false;
            s_context.bResultPending = false;
        }
        // The text is stored before this message goes out, and the end follows it, so the window
        // can fetch the result before it closes the composition.
        PostMessageA(hWnd, WM_IME_COMPOSITION, 0, (LPARAM)(GCS_RESULTSTR | GCS_RESULTCLAUSE));
        PostMessageA(hWnd, WM_IME_ENDCOMPOSITION, 0, 0);
        return TRUE;
    }
    return FALSE;
}

BOOL ImmIsComposing()
{
    // FALSE as soon as the empty edit arrives, even while the finished text is still awaited.
    std::lock_guard<std::mutex> lock(s_mutex);
    return s_context.bComposing ? TRUE : FALSE;
}

BOOL ImmPushTextEvent(BOOL bFinished, LPCSTR pszText)
{
    if (!SDL_WasInit(SDL_INIT_EVENTS))
        return FALSE;
    // Zeroed, so the last byte of the text field, which the copies below never reach, ends a text
    // that had to be cut.
    SDL_Event event{};
    SDL_Window* pWindow = SDL_GetKeyboardFocus();
    Uint32 nWindowId = pWindow != nullptr ? SDL_GetWindowID(pWindow) : 0;
    // Null counts as an empty text; with bFinished FALSE it ends the composition.
    LPCSTR pszSource = pszText != nullptr ? pszText : "";
    if (bFinished) {
        event.type = SDL_TEXTINPUT;
        event.text.windowID = nWindowId;
        strncpy(event.text.text, pszSource, sizeof(event.text.text) - 1);
    } else {
        event.type = SDL_TEXTEDITING;
        event.edit.windowID = nWindowId;
        strncpy(event.edit.text, pszSource, sizeof(event.edit.text) - 1);
        event.edit.length = (Sint32)strlen(event.edit.text);
    }
    // SDL answers 1 for a queued event, 0 for a filtered one and a negative number on failure;
    // only the first is TRUE.
    return SDL_PushEvent(&event) == 1;
}
