// Hands arbitrary bytes to the rule-table parser as a table text, and looks a cell up.
#include <cstddef>
#include <cstdint>

#include "sarnic/res/C2daTable.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t nSize)
{
    C2daTable table;
    if (table.ParseText(CString((LPCSTR)pData, (int)nSize), "FUZZ")) {
        int nColumn = 0, nRow = 0;
        table.Find("1", nColumn, nRow, TRUE);
        table.GetAt(CString("A"), CString("B"));
        table.GetInt(table.GetWidth() - 1, table.GetHeight() - 1);
    }
    return 0;
}
