// ImageFixture.h — an application whose override folder holds image files from the image
// writer, listed by a key file with no archive resources.
#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "fixtures/ImageWriter.h"
#include "sarnic/res/CDimm.h"
#include "sarnic/res/CRes.h"
#include "support/OverrideFolder.h"
#include "support/TestApplication.h"

class CImageFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_pApp = std::make_unique<CTestApplication>();
        m_pFolder = std::make_unique<COverrideFolder>(m_pApp->Folder().Path(), Dimm());
    }

    CDimm& Dimm() { return m_pApp->App().cDimm; }

    void AddFile(const std::string& sName, const fixtures::Bytes& data) { ASSERT_TRUE(m_pFolder->Add(sName, data)); }
    void Load() { ASSERT_TRUE(m_pFolder->Load()); }

    // The kind the application made for the name and type; null (and a failure) otherwise.
    template <class T> T* Get(const char* pszName, WORD nType)
    {
        CRes* pRes = Dimm().GetResObject(CResRef(pszName), nType, FALSE);
        T* pKind = dynamic_cast<T*>(pRes);
        EXPECT_NE(pKind, nullptr) << pszName;
        return pKind;
    }

    std::unique_ptr<CTestApplication> m_pApp;
    std::unique_ptr<COverrideFolder> m_pFolder;
};
