// Hands arbitrary bytes to the receiver of a peer's container image, in a world where the
// area AR0100 is loaded; a container it builds leaves the area again.
#include <cstddef>
#include <cstdint>

#include "Tarsen/objects/CGameContainer.h"
#include "support/TestWorld.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t nSize)
{
    static CTestWorld* s_pWorld = [] {
        CTestWorld* pWorld = new CTestWorld;
        pWorld->AddArea("AR0100", 640, 480);
        return pWorld;
    }();
    if (CGameContainer* pContainer = CGameContainer::ReceiveTransfer(pData, (DWORD)nSize))
        pContainer->RemoveFromArea();
    s_pWorld->Objects().Clean();
    return 0;
}
