// Hands arbitrary bytes to demand as a resource stored compressed, inflated on demand.
#include <cstddef>
#include <cstdint>

#include "fixtures/BiffWriter.h"
#include "sarnic/res/CAliasList.h"
#include "sarnic/res/CDimm.h"
#include "sarnic/res/CRes.h"
#include "fixtures/KeyFileWriter.h"
#include "support/OneArchiveDimm.h"
#include "support/TempFolder.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t nSize)
{
    static CTempFolder s_folder;
    static CAliasList s_aliases;
    // Built once and kept for the whole run; later inputs change only the contents of C.BIF.
    static CDimm* s_pDimm = MakeOneArchiveDimm(s_folder, s_aliases, "C.BIF", 0x0001, "PACKED");
    fixtures::BiffManifest archive;
    archive.aFiles.push_back({0, 1012, fixtures::Bytes(pData, pData + nSize)});
    // Rewrites the archive under the name the static CDimm was set up with, before the resource is
    // requested, so that this input's bytes are in place.
    fixtures::WriteFile((s_folder.Path() / "C.BIF").string(), fixtures::WriteBiff(archive));
    CRes* pRes = s_pDimm->GetResObject(CResRef("PACKED"), 1012, FALSE);
    if (pRes == nullptr)
        return 0;
    // Must be set before Demand, so that the input is treated as compressed data.
    pRes->m_bInflateOnDemand = TRUE;
    // Release pairs only with a Demand that gave data; ReleaseResObject pairs with GetResObject
    // and runs either way.
    if (pRes->Demand() != nullptr)
        pRes->Release();
    s_pDimm->ReleaseResObject(pRes);
    return 0;
}
