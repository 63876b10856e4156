// Takes arbitrary bytes as older creature data: an input that does not begin with one of the
// old signatures gets one by its first byte ("CRE V2.1", "CRE V2.0", "CRE V9.2"). The bytes go
// through the creature reader's order (copy, V9.2 patch, V2.0 to V2.1, V2.1 to V2.2) and then
// build a creature, in a world whose master lists the data can name. Every image is refused
// or converted; the input is never written.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "Tarsen/creatures/CGameSprite.h"
#include "support/TestWorld.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t nSize)
{
    static CTestWorld* s_pWorld = [] {
        CTestWorld* pWorld = new CTestWorld;
        pWorld->UseRules(pWorld->Rules()
                             .Row("LISTSPLL", "0", {"0", "1", "0", "0", "0", "0", "0", "SPPR101"})
                             .Row("LISTSPLL", "1", {"0", "1", "0", "0", "0", "0", "0", "**OLD"})
                             .Row("LISTINNT", "0", {"SPIN101"})
                             .Row("LISTINNT", "1", {"SPSONG1"})
                             .Row("LISTSONG", "0", {"SPSONG1"})
                             .Row("LISTSHAP", "0", {"SPSHAP1"}));
        pWorld->Resources().Load();
        return pWorld;
    }();
    if (nSize < 1)
        return 0;
    std::vector<BYTE> aData(pData, pData + nSize);
    static const char* const s_apszOld[] = {"CRE V2.1", "CRE V2.0", "CRE V9.2"};
    bool bOld = false;
    for (const char* pszOld : s_apszOld)
        bOld = bOld || (nSize >= 8 && memcmp(pData, pszOld, 8) == 0);
    if (!bOld) {
        if (aData.size() < 8)
            aData.resize(8, 0);
        memcpy(aData.data(), s_apszOld[pData[0] % 3], 8);
    }
    const std::vector<BYTE> aCopy = aData;
    BYTE nStatus = 0;
    CGameSprite* pSprite = CGameSprite::Create(aData.data(), (DWORD)aData.size(), FALSE, 0, -1, 0, 0, 0xFFFFFF, 0, 0,
                                               0, nStatus);
    if (aData != aCopy)
        __builtin_trap(); // the reader wrote into its caller's bytes
    if (pSprite != nullptr) {
        CGameObject* pObject = nullptr;
        s_pWorld->Objects().Delete(pSprite->GetId(), CGameObjectArray::THREAD_ASYNCH, &pObject, -1);
        delete pSprite;
    }
    return 0;
}
