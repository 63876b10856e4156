// Hands arbitrary bytes to the archive cache as a compressed archive to expand.
#include <cstddef>
#include <cstdint>

#include "CAliasEntry.h"
#include "CAliasList.h"
#include "CDimm.h"
#include "CResCache.h"
#include "Files.h"
#include "KeyFileWriter.h"
#include "TempFolder.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t nSize)
{
    static CTempFolder s_folder;
    static CAliasList s_aliases;
    static CDimm* s_pDimm = [] {
        s_aliases.AddAlias(new CAliasEntry(("hd0:=" + s_folder.Path().string()).c_str()));
        fixtures::KeyManifest key;
        key.aArchives.push_back({"F.BIF", 0, 0x0002});
        key.aResources.push_back({"ANY", 1012, 0});
        std::string sKey = (s_folder.Path() / "Sarnic.key").string();
        fixtures::WriteFile(sKey, fixtures::WriteKeyFile(key));
        CDimm* pDimm = new CDimm;
        pDimm->m_pAliases = &s_aliases;
        pDimm->LoadKeyTable(sKey.c_str());
        return pDimm;
    }();
    fixtures::WriteFile((s_folder.Path() / "F.cbf").string(), fixtures::Bytes(pData, pData + nSize));
    CResCache* pCache = s_pDimm->m_pResCache;
    CString sResolved;
    s_pDimm->CreateDirectoryPath("hd0:\\cache\\F.BIF", sResolved);
    if (pCache->ExpandArchive(0, "hd0:\\F.cbf", "hd0:\\cache\\F.BIF"))
        pCache->ValidateArchive(0);
    DeleteFileA(sResolved);
    pCache->InitCache(""); // forgets the entry and restores the budget
    return 0;
}
