// Hands arbitrary bytes to the dialogue reader as a dialogue file, compiled against the sample
// set's full id lists, in a world with the world screen and an initiator; what loads is shown
// from its first state and its first reply shown as chosen.
#include <cstddef>
#include <cstdint>

#include "Tarsen/screens/world/CScreenWorld.h"
#include "Tarsen/scripts/CGameDialog.h"
#include "Tarsen/ui/CUIControlTextDisplay.h"
#include "support/SampleIdLists.h"
#include "support/TestWorld.h"
#include "support/WorldScreenFixture.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t nSize)
{
    static CTestWorld* s_pWorld = [] {
        CTestWorld* pWorld = new CTestWorld;
        if (!LoadSampleIdLists(pWorld->Resources().Application()))
            __builtin_trap();
        return pWorld;
    }();
    static CScreenWorld* s_pScreen = &(new CWorldScreenFixture(*s_pWorld))->m_screen;
    static CGameArea* s_pArea = s_pWorld->AddArea("AR0100", 2000, 1500, true);
    static const LONG s_nOwner = s_pWorld->AddCreature(s_pArea, {100, 100});
    CGameDialog& dialog = s_pScreen->m_cDialog;
    if (dialog.Parse(pData, (DWORD)nSize, s_nOwner, s_nOwner) && dialog.GetStateCount() > 0) {
        CGameAIBase* pOwner = s_pWorld->Get<CGameAIBase>(s_nOwner);
        dialog.EnterState(0, pOwner, 1);
        dialog.UpdateReplyColours();
        dialog.GetState(0)->ShowChosenReply(0, 0, CString("Hero"));
    }
    dialog.Reset();
    s_pScreen->m_pMessageDisplay->RemoveAll();
    return 0;
}
