// SampleData.h — the sample data set of tools/sample, made by its builder into a folder as
// the README's first command makes it, and the display the window tests run on.
#pragma once
#include "fixtures/SampleSettings.h"
#include "support/TestPaths.h"
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <initializer_list>
#include <string>
#include <system_error>

// A copy of the folder from, its files and folders with their times (the load screen orders
// the saves by theirs), less the files of the names left out.
inline bool SampleDataCopy(const std::filesystem::path& from, const std::filesystem::path& to,
                           std::initializer_list<const char*> aLeftOut = {})
{
    namespace fs = std::filesystem;
    std::error_code error;
    fs::create_directories(to, error);
    if (error)
        return false;
    for (const fs::directory_entry& entry : fs::directory_iterator(from, error)) {
        const fs::path target = to / entry.path().filename();
        if (std::find(aLeftOut.begin(), aLeftOut.end(), entry.path().filename().string()) != aLeftOut.end())
            continue;
        if (entry.is_directory(error)) {
            if (!SampleDataCopy(entry.path(), target))
                return false;
        } else if (!fs::copy_file(entry.path(), target, fs::copy_options::overwrite_existing, error)) {
            return false;
        }
        const fs::file_time_type tWritten = fs::last_write_time(entry.path(), error);
        if (!error)
            fs::last_write_time(target, tWritten, error);
        if (error)
            return false;
    }
    return !error;
}

// True when the folder holds the sample set as MakeSampleData writes it. The build makes the
// set once (tests/sample, from tools/sample): each test takes a copy of its own, where running
// the builder again would take seconds a test. As the builder does, a folder keeps the settings
// and key map it holds. The test targets name the build and source folders; code built without
// them makes no set.
inline bool MakeSampleDataIn(const std::filesystem::path& folder)
{
#if defined(VKR2_BINARY_DIR) && defined(VKR2_SOURCE_DIR)
    const std::filesystem::path made = std::filesystem::path(VKR2_BINARY_DIR) / "tests" / "sample";
    std::error_code error;
    if (std::filesystem::exists(made / "Sarnic.key", error) &&
        SampleDataCopy(made, folder, {"Keymap.ini", "Velkara2.ini"})) {
        fixtures::PlaceSampleSettings(made.string(), folder.string());
        return true;
    }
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
