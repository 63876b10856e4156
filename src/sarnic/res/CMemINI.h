// CMemINI.h — an INI-style text resource (type INI) read once into sections of key/value
// strings, looked up by section and key without regard to case.
#pragma once
#include <memory>
#include <vector>

#include "sarnic/res/CMemINISection.h"
#include "sarnic/res/CResRef.h"
#include "platform/CString.h"

constexpr WORD CMEMINI_RESTYPE = 2050;
// Sections and entries per section past these are dropped: look-ups are linear and the
// counts come from the data.
constexpr int CMEMINI_MAX_SECTIONS = 4096;
constexpr int CMEMINI_MAX_ENTRIES = 4096;

class CMemINI {
public:
    CMemINI();
    ~CMemINI();
    CMemINI(const CMemINI&) = delete;
    CMemINI& operator=(const CMemINI&) = delete;

    // Replaces the contents by the named resource's; the key lines stored, 0 when nothing
    // was read. A missing resource is logged unless its name begins with "AR" (areas
    // without one are common).
    int Load(const CResRef& resRef);
    // Replaces the contents by those of the text; the key lines stored. pszName names the
    // text in the one line logged when sections or entries are dropped.
    int ParseText(const char* pText, DWORD nSize, LPCSTR pszName = "");

    // The first section of that name (without regard to case), which becomes current.
    CMemINISection* FindSection(const CString& sName);
    // The current section when it has that name, else the first of that name (made current).
    CMemINIEntry* FindEntry(const CString& sSection, const CString& sKey);
    void RemoveAll();
    int GetSectionCount() const { return (int)m_aSections.size(); }

private:
    std::vector<std::unique_ptr<CMemINISection>> m_aSections;
    CMemINISection* m_pCurrent = nullptr;
};
