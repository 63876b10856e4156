// VideoOverride.h — resources for a video fixture's application: files written by the
// fixture writers into its override folder, listed by a key file with no archives.
#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "fixtures/ByteAppend.h"
#include "support/OverrideFolder.h"
#include "support/VideoFixture.h"

// Writes the files and loads the key table; false when any step fails.
inline bool LoadOverride(CVideoFixture& video, const std::vector<std::pair<std::string, fixtures::Bytes>>& aFiles)
{
    COverrideFolder folder = video.Override();
    for (const auto& file : aFiles)
        if (!folder.Add(file.first, file.second))
            return false;
    return folder.Load();
}
