#include "CVideo.h"

WORD CVideo::SCREENWIDTH = 800;
WORD CVideo::SCREENHEIGHT = 600;
DWORD CVideo::DISPLAYFREQUENCY = 60;

BOOL CVideo::Initialize(HWND hWnd, BYTE /*bFullScreen*/)
{
    // Until the display layer exists the window itself is the display.
    m_hWnd = hWnd;
    return hWnd != nullptr;
}

void CVideo::CleanUp()
{
    m_hWnd = nullptr;
}
