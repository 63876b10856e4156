// Hands arbitrary bytes to the key-file reader as a key file.
#include <cstddef>
#include <cstdint>
#include <fstream>

#include "sarnic/res/CDimm.h"
#include "support/TempFolder.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t nSize)
{
    static CTempFolder s_folder;
    static const std::string s_sPath = (s_folder.Path() / "Sarnic.key").string();
    std::ofstream(s_sPath, std::ios::binary | std::ios::trunc).write((const char*)pData, (std::streamsize)nSize);
    CDimm dimm;
    if (dimm.LoadKeyTable(s_sPath.c_str()))
        dimm.ReloadKeyTable();
    return 0;
}
