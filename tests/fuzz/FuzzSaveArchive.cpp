// Hands arbitrary bytes to the save-archive reader as a saved game's archive. What it unpacks,
// packed again beside the game's state file (as a save packs it) and unpacked, gives the same
// files.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <system_error>

#include "sarnic/res/CDimm.h"
#include "support/TempFolder.h"

namespace {

std::map<std::string, std::string> FilesOf(const std::filesystem::path& folder)
{
    std::map<std::string, std::string> files;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        std::ifstream in(entry.path(), std::ios::binary);
        files[entry.path().filename().string()] = std::string(std::istreambuf_iterator<char>(in), {});
    }
    return files;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t nSize)
{
    static CTempFolder s_folder;
    std::ofstream(s_folder.Path() / "VELKARA2.SAV", std::ios::binary | std::ios::trunc)
        .write((const char*)pData, (std::streamsize)nSize);
    CDimm dimm;
    if (dimm.ReadSaveArchive(s_folder.Directory().c_str(), "000000001-Slot")) {
        std::ofstream(s_folder.Path() / "VELKARA2.GAM", std::ios::binary) << "GAMEV2.2";
        const std::map<std::string, std::string> unpacked = FilesOf(s_folder.Path());
        if (!dimm.WriteSaveArchive(s_folder.Directory().c_str()) ||
            !dimm.ReadSaveArchive(s_folder.Directory().c_str(), "000000001-Slot") || FilesOf(s_folder.Path()) != unpacked)
            abort();
    }
    // Every input starts from an empty folder.
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(s_folder.Path(), error))
        std::filesystem::remove_all(entry.path(), error);
    return 0;
}
