// Unscrambles arbitrary bytes in place, as the text resources do before they parse.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "sarnic/res/TextKey.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t nSize)
{
    std::vector<BYTE> text(pData, pData + nSize);
    DWORD nLength = (DWORD)nSize;
    if (UnscrambleTextResource(text.data(), &nLength) && nLength + 2 != nSize)
        __builtin_trap();
    return 0;
}
