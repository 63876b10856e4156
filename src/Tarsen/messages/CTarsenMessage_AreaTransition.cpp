// Moves into another area in a session, which the host alone decides. A client asks ("XR" for
// a creature's move to a point of an area, "xR" for the party's move through a travel region)
// and waits for the answer ("Xr", "xr"); the host makes an allowed move for everyone and tells
// every player ("XA", "xA"), who make it too. Objects travel as remote pairs (the owner's
// player id and the object's id there) and each receiver maps them to its own. The payloads
// are outside data: every length is checked against the frame and its field, the area must
// be a plain resource name before anything is loaded, and a creature moves only at the word
// of the player that controls it.
#include "Tarsen/messages/CTarsenMessage.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/creatures/CGameSprite.h"
#include "Tarsen/game/COrvGame.h"
#include "Tarsen/messages/CMultiplayerSettings.h"
#include "Tarsen/objects/CGameObjectArray.h"
#include "Tarsen/objects/CGameRemoteObjectArray.h"
#include "Tarsen/screens/world/CScreenWorld.h"
#include "Tarsen/scripts/CGameDialog.h"
#include "Tarsen/TarsenScreens.h"
#include "platform/Log.h"
#include "platform/Timing.h"
#include "sarnic/core/CByteReader.h"
#include "sarnic/core/CByteWriter.h"
#include "sarnic/core/SnUtil.h"
#include "sarnic/network/CNetwork.h"

namespace {

// Senders compare against this limit before they build a payload, and IsAreaName compares against
// it again on what arrives, so both ends keep the same bound.
constexpr DWORD AREAMOVE_AREA_BYTES = 8;
constexpr DWORD AREAMOVE_ENTRANCE_BYTES = 32;

BOOL AreaMoveHosting()
{
    const CNetwork& network = g_pTarsenSarnic->cNetwork;
    return network.GetSessionOpen() && network.GetSessionHosting();
}

// The object's remote pair, read under shared access; FALSE when it cannot be had.
BOOL RemotePair(COrvGame& game, LONG nId, LONG& nPlayer, LONG& nRemote)
{
    // The pair is copied into the caller's variables while the share is held, because pObject may
    // not be used once the share is given back. A failed GetShareWaiting returns at once: nothing
    // was acquired, so there is nothing to free, and nPlayer and nRemote keep their old values.
    CGameObject* pObject = nullptr;
    if (game.GetObjectArray().GetShareWaiting(nId, CGameObjectArray::THREAD_ASYNCH, &pObject) !=
        CGameObjectArray::SUCCESS)
        return FALSE;
    nPlayer = pObject->m_remotePlayerId;
    nRemote = pObject->m_remoteObjectId;
    game.GetObjectArray().FreeShare(nId, CGameObjectArray::THREAD_ASYNCH, -1);
    return TRUE;
}

// The local object of a remote pair: one of this machine's own by its id, a peer's by the map.
BOOL LocalOf(COrvGame& game, LONG nPlayer, LONG nRemote, LONG& nLocal)
{
    // Example: the pair (5, 1200) is simply object 1200 on the machine of player 5, while any
    // other machine has to look up which local id it gave that object.
    if ((DWORD)nPlayer == g_pTarsenSarnic->cNetwork.m_nLocalPlayerId.load()) {
        CGameObject* pObject = nullptr;
        // The share is taken only to prove that the object exists and is released straight away.
        // nLocal is written only after that, so a failed lookup in this branch leaves it
        // untouched.
        if (game.GetObjectArray().GetShareWaiting(nRemote, CGameObjectArray::THREAD_ASYNCH, &pObject) !=
            CGameObjectArray::SUCCESS)
            return FALSE;
        game.GetObjectArray().FreeShare(nRemote, CGameObjectArray::THREAD_ASYNCH, -1);
        nLocal = nRemote;
        return TRUE;
    }
    return game.GetRemoteObjectArray().Find(nPlayer, nRemote, nLocal);
}

// A plain resource name of at most eight characters: letters, digits, '_' and '-'.
BOOL IsAreaName(const char* pszName, DWORD nLength)
{
    if (nLength == 0 || nLength > AREAMOVE_AREA_BYTES)
        return FALSE;
    // Dots, slashes, colons and spaces all fail here, so an accepted name cannot carry a path or
    // an extension: "AR0100" passes, "../AR01" does not.
    for (DWORD i = 0; i < nLength; ++i) {
        const char c = pszName[i];
        const BOOL bPlain =
            (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
        if (!bPlain)
            return FALSE;
    }
    return TRUE;
}

// A counted text of at most nMost characters; FALSE past the frame, past its field, or with a
// terminator inside.
BOOL ReadCounted(CByteReader& reader, DWORD nMost, CString& sText)
{
    // The count is one byte, so a text can never claim more than 255 characters, whatever nMost
    // allows.
    const BYTE nLength = reader.ReadU8();
    if (reader.Failed() || nLength > nMost)
        return FALSE;
    // One byte larger than the longest possible count and zero-filled, so a terminator always
    // follows the text and the strlen below stays inside the buffer.
    char szText[256] = {};
    reader.ReadBytes((BYTE*)szText, nLength);
    // strlen stops at the first zero byte, so a terminator inside the text shows up as a shorter
    // length: a count of 5 with the bytes A, B, 0, C, D gives 2 and is turned down. A count of 0
    // matches an empty text, which is how a move without an entrance name gets through.
    if (reader.Failed() || strlen(szText) != nLength)
        return FALSE;
    sText = szText;
    return TRUE;
}

// Returns FALSE in every case, so that a handler can log the reason and leave in a single return
// statement.
BOOL DropAreaMove(const char* pszKind, int nSenderSlot, const char* pszWhy)
{
    LogPrintf("%s: area move of player slot %d dropped: %s\n", pszKind, nSenderSlot, pszWhy);
    return FALSE;
}

// "XR" and "XA": the creature's pair, the point, the facing, the entrance, the area.
std::vector<BYTE> TransitionPayload(LONG nPlayer, LONG nRemote, LONG x, LONG y, SHORT nFacing,
                                    const CString& sEntrance, const CString& sArea)
{
    // The 20 fixed bytes are the pair (4 + 4), the point (4 + 4), the facing (2) and the two count
    // bytes (1 + 1). With the entrance "Exit1" and the area "AR0100" the frame has 20 + 5 + 6 = 31
    // bytes.
    const DWORD nSize = 20 + (DWORD)sEntrance.GetLength() + (DWORD)sArea.GetLength();
    std::vector<BYTE> aPayload(nSize);
    CByteWriter writer(aPayload.data(), nSize);
    writer.WriteU32((DWORD)nPlayer);
    writer.WriteU32((DWORD)nRemote);
    CTarsenMessage::WriteAreaMove(writer, x, y, nFacing, sEntrance, sArea);
    // Ties the size computed above to what WriteAreaMove really wrote. A field added there needs
    // the 20 changed here and a matching read in ReadTransitionFrame.
    SN_ASSERT(!writer.Failed() && writer.GetPosition() == nSize, "cnt == dwSize");
    return aPayload;
}

// "xR" and "xA": the creature's pair, the travel region's pair, the area.
std::vector<BYTE> MovePayload(LONG nPlayer, LONG nRemote, LONG nRegionPlayer, LONG nRegionRemote,
                              const CString& sArea)
{
    // Four ids of 4 bytes and one count byte make 17, so the area "AR0100" gives a frame of 23
    // bytes.
    const DWORD nSize = 17 + (DWORD)sArea.GetLength();
    std::vector<BYTE> aPayload(nSize);
    CByteWriter writer(aPayload.data(), nSize);
    writer.WriteU32((DWORD)nPlayer);
    writer.WriteU32((DWORD)nRemote);
    writer.WriteU32((DWORD)nRegionPlayer);
    writer.WriteU32((DWORD)nRegionRemote);
    // The count is cut to a byte. That loses nothing because SendAreaMove and RequestAreaMove turn
    // down an area longer than 8 characters before they come here.
    writer.WriteU8((BYTE)sArea.GetLength());
    writer.WriteBytes((const BYTE*)sArea.GetString(), (DWORD)sArea.GetLength());
    SN_ASSERT(!writer.Failed() && writer.GetPosition() == nSize, "cnt == dwSize");
    return aPayload;
}

// The decoded form of "XR" and "XA", with the fields in the order they travel. After a failed read
// it may be partly filled, so the handlers use it only when ReadTransitionFrame returned NULL.
struct CTransitionFrame {
    LONG nPlayer = 0;
    LONG nRemote = 0;
    LONG x = 0;
    LONG y = 0;
    SHORT nFacing = 0;
    CString sEntrance;
    CString sArea;
};

// NULL when the frame reads whole and names a plain area; else why not.
const char* ReadTransitionFrame(const BYTE* pPayload, DWORD nSize, CTransitionFrame& frame)
{
    // The fixed fields are read without a check after each one. A frame that is too short is
    // caught by the reader.Failed() test in ReadCounted, before any of these values is used.
    CByteReader reader(pPayload, nSize);
    frame.nPlayer = (LONG)reader.ReadU32();
    frame.nRemote = (LONG)reader.ReadU32();
    frame.x = (LONG)reader.ReadU32();
    frame.y = (LONG)reader.ReadU32();
    frame.nFacing = (SHORT)reader.ReadU16();
    // The area may be up to 255 characters long at this point, so that a name that is merely too
    // long reaches IsAreaName and is logged with the more exact reason. The position test turns
    // down frames with bytes left over after the area.
    if (!ReadCounted(reader, AREAMOVE_ENTRANCE_BYTES, frame.sEntrance) || !ReadCounted(reader, 255, frame.sArea) ||
        reader.GetPosition() != nSize)
        return "its lengths are not the frame's";
    if (!IsAreaName(frame.sArea.GetString(), (DWORD)frame.sArea.GetLength()))
        return "the area is no resource name of 8 characters";
    return nullptr;
}

// The decoded form of "xR" and "xA". The region needs a pair of its own because its id, like the
// creature's, differs from machine to machine.
struct CMoveFrame {
    LONG nPlayer = 0;
    LONG nRemote = 0;
    LONG nRegionPlayer = 0;
    LONG nRegionRemote = 0;
    CString sArea;
};

// Follows the same contract as ReadTransitionFrame: NULL means the frame may be used, any other
// result is the text for the log. The order of the reads must stay that of the writes in
// MovePayload.
const char* ReadMoveFrame(const BYTE* pPayload, DWORD nSize, CMoveFrame& frame)
{
    CByteReader reader(pPayload, nSize);
    frame.nPlayer = (LONG)reader.ReadU32();
    frame.nRemote = (LONG)reader.ReadU32();
    frame.nRegionPlayer = (LONG)reader.ReadU32();
    frame.nRegionRemote = (LONG)reader.ReadU32();
    if (!ReadCounted(reader, 255, frame.sArea) || reader.GetPosition() != nSize)
        return "its lengths are not the frame's";
    if (!IsAreaName(frame.sArea.GetString(), (DWORD)frame.sArea.GetLength()))
        return "the area is no resource name of 8 characters";
    return nullptr;
}

constexpr DWORD AREAREQUEST_REPLY_FRAME = 4; // the header and the answer
constexpr int AREAREQUEST_PERMISSION_TRAVEL = 1;
constexpr int AREAREQUEST_FEEDBACK_VIEWING = 59;
constexpr int AREAREQUEST_FEEDBACK_CHARACTER_SCREEN = 92;

BOOL AreaRequestHostShowsDialog()
{
    // This asks the host's own world screen, while AreaRequestInDialog asks the game's state. The
    // transition request tells them apart, answering REQUEST_DIALOG for the first and, as a rule,
    // REQUEST_REFUSED for the second. Without a world screen no dialogue counts as shown.
    const CScreenWorld* pWorld = ScreenOf<CScreenWorld>();
    return pWorld != nullptr && pWorld->m_bDialogMode != 0;
}

// The game's mode is a dialogue's, or a dialogue runs: nobody leaves meanwhile.
BOOL AreaRequestInDialog(const COrvGame& game)
{
    return game.m_nInteractionMode == CGAMEDIALOG_MODE || game.m_nInteractionMode == CGAMEDIALOG_WATCHED_MODE ||
           game.m_bDialogRunning == 1;
}

// The local creature of the sender's pair, when that player controls it; -1 otherwise.
LONG SendersCreature(COrvGame& game, DWORD nSender, LONG nPlayer, LONG nRemote)
{
    // Works in two steps: the pair is mapped to a local id, then the object itself is asked who
    // controls it. The player id in the frame serves only for the mapping; control is decided by
    // the object's own m_remotePlayerId against the sender's id.
    LONG nLocal = -1;
    if (!LocalOf(game, nPlayer, nRemote, nLocal))
        return -1;
    CGameObject* pObject = nullptr;
    if (game.GetObjectArray().GetShareWaiting(nLocal, CGameObjectArray::THREAD_ASYNCH, &pObject) !=
        CGameObjectArray::SUCCESS)
        return -1;
    // The dynamic_cast keeps out objects that are no creatures, such as a region whose pair was
    // sent in the creature's place. The result is worked out before FreeShare, since pObject may
    // not be read afterwards.
    const BOOL bControlled =
        dynamic_cast<CGameSprite*>(pObject) != nullptr && (DWORD)pObject->m_remotePlayerId == nSender;
    game.GetObjectArray().FreeShare(nLocal, CGameObjectArray::THREAD_ASYNCH, -1);
    return bControlled ? nLocal : -1;
}

// A player looking at a character holds every move back; the creature says why.
BOOL PlayersHoldTheMove(COrvGame& game, LONG nCreature)
{
    const CMultiplayerSettings& settings = game.m_cMultiplayerSettings;
    // Zero stands for "nobody is looking". Viewing a character comes before the character screen,
    // so when both counts are above zero only the viewing text is shown.
    int nFeedback = 0;
    if (settings.CountPlayersViewingCharacters() > 0)
        nFeedback = AREAREQUEST_FEEDBACK_VIEWING;
    else if (settings.CountPlayersInCharacterScreen() > 0)
        nFeedback = AREAREQUEST_FEEDBACK_CHARACTER_SCREEN;
    if (nFeedback == 0)
        return FALSE;
    CGameObject* pObject = nullptr;
    // Feedback is a courtesy and does not affect the result: with no creature, or when the object
    // cannot be had, the text is skipped and the move is still held back. Access taken with
    // GetDenyWaiting must go back through FreeDeny, not FreeShare.
    if (nCreature != -1 && game.GetObjectArray().GetDenyWaiting(nCreature, CGameObjectArray::THREAD_ASYNCH,
                                                                &pObject) == CGameObjectArray::SUCCESS) {
        if (CGameSprite* pSprite = dynamic_cast<CGameSprite*>(pObject))
            pSprite->DisplayRollFeedback(nFeedback, 0, 0, 0, (DWORD)-1, 0, 0);
        game.GetObjectArray().FreeDeny(nCreature, CGameObjectArray::THREAD_ASYNCH, -1);
    }
    return TRUE;
}

// Handlers know the sender by slot, but SendSpecificMessage addresses a player by name, so the
// name is looked up first. The payload is the single answer byte that the reply handlers and
// TakeAreaReply expect.
void SendAreaReply(int nSenderSlot, BYTE nType, BYTE nSubType, BYTE nAnswer)
{
    CNetwork& network = g_pTarsenSarnic->cNetwork;
    CString sSender;
    network.GetPlayerName(nSenderSlot, sSender);
    const BYTE aPayload[1] = {nAnswer};
    network.SendSpecificMessage(sSender, CTarsenMessage::TO_PLAYER, nType, nSubType, aPayload, sizeof(aPayload));
}

// Lists what a host may answer. REQUEST_WAIT is missing on purpose of the protocol: it is the
// local result of a request still out, and must not be taken from the network as an answer.
BOOL IsTransitionAnswer(BYTE nAnswer)
{
    return nAnswer == CTarsenMessage::REQUEST_REFUSED || nAnswer == CTarsenMessage::REQUEST_DONE ||
           nAnswer == CTarsenMessage::REQUEST_LOCAL || nAnswer == CTarsenMessage::REQUEST_DIALOG;
}

// A party move has only these two outcomes, matching what OnAreaMoveRequest sends. REQUEST_LOCAL
// and REQUEST_DIALOG belong to the transition alone.
BOOL IsMoveAnswer(BYTE nAnswer)
{
    return nAnswer == CTarsenMessage::REQUEST_REFUSED || nAnswer == CTarsenMessage::REQUEST_DONE;
}

// One request kind's state on a client: out, answered, the answer, when it went out.
struct CAreaRequestWait {
    // The references bind to the members of the CTarsenMessage that is asking, so TakeAreaReply
    // changes that object's state directly and one function serves both kinds of request. The
    // struct is filled by position, so a reordered field must be reordered in both callers too.
    BYTE& bWaiting;
    BYTE& bReplied;
    BYTE& nReply;
    DWORD& nSentAt;
    BYTE nType;
    BYTE nReplySubType;
    BOOL (*pfnValid)(BYTE);
    const char* pszKind;
};

// The answer once it has come: kept by the reply's handler, or still in the host's window
// before the receive loop took it. A host that never answers gives the request up after the
// session's time-out: the creature's action must not wait for ever.
BYTE TakeAreaReply(CAreaRequestWait& wait, const CString& sHost, LONG nTimeout)
{
    CNetwork& network = g_pTarsenSarnic->cNetwork;
    // Refusal is the default, so a malformed answer and a time-out both end as a refused move.
    BYTE nAnswer = CTarsenMessage::REQUEST_REFUSED;
    // An answer kept by the handler was checked when it arrived and needs no second check.
    // Clearing bReplied makes sure it is used once.
    if (wait.bReplied) {
        nAnswer = wait.nReply;
        wait.bReplied = 0;
    } else if (network.PeekSpecificMessage(sHost, wait.nType, wait.nReplySubType)) {
        DWORD nSize = 0;
        // Fetching takes the message past the reply handler, so the handler's tests on length,
        // session and answer value are repeated below. The buffer here still has its header, which
        // puts the answer at index 3 and not at 0. It belongs to this function, which deletes it.
        BYTE* pMessage = network.FetchSpecificMessage(sHost, wait.nType, wait.nReplySubType, nSize);
        if (pMessage != nullptr && nSize == AREAREQUEST_REPLY_FRAME && network.GetSessionOpen() &&
            !network.GetSessionHosting() && wait.pfnValid(pMessage[3]))
            nAnswer = pMessage[3];
        delete[] pMessage;
    } else if (GetTickCount() - wait.nSentAt < (DWORD)std::max<LONG>(nTimeout, 1) * 1000) {
        return CTarsenMessage::REQUEST_WAIT;
    } else {
        LogPrintf("%s: no answer from the host within %d seconds; the move is given up\n", wait.pszKind,
                  (int)nTimeout);
    }
    // Reached for every result except REQUEST_WAIT. With the flag cleared, the next request call
    // sends a new message and does not go on polling for this one.
    wait.bWaiting = 0;
    return nAnswer;
}

} // namespace

BOOL CTarsenMessage::SendAreaTransition(LONG nId, LONG x, LONG y, SHORT nFacing, const CString& sArea,
                                        const CString& sEntrance)
{
    COrvGame* pGame = g_pTarsenSarnic->GetObjectGame();
    LONG nPlayer = 0, nRemote = 0;
    // The order matters: pGame is tested before RemotePair dereferences it, and the lengths are
    // tested before they are written as single bytes.
    if (!AreaMoveHosting() || pGame == nullptr || (DWORD)sArea.GetLength() > AREAMOVE_AREA_BYTES ||
        (DWORD)sEntrance.GetLength() > AREAMOVE_ENTRANCE_BYTES || !RemotePair(*pGame, nId, nPlayer, nRemote))
        return FALSE;
    const std::vector<BYTE> aPayload = TransitionPayload(nPlayer, nRemote, x, y, nFacing, sEntrance, sArea);
    return g_pTarsenSarnic->cNetwork.SendSpecificMessage(CString(), TO_ALL, TYPE_AREA_TRANSITION,
                                                         SUBTYPE_AREA_TRANSITION, aPayload.data(),
                                                         (DWORD)aPayload.size());
}

BOOL CTarsenMessage::SendAreaMove(LONG nCreatureId, LONG nRegionId, const CString& sArea)
{
    COrvGame* pGame = g_pTarsenSarnic->GetObjectGame();
    LONG nPlayer = 0, nRemote = 0, nRegionPlayer = 0, nRegionRemote = 0;
    // Both objects need a pair. If either cannot be had nothing is sent, because receivers could
    // not tell which creature or region is meant.
    if (!AreaMoveHosting() || pGame == nullptr || (DWORD)sArea.GetLength() > AREAMOVE_AREA_BYTES ||
        !RemotePair(*pGame, nCreatureId, nPlayer, nRemote) ||
        !RemotePair(*pGame, nRegionId, nRegionPlayer, nRegionRemote))
        return FALSE;
    const std::vector<BYTE> aPayload = MovePayload(nPlayer, nRemote, nRegionPlayer, nRegionRemote, sArea);
    return g_pTarsenSarnic->cNetwork.SendSpecificMessage(CString(), TO_ALL, TYPE_AREA_MOVE, SUBTYPE_AREA_MOVE,
                                                         aPayload.data(), (DWORD)aPayload.size());
}

BOOL CTarsenMessage::OnAreaTransition(int nSenderSlot, const BYTE* pPayload, DWORD nSize)
{
    COrvGame* pGame = g_pTarsenSarnic->GetObjectGame();
    // Only a client with an open session acts on this message. The host makes its moves itself and
    // must not repeat one from a message.
    if (pGame == nullptr || !g_pTarsenSarnic->cNetwork.GetSessionOpen() || AreaMoveHosting())
        return FALSE;
    CTransitionFrame frame;
    if (const char* pszWhy = ReadTransitionFrame(pPayload, nSize, frame))
        return DropAreaMove("XA", nSenderSlot, pszWhy);
    LONG nLocal = -1;
    // The frame is fully decoded and the creature resolved before the game is touched, so a
    // dropped message leaves no half-made move.
    if (!LocalOf(*pGame, frame.nPlayer, frame.nRemote, nLocal))
        return DropAreaMove("XA", nSenderSlot, "the creature is not known here");
    pGame->MoveCreatureToArea(nLocal, frame.x, frame.y, frame.nFacing, frame.sArea, frame.sEntrance);
    return TRUE;
}

BOOL CTarsenMessage::OnAreaMove(int nSenderSlot, const BYTE* pPayload, DWORD nSize)
{
    COrvGame* pGame = g_pTarsenSarnic->GetObjectGame();
    if (pGame == nullptr || !g_pTarsenSarnic->cNetwork.GetSessionOpen() || AreaMoveHosting())
        return FALSE;
    CMoveFrame frame;
    if (const char* pszWhy = ReadMoveFrame(pPayload, nSize, frame))
        return DropAreaMove("xA", nSenderSlot, pszWhy);
    LONG nCreature = -1, nRegion = -1;
    // A creature without its region is of no use, since MovePartyToEntrance needs local ids for
    // both.
    if (!LocalOf(*pGame, frame.nPlayer, frame.nRemote, nCreature) ||
        !LocalOf(*pGame, frame.nRegionPlayer, frame.nRegionRemote, nRegion))
        return DropAreaMove("xA", nSenderSlot, "the creature or the region is not known here");
    pGame->MovePartyToEntrance(nCreature, nRegion, frame.sArea);
    return TRUE;
}

// Forgets a request that is out, so that the next RequestAreaTransition sends a new one. The time
// of sending needs no reset: it is read only while waiting and is set again with each send.
void CTarsenMessage::ResetAreaTransitionRequest()
{
    m_bAreaTransitionWaiting = 0;
    m_bAreaTransitionReplied = 0;
    m_nAreaTransitionReply = REQUEST_REFUSED;
}

void CTarsenMessage::ResetAreaMoveRequest()
{
    m_bAreaMoveWaiting = 0;
    m_bAreaMoveReplied = 0;
    m_nAreaMoveReply = REQUEST_REFUSED;
}

// Meant to be called again and again with the same move. On a client the first call sends "XR" and
// returns REQUEST_WAIT; later calls only poll for the answer, and their creature, point and area
// are not looked at until that request has ended.
BYTE CTarsenMessage::RequestAreaTransition(LONG nCreatureId, LONG x, LONG y, SHORT nFacing, const CString& sArea,
                                           const CString& sEntrance)
{
    CNetwork& network = g_pTarsenSarnic->cNetwork;
    COrvGame* pGame = g_pTarsenSarnic->GetObjectGame();
    // A closed session can bring no answer, so a wait left from it is dropped here and not carried
    // into the next session.
    if (!network.GetSessionOpen() || pGame == nullptr) {
        m_bAreaTransitionWaiting = 0;
        return REQUEST_REFUSED;
    }
    if (network.GetSessionHosting()) {
        m_bAreaTransitionWaiting = 0;
        // The host answers itself at once, testing in turn for a shown dialogue, a running one and
        // an area that GetArea finds. REQUEST_LOCAL means that nothing was moved here and the
        // caller is to make the move; only REQUEST_DONE follows a real MoveCreatureToArea.
        if (AreaRequestHostShowsDialog())
            return REQUEST_DIALOG;
        if (AreaRequestInDialog(*pGame))
            return REQUEST_REFUSED;
        if (pGame->GetArea(CResRef(sArea)) != nullptr)
            return REQUEST_LOCAL;
        pGame->MoveCreatureToArea(nCreatureId, x, y, nFacing, sArea, sEntrance);
        return REQUEST_DONE;
    }
    CString sHost;
    if (!network.GetHostPlayerName(sHost) || sHost.IsEmpty()) {
        m_bAreaTransitionWaiting = 0;
        return REQUEST_REFUSED;
    }
    // Must come before the payload is built and sent, or every poll would send the host another
    // request.
    if (m_bAreaTransitionWaiting) {
        CAreaRequestWait wait{m_bAreaTransitionWaiting, m_bAreaTransitionReplied, m_nAreaTransitionReply,
                              m_nAreaTransitionSentAt, TYPE_AREA_TRANSITION, SUBTYPE_AREA_TRANSITION_REPLY,
                              IsTransitionAnswer, "XR"};
        return TakeAreaReply(wait, sHost, m_nClientTimeout);
    }
    LONG nPlayer = 0, nRemote = 0;
    if ((DWORD)sArea.GetLength() > AREAMOVE_AREA_BYTES || (DWORD)sEntrance.GetLength() > AREAMOVE_ENTRANCE_BYTES ||
        !RemotePair(*pGame, nCreatureId, nPlayer, nRemote))
        return REQUEST_REFUSED;
    const std::vector<BYTE> aPayload = TransitionPayload(nPlayer, nRemote, x, y, nFacing, sEntrance, sArea);
    if (!network.SendSpecificMessage(sHost, TO_PLAYER, TYPE_AREA_TRANSITION, SUBTYPE_AREA_TRANSITION_REQUEST,
                                     aPayload.data(), (DWORD)aPayload.size()))
        return REQUEST_REFUSED;
    // The wait begins only after a successful send, so a failed one is reported as refused and the
    // next call may try again. Clearing the replied flag keeps an answer left from an earlier
    // request from being taken for this one.
    m_bAreaTransitionWaiting = 1;
    m_bAreaTransitionReplied = 0;
    m_nAreaTransitionSentAt = GetTickCount();
    return REQUEST_WAIT;
}

// The party's counterpart of RequestAreaTransition, polled in the same way but with its own flags,
// so both kinds of request can be out at once.
BYTE CTarsenMessage::RequestAreaMove(LONG nCreatureId, LONG nRegionId, const CString& sArea)
{
    CNetwork& network = g_pTarsenSarnic->cNetwork;
    COrvGame* pGame = g_pTarsenSarnic->GetObjectGame();
    if (!network.GetSessionOpen() || pGame == nullptr) {
        m_bAreaMoveWaiting = 0;
        return REQUEST_REFUSED;
    }
    if (network.GetSessionHosting()) {
        m_bAreaMoveWaiting = 0;
        // Here both dialogue tests give a plain refusal, and an area that is already there makes
        // no difference: the host moves the party itself in either case.
        if (AreaRequestHostShowsDialog() || AreaRequestInDialog(*pGame))
            return REQUEST_REFUSED;
        pGame->MovePartyToEntrance(nCreatureId, nRegionId, sArea);
        return REQUEST_DONE;
    }
    CString sHost;
    if (!network.GetHostPlayerName(sHost) || sHost.IsEmpty()) {
        m_bAreaMoveWaiting = 0;
        return REQUEST_REFUSED;
    }
    if (m_bAreaMoveWaiting) {
        CAreaRequestWait wait{m_bAreaMoveWaiting, m_bAreaMoveReplied, m_nAreaMoveReply, m_nAreaMoveSentAt,
                              TYPE_AREA_MOVE,     SUBTYPE_AREA_MOVE_REPLY, IsMoveAnswer,   "xR"};
        return TakeAreaReply(wait, sHost, m_nClientTimeout);
    }
    LONG nPlayer = 0, nRemote = 0, nRegionPlayer = 0, nRegionRemote = 0;
    if ((DWORD)sArea.GetLength() > AREAMOVE_AREA_BYTES || !RemotePair(*pGame, nCreatureId, nPlayer, nRemote) ||
        !RemotePair(*pGame, nRegionId, nRegionPlayer, nRegionRemote))
        return REQUEST_REFUSED;
    const std::vector<BYTE> aPayload = MovePayload(nPlayer, nRemote, nRegionPlayer, nRegionRemote, sArea);
    if (!network.SendSpecificMessage(sHost, TO_PLAYER, TYPE_AREA_MOVE, SUBTYPE_AREA_MOVE_REQUEST, aPayload.data(),
                                     (DWORD)aPayload.size()))
        return REQUEST_REFUSED;
    m_bAreaMoveWaiting = 1;
    m_bAreaMoveReplied = 0;
    m_nAreaMoveSentAt = GetTickCount();
    return REQUEST_WAIT;
}

BOOL CTarsenMessage::OnAreaTransitionRequest(int nSenderSlot, const BYTE* pPayload, DWORD nSize)
{
    COrvGame* pGame = g_pTarsenSarnic->GetObjectGame();
    const DWORD nSender = g_pTarsenSarnic->cNetwork.GetPlayerID(nSenderSlot);
    // A sender id of 0 is taken as no player. Without a real id the control test in
    // SendersCreature would have nothing to compare with.
    if (pGame == nullptr || !AreaMoveHosting() || nSender == 0)
        return FALSE;
    CTransitionFrame frame;
    // A bad frame gets no answer at all, so its sender waits until its own time-out. A well-formed
    // request for a creature the sender does not control is answered with a refusal.
    if (const char* pszWhy = ReadTransitionFrame(pPayload, nSize, frame))
        return DropAreaMove("XR", nSenderSlot, pszWhy);
    const LONG nCreature = SendersCreature(*pGame, nSender, frame.nPlayer, frame.nRemote);
    BYTE nAnswer = REQUEST_DONE;
    if (nCreature == -1) {
        LogPrintf("XR: player slot %d asked to move a creature it does not control; refused\n", nSenderSlot);
        nAnswer = REQUEST_REFUSED;
    } else if (PlayersHoldTheMove(*pGame, nCreature)) {
        nAnswer = REQUEST_REFUSED;
    }
    // Asked once and kept, because two decisions below depend on it and should see the same state.
    const BOOL bDialogShown = AreaRequestHostShowsDialog();
    if (bDialogShown || AreaRequestInDialog(*pGame) || nAnswer == REQUEST_REFUSED)
        // Inside its own wait the host lets the client move its creature itself.
        nAnswer = m_bInPendingPoll && nCreature != -1 ? REQUEST_LOCAL : REQUEST_REFUSED;
    else if (pGame->GetArea(CResRef(frame.sArea)) != nullptr)
        nAnswer = REQUEST_LOCAL;
    // Comes last because a shown dialogue overrides both REQUEST_LOCAL and REQUEST_REFUSED, though
    // never for a creature the sender does not control.
    if (bDialogShown && nCreature != -1)
        nAnswer = REQUEST_DIALOG;
    // The answer leaves before the move is made, whereas OnAreaMoveRequest moves first and answers
    // afterwards. For any answer but REQUEST_DONE the host leaves the creature where it is.
    SendAreaReply(nSenderSlot, TYPE_AREA_TRANSITION, SUBTYPE_AREA_TRANSITION_REPLY, nAnswer);
    if (nAnswer == REQUEST_DONE)
        pGame->MoveCreatureToArea(nCreature, frame.x, frame.y, frame.nFacing, frame.sArea, frame.sEntrance);
    return TRUE;
}

BOOL CTarsenMessage::OnAreaMoveRequest(int nSenderSlot, const BYTE* pPayload, DWORD nSize)
{
    COrvGame* pGame = g_pTarsenSarnic->GetObjectGame();
    const DWORD nSender = g_pTarsenSarnic->cNetwork.GetPlayerID(nSenderSlot);
    if (pGame == nullptr || !AreaMoveHosting() || nSender == 0)
        return FALSE;
    CMoveFrame frame;
    if (const char* pszWhy = ReadMoveFrame(pPayload, nSize, frame))
        return DropAreaMove("xR", nSenderSlot, pszWhy);
    const LONG nCreature = SendersCreature(*pGame, nSender, frame.nPlayer, frame.nRemote);
    LONG nRegion = -1;
    BOOL bAllowed = TRUE;
    // The region is looked up only once the creature has passed, so nRegion holds a usable id
    // exactly when bAllowed is still TRUE after this block.
    if (nCreature == -1 || !LocalOf(*pGame, frame.nRegionPlayer, frame.nRegionRemote, nRegion)) {
        LogPrintf("xR: player slot %d named a creature it does not control or an unknown region; refused\n",
                  nSenderSlot);
        bAllowed = FALSE;
    }
    // Runs ahead of the remaining tests, so the creature shows its feedback even if the move would
    // also fail for a dialogue or a missing permission.
    if (bAllowed && PlayersHoldTheMove(*pGame, nCreature))
        bAllowed = FALSE;
    // During the host's own wait a party move is refused outright; there is no REQUEST_LOCAL to
    // fall back on as in the transition. The travel permission is the one kept for the sender's
    // slot.
    if (m_bInPendingPoll || AreaRequestHostShowsDialog() || AreaRequestInDialog(*pGame) ||
        pGame->m_cMultiplayerSettings.GetPermission(nSenderSlot, AREAREQUEST_PERMISSION_TRAVEL) == 0)
        bAllowed = FALSE;
    if (bAllowed)
        pGame->MovePartyToEntrance(nCreature, nRegion, frame.sArea);
    SendAreaReply(nSenderSlot, TYPE_AREA_MOVE, SUBTYPE_AREA_MOVE_REPLY, bAllowed ? REQUEST_DONE : REQUEST_REFUSED);
    return TRUE;
}

BOOL CTarsenMessage::OnAreaTransitionReply(int nSenderSlot, const BYTE* pPayload, DWORD nSize)
{
    CNetwork& network = g_pTarsenSarnic->cNetwork;
    // An answer counts only from the host's player id and only while a request is out, so one that
    // arrives after the wait was given up is ignored. The size is tested before pPayload[0] is
    // read.
    if (!network.GetSessionOpen() || network.GetSessionHosting() || !m_bAreaTransitionWaiting || nSize != 1 ||
        network.GetPlayerID(nSenderSlot) != network.m_nHostPlayerId.load() || !IsTransitionAnswer(pPayload[0]))
        return FALSE;
    // The answer is only stored here. The next RequestAreaTransition call picks it up through
    // TakeAreaReply, which also ends the wait.
    m_nAreaTransitionReply = pPayload[0];
    m_bAreaTransitionReplied = 1;
    return TRUE;
}

BOOL CTarsenMessage::OnAreaMoveReply(int nSenderSlot, const BYTE* pPayload, DWORD nSize)
{
    CNetwork& network = g_pTarsenSarnic->cNetwork;
    // Mirrors OnAreaTransitionReply on the party's own flags, but IsMoveAnswer admits fewer
    // values: a REQUEST_LOCAL would be ignored here and the wait would go on.
    if (!network.GetSessionOpen() || network.GetSessionHosting() || !m_bAreaMoveWaiting || nSize != 1 ||
        network.GetPlayerID(nSenderSlot) != network.m_nHostPlayerId.load() || !IsMoveAnswer(pPayload[0]))
        return FALSE;
    m_nAreaMoveReply = pPayload[0];
    m_bAreaMoveReplied = 1;
    return TRUE;
}

// Writes the part of the transition frame that follows the creature's pair: 12 bytes plus both
// texts. The entrance comes before the area, the reverse of the order in SendAreaTransition's
// parameters. Lengths are not checked here, so callers must keep them within a byte.
void CTarsenMessage::WriteAreaMove(CByteWriter& writer, LONG x, LONG y, SHORT nFacing, const CString& sEntrance,
                                   const CString& sArea)
{
    writer.WriteU32((DWORD)x);
    writer.WriteU32((DWORD)y);
    // The sign survives the trip: a facing of -1 travels as 65535, and the cast to SHORT in
    // ReadTransitionFrame makes it -1 again. The same holds for x and y in 32 bits.
    writer.WriteU16((WORD)nFacing);
    writer.WriteU8((BYTE)sEntrance.GetLength());
    writer.WriteBytes((const BYTE*)sEntrance.GetString(), (DWORD)sEntrance.GetLength());
    writer.WriteU8((BYTE)sArea.GetLength());
    writer.WriteBytes((const BYTE*)sArea.GetString(), (DWORD)sArea.GetLength());
}
