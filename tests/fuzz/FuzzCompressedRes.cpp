// Hands arbitrary bytes to demand as a resource stored compressed, inflated on demand.
#include <cstddef>
#include <cstdint>

#include "BiffWriter.h"
#include "CAliasEntry.h"
#include "CAliasList.h"
#include "CDimm.h"
#include "CRes.h"
#include "KeyFileWriter.h"
#include "TempFolder.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t nSize)
{
    static CTempFolder s_folder;
    static CAliasList s_aliases;
    static CDimm* s_pDimm = [] {
        s_aliases.AddAlias(new CAliasEntry(("hd0:=" + s_folder.Path().string()).c_str()));
        fixtures::KeyManifest key;
        key.aArchives.push_back({"C.BIF", 0, 0x0001});
        key.aResources.push_back({"PACKED", 1012, 0});
        std::string sKey = (s_folder.Path() / "Sarnic.key").string();
        fixtures::WriteFile(sKey, fixtures::WriteKeyFile(key));
        CDimm* pDimm = new CDimm;
        pDimm->m_pAliases = &s_aliases;
        pDimm->LoadKeyTable(sKey.c_str());
        return pDimm;
    }();
    fixtures::BiffManifest archive;
    archive.aFiles.push_back({0, 1012, fixtures::Bytes(pData, pData + nSize)});
    fixtures::WriteFile((s_folder.Path() / "C.BIF").string(), fixtures::WriteBiff(archive));
    CRes* pRes = s_pDimm->GetResObject(CResRef("PACKED"), 1012, FALSE);
    if (pRes == nullptr)
        return 0;
    pRes->m_bInflateOnDemand = TRUE;
    if (pRes->Demand() != nullptr)
        pRes->Release();
    s_pDimm->ReleaseResObject(pRes);
    return 0;
}
