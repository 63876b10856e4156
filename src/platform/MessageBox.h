// MessageBox.h — modal message boxes.
// With a display the box is SDL's. Headless (no display, or SDL's dummy or offscreen video
// driver) the text goes to standard error and the box answers at once with its default
// button. With the environment variable VKR2_MESSAGEBOX_ANSWER set, display or not, the text
// goes to standard error and the box answers that number at once. A box therefore never
// blocks a run without a person in front of it.
#pragma once
#include "platform/WinTypes.h"

constexpr UINT MB_OK = 0x0000;
constexpr UINT MB_OKCANCEL = 0x0001;
constexpr UINT MB_ABORTRETRYIGNORE = 0x0002;
constexpr UINT MB_YESNOCANCEL = 0x0003;
constexpr UINT MB_YESNO = 0x0004;
constexpr UINT MB_RETRYCANCEL = 0x0005;
constexpr UINT MB_ICONHAND = 0x0010;
constexpr UINT MB_ICONERROR = MB_ICONHAND;
constexpr UINT MB_ICONQUESTION = 0x0020;
constexpr UINT MB_ICONEXCLAMATION = 0x0030;
constexpr UINT MB_ICONASTERISK = 0x0040;
constexpr UINT MB_DEFBUTTON1 = 0x0000;
constexpr UINT MB_DEFBUTTON2 = 0x0100;
constexpr UINT MB_DEFBUTTON3 = 0x0200;
constexpr UINT MB_SYSTEMMODAL = 0x1000;

constexpr int IDOK = 1;
constexpr int IDCANCEL = 2;
constexpr int IDABORT = 3;
constexpr int IDRETRY = 4;
constexpr int IDIGNORE = 5;
constexpr int IDYES = 6;
constexpr int IDNO = 7;

// The button pressed (IDOK ... IDNO).
int MessageBoxA(HWND hWnd, LPCSTR pszText, LPCSTR pszCaption, UINT uType);

// The answer a box of this type gives when nobody presses a button: its default button.
int GetDefaultMessageBoxAnswer(UINT uType);
// TRUE when no display can show a box (see above).
BOOL IsHeadless();
