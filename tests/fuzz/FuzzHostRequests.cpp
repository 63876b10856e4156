// Hands the requests a client sends its host (Jr a chapter, XP an area move of a script, mr a
// journey, qr everyone back to the world screen, rR a rest) with payloads from the input to the
// host's handlers, half of the time while a dialogue holds them back. Each record: a byte that
// picks the kind (bits 0-2) and the dialogue (bit 3), a length byte (0-63), then the payload.
// Whatever is held for later must stay within its bounds: a chapter of 0-7 or none, names that
// are resource names, a point inside the largest area.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "Tarsen/messages/CTarsenMessage.h"
#include "Tarsen/screens/chapter/CScreenChapter.h"
#include "Tarsen/screens/worldmap/CScreenWorldMap.h"
#include "Tarsen/scripts/CGameDialog.h"
#include "platform/TimingTest.h"
#include "support/TestWorld.h"
#include "support/WorldScreenFixture.h"

namespace {

constexpr BYTE HOSTREQUEST_KINDS[][2] = {{'J', 'r'}, {'X', 'P'}, {'m', 'r'}, {'q', 'r'}, {'r', 'R'}};

struct CHostRequests {
    CHostRequests()
    {
        world.SetMode(CTestWorld::Mode::Host);
        world.App().m_pScreenWorldMap = &worldMap;
        world.App().m_pScreenChapter = &chapter;
        world.App().m_cTarsenMessage.m_nClientTimeout = 1;
        CGameArea* pArea = world.AddArea("AR0100", 2000, 1500, true);
        world.AddPartyMember(world.AddCreature(pArea, POINT{200, 200}));
    }
    ~CHostRequests()
    {
        world.App().m_pActiveEngine = nullptr;
        world.App().m_pScreenWorldMap = nullptr;
        world.App().m_pScreenChapter = nullptr;
    }
    CTestWorld world;
    CWorldScreenFixture fixture{world};
    CScreenWorldMap worldMap;
    CScreenChapter chapter;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t nSize)
{
    // The machines' clocks are the hand clock, moved only by their own waits: every run of an
    // input sees the same times, and a wait to its deadline costs no time.
    static const bool s_bHandClock = (TimingUseHandClock(TRUE, 1000), TimingSleepsAdvanceHandClock(TRUE), true);
    (void)s_bHandClock;
    static std::unique_ptr<CHostRequests> s_pHost;
    if (s_pHost == nullptr)
        s_pHost = std::make_unique<CHostRequests>();
    size_t nAt = 0;
    while (nAt + 2 <= nSize) {
        CHostRequests& h = *s_pHost;
        const uint8_t nPick = pData[nAt];
        const size_t nLength = std::min<size_t>(pData[nAt + 1] & 63, nSize - nAt - 2);
        const BYTE* pKind = HOSTREQUEST_KINDS[(nPick & 7) % 5];
        h.world.Game().m_nInteractionMode = (nPick & 8) != 0 ? CGAMEDIALOG_MODE : 0xFFFFFFFF;
        std::vector<BYTE> aFrame{0xFF, pKind[0], pKind[1]};
        aFrame.insert(aFrame.end(), pData + nAt + 2, pData + nAt + 2 + nLength);
        h.world.App().m_cTarsenMessage.OnSessionMessage(1, aFrame.data(), (DWORD)aFrame.size());
        h.fixture.m_screen.RunPendingHostActions();
        nAt += 2 + nLength;
        const CScreenWorld& screen = h.fixture.m_screen;
        if (screen.m_bChapterPending && screen.m_nPendingChapter > 7)
            __builtin_trap();
        if (screen.m_sTransitionArea.GetLength() > 8 || screen.m_sTransitionEntry.GetLength() > 32)
            __builtin_trap();
        if (screen.m_bTransitionPending && (screen.m_ptTransition.x < 0 || screen.m_ptTransition.y < 0 ||
                                            screen.m_ptTransition.x >= 5120 || screen.m_ptTransition.y >= 3840))
            __builtin_trap();
        if (!h.world.Network().GetSessionOpen() || h.world.App().m_pActiveEngine != nullptr) {
            s_pHost.reset();
            s_pHost = std::make_unique<CHostRequests>();
        }
    }
    s_pHost->world.ClearNetworkCalls();
    return 0;
}
