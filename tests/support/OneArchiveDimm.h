// OneArchiveDimm.h — a resource manager for fuzzers: hd0: is a temporary folder and the key
// file lists one archive with one resource of type 2DA at locator 0. Made once per process.
#pragma once
#include <string>

#include "sarnic/res/CAliasEntry.h"
#include "sarnic/res/CAliasList.h"
#include "sarnic/res/CDimm.h"
#include "fixtures/KeyFileWriter.h"
#include "support/TempFolder.h"

inline CDimm* MakeOneArchiveDimm(const CTempFolder& folder, CAliasList& aliases, const char* pszArchive, WORD nFlags,
                                 const char* pszResource)
{
    aliases.AddAlias(new CAliasEntry(("hd0:=" + folder.Path().string()).c_str()));
    fixtures::KeyManifest key;
    key.aArchives.push_back({pszArchive, 0, nFlags});
    key.aResources.push_back({pszResource, 1012, 0});
    std::string sKey = (folder.Path() / "Sarnic.key").string();
    fixtures::WriteFile(sKey, fixtures::WriteKeyFile(key));
    CDimm* pDimm = new CDimm;
    pDimm->m_pAliases = &aliases;
    pDimm->LoadKeyTable(sKey.c_str());
    return pDimm;
}
