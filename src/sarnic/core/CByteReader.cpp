/*
 * Moves within the data: overshooting marks the failure and parks at the end, while landing
 * exactly on the end is allowed.
 */
#include "sarnic/core/CByteReader.h"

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
