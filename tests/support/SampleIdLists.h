// SampleIdLists.h — the sample set's id lists (tools/sample/override/*.IDS, the script
// compiler's trigger, action, object and type-pattern lists among them) copied from the
// source tree into an application's override folder and loaded, for the programs that need
// the full lists without building the whole set.
#pragma once
#include "support/TestPaths.h"
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "fixtures/SampleOverrideNames.h"
#include "support/OverrideFolder.h"
#include "support/TestApplication.h"

// False when a list cannot be copied or the key table not loaded; code built without the
// source folder's name has no lists.
inline bool LoadSampleIdLists(CTestApplication& app)
{
#if defined(VKR2_SOURCE_DIR)
    COverrideFolder folder(app.Folder().Path(), app.App().cDimm);
    std::error_code ec;
    for (const auto& entry :
         std::filesystem::directory_iterator(std::string(VKR2_SOURCE_DIR) + "/tools/sample/override", ec)) {
        if (entry.path().extension() != ".IDS")
            continue;
        std::ifstream in(entry.path(), std::ios::binary);
        const std::string sText((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        if (!folder.Add(fixtures::InstalledOverrideName(entry.path().filename().string()), fixtures::Bytes(sText.begin(), sText.end())))
            return false;
    }
    return !ec && folder.Load();
#else
    (void)app;
    return false;
#endif
}
