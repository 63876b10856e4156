// Hands arbitrary bytes to the settings-file functions as a settings file: lists its
// sections and the first section's keys, reads values, rewrites one key and writes a batch.
#include <cstddef>
#include <cstdint>
#include <fstream>
#include <string>

#include "platform/Profile.h"
#include "support/TempFolder.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t nSize)
{
    static CTempFolder s_folder;
    static const std::string s_sPath = (s_folder.Path() / "Velkara2.ini").string();
    // The stream is a temporary, so it is flushed and closed at the end of this statement, before
    // the profile functions open the same path.
    std::ofstream(s_sPath, std::ios::binary | std::ios::trunc).write((const char*)pData, (std::streamsize)nSize);
    const char* pszFile = s_sPath.c_str();
    char szList[512];
    char szValue[64];
    // A null section asks for the section names, each ended by a zero. Copying szList into a
    // string stops at the first zero and so keeps the first name, before the buffer is reused for
    // the keys.
    GetPrivateProfileStringA(nullptr, nullptr, "", szList, sizeof(szList), pszFile);
    std::string sFirst = szList;
    GetPrivateProfileStringA(sFirst.c_str(), nullptr, "", szList, sizeof(szList), pszFile);
    std::string sKey = szList;
    GetPrivateProfileStringA(sFirst.c_str(), sKey.c_str(), "none", szValue, sizeof(szValue), pszFile);
    GetPrivateProfileIntA(sFirst.c_str(), sKey.c_str(), 7, pszFile);
    GetPrivateProfileSectionA(sFirst.c_str(), szList, sizeof(szList), pszFile);
    // Three bytes leave room for hardly more than the terminators, which exercises truncation.
    GetPrivateProfileSectionA("Alias", szList, 3, pszFile);
    WritePrivateProfileStringA(sFirst.c_str(), "Fuzz", "1", pszFile);
    WritePrivateProfileStringA(sFirst.c_str(), sKey.c_str(), nullptr, pszFile);
    // If the first section is itself called Fuzz, the last entry names the section that the second
    // has just written to.
    const PROFILEWRITE aWrites[] = {
        {sFirst.c_str(), sKey.c_str(), "batch"}, {"Fuzz", "One", "1"}, {sFirst.c_str(), nullptr, nullptr}};
    WritePrivateProfileBatchA(pszFile, aWrites, 3);
    return 0;
}
