// OverrideFolder.h — an application whose override folder holds files written by the
// fixture writers, with a key file that lists no archive resources; resource objects are
// taken by name and type and cast to the kind the application made for the type.
#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "fixtures/ByteAppend.h"
#include "sarnic/res/CDimm.h"
#include "sarnic/res/CRes.h"
#include "fixtures/KeyFileWriter.h"
#include "support/TestApplication.h"

class COverrideFolder {
public:
    COverrideFolder()
    {
        m_pApp = std::make_unique<CTestApplication>();
        m_sOverride = (m_pApp->Folder().Path() / "override").string() + "/";
        std::filesystem::create_directories(m_sOverride);
    }
    // The key table's objects go with the application.
    ~COverrideFolder()
    {
        for (CRes* pRes : m_aHeld)
            Dimm().ReleaseResObject(pRes);
    }

    CDimm& Dimm() { return m_pApp->App().cDimm; }

    void Add(const std::string& sFileName, const fixtures::Bytes& data)
    {
        ASSERT_TRUE(fixtures::WriteFile(m_sOverride + sFileName, data));
    }

    void Load()
    {
        fixtures::KeyManifest manifest;
        manifest.aArchives.push_back({"data\\NONE.BIF", 0, 0x0001});
        std::string sKey = (m_pApp->Folder().Path() / "Sarnic.key").string();
        ASSERT_TRUE(fixtures::WriteFile(sKey, fixtures::WriteKeyFile(manifest)));
        ASSERT_TRUE(Dimm().AddToDirectoryList(m_sOverride.c_str(), TRUE));
        ASSERT_TRUE(Dimm().LoadKeyTable(sKey.c_str()));
    }

    // The object for the name and type as kind T; null when missing or of another kind.
    template <class T> T* Get(const char* pszName, WORD nType)
    {
        CRes* pRes = Dimm().GetResObject(CResRef(pszName), nType, FALSE);
        if (pRes == nullptr)
            return nullptr;
        m_aHeld.push_back(pRes);
        return dynamic_cast<T*>(pRes);
    }

private:
    std::unique_ptr<CTestApplication> m_pApp;
    std::string m_sOverride;
    std::vector<CRes*> m_aHeld;
};
