// The kinds of letter 'O' keep every machine's copy of the world's objects in step. An object
// is named alike everywhere by its remote identity (the player on whose machine it was made,
// its id there): the payloads carry that pair, never a local id. A peer's announcement is
// built here only for the sender's own objects, within a cap per peer, and only once; control
// passes through the host; only the controlling machine deletes everywhere.
#include "Tarsen/messages/CTarsenMessage.h"

#include <vector>

#include "Include/TarsenGlobals.h"
#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/areas/CGameArea.h"
#include "Tarsen/creatures/CGameSprite.h"
#include "Tarsen/game/COrvGame.h"
#include "Tarsen/messages/CSessionKinds.h"
#include "Tarsen/objects/CGameContainer.h"
#include "Tarsen/objects/CGameObject.h"
#include "Tarsen/objects/CGameObjectArray.h"
#include "Tarsen/objects/CGameRemoteObjectArray.h"
#include "platform/Log.h"
#include "sarnic/core/CByteReader.h"
#include "sarnic/core/CByteWriter.h"
#include "sarnic/core/SnUtil.h"

namespace {

// The pair on the wire is two signed 32-bit values, player first and then id.
constexpr DWORD OBJECTS_IDENTITY_BYTES = 8;
// An announcement's fixed part: 8 bytes of identity, 1 of object type and 4 for the length of the
// data that follows.
constexpr DWORD OBJECTS_ADD_FIXED_BYTES = 13;
// This value also lies below OBJECTS_LAST_COMPANION, so BuildRemoteCreature has to test for it
// first; otherwise a familiar would be listed as a party summon.
constexpr BYTE OBJECTS_FAMILIAR = 3;
constexpr BYTE OBJECTS_LAST_COMPANION = 15;

// Queries, deletion requests and deletions share this payload and differ only in subtype and
// addressee. Callers pass an empty name with TO_ALL, and a player's name with TO_PLAYER.
BOOL SendIdentity(const CString& sPlayerName, DWORD dwFlags, BYTE nSubType, LONG nPlayerId, LONG nRemoteId)
{
    BYTE aPayload[OBJECTS_IDENTITY_BYTES];
    CByteWriter writer(aPayload, sizeof(aPayload));
    writer.WriteS32(nPlayerId);
    writer.WriteS32(nRemoteId);
    return g_pTarsenSarnic->cNetwork.SendSpecificMessage(sPlayerName, dwFlags, CTarsenMessage::TYPE_OBJECT, nSubType,
                                                         aPayload, sizeof(aPayload));
}

// The local id of the identity a message names (after its header); FALSE when unknown here.
BOOL FindNamedObject(const BYTE* pMessage, DWORD nSize, LONG& nLocalId)
{
    // Both values are read before the reader is tested, so a message too short for the pair is
    // refused before the table is searched.
    COrvGame* pGame = Game();
    CByteReader reader(pMessage, nSize);
    reader.Skip(CSESSIONKIND_HEADER);
    const LONG nPlayerId = reader.ReadS32();
    const LONG nRemoteId = reader.ReadS32();
    return pGame != nullptr && !reader.Failed() && pGame->GetRemoteObjectArray().Find(nPlayerId, nRemoteId, nLocalId);
}

// True only on a client, for a message from the player recorded as host. On the host itself it is
// FALSE, so handlers that start with it do nothing there. Id 0 is refused separately, so it cannot
// match a host id that is itself 0.
BOOL FromHost(int nSenderSlot)
{
    CNetwork& network = g_pTarsenSarnic->cNetwork;
    const DWORD nSender = network.GetPlayerID(nSenderSlot);
    return network.GetSessionOpen() && !network.GetSessionHosting() && nSender != 0 &&
           nSender == network.m_nHostPlayerId.load();
}

// A peer's creature from its location record: its file, its area, a free cell near its
// position and its allegiance. Null when the record does not read whole or names what this
// machine lacks.
CGameSprite* BuildRemoteCreature(COrvGame& game, const BYTE* pData, DWORD nSize)
{
    // The record is a length byte and the creature's name, a length byte and the area's name, x
    // and y in 4 bytes each, and one byte of allegiance. With names of 8 and 6 letters that makes
    // 1 + 8 + 1 + 6 + 4 + 4 + 1 = 25 bytes.
    CByteReader reader(pData, nSize);
    const BYTE nName = reader.ReadU8();
    // The name is checked through the raw pointer, not the reader, so its claimed length has to be
    // tested against the record first.
    if (reader.Failed() || !reader.Holds(1, nName) || !CTarsenMessage::IsWireResourceName(pData + 1, nName))
        return nullptr;
    const CResRef creature(CString((LPCSTR)pData + 1, nName));
    reader.Skip(nName);
    const BYTE nArea = reader.ReadU8();
    if (reader.Failed() || !reader.Holds(reader.GetPosition(), nArea) ||
        !CTarsenMessage::IsWireResourceName(pData + reader.GetPosition(), nArea))
        return nullptr;
    const CResRef area(CString((LPCSTR)pData + reader.GetPosition(), nArea));
    reader.Skip(nArea);
    const LONG x = reader.ReadS32();
    const LONG y = reader.ReadS32();
    const BYTE nAllegiance = reader.ReadU8();
    // The record must end exactly after the allegiance; one byte too many refuses it just as one
    // too few does.
    if (reader.Failed() || reader.GetPosition() != nSize)
        return nullptr;
    CGameArea* pArea = game.GetArea(area);
    if (pArea == nullptr || x < 0 || y < 0 || x >= pArea->m_nWidth || y >= pArea->m_nHeight)
        return nullptr;
    // Nothing is created until the record has been read and the position lies inside the area, so
    // the returns above have no sprite to release.
    CGameSprite* pSprite = CGameSprite::CreateFromResource(creature, x, y, 0);
    if (pSprite == nullptr)
        return nullptr;
    pSprite->m_resRef = creature;
    // The search works in cells, so the position is divided down here and multiplied up again for
    // AddToArea. The creature therefore lands on a cell's corner: x = 3 * CELL_WIDTH + 2 becomes
    // cell 3 and, if that cell is open, comes back as 3 * CELL_WIDTH.
    const POINT cell = pArea->m_search.GetNearestOpenSquare(POINT{x / CSearchBitmap::CELL_WIDTH,
                                                                  y / CSearchBitmap::CELL_HEIGHT},
                                                            pSprite->GetTerrainTable(), pSprite->GetPersonalSpace(), -1);
    // The allegiance goes into the current type and the default type alike, so both agree on it
    // instead of keeping what the creature's file gave.
    CAIObjectType typeAI = pSprite->GetAIType();
    typeAI.m_nEnemyAlly = nAllegiance;
    pSprite->SetAIType(typeAI, FALSE);
    pSprite->m_defaultTypeAI.m_nEnemyAlly = nAllegiance;
    // Allegiance 3 makes a familiar, which is also made global; 0 to 2 and 4 to 15 make a party
    // summon; from 16 up the creature joins neither list. This is settled before the creature
    // enters the area.
    if (nAllegiance == OBJECTS_FAMILIAR) {
        game.AddFamiliar(pSprite->GetId());
        pSprite->MakeGlobal();
    } else if (nAllegiance <= OBJECTS_LAST_COMPANION) {
        game.AddPartySummon(pSprite->GetId());
    }
    pSprite->AddToArea(pArea,
                       POINT{cell.x * CSearchBitmap::CELL_WIDTH, cell.y * CSearchBitmap::CELL_HEIGHT}, 0,
                       CGameObject::LIST_FRONT);
    return pSprite;
}

} // namespace

// Copies the pair, and the type if asked for, under a shared lock that is released before
// returning, so callers hold no lock while they send or change control. On FALSE the outputs are
// left as the caller set them.
BOOL CTarsenMessage::ReadRemoteIdentity(LONG nObjectId, LONG& nPlayerId, LONG& nRemoteId, BYTE* pType)
{
    COrvGame* pGame = Game();
    if (pGame == nullptr)
        return FALSE;
    CGameObjectArray& objects = pGame->GetObjectArray();
    CGameObject* pObject = nullptr;
    if (objects.GetShareWaiting(nObjectId, CGameObjectArray::THREAD_ASYNCH, &pObject) != CGameObjectArray::SUCCESS)
        return FALSE;
    nPlayerId = pObject->m_remotePlayerId;
    nRemoteId = pObject->m_remoteObjectId;
    if (pType != nullptr)
        *pType = pObject->GetObjectType();
    // Each successful GetShareWaiting needs this release, and pObject must not be used after it.
    objects.FreeShare(nObjectId, CGameObjectArray::THREAD_ASYNCH, -1);
    return TRUE;
}

// Sends nothing while OnObjectAdd is building a peer's object, so a copy made here is not
// announced back to the session. The pair sent is the one stored on the object, which need not
// name the local player.
BOOL CTarsenMessage::SendObjectAdd(LONG nObjectId, BYTE nObjectType, const BYTE* pData, DWORD nSize)
{
    if (g_pTarsenSarnic == nullptr || !g_pTarsenSarnic->cNetwork.GetSessionOpen() || m_bBuildingRemoteObject)
        return FALSE;
    LONG nPlayerId = 0, nRemoteId = -1;
    if (!ReadRemoteIdentity(nObjectId, nPlayerId, nRemoteId))
        return FALSE;
    // A 25-byte creature record gives a payload of 38 bytes. The assertion below holds the fixed
    // size and the writes together: a field added to one must be added to the other.
    std::vector<BYTE> aPayload(OBJECTS_ADD_FIXED_BYTES + (size_t)nSize);
    CByteWriter writer(aPayload.data(), aPayload.size());
    writer.WriteS32(nPlayerId);
    writer.WriteS32(nRemoteId);
    writer.WriteU8(nObjectType);
    writer.WriteU32(nSize);
    writer.WriteBytes(pData, nSize);
    SN_ASSERT(!writer.Failed() && writer.GetPosition() == aPayload.size(), "cnt == dwSize");
    return g_pTarsenSarnic->cNetwork.SendSpecificMessage(CString(), TO_ALL, TYPE_OBJECT, SUBTYPE_OBJECT_ADD,
                                                         aPayload.data(), (DWORD)aPayload.size());
}

// Turns an announcement into a local object and enters it under the sender's pair. Messages from
// an empty slot or from this machine itself are refused before anything is read.
BOOL CTarsenMessage::OnObjectAdd(int nSenderSlot, const BYTE* pMessage, DWORD nSize)
{
    COrvGame* pGame = Game();
    CNetwork& network = g_pTarsenSarnic->cNetwork;
    const DWORD nSender = network.GetPlayerID(nSenderSlot);
    if (pGame == nullptr || !network.GetSessionOpen() || nSender == 0 || nSender == network.m_nLocalPlayerId.load())
        return FALSE;
    CByteReader reader(pMessage, nSize);
    reader.Skip(CSESSIONKIND_HEADER);
    const LONG nPlayerId = reader.ReadS32();
    const LONG nRemoteId = reader.ReadS32();
    const BYTE nObjectType = reader.ReadU8();
    // This length is only the sender's claim. The size check below widens it to 64 bits, because
    // in 32 bits 0xFFFFFFFF + 13 would wrap round to 12 and a huge claim could match a short
    // message.
    const DWORD nData = reader.ReadU32();
    // An object known here already is dropped first: a peer that was handed another's creature
    // announces it under its maker's name when it enters an area, as a launch hands the party's
    // members to their players, and that is no fault.
    LONG nKnown = -1;
    if (!reader.Failed() && pGame->GetRemoteObjectArray().Find(nPlayerId, nRemoteId, nKnown))
        return FALSE;
    // A peer announces only its own objects, each once, and only so many of them.
    if (reader.Failed() || (uint64_t)nData + CSESSIONKIND_HEADER + OBJECTS_ADD_FIXED_BYTES != nSize ||
        (DWORD)nPlayerId != nSender) {
        CString sLine;
        sLine.Format("OA: an announcement that does not read whole or is not the sender's dropped (of player %u, "
                     "from %u, type %u)",
                     (unsigned)nPlayerId, (unsigned)nSender, (unsigned)nObjectType);
        SnReport(__LINE__, __FILE__, sLine);
        return FALSE;
    }
    // An announcement without data is accepted, but builds nothing, uses none of the peer's share
    // and enters no pair. It also guarantees that pData[0] exists below.
    if (nData == 0)
        return TRUE;
    // A reference into the map, so the increment further down updates the stored count. Only
    // objects really built are counted; a failed build costs the peer nothing.
    DWORD& nBuilt = m_mapObjectsAdded[nSender];
    if (nBuilt >= OBJECTS_PER_PEER) {
        SnReport(__LINE__, __FILE__, "OA: a peer past its share of announced objects dropped");
        return FALSE;
    }
    const BYTE* pData = pMessage + CSESSIONKIND_HEADER + OBJECTS_ADD_FIXED_BYTES;
    CGameObject* pObject = nullptr;
    // Raised around the builders so that SendObjectAdd stays silent meanwhile. Any new branch must
    // reach the line that lowers it, or this machine would stop announcing its own objects.
    m_bBuildingRemoteObject = 1;
    if (nObjectType == CGameObject::TYPE_CONTAINER) {
        // The first byte is the length of a name, and requiring it to be below nData leaves room
        // for that byte too: a name of 8 needs at least 9 bytes of data.
        if ((DWORD)pData[0] < nData && IsWireResourceName(pData + 1, pData[0]))
            pObject = CGameContainer::ReceiveTransfer(pData, nData);
    } else if (nObjectType == CGameObject::TYPE_SPRITE) {
        pObject = BuildRemoteCreature(*pGame, pData, nData);
    }
    m_bBuildingRemoteObject = 0;
    if (pObject == nullptr)
        return FALSE;
    ++nBuilt;
    // Both directions have to be recorded: the fields on the object let ReadRemoteIdentity go from
    // local id to pair, and the table lets Find go from pair to local id. Later control and
    // deletion messages depend on the two agreeing.
    pObject->m_remotePlayerId = nPlayerId;
    pObject->m_remoteObjectId = nRemoteId;
    pGame->GetRemoteObjectArray().AddLocal(nPlayerId, nRemoteId, pObject->GetId());
    return TRUE;
}

// The host's way to hand an object to a player. It changes nothing itself: the player answers with
// a control request, and the change happens when that comes back. If the host is the new
// controller, it goes straight to the request.
BOOL CTarsenMessage::SendObjectControlQuery(DWORD nNewControllerId, LONG nObjectId)
{
    CNetwork& network = g_pTarsenSarnic->cNetwork;
    if (!network.GetSessionOpen() || !network.GetSessionHosting())
        return FALSE;
    LONG nPlayerId = 0, nRemoteId = -1;
    if (!ReadRemoteIdentity(nObjectId, nPlayerId, nRemoteId))
        return FALSE;
    if (nNewControllerId == network.m_nLocalPlayerId.load())
        return SendObjectControlRequest(nObjectId);
    // There is nothing to ask when the player already controls the object or is not in the
    // session.
    const int nSlot = network.FindPlayerLocationByID(nNewControllerId, FALSE);
    if ((DWORD)nPlayerId == nNewControllerId || nSlot < 0)
        return FALSE;
    CString sName;
    network.GetPlayerName(nSlot, sName);
    return SendIdentity(sName, TO_PLAYER, SUBTYPE_OBJECT_CONTROL_QUERY, nPlayerId, nRemoteId);
}

BOOL CTarsenMessage::OnObjectControlQuery(int nSenderSlot, const BYTE* pMessage, DWORD nSize)
{
    LONG nLocalId = -1;
    if (!FromHost(nSenderSlot) || !FindNamedObject(pMessage, nSize, nLocalId))
        return FALSE;
    // The request names the object by this machine's local id, which becomes the id half of its
    // new pair.
    SendObjectControlRequest(nLocalId);
    return TRUE;
}

BOOL CTarsenMessage::SendObjectControlRequest(LONG nObjectId)
{
    CNetwork& network = g_pTarsenSarnic->cNetwork;
    COrvGame* pGame = Game();
    if (pGame == nullptr || !network.GetSessionOpen())
        return FALSE;
    LONG nPlayerId = 0, nRemoteId = -1;
    const LONG nLocal = (LONG)network.m_nLocalPlayerId.load();
    if (!ReadRemoteIdentity(nObjectId, nPlayerId, nRemoteId) || nPlayerId == nLocal)
        return FALSE;
    // The host has nobody to ask, so it makes the change at once, with its own player id and local
    // object id as the new pair.
    if (network.GetSessionHosting())
        return pGame->GetRemoteObjectArray().ChangeControl(nPlayerId, nRemoteId, nLocal, nObjectId, FALSE);
    CString sHost;
    if (!network.GetHostPlayerName(sHost) || sHost.IsEmpty())
        return FALSE;
    // The old pair is followed by the new one. If player 9 takes object (7, 40), which has local
    // id 112 on that machine, the payload is 7, 40, 9, 112.
    BYTE aPayload[16];
    CByteWriter writer(aPayload, sizeof(aPayload));
    writer.WriteS32(nPlayerId);
    writer.WriteS32(nRemoteId);
    writer.WriteS32(nLocal);
    writer.WriteS32(nObjectId);
    return network.SendSpecificMessage(sHost, TO_PLAYER, TYPE_OBJECT, SUBTYPE_OBJECT_CONTROL_REQUEST, aPayload,
                                       sizeof(aPayload));
}

BOOL CTarsenMessage::OnObjectControlRequest(int nSenderSlot, const BYTE* pMessage, DWORD nSize)
{
    CNetwork& network = g_pTarsenSarnic->cNetwork;
    COrvGame* pGame = Game();
    const DWORD nSender = network.GetPlayerID(nSenderSlot);
    if (pGame == nullptr || !network.GetSessionOpen() || !network.GetSessionHosting() || nSender == 0)
        return FALSE;
    CByteReader reader(pMessage, nSize);
    reader.Skip(CSESSIONKIND_HEADER);
    const LONG nPlayerId = reader.ReadS32();
    const LONG nRemoteId = reader.ReadS32();
    const LONG nNewPlayerId = reader.ReadS32();
    const LONG nNewRemoteId = reader.ReadS32();
    LONG nLocalId = -1;
    // A player takes control only for itself, and of a party character only as the settings
    // give it that character.
    BOOL bAllowed = !reader.Failed() && (DWORD)nNewPlayerId == nSender &&
                    pGame->GetRemoteObjectArray().Find(nPlayerId, nRemoteId, nLocalId);
    // Only objects in a character slot are bound by the settings; others pass the loop untouched.
    // The settings are compared with the sender's slot, not its player id. With bAllowed in the
    // condition, nLocalId is used only after Find has filled it.
    for (int nSlot = 0; bAllowed && nSlot < CORVGAME_MAXCHARACTERS; ++nSlot)
        if (pGame->GetCharacterId(nSlot) == nLocalId &&
            pGame->m_cMultiplayerSettings.GetCharacterControlledByPlayer(nSlot) != nSenderSlot)
            bAllowed = FALSE;
    if (!bAllowed) {
        SnReport(__LINE__, __FILE__, "Oc: a control request for another player or against the settings dropped");
        return FALSE;
    }
    return pGame->GetRemoteObjectArray().ChangeControl(nPlayerId, nRemoteId, nNewPlayerId, nNewRemoteId, FALSE);
}

BOOL CTarsenMessage::SendObjectControl()
{
    COrvGame* pGame = Game();
    if (pGame == nullptr || !g_pTarsenSarnic->cNetwork.GetSessionOpen() ||
        !g_pTarsenSarnic->cNetwork.GetSessionHosting()) {
        // Nobody is left to send the held frames to.
        g_pTarsenSarnic->m_cMessageDispatcher.DropHeldFrames();
        return FALSE;
    }
    BYTE* pData = nullptr;
    DWORD nSize = 0;
    // Control changes go out ahead of the held frames, which are sent even when there was no
    // change to announce. On TRUE the buffer belongs to this method, which must free it with
    // delete[].
    if (pGame->GetRemoteObjectArray().MarshalControlChanges(&pData, &nSize)) {
        g_pTarsenSarnic->cNetwork.SendSpecificMessage(CString(), TO_ALL, TYPE_OBJECT, SUBTYPE_OBJECT_CONTROL, pData,
                                                      nSize);
        delete[] pData;
    }
    g_pTarsenSarnic->m_cMessageDispatcher.SendHeldFrames();
    return FALSE;
}

BOOL CTarsenMessage::OnObjectControl(int nSenderSlot, const BYTE* pMessage, DWORD nSize)
{
    COrvGame* pGame = Game();
    if (pGame == nullptr || !FromHost(nSenderSlot))
        return FALSE;
    // The message is handed on whole, with its header still in front.
    return pGame->GetRemoteObjectArray().UnmarshalControlChanges(pMessage, nSize);
}

// Passes on the removal of an object this machine controls. While DeleteLocalCopy runs it does
// nothing, so a deletion ordered by the host is not sent back as a new request. It is also silent
// while the game is torn down or an area loads.
BOOL CTarsenMessage::SendObjectDeleteRequest(LONG nObjectId)
{
    CNetwork& network = g_pTarsenSarnic->cNetwork;
    COrvGame* pGame = Game();
    CString sHost;
    if (pGame == nullptr || !network.GetSessionOpen() || m_bDeletingRemoteObject || pGame->m_bInDestroyGame ||
        pGame->m_bInLoadArea || !network.GetHostPlayerName(sHost) || sHost.IsEmpty())
        return FALSE;
    LONG nPlayerId = 0, nRemoteId = -1;
    BYTE nType = 0;
    if (!ReadRemoteIdentity(nObjectId, nPlayerId, nRemoteId, &nType) ||
        (DWORD)nPlayerId != network.m_nLocalPlayerId.load())
        return FALSE;
    // A client asks the host, except for text objects, whose deletion is not sent: for those the
    // call below ends in FALSE on a client.
    if (!network.GetSessionHosting() && nType != CGameObject::TYPE_TEXT)
        return SendIdentity(sHost, TO_PLAYER, SUBTYPE_OBJECT_DELETE_REQUEST, nPlayerId, nRemoteId);
    return SendObjectDelete(nObjectId);
}

BOOL CTarsenMessage::OnObjectDeleteRequest(int nSenderSlot, const BYTE* pMessage, DWORD nSize)
{
    CNetwork& network = g_pTarsenSarnic->cNetwork;
    LONG nLocalId = -1;
    const DWORD nSender = network.GetPlayerID(nSenderSlot);
    if (!network.GetSessionOpen() || !network.GetSessionHosting() || nSender == 0 ||
        !FindNamedObject(pMessage, nSize, nLocalId))
        return FALSE;
    LONG nPlayerId = 0, nRemoteId = -1;
    // Only the controller may have its object deleted.
    if (!ReadRemoteIdentity(nLocalId, nPlayerId, nRemoteId) || (DWORD)nPlayerId != nSender) {
        SnReport(__LINE__, __FILE__, "Od: a deletion of an object the sender does not control refused");
        return FALSE;
    }
    // The sender controls the object and is not the host, so this both tells everyone and removes
    // the host's own copy.
    SendObjectDelete(nLocalId);
    return TRUE;
}

BOOL CTarsenMessage::SendObjectDelete(LONG nObjectId)
{
    CNetwork& network = g_pTarsenSarnic->cNetwork;
    COrvGame* pGame = Game();
    if (pGame == nullptr || !network.GetSessionOpen() || !network.GetSessionHosting() || pGame->m_bInDestroyGame ||
        pGame->m_bInLoadArea)
        return FALSE;
    LONG nPlayerId = 0, nRemoteId = -1;
    BYTE nType = 0;
    if (!ReadRemoteIdentity(nObjectId, nPlayerId, nRemoteId, &nType))
        return FALSE;
    if (nType != CGameObject::TYPE_TEXT)
        SendIdentity(CString(), TO_ALL, SUBTYPE_OBJECT_DELETE, nPlayerId, nRemoteId);
    // An object the host itself controls is only announced here; its local copy is left to the
    // caller. Copies controlled by another player are removed below.
    if ((DWORD)nPlayerId == network.m_nLocalPlayerId.load())
        return TRUE;
    DeleteLocalCopy(nObjectId);
    return TRUE;
}

BOOL CTarsenMessage::OnObjectDelete(int nSenderSlot, const BYTE* pMessage, DWORD nSize)
{
    LONG nLocalId = -1;
    if (!FromHost(nSenderSlot) || !FindNamedObject(pMessage, nSize, nLocalId))
        return FALSE;
    DeleteLocalCopy(nLocalId);
    return TRUE;
}

// Removes this machine's copy in two steps, each under its own exclusive lock: first out of its
// area, then out of the object table if it is still there. If the first lock cannot be had,
// nothing changes and the pair stays known.
void CTarsenMessage::DeleteLocalCopy(LONG nObjectId)
{
    COrvGame* pGame = Game();
    if (pGame == nullptr)
        return;
    CGameObjectArray& objects = pGame->GetObjectArray();
    CGameObject* pObject = nullptr;
    if (objects.GetDenyWaiting(nObjectId, CGameObjectArray::THREAD_ASYNCH, &pObject) != CGameObjectArray::SUCCESS)
        return;
    // Stays raised until the pair is forgotten, so a SendObjectDeleteRequest made during the
    // removal returns without sending.
    m_bDeletingRemoteObject = 1;
    const BOOL bInArea = pObject->m_pArea != nullptr;
    if (bInArea)
        pObject->RemoveFromArea();
    objects.FreeDeny(nObjectId, CGameObjectArray::THREAD_ASYNCH, -1);
    // An object that left its area but not the table goes here, as one outside any area does.
    CGameObject* pStill = nullptr;
    // Looked up afresh by id, because the object may be gone once it has left its area; the
    // earlier pointer must not be used again.
    if (objects.GetDenyWaiting(nObjectId, CGameObjectArray::THREAD_ASYNCH, &pStill) == CGameObjectArray::SUCCESS) {
        objects.FreeDeny(nObjectId, CGameObjectArray::THREAD_ASYNCH, -1);
        // Delete takes the object out of the table and hands it back, so freeing it falls to this
        // method.
        CGameObject* pDeleted = nullptr;
        if (pStill->m_pArea == nullptr &&
            objects.Delete(nObjectId, CGameObjectArray::THREAD_ASYNCH, &pDeleted, -1) == CGameObjectArray::SUCCESS)
            delete pDeleted;
    }
    // Forgets the pair, so a repeated deletion message finds nothing and is ignored.
    pGame->GetRemoteObjectArray().RemoveLocal(nObjectId);
    m_bDeletingRemoteObject = 0;
}
