// Hands a host a client's fire-projectile frame of any projectile number, point, height,
// target and extra byte, fired by a creature the client controls in a fixed area, then runs
// the area for 100 updates: whatever is made flies, arrives or is removed, and a skip of game
// time clears what is left. Creature spawning from a client is refused. A choice byte puts
// either coordinate on an extreme (the 32-bit ends, just past an edge of the area, far out),
// which random bytes would seldom hit: bursts, cones, volleys and columns aimed there must
// still clamp their counts and end. Bytes past the input's fields trail the frame.
#include <algorithm>
#include <climits>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "Tarsen/messages/CMessageDispatcher.h"
#include "Tarsen/messages/CMessageFireProjectile.h"
#include "Tarsen/objects/CGameAIBase.h"
#include "Tarsen/objects/CGameRemoteObjectArray.h"
#include "support/MessageFrames.h"
#include "support/TestWorld.h"

namespace {

constexpr LONG CLIENT_OBJECT = 0x20002;
constexpr size_t INPUT_BYTES = 17; // type 2, x 4, y 4, height 4, extra 1, target choice 1, extremes 1
constexpr size_t TRAILING_BYTES = 32; // at most this many past the fields trail the frame
constexpr LONG AREA_WIDTH = 1200;
constexpr LONG AREA_HEIGHT = 900;

// Choice 0 keeps the value read; the others stand for the extremes.
LONG Extreme(BYTE nChoice, LONG nRead, LONG nEdge)
{
    switch (nChoice & 7) {
    case 1: return INT32_MIN;
    case 2: return INT32_MAX;
    case 3: return -1;
    case 4: return nEdge;          // just past the last pixel
    case 5: return nEdge * 1000;   // far outside
    case 6: return -nEdge * 1000;
    case 7: return 0;
    default: return nRead;
    }
}

LONG ReadS32(const uint8_t* p)
{
    uint32_t n = 0;
    for (int i = 3; i >= 0; --i)
        n = (n << 8) | p[i];
    return (LONG)n;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t nSize)
{
    static LONG s_nFirer = -1;
    static LONG s_nTarget = -1;
    static CGameArea* s_pArea = nullptr;
    static CTestWorld* s_pWorld = [] {
        CTestWorld* pWorld = new CTestWorld;
        pWorld->SetMode(CTestWorld::Mode::Host);
        for (int nSlot = 0; nSlot < 2; ++nSlot)
            pWorld->Game().m_cMultiplayerSettings.SetPlayerID(nSlot, pWorld->Network().GetRawPlayerID(nSlot));
        s_pArea = pWorld->AddArea("AR0100", AREA_WIDTH, AREA_HEIGHT);
        s_pArea->m_pGame = &pWorld->Game();
        s_pArea->m_bLoaded = TRUE;
        s_nFirer = pWorld->AddCreature(s_pArea, {300, 300});
        s_nTarget = pWorld->AddCreature(s_pArea, {700, 500});
        return pWorld;
    }();
    if (nSize < INPUT_BYTES)
        return 0;
    CGameRemoteObjectArray& remote = s_pWorld->Game().GetRemoteObjectArray();
    remote.Clean();
    remote.Add((LONG)CTestWorld::CLIENT_PLAYER, CLIENT_OBJECT, s_nFirer, FALSE);
    CGameAIBase* pFirer = s_pWorld->Get<CGameAIBase>(s_nFirer);
    pFirer->m_remotePlayerId = (LONG)CTestWorld::CLIENT_PLAYER;
    pFirer->m_remoteObjectId = CLIENT_OBJECT;

    const WORD nNumber = (WORD)(pData[0] | (pData[1] << 8));
    const POINT pt{Extreme(pData[16], ReadS32(pData + 2), AREA_WIDTH),
                   Extreme((BYTE)(pData[16] >> 3), ReadS32(pData + 6), AREA_HEIGHT)};
    const LONG nHeight = ReadS32(pData + 10);
    const LONG nTarget = (pData[15] & 1) != 0 ? s_nTarget : -1;
    CMessageFireProjectile message((WORD)(nNumber - 1), nTarget, pt, nHeight, s_nFirer, 0, pData[14]);
    std::vector<BYTE> aFrame = MarshalFrame(message);
    if (!aFrame.empty())
        aFrame.insert(aFrame.end(), pData + INPUT_BYTES, pData + std::min(nSize, INPUT_BYTES + TRAILING_BYTES));
    if (!aFrame.empty())
        s_pWorld->App().m_cMessageDispatcher.ReceiveFrame(1, aFrame.data(), (DWORD)aFrame.size());
    s_pWorld->Pump();
    for (DWORD n = 0; n < 100; ++n) {
        ++s_pWorld->App().m_nUpdateCount;
        s_pArea->AIUpdate();
        s_pWorld->Pump();
    }
    s_pArea->CompressTime(901);
    s_pWorld->Pump();
    s_pWorld->ClearMessages();
    s_pWorld->ClearNetworkCalls();
    return 0;
}
