/*
 * Keeps at most one window handle and passes window calls on to the platform functions of the same
 * name.
 */
#include "platform/CWnd.h"

#include "platform/Window.h"

BOOL CWnd::Attach(HWND hWnd)
{
    if (hWnd == nullptr || m_hWnd != nullptr)
        return FALSE;
    m_hWnd = hWnd;
    return TRUE;
}

HWND CWnd::Detach()
{
    HWND hWnd = m_hWnd;
    m_hWnd = nullptr;
    return hWnd;
}

BOOL CWnd::DestroyWindow()
{
    // The handle is let go before the window is destroyed, so the object does not keep a dead one.
    HWND hWnd = Detach();
    return hWnd ? ::DestroyWindow(hWnd) : FALSE;
}

BOOL CWnd::GetWindowRect(RECT* pRect) const
{
    return ::GetWindowRect(m_hWnd, pRect);
}
