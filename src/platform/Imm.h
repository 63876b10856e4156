// Imm.h — the input-method calls the engine makes, over SDL's text-editing events.
// SDL reports a composition in progress (SDL_TEXTEDITING) and the finished text
// (SDL_TEXTINPUT); the pump turns them into WM_IME_* messages for the main window and keeps
// the texts in the window's one input context. The pump also sends WM_IME_SETCONTEXT when
// the window gains or loses the keyboard, WM_INPUTLANGCHANGE when the keyboard layout
// changes, VK_PROCESSKEY for keys pressed during a composition, and WM_IME_NOTIFY
// (IMN_SETOPENSTATUS) when the program opens or closes the input method. SDL shows neither candidate lists nor
// conversion modes, so the candidate list is always empty and the conversion mode is only
// what the program last set. Texts are UTF-8 as SDL gives them.
#pragma once
#include "platform/WinTypes.h"

typedef struct HIMC__* HIMC;
typedef struct HKL__* HKL;
typedef WORD LANGID;

constexpr UINT WM_INPUTLANGCHANGE = 0x0051;
constexpr UINT WM_IME_STARTCOMPOSITION = 0x010D;
constexpr UINT WM_IME_ENDCOMPOSITION = 0x010E;
constexpr UINT WM_IME_COMPOSITION = 0x010F;
constexpr UINT WM_IME_SETCONTEXT = 0x0281;
constexpr UINT WM_IME_NOTIFY = 0x0282;
constexpr UINT WM_IME_CONTROL = 0x0283;
constexpr UINT WM_IME_COMPOSITIONFULL = 0x0284;
constexpr UINT WM_IME_KEYDOWN = 0x0290;

constexpr DWORD GCS_COMPSTR = 0x0008;
constexpr DWORD GCS_RESULTSTR = 0x0800;
constexpr DWORD GCS_RESULTCLAUSE = 0x1000;

constexpr WPARAM IMN_CHANGECANDIDATE = 3;
constexpr WPARAM IMN_CLOSECANDIDATE = 4;
constexpr WPARAM IMN_OPENCANDIDATE = 5;
constexpr WPARAM IMN_SETOPENSTATUS = 8;

constexpr DWORD IME_CMODE_NATIVE = 0x0001;
constexpr DWORD IME_CMODE_KATAKANA = 0x0002;
constexpr DWORD IME_CMODE_FULLSHAPE = 0x0008;

constexpr UINT VK_PROCESSKEY = 0xE5;
#define HKL_NEXT ((HKL)(uintptr_t)1)
constexpr UINT KLF_REORDER = 0x0008;
// WM_IME_SETCONTEXT's lParam: the input method may show all its windows.
constexpr LPARAM ISC_SHOWUIALL = (LPARAM)0xC000000F;

// Primary languages of a LANGID (its low 10 bits).
constexpr WORD LANG_CHINESE = 0x04;
constexpr WORD LANG_JAPANESE = 0x11;
constexpr WORD LANG_KOREAN = 0x12;
constexpr WORD PRIMARYLANGID(LANGID id) { return (WORD)(id & 0x3FF); }

// A candidate list as the input method hands it over: a header followed by dwCount offsets
// (from the start of the list) of NUL-terminated entries, dwSize bytes in all.
struct CANDIDATELIST {
    DWORD dwSize;
    DWORD dwStyle;
    DWORD dwCount;
    DWORD dwSelection;
    DWORD dwPageStart;
    DWORD dwPageSize;
    DWORD dwOffset[1];
};

// The window's input context; null when the window is not an SDL window of ours. The
// context stays valid until the window goes; ImmReleaseContext only balances the call.
HIMC ImmGetContext(HWND hWnd);
BOOL ImmReleaseContext(HWND hWnd, HIMC hImc);
// GCS_COMPSTR, GCS_RESULTSTR or GCS_RESULTCLAUSE: the bytes of that part (the text without
// a terminator; the clause information as 32-bit offsets, one clause for a whole result),
// copied up to dwBufLen. With dwBufLen 0 only the size. 0 when empty; an unknown index -1.
LONG ImmGetCompositionStringA(HIMC hImc, DWORD dwIndex, LPVOID pBuffer, DWORD dwBufLen);
// Open means SDL's text input is on.
BOOL ImmGetOpenStatus(HIMC hImc);
BOOL ImmSetOpenStatus(HIMC hImc, BOOL bOpen);
BOOL ImmGetConversionStatus(HIMC hImc, DWORD* pdwConversion, DWORD* pdwSentence);
BOOL ImmSetConversionStatus(HIMC hImc, DWORD dwConversion, DWORD dwSentence);
// SDL does not show candidates: always 0 (no list).
DWORD ImmGetCandidateListA(HIMC hImc, DWORD dwIndex, CANDIDATELIST* pList, DWORD dwBufLen);
// No layout has a description here: 0 and an empty text.
UINT ImmGetDescriptionA(HKL hKl, LPSTR pszDescription, UINT uBufLen);

// One keyboard layout, chosen by the system: activating any layout keeps it and answers it.
HKL ActivateKeyboardLayout(HKL hKl, UINT uFlags);
HKL GetKeyboardLayout(DWORD idThread);
// From the locale of the environment (LC_ALL, LC_CTYPE, LANG): "ja" 0x0411, "zh" 0x0804,
// "ko" 0x0412, anything else 0x0409; a language set through SetSystemDefaultLangID wins.
LANGID GetSystemDefaultLangID();
// The system's language from now on (0: the environment's again), for tests and for a
// player who runs the game in another language than the desktop's.
void SetSystemDefaultLangID(LANGID nLanguage);

// Where the input method shows what is being composed: a rectangle of the window, in its
// client coordinates (SDL's text-input rectangle). Nothing before SDL's video runs.
void ImmSetCompositionRect(const RECT& rRect);

// For the message pump: an SDL text event (SDL_TEXTEDITING or SDL_TEXTINPUT, passed as the
// SDL_Event it is) for the window becomes its IME messages. TRUE when the event was an IME
// event: a finished text is one only while a composition was in progress, plain typing is not.
BOOL ImmTranslateTextEvent(HWND hWnd, const void* pSdlEvent);

// For the message pump: a composition is in progress, so a key pressed now goes to the input
// method and reaches the window as VK_PROCESSKEY.
BOOL ImmIsComposing();

// Puts an SDL text event into SDL's queue as an input method sends it: a composition
// (bFinished FALSE; an empty text ends it) or a finished text. The pump then translates it
// like any other. FALSE before SDL's events run. For tests and scripted input.
BOOL ImmPushTextEvent(BOOL bFinished, LPCSTR pszText);
