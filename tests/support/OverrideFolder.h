// OverrideFolder.h — a game-data folder whose override folder holds files written by the
// fixture writers, with a key file that lists no archive resources, loaded into a resource
// manager. Tests and benchmarks of every floor build their loose resources with it.
#pragma once
#include <filesystem>
#include <string>

#include "fixtures/ByteAppend.h"
#include "fixtures/KeyFileWriter.h"
#include "sarnic/res/CDimm.h"

class COverrideFolder {
public:
    // Creates gameFolder/override; the resource manager is the folder's application's.
    COverrideFolder(const std::filesystem::path& gameFolder, CDimm& dimm)
        : m_gameFolder(gameFolder), m_dimm(dimm), m_sPath((gameFolder / "override").string() + "/")
    {
        std::filesystem::create_directories(m_sPath);
    }

    // The override folder, with a trailing separator.
    const std::string& Path() const { return m_sPath; }

    // Writes the file into the override folder; false when it cannot be written.
    bool Add(const std::string& sFileName, const fixtures::Bytes& data) const
    {
        return fixtures::WriteFile(m_sPath + sFileName, data);
    }
    bool AddText(const std::string& sFileName, const std::string& sText) const
    {
        return Add(sFileName, fixtures::Bytes(sText.begin(), sText.end()));
    }

    // Writes the key file (one archive, no resources) into the game-data folder, lists the
    // override folder and loads the key table; files added later are not listed. False when
    // a step fails.
    bool Load() const
    {
        fixtures::KeyManifest manifest;
        manifest.aArchives.push_back({"data\\NONE.BIF", 0, 0x0001});
        std::string sKey = (m_gameFolder / "Sarnic.key").string();
        return fixtures::WriteFile(sKey, fixtures::WriteKeyFile(manifest)) &&
               m_dimm.AddToDirectoryList(m_sPath.c_str(), TRUE) && m_dimm.LoadKeyTable(sKey.c_str());
    }

private:
    std::filesystem::path m_gameFolder;
    CDimm& m_dimm;
    std::string m_sPath;
};
