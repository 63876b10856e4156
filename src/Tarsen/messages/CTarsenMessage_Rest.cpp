// The host's rest told to every player ("rA"). The host alone passes the time
// and heals; a client only marks its members rested, so the two machines' rest clocks agree.
#include "Tarsen/messages/CTarsenMessage.h"

#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/game/COrvGame.h"
#include "platform/Log.h"
#include "sarnic/core/CByteReader.h"
#include "sarnic/core/CByteWriter.h"
#include "sarnic/network/CNetwork.h"

namespace {

constexpr DWORD REST_ANNOUNCE_BYTES = 6;

} // namespace

BOOL CTarsenMessage::SendRestAnnounce(LONG nRate, BOOL bQuiet, BYTE bHeal)
{
    CNetwork& network = g_pTarsenSarnic->cNetwork;
    if (!network.GetSessionOpen() || !network.GetSessionHosting())
        return FALSE;
    BYTE aPayload[REST_ANNOUNCE_BYTES];
    CByteWriter writer(aPayload, sizeof(aPayload));
    writer.WriteS32(nRate);
    writer.WriteU8(bQuiet ? 1 : 0);
    writer.WriteU8(bHeal != 0 ? 1 : 0);
    return network.SendSpecificMessage(CString(), TO_ALL, TYPE_REST, SUBTYPE_REST_ANNOUNCE, aPayload, sizeof(aPayload));
}

BOOL CTarsenMessage::OnRestAnnounce(int nSenderSlot, const BYTE* pMessage, DWORD nSize)
{
    COrvGame* pGame = g_pTarsenSarnic->GetObjectGame();
    CNetwork& network = g_pTarsenSarnic->cNetwork;
    if (pGame == nullptr || !network.GetSessionOpen() || network.GetSessionHosting())
        return FALSE;
    CByteReader reader(pMessage, nSize);
    const LONG nRate = reader.ReadS32();
    const BYTE nQuiet = reader.ReadU8();
    reader.ReadU8(); // the heal flag: the host heals, and its hit points reach us
                     // with its creatures
    if (reader.Failed() || nSize != REST_ANNOUNCE_BYTES)
        return FALSE;
    if (nRate < 1) {
        LogPrintf("rA: rest announcement of player slot %d with rate %d refused\n", nSenderSlot, (int)nRate);
        return FALSE;
    }
    pGame->m_bRunningRestAnnounce = 1;
    pGame->Rest(nRate, nQuiet != 0);
    pGame->m_bRunningRestAnnounce = 0;
    return TRUE;
}
