// Hands arbitrary bytes to the map notes' session frames as a peer sends them: the first byte
// picks a client's request to the host or the host's note to a client, the rest is the
// payload. Notes land on an area whose map is shown, so both the grid and the list paths run.
#include <cstddef>
#include <cstdint>

#include "Tarsen/areas/CGameAreaNotes.h"
#include "Tarsen/messages/CTarsenMessage.h"
#include "support/NotesFixture.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t nSize)
{
    static CNotesWorld* s_pWorld = [] {
        CNotesWorld* pWorld = new CNotesWorld;
        pWorld->World().AddArea("AR0100", 2000, 1500, true);
        pWorld->World().AddArea("AR0200", 640, 480);
        return pWorld;
    }();
    if (nSize == 0)
        return 0;
    CTestWorld& world = s_pWorld->World();
    const bool bRequest = (pData[0] & 1) != 0;
    world.SetMode(bRequest ? CTestWorld::Mode::Host : CTestWorld::Mode::Client);
    CGameArea* pShown = world.Game().GetArea(CResRef("AR0100"));
    pShown->m_pNotes->ShowOnMap();
    world.App().m_cTarsenMessage.OnAreaNote(bRequest ? 1 : 0, pData + 1, (DWORD)(nSize - 1), bRequest ? TRUE : FALSE);
    // Every input starts from no notes.
    world.ClearNetworkCalls();
    for (const char* pszArea : {"AR0100", "AR0200"})
        world.Game().GetArea(CResRef(pszArea))->m_pNotes->RemoveAll();
    return 0;
}
