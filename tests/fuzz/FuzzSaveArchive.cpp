// Hands arbitrary bytes to the save-archive reader as a saved game's archive.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <system_error>

#include "sarnic/res/CDimm.h"
#include "support/TempFolder.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t nSize)
{
    static CTempFolder s_folder;
    std::ofstream(s_folder.Path() / "VELKARA2.SAV", std::ios::binary | std::ios::trunc)
        .write((const char*)pData, (std::streamsize)nSize);
    CDimm dimm;
    dimm.ReadSaveArchive(s_folder.Directory().c_str(), "000000001-Slot");
    // Every input starts from an empty folder.
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(s_folder.Path(), error))
        std::filesystem::remove_all(entry.path(), error);
    return 0;
}
