// ImageFixture.h — an application whose override folder holds image files from the image
// writer, listed by a key file with no archive resources.
#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "sarnic/res/CDimm.h"
#include "sarnic/res/CRes.h"
#include "fixtures/ImageWriter.h"
#include "fixtures/KeyFileWriter.h"
#include "support/TestApplication.h"

class CImageFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_pApp = std::make_unique<CTestApplication>();
        m_sOverride = (m_pApp->Folder().Path() / "override").string() + "/";
        std::filesystem::create_directories(m_sOverride);
    }

    CDimm& Dimm() { return m_pApp->App().cDimm; }

    void AddFile(const std::string& sName, const fixtures::Bytes& data)
    {
        ASSERT_TRUE(fixtures::WriteFile(m_sOverride + sName, data));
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

    // The kind the application made for the name and type; null (and a failure) otherwise.
    template <class T> T* Get(const char* pszName, WORD nType)
    {
        CRes* pRes = Dimm().GetResObject(CResRef(pszName), nType, FALSE);
        T* pKind = dynamic_cast<T*>(pRes);
        EXPECT_NE(pKind, nullptr) << pszName;
        return pKind;
    }

    std::unique_ptr<CTestApplication> m_pApp;
    std::string m_sOverride;
};
