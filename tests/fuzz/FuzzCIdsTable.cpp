// Hands arbitrary bytes to the identifier-list parser in array mode, and looks entries up.
#include <cstddef>
#include <cstdint>

#include "sarnic/res/CIdsTable.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t nSize)
{
    CIdsTable table;
    table.ParseText(CString((LPCSTR)pData, (int)nSize), TRUE);
    table.FindById(1);
    table.FindByName("A", FALSE);
    return 0;
}
