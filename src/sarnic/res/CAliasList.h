// CAliasList.h — the application's path aliases, from the [Alias] settings.
#pragma once
#include <vector>

#include "platform/CString.h"
#include "platform/WinTypes.h"

class CAliasEntry;

class CAliasList {
public:
    CAliasList() = default;
    ~CAliasList();
    CAliasList(const CAliasList&) = delete;
    CAliasList& operator=(const CAliasList&) = delete;

    // Takes a valid entry into the list (which then owns it) and answers its valid flag;
    // an invalid entry stays the caller's to delete.
    BOOL AddAlias(CAliasEntry* pEntry);
    void RemoveAll();
    int GetCount() const { return (int)m_aEntries.size(); }

    // The real path of an aliased path: the first alias the path begins with (without regard
    // to case) decides; of its folders the first that holds the file (or is a non-empty
    // folder) wins, the last is taken unchecked. A path without an alias that starts with
    // ".\" is made absolute from the game-data folder. FALSE for any other path: the caller
    // then uses it unchanged.
    BOOL ResolveFileName(const CString& sPath, CString& sResolved) const;

private:
    std::vector<CAliasEntry*> m_aEntries;
};
