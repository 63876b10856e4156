// Hands arbitrary bytes to the archive reader as an archive and reads every entry and tile.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "sarnic/res/CAliasList.h"
#include "sarnic/res/CDimm.h"
#include "sarnic/res/CResFile.h"
#include "fixtures/KeyFileWriter.h"
#include "support/OneArchiveDimm.h"
#include "support/TempFolder.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t nSize)
{
    // The folder, alias list and archive table are built once and shared by all inputs; only F.BIF
    // is written anew, before Open reads it.
    static CTempFolder s_folder;
    static CAliasList s_aliases;
    static CDimm* s_pDimm = MakeOneArchiveDimm(s_folder, s_aliases, "F.BIF", 0x0001, "ANY");
    fixtures::WriteFile((s_folder.Path() / "F.BIF").string(), fixtures::Bytes(pData, pData + nSize));
    CResFile* pFile = s_pDimm->GetArchive(0);
    if (pFile == nullptr || !pFile->Open())
        return 0;
    std::vector<BYTE> buffer;
    auto read = [&](DWORD nLocator) {
        DWORD nEntry = pFile->GetEntrySize(nLocator);
        buffer.resize(nEntry + 1);
        pFile->ReadEntry(nLocator, buffer.data(), nEntry, 0);
        // This read starts halfway yet still asks for the full size, so it reaches past the
        // entry's end: from 5 in a 10-byte entry, 10 bytes are wanted and 5 remain.
        pFile->ReadEntry(nLocator, buffer.data(), nEntry, nEntry / 2);
    };
    for (DWORD i = 0; i <= 0x3FFF && i <= nSize / 16 + 1; ++i)
        read(i);
    // The set number sits above the low 14 bits, so tile 5 of set 2 is 0x8005. Asking for t ==
    // nTiles tries one tile too many.
    for (DWORD nSet = 1; nSet <= 63; ++nSet) {
        DWORD nTiles = pFile->GetTileCount(nSet << 14);
        for (DWORD t = 0; t <= nTiles && t <= 0x3FFF && t < 4096; ++t)
            read((nSet << 14) | t);
    }
    pFile->Close();
    return 0;
}
