// Hands arbitrary bytes to the talk table as a TLK file and fetches a spread of strrefs.
#include <cstddef>
#include <cstdint>
#include <fstream>

#include "sarnic/sound/CTlkString.h"
#include "sarnic/res/CTlkTable.h"
#include "support/TempFolder.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t nSize)
{
    static CTempFolder s_folder;
    static const std::string s_sPath = (s_folder.Path() / "dialog.tlk").string();
    std::ofstream(s_sPath, std::ios::binary | std::ios::trunc).write((const char*)pData, (std::streamsize)nSize);
    CTlkTable table;
    table.SetToken("CHARNAME", "Ann");
    if (!table.AddTlkFile(s_sPath.c_str(), 0, 0, TRUE))
        return 0;
    CTlkString result;
    for (DWORD nStrref : {0u, 1u, 2u, 3u, 7u, 100u, 0x00FFFFFFu, 0x01000000u})
        table.Fetch(nStrref, result);
    return 0;
}
