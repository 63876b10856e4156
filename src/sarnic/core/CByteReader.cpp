#include "sarnic/core/CByteReader.h"

#include <cstring>

BOOL CByteReader::Holds(uint64_t nOffset, uint64_t nLength) const
{
    return nOffset <= m_nSize && nLength <= m_nSize - nOffset;
}

BYTE CByteReader::ReadU8()
{
    if (!Holds(m_nPosition, 1)) {
        m_bFailed = TRUE;
        return 0;
    }
    return m_pData[m_nPosition++];
}

WORD CByteReader::ReadU16()
{
    if (!Holds(m_nPosition, 2)) {
        m_bFailed = TRUE;
        m_nPosition = m_nSize;
        return 0;
    }
    WORD w = (WORD)(m_pData[m_nPosition] | (m_pData[m_nPosition + 1] << 8));
    m_nPosition += 2;
    return w;
}

DWORD CByteReader::ReadU32()
{
    if (!Holds(m_nPosition, 4)) {
        m_bFailed = TRUE;
        m_nPosition = m_nSize;
        return 0;
    }
    const BYTE* p = m_pData + m_nPosition;
    m_nPosition += 4;
    return (DWORD)p[0] | ((DWORD)p[1] << 8) | ((DWORD)p[2] << 16) | ((DWORD)p[3] << 24);
}

void CByteReader::ReadBytes(void* pDest, uint64_t nCount)
{
    if (!Holds(m_nPosition, nCount)) {
        m_bFailed = TRUE;
        m_nPosition = m_nSize;
        memset(pDest, 0, (size_t)nCount);
        return;
    }
    memcpy(pDest, m_pData + m_nPosition, (size_t)nCount);
    m_nPosition += nCount;
}

void CByteReader::Skip(uint64_t nCount)
{
    if (!Holds(m_nPosition, nCount)) {
        m_bFailed = TRUE;
        m_nPosition = m_nSize;
        return;
    }
    m_nPosition += nCount;
}

void CByteReader::Seek(uint64_t nOffset)
{
    if (nOffset > m_nSize) {
        m_bFailed = TRUE;
        m_nPosition = m_nSize;
        return;
    }
    m_nPosition = nOffset;
}
