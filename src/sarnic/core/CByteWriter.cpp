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

void CByteWriter::WriteU16(WORD n)
{
    if (!Fits(2))
        return;
    m_pData[m_nPosition++] = (BYTE)n;
    m_pData[m_nPosition++] = (BYTE)(n >> 8);
}

void CByteWriter::WriteU32(DWORD n)
{
    if (!Fits(4))
        return;
    for (int nShift = 0; nShift < 32; nShift += 8)
        m_pData[m_nPosition++] = (BYTE)(n >> nShift);
}

void CByteWriter::WriteBytes(const void* pSource, uint64_t nCount)
{
    if (nCount == 0 || !Fits(nCount))
        return;
    memcpy(m_pData + m_nPosition, pSource, (size_t)nCount);
    m_nPosition += nCount;
}
