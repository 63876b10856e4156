#include "sarnic/core/CByteWriter.h"

#include <cstring>

BOOL CByteWriter::Fits(uint64_t nCount)
{
    if (m_bFailed || m_nPosition > m_nSize || nCount > m_nSize - m_nPosition) {
        m_bFailed = TRUE;
        return FALSE;
    }
    return TRUE;
}

void CByteWriter::WriteU8(BYTE n)
{
    if (Fits(1))
        m_pData[m_nPosition++] = n;
}

// The bytes go through a local pointer and the position moves once: a byte store could
// alias the position, which would make the compiler reload it after every byte.
void CByteWriter::WriteU16(WORD n)
{
    if (!Fits(2))
        return;
    BYTE* p = m_pData + m_nPosition;
    p[0] = (BYTE)n;
    p[1] = (BYTE)(n >> 8);
    m_nPosition += 2;
}

void CByteWriter::WriteU32(DWORD n)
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

void CByteWriter::WriteBytes(const void* pSource, uint64_t nCount)
{
    if (nCount == 0 || !Fits(nCount))
        return;
    memcpy(m_pData + m_nPosition, pSource, (size_t)nCount);
    m_nPosition += nCount;
}
