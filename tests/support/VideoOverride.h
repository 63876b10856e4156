// VideoOverride.h — resources for a video fixture's application: files written by the
// fixture writers into its override folder, listed by a key file with no archives.
#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "fixtures/ByteAppend.h"
#include "sarnic/res/CDimm.h"
#include "fixtures/KeyFileWriter.h"
#include "support/VideoFixture.h"

// Writes the files and loads the key table; false when any step fails.
inline bool LoadOverride(CVideoFixture& video, const std::vector<std::pair<std::string, fixtures::Bytes>>& aFiles)
{
    std::string sOverride = (video.Folder().Path() / "override").string() + "/";
    std::filesystem::create_directories(sOverride);
    for (const auto& file : aFiles)
        if (!fixtures::WriteFile(sOverride + file.first, file.second))
            return false;
    fixtures::KeyManifest manifest;
    manifest.aArchives.push_back({"data\\NONE.BIF", 0, 0x0001});
    std::string sKey = (video.Folder().Path() / "Sarnic.key").string();
    CDimm& dimm = video.App().cDimm;
    return fixtures::WriteFile(sKey, fixtures::WriteKeyFile(manifest)) &&
           dimm.AddToDirectoryList(sOverride.c_str(), TRUE) && dimm.LoadKeyTable(sKey.c_str());
}
