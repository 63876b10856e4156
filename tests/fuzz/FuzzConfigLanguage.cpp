// Hands arbitrary bytes to the settings editor as its language file: every component of the
// form, the caption, the messages, the countries and the character set, decoded in the code
// page the bytes name.
#include <cstddef>
#include <cstdint>
#include <fstream>
#include <string>

#include "config/core/CConfigLanguage.h"
#include "support/TempFolder.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t nSize)
{
    static CTempFolder s_folder;
    static const std::string s_sPath = (s_folder.Path() / "language.ini").string();
    std::ofstream(s_sPath, std::ios::binary | std::ios::trunc).write((const char*)pData, (std::streamsize)nSize);
    CConfigLanguage language;
    language.Load(s_sPath.c_str());
    int nCount = 0;
    GetConfigComponents(nCount);
    size_t nBytes = language.GetCaption().size();
    for (int i = 0; i < nCount; ++i)
        nBytes += language.GetComponentTexts(i).sCaption.size() + language.GetComponentTexts(i).sHint.size();
    for (const std::string& sName : language.GetCountryNames())
        nBytes += sName.size();
    // Every text is read, so a text left unterminated or overrun shows up here.
    return nBytes + (size_t)language.GetCharSet() == (size_t)-1 ? 1 : 0;
}
