// The settings kinds: the host's block ("MS"), the lock kinds ("Ml", "Ma") and the requests
// of type 'M' with which a client asks the host for a change. The kinds table has checked
// the direction, the exact size and the leader permission before a handler runs; what is
// left here is each kind's own rule (who controls a character, which values are valid).
#include "Tarsen/messages/CTarsenMessage.h"

#include "Include/TarsenGlobals.h"
#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/game/COrvGame.h"
#include "Tarsen/screens/multiplayer/CScreenMultiPlayer.h"
#include "sarnic/core/CByteReader.h"
#include "sarnic/core/CByteWriter.h"
#include "sarnic/core/SnUtil.h"
#include "platform/Log.h"
#include "platform/Timing.h"
#include "Tarsen/TarsenScreens.h"

namespace {

// Carries the multiplayer settings between host and clients as messages of type 'M'. Client
// requests are packed into small fixed payloads and leave through SendToHost; the host's lock
// messages leave through HostToAll. On arrival a handler unpacks the payload with CRequest, checks
// the values and changes the current game's CMultiplayerSettings. Several host handlers then call
// SendSettings, so that the whole block, not the single change, brings the clients up to date.
// Payload layouts are written and read field by field, so a sender and its handler must change
// together.
constexpr BYTE TYPE_SETTINGS = 'M';
// Bytes in front of the payload of a received message. The senders here pass the payload alone,
// while the handlers get the message with these bytes and must step over them.
constexpr DWORD HEADER = 3;
constexpr int CURSOR_ARBITRATION = 4;
constexpr LONG MULTIPLAYER_MODE_ARBITRATION = 1;

// A null result covers both a missing application and a closed session, so a caller that tests the
// pointer needs no further check before using the network.
CNetwork* OpenNetwork()
{
    return g_pTarsenSarnic != nullptr && g_pTarsenSarnic->cNetwork.GetSessionOpen() ? &g_pTarsenSarnic->cNetwork
                                                                                    : nullptr;
}

// A request to the host: FALSE without a session, on the host, or without the host's name.
BOOL SendToHost(BYTE nSubType, const BYTE* pPayload, DWORD nSize)
{
    CNetwork* pNetwork = OpenNetwork();
    CString sHost;
    if (pNetwork == nullptr || pNetwork->GetSessionHosting() || !pNetwork->GetHostPlayerName(sHost) ||
        sHost.IsEmpty())
        return FALSE;
    return pNetwork->SendSpecificMessage(sHost, CTarsenMessage::TO_PLAYER, TYPE_SETTINGS, nSubType, pPayload, nSize);
}

BOOL SendByteToHost(BYTE nSubType, BYTE nValue)
{
    return SendToHost(nSubType, &nValue, 1);
}

// The host's counterpart of SendToHost: FALSE on a client or without a session. The empty name
// goes with TO_ALL.
BOOL HostToAll(BYTE nSubType, const BYTE* pPayload, DWORD nSize)
{
    CNetwork* pNetwork = OpenNetwork();
    if (pNetwork == nullptr || !pNetwork->GetSessionHosting())
        return FALSE;
    return pNetwork->SendSpecificMessage(CString(), CTarsenMessage::TO_ALL, TYPE_SETTINGS, nSubType, pPayload, nSize);
}

// FNV-1a of the block: short enough for a log line, and equal blocks log equal digests.
DWORD Digest(const BYTE* pData, DWORD nSize)
{
    // The 32-bit FNV offset basis, also the digest of an empty block (811c9dc5). The
    // multiplication is meant to wrap at 32 bits. Different digests prove different blocks; equal
    // ones only make equality very likely.
    DWORD nHash = 2166136261u;
    for (DWORD i = 0; i < nSize; ++i)
        nHash = (nHash ^ pData[i]) * 16777619u;
    return nHash;
}

// Null while no game exists. The pointer leads into the game object, so it must not be kept beyond
// that game's life.
CMultiplayerSettings* Settings()
{
    COrvGame* pGame = Game();
    return pGame != nullptr ? &pGame->m_cMultiplayerSettings : nullptr;
}

// FALSE on a client but also without an open session, so a negative answer alone does not prove
// that this machine is a client.
BOOL Hosting()
{
    CNetwork* pNetwork = OpenNetwork();
    return pNetwork != nullptr && pNetwork->GetSessionHosting();
}

// The payload of a message the table has sized, and the settings it acts on.
struct CRequest {
    CByteReader reader;
    CMultiplayerSettings* pSettings;
    // Needs nSize to be at least HEADER: the subtraction is unsigned, and 2 - 3 would give the
    // reader a length of 4294967295. pSettings may be null, so handlers test it before using it.
    CRequest(const BYTE* pMessage, DWORD nSize)
        : reader(pMessage + HEADER, nSize - HEADER), pSettings(Settings())
    {
    }
};

} // namespace

// Host only; an empty name sends the block to everyone. Handlers call it after their change, since
// the block is marshalled from the settings as they are at that moment.
BOOL CTarsenMessage::SendSettings(const CString& sPlayerName)
{
    CNetwork* pNetwork = OpenNetwork();
    CMultiplayerSettings* pSettings = Settings();
    if (pNetwork == nullptr || !pNetwork->GetSessionHosting() || pSettings == nullptr)
        return FALSE;
    BYTE* pData = nullptr;
    DWORD nSize = 0;
    // Marshal hands over an array that this method owns; it must live through both the digest and
    // the send, and is freed below on the single way out.
    pSettings->Marshal(&pData, &nSize);
    // Both ends log the block's digest: two machines agree when the lines match.
    LogPrintf("Network: settings block %08x sent to %s\n", Digest(pData, nSize),
              sPlayerName.IsEmpty() ? "all" : sPlayerName.GetString());
    // To all includes the players still joining: they need the block to be admitted.
    const BOOL bSent = pNetwork->SendSpecificMessage(sPlayerName, sPlayerName.IsEmpty() ? CHAT_TO_ALL : TO_PLAYER,
                                                     TYPE_SETTINGS, 'S', pData, nSize);
    delete[] pData;
    return bSent;
}

BOOL CTarsenMessage::SendPermissionRequest(const CString& sPlayerName, int nPermission, BYTE bValue)
{
    CNetwork* pNetwork = OpenNetwork();
    BYTE aPayload[9];
    CByteWriter writer(aPayload, sizeof(aPayload));
    // Nine bytes: player id, permission, value. Id 0 stands for the default set, which an empty
    // name selects. Without a network the payload is still built, and SendToHost then refuses it.
    writer.WriteU32(pNetwork != nullptr && !sPlayerName.IsEmpty() ? pNetwork->FindPlayerIDByName(sPlayerName, FALSE) : 0);
    writer.WriteU32((DWORD)nPermission);
    writer.WriteU8(bValue);
    return SendToHost('p', aPayload, sizeof(aPayload));
}

// The id fills its place in the layout, but the host's handler goes by the sender's slot, so a
// player cannot ready another one this way.
BOOL CTarsenMessage::SendPlayerReadyRequest(DWORD nPlayerId, BYTE bReady)
{
    BYTE aPayload[5];
    CByteWriter writer(aPayload, sizeof(aPayload));
    writer.WriteU32(nPlayerId);
    writer.WriteU8(bReady);
    return SendToHost('y', aPayload, sizeof(aPayload));
}

BOOL CTarsenMessage::SendCharacterControlRequest(const CString& sPlayerName, int nCharacterSlot, BOOL bBroadcast,
                                                 BOOL bAskPortraits)
{
    CNetwork* pNetwork = OpenNetwork();
    BYTE aPayload[10];
    CByteWriter writer(aPayload, sizeof(aPayload));
    writer.WriteU32((DWORD)nCharacterSlot);
    // Id 0, from an empty name, asks for the character to have no controlling player: the host's
    // handler turns it into player slot -1.
    writer.WriteU32(pNetwork != nullptr && !sPlayerName.IsEmpty() ? pNetwork->FindPlayerIDByName(sPlayerName, FALSE) : 0);
    writer.WriteU8(bBroadcast ? 1 : 0);
    writer.WriteU8(bAskPortraits ? 1 : 0);
    return SendToHost('c', aPayload, sizeof(aPayload));
}

// Takes effect only if the host has the sender down as the controller of this character slot.
BOOL CTarsenMessage::SendCharacterReadyRequest(int nCharacterSlot, BYTE bReady)
{
    BYTE aPayload[5];
    CByteWriter writer(aPayload, sizeof(aPayload));
    writer.WriteU32((DWORD)nCharacterSlot);
    writer.WriteU8(bReady);
    return SendToHost('r', aPayload, sizeof(aPayload));
}

// The order matters: the receiver compares nFirst with m_nHiddenValue and nSecond with
// m_bHiddenSwitch.
BOOL CTarsenMessage::SendSettingsResendRequest(DWORD nFirst, DWORD nSecond)
{
    BYTE aPayload[8];
    CByteWriter writer(aPayload, sizeof(aPayload));
    writer.WriteU32(nFirst);
    writer.WriteU32(nSecond);
    return SendToHost('6', aPayload, sizeof(aPayload));
}

BOOL CTarsenMessage::SendImportingRequest(BYTE nBits)
{
    return SendByteToHost('i', nBits);
}

// TRUE means that the request went out, not that an answer came: a session that closes during the
// wait also ends in TRUE. With bWait set, the call holds its thread until the host's 'N' arrives
// or the session closes.
BOOL CTarsenMessage::SendNightmareModeRequest(BYTE bWait)
{
    if (!SendToHost('n', nullptr, 0))
        return FALSE;
    if (!bWait)
        return TRUE;
    // Needs no null test: SendToHost has just succeeded, which takes an application and an open
    // session.
    CNetwork& network = g_pTarsenSarnic->cNetwork;
    CString sHost;
    network.GetHostPlayerName(sHost);
    // Taken before the wait, so that the answer can be matched against the host that was asked.
    const int nHostSlot = network.GetHostSlot();
    // No time limit: the flag decides the game's treasure, and a lost host closes the session.
    while (network.GetSessionOpen() && !network.PeekSpecificMessage(sHost, TYPE_SETTINGS, 'N')) {
        // Keeps serving the other players' requests meanwhile. The polled kinds include 'n' but
        // not 'N', so this call does not take the awaited answer out of the queue.
        PollPendingMessages();
        if (m_fnWaitPass)
            m_fnWaitPass();
        g_pTarsenSarnic->RequestDraw();
        SleepEx(WAIT_PASS_MS, FALSE);
    }
    if (!network.GetSessionOpen())
        return TRUE;
    DWORD nSize = 0;
    // The fetched message belongs to this method and is freed even when it is not applied;
    // delete[] on null does nothing.
    BYTE* pMessage = network.FetchSpecificMessage(sHost, TYPE_SETTINGS, 'N', nSize);
    // The host may have changed meanwhile: only the one asked answers.
    if (pMessage != nullptr && !network.GetSessionHosting() && network.GetHostSlot() == nHostSlot)
        OnSessionMessage(nHostSlot, pMessage, nSize);
    delete[] pMessage;
    return TRUE;
}

BOOL CTarsenMessage::SendNightmareMode(const CString& sPlayerName)
{
    COrvGame* pGame = Game();
    CNetwork* pNetwork = OpenNetwork();
    if (pNetwork == nullptr || !pNetwork->GetSessionHosting() || pGame == nullptr)
        return FALSE;
    BYTE aPayload[4];
    CByteWriter writer(aPayload, sizeof(aPayload));
    // Reduced to 0 or 1: any mode value other than 1 is sent as off.
    writer.WriteU32(pGame->m_nNightmareMode == 1 ? 1 : 0);
    // A joining player hears it before it is shown.
    const DWORD dwFlags = (sPlayerName.IsEmpty() ? TO_ALL : TO_PLAYER) | CNetwork::SEND_INVISIBLE_PLAYERS;
    return pNetwork->SendSpecificMessage(sPlayerName, dwFlags, TYPE_SETTINGS, 'N', aPayload, sizeof(aPayload));
}

BOOL CTarsenMessage::OnNightmareMode(int nSenderSlot, const BYTE* pMessage, DWORD nSize)
{
    CNetwork* pNetwork = OpenNetwork();
    COrvGame* pGame = Game();
    // Taken on a client only, and only from the host's slot. A negative sender is refused before
    // the comparison, so it cannot match a host lookup that finds no slot.
    if (pNetwork == nullptr || pNetwork->GetSessionHosting() || pGame == nullptr || nSize < HEADER + 4 ||
        nSenderSlot < 0 || nSenderSlot != pNetwork->FindPlayerLocationByID(pNetwork->m_nHostPlayerId, FALSE))
        return FALSE;
    // Only the first byte counts; any other value than 0 is the mode on, as the host's own 1.
    const LONG nMode = pMessage[HEADER] != 0 ? 1 : 0;
    // The game and its options each hold a copy of the mode; both are set so that they agree.
    pGame->m_nNightmareMode = nMode;
    pGame->m_cOptions.m_bNightmareMode = nMode;
    return TRUE;
}

BOOL CTarsenMessage::OnNightmareModeRequest(int nSenderSlot, const BYTE* /*pMessage*/, DWORD /*nSize*/)
{
    CNetwork* pNetwork = OpenNetwork();
    if (pNetwork == nullptr || !pNetwork->GetSessionHosting() || nSenderSlot < 0)
        return FALSE;
    CString sName;
    pNetwork->GetPlayerName(nSenderSlot, sName);
    // The name must not be empty here: SendNightmareMode reads an empty name as "everyone", and
    // the answer is for the asker alone.
    return !sName.IsEmpty() && SendNightmareMode(sName);
}

BOOL CTarsenMessage::SendRestrictStoresRequest(BYTE bRestrict)
{
    return SendByteToHost('9', bRestrict);
}

BOOL CTarsenMessage::SendListenToJoinRequest(BYTE bListen)
{
    return SendByteToHost('j', bListen);
}

BOOL CTarsenMessage::SendCharacterStatusSignal(SHORT nCharacterSlot, BYTE nStatus)
{
    BYTE aPayload[3];
    CByteWriter writer(aPayload, sizeof(aPayload));
    // The sign survives the trip: -1 travels as 65535, and the handler's cast back to SHORT makes
    // it -1 again, which it refuses.
    writer.WriteU16((WORD)nCharacterSlot);
    writer.WriteU8(nStatus);
    return SendToHost('s', aPayload, sizeof(aPayload));
}

BOOL CTarsenMessage::SendArbitrationLockRequest(BYTE bLocked)
{
    return SendByteToHost('L', bLocked);
}

// Two bytes, lock then reason, sent by the host to all; OnArbitrationLockStatus reads them in the
// same order.
BOOL CTarsenMessage::SendArbitrationLockStatus(BYTE bLocked, BYTE nReason)
{
    const BYTE aPayload[2] = {bLocked, nReason};
    return HostToAll('l', aPayload, sizeof(aPayload));
}

BOOL CTarsenMessage::SendArbitrationLockAllowInput(BYTE bAllow)
{
    return HostToAll('a', &bAllow, 1);
}

BOOL CTarsenMessage::OnSettingsDemand(int nSenderSlot, const BYTE*, DWORD)
{
    CString sName;
    if (nSenderSlot < 0)
        return FALSE;
    g_pTarsenSarnic->cNetwork.GetPlayerName(nSenderSlot, sName);
    // An empty name would make SendSettings send the block to everyone instead of the one who
    // asked.
    return !sName.IsEmpty() && SendSettings(sName);
}

BOOL CTarsenMessage::OnSettings(int, const BYTE* pMessage, DWORD nSize)
{
    CMultiplayerSettings* pSettings = Settings();
    // Unmarshal gets the whole message, header included, although Marshal produces the block
    // without one.
    if (pSettings == nullptr || !pSettings->Unmarshal(pMessage, nSize))
        return FALSE;
    // Hashes what follows the header, the same bytes the host hashed before sending; with the
    // header included the two log lines could not match.
    LogPrintf("Network: settings block %08x received\n", Digest(pMessage + HEADER, nSize - HEADER));
    return TRUE;
}

BOOL CTarsenMessage::OnPermissionRequest(int, const BYTE* pMessage, DWORD nSize)
{
    CRequest request(pMessage, nSize);
    const DWORD nId = request.reader.ReadU32();
    const DWORD nPermission = request.reader.ReadU32();
    const BYTE bValue = request.reader.ReadU8();
    // The permission is compared unsigned, so one test covers both ends: a -1 from the sender
    // reads as 4294967295 and is refused.
    if (request.pSettings == nullptr || request.reader.Failed() ||
        nPermission >= (DWORD)CMultiplayerSettings::TOTAL_PERMISSIONS)
        return FALSE;
    CNetwork& network = g_pTarsenSarnic->cNetwork;
    // An id not in the session names the default set.
    const int nSlot = nId != 0 ? network.FindPlayerLocationByID(nId, FALSE) : -1;
    // When the player named is this machine's own, the game's own permission set is changed too,
    // on host and client alike. Game() cannot be null here, since request.pSettings was found
    // through it.
    if (nId != 0 && nId == network.m_nLocalPlayerId.load())
        Game()->m_cPermissions.SetPermission((int)nPermission, bValue);
    // The host goes through the settings' own setter; a client writes straight into the set for
    // the slot, and when there is none the message still counts as handled.
    if (Hosting()) {
        request.pSettings->SetPermission(nSlot, (int)nPermission, bValue != 0, TRUE);
    } else if (CGamePermission* pSet = request.pSettings->GetPermissionSet(nSlot)) {
        pSet->SetPermission((int)nPermission, bValue);
    }
    return TRUE;
}

BOOL CTarsenMessage::OnPlayerReadyRequest(int nSenderSlot, const BYTE* pMessage, DWORD nSize)
{
    CRequest request(pMessage, nSize);
    request.reader.ReadU32(); // the id named: a player readies only itself
    const BYTE bReady = request.reader.ReadU8();
    // The id comes from the slot the message arrived on; 0 means that the slot holds no player.
    const DWORD nSender = g_pTarsenSarnic->cNetwork.GetPlayerID(nSenderSlot);
    if (request.pSettings == nullptr || request.reader.Failed() || nSender == 0)
        return FALSE;
    request.pSettings->SetPlayerReady(nSender, bReady != 0, TRUE);
    return TRUE;
}

BOOL CTarsenMessage::OnCharacterControlRequest(int, const BYTE* pMessage, DWORD nSize)
{
    CRequest request(pMessage, nSize);
    const DWORD nCharacter = request.reader.ReadU32();
    const DWORD nId = request.reader.ReadU32();
    const BYTE bBroadcast = request.reader.ReadU8();
    const BYTE bAskPortraits = request.reader.ReadU8();
    if (request.pSettings == nullptr || request.reader.Failed() ||
        nCharacter >= (DWORD)CMultiplayerSettings::MAX_CHARACTERS)
        return FALSE;
    const int nPlayerSlot = nId != 0 ? g_pTarsenSarnic->cNetwork.FindPlayerLocationByID(nId, FALSE) : -1;
    if (!Hosting())
        return FALSE; // a client takes controllers from the block only
    // The change comes before the block is sent, so every player receives the new controller. A
    // slot of -1 leaves the character without one.
    request.pSettings->SetCharacterControlledByPlayer((int)nCharacter, nPlayerSlot, bBroadcast, bAskPortraits);
    SendSettings(CString());
    return TRUE;
}

BOOL CTarsenMessage::OnCharacterReadyRequest(int nSenderSlot, const BYTE* pMessage, DWORD nSize)
{
    CRequest request(pMessage, nSize);
    const DWORD nCharacter = request.reader.ReadU32();
    const BYTE bReady = request.reader.ReadU8();
    // Only the controlling player may ready a character. A sender slot of -1 must fail first,
    // because a character without a controller may hold -1 as well and would match.
    if (request.pSettings == nullptr || request.reader.Failed() ||
        nCharacter >= (DWORD)CMultiplayerSettings::MAX_CHARACTERS || nSenderSlot < 0 ||
        request.pSettings->GetCharacterControlledByPlayer((int)nCharacter) != nSenderSlot || !Hosting())
        return FALSE;
    request.pSettings->SetCharacterReady((int)nCharacter, bReady != 0, TRUE);
    LogPrintf("Network: slot %u %s at the request of player slot %d\n", (unsigned)nCharacter,
              bReady != 0 ? "ready" : "not ready", nSenderSlot);
    SendSettings(CString());
    return TRUE;
}

BOOL CTarsenMessage::OnSettingsResendRequest(int nSenderSlot, const BYTE* pMessage, DWORD nSize)
{
    CRequest request(pMessage, nSize);
    const DWORD nFirst = request.reader.ReadU32();
    const DWORD nSecond = request.reader.ReadU32();
    // Only a player of the session lowers the shared values.
    if (request.reader.Failed() || nSenderSlot < 0 || Game() == nullptr)
        return FALSE;
    CGameOptions& options = Game()->m_cOptions;
    BOOL bTaken = FALSE;
    // Values only go down: with 5 stored, a request of 3 is taken and one of 7 ignored. The
    // comparison is unsigned, so a negative stored value counts as very large and gives way to any
    // small one.
    if (nSecond < (DWORD)options.m_bHiddenSwitch) {
        options.m_bHiddenSwitch = (int)nSecond;
        bTaken = TRUE;
    }
    if (nFirst < (DWORD)options.m_nHiddenValue) {
        options.m_nHiddenValue = (int)nFirst;
        bTaken = TRUE;
    }
    // One block covers both values, and none is sent when neither changed; the request counts as
    // handled either way.
    if (bTaken)
        SendSettings(CString());
    return TRUE;
}

BOOL CTarsenMessage::OnImportingRequest(int, const BYTE* pMessage, DWORD nSize)
{
    CRequest request(pMessage, nSize);
    const BYTE nBits = request.reader.ReadU8();
    if (request.pSettings == nullptr || request.reader.Failed() || !Hosting())
        return FALSE;
    // Bits that the settings refuse end the request here, without a block to the players.
    if (!request.pSettings->SetImportingBitField(nBits))
        return FALSE;
    SendSettings(CString());
    return TRUE;
}

BOOL CTarsenMessage::OnRestrictStoresRequest(int, const BYTE* pMessage, DWORD nSize)
{
    CRequest request(pMessage, nSize);
    const BYTE bRestrict = request.reader.ReadU8();
    if (request.pSettings == nullptr || request.reader.Failed() || !Hosting())
        return FALSE;
    // Any nonzero byte counts as on; the block that follows tells the clients.
    request.pSettings->SetRestrictStores(bRestrict != 0);
    SendSettings(CString());
    return TRUE;
}

BOOL CTarsenMessage::OnListenToJoinRequest(int, const BYTE* pMessage, DWORD nSize)
{
    CRequest request(pMessage, nSize);
    const BYTE bListen = request.reader.ReadU8();
    if (request.pSettings == nullptr || request.reader.Failed() || !Hosting())
        return FALSE;
    request.pSettings->SetListenToJoin(bListen != 0, TRUE);
    SendSettings(CString());
    return TRUE;
}

BOOL CTarsenMessage::OnCharacterStatusSignal(int nSenderSlot, const BYTE* pMessage, DWORD nSize)
{
    CRequest request(pMessage, nSize);
    const SHORT nCharacter = (SHORT)request.reader.ReadU16();
    const BYTE nStatus = request.reader.ReadU8();
    // The same ownership rule as for readiness: a player signals only for characters it controls.
    // The index is signed here, so both ends of the range are tested.
    if (request.pSettings == nullptr || request.reader.Failed() || nCharacter < 0 ||
        nCharacter >= CMultiplayerSettings::MAX_CHARACTERS || nSenderSlot < 0 ||
        request.pSettings->GetCharacterControlledByPlayer(nCharacter) != nSenderSlot)
        return FALSE;
    request.pSettings->SignalCharacterStatus(nCharacter, nStatus, FALSE, TRUE);
    return TRUE;
}

BOOL CTarsenMessage::OnArbitrationLockRequest(int, const BYTE* pMessage, DWORD nSize)
{
    CRequest request(pMessage, nSize);
    const BYTE bLocked = request.reader.ReadU8();
    if (request.pSettings == nullptr || request.reader.Failed())
        return FALSE;
    // A request carries no reason, so 0 is stored as the reason.
    request.pSettings->SetArbitrationLockStatus(bLocked, 0);
    return TRUE;
}

BOOL CTarsenMessage::OnArbitrationLockStatus(int, const BYTE* pMessage, DWORD nSize)
{
    CRequest request(pMessage, nSize);
    const BYTE bLocked = request.reader.ReadU8();
    const BYTE nReason = request.reader.ReadU8();
    if (request.pSettings == nullptr || request.reader.Failed())
        return FALSE;
    // Stored before any screen is touched, so the lock holds even where the steps below leave the
    // display alone.
    request.pSettings->SetArbitrationLockStatus(bLocked, nReason);
    CTarsenSarnic* pApp = g_pTarsenSarnic;
    CScreenMultiPlayer* pMulti = ScreenOf<CScreenMultiPlayer>();
    // Only the exact value 1 brings up the arbitration screen; any other value is stored and
    // nothing is shown.
    if (bLocked != 1 || pMulti == nullptr)
        return TRUE;
    CEngine* pActive = pApp->GetActiveEngine();
    // On these screens the player is not pulled away. Load, character creation and connection stay
    // as they are; the multiplayer screen is handled by the last step.
    const BOOL bHeld = pActive == (CEngine*)ScreenOf<CScreenLoad>() || pActive == (CEngine*)ScreenOf<CScreenCreateChar>() ||
                       pActive == (CEngine*)pMulti || pActive == (CEngine*)ScreenOf<CScreenConnection>();
    if (!bHeld) {
        if (COrvGame* pGame = Game())
            pGame->m_nCursorState = CURSOR_ARBITRATION;
        // The mode is set and the status printed before the switch, so the screen is already in
        // arbitration mode when it opens.
        pMulti->m_nScreenMode = MULTIPLAYER_MODE_ARBITRATION;
        pMulti->PrintSettingsStatus(TRUE);
        pMulti->SwitchTo(pMulti);
    }
    // Asks for the active screen again, since the switch above may have changed it. Its main case
    // is a multiplayer screen that was already open in another mode; after the branch above the
    // mode normally matches and nothing is repeated.
    if (pApp->GetActiveEngine() == (CEngine*)pMulti && pMulti->m_nScreenMode != MULTIPLAYER_MODE_ARBITRATION) {
        pMulti->m_nScreenMode = MULTIPLAYER_MODE_ARBITRATION;
        pMulti->PrintSettingsStatus(TRUE);
    }
    return TRUE;
}

BOOL CTarsenMessage::OnArbitrationLockAllowInput(int, const BYTE* pMessage, DWORD nSize)
{
    CRequest request(pMessage, nSize);
    const BYTE bAllow = request.reader.ReadU8();
    if (request.pSettings == nullptr || request.reader.Failed())
        return FALSE;
    // Changes only the input permission; the lock status and the screen stay as
    // OnArbitrationLockStatus left them.
    request.pSettings->SetArbitrationLockAllowInput(bAllow != 0);
    return TRUE;
}
