// Hands arbitrary bytes to the in-memory INI parser, and looks a key up.
#include <cstddef>
#include <cstdint>

#include "sarnic/res/CMemINI.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t nSize)
{
    CMemINI ini;
    ini.ParseText((const char*)pData, (DWORD)nSize, "FUZZ");
    ini.FindEntry("A", "B");
    return 0;
}
