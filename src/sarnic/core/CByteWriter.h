// CByteWriter.h — bounded little-endian writes into a buffer the caller sized. A write past
// the end writes nothing and sets Failed(), which stays set; writers compute the size first,
// so a failure is their own mistake and they assert on it.
#pragma once
#include "platform/WinTypes.h"

class CByteWriter {
public:
    CByteWriter(BYTE* pData, uint64_t nSize) : m_pData(pData), m_nSize(nSize) {}

    void WriteU8(BYTE n);
    void WriteU16(WORD n);
    void WriteU32(DWORD n);
    void WriteS32(int32_t n) { WriteU32((DWORD)n); }
    void WriteBytes(const void* pSource, uint64_t nCount);

    BOOL Failed() const { return m_bFailed; }
    uint64_t GetPosition() const { return m_nPosition; }

private:
    BOOL Fits(uint64_t nCount);

    BYTE* m_pData;
    uint64_t m_nSize;
    uint64_t m_nPosition = 0;
    BOOL m_bFailed = FALSE;
};
