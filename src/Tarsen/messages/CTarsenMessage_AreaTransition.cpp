// The host's area moves told to every player of a session: "XA" moves one creature to a
// point of an area, "xA" the party through a travel region. Objects travel as remote pairs
// (the owner's player id and the object's id there) and each receiver maps them to its own.
// The payloads are outside data: every length is checked against the frame and its field,
// and the area must be a plain resource name before anything is loaded.
#include "Tarsen/messages/CTarsenMessage.h"

#include <cstring>
#include <vector>

#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/game/COrvGame.h"
#include "Tarsen/objects/CGameObjectArray.h"
#include "Tarsen/objects/CGameRemoteObjectArray.h"
#include "platform/Log.h"
#include "sarnic/core/CByteReader.h"
#include "sarnic/core/CByteWriter.h"
#include "sarnic/core/SnUtil.h"
#include "sarnic/network/CNetwork.h"

namespace {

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
    if ((DWORD)nPlayer == g_pTarsenSarnic->cNetwork.m_nLocalPlayerId.load()) {
        CGameObject* pObject = nullptr;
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
    const BYTE nLength = reader.ReadU8();
    if (reader.Failed() || nLength > nMost)
        return FALSE;
    char szText[256] = {};
    reader.ReadBytes((BYTE*)szText, nLength);
    if (reader.Failed() || strlen(szText) != nLength)
        return FALSE;
    sText = szText;
    return TRUE;
}

BOOL DropAreaMove(const char* pszKind, int nSenderSlot, const char* pszWhy)
{
    LogPrintf("%s: area move of player slot %d dropped: %s\n", pszKind, nSenderSlot, pszWhy);
    return FALSE;
}

} // namespace

BOOL CTarsenMessage::SendAreaTransition(LONG nId, LONG x, LONG y, SHORT nFacing, const CString& sArea,
                                        const CString& sEntrance)
{
    COrvGame* pGame = g_pTarsenSarnic->GetObjectGame();
    LONG nPlayer = 0, nRemote = 0;
    if (!AreaMoveHosting() || pGame == nullptr || (DWORD)sArea.GetLength() > AREAMOVE_AREA_BYTES ||
        (DWORD)sEntrance.GetLength() > AREAMOVE_ENTRANCE_BYTES || !RemotePair(*pGame, nId, nPlayer, nRemote))
        return FALSE;
    const DWORD nSize = 20 + (DWORD)sEntrance.GetLength() + (DWORD)sArea.GetLength();
    std::vector<BYTE> aPayload(nSize);
    CByteWriter writer(aPayload.data(), nSize);
    writer.WriteU32((DWORD)nPlayer);
    writer.WriteU32((DWORD)nRemote);
    writer.WriteU32((DWORD)x);
    writer.WriteU32((DWORD)y);
    writer.WriteU16((WORD)nFacing);
    writer.WriteU8((BYTE)sEntrance.GetLength());
    writer.WriteBytes((const BYTE*)sEntrance.GetString(), (DWORD)sEntrance.GetLength());
    writer.WriteU8((BYTE)sArea.GetLength());
    writer.WriteBytes((const BYTE*)sArea.GetString(), (DWORD)sArea.GetLength());
    SN_ASSERT(!writer.Failed() && writer.GetPosition() == nSize, "cnt == dwSize");
    return g_pTarsenSarnic->cNetwork.SendSpecificMessage(CString(), TO_ALL, TYPE_AREA_TRANSITION,
                                                         SUBTYPE_AREA_TRANSITION, aPayload.data(), nSize);
}

BOOL CTarsenMessage::SendAreaMove(LONG nCreatureId, LONG nRegionId, const CString& sArea)
{
    COrvGame* pGame = g_pTarsenSarnic->GetObjectGame();
    LONG nPlayer = 0, nRemote = 0, nRegionPlayer = 0, nRegionRemote = 0;
    if (!AreaMoveHosting() || pGame == nullptr || (DWORD)sArea.GetLength() > AREAMOVE_AREA_BYTES ||
        !RemotePair(*pGame, nCreatureId, nPlayer, nRemote) ||
        !RemotePair(*pGame, nRegionId, nRegionPlayer, nRegionRemote))
        return FALSE;
    const DWORD nSize = 17 + (DWORD)sArea.GetLength();
    std::vector<BYTE> aPayload(nSize);
    CByteWriter writer(aPayload.data(), nSize);
    writer.WriteU32((DWORD)nPlayer);
    writer.WriteU32((DWORD)nRemote);
    writer.WriteU32((DWORD)nRegionPlayer);
    writer.WriteU32((DWORD)nRegionRemote);
    writer.WriteU8((BYTE)sArea.GetLength());
    writer.WriteBytes((const BYTE*)sArea.GetString(), (DWORD)sArea.GetLength());
    SN_ASSERT(!writer.Failed() && writer.GetPosition() == nSize, "cnt == dwSize");
    return g_pTarsenSarnic->cNetwork.SendSpecificMessage(CString(), TO_ALL, TYPE_AREA_MOVE, SUBTYPE_AREA_MOVE,
                                                         aPayload.data(), nSize);
}

BOOL CTarsenMessage::OnAreaTransition(int nSenderSlot, const BYTE* pPayload, DWORD nSize)
{
    COrvGame* pGame = g_pTarsenSarnic->GetObjectGame();
    if (pGame == nullptr || !g_pTarsenSarnic->cNetwork.GetSessionOpen() || AreaMoveHosting())
        return FALSE;
    CByteReader reader(pPayload, nSize);
    const LONG nPlayer = (LONG)reader.ReadU32();
    const LONG nRemote = (LONG)reader.ReadU32();
    const LONG x = (LONG)reader.ReadU32();
    const LONG y = (LONG)reader.ReadU32();
    const SHORT nFacing = (SHORT)reader.ReadU16();
    CString sEntrance, sArea;
    if (!ReadCounted(reader, AREAMOVE_ENTRANCE_BYTES, sEntrance) || !ReadCounted(reader, 255, sArea) ||
        reader.GetPosition() != nSize)
        return DropAreaMove("XA", nSenderSlot, "its lengths are not the frame's");
    if (!IsAreaName(sArea.GetString(), (DWORD)sArea.GetLength()))
        return DropAreaMove("XA", nSenderSlot, "the area is no resource name of 8 characters");
    LONG nLocal = -1;
    if (!LocalOf(*pGame, nPlayer, nRemote, nLocal))
        return DropAreaMove("XA", nSenderSlot, "the creature is not known here");
    pGame->MoveCreatureToArea(nLocal, x, y, nFacing, sArea, sEntrance);
    return TRUE;
}

BOOL CTarsenMessage::OnAreaMove(int nSenderSlot, const BYTE* pPayload, DWORD nSize)
{
    COrvGame* pGame = g_pTarsenSarnic->GetObjectGame();
    if (pGame == nullptr || !g_pTarsenSarnic->cNetwork.GetSessionOpen() || AreaMoveHosting())
        return FALSE;
    CByteReader reader(pPayload, nSize);
    const LONG nPlayer = (LONG)reader.ReadU32();
    const LONG nRemote = (LONG)reader.ReadU32();
    const LONG nRegionPlayer = (LONG)reader.ReadU32();
    const LONG nRegionRemote = (LONG)reader.ReadU32();
    CString sArea;
    if (!ReadCounted(reader, 255, sArea) || reader.GetPosition() != nSize)
        return DropAreaMove("xA", nSenderSlot, "its lengths are not the frame's");
    if (!IsAreaName(sArea.GetString(), (DWORD)sArea.GetLength()))
        return DropAreaMove("xA", nSenderSlot, "the area is no resource name of 8 characters");
    LONG nCreature = -1, nRegion = -1;
    if (!LocalOf(*pGame, nPlayer, nRemote, nCreature) || !LocalOf(*pGame, nRegionPlayer, nRegionRemote, nRegion))
        return DropAreaMove("xA", nSenderSlot, "the creature or the region is not known here");
    pGame->MovePartyToEntrance(nCreature, nRegion, sArea);
    return TRUE;
}
