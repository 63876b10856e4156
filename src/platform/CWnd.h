// CWnd.h — the class library's window object: a holder of one window handle.
#pragma once
#include "platform/WinTypes.h"

class CWnd {
public:
    CWnd() = default;
    // The window, if still attached, is not destroyed: whoever attached it destroys it.
    ~CWnd() = default;

    BOOL Attach(HWND hWnd);
    HWND Detach();
    HWND GetSafeHwnd() const { return m_hWnd; }
    BOOL DestroyWindow();
    BOOL GetWindowRect(RECT* pRect) const;

    HWND m_hWnd = nullptr;
};
