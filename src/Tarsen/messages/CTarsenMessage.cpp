/*
 * Sends and takes the session messages for world time, weather, map notes, chat and the host ping,
 * and holds the gate that typed frames pass on arrival. Senders check this machine's role, pack a
 * payload with CByteWriter and hand it to the network. An arriving typed frame enters
 * OnSessionMessage, which looks up its kind, has PassesKindChecks judge direction, size and
 * permission, and then calls the kind's handler through a member pointer. Handlers read fields in
 * the order the sender wrote them and check the sender again before changing the game. Chat lines
 * travel outside that table, through SendChatMessage and OnChatMessage.
 */
#include "Tarsen/messages/CTarsenMessage.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "Include/TarsenGlobals.h"
#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/areas/CGameArea.h"
#include "Tarsen/areas/CGameAreaNotes.h"
#include "Tarsen/game/COrvGame.h"
#include "Tarsen/messages/CMessageRecords.h"
#include "Tarsen/messages/CMultiplayerSettings.h"
#include "Tarsen/messages/CSessionKinds.h"
#include "Tarsen/objects/CGameObject.h"
#include "Tarsen/objects/CGameContainer.h"
#include "Tarsen/objects/CGameObjectArray.h"
#include "Tarsen/objects/CGameRemoteObjectArray.h"
#include "Tarsen/screens/world/CScreenWorld.h"
#include "Tarsen/areas/CTimerWorld.h"
#include "Tarsen/TarsenScreens.h"
#include "sarnic/core/CByteReader.h"
#include "sarnic/core/CByteWriter.h"
#include "sarnic/core/SnUtil.h"

BOOL CTarsenMessage::SendWorldTime(DWORD nGameTime, BOOL bFlag)
{
    if (g_pTarsenSarnic == nullptr || !g_pTarsenSarnic->cNetwork.GetSessionOpen() ||
        !g_pTarsenSarnic->cNetwork.GetSessionHosting())
        return FALSE;
    // Four bytes of time and one of flag; OnWorldTime reads both, so a change of layout here must
    // be made there too.
    BYTE aPayload[5];
    CByteWriter writer(aPayload, sizeof(aPayload));
    writer.WriteU32(nGameTime);
    writer.WriteU8(bFlag ? 1 : 0);
    return g_pTarsenSarnic->cNetwork.SendSpecificMessage(CString(), TO_ALL, TYPE_TIME, SUBTYPE_WORLD_TIME, aPayload,
                                                         sizeof(aPayload));
}

BOOL CTarsenMessage::HostToAsk(CString& sHost)
{
    if (g_pTarsenSarnic == nullptr)
        return FALSE;
    CNetwork& network = g_pTarsenSarnic->cNetwork;
    if (!network.GetSessionOpen() || network.GetSessionHosting())
        return FALSE;
    // An empty name counts as no host. Callers pass sHost on as the destination of a TO_PLAYER
    // frame, and the broadcasts in this code are the sends that use an empty name.
    return network.GetHostPlayerName(sHost) && !sHost.IsEmpty();
}

BOOL CTarsenMessage::SentByTheHost(int nSenderSlot)
{
    // g_pTarsenSarnic is used without a test, so callers must know it exists.
    CNetwork& network = g_pTarsenSarnic->cNetwork;
    // The test for 0 comes first because 0 means no player in the slot; without it an empty slot
    // would match a host id that is itself 0.
    return network.GetSessionOpen() && !network.GetSessionHosting() && network.GetPlayerID(nSenderSlot) != 0 &&
           network.GetPlayerID(nSenderSlot) == network.m_nHostPlayerId;
}

// TRUE says only that the request was sent. The host still applies its own limits in
// OnWorldTimeChangeRequest and sends no refusal back from there.
BOOL CTarsenMessage::SendWorldTimeChangeRequest(DWORD nDelta)
{
    CString sHost;
    if (!HostToAsk(sHost))
        return FALSE;
    BYTE aPayload[4];
    CByteWriter writer(aPayload, sizeof(aPayload));
    writer.WriteU32(nDelta);
    return g_pTarsenSarnic->cNetwork.SendSpecificMessage(sHost, TO_PLAYER, TYPE_TIME,
                                                         SUBTYPE_WORLD_TIME_CHANGE_REQUEST, aPayload, sizeof(aPayload));
}

BOOL CTarsenMessage::SendWeather(WORD nPacked)
{
    if (g_pTarsenSarnic == nullptr || !g_pTarsenSarnic->cNetwork.GetSessionOpen() ||
        !g_pTarsenSarnic->cNetwork.GetSessionHosting())
        return FALSE;
    BYTE aPayload[2];
    CByteWriter writer(aPayload, sizeof(aPayload));
    writer.WriteU16(nPacked);
    return g_pTarsenSarnic->cNetwork.SendSpecificMessage(CString(), TO_ALL, TYPE_WEATHER, SUBTYPE_WEATHER, aPayload,
                                                         sizeof(aPayload));
}

BOOL CTarsenMessage::OnWeather(int nSenderSlot, const BYTE* pMessage, DWORD nSize)
{
    COrvGame* pGame = Game();
    if (pGame == nullptr || ScreenOf<CScreenWorld>() == nullptr)
        return FALSE;
    if (!SentByTheHost(nSenderSlot))
        return FALSE;
    // The reader fails only when bytes run out, so a payload longer than two bytes still passes
    // here; any stricter size rule has to come from the kinds table.
    CByteReader reader(pMessage, nSize);
    const WORD nPacked = reader.ReadU16();
    if (reader.Failed())
        return FALSE;
    // The word carries no area name: it is applied to whichever area this machine is showing at
    // the moment.
    ScreenOf<CScreenWorld>()->m_cWeather.SetFromNetwork(pGame->GetVisibleArea(), nPacked);
    return TRUE;
}

BOOL CTarsenMessage::SendAreaNote(const CResRef& area, WORD x, WORD y, DWORD dwFlagsColour, const CString& sText,
                                  DWORD nStrref, BOOL bToHost)
{
    if (g_pTarsenSarnic == nullptr || !g_pTarsenSarnic->cNetwork.GetSessionOpen() ||
        sText.GetLength() > CGAMEAREANOTES_TEXT_MAX)
        return FALSE;
    CNetwork& network = g_pTarsenSarnic->cNetwork;
    CString sHost;
    // A request needs a client with a named host to send to, while the opposite case below needs
    // the host itself. The two tests together make bToHost agree with this machine's role.
    if (bToHost && (network.GetSessionHosting() || !network.GetHostPlayerName(sHost) || sHost.IsEmpty()))
        return FALSE;
    if (!bToHost && !network.GetSessionHosting())
        return FALSE;
    // The sum must match the writes below field by field: the area name, two 2-byte coordinates,
    // the text with its length, then two 4-byte values. The fixed fields alone take 12 bytes. The
    // assert after the writes catches a field added in one place only.
    std::vector<BYTE> aPayload(CMessageRecords::ResRef8Size(area) + 2 + 2 + CMessageRecords::Text32Size(sText) + 4 + 4);
    CByteWriter writer(aPayload.data(), aPayload.size());
    CMessageRecords::WriteResRef8(writer, area);
    writer.WriteU16(x);
    writer.WriteU16(y);
    // The text goes before the flags and colour, unlike the parameter order. OnAreaNote reads in
    // this wire order.
    CMessageRecords::WriteText32(writer, sText);
    writer.WriteU32(dwFlagsColour);
    writer.WriteU32(nStrref);
    SN_ASSERT(!writer.Failed() && writer.GetPosition() == aPayload.size(), "cnt == dwSize");
    return network.SendSpecificMessage(bToHost ? sHost : CString(), bToHost ? TO_PLAYER : TO_ALL, TYPE_AREA,
                                       bToHost ? SUBTYPE_AREA_NOTE_REQUEST : SUBTYPE_AREA_NOTE, aPayload.data(),
                                       (DWORD)aPayload.size());
}

BOOL CTarsenMessage::OnAreaNote(int nSenderSlot, const BYTE* pMessage, DWORD nSize, BOOL bRequest)
{
    COrvGame* pGame = Game();
    if (pGame == nullptr)
        return FALSE;
    CNetwork& network = g_pTarsenSarnic->cNetwork;
    const DWORD nSender = network.GetPlayerID(nSenderSlot);
    if (!network.GetSessionOpen() || nSender == 0)
        return FALSE;
    // Requests go to the host; notes come from the host.
    if (bRequest ? !network.GetSessionHosting()
                 : network.GetSessionHosting() || nSender != network.m_nHostPlayerId)
        return FALSE;
    CByteReader reader(pMessage, nSize);
    CResRef area;
    CString sText;
    const BOOL bName = CMessageRecords::ReadResRef8(reader, area);
    const WORD x = reader.ReadU16();
    const WORD y = reader.ReadU16();
    const BOOL bText = CMessageRecords::ReadText32(reader, sText);
    const DWORD dwFlagsColour = reader.ReadU32();
    DWORD nStrref = reader.ReadU32();
    // Comparing the position with nSize also refuses spare bytes after the last field, so both
    // short and overlong notes are dropped before anything is looked up.
    if (!bName || !bText || reader.Failed() || reader.GetPosition() != nSize) {
        SnReport(__LINE__, __FILE__, "Aa/An: a map note that does not read whole dropped");
        return FALSE;
    }
    CGameArea* pArea = pGame->GetArea(area);
    // Coordinates are unsigned, so only the upper edge needs a test: in an area 640 wide, x = 639
    // is taken and x = 640 is dropped. The edge is tested for players' requests, not for notes
    // from the host; the text limit holds for both.
    if (pArea == nullptr || sText.GetLength() > CGAMEAREANOTES_TEXT_MAX ||
        (bRequest && ((LONG)x >= pArea->m_nWidth || (LONG)y >= pArea->m_nHeight))) {
        SnReport(__LINE__, __FILE__, "Aa/An: a map note of no loaded area, outside it or too long dropped");
        return FALSE;
    }
    CGameAreaNotes& notes = *pArea->m_pNotes;
    if (bRequest) {
        // The host hands out the strrefs: a player names only a note of this area.
        if (!notes.HoldsStrref(nStrref))
            nStrref = CGAMEAREANOTES_NO_STRREF;
        notes.SetNote(area, x, y, dwFlagsColour, sText, nStrref);
        return TRUE;
    }
    // The flag is raised only around a note that came from the host, so code reached from SetNote
    // can tell it from a local edit. A request on the host is applied with the flag down. Nothing
    // may return between the two assignments, or later local edits would look like the host's.
    m_bApplyingAreaNote = 1;
    notes.SetNote(area, x, y, dwFlagsColour, sText, nStrref);
    m_bApplyingAreaNote = 0;
    return TRUE;
}

BOOL CTarsenMessage::OnWorldTime(int nSenderSlot, const BYTE* pMessage, DWORD nSize)
{
    COrvGame* pGame = Game();
    if (pGame == nullptr)
        return FALSE;
    if (!SentByTheHost(nSenderSlot))
        return FALSE;
    CByteReader reader(pMessage, nSize);
    const DWORD nGameTime = reader.ReadU32();
    // The flag's value is not used, but reading it makes a payload of only four bytes fail the
    // test below.
    reader.ReadU8();
    if (reader.Failed())
        return FALSE;
    pGame->m_worldTime.SetFromNetwork(nGameTime);
    return TRUE;
}

BOOL CTarsenMessage::OnWorldTimeChangeRequest(int nSenderSlot, const BYTE* pMessage, DWORD nSize)
{
    COrvGame* pGame = Game();
    if (pGame == nullptr)
        return FALSE;
    CNetwork& network = g_pTarsenSarnic->cNetwork;
    if (!network.GetSessionOpen() || !network.GetSessionHosting())
        return FALSE;
    // Only a player of the session moves the clock, and only by an amount the game itself
    // asks for: a peer must not stop the world or throw it years ahead.
    if (network.GetPlayerID(nSenderSlot) == 0) {
        SnReport(__LINE__, __FILE__, "Tc: world-time request from no player of the session dropped");
        return FALSE;
    }
    CByteReader reader(pMessage, nSize);
    const DWORD nDelta = reader.ReadU32();
    // The lower bound is exclusive and the upper inclusive. The amount is unsigned, so a sender
    // that packs -1 arrives as 4294967295 and falls to the upper bound instead of turning the
    // clock back.
    if (reader.Failed() || nDelta <= CTimerWorld::TIMESCALE_MINUTE_SIZE || nDelta > CTimerWorld::MAX_PEER_ADVANCE) {
        SnReport(__LINE__, __FILE__, "Tc: world-time request of no advance the game makes dropped");
        return FALSE;
    }
    pGame->m_worldTime.AdvanceTime(nDelta);
    return TRUE;
}

BOOL CTarsenMessage::IsSessionKind(BYTE nType, BYTE nSubType)
{
    return FindSessionKind(nType, nSubType) != nullptr;
}

BOOL CTarsenMessage::IsAdmissionKind(BYTE nType, BYTE nSubType)
{
    const CSessionKind* pKind = FindSessionKind(nType, nSubType);
    return pKind != nullptr && pKind->bAdmission;
}

// Judges a frame without changing anything, in the order header, known kind, direction, size,
// permission. The header test must stay first, since the type and subtype letters are read from
// bytes 1 and 2.
BOOL CTarsenMessage::PassesKindChecks(int nSenderSlot, const BYTE* pFrame, DWORD nSize)
{
    if (pFrame == nullptr || nSize < CSESSIONKIND_HEADER || g_pTarsenSarnic == nullptr)
        return FALSE;
    const CSessionKind* pKind = FindSessionKind(pFrame[1], pFrame[2]);
    if (pKind == nullptr)
        return FALSE;
    CNetwork& network = g_pTarsenSarnic->cNetwork;
    const BOOL bHosting = network.GetSessionOpen() && network.GetSessionHosting();
    const DWORD nSender = network.GetPlayerID(nSenderSlot);
    // A joining machine hears the host before its screen has shown anyone: the admission
    // kinds count the host's slot as the host's whether it is shown or not. The slot is the
    // transport's, so no peer takes the host's place by it.
    const DWORD nHostCandidate = pKind->bAdmission ? network.GetRawPlayerID(nSenderSlot) : nSender;
    // As in SentByTheHost, an id of 0 never counts as the host, even while no host id is known.
    const BOOL bFromHost = nHostCandidate != 0 && nHostCandidate == network.m_nHostPlayerId.load();
    BOOL bDirection = TRUE;
    // FROM_HOST is refused on the hosting machine itself. With BOTH, the host listens to any
    // sender but a client only to the host. ANY leaves bDirection at TRUE.
    switch (pKind->nDirection) {
    case CSessionKind::FROM_HOST:
        bDirection = !bHosting && bFromHost;
        break;
    case CSessionKind::TO_HOST:
        bDirection = bHosting;
        break;
    case CSessionKind::BOTH:
        bDirection = bHosting || bFromHost;
        break;
    case CSessionKind::ANY:
        break;
    }
    if (!bDirection)
        return FALSE;
    // The sum is made in 64 bits so that a large nPayload cannot wrap round to a small size. For a
    // payload of 4, EXACT takes the header plus 4 bytes and nothing else, while MIN takes that or
    // more.
    const uint64_t nWhole = (uint64_t)CSESSIONKIND_HEADER + pKind->nPayload;
    if ((pKind->nSizeRule == CSessionKind::EXACT && nSize != nWhole) ||
        (pKind->nSizeRule == CSessionKind::MIN && nSize < nWhole))
        return FALSE;
    // Permissions are looked up only on the hosting machine; on a client this step is skipped and
    // the direction test decides.
    if (pKind->nPermission != CSESSIONKIND_NO_PERMISSION && bHosting) {
        // The default set answers for an unseen slot: such a sender leads nothing.
        COrvGame* pGame = Game();
        if (nSender == 0 || pGame == nullptr)
            return FALSE;
        // KeepsOwnSlot is asked only after the permission is found missing, as the single
        // exception to it.
        if (pGame->m_cMultiplayerSettings.GetPermission(nSenderSlot, pKind->nPermission) == 0 &&
            !KeepsOwnSlot(pGame->m_cMultiplayerSettings, nSenderSlot, nSender, pFrame, nSize))
            return FALSE;
    }
    return TRUE;
}

// Lets a player without the permission through when an "Mc" frame names the player's own id for a
// character slot the settings already give to that player's slot. Taking another slot, or naming
// another player, fails one of the comparisons.
BOOL CTarsenMessage::KeepsOwnSlot(const CMultiplayerSettings& settings, int nSenderSlot, DWORD nSender,
                                  const BYTE* pFrame, DWORD nSize)
{
    if (pFrame[1] != 'M' || pFrame[2] != 'c')
        return FALSE;
    // The subtraction relies on nSize being at least the header, which PassesKindChecks has
    // established before calling.
    CByteReader reader(pFrame + CSESSIONKIND_HEADER, nSize - CSESSIONKIND_HEADER);
    const DWORD nCharacter = reader.ReadU32();
    const DWORD nId = reader.ReadU32();
    // The slot number is compared while still unsigned, so a value that would turn negative as an
    // int is refused before the cast and the settings lookup.
    return !reader.Failed() && nCharacter < (DWORD)CMultiplayerSettings::MAX_CHARACTERS && nId == nSender &&
           settings.GetCharacterControlledByPlayer((int)nCharacter) == nSenderSlot;
}

BOOL CTarsenMessage::OnSessionMessage(int nSenderSlot, const BYTE* pFrame, DWORD nSize)
{
    if (pFrame == nullptr || nSize < CSESSIONKIND_HEADER)
        return FALSE;
    const CSessionKind* pKind = FindSessionKind(pFrame[1], pFrame[2]);
    // A missing g_pTarsenSarnic also fails the checks, which is why it is tested again before the
    // refusal is counted.
    if (pKind == nullptr || !PassesKindChecks(nSenderSlot, pFrame, nSize)) {
        CString sLine;
        // The letters come from the peer, so bytes outside printable ASCII are shown as '?' and
        // cannot put control characters into the log line.
        sLine.Format("session kind %c%c (%u bytes) from slot %d refused", pFrame[1] >= 32 && pFrame[1] < 127 ? pFrame[1] : '?',
                     pFrame[2] >= 32 && pFrame[2] < 127 ? pFrame[2] : '?', nSize, nSenderSlot);
        if (g_pTarsenSarnic != nullptr)
            g_pTarsenSarnic->m_cMessageDispatcher.CountRefusal(nSenderSlot, sLine);
        return FALSE;
    }
    // Only a visible slot speaks for a player.
    const int nSlot = g_pTarsenSarnic != nullptr && g_pTarsenSarnic->cNetwork.GetPlayerID(nSenderSlot) != 0
                          ? nSenderSlot
                          : -1;
    // nSlot can be -1 here: an admission kind may pass the checks by its raw player id while the
    // slot is not yet visible. Handlers must therefore cope with -1. bPayloadOnly decides whether
    // the handler sees the header or starts after it.
    if (pKind->bPayloadOnly)
        return (this->*pKind->pfnHandler)(nSlot, pFrame + CSESSIONKIND_HEADER, nSize - CSESSIONKIND_HEADER);
    return (this->*pKind->pfnHandler)(nSlot, pFrame, nSize);
}

// The table calls handlers with three arguments, so this and the next three methods strip the
// header and supply the request flag: FALSE for the host's order, TRUE for a client's request.
BOOL CTarsenMessage::OnAreaNoteKind(int nSenderSlot, const BYTE* pMessage, DWORD nSize)
{
    return OnAreaNote(nSenderSlot, pMessage + CSESSIONKIND_HEADER, nSize - CSESSIONKIND_HEADER, FALSE);
}

BOOL CTarsenMessage::OnAreaNoteRequestKind(int nSenderSlot, const BYTE* pMessage, DWORD nSize)
{
    return OnAreaNote(nSenderSlot, pMessage + CSESSIONKIND_HEADER, nSize - CSESSIONKIND_HEADER, TRUE);
}

BOOL CTarsenMessage::OnCharacterTextChangeKind(int nSenderSlot, const BYTE* pMessage, DWORD nSize)
{
    return OnCharacterTextChange(nSenderSlot, pMessage + CSESSIONKIND_HEADER, nSize - CSESSIONKIND_HEADER, FALSE);
}

BOOL CTarsenMessage::OnCharacterTextChangeRequestKind(int nSenderSlot, const BYTE* pMessage, DWORD nSize)
{
    return OnCharacterTextChange(nSenderSlot, pMessage + CSESSIONKIND_HEADER, nSize - CSESSIONKIND_HEADER, TRUE);
}

CString CTarsenMessage::SenderName(int nSenderSlot)
{
    CString sName;
    if (g_pTarsenSarnic != nullptr)
        g_pTarsenSarnic->cNetwork.GetPlayerName(nSenderSlot, sName);
    return sName;
}

void CTarsenMessage::OnChatMessage(int nSenderSlot, const BYTE* pFrame, DWORD nSize)
{
    if (g_pTarsenSarnic == nullptr || !g_pTarsenSarnic->cNetwork.GetSessionOpen() || pFrame == nullptr || nSize < 1)
        return;
    // The wire form stays [length][line]; the line is a peer's text: at most 255 bytes, no
    // control characters, and the name in its brackets must be the sender's own.
    CString sLine;
    // The length comes from the frame's real size, not from its first byte, which is never read.
    // The early return for nSize below 1 keeps the subtraction from wrapping. Bytes dropped by the
    // filter below still count towards the limit.
    const DWORD nLine = std::min<DWORD>(nSize - 1, CCHATBUFFER_MAX_LINE_BYTES);
    for (DWORD i = 0; i < nLine; ++i)
        if (pFrame[1 + i] >= 32 && pFrame[1 + i] != 127)
            sLine += (char)pFrame[1 + i];
    const CString sSender = SenderName(nSenderSlot);
    const int nClose = sLine.Find(']');
    if (nSenderSlot < 0) {
        // The network's own notices (a player joined, left, was removed) come from no player:
        // they read as they were written, "name: notice".
    } else if (sLine.GetLength() > 0 && sLine[0] == '[' && nClose > 0) {
        // Example: "[Elf->Orc]:  hi" has its bracket at 9, giving "Elf->Orc", an arrow at 3 and
        // the sender "Elf". If the slot belongs to Bard, the line becomes "[Bard->Orc]:  hi": the
        // name is replaced, the target and text stay.
        CString sNamed = sLine.Mid(1, nClose - 1);
        const int nArrow = sNamed.Find("->");
        const CString sFrom = nArrow >= 0 ? sNamed.Left(nArrow) : sNamed;
        if (sFrom != sSender)
            sLine = "[" + sSender + (nArrow >= 0 ? sNamed.Mid(nArrow) : CString()) + "]" + sLine.Mid(nClose + 1);
    } else if (sLine.GetLength() > 0) {
        // A line with no bracketed name, or with an opening bracket that is never closed, gets the
        // sender's name put in front.
        sLine = "[" + sSender + "]:  " + sLine;
    }
    // The line was within the limit when read, but a longer true name or an added prefix can push
    // it past, so it is cut again.
    if (sLine.GetLength() > CCHATBUFFER_MAX_LINE_BYTES)
        sLine = sLine.Left(CCHATBUFFER_MAX_LINE_BYTES);
    m_chatBuffer.AddMessage(sLine);
}

void CTarsenMessage::SendChatMessage(const CString& sText)
{
    CNetwork* pNetwork = g_pTarsenSarnic != nullptr ? &g_pTarsenSarnic->cNetwork : nullptr;
    if (pNetwork == nullptr || !pNetwork->GetSessionOpen()) {
        m_chatBuffer.AddMessage("You talking to me?");
        return;
    }
    CString sLocal;
    pNetwork->GetPlayerName(pNetwork->FindPlayerLocationByID(pNetwork->m_nLocalPlayerId.load(), TRUE), sLocal);
    CString sLine = "[" + sLocal + "]:  " + sText;
    CString sTarget;
    const int nColon = sText.Find(':');
    // A colon in first place names nobody. When no player has the name before the colon, the whole
    // text, colon included, goes to everyone, so "note: hi" is still an ordinary line.
    if (nColon > 0 && pNetwork->FindPlayerIDByName(sText.Left(nColon), FALSE) != 0) {
        sTarget = sText.Left(nColon);
        sLine = "[" + sLocal + "->" + sTarget + "]:  " + sText.Mid(nColon + 1);
    }
    // The frame's length is one byte.
    if (sLine.GetLength() > CCHATBUFFER_MAX_LINE_BYTES)
        sLine = sLine.Left(CCHATBUFFER_MAX_LINE_BYTES);
    // The local copy is added here whatever becomes of the send, whose result is not looked at.
    m_chatBuffer.AddMessage(sLine);
    // One length byte and then the characters, without a terminator: "[Elf]:  hi" is 10
    // characters, so the first byte is 10 and the frame is 11 bytes.
    std::vector<BYTE> aFrame(1 + (size_t)sLine.GetLength());
    aFrame[0] = (BYTE)sLine.GetLength();
    std::copy(sLine.GetString(), sLine.GetString() + sLine.GetLength(), aFrame.begin() + 1);
    pNetwork->SendMessage(sTarget, sTarget.IsEmpty() ? CHAT_TO_ALL : CHAT_TO_PLAYER, aFrame.data(), (DWORD)aFrame.size());
}

BOOL CTarsenMessage::SendHostPing()
{
    CString sHost;
    if (!HostToAsk(sHost))
        return FALSE;
    // The message carries no payload, as the size 0 below says. The one-byte array is there
    // because C++ has no empty arrays and the call takes a pointer.
    const BYTE aNothing[1] = {0};
    return g_pTarsenSarnic->cNetwork.SendSpecificMessage(sHost, TO_PLAYER, TYPE_HOST_PING, SUBTYPE_HOST_PING, aNothing,
                                                         0);
}

BOOL CTarsenMessage::OnHostPing(int /*nSenderSlot*/, const BYTE* /*pMessage*/, DWORD /*nSize*/)
{
    // Only hearing from the client matters.
    CNetwork& network = g_pTarsenSarnic->cNetwork;
    return network.GetSessionOpen() && network.GetSessionHosting();
}
