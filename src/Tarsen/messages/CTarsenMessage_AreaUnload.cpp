// The area-unload negotiation of a session: the host asks every other player whether an area
// the party left may go ("ks"), each client answers ("kr"), the host tells everyone what it
// decided ("kd"). One query is open at a time; its state lives here and the host's world
// screen drives it every update. A player who joins or leaves during a query ends it and the
// area stays, so no machine drops an area another still needs.
#include "Tarsen/messages/CTarsenMessage.h"

#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/areas/CGameArea.h"
#include "Tarsen/creatures/CGameSprite.h"
#include "Tarsen/game/COrvGame.h"
#include "Tarsen/objects/CGameObjectArray.h"
#include "Tarsen/screens/world/CScreenWorld.h"
#include "Tarsen/TarsenScreens.h"
#include "platform/Log.h"
#include "sarnic/core/CByteReader.h"
#include "sarnic/network/CNetwork.h"

namespace {

// Runs the unload negotiation on both sides of a session, with frames made of a length byte, the
// area name and, for an answer or a decision, one tail byte. On the host, SendAreaUnloadQuery
// records the player ids and opens the query, and OnAreaUnloadReply files each answer under the
// sender's id. IsAreaUnloadQueryDone then tells when to decide and AreAllPlayersAgreedToUnload
// what the answers allow. Both must be asked before SendAreaUnload, which clears that state as it
// announces the decision. A client keeps no query state and only reacts to what arrives.
constexpr DWORD AREAUNLOAD_NAME_MAX = 8;
// Only 'y' and 'n' travel in an answer. 'e' (no answer expected) and 'p' (still awaited) exist in
// the host's table alone, and OnAreaUnloadReply refuses them from a peer.
constexpr BYTE AREAUNLOAD_NOBODY = 'e';
constexpr BYTE AREAUNLOAD_PENDING = 'p';
constexpr BYTE AREAUNLOAD_YES = 'y';
constexpr BYTE AREAUNLOAD_NO = 'n';

BOOL AreaUnloadHosting()
{
    CNetwork& network = g_pTarsenSarnic->cNetwork;
    return network.GetSessionOpen() && network.GetSessionHosting();
}

// Not the negation of AreaUnloadHosting: without an open session both are FALSE, so neither side
// of the negotiation runs.
BOOL AreaUnloadClient()
{
    CNetwork& network = g_pTarsenSarnic->cNetwork;
    return network.GetSessionOpen() && !network.GetSessionHosting();
}

// The length byte and the name; with bTail one more byte after it (the answer or the
// decision). FALSE for a length that is not 1-8 or a frame of another size.
BOOL ReadAreaUnloadName(const BYTE* pPayload, DWORD nSize, BOOL bTail, CString& sName, BYTE& nTail)
{
    CByteReader reader(pPayload, nSize);
    const BYTE nLength = reader.ReadU8();
    // The size must match exactly. "AR0100" has length 6, so its frame is 7 bytes without a tail
    // and 8 with one. An empty payload already fails at the length byte.
    if (reader.Failed() || nLength == 0 || nLength > AREAUNLOAD_NAME_MAX ||
        (uint64_t)nLength + 1 + (bTail ? 1 : 0) != nSize)
        return FALSE;
    // One byte more than the longest name, all zero, so the text is terminated even at 8 letters.
    char szName[AREAUNLOAD_NAME_MAX + 1] = {};
    for (BYTE i = 0; i < nLength; ++i)
        szName[i] = (char)reader.ReadU8();
    nTail = bTail ? reader.ReadU8() : 0;
    sName = szName;
    // A zero byte inside the name ends the string early: a length of 6 with a zero in third place
    // yields 2 letters, and the frame is refused.
    return !reader.Failed() && sName.GetLength() == nLength;
}

// The payload of the name, with nTail after it when bTail; FALSE for a name its length byte
// cannot carry.
BOOL WriteAreaUnloadName(const CString& sName, BOOL bTail, BYTE nTail, BYTE* pPayload, DWORD& nSize)
{
    // pPayload must hold 9 bytes, or 10 with a tail. On FALSE neither it nor nSize has been
    // written.
    if (sName.IsEmpty() || (DWORD)sName.GetLength() > AREAUNLOAD_NAME_MAX)
        return FALSE;
    pPayload[0] = (BYTE)sName.GetLength();
    for (int i = 0; i < sName.GetLength(); ++i)
        pPayload[1 + i] = (BYTE)sName[i];
    nSize = 1 + (DWORD)sName.GetLength();
    if (bTail)
        pPayload[nSize++] = nTail;
    return TRUE;
}

CGameArea* AreaUnloadFind(const CString& sName)
{
    COrvGame* pGame = g_pTarsenSarnic->GetObjectGame();
    return pGame != nullptr ? pGame->GetArea(CResRef(sName)) : nullptr;
}

} // namespace

// With bKeepAnswers the same query is sent again: the recorded ids and answers stay and only the
// deadline moves on. A client that had answered answers again, and its newer answer replaces the
// older.
BOOL CTarsenMessage::SendAreaUnloadQuery(const CString& sArea, BOOL bKeepAnswers)
{
    if (!AreaUnloadHosting())
        return FALSE;
    BYTE aPayload[1 + AREAUNLOAD_NAME_MAX];
    DWORD nSize = 0;
    // Checked before any member changes, so a name that cannot be sent leaves an open query as it
    // was.
    if (!WriteAreaUnloadName(sArea, FALSE, 0, aPayload, nSize))
        return FALSE;
    CNetwork& network = g_pTarsenSarnic->cNetwork;
    if (!bKeepAnswers)
        for (int nSlot = 0; nSlot < AREAUNLOAD_PLAYERS; ++nSlot) {
            const DWORD nId = network.GetPlayerID(nSlot);
            m_aUnloadPlayerIds[nSlot] = nId;
            // Slots holding the host's own id 7, a client 9 and nobody (0) become 'e', 'p', 'e':
            // only the client is waited for.
            m_aUnloadAnswers[nSlot] =
                nId != 0 && nId != network.m_nLocalPlayerId.load() ? AREAUNLOAD_PENDING : AREAUNLOAD_NOBODY;
        }
    m_sUnloadArea = sArea;
    m_bUnloadQueryActive = TRUE;
    m_nUnloadQueryDeadline = g_pTarsenSarnic->WorldTickCount() + AREAUNLOAD_RESEND_MS;
    // The result of the send is not looked at; TRUE means the query is open, not that it was
    // delivered.
    network.SendSpecificMessage(CString(), TO_ALL, TYPE_AREA_UNLOAD, SUBTYPE_AREA_UNLOAD_QUERY, aPayload, nSize);
    return TRUE;
}

BOOL CTarsenMessage::OnAreaUnloadQuery(int nSenderSlot, const BYTE* pMessage, DWORD nSize)
{
    if (!AreaUnloadClient())
        return FALSE;
    CString sName;
    BYTE nTail = 0;
    if (!ReadAreaUnloadName(pMessage, nSize, FALSE, sName, nTail)) {
        LogPrintf("ks: area-unload query of player slot %d refused: not an area name\n", nSenderSlot);
        return FALSE;
    }
    COrvGame* pGame = g_pTarsenSarnic->GetObjectGame();
    // An area that is not found gives a no. A found one also proves pGame is not null, since the
    // lookup goes through the same game object; the test below relies on that.
    CGameArea* pArea = AreaUnloadFind(sName);
    // An area a member stands in, or this machine's own, stays.
    const BOOL bYes = pArea != nullptr && pArea->m_nPartyMembers == 0 && pArea != pGame->m_pMasterArea &&
                      pArea != pGame->GetVisibleArea();
    // A yes drops this machine's hold on the area at once; OnAreaUnload sets it again if the host
    // decides to keep the area.
    if (bYes)
        pArea->m_bStayLoaded = 0;
    return SendAreaUnloadReply(sName, bYes);
}

BOOL CTarsenMessage::SendAreaUnloadReply(const CString& sArea, BOOL bYes)
{
    if (!AreaUnloadClient())
        return FALSE;
    CString sHost;
    CNetwork& network = g_pTarsenSarnic->cNetwork;
    if (!network.GetHostPlayerName(sHost) || sHost.IsEmpty())
        return FALSE;
    BYTE aPayload[2 + AREAUNLOAD_NAME_MAX];
    DWORD nSize = 0;
    if (!WriteAreaUnloadName(sArea, TRUE, bYes ? AREAUNLOAD_YES : AREAUNLOAD_NO, aPayload, nSize))
        return FALSE;
    return network.SendSpecificMessage(sHost, TO_PLAYER, TYPE_AREA_UNLOAD, SUBTYPE_AREA_UNLOAD_REPLY, aPayload, nSize);
}

BOOL CTarsenMessage::OnAreaUnloadReply(int nSenderSlot, const BYTE* pMessage, DWORD nSize)
{
    // The slot is checked before it is used to look up the sender's id.
    if (!AreaUnloadHosting() || nSenderSlot < 0 || nSenderSlot >= AREAUNLOAD_PLAYERS)
        return FALSE;
    CString sName;
    BYTE nAnswer = 0;
    if (!ReadAreaUnloadName(pMessage, nSize, TRUE, sName, nAnswer) ||
        (nAnswer != AREAUNLOAD_YES && nAnswer != AREAUNLOAD_NO)) {
        LogPrintf("kr: area-unload answer of player slot %d refused: not an area name and answer\n", nSenderSlot);
        return FALSE;
    }
    // A late answer, or one about another area, has no query to join.
    if (!m_bUnloadQueryActive || sName.CompareNoCase(m_sUnloadArea) != 0)
        return TRUE;
    // Answers are matched by player id, not by slot, so someone who took over a slot after the
    // query opened cannot answer for the player recorded there.
    const DWORD nSender = g_pTarsenSarnic->cNetwork.GetPlayerID(nSenderSlot);
    // An id of 0 marks an empty slot; without the test, a sender with no id would match every
    // empty entry.
    for (int nSlot = 0; nSlot < AREAUNLOAD_PLAYERS; ++nSlot)
        if (nSender != 0 && m_aUnloadPlayerIds[nSlot] == nSender)
            m_aUnloadAnswers[nSlot] = nAnswer;
    return TRUE;
}

BOOL CTarsenMessage::SendAreaUnload(const CString& sArea, BYTE nDecision)
{
    if (!AreaUnloadHosting())
        return FALSE;
    // Closes the query first, so it ends even when the name cannot be written and nothing is sent.
    ResetAreaUnloadQuery();
    BYTE aPayload[2 + AREAUNLOAD_NAME_MAX];
    DWORD nSize = 0;
    if (!WriteAreaUnloadName(sArea, TRUE, nDecision, aPayload, nSize))
        return FALSE;
    g_pTarsenSarnic->cNetwork.SendSpecificMessage(CString(), TO_ALL, TYPE_AREA_UNLOAD, SUBTYPE_AREA_UNLOAD, aPayload,
                                                  nSize);
    return TRUE;
}

BOOL CTarsenMessage::OnAreaUnload(int nSenderSlot, const BYTE* pMessage, DWORD nSize)
{
    if (!AreaUnloadClient())
        return FALSE;
    CString sName;
    BYTE nDecision = 0;
    if (!ReadAreaUnloadName(pMessage, nSize, TRUE, sName, nDecision)) {
        LogPrintf("kd: area unload of player slot %d refused: not an area name and decision\n", nSenderSlot);
        return FALSE;
    }
    CGameArea* pArea = AreaUnloadFind(sName);
    if (pArea == nullptr)
        return TRUE;
    CScreenWorld* pWorld = ScreenOf<CScreenWorld>();
    // Exactly 1 unloads. Another value, or no world screen, keeps the area and restores the hold a
    // yes had cleared.
    if (nDecision == 1 && pWorld != nullptr)
        pWorld->UnloadArea(pArea);
    else
        pArea->m_bStayLoaded = 1;
    return TRUE;
}

// With the ids at 0, HasUnloadPlayersChanged reports a change as soon as another player is
// present, so its result means something only while a query is open.
void CTarsenMessage::ResetAreaUnloadQuery()
{
    m_sUnloadArea.Empty();
    m_bUnloadQueryActive = FALSE;
    m_nUnloadQueryDeadline = 0;
    for (int nSlot = 0; nSlot < AREAUNLOAD_PLAYERS; ++nSlot) {
        m_aUnloadPlayerIds[nSlot] = 0;
        m_aUnloadAnswers[nSlot] = AREAUNLOAD_NOBODY;
    }
}

// Compares slot by slot with the ids recorded at the opening. Recorded 7, 9, 0 against 7, 0, 0 now
// differs in the second slot and gives TRUE; a player who moved to another slot counts as a change
// too.
BOOL CTarsenMessage::HasUnloadPlayersChanged() const
{
    CNetwork& network = g_pTarsenSarnic->cNetwork;
    const int nLocalSlot = network.FindPlayerLocationByID(network.m_nLocalPlayerId.load(), FALSE);
    for (int nSlot = 0; nSlot < AREAUNLOAD_PLAYERS; ++nSlot)
        if (nSlot != nLocalSlot && network.GetPlayerID(nSlot) != m_aUnloadPlayerIds[nSlot])
            return TRUE;
    return FALSE;
}

BOOL CTarsenMessage::IsAreaUnloadQueryDone()
{
    if (!AreaUnloadHosting())
        return FALSE;
    // Must precede the wait for answers: a player who left would stay pending and the query would
    // never finish.
    if (HasUnloadPlayersChanged())
        return TRUE;
    for (int nSlot = 0; nSlot < AREAUNLOAD_PLAYERS; ++nSlot)
        if (m_aUnloadPlayerIds[nSlot] != 0 && m_aUnloadAnswers[nSlot] == AREAUNLOAD_PENDING)
            return FALSE;
    // A party wholly dead decides nothing: the game is about to end.
    COrvGame* pGame = g_pTarsenSarnic->GetObjectGame();
    if (pGame == nullptr)
        return FALSE;
    CGameObjectArray& objects = pGame->GetObjectArray();
    for (LONG nSlot = 0; nSlot < pGame->m_nCharacters && nSlot < AREAUNLOAD_PLAYERS; ++nSlot) {
        const LONG nId = pGame->m_aCharacterIds[nSlot];
        CGameObject* pObject = nullptr;
        if (nId == -1 || objects.GetShareWaiting(nId, CGameObjectArray::THREAD_ASYNCH, &pObject) !=
                             CGameObjectArray::SUCCESS)
            continue;
        const CGameSprite* pSprite = dynamic_cast<CGameSprite*>(pObject);
        const BOOL bActive = pSprite != nullptr && (pSprite->m_derivedStateFlags & CGAMESPRITE_STATE_DEAD) == 0;
        // The dead flag is read while the share is held, and the share is given back before either
        // way out of this pass.
        objects.FreeShare(nId, CGameObjectArray::THREAD_ASYNCH, -1);
        if (bActive)
            return TRUE;
    }
    return FALSE;
}

// A pending answer counts as a refusal, so asking too early gives FALSE. With no other player
// recorded the result is TRUE.
BOOL CTarsenMessage::AreAllPlayersAgreedToUnload() const
{
    if (!AreaUnloadHosting() || HasUnloadPlayersChanged())
        return FALSE;
    const DWORD nLocal = g_pTarsenSarnic->cNetwork.m_nLocalPlayerId.load();
    // The host's own entry holds 'e', never 'y', and has to be skipped or it would block every
    // unload.
    for (int nSlot = 0; nSlot < AREAUNLOAD_PLAYERS; ++nSlot)
        if (m_aUnloadPlayerIds[nSlot] != 0 && m_aUnloadPlayerIds[nSlot] != nLocal &&
            m_aUnloadAnswers[nSlot] != AREAUNLOAD_YES)
            return FALSE;
    return TRUE;
}
