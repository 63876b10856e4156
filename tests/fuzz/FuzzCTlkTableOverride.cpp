// Hands arbitrary bytes to the override pair: the first four bytes give the index file's
// length, the rest is split into index and text file. Then reads, writes, frees and saves.
#include <cstddef>
#include <cstdint>
#include <fstream>

#include "sarnic/sound/CTlkString.h"
#include "sarnic/res/CTlkTableOverride.h"
#include "support/TempFolder.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t nSize)
{
    static CTempFolder s_folder;
    static const std::string s_sIndex = (s_folder.Path() / "default.toh").string();
    static const std::string s_sText = (s_folder.Path() / "default.tot").string();
    if (nSize < 4)
        return 0;
    size_t nIndex = (size_t)(pData[0] | pData[1] << 8 | pData[2] << 16 | (uint32_t)pData[3] << 24) % (nSize - 4 + 1);
    std::ofstream(s_sIndex, std::ios::binary | std::ios::trunc).write((const char*)pData + 4, (std::streamsize)nIndex);
    std::ofstream(s_sText, std::ios::binary | std::ios::trunc)
        .write((const char*)pData + 4 + nIndex, (std::streamsize)(nSize - 4 - nIndex));
    CTlkTableOverride over;
    over.Open(s_sIndex.c_str(), s_sText.c_str());
    CTlkString result;
    for (DWORD nStrref : {0u, 1u, 12u, 3000000u, 3000001u, 3000002u})
        over.Fetch(nStrref, result);
    over.Remove(3000000);
    over.Remove(12);
    DWORD nStrref = over.AddString(CString(std::string(700, 'x')));
    over.Fetch(nStrref, result);
    over.Save();
    over.Close();
    return 0;
}
