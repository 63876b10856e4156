// CChatBuffer.h — the latest chat lines of a session, kept once for every screen with a chat
// display: each screen remembers how many lines it has shown and asks for the newer ones.
// The session message layer owns it; lines come in on the update thread, where the screens
// read them too.
#pragma once
#include <deque>

#include "platform/CString.h"
#include "platform/WinTypes.h"

class CUIControlTextDisplay;

constexpr int CCHATBUFFER_MAX_LINES = 30;
constexpr int CCHATBUFFER_MAX_LINE_BYTES = 255; // a chat frame's one length byte
constexpr COLORREF CCHATBUFFER_TEXT_COLOR = 0xDCA06E;

class CChatBuffer {
public:
    CChatBuffer() = default;

    // Appends a copy, cut to 255 bytes and without control characters (a peer's line is
    // outside data); the oldest line goes past 30. The total counts every line added.
    void AddMessage(const CString& sLine);
    // No lines, total 0.
    void ClearMessages();
    // Appends to the display the held lines a screen that has shown nShown lines has not seen
    // yet, oldest first, and returns the total: the caller's new count. Asserts "pText != NULL".
    DWORD UpdateTextDisplay(CUIControlTextDisplay* pText, DWORD nShown);

    DWORD GetTotal() const { return m_nTotal; }
    int GetCount() const { return (int)m_lLines.size(); }
    const CString& GetLine(int nIndex) const { return m_lLines[(size_t)nIndex]; }

private:
    std::deque<CString> m_lLines; // oldest first
    DWORD m_nTotal = 0;
};
