// Delivery: kind 1 goes where its target is controlled; 2 and 4 always run here, 3 and 5
// never; 2 and 3 reach the peers only from the machine that controls the target, 4 and 5
// always. A message queued during an update runs at the start of the next one, before the
// world moves again.
//
// Received frames are a peer's data: Unmarshal bounds every field, and before a message
// runs the sender must be an admitted player with the right to act on the target (the
// class's MayRunFrom). Every refusal is counted and logged, never asserted.
#include "Tarsen/messages/CMessageDispatcher.h"

#include "Tarsen/messages/CMessageAddCasterRecord.h"

#include "Include/TarsenGlobals.h"
#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/areas/CGameArea.h"
#include "Tarsen/game/COrvGame.h"
#include "Tarsen/messages/CMessage.h"
#include "Tarsen/messages/CMessageCatalogue.h"
#include "Tarsen/messages/CMessageFactory.h"
#include "Tarsen/messages/CMessageWatcher.h"
#include "Tarsen/objects/CGameObject.h"
#include "Tarsen/objects/CGameObjectArray.h"
#include "Tarsen/screens/CLoadingScreen.h"
#include "Tarsen/screens/connection/CScreenConnection.h"
#include "Tarsen/screens/createchar/CScreenCreateChar.h"
#include "Tarsen/screens/load/CScreenLoad.h"
#include "Tarsen/screens/multiplayer/CScreenMultiPlayer.h"
#include "Tarsen/screens/singleplayer/CScreenSinglePlayer.h"
#include "Tarsen/screens/world/CScreenWorld.h"
#include "Tarsen/TarsenScreens.h"
#include "platform/CCriticalSectionGuard.h"
#include "platform/Log.h"
#include "sarnic/app/CSarnic.h"
#include "platform/Timing.h"
#include "sarnic/core/SnUtil.h"

namespace {

constexpr DWORD CMESSAGEDISPATCHER_TO_ONE = CNetwork::SEND_SPECIFIC_MESSAGE;
constexpr DWORD CMESSAGEDISPATCHER_TO_ALL = CNetwork::SEND_SPECIFIC_MESSAGE | CNetwork::SEND_ALL_PLAYERS;
const BYTE CMESSAGEDISPATCHER_REDIRECTED[] = {0, 1, 5, 8, 12, 18, 27, 28, 39, 40, 44, 45, 52, 57, 58};
// Dropped unread while an area loads: they would act on the area being replaced.
const BYTE CMESSAGEDISPATCHER_DROPPED_WHILE_LOADING[] = {108, 109, 110, 116, 117};
constexpr BYTE CMESSAGEDISPATCHER_RUNS_WHILE_LOADING = 97;
// The host's notice of a player who waits to join, in the colour of the rest refusals.
constexpr COLORREF CMESSAGEDISPATCHER_JOIN_WAITS_COLOR = 0x0CFF3F;

// The one marshal buffer: one Marshal at a time, on the update thread.
BYTE s_aMarshalBuffer[CMESSAGE_STATICBUFFERSIZE];

BOOL ProviderSelected()
{
    return g_pTarsenSarnic != nullptr && g_pTarsenSarnic->cNetwork.GetServiceProviderSelected();
}

// The target's controlling player, when the target can be had.
BOOL GetController(LONG nTargetId, LONG& nController)
{
    COrvGame* pGame = Game();
    if (pGame == nullptr || nTargetId == -1)
        return FALSE;
    CGameObject* pObject = nullptr;
    CGameObjectArray& objects = pGame->GetObjectArray();
    if (objects.GetShareWaiting(nTargetId, CGameObjectArray::THREAD_ASYNCH, &pObject) != CGameObjectArray::SUCCESS)
        return FALSE;
    nController = pObject->m_remotePlayerId;
    objects.FreeShare(nTargetId, CGameObjectArray::THREAD_ASYNCH, -1);
    return TRUE;
}

BOOL IsLocalPlayer(LONG nPlayerId)
{
    return (DWORD)nPlayerId == g_pTarsenSarnic->cNetwork.m_nLocalPlayerId.load();
}

// Objects of a loaded area's own load are controlled by the area's pseudo-player.
BOOL IsLoadedAreaPlayer(LONG nPlayerId)
{
    COrvGame* pGame = Game();
    return pGame != nullptr && nPlayerId != 0 && pGame->IsAreaControlledBy((DWORD)nPlayerId);
}

BOOL IsOneOf(BYTE nSubType, const BYTE* pList, size_t nCount)
{
    for (size_t i = 0; i < nCount; ++i)
        if (pList[i] == nSubType)
            return TRUE;
    return FALSE;
}

} // namespace

CMessageDispatcher::~CMessageDispatcher()
{
    while (!m_lRunList.IsEmpty())
        delete static_cast<CMessage*>(m_lRunList.RemoveHead());
}

SHORT CMessageDispatcher::QueueMessage(CMessage* pMessage, BOOL bLocalOnly)
{
    return SendByCommType(pMessage, bLocalOnly, pMessage->GetCommType());
}

SHORT CMessageDispatcher::SendByCommType(CMessage* pMessage, BOOL bLocalOnly, WORD nKind)
{
    if (m_pWatcher != nullptr)
        m_pWatcher->OnQueued(*pMessage, nKind);
    if (nKind == CMESSAGE_TO_CONTROLLER)
        return SendToController(pMessage);
    if (nKind < CMESSAGE_HERE_AND_IF_CONTROLLED || nKind > CMESSAGE_PEERS_ONLY) {
        delete pMessage;
        return -1;
    }
    if (bLocalOnly) {
        AddToRunList(pMessage);
        return 1;
    }
    switch (nKind) {
    case CMESSAGE_HERE_AND_IF_CONTROLLED:
        return Broadcast(pMessage, TRUE, FALSE);
    case CMESSAGE_PEERS_IF_CONTROLLED:
        return Broadcast(pMessage, FALSE, FALSE);
    case CMESSAGE_HERE_AND_PEERS:
        return Broadcast(pMessage, TRUE, TRUE);
    default:
        return Broadcast(pMessage, FALSE, TRUE);
    }
}

SHORT CMessageDispatcher::Broadcast(CMessage* pMessage, BOOL bRunLocal, BOOL bAlways)
{
    LONG nController = 0;
    const BOOL bPresent = GetController(pMessage->m_targetId, nController);
    const BOOL bSend = bAlways || !ProviderSelected() || (bPresent && IsLocalPlayer(nController));
    if (bSend && ProviderSelected() && g_pTarsenSarnic->cNetwork.GetSessionOpen())
        SendFrame(pMessage, CString(), CMESSAGEDISPATCHER_TO_ALL, FALSE);
    if (bRunLocal)
        AddToRunList(pMessage);
    else
        delete pMessage;
    return 0;
}

SHORT CMessageDispatcher::SendToController(CMessage* pMessage)
{
    LONG nController = 0;
    if (pMessage->m_targetId == -1 || !GetController(pMessage->m_targetId, nController)) {
        delete pMessage;
        return -1;
    }
    if (!ProviderSelected() || IsLocalPlayer(nController)) {
        AddToRunList(pMessage);
        return 0;
    }
    CNetwork& network = g_pTarsenSarnic->cNetwork;
    int nSlot = network.FindPlayerLocationByID((DWORD)nController, FALSE);
    if (nSlot < 0) {
        // A controller that left hands its objects to the host; an area's objects have none.
        nSlot = IsLoadedAreaPlayer(nController) ? -1 : network.GetHostSlot();
        if (nSlot < 0) {
            delete pMessage;
            return -1;
        }
    }
    CString sName;
    network.GetPlayerName(nSlot, sName);
    const BOOL bToSelf = network.GetPlayerID(nSlot) == network.m_nLocalPlayerId.load();
    // The host's own fallback is no send at all: it runs here.
    if (!SendFrame(pMessage, sName, CMESSAGEDISPATCHER_TO_ONE, bToSelf) && bToSelf) {
        AddToRunList(pMessage);
        return 0;
    }
    delete pMessage;
    return 0;
}

void CMessageDispatcher::AddToRunList(CMessage* pMessage)
{
    m_lRunList.AddTail(pMessage);
}

BOOL CMessageDispatcher::SendFrame(CMessage* pMessage, const CString& sPlayerName, DWORD dwFlags, BOOL bQuiet)
{
    BYTE* pData = s_aMarshalBuffer;
    DWORD nSize = 0;
    pMessage->Marshal(&pData, &nSize);
    if (nSize == 0)
        return FALSE;
    SN_ASSERT(pData == s_aMarshalBuffer && nSize <= CMESSAGE_STATICBUFFERSIZE, "*dwSize <= STATICBUFFERSIZE");
    // A frame to this machine itself is not held: its caller runs it here when it is not sent.
    if (!bQuiet && HoldsFrames()) {
        const WORD nKind = pMessage->GetCommType();
        const BOOL bController = nKind == CMESSAGE_HERE_AND_IF_CONTROLLED || nKind == CMESSAGE_PEERS_IF_CONTROLLED;
        m_aHeld.push_back({sPlayerName, dwFlags, pMessage->GetMsgType(), pMessage->GetMsgSubType(),
                           std::vector<BYTE>(pData, pData + nSize), bController ? pMessage->m_targetId : -1});
        return TRUE;
    }
    if (g_pTarsenSarnic->cNetwork.SendSpecificMessage(sPlayerName, dwFlags, pMessage->GetMsgType(),
                                                      pMessage->GetMsgSubType(), pData, nSize))
        return TRUE;
    if (!bQuiet)
        ReportUnsent(pMessage->GetMsgSubType(), sPlayerName);
    return FALSE;
}

BOOL CMessageDispatcher::HoldsFrames() const
{
    COrvGame* pGame = Game();
    if (pGame == nullptr || !g_pTarsenSarnic->cNetwork.GetSessionHosting())
        return FALSE;
    // Once one is held the later ones wait behind it, so the peers see them in order.
    return !m_aHeld.empty() || pGame->GetRemoteObjectArray().GetControlChangeCount() != 0;
}

void CMessageDispatcher::SendHeldFrames()
{
    std::vector<CHeldFrame> aHeld;
    aHeld.swap(m_aHeld);
    CNetwork& network = g_pTarsenSarnic->cNetwork;
    for (const CHeldFrame& frame : aHeld) {
        LONG nController = 0;
        if (frame.nControlledTarget != -1 &&
            (!GetController(frame.nControlledTarget, nController) || !IsLocalPlayer(nController)))
            continue;
        if (!network.SendSpecificMessage(frame.sPlayerName, frame.dwFlags, frame.nType, frame.nSubType,
                                         frame.aData.data(), (DWORD)frame.aData.size()))
            ReportUnsent(frame.nSubType, frame.sPlayerName);
    }
}

void CMessageDispatcher::ReportUnsent(BYTE nSubType, const CString& sPlayerName)
{
    ++m_nUnsent;
    CString sLine;
    sLine.Format("game message %d to %s not sent (%u unsent)", nSubType,
                 sPlayerName.IsEmpty() ? "all" : sPlayerName.GetString(), m_nUnsent);
    SnReport(__LINE__, __FILE__, sLine);
}

BOOL CMessageDispatcher::Deferring()
{
    COrvGame* pGame = Game();
    return ProviderSelected() && pGame != nullptr && pGame->m_bLoadingArea != 0;
}

void CMessageDispatcher::DrainRunList()
{
    // A run may queue further messages: they join the tail and run in this same pass.
    while (!m_lRunList.IsEmpty()) {
        CMessage* pMessage = static_cast<CMessage*>(m_lRunList.RemoveHead());
        pMessage->Run();
        delete pMessage;
    }
}

void CMessageDispatcher::ProcessIncomingMessages()
{
    if (!Deferring())
        DrainRunList();
    if (g_pTarsenSarnic == nullptr)
        return;
    g_pTarsenSarnic->m_cTarsenMessage.HandleLeavingPlayers();
    g_pTarsenSarnic->m_cTarsenMessage.HandleJoinedPlayers();
    CNetwork& network = g_pTarsenSarnic->cNetwork;
    // A handler may close the session: the loop stops with it.
    while (network.GetSessionOpen() && network.PeekMessage()) {
        int nSenderSlot = -1;
        int nAddresseeSlot = -1;
        DWORD nSize = 0;
        BYTE* pFrame = network.FetchMessage(nSenderSlot, nAddresseeSlot, nSize);
        if (pFrame == nullptr)
            break;
        ReceiveFrame(nSenderSlot, pFrame, nSize);
        delete[] pFrame;
    }
    CTarsenMessage& session = g_pTarsenSarnic->m_cTarsenMessage;
    if (network.GetSessionHosting()) {
        session.RemoveLeavingPlayers();
        session.SendObjectControl();
    }
    if (session.IsDialogRequestPending() && session.IsDialogReplyReceived()) {
        session.SetDialogCountdown(session.GetDialogCountdown() - 1);
        if (session.GetDialogCountdown() < 0)
            session.SendDialogClosed();
    }
}

void CMessageDispatcher::ReceiveFrame(int nSenderSlot, const BYTE* pFrame, DWORD nSize)
{
    CTarsenMessage& session = g_pTarsenSarnic->m_cTarsenMessage;
    if (pFrame == nullptr || nSize == 0)
        return;
    if (pFrame[0] != CMESSAGE_MARKER) {
        session.OnChatMessage(nSenderSlot, pFrame, nSize);
        return;
    }
    if (nSize < CMESSAGE_HEADER_LENGTH)
        return;
    COrvGame* pGame = Game();
    const BOOL bAdmitted =
        pGame != nullptr &&
        pGame->m_cMultiplayerSettings.IsPlayerReady(g_pTarsenSarnic->cNetwork.m_nLocalPlayerId.load());
    if (!bAdmitted) {
        if (CTarsenMessage::IsAdmissionKind(pFrame[1], pFrame[2]))
            session.OnSessionMessage(nSenderSlot, pFrame, nSize);
        return;
    }
    if (pFrame[1] == CMESSAGE_TYPE_GAME)
        ReceiveGameMessage(nSenderSlot, pFrame, nSize, Deferring());
    else
        session.OnSessionMessage(nSenderSlot, pFrame, nSize);
}

BOOL CMessageDispatcher::ServeGameMessage(BYTE nSubType)
{
    int nSenderSlot = -1;
    DWORD nSize = 0;
    BYTE* pFrame =
        g_pTarsenSarnic->m_cTarsenMessage.GetSpecificMessage(CMESSAGE_TYPE_GAME, nSubType, nSenderSlot, nSize);
    if (pFrame == nullptr)
        return FALSE;
    if (nSize >= CMESSAGE_HEADER_LENGTH)
        ReceiveGameMessage(nSenderSlot, pFrame, nSize, FALSE);
    delete[] pFrame;
    return TRUE;
}

void CMessageDispatcher::ReceiveGameMessage(int nSenderSlot, const BYTE* pFrame, DWORD nSize, BOOL bDefer)
{
    const BYTE nSubType = pFrame[2];
    // 119 and the subtypes above 121 have no class, but for the caster records past them.
    if (CMessageCatalogue::Find(nSubType) == nullptr && nSubType != CMESSAGEADDCASTERRECORD_SUBTYPE)
        return;
    if (bDefer && IsOneOf(nSubType, CMESSAGEDISPATCHER_DROPPED_WHILE_LOADING,
                          sizeof(CMESSAGEDISPATCHER_DROPPED_WHILE_LOADING)))
        return;
    // A message that runs at once is a temporary; one that waits on the run list lives on.
    const BOOL bKept = bDefer && nSubType != CMESSAGEDISPATCHER_RUNS_WHILE_LOADING;
    CMessage* pMessage = bKept ? CMessageFactory::Create(nSubType) : CMessageFactory::CreateTemporary(nSubType);
    if (pMessage == nullptr)
        return;
    const DWORD nSender = g_pTarsenSarnic->cNetwork.GetPlayerID(nSenderSlot);
    if (nSender == 0 || !Game()->m_cMultiplayerSettings.IsPlayerReady(nSender)) {
        Refuse(pMessage, nSenderSlot, "its sender is no admitted player");
    } else if (!pMessage->Unmarshal(pFrame, nSize)) {
        Refuse(pMessage, nSenderSlot, pMessage->GetRefusal() != nullptr ? pMessage->GetRefusal() : "it does not read");
    } else if (!pMessage->MayRunFrom(nSender)) {
        Refuse(pMessage, nSenderSlot, "its sender may not act on its target");
    } else if (bKept) {
        AddToRunList(pMessage);
        return;
    } else {
        const BOOL bWasApplying = m_bApplyingReceived;
        m_bApplyingReceived = TRUE;
        pMessage->Run();
        m_bApplyingReceived = bWasApplying;
    }
    delete pMessage;
}

void CMessageDispatcher::Refuse(const CMessage* pMessage, int nSenderSlot, LPCSTR pszReason)
{
    CString sSender;
    g_pTarsenSarnic->cNetwork.GetRawPlayerName(nSenderSlot, sSender);
    ++m_nRefused;
    CString sLine;
    sLine.Format("game message %d from %s refused: %s", pMessage->GetMsgSubType(), sSender.GetString(), pszReason);
    // The target as this machine has it, so that a refusal in play can be traced.
    LONG nController = 0;
    if (pMessage->m_targetId != -1 && GetController(pMessage->m_targetId, nController)) {
        CString sTarget;
        sTarget.Format(" (object %d, controlled by player %u)", (int)pMessage->m_targetId, (unsigned)nController);
        sLine += sTarget;
    }
    CountRefusal(nSenderSlot, sLine);
}

void CMessageDispatcher::CountRefusal(int nSenderSlot, const CString& sLine)
{
    CNetwork& network = g_pTarsenSarnic->cNetwork;
    const DWORD nSender = network.GetRawPlayerID(nSenderSlot);
    if (!m_cRefusedFrames.Count(nSenderSlot, nSender, sLine, GetTickCount()))
        return;
    // Only the host may put a player out; a client's log is bounded all the same.
    if (network.GetSessionHosting() && nSender != 0 && nSender != network.m_nLocalPlayerId.load()) {
        CString sKick;
        sKick.Format("player %u kicked: %u frames refused within %u ms", (unsigned)nSender,
                     (unsigned)CREFUSEDFRAMES_KICK_LIMIT, (unsigned)CREFUSEDFRAMES_WINDOW_MS);
        SnReport(__LINE__, __FILE__, sKick);
        network.KickPlayer(nSender, FALSE);
    }
}

void CMessageDispatcher::UpdateSessionState()
{
    if (g_pSarnic != nullptr && g_pSarnic->m_bQuitting)
        return;
    if (g_pTarsenSarnic == nullptr)
        return;
    MatchmakingStep();
    ArbitrationStep();
    if (COrvGame* pGame = Game())
        m_bArbitrationLockSeen = pGame->m_cMultiplayerSettings.GetArbitrationLockStatus();
    CTarsenMessage& session = g_pTarsenSarnic->m_cTarsenMessage;
    if (session.m_bCloseSessionRequest) {
        session.m_bCloseSessionRequest = 0;
        g_pTarsenSarnic->cNetwork.CloseSession(TRUE);
    }
    EndGameStep();
}

void CMessageDispatcher::MatchmakingStep()
{
    CNetwork& network = g_pTarsenSarnic->cNetwork;
    if (!network.GetSessionOpen() || !network.GetSessionHosting())
        return;
    // Answers wait while the loading screen shows: the game state they read is being replaced.
    const CLoadingScreen* pLoading = g_pTarsenSarnic->m_pLoadingScreen;
    if (pLoading != nullptr && pLoading->m_bVisible)
        return;
    g_pTarsenSarnic->cServerListReporter.Service();
}

void CMessageDispatcher::ArbitrationStep()
{
    COrvGame* pGame = Game();
    CNetwork& network = g_pTarsenSarnic->cNetwork;
    if (pGame == nullptr || !network.GetSessionOpen() || !network.GetSessionHosting())
        return;
    CMultiplayerSettings& settings = pGame->m_cMultiplayerSettings;
    // A joined player waits while the game cannot be saved; the lock itself always holds.
    DWORD nRefusal = (DWORD)-1;
    const BOOL bJoined = pGame->m_bPlayerJoined != 0;
    const BOOL bEnter = bJoined && pGame->CanSaveGame(nRefusal, 0, 0) != 0;
    if (!bEnter && !settings.GetArbitrationLockStatus()) {
        if (bJoined && !m_bJoinWaitTold)
            TellHostJoinWaits(nRefusal);
        return;
    }
    m_bJoinWaitTold = 0;
    CTarsenMessage& session = g_pTarsenSarnic->m_cTarsenMessage;
    if (!settings.GetArbitrationLockStatus()) {
        pGame->UpdateSettingsArea();
        if (CScreenMultiPlayer* pMulti = ScreenOf<CScreenMultiPlayer>())
            pMulti->EnterForCallBack(bJoined);
        pGame->m_commandMode = CORVGAME_COMMAND_NORMAL;
        settings.SetArbitrationLockStatus(1, 0);
    }
    if (bJoined) {
        session.SendSettings(CString());
        session.SendPortraitUpdateRequests(TRUE, 0, FALSE);
    } else if (!m_bArbitrationLockSeen && settings.GetArbitrationLockStatus()) {
        session.SendPortraitUpdateRequests(TRUE, 0, FALSE);
    }
    pGame->m_bPlayerJoined = 0;
}

void CMessageDispatcher::TellHostJoinWaits(DWORD nRefusal)
{
    CScreenWorld* pWorld = ScreenOf<CScreenWorld>();
    if (pWorld == nullptr)
        return;
    m_bJoinWaitTold = 1;
    CString sText = FetchString(CSCREENMULTIPLAYER_STRREF_HOST_JOIN_WAITS);
    const CString sWhy = nRefusal != (DWORD)-1 ? FetchString(nRefusal) : CString();
    if (!sWhy.IsEmpty())
        sText += " " + sWhy;
    LogPrintf("Session: a joined player waits until the game can be saved (%d)\n", (int)nRefusal);
    CCriticalSectionGuard guard(pWorld->m_cUIManager.m_csLock);
    pWorld->DisplayText(CString(), sText, 0, CMESSAGEDISPATCHER_JOIN_WAITS_COLOR, -1, FALSE);
}

void CMessageDispatcher::EndGameStep()
{
    CTarsenMessage& session = g_pTarsenSarnic->m_cTarsenMessage;
    if (!session.m_bEndGameRequest)
        return;
    CNetwork& network = g_pTarsenSarnic->cNetwork;
    COrvGame* pGame = Game();
    if (pGame != nullptr && pGame->m_bGameRunning != 0) {
        if (CScreenConnection* pConnection = ScreenOf<CScreenConnection>()) {
            pConnection->SwitchTo(pConnection);
            if (network.GetServiceProviderSelected())
                pConnection->ArmPopup();
        }
        // The host keeps what the party did; a client's game was the host's to keep.
        if (network.GetSessionOpen() && network.GetSessionHosting())
            pGame->SaveAutomatic(0, 0, 1);
        pGame->DestroyGame(1, 0);
    } else if (session.m_bVersionMismatch) {
        // Refused while joining: the connection screen says why.
        if (CScreenConnection* pConnection = ScreenOf<CScreenConnection>()) {
            pConnection->SwitchTo(pConnection);
            pConnection->ArmPopup();
        }
    }
    if (network.GetSessionOpen())
        network.CloseSession(TRUE);
    session.m_bEndGameRequest = 0;
}

BOOL CMessageDispatcher::RunsWhileDeferring(BYTE nSubType)
{
    return nSubType == CMESSAGEDISPATCHER_RUNS_WHILE_LOADING;
}

BOOL CMessageDispatcher::DroppedWhileDeferring(BYTE nSubType)
{
    return IsOneOf(nSubType, CMESSAGEDISPATCHER_DROPPED_WHILE_LOADING, sizeof(CMESSAGEDISPATCHER_DROPPED_WHILE_LOADING));
}

BOOL CMessageDispatcher::ShouldRedirect(const BYTE* pData, DWORD nSize)
{
    // A buffer from a peer: nothing is read past the bytes it holds.
    if (pData == nullptr || nSize < CMESSAGE_HEADER_LENGTH || pData[0] != CMESSAGE_MARKER ||
        pData[1] != CMESSAGE_TYPE_GAME)
        return FALSE;
    return IsOneOf(pData[2], CMESSAGEDISPATCHER_REDIRECTED, sizeof(CMESSAGEDISPATCHER_REDIRECTED));
}
