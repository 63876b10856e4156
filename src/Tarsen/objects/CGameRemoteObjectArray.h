// CGameRemoteObjectArray.h — maps (player id, object id on that player's machine) to the
// local object id, and carries the control changes the host records and sends in one
// ObjectControl session message. Player 0 stands for objects made while a saved game loaded,
// negative players for the objects of one area's load.
//
// Update thread only, except the pending changes and area records: the map's own lock
// guards them because the network side marshals them.
#pragma once
#include <vector>

#include "platform/CCriticalSection.h"
#include "platform/WinTypes.h"
#include "sarnic/res/CResRef.h"

class CGameArea;

// One mapping; the newest of a pair is first in its bucket.
struct CGameRemoteObjectNode {
    LONG m_nPlayerId;
    LONG m_nRemoteObjectId;
    LONG m_nLocalObjectId;
    CGameRemoteObjectNode* m_pNext;
};

// One control change waiting to be sent.
struct CGameRemoteObjectControlChange {
    LONG m_nPlayerId;
    LONG m_nRemoteObjectId;
    LONG m_nNewPlayerId;
    LONG m_nNewRemoteObjectId;
    BYTE m_bToLocal; // every receiving machine takes control itself
};

// One area whose load created objects under a pseudo-player.
struct CGameRemoteObjectAreaRecord {
    CResRef m_resRef;
    LONG m_nPlayerId = 0;
    WORD m_nFirstSequence = 0xFFFF;
};

class CGameRemoteObjectArray {
public:
    static constexpr int MAX_AREAS_CHANGED = 6;
    static constexpr int MAX_AREA_NAME = 8;       // characters of an area record's name
    static constexpr int MESSAGE_HEADER_BYTES = 3; // the session message's own header
    static constexpr int CHANGE_BYTES = 17;

    explicit CGameRemoteObjectArray(DWORD nBuckets);
    ~CGameRemoteObjectArray();
    CGameRemoteObjectArray(const CGameRemoteObjectArray&) = delete;
    CGameRemoteObjectArray& operator=(const CGameRemoteObjectArray&) = delete;

    // A new mapping, ahead of any older one of the pair. With bTakeControl the local object
    // is held exclusively and its controlling player and remote id become the pair. 1 when
    // added; 0 when the object could not be held (the mapping stays).
    BOOL Add(LONG nPlayerId, LONG nRemoteObjectId, LONG nLocalObjectId, BOOL bTakeControl);
    // 1 and the newest mapping's local id, else 0.
    BOOL Find(LONG nPlayerId, LONG nRemoteObjectId, LONG& nLocalObjectId) const;
    // Drops every mapping to the local id.
    void RemoveLocal(LONG nLocalObjectId);
    // A peer's new object made here; on the host also under the host's own pair.
    void AddLocal(LONG nPlayerId, LONG nRemoteObjectId, LONG nLocalObjectId);
    // Moves control of the mapped object; the host records the change for the peers. 0 when
    // the pair has no mapping.
    BOOL ChangeControl(LONG nPlayerId, LONG nRemoteObjectId, LONG nNewPlayerId, LONG nNewRemoteObjectId,
                       BOOL bToLocal);

    void ClearControlChanges();
    // The pending changes, with the area records, as a new buffer the caller frees with
    // delete[]; empties both. 0, with the area records kept, when no change is pending.
    BOOL MarshalControlChanges(BYTE** ppData, DWORD* pSize);
    // Replays a received message (pData from its 3-byte header on). Every count, name and
    // record is checked against the bytes held first: a bad message is refused whole with 0.
    // A record whose area is not loaded, or whose object cannot be had, is skipped.
    BOOL UnmarshalControlChanges(const BYTE* pData, DWORD nSize);
    // After the host loaded an area: records it and hands its objects to the host.
    BOOL AddAreaControlChanges(CGameArea* pArea);
    // A player left: the host takes over what it controlled.
    BOOL RemovePlayer(LONG nPlayerId);
    // After the host loaded a saved game: hands the objects and party members out.
    BOOL ChangeControlOnLoadGame();
    // Frees every mapping (the buckets stay) and every pending change.
    void Clean();

    DWORD GetBucketCount() const { return (DWORD)m_apBuckets.size(); }
    WORD GetControlChangeCount();
    WORD GetAreaRecordCount();

private:
    // The bucket of a remote id's index bits.
    static DWORD BucketOf(LONG nRemoteObjectId) { return ((DWORD)nRemoteObjectId >> 16) & 0x7FFF; }
    void FreeNodes();

    // The bucket count is 32-bit: an index of 0x7FFF needs 0x8000 buckets.
    std::vector<CGameRemoteObjectNode*> m_apBuckets;
    CCriticalSection m_csControlChanges;
    std::vector<CGameRemoteObjectControlChange> m_aControlsChanged; // oldest first
    CGameRemoteObjectAreaRecord m_aControlsAreaChanged[MAX_AREAS_CHANGED];
    WORD m_nControlsAreaChanged = 0;
};
