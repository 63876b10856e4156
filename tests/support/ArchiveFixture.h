// ArchiveFixture.h — a game-data folder with archives built by the archive writer, a key
// file listing them, and hd0: (plus cd0:, a folder "disc0" inside it) aliased for the
// application under test. Several applications may be made over the same data in turn.
#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "fixtures/BiffWriter.h"
#include "sarnic/res/CAliasEntry.h"
#include "sarnic/res/CDimm.h"
#include "sarnic/res/CRes.h"
#include "fixtures/KeyFileWriter.h"
#include "support/TempFolder.h"
#include "support/TestApplication.h"

class CArchiveData {
public:
    CArchiveData() { std::filesystem::create_directories(Disc() / "data"); }

    std::filesystem::path Root() const { return m_data.Path(); }
    std::filesystem::path Disc() const { return m_data.Path() / "disc0"; }
    std::filesystem::path Cache() const { return m_data.Path() / "cache"; }
    std::string KeyFile() const { return (m_data.Path() / "Sarnic.key").string(); }

    bool Write(const std::filesystem::path& path, const fixtures::Bytes& data) const
    {
        std::filesystem::create_directories(path.parent_path());
        return fixtures::WriteFile(path.string(), data);
    }

    // A new application over the data, its aliases set, the key table loaded (which
    // initialises the cache). Set settings before Load through the returned application.
    std::unique_ptr<CTestApplication> MakeApp() const
    {
        auto pApp = std::make_unique<CTestApplication>();
        for (std::string sText : {"hd0:=" + Root().string(), "cd0:=" + Disc().string()}) {
            CAliasEntry* pEntry = new CAliasEntry(sText.c_str());
            if (!pApp->App().m_lAliases.AddAlias(pEntry))
                delete pEntry;
        }
        return pApp;
    }

private:
    CTempFolder m_data;
};

// The bytes of a demanded resource, empty for a null demand; the demand is released.
inline std::vector<BYTE> DemandBytes(CDimm& dimm, const char* pszName, WORD nType)
{
    CRes* pRes = dimm.GetResObject(CResRef(pszName), nType, FALSE);
    if (pRes == nullptr)
        return {};
    std::vector<BYTE> data;
    if (BYTE* p = (BYTE*)pRes->Demand()) {
        data.assign(p, p + pRes->m_nResSize);
        pRes->Release();
    }
    dimm.ReleaseResObject(pRes);
    return data;
}
