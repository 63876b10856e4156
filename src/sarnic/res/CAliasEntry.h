// CAliasEntry.h — one drive alias ("hd0:", "cd0:" ...) and the folders it stands for.
#pragma once
#include <vector>

#include "platform/CString.h"
#include "platform/WinTypes.h"

class CAliasEntry {
public:
    // Parses "NAME:=folder;folder..."; an empty or malformed text leaves the entry invalid.
    explicit CAliasEntry(const CString& sText);

    // Valid when ":=" follows at least one character and at least one character follows it.
    BOOL Parse(const CString& sText);
    BOOL IsValid() const { return m_bValid; }
    // The alias folded to lower case, with its colon and one backslash ("hd0:\").
    const CString& GetName() const { return m_sName; }
    // The folders in order, each ending in a backslash, with the case they were given in.
    const std::vector<CString>& GetDirectories() const { return m_aDirectories; }

private:
    BOOL m_bValid = FALSE;
    CString m_sName;
    std::vector<CString> m_aDirectories;
};
