// The party's membership across a session: the host decides it. A client's request ("pR")
// is checked whole by the host before anything changes; the host's order ("pA") is taken
// only from the host. Both carry the six character slots and the waiting characters as
// (player, remote id) pairs, 49 + 8n bytes.
#include "Tarsen/messages/CTarsenMessage.h"

#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/game/COrvGame.h"
#include "Tarsen/objects/CGameObject.h"
#include "Tarsen/screens/world/CScreenWorld.h"
#include "Tarsen/TarsenScreens.h"
#include "sarnic/core/CByteReader.h"
#include "sarnic/core/CByteWriter.h"
#include "sarnic/core/SnUtil.h"

#include <vector>

namespace {

constexpr DWORD PARTYFRAME_PAIR_BYTES = 8;
constexpr DWORD PARTYFRAME_FIXED_BYTES = CORVGAME_MAXCHARACTERS * PARTYFRAME_PAIR_BYTES + 1;

// The pair a peer knows the object by; (0, -1) when it is none or cannot be had.
void WritePartyPair(COrvGame& game, CByteWriter& writer, LONG nId)
{
    LONG nPlayer = 0, nRemote = -1;
    CGameObject* pObject = nullptr;
    CGameObjectArray& objects = game.GetObjectArray();
    if (nId != -1 && objects.GetShareWaiting(nId, CGameObjectArray::THREAD_ASYNCH, &pObject, CORVGAME_PARTY_WAIT_MS) ==
                         CGameObjectArray::SUCCESS) {
        nPlayer = pObject->m_remotePlayerId;
        nRemote = pObject->m_remoteObjectId;
        objects.FreeShare(nId, CGameObjectArray::THREAD_ASYNCH, -1);
    }
    writer.WriteS32(nPlayer);
    writer.WriteS32(nRemote);
}

// A received party state mapped to local ids (-1 where a pair is unknown here).
struct CPartyFrame {
    LONG aSlots[CORVGAME_MAXCHARACTERS] = {-1, -1, -1, -1, -1, -1};
    std::vector<LONG> aWaiting;
    BOOL bUnknown = FALSE; // a pair other than (0, -1) that names nothing here
};

// FALSE for a frame whose size is not what its count says.
BOOL ReadPartyFrame(COrvGame& game, const BYTE* pMessage, DWORD nSize, CPartyFrame& frame)
{
    if (nSize < PARTYFRAME_FIXED_BYTES)
        return FALSE;
    const BYTE nWaiting = pMessage[PARTYFRAME_FIXED_BYTES - 1];
    if ((uint64_t)nSize != PARTYFRAME_FIXED_BYTES + (uint64_t)nWaiting * PARTYFRAME_PAIR_BYTES)
        return FALSE;
    CByteReader reader(pMessage, nSize);
    const auto ReadLocal = [&]() {
        const LONG nPlayer = reader.ReadS32();
        const LONG nRemote = reader.ReadS32();
        LONG nLocal = -1;
        if (nRemote == -1)
            return nLocal;
        if (!game.GetRemoteObjectArray().Find(nPlayer, nRemote, nLocal)) {
            frame.bUnknown = TRUE;
            nLocal = -1;
        }
        return nLocal;
    };
    for (LONG& nSlot : frame.aSlots)
        nSlot = ReadLocal();
    reader.ReadU8();
    for (BYTE n = 0; n < nWaiting; ++n)
        frame.aWaiting.push_back(ReadLocal());
    return !reader.Failed();
}

// The party's state as the peers name it: the six slots' pairs, the count, the waiting pairs.
std::vector<BYTE> BuildPartyFrame(COrvGame& game)
{
    // The count byte carries at most 255 entries; the rest never reach the peers.
    const size_t nWaiting = game.m_aWaitingCharacters.size() < 255 ? game.m_aWaitingCharacters.size() : 255;
    const DWORD dwSize = PARTYFRAME_FIXED_BYTES + (DWORD)nWaiting * PARTYFRAME_PAIR_BYTES;
    std::vector<BYTE> aPayload(dwSize);
    CByteWriter writer(aPayload.data(), aPayload.size());
    for (LONG nId : game.m_aCharacterSlots)
        WritePartyPair(game, writer, nId);
    writer.WriteU8((BYTE)nWaiting);
    for (size_t n = 0; n < nWaiting; ++n)
        WritePartyPair(game, writer, game.m_aWaitingCharacters[n]);
    SN_ASSERT(writer.GetPosition() == dwSize, "cnt == dwSize");
    return aPayload;
}

} // namespace

BOOL CTarsenMessage::SendPartyChange()
{
    COrvGame* pGame = g_pTarsenSarnic != nullptr ? g_pTarsenSarnic->GetObjectGame() : nullptr;
    if (pGame == nullptr)
        return FALSE;
    CNetwork& network = g_pTarsenSarnic->cNetwork;
    if (!network.GetSessionOpen() || !network.GetSessionHosting())
        return FALSE;
    SendSettings(CString());
    const std::vector<BYTE> aPayload = BuildPartyFrame(*pGame);
    return network.SendSpecificMessage(CString(), TO_ALL, TYPE_PARTY, SUBTYPE_PARTY_CHANGE, aPayload.data(),
                                       (DWORD)aPayload.size());
}

BOOL CTarsenMessage::SendPartyChangeRequest()
{
    COrvGame* pGame = g_pTarsenSarnic != nullptr ? g_pTarsenSarnic->GetObjectGame() : nullptr;
    if (pGame == nullptr)
        return FALSE;
    CNetwork& network = g_pTarsenSarnic->cNetwork;
    if (!network.GetSessionOpen())
        return FALSE;
    if (network.GetSessionHosting())
        return SendPartyChange();
    CString sHost;
    if (!network.GetHostPlayerName(sHost) || sHost.IsEmpty())
        return FALSE;
    const std::vector<BYTE> aPayload = BuildPartyFrame(*pGame);
    return network.SendSpecificMessage(sHost, TO_PLAYER, TYPE_PARTY, SUBTYPE_PARTY_CHANGE_REQUEST, aPayload.data(),
                                       (DWORD)aPayload.size());
}

BOOL CTarsenMessage::OnPartyChangeRequest(int nSenderSlot, const BYTE* pMessage, DWORD nSize)
{
    COrvGame* pGame = g_pTarsenSarnic != nullptr ? g_pTarsenSarnic->GetObjectGame() : nullptr;
    if (pGame == nullptr)
        return FALSE;
    CNetwork& network = g_pTarsenSarnic->cNetwork;
    if (!network.GetSessionOpen() || !network.GetSessionHosting())
        return FALSE;
    const DWORD nSenderId = network.GetPlayerID(nSenderSlot);
    CPartyFrame frame;
    if (nSenderId == 0 || !ReadPartyFrame(*pGame, pMessage, nSize, frame)) {
        SnReport(__LINE__, __FILE__, "pR: a party request that does not read whole, or from no player, dropped");
        return FALSE;
    }
    // An unknown pair would read as an empty slot and push a character out of the party.
    if (frame.bUnknown) {
        SnReport(__LINE__, __FILE__, "pR: a party request naming a character unknown here refused");
        return FALSE;
    }
    if (!pGame->ValidatePartyRequest(nSenderId, frame.aSlots, (int)frame.aWaiting.size(), frame.aWaiting.data()))
        return FALSE;
    return pGame->AddRemovePartyMember(frame.aSlots, (int)frame.aWaiting.size(), frame.aWaiting.data());
}

BOOL CTarsenMessage::OnPartyChange(int nSenderSlot, const BYTE* pMessage, DWORD nSize)
{
    COrvGame* pGame = g_pTarsenSarnic != nullptr ? g_pTarsenSarnic->GetObjectGame() : nullptr;
    if (pGame == nullptr)
        return FALSE;
    CNetwork& network = g_pTarsenSarnic->cNetwork;
    CString sHost;
    if (!network.GetSessionOpen() || network.GetSessionHosting() || !network.GetHostPlayerName(sHost) ||
        network.GetPlayerIDByName(sHost) != network.GetPlayerID(nSenderSlot) || network.GetPlayerID(nSenderSlot) == 0) {
        SnReport(__LINE__, __FILE__, "pA: a party change from a player who is not the host dropped");
        return FALSE;
    }
    CPartyFrame frame;
    // The host names at most six waiting characters, as a request may.
    if (!ReadPartyFrame(*pGame, pMessage, nSize, frame) || frame.aWaiting.size() > CORVGAME_MAXCHARACTERS) {
        SnReport(__LINE__, __FILE__, "pA: a party change that does not read whole dropped");
        return FALSE;
    }
    const BOOL bApplied = pGame->AddRemovePartyMember(frame.aSlots, (int)frame.aWaiting.size(), frame.aWaiting.data());
    CScreenWorld* pWorld = ScreenOf<CScreenWorld>();
    if (pWorld != nullptr && g_pTarsenSarnic->GetActiveEngine() == pWorld && pWorld->GetBottomPanelId() != CSCREENWORLD_PANEL_CONTAINER) {
        pGame->m_nWaitingCount = (WORD)frame.aWaiting.size();
        pWorld->m_nListIndex = -1;
    }
    return bApplied;
}
