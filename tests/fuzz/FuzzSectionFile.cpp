// Opens arbitrary bytes as a music section file and reads and seeks it; the first bytes
// choose the seeks (back, forward, past the end) so every path of the prefix and the
// decoder's restart is taken.
#include <cstddef>
#include <cstdint>
#include <string>
#include <filesystem>

#include "fixtures/ByteAppend.h"
#include "sarnic/sound/SectionFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t nSize)
{
    static bool s_bInit = false;
    // A name of this process's own (the address differs from run to run), so runs side by side never share it.
    static const std::string s_sPath =
        (std::filesystem::temp_directory_path() / ("FuzzSectionFile-" + std::to_string((uintptr_t)&s_bInit) + ".acm"))
            .string();
    if (!s_bInit) {
        section_files_init([](char*) -> BOOL { return TRUE; });
        s_bInit = true;
    }
    size_t nPlan = nSize < 8 ? nSize : 8;
    fixtures::Bytes file(pData + nPlan, pData + nSize);
    if (!fixtures::WriteFile(s_sPath, file))
        return 0;
    int nHandle = section_file_open(s_sPath.c_str(), SECTIONFILE_BINARY);
    if (nHandle < 0)
        return 0;
    static BYTE s_aOut[5000];
    LONG nLength = section_file_length(nHandle);
    for (size_t i = 0; i < nPlan; ++i) {
        int nOrigin = pData[i] % 3;
        LONG nOffset = (LONG)(pData[i] * 997) - 20000;
        if (nLength < 1 << 20)
            section_file_seek(nHandle, nOffset, nOrigin);
        section_file_read(nHandle, s_aOut, 1 + pData[i] * 19);
    }
    section_file_close(nHandle);
    return 0;
}
