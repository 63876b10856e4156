// Loads arbitrary bytes as a song file beside a fixed one that names it, then walks every
// section, tag and transition the player built from them.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>

#include "fixtures/ByteAppend.h"
#include "sarnic/sound/MusicPlayer.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t nSize)
{
    static bool s_bInit = false;
    // Names of this process's own (the address differs from run to run).
    static const std::string s_sFolder =
        (std::filesystem::temp_directory_path() / ("FuzzMusicPlayer-" + std::to_string((uintptr_t)&s_bInit))).string();
    static const std::string s_sFuzzed = s_sFolder + "/fuzzed.mus", s_sFixed = s_sFolder + "/fixed.mus";
    if (!s_bInit) {
        std::filesystem::create_directories(s_sFolder);
        std::string sFixed = "OTHER\n3\nA S A\nB S none @tag end\nC S x @tag brg\n";
        fixtures::WriteFile(s_sFixed, fixtures::Bytes(sFixed.begin(), sFixed.end()));
        music_init([](char*) -> BOOL { return TRUE; });
        s_bInit = true;
    }
    if (!fixtures::WriteFile(s_sFuzzed, fixtures::Bytes(pData, pData + nSize)))
        return 0;
    const char* apszPaths[] = {s_sFuzzed.c_str(), s_sFixed.c_str()};
    music_load_songs(apszPaths, 2);
    int nChecksum = 0;
    for (int nSong = 0; nSong < 2; ++nSong)
        for (int nSection = 0; nSection < music_section_count(nSong); ++nSection) {
            nChecksum += (int)std::string(music_section_name(nSong, nSection)).size();
            nChecksum += (int)std::string(music_section_tag(nSong, nSection)).size();
            for (int nTarget = 0; nTarget < 2; ++nTarget)
                nChecksum += music_transition(nSong, nSection, nTarget);
        }
    return nChecksum == -12345 ? 1 : 0;
}
