// CMemINISection.h — a named section of an in-memory INI, its entries in file order.
#pragma once
#include <memory>
#include <vector>

#include "sarnic/res/CMemINIEntry.h"
#include "platform/CString.h"

class CMemINISection {
public:
    explicit CMemINISection(const CString& sName);
    ~CMemINISection();

    // The first entry of that key, compared without regard to case; null when none.
    CMemINIEntry* FindKey(const CString& sKey) const;
    // Sets the value of the key's entry, or appends an entry.
    void SetValue(const CString& sKey, const CString& sValue);
    int GetCount() const { return (int)m_aEntries.size(); }
    CMemINIEntry* GetEntry(int nIndex) const { return m_aEntries[(size_t)nIndex].get(); }

    CString m_sName;

private:
    std::vector<std::unique_ptr<CMemINIEntry>> m_aEntries;
};
