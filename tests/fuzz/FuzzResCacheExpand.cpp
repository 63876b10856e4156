// Hands arbitrary bytes to the archive cache as a compressed archive to expand.
#include <cstddef>
#include <cstdint>

#include "sarnic/res/CAliasList.h"
#include "sarnic/res/CDimm.h"
#include "sarnic/res/CResCache.h"
#include "platform/Files.h"
#include "fixtures/KeyFileWriter.h"
#include "support/OneArchiveDimm.h"
#include "support/TempFolder.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t nSize)
{
    static CTempFolder s_folder;
    static CAliasList s_aliases;
    static CDimm* s_pDimm = MakeOneArchiveDimm(s_folder, s_aliases, "F.BIF", 0x0002, "ANY");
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
