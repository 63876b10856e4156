// CByteReader.h — bounded little-endian reads from bytes held in memory.
// A read past the end returns 0 and sets Failed(), which stays set: a header can be read
// in a straight line and checked once. Sizes that size a loop or an allocation are still
// checked on their own with Holds() before use.
#pragma once
#include <cstring>

#include "platform/WinTypes.h"

class CByteReader {
public:
    CByteReader(const BYTE* pData, uint64_t nSize) : m_pData(pData), m_nSize(nSize) {}

    // Inline: a saved game reads some hundred thousand fields, most of them one at a time.
    BYTE ReadU8()
    {
        if (!Holds(m_nPosition, 1)) {
            m_bFailed = TRUE;
            return 0;
        }
        return m_pData[m_nPosition++];
    }
    WORD ReadU16()
    {
        if (!Holds(m_nPosition, 2))
            return (WORD)Fail();
        const BYTE* p = m_pData + m_nPosition;
        m_nPosition += 2;
        return U16At(p);
    }
    DWORD ReadU32()
    {
        if (!Holds(m_nPosition, 4))
            return Fail();
        const BYTE* p = m_pData + m_nPosition;
        m_nPosition += 4;
        return U32At(p);
    }
    int32_t ReadS32() { return (int32_t)ReadU32(); }
    int16_t ReadS16() { return (int16_t)ReadU16(); }
    // Copies nCount bytes; on failure the destination is zero-filled.
    void ReadBytes(void* pDest, uint64_t nCount)
    {
        if (!Holds(m_nPosition, nCount)) {
            Fail();
            memset(pDest, 0, (size_t)nCount);
            return;
        }
        memcpy(pDest, m_pData + m_nPosition, (size_t)nCount);
        m_nPosition += nCount;
    }
    void Skip(uint64_t nCount);
    void Seek(uint64_t nOffset);

    // TRUE when [nOffset, nOffset + nLength) lies inside the data (64-bit arithmetic).
    BOOL Holds(uint64_t nOffset, uint64_t nLength) const { return nOffset <= m_nSize && nLength <= m_nSize - nOffset; }
    BOOL Failed() const { return m_bFailed; }
    uint64_t GetPosition() const { return m_nPosition; }
    uint64_t GetSize() const { return m_nSize; }
    const BYTE* GetData() const { return m_pData; }

    // The little-endian value at p, for records whose bytes the caller has already bounded.
    static WORD U16At(const BYTE* p) { return (WORD)(p[0] | (p[1] << 8)); }
    static DWORD U32At(const BYTE* p)
    {
        return (DWORD)p[0] | ((DWORD)p[1] << 8) | ((DWORD)p[2] << 16) | ((DWORD)p[3] << 24);
    }

private:
    // Marks the failure and moves to the end; answers the 0 a failed read returns.
    DWORD Fail()
    {
        m_bFailed = TRUE;
        m_nPosition = m_nSize;
        return 0;
    }

    const BYTE* m_pData;
    uint64_t m_nSize;
    uint64_t m_nPosition = 0;
    BOOL m_bFailed = FALSE;
};
