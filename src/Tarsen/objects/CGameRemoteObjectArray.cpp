// The remote-object map. Buckets are singly linked lists indexed by the index bits of the
// remote id; a new mapping goes to the head, so the newest of a pair is found first and
// removing it uncovers the older one. Control changes replay in creation order: host and
// client make an area's objects in the same order, so equal offsets from the area's first
// sequence name the same object on both.
#include "Tarsen/objects/CGameRemoteObjectArray.h"

#include "Include/TarsenGlobals.h"
#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/areas/CGameArea.h"
#include "Tarsen/creatures/CGameSprite.h"
#include "Tarsen/game/COrvGame.h"
#include "Tarsen/messages/CMessageChangeArea.h"
#include "Tarsen/messages/CMessageSetSpeaking.h"
#include "Tarsen/objects/CGameObject.h"
#include "Tarsen/objects/CGameObjectArray.h"
#include "platform/CCriticalSectionGuard.h"
#include "sarnic/core/CByteReader.h"
#include "sarnic/core/CByteWriter.h"
#include "sarnic/core/SnUtil.h"

namespace {

BOOL IsHosting()
{
    return g_pTarsenSarnic != nullptr && g_pTarsenSarnic->cNetwork.GetSessionHosting();
}

// Without the engine object the answer is 0, the same id ChangeControlOnLoadGame reads as
// belonging to nobody yet.
LONG LocalPlayer()
{
    return g_pTarsenSarnic != nullptr ? (LONG)g_pTarsenSarnic->cNetwork.m_nLocalPlayerId.load() : 0;
}

// One area record of a received message.
struct CReceivedArea {
    CResRef resRef;
    LONG nPlayerId;
    // Counted in the sender's numbering, so only the distance from it to an object's sequence
    // means anything on this machine.
    WORD nFirstSequence;
};

// A creature's flag under the update thread's exclusive hold; FALSE when it cannot be had.
BOOL SetHostControlled(CGameObjectArray& objects, LONG nId, BOOL bHostControlled)
{
    // TRUE means the object was reached, not that it is a creature: other types are left as they
    // are. The wait has no time limit, so FALSE comes from a dead or malformed id.
    CGameObject* pObject = nullptr;
    if (objects.GetDenyWaiting(nId, CGameObjectArray::THREAD_ASYNCH, &pObject) != CGameObjectArray::SUCCESS)
        return FALSE;
    if (pObject->GetObjectType() == CGameObject::TYPE_SPRITE)
        static_cast<CGameSprite*>(pObject)->m_bHostControlled = (BYTE)bHostControlled;
    objects.FreeDeny(nId, CGameObjectArray::THREAD_ASYNCH, -1);
    return TRUE;
}

} // namespace

CGameRemoteObjectArray::CGameRemoteObjectArray(DWORD nBuckets) : m_apBuckets(nBuckets, nullptr) {}

CGameRemoteObjectArray::~CGameRemoteObjectArray()
{
    FreeNodes();
}

void CGameRemoteObjectArray::FreeNodes()
{
    // The head is taken by reference, so every bucket ends up null and the map can be filled again
    // after Clean.
    for (CGameRemoteObjectNode*& pHead : m_apBuckets) {
        while (pHead != nullptr) {
            CGameRemoteObjectNode* pNext = pHead->m_pNext;
            delete pHead;
            pHead = pNext;
        }
    }
}

// The mapping is entered before control is tried, so with bTakeControl a FALSE still leaves the
// new node in its bucket. An older node for the same pair is not looked for; it is merely hidden
// behind the new one.
BOOL CGameRemoteObjectArray::Add(LONG nPlayerId, LONG nRemoteObjectId, LONG nLocalObjectId, BOOL bTakeControl)
{
    const DWORD nBucket = BucketOf(nRemoteObjectId);
    // The bucket table grows to just the index needed. Growing may move the heads, but never the
    // nodes, which are allocated one by one.
    if (nBucket >= m_apBuckets.size())
        m_apBuckets.resize(nBucket + 1, nullptr);
    // The initialiser reads the old head as the new node's next link before the assignment
    // replaces that head.
    m_apBuckets[nBucket] =
        new CGameRemoteObjectNode{nPlayerId, nRemoteObjectId, nLocalObjectId, m_apBuckets[nBucket]};
    if (!bTakeControl)
        return TRUE;
    COrvGame* pGame = Game();
    if (pGame == nullptr)
        return FALSE;
    CGameObjectArray& objects = pGame->GetObjectArray();
    CGameObject* pObject = nullptr;
    // The local id comes from a mapping that a peer's message may name after the object went.
    if (objects.GetDenyWaiting(nLocalObjectId, CGameObjectArray::THREAD_ASYNCH, &pObject) !=
        CGameObjectArray::SUCCESS) {
        SnReport(__LINE__, __FILE__, "CGameRemoteObjectArray::Add: the object to take control of is gone");
        return FALSE;
    }
    // Both ids change together under the exclusive hold, so no other thread holding a share sees
    // the new player with the old remote id.
    pObject->m_remotePlayerId = nPlayerId;
    pObject->m_remoteObjectId = nRemoteObjectId;
    if (pObject->GetObjectType() == CGameObject::TYPE_SPRITE) {
        CGameSprite* pSprite = static_cast<CGameSprite*>(pObject);
        pSprite->m_footprint.Reset();
        // Asked after the new player id is stored, and the message is built while the exclusive
        // hold still keeps pSprite in place.
        if (pSprite->IsLocallyControlled())
            g_pTarsenSarnic->m_cMessageDispatcher.QueueMessage(
                new CMessageChangeArea(pSprite, pSprite->GetId(), pSprite->GetId()), FALSE);
    }
    objects.FreeDeny(nLocalObjectId, CGameObjectArray::THREAD_ASYNCH, -1);
    return TRUE;
}

// Both the player and the remote id must match, because different players' ids can fall into the
// same bucket or even be equal. On FALSE nLocalObjectId keeps the value the caller gave it.
BOOL CGameRemoteObjectArray::Find(LONG nPlayerId, LONG nRemoteObjectId, LONG& nLocalObjectId) const
{
    const DWORD nBucket = BucketOf(nRemoteObjectId);
    if (nBucket >= m_apBuckets.size())
        return FALSE;
    for (const CGameRemoteObjectNode* pNode = m_apBuckets[nBucket]; pNode != nullptr; pNode = pNode->m_pNext) {
        if (pNode->m_nPlayerId == nPlayerId && pNode->m_nRemoteObjectId == nRemoteObjectId) {
            nLocalObjectId = pNode->m_nLocalObjectId;
            return TRUE;
        }
    }
    return FALSE;
}

// Buckets are chosen by remote id, so a local id gives no hint where its nodes are: every bucket
// is walked and every mapping of the object goes, whichever player it belongs to.
void CGameRemoteObjectArray::RemoveLocal(LONG nLocalObjectId)
{
    for (CGameRemoteObjectNode*& pHead : m_apBuckets) {
        // ppLink is the address of the link leading to the current node, so the head needs no
        // special case. After a removal it stays put, because the link now leads to the next node:
        // in A, B, C with A and B matching, the head link becomes B, then C, and only then does
        // the walk advance.
        for (CGameRemoteObjectNode** ppLink = &pHead; *ppLink != nullptr;) {
            CGameRemoteObjectNode* pNode = *ppLink;
            if (pNode->m_nLocalObjectId == nLocalObjectId) {
                *ppLink = pNode->m_pNext;
                delete pNode;
            } else {
                ppLink = &pNode->m_pNext;
            }
        }
    }
}

// The host enters the object a second time under its own player id with the local id as remote id,
// so a change naming the host as the present owner can be resolved by Find too.
void CGameRemoteObjectArray::AddLocal(LONG nPlayerId, LONG nRemoteObjectId, LONG nLocalObjectId)
{
    Add(nPlayerId, nRemoteObjectId, nLocalObjectId, FALSE);
    if (IsHosting())
        Add(LocalPlayer(), nLocalObjectId, nLocalObjectId, FALSE);
}

// The old mapping only serves to find the local object and stays in the map. With bToLocal the
// machine running this becomes the owner and the new pair is ignored here, though the recorded
// change still carries it. An unknown old pair returns FALSE with nothing added or recorded; once
// it is found, the host records the change even if Add could not take control.
BOOL CGameRemoteObjectArray::ChangeControl(LONG nPlayerId, LONG nRemoteObjectId, LONG nNewPlayerId,
                                           LONG nNewRemoteObjectId, BOOL bToLocal)
{
    LONG nLocalObjectId = -1;
    if (!Find(nPlayerId, nRemoteObjectId, nLocalObjectId))
        return FALSE;
    const BOOL bAdded = bToLocal ? Add(LocalPlayer(), nLocalObjectId, nLocalObjectId, TRUE)
                                 : Add(nNewPlayerId, nNewRemoteObjectId, nLocalObjectId, TRUE);
    if (IsHosting()) {
        // This lock guards the change list and the area records; the buckets are changed above
        // without it.
        CCriticalSectionGuard lock(m_csControlChanges);
        m_aControlsChanged.push_back(
            {nPlayerId, nRemoteObjectId, nNewPlayerId, nNewRemoteObjectId, (BYTE)(bToLocal ? 1 : 0)});
    }
    return bAdded;
}

void CGameRemoteObjectArray::ClearControlChanges()
{
    {
        CCriticalSectionGuard lock(m_csControlChanges);
        m_aControlsChanged.clear();
        for (CGameRemoteObjectAreaRecord& record : m_aControlsAreaChanged)
            record = CGameRemoteObjectAreaRecord();
        m_nControlsAreaChanged = 0;
    }
    // The frames held behind these changes name what the changes would have told the peers.
    COrvGame* pGame = Game();
    // Only the map belonging to the current game drops frames, and it does so after the block
    // above has let go of the lock.
    if (pGame != nullptr && &pGame->GetRemoteObjectArray() == this)
        g_pTarsenSarnic->m_cMessageDispatcher.DropHeldFrames();
}

WORD CGameRemoteObjectArray::GetControlChangeCount()
{
    CCriticalSectionGuard lock(m_csControlChanges);
    // Capped to what MarshalControlChanges puts in one message: 70000 waiting changes are reported
    // as 65535.
    return (WORD)(m_aControlsChanged.size() > 0xFFFF ? 0xFFFF : m_aControlsChanged.size());
}

WORD CGameRemoteObjectArray::GetAreaRecordCount()
{
    CCriticalSectionGuard lock(m_csControlChanges);
    return m_nControlsAreaChanged;
}

// On TRUE the caller owns the buffer, allocated with new[]. With no change waiting it returns
// FALSE, leaves both outputs untouched and keeps any area records for a later message.
BOOL CGameRemoteObjectArray::MarshalControlChanges(BYTE** ppData, DWORD* pSize)
{
    CCriticalSectionGuard lock(m_csControlChanges);
    if (m_aControlsChanged.empty())
        return FALSE;
    // The count field is 16-bit: what does not fit waits for the next message.
    const size_t nChanges = m_aControlsChanged.size() > 0xFFFF ? 0xFFFF : m_aControlsChanged.size();
    // Two counts of 2 bytes, then 7 bytes plus the name for each area (length 1, player 4,
    // sequence 2) and 17 for each change (four ids of 4, one flag byte). One area with a
    // six-letter name and two changes make 2 + 13 + 2 + 34 = 51 bytes. The assertion after writing
    // fails if this sum and the writes below drift apart.
    DWORD nSize = 2 + 2 + (DWORD)nChanges * CHANGE_BYTES;
    CString asNames[MAX_AREAS_CHANGED];
    for (int i = 0; i < m_nControlsAreaChanged; ++i) {
        m_aControlsAreaChanged[i].m_resRef.GetResRefStr(asNames[i]);
        nSize += 7 + (DWORD)asNames[i].GetLength();
    }
    *ppData = new BYTE[nSize];
    SN_ASSERT(*ppData != nullptr, "*pData != NULL");
    CByteWriter writer(*ppData, nSize);
    writer.WriteU16(m_nControlsAreaChanged);
    for (int i = 0; i < m_nControlsAreaChanged; ++i) {
        writer.WriteU8((BYTE)asNames[i].GetLength());
        writer.WriteBytes(asNames[i].GetString(), (DWORD)asNames[i].GetLength());
        writer.WriteS32(m_aControlsAreaChanged[i].m_nPlayerId);
        writer.WriteU16(m_aControlsAreaChanged[i].m_nFirstSequence);
    }
    writer.WriteU16((WORD)nChanges);
    for (size_t i = 0; i < nChanges; ++i) {
        const CGameRemoteObjectControlChange& change = m_aControlsChanged[i];
        writer.WriteS32(change.m_nPlayerId);
        writer.WriteS32(change.m_nRemoteObjectId);
        writer.WriteS32(change.m_nNewPlayerId);
        writer.WriteS32(change.m_nNewRemoteObjectId);
        writer.WriteU8(change.m_bToLocal);
    }
    SN_ASSERT(!writer.Failed() && writer.GetPosition() == nSize, "cnt == *dwSize");
    m_aControlsChanged.erase(m_aControlsChanged.begin(), m_aControlsChanged.begin() + (ptrdiff_t)nChanges);
    for (CGameRemoteObjectAreaRecord& record : m_aControlsAreaChanged)
        record = CGameRemoteObjectAreaRecord();
    m_nControlsAreaChanged = 0;
    *pSize = nSize;
    return TRUE;
}

// FALSE means nothing was changed: the message was refused or there is no game. Once replay
// starts, a change that cannot be applied is skipped and the result is still TRUE.
BOOL CGameRemoteObjectArray::UnmarshalControlChanges(const BYTE* pData, DWORD nSize)
{
    if (pData == nullptr || nSize < MESSAGE_HEADER_BYTES) {
        SnReport(__LINE__, __FILE__, "ObjectControl: empty message refused");
        return FALSE;
    }
    // The whole message is read and checked before anything changes.
    CByteReader reader(pData, nSize);
    reader.Skip(MESSAGE_HEADER_BYTES);
    const WORD nAreas = reader.ReadU16();
    // The count must be checked before the loop, since aAreas has a fixed size.
    if (reader.Failed() || nAreas > MAX_AREAS_CHANGED) {
        SnReport(__LINE__, __FILE__, "ObjectControl: area count refused");
        return FALSE;
    }
    CReceivedArea aAreas[MAX_AREAS_CHANGED];
    for (WORD i = 0; i < nAreas; ++i) {
        const BYTE nLength = reader.ReadU8();
        // The 6 covers the player id (4) and the sequence (2) after the name, so one test vouches
        // for the rest of the record, and the length limit keeps the name inside szName.
        if (nLength > MAX_AREA_NAME || !reader.Holds(reader.GetPosition(), (uint64_t)nLength + 6)) {
            SnReport(__LINE__, __FILE__, "ObjectControl: area record refused");
            return FALSE;
        }
        // Zero-filled and one byte longer than the longest name, so the text is terminated even at
        // full length.
        char szName[MAX_AREA_NAME + 1] = {};
        reader.ReadBytes(szName, nLength);
        aAreas[i].resRef = szName;
        aAreas[i].nPlayerId = reader.ReadS32();
        aAreas[i].nFirstSequence = reader.ReadU16();
    }
    const WORD nChanges = reader.ReadU16();
    // The changes must fill the remainder exactly: a count of 3 needs 51 bytes left, no more and
    // no fewer. This also ties the vector's size below to bytes that really arrived.
    if (reader.Failed() ||
        reader.GetSize() - reader.GetPosition() != (uint64_t)nChanges * CHANGE_BYTES) {
        SnReport(__LINE__, __FILE__, "ObjectControl: change count does not match the message's size");
        return FALSE;
    }
    std::vector<CGameRemoteObjectControlChange> aChanges(nChanges);
    for (CGameRemoteObjectControlChange& change : aChanges) {
        change.m_nPlayerId = reader.ReadS32();
        change.m_nRemoteObjectId = reader.ReadS32();
        change.m_nNewPlayerId = reader.ReadS32();
        change.m_nNewRemoteObjectId = reader.ReadS32();
        change.m_bToLocal = reader.ReadU8();
    }
    SN_ASSERT(!reader.Failed() && reader.GetPosition() == nSize, "dwSize == cnt");

    COrvGame* pGame = Game();
    if (pGame == nullptr)
        return FALSE;
    CGameObjectArray& objects = pGame->GetObjectArray();
    // The order matters: a later change may name as its old owner a pair that an earlier change
    // has just added.
    for (CGameRemoteObjectControlChange& change : aChanges) {
        // An area record applies when its player is the change's old owner; the first such record
        // wins. Without one, the change's ids go to ChangeControl as received.
        const CReceivedArea* pReceived = nullptr;
        for (WORD i = 0; i < nAreas && pReceived == nullptr; ++i)
            if (aAreas[i].nPlayerId == change.m_nPlayerId)
                pReceived = &aAreas[i];
        if (pReceived != nullptr) {
            pGame->LoadArea(pReceived->resRef, 0, FALSE, FALSE);
            CGameArea* pArea = pGame->GetArea(pReceived->resRef);
            if (pArea == nullptr) {
                SnReport(__LINE__, __FILE__, "ObjectControl: a change names an area that is not loaded");
                continue;
            }
            // The cast keeps the sequence bits of the remote id and drops the index bits. If the
            // sender's area began at 100 and the object has sequence 107, the offset is 7, and an
            // area beginning at 40 here gives 47. The WORD casts let the offset survive a wrap: 3
            // - 65534 gives 5.
            const WORD nSequence = (WORD)(pArea->m_nFirstObjectSequence +
                                          (WORD)((WORD)change.m_nRemoteObjectId - pReceived->nFirstSequence));
            const LONG nLocalId = objects.GetIdFromSequence(nSequence);
            CGameObject* pObject = nullptr;
            // A sequence nobody holds gives id -1, which the table refuses as INVALID_ID, so it
            // ends in this branch as well.
            if (objects.GetShareWaiting(nLocalId, CGameObjectArray::THREAD_ASYNCH, &pObject) !=
                CGameObjectArray::SUCCESS) {
                SnReport(__LINE__, __FILE__, "ObjectControl: a change names an object this area does not have");
                continue;
            }
            // The sender's old pair is replaced by the one the object carries here, because that
            // is the pair Find can look up in this machine's map.
            change.m_nPlayerId = pObject->m_remotePlayerId;
            change.m_nRemoteObjectId = pObject->m_remoteObjectId;
            objects.FreeShare(nLocalId, CGameObjectArray::THREAD_ASYNCH, -1);
        }
        // Only a flag byte of exactly 1 means local. The result is dropped, so a change whose old
        // pair is unknown here does not stop the ones after it.
        ChangeControl(change.m_nPlayerId, change.m_nRemoteObjectId, change.m_nNewPlayerId,
                      change.m_nNewRemoteObjectId, change.m_bToLocal == 1);
    }
    return TRUE;
}

// Host only: takes over every object of the area that still belongs to the area's player. The area
// record goes in first, so that a receiver can translate the changes that follow by their offsets.
// A failed hold midway returns FALSE, but the record and the changes already made stay.
BOOL CGameRemoteObjectArray::AddAreaControlChanges(CGameArea* pArea)
{
    SN_ASSERT(pArea != nullptr, "pArea != NULL");
    COrvGame* pGame = Game();
    if (!IsHosting() || pGame == nullptr)
        return FALSE;
    {
        // Held only while the record is filled; ChangeControl takes this lock itself for each
        // change in the loop below.
        CCriticalSectionGuard lock(m_csControlChanges);
        // More area loads than one message carries before it goes out: the host keeps its
        // objects and the peers are not told, rather than the game stopping.
        if (m_nControlsAreaChanged >= MAX_AREAS_CHANGED) {
            SnReport(__LINE__, __FILE__, "CGameRemoteObjectArray::AddAreaControlChanges: too many areas waiting");
            return FALSE;
        }
        CGameRemoteObjectAreaRecord& record = m_aControlsAreaChanged[m_nControlsAreaChanged++];
        record.m_resRef = pArea->m_resRef;
        record.m_nPlayerId = pArea->m_nAreaPlayerId;
        record.m_nFirstSequence = pArea->m_nFirstObjectSequence;
    }
    CGameObjectArray& objects = pGame->GetObjectArray();
    // Read once: it is the sequence the next object will get, so the scan covers those from the
    // area's first up to, but not including, this one.
    const WORD nEnd = (WORD)objects.GetCurrentSequence();
    for (WORD nSequence = pArea->m_nFirstObjectSequence; nSequence < nEnd; ++nSequence) {
        const LONG nId = objects.GetIdFromSequence(nSequence);
        // A sequence in the range whose object has since been deleted.
        if (nId == -1)
            continue;
        CGameObject* pObject = nullptr;
        if (objects.GetShareWaiting(nId, CGameObjectArray::THREAD_ASYNCH, &pObject) != CGameObjectArray::SUCCESS)
            return FALSE;
        if (pObject->m_remotePlayerId == pArea->m_nAreaPlayerId) {
            // This asks for an exclusive hold while the share above is still held. It works
            // because the update thread's own shares are not counted; only other threads' shares
            // make it wait.
            if (pObject->GetObjectType() == CGameObject::TYPE_SPRITE)
                SetHostControlled(objects, nId, TRUE);
            // On the host both settings give the same mapping, the local player with nId. The
            // difference is for the receivers: with the flag set each makes itself the owner,
            // otherwise the host becomes the owner.
            const BOOL bToLocal =
                pObject->GetVertListType() == CGameObject::LIST_TOP || pObject->GetObjectType() == CGameObject::TYPE_ITEM;
            ChangeControl(pArea->m_nAreaPlayerId, pObject->m_remoteObjectId, LocalPlayer(), nId, bToLocal);
        }
        objects.FreeShare(nId, CGameObjectArray::THREAD_ASYNCH, -1);
    }
    return TRUE;
}

// Hands every object the player controls to the local player. The player's old nodes remain in the
// map, and an object that cannot be held is reported and passed over.
BOOL CGameRemoteObjectArray::RemovePlayer(LONG nPlayerId)
{
    COrvGame* pGame = Game();
    if (pGame == nullptr)
        return FALSE;
    CGameObjectArray& objects = pGame->GetObjectArray();
    // ChangeControl adds nodes and may grow the buckets: walk by index, re-reading the head.
    for (size_t nBucket = 0; nBucket < m_apBuckets.size(); ++nBucket) {
        // Following pNode stays valid while ChangeControl adds nodes, since growth moves only the
        // heads and nothing in this loop deletes a node.
        for (CGameRemoteObjectNode* pNode = m_apBuckets[nBucket]; pNode != nullptr; pNode = pNode->m_pNext) {
            if (pNode->m_nPlayerId != nPlayerId)
                continue;
            const LONG nId = pNode->m_nLocalObjectId;
            CGameObject* pObject = nullptr;
            if (objects.GetDenyWaiting(nId, CGameObjectArray::THREAD_ASYNCH, &pObject) != CGameObjectArray::SUCCESS) {
                SnReport(__LINE__, __FILE__, "CGameRemoteObjectArray::RemovePlayer:  Deny not allowed on object.\n");
                continue;
            }
            if (pObject->GetObjectType() == CGameObject::TYPE_SPRITE &&
                static_cast<CGameSprite*>(pObject)->m_bSpeaking == 1)
                g_pTarsenSarnic->m_cMessageDispatcher.QueueMessage(new CMessageSetSpeaking(FALSE, nId, nId), FALSE);
            // The object's present owner decides, not the mapping: an object handed on earlier
            // still has a node for this player but must keep its new owner. Both values are copied
            // out before the release, after which pObject may no longer be used.
            const BOOL bControlled = pObject->m_remotePlayerId == nPlayerId;
            const LONG nRemoteId = pObject->m_remoteObjectId;
            objects.FreeDeny(nId, CGameObjectArray::THREAD_ASYNCH, -1);
            if (bControlled)
                ChangeControl(nPlayerId, nRemoteId, LocalPlayer(), nId, FALSE);
        }
    }
    return TRUE;
}

// Two passes on the host. The first claims every object of player 0 for the host; the second
// passes party members on to the players of their slots. The order matters, because the second
// handles only characters under local control and names the host as their old owner.
BOOL CGameRemoteObjectArray::ChangeControlOnLoadGame()
{
    COrvGame* pGame = Game();
    if (!IsHosting() || pGame == nullptr)
        return FALSE;
    CGameObjectArray& objects = pGame->GetObjectArray();
    const LONG nLocal = LocalPlayer();
    for (size_t nBucket = 0; nBucket < m_apBuckets.size(); ++nBucket) {
        for (CGameRemoteObjectNode* pNode = m_apBuckets[nBucket]; pNode != nullptr; pNode = pNode->m_pNext) {
            if (pNode->m_nPlayerId != 0)
                continue;
            const LONG nId = pNode->m_nLocalObjectId;
            CGameObject* pObject = nullptr;
            if (objects.GetShareWaiting(nId, CGameObjectArray::THREAD_ASYNCH, &pObject) != CGameObjectArray::SUCCESS) {
                SnReport(__LINE__, __FILE__,
                         "CGameRemoteObjectArray::ChangeControlOnLoadGame:  Share not allowed on object.\n");
                continue;
            }
            // An object may have several nodes under player 0. The first claim changes its owner,
            // so the later ones are skipped here.
            const BOOL bUnclaimed = pObject->m_remotePlayerId == 0;
            const BOOL bSprite = pObject->GetObjectType() == CGameObject::TYPE_SPRITE;
            const LONG nRemoteId = pObject->m_remoteObjectId;
            const BOOL bTop = pObject->GetVertListType() == CGameObject::LIST_TOP;
            objects.FreeShare(nId, CGameObjectArray::THREAD_ASYNCH, -1);
            if (!bUnclaimed)
                continue;
            if (bSprite)
                SetHostControlled(objects, nId, TRUE);
            ChangeControl(0, nRemoteId, nLocal, nId, bTop);
        }
    }
    for (int nSlot = 0; nSlot < (int)pGame->m_nCharacters && nSlot < CORVGAME_MAXCHARACTERS; ++nSlot) {
        const LONG nId = pGame->m_aCharacterIds[nSlot];
        CGameObject* pObject = nullptr;
        // An empty party slot holds -1 and is refused like any bad id, but only a real id is worth
        // a report.
        if (objects.GetDenyWaiting(nId, CGameObjectArray::THREAD_ASYNCH, &pObject) != CGameObjectArray::SUCCESS) {
            if (nId != -1)
                SnReport(__LINE__, __FILE__,
                         "CGameRemoteObjectArray::ChangeControlOnLoadGame:  Deny not allowed on object.\n");
            continue;
        }
        const BOOL bHere = pObject->IsLocallyControlled();
        const LONG nRemoteId = pObject->m_remoteObjectId;
        const int nPlayerSlot = pGame->m_cMultiplayerSettings.GetCharacterControlledByPlayer(nSlot);
        // The 0 is a placeholder: both cases that leave it unset, a character controlled elsewhere
        // and a slot without a player, skip the ChangeControl below.
        LONG nNewPlayer = 0;
        if (bHere && nPlayerSlot >= 0) {
            nNewPlayer = (LONG)g_pTarsenSarnic->cNetwork.GetPlayerID(nPlayerSlot);
            // The flag is set only when the slot's player is the host itself, which undoes the
            // first pass for characters going to someone else.
            if (pObject->GetObjectType() == CGameObject::TYPE_SPRITE)
                static_cast<CGameSprite*>(pObject)->m_bHostControlled = (BYTE)(nNewPlayer == nLocal);
        }
        objects.FreeDeny(nId, CGameObjectArray::THREAD_ASYNCH, -1);
        if (!bHere)
            continue;
        if (nPlayerSlot < 0) {
            SnReport(__LINE__, __FILE__, "CGameRemoteObjectArray::ChangeControlOnLoadGame: no player controls a party member");
            continue;
        }
        // Only the player changes; the remote id is carried over, so the new owner's mapping uses
        // the same number as the host's.
        ChangeControl(nLocal, nRemoteId, nNewPlayer, nRemoteId, FALSE);
    }
    return TRUE;
}

// Empties the buckets but keeps their number, then discards changes not yet sent, since they name
// objects by mappings that are gone.
void CGameRemoteObjectArray::Clean()
{
    FreeNodes();
    ClearControlChanges();
}
