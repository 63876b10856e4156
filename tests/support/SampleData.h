// SampleData.h — the sample data set of tools/sample, made by its builder into a folder as
// the README's first command makes it, and the display the window tests run on.
#pragma once
#include "support/TestPaths.h"
#include <cstdlib>
#include <filesystem>
#include <string>

// True when MakeSampleData wrote the set into the folder. The test targets name the build
// and source folders; code built without them makes no set.
inline bool MakeSampleDataIn(const std::filesystem::path& folder)
{
#if defined(VKR2_BINARY_DIR) && defined(VKR2_SOURCE_DIR)
    std::string sCommand = std::string("'") + VKR2_BINARY_DIR + "/tools/MakeSampleData' '" + VKR2_SOURCE_DIR +
                           "/tools/sample' '" + folder.string() + "' >/dev/null";
    return std::system(sCommand.c_str()) == 0;
#else
    (void)folder;
    return false;
#endif
}

// The window tests need a display: they run under Xvfb with SDL's X11 driver.
inline bool RunsUnderXvfb()
{
    const char* pszDisplay = getenv("DISPLAY");
    const char* pszDriver = getenv("SDL_VIDEODRIVER");
    return pszDisplay != nullptr && pszDriver != nullptr && std::string(pszDriver) == "x11";
}
