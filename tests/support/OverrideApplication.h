// OverrideApplication.h — an application of its own over an override folder of fixture
// files; resource objects are taken by name and type, cast to the kind the application made
// for the type, and given back when the object goes.
#pragma once
#include <string>
#include <vector>

#include "sarnic/res/CRes.h"
#include "support/OverrideFolder.h"
#include "support/TestApplication.h"

class COverrideApplication {
public:
    COverrideApplication() : m_folder(m_app.Folder().Path(), m_app.App().cDimm) {}
    ~COverrideApplication()
    {
        for (CRes* pRes : m_aHeld)
            Dimm().ReleaseResObject(pRes);
    }

    CDimm& Dimm() { return m_app.App().cDimm; }
    CTestApplication& Application() { return m_app; }
    // See COverrideFolder: false when the file cannot be written or the key table not loaded.
    bool Add(const std::string& sFileName, const fixtures::Bytes& data) { return m_folder.Add(sFileName, data); }
    bool Load() { return m_folder.Load(); }
    const COverrideFolder& Folder() const { return m_folder; }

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
    CTestApplication m_app;
    COverrideFolder m_folder;
    std::vector<CRes*> m_aHeld;
};
