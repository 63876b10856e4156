// CByteWriter.h — bounded little-endian writes into a buffer the caller sized. A write past
// the end writes nothing and sets Failed(), which stays set; writers compute the size first,
// so a failure is their own mistake and they assert on it.
#pragma once
#include <cstring>

#include "platform/WinTypes.h"

class CByteWriter {
public:
    CByteWriter(BYTE* pData, uint64_t nSize) : m_pData(pData), m_nSize(nSize) {}

    // Inline: a saved game writes some hundred thousand fields, most of them one at a time.
    // The bytes go through a local pointer and the position moves once: a byte store could
    // alias the position, which would make the compiler reload it after every byte.
    void WriteU8(BYTE n)
    {
        if (Fits(1))
            m_pData[m_nPosition++] = n;
    }
    void WriteU16(WORD n)
    {
        if (!Fits(2))
            return;
        BYTE* p = m_pData + m_nPosition;
        p[0] = (BYTE)n;
        p[1] = (BYTE)(n >> 8);
        m_nPosition += 2;
    }
    void WriteU32(DWORD n)
    {
        if (!Fits(4))
            return;
        BYTE* p = m_pData + m_nPosition;
        p[0] = (BYTE)n;
        p[1] = (BYTE)(n >> 8);
        p[2] = (BYTE)(n >> 16);
        p[3] = (BYTE)(n >> 24);
        m_nPosition += 4;
    }
    void WriteS32(int32_t n) { WriteU32((DWORD)n); }
    void WriteBytes(const void* pSource, uint64_t nCount)
    {
        if (nCount == 0 || !Fits(nCount))
            return;
        memcpy(m_pData + m_nPosition, pSource, (size_t)nCount);
        m_nPosition += nCount;
    }

    BOOL Failed() const { return m_bFailed; }
    uint64_t GetPosition() const { return m_nPosition; }

private:
    BOOL Fits(uint64_t nCount)
    {
        if (!m_bFailed && m_nPosition <= m_nSize && nCount <= m_nSize - m_nPosition)
            return TRUE;
        m_bFailed = TRUE;
        return FALSE;
    }

    BYTE* m_pData;
    uint64_t m_nSize;
    uint64_t m_nPosition = 0;
    BOOL m_bFailed = FALSE;
};
