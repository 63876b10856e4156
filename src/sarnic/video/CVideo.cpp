#include "CVideo.h"

#include <new>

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

CVideo::~CVideo()
{
    delete[] m_doubleSizeData;
}

BYTE* CVideo::GetDoubleSizeBuffer(DWORD nSize)
{
    if (m_doubleSizeData != nullptr && m_nDoubleSizeDataSize >= nSize)
        return m_doubleSizeData;
    delete[] m_doubleSizeData;
    // The size follows image data from outside: a failed allocation is an answer, not a stop.
    m_doubleSizeData = new (std::nothrow) BYTE[nSize == 0 ? 1 : nSize];
    m_nDoubleSizeDataSize = m_doubleSizeData != nullptr ? nSize : 0;
    if (m_doubleSizeData == nullptr) {
        m_doubleSizeResRef = CResRef();
        m_nDoubleSizeResType = 0xFFFF;
        m_nDoubleSizeKey = 0;
    }
    return m_doubleSizeData;
}

void CVideo::FreeDoubleSizeBuffer()
{
    delete[] m_doubleSizeData;
    m_doubleSizeData = nullptr;
    m_nDoubleSizeDataSize = 0;
    m_doubleSizeResRef = CResRef();
    m_nDoubleSizeResType = 0xFFFF;
    m_nDoubleSizeKey = 0;
}
