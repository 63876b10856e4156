// CGameObjectArray.h — the handle table of the game world. Every object in an area is
// entered once and known elsewhere only by its 32-bit id: bits 16-30 the entry index, bits
// 0-15 the sequence it was given. Callers take a shared or an exclusive hold by id, work
// with the pointer, and release the hold; nobody keeps a pointer to another object.
//
// Threads: the update thread (THREAD_ASYNCH) may call everything and is the only one that
// replaces, deletes or holds exclusively; the main thread (THREAD_SYNCH) and the path-search
// thread (THREAD_SEARCH) take shared holds only. The update thread's own shares are neither
// counted nor refused, and they and its releases of exclusive holds take no lock; an addition
// made meanwhile on another thread is published to those unlocked reads whole.
#pragma once
#include <atomic>
#include <vector>

#include "platform/CCriticalSection.h"
#include "platform/WinTypes.h"

class CGameObject;
class CGameSprite;

constexpr int CGAMEOBJECTARRAYENTRY_MAXTHREADS = 3;

// One entry. The counts are atomics: the update thread writes its exclusive counts without
// the table's lock while the other threads read them under it. The sequence and the object are
// atomics too: the update thread reads them without the lock while another thread adds under
// it. A writer stores the object before the sequence that makes the entry live (release), and
// the unlocked reader loads the sequence (acquire) before the object.
struct CGameObjectArrayEntry {
    std::atomic<BYTE> m_shareCounts[CGAMEOBJECTARRAYENTRY_MAXTHREADS] = {};
    std::atomic<BYTE> m_denyCounts[CGAMEOBJECTARRAYENTRY_MAXTHREADS] = {};
    std::atomic<SHORT> m_objectSequence{-1};   // -1: free
    std::atomic<CGameObject*> m_objectPtr{nullptr};
    SHORT m_nNextFree = -1;                    // while free: the next free index, -1 ends the list; under the lock
};

class CGameObjectArray : public CCriticalSection {
public:
    // Results.
    static constexpr BYTE SUCCESS = 0;
    static constexpr BYTE LOCK_TIMEOUT = 1; // never produced: the lock waits
    static constexpr BYTE STALE_ID = 2;     // the object is gone
    static constexpr BYTE INVALID_ID = 3;   // -1 or not well formed
    static constexpr BYTE SHARED = 4;       // another thread holds it shared
    static constexpr BYTE DENIED = 5;       // another thread holds it exclusively
    static constexpr BYTE NO_ROOM = 6;      // Add: no sequence or entry left
    // Thread numbers.
    static constexpr BYTE THREAD_ASYNCH = 0; // the update thread
    static constexpr BYTE THREAD_SYNCH = 1;  // the main thread
    static constexpr BYTE THREAD_SEARCH = 2; // the path-search thread

    static constexpr LONG INVALID_INDEX = -1;
    // At most this many additions between two Cleans; the table stays below this many entries.
    static constexpr LONG MAX_OBJECTS = 32767;

    CGameObjectArray(SHORT nArrayStartSize, SHORT nArrayGrowSize);
    // Destroys every object still entered.
    ~CGameObjectArray();

    // Shared hold; the other threads are refused with DENIED while the update thread holds
    // the object exclusively. *ppObject is null unless SUCCESS.
    BYTE GetShare(LONG nId, BYTE nThread, CGameObject** ppObject, LONG nTimeout);
    // Exclusive hold, update thread only; SHARED (after 1 ms) while another thread shares it.
    BYTE GetDeny(LONG nId, BYTE nThread, CGameObject** ppObject, LONG nTimeout);
    // A release of a hold taken before the object was deleted still succeeds.
    BYTE FreeShare(LONG nId, BYTE nThread, LONG nTimeout);
    BYTE FreeDeny(LONG nId, BYTE nThread, LONG nTimeout);
    // Enters the object, writes its id to *pId (the object's own id member) and gives the
    // object its id in its selector; registers it with the remote-object map and announces a
    // container in a session. On NO_ROOM the caller destroys the object.
    BYTE Add(LONG* pId, CGameObject* pObject, LONG nTimeout);
    // Frees the entry of a live id and hands back the object, which it does not destroy;
    // announces the deletion in a session and drops the object's remote mappings.
    BYTE Delete(LONG nId, BYTE nThread, CGameObject** ppObject, LONG nTimeout);
    // Destroys the object behind a live id and puts another behind the same id.
    BYTE Substitute(LONG nId, BYTE nThread, CGameObject* pNewObject, LONG nTimeout);
    // Destroys every object and empties the table and the remote-object map.
    void Clean();
    // The id of the used entry holding that sequence, -1 when none.
    LONG GetIdFromSequence(WORD nSequence);

    // The calling pattern: repeat while the answer is SHARED or DENIED, yielding the
    // processor once a few refusals have passed so that the holder can finish; any other
    // answer is returned. Every SUCCESS is released exactly once. With a limit, refusals
    // that go on for that many milliseconds end the wait with the last refusal.
    BYTE GetShareWaiting(LONG nId, BYTE nThread, CGameObject** ppObject, DWORD nLimitMs = WAIT_FOREVER);
    BYTE GetDenyWaiting(LONG nId, BYTE nThread, CGameObject** ppObject, DWORD nLimitMs = WAIT_FOREVER);
    static constexpr DWORD WAIT_FOREVER = 0xFFFFFFFF;
    // The creature nId names, held from nThread as GetShareWaiting holds it or, bExclusive, as
    // GetDenyWaiting does; null, nothing left held, when it is gone or is no creature.
    CGameSprite* HoldCreatureWaiting(LONG nId, BYTE nThread, BOOL bExclusive);
    // The limit effects and projectiles wait on an object with: a step that cannot reach its
    // object soon gives up rather than stop the update thread.
    static constexpr DWORD WAIT_EFFECT_MS = 5;
    BYTE DeleteWaiting(LONG nId, BYTE nThread, CGameObject** ppObject = nullptr);

    // The sequence the next object gets.
    SHORT GetCurrentSequence() const { return m_nCurrentObjectSequence.load(std::memory_order_acquire); }
    SHORT GetArraySize() const { return m_nArraySize; }
    // The sum of every hold count of every entry, under the lock; 0 when nobody holds anything.
    DWORD CountHolds();
    // FALSE when a creature of the table has state bit 0x4000 or 0x8000 set; the scan runs
    // under the table's lock.
    BOOL NoCreatureBlocksRest();

private:
    CGameObjectArrayEntry& Entry(LONG nIndex);
    // The result of the id check: SUCCESS for a live id.
    BYTE CheckId(LONG nId) const;
    BOOL IsWellFormed(LONG nId) const;
    BOOL Grow();
    // Destroys every object and resets every entry, under the lock.
    void DestroyObjects();
    // Gives the object its id in its selector.
    static void TellId(CGameObject* pObject, LONG nId);
    // Registers a new object with the remote-object map and the peers.
    static void Register(CGameObject* pObject, LONG nId, SHORT nSequence);

    // Entries live in blocks that never move, the first of the start size, the others of the
    // growth step: the update thread reads entries without the lock while the table grows.
    std::vector<CGameObjectArrayEntry*> m_apBlocks;
    SHORT m_nArrayStartSize;
    SHORT m_nArrayGrowSize;
    SHORT m_nArraySize;
    // The two bounds of the id check are written under the lock and read without it by the
    // update thread: a new block's pointer is stored before the highest index that reaches it
    // (release), and the unlocked reader loads the index (acquire) before the block.
    std::atomic<SHORT> m_nArrayHighestIndex{-1};
    std::atomic<SHORT> m_nCurrentObjectSequence{0};
    SHORT m_nFreeHead = -1;
};
