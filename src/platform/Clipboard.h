// Clipboard.h — the desktop clipboard's plain text, as the program's texts hold it: bytes of
// the game's code page (GetACP). The desktop keeps UTF-8 (SDL's clipboard); the conversion
// is done here, both ways. Without a display, or once a test asks for it, the clipboard is a
// text kept in memory by this process.
#pragma once
#include "platform/CString.h"
#include "platform/WinTypes.h"

// The clipboard's text in the game's code page; FALSE, and sText empty, when there is no
// clipboard or it holds no text.
BOOL GetClipboardText(CString& sText);
// Puts the text (code-page bytes up to its first NUL) on the clipboard; FALSE when the
// clipboard refuses it.
BOOL SetClipboardText(const CString& sText);
