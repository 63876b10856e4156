// Hands arbitrary bytes to a text resource, scrambled or not: the text read twice (the second
// read must not unscramble again) and the key's XOR applied to whatever follows the mark.
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "sarnic/res/CResText.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t nSize)
{
    CResText text; // free-standing: it frees the copy
    text.m_pData = new BYTE[nSize + 1];
    std::memcpy(text.m_pData, pData, nSize);
    text.m_nResSize = (DWORD)nSize;
    text.m_nResSizeActual = (DWORD)nSize; // as the manager sets it on a demand
    text.m_dwFlags = CRES_LOADED;
    text.Demand();
    CString sFirst = text.m_sText;
    CString sSecond = text.GetText();
    if (sFirst.GetLength() != sSecond.GetLength() || std::memcmp(sFirst.GetString(), sSecond.GetString(), (size_t)sFirst.GetLength()) != 0)
        __builtin_trap();
    text.Release();
    return 0;
}
