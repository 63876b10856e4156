// The object table. Lock: the table's own critical section, held for every call except
// the update thread's shares and its releases of exclusive holds, which write only what no
// other thread writes (the counts excepted, which are atomics). What those unlocked paths read
// and another thread's Add writes (the bounds of the id check, an entry's sequence and object)
// is atomic and published object first, sequence last. Entries live in blocks that never move,
// so those unlocked reads stay valid while the table grows.
// Registration: while an area loads its objects are entered under the area's pseudo-player,
// while a saved game loads under player 0, otherwise under this machine's player.
#include "Tarsen/objects/CGameObjectArray.h"

#include "Include/TarsenGlobals.h"
#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/creatures/CGameSprite.h"
#include "Tarsen/game/COrvGame.h"
#include "Tarsen/objects/CGameContainer.h"
#include "Tarsen/objects/CGameObject.h"
#include "Tarsen/objects/CGameRemoteObjectArray.h"
#include "platform/CCriticalSectionGuard.h"
#include "platform/Timing.h"
#include "sarnic/core/SnUtil.h"

namespace {

// Refusals answered at once before a retry loop starts to give the processor away.
constexpr int CGAMEOBJECTARRAY_SPINS_BEFORE_YIELD = 4;

// An id carries the table index in bits 16 to 30 and the sequence in the low 16 bits: 0x00050007
// is index 5, sequence 7. The mask strips the sign bits that shifting a negative id brings in.
LONG IndexOf(LONG nId)
{
    return (nId >> 16) & 0x7FFF;
}

// A low word of 0x8000 or more turns negative here, and IsWellFormed rejects it. That also keeps
// -1, the mark of a free entry, from ever matching an id.
SHORT SequenceOf(LONG nId)
{
    return (SHORT)(nId & 0xFFFF);
}

// Only these two results can change by waiting; an invalid or stale id is final and ends a retry
// loop.
BOOL IsRefusal(BYTE nResult)
{
    return nResult == CGameObjectArray::SHARED || nResult == CGameObjectArray::DENIED;
}

// Tries at least once, even with a limit of 0, and on timeout returns the last refusal, so the
// caller can tell SHARED from DENIED. The unsigned subtraction stays right when the tick counter
// wraps: a start of 0xFFFFFFF0 and a current value of 0x10 give 32 ms.
template <class Attempt> BYTE Retry(Attempt attempt, DWORD nLimitMs = CGameObjectArray::WAIT_FOREVER)
{
    const DWORD nStart = nLimitMs != CGameObjectArray::WAIT_FOREVER ? GetTickCount() : 0;
    // Refusals 0 to 3 are retried without a pause here, and from the fifth on each costs a 1 ms
    // sleep. GetDeny and Delete also sleep themselves before they answer SHARED.
    for (int nRefusals = 0;; ++nRefusals) {
        const BYTE nResult = attempt();
        if (!IsRefusal(nResult))
            return nResult;
        if (nLimitMs != CGameObjectArray::WAIT_FOREVER && GetTickCount() - nStart >= nLimitMs)
            return nResult;
        // A tight spin starves the holder when both threads share one core.
        if (nRefusals >= CGAMEOBJECTARRAY_SPINS_BEFORE_YIELD)
            Sleep(1);
    }
}

} // namespace

CGameObjectArray::CGameObjectArray(SHORT nArrayStartSize, SHORT nArrayGrowSize)
    : m_nArrayStartSize(nArrayStartSize), m_nArrayGrowSize(nArrayGrowSize), m_nArraySize(nArrayStartSize)
{
    // A grow size of 0 would divide by zero in the block count below and in Entry.
    SN_ASSERT(nArrayStartSize >= 0 && nArrayGrowSize > 0, "arrayStartSize >= 0 && arrayGrowSize > 0");
    // Room for every block the table can ever have: the pointer array itself never moves.
    const LONG nMaxBlocks = 1 + (MAX_OBJECTS - nArrayStartSize) / nArrayGrowSize + 1;
    m_apBlocks.assign((size_t)nMaxBlocks, nullptr);
    // With a start size of 0 this block holds one entry that Entry never reaches, and the first
    // growth fills block 1.
    m_apBlocks[0] = new CGameObjectArrayEntry[nArrayStartSize > 0 ? nArrayStartSize : 1];
}

CGameObjectArray::~CGameObjectArray()
{
    // The remote-object map may already be gone with the game: only the entries here.
    DestroyObjects();
    // The blocks go last, because destroying the objects reads and resets their entries.
    for (CGameObjectArrayEntry* pBlock : m_apBlocks)
        delete[] pBlock;
}

// Maps an index to its block and slot. With start size 100 and grow size 50, index 170 is 70 past
// the first block, so block 2, slot 20. The index is not checked: it must lie below the current
// array size, which IsWellFormed ensures for ids that come from callers.
CGameObjectArrayEntry& CGameObjectArray::Entry(LONG nIndex)
{
    if (nIndex < m_nArrayStartSize)
        return m_apBlocks[0][nIndex];
    const LONG nPast = nIndex - m_nArrayStartSize;
    return m_apBlocks[1 + nPast / m_nArrayGrowSize][nPast % m_nArrayGrowSize];
}

// Tells whether the id could have been issued since the last clear, without looking at the entry.
// It has to pass before Entry is called with the id's index. The acquire loads pair with the
// release stores in Add, so an id within the bounds has its block and entry visible too.
BOOL CGameObjectArray::IsWellFormed(LONG nId) const
{
    const SHORT nSequence = SequenceOf(nId);
    return nId != INVALID_INDEX && IndexOf(nId) <= m_nArrayHighestIndex.load(std::memory_order_acquire) &&
           nSequence >= 0 && nSequence < m_nCurrentObjectSequence.load(std::memory_order_acquire);
}

BYTE CGameObjectArray::CheckId(LONG nId) const
{
    if (!IsWellFormed(nId))
        return INVALID_ID;
    // Entry has no const form; the entry is only read here.
    CGameObjectArray* pThis = const_cast<CGameObjectArray*>(this);
    const SHORT nEntrySequence = pThis->Entry(IndexOf(nId)).m_objectSequence.load(std::memory_order_acquire);
    // A freed entry holds -1 and a reused one a later sequence, so an old id fails in both cases.
    return nEntrySequence == SequenceOf(nId) ? SUCCESS : STALE_ID;
}

// Makes one attempt and leaves the waiting to GetShareWaiting. The update thread gets the pointer
// without lock or count: exclusive holds, deletion and substitution all assert that thread, so its
// own shares cannot be overtaken by them. Other threads are counted under the lock, and each
// successful share needs its own FreeShare.
BYTE CGameObjectArray::GetShare(LONG nId, BYTE nThread, CGameObject** ppObject, LONG nTimeout)
{
    SN_ASSERT(ppObject != nullptr && nThread < CGAMEOBJECTARRAYENTRY_MAXTHREADS,
              "ptr != NULL && threadNum < CGAMEOBJECTARRAYENTRY_MAXTHREADS");
    *ppObject = nullptr;
    if (nId == INVALID_INDEX)
        return INVALID_ID;
    if (nThread == THREAD_ASYNCH) {
        const BYTE nResult = CheckId(nId);
        if (nResult == SUCCESS)
            *ppObject = Entry(IndexOf(nId)).m_objectPtr.load(std::memory_order_acquire);
        return nResult;
    }
    CCriticalSectionGuard lock(*this);
    const BYTE nResult = CheckId(nId);
    if (nResult != SUCCESS)
        return nResult;
    CGameObjectArrayEntry& entry = Entry(IndexOf(nId));
    // Only another thread's exclusive hold refuses the share; the caller's own is skipped.
    for (int nOther = 0; nOther < CGAMEOBJECTARRAYENTRY_MAXTHREADS; ++nOther)
        if (nOther != nThread && entry.m_denyCounts[nOther].load(std::memory_order_acquire) != 0)
            return DENIED;
    SN_ASSERT(entry.m_shareCounts[nThread].load() < 255, "m_pArray[arrayIndex].m_shareCounts[threadNum] < 255");
    entry.m_shareCounts[nThread].fetch_add(1, std::memory_order_acq_rel);
    *ppObject = entry.m_objectPtr.load(std::memory_order_acquire);
    return SUCCESS;
}

// Takes an exclusive hold for the update thread. Shares of other threads refuse it, the caller's
// own do not, and holds nest: each success needs a FreeDeny.
BYTE CGameObjectArray::GetDeny(LONG nId, BYTE nThread, CGameObject** ppObject, LONG nTimeout)
{
    SN_ASSERT(nThread == THREAD_ASYNCH, "threadNum == THREAD_ASYNCH");
    SN_ASSERT(ppObject != nullptr, "ptr != NULL && threadNum < CGAMEOBJECTARRAYENTRY_MAXTHREADS");
    *ppObject = nullptr;
    if (nId == INVALID_INDEX)
        return INVALID_ID;
    {
        CCriticalSectionGuard lock(*this);
        const BYTE nResult = CheckId(nId);
        if (nResult != SUCCESS)
            return nResult;
        CGameObjectArrayEntry& entry = Entry(IndexOf(nId));
        BOOL bShared = FALSE;
        for (int nOther = 0; nOther < CGAMEOBJECTARRAYENTRY_MAXTHREADS; ++nOther)
            if (nOther != nThread && entry.m_shareCounts[nOther].load(std::memory_order_acquire) != 0)
                bShared = TRUE;
        if (!bShared) {
            SN_ASSERT(entry.m_denyCounts[nThread].load() < 255, "m_pArray[arrayIndex].m_denyCounts[threadNum] < 255");
            entry.m_denyCounts[nThread].fetch_add(1, std::memory_order_acq_rel);
            *ppObject = entry.m_objectPtr.load(std::memory_order_acquire);
            return SUCCESS;
        }
    }
    // Sleeps with the table unlocked, since the sharing thread needs that lock in FreeShare to
    // drop its count.
    Sleep(1);
    return SHARED;
}

BYTE CGameObjectArray::FreeShare(LONG nId, BYTE nThread, LONG nTimeout)
{
    SN_ASSERT(nThread < CGAMEOBJECTARRAYENTRY_MAXTHREADS, "threadNum < CGAMEOBJECTARRAYENTRY_MAXTHREADS");
    if (nId == INVALID_INDEX)
        return INVALID_ID;
    // Matches GetShare, which counts nothing for the update thread.
    if (nThread == THREAD_ASYNCH)
        return SUCCESS;
    CCriticalSectionGuard lock(*this);
    if (!IsWellFormed(nId))
        return INVALID_ID;
    CGameObjectArrayEntry& entry = Entry(IndexOf(nId));
    const SHORT nEntrySequence = entry.m_objectSequence.load(std::memory_order_acquire);
    // A free entry, marked -1, still lets the count go down. Only an entry reused for another
    // object is refused, because its counts belong to that object's holders.
    if (nEntrySequence != SequenceOf(nId) && nEntrySequence != -1) {
        SnReport(__LINE__, __FILE__, "CGameObjectArray::FreeShare: the entry holds another object");
        return STALE_ID;
    }
    // Catches a release without a matching share before the count drops below 0.
    SN_ASSERT(entry.m_shareCounts[nThread].load() > 0, "m_pArray[arrayIndex].m_shareCounts[threadNum] > 0");
    entry.m_shareCounts[nThread].fetch_sub(1, std::memory_order_acq_rel);
    return SUCCESS;
}

BYTE CGameObjectArray::FreeDeny(LONG nId, BYTE nThread, LONG nTimeout)
{
    SN_ASSERT(nThread == THREAD_ASYNCH, "threadNum == THREAD_ASYNCH");
    if (nId == INVALID_INDEX || !IsWellFormed(nId))
        return INVALID_ID;
    CGameObjectArrayEntry& entry = Entry(IndexOf(nId));
    const SHORT nEntrySequence = entry.m_objectSequence.load(std::memory_order_acquire);
    // Delete ignores the update thread's own holds and leaves the counts alone, so a hold can
    // outlive its object; sequence -1 is therefore accepted and the count still comes down.
    if (nEntrySequence != SequenceOf(nId) && nEntrySequence != -1)
        return STALE_ID;
    SN_ASSERT(entry.m_denyCounts[nThread].load() > 0, "m_pArray[arrayIndex].m_denyCounts[threadNum] > 0");
    // Release: what the update thread wrote under its hold is seen by the thread that finds
    // the count back at 0.
    entry.m_denyCounts[nThread].fetch_sub(1, std::memory_order_release);
    return SUCCESS;
}

// Adds one block; Add calls it under the table lock. The new size must stay below MAX_OBJECTS, and
// a step that would reach it is refused whole, not shortened.
BOOL CGameObjectArray::Grow()
{
    const LONG nNewSize = (LONG)m_nArraySize + m_nArrayGrowSize;
    if (nNewSize >= MAX_OBJECTS)
        return FALSE;
    // With start size 100, grow size 50 and a current size of 150, this is 1 + 50 / 50 = 2, the
    // first slot still empty.
    const size_t nBlock = 1 + (size_t)(m_nArraySize - m_nArrayStartSize) / m_nArrayGrowSize;
    // Failure to allocate comes back as null, which Add turns into NO_ROOM, instead of as an
    // exception.
    CGameObjectArrayEntry* pBlock = new (std::nothrow) CGameObjectArrayEntry[m_nArrayGrowSize];
    if (pBlock == nullptr)
        return FALSE;
    // A plain store is enough: the update thread reaches this block only after Add publishes a
    // higher index with a release store.
    m_apBlocks[nBlock] = pBlock;
    m_nArraySize = (SHORT)nNewSize;
    return TRUE;
}

BYTE CGameObjectArray::Add(LONG* pId, CGameObject* pObject, LONG nTimeout)
{
    SN_ASSERT(pId != nullptr && pObject != nullptr, "index != NULL && ptr != NULL");
    CCriticalSectionGuard lock(*this);
    const SHORT nSequence = m_nCurrentObjectSequence.load(std::memory_order_relaxed);
    const SHORT nHighest = m_nArrayHighestIndex.load(std::memory_order_relaxed);
    // Each Add uses up a sequence number and Delete gives none back, so this limits the additions
    // between two clears, not just the objects alive at once.
    if (nSequence >= MAX_OBJECTS)
        return NO_ROOM;
    LONG nIndex;
    // Freed entries are reused first, then the unused tail of the array, and only then does the
    // table grow.
    if (m_nFreeHead != -1) {
        nIndex = m_nFreeHead;
        m_nFreeHead = Entry(nIndex).m_nNextFree;
    } else if (nHighest + 1 < m_nArraySize) {
        nIndex = nHighest + 1;
    } else if (Grow()) {
        nIndex = nHighest + 1;
    } else {
        return NO_ROOM;
    }
    // A reused index always comes with a new sequence: if index 5 was 0x00050007, its next object
    // may be 0x0005000C, and copies of the first id turn stale.
    const LONG nId = (nIndex << 16) | nSequence;
    CGameObjectArrayEntry& entry = Entry(nIndex);
    entry.m_objectPtr.store(pObject, std::memory_order_relaxed);
    entry.m_nNextFree = -1;
    *pId = nId;
    // The entry first, the bounds that make the id well formed last, each a release: the update
    // thread's unlocked check that finds the id within the bounds then finds the new block, the
    // entry's sequence and the object, and never a half-entered id that looks stale.
    entry.m_objectSequence.store(nSequence, std::memory_order_release);
    if (nIndex > nHighest)
        m_nArrayHighestIndex.store((SHORT)nIndex, std::memory_order_release);
    m_nCurrentObjectSequence.store((SHORT)(nSequence + 1), std::memory_order_release);
    TellId(pObject, nId);
    Register(pObject, nId, nSequence);
    return SUCCESS;
}

// Writes the id into the object's type as its instance. It changes a copy and hands it back
// through the virtual SetAIType, so a derived class sees the change.
void CGameObjectArray::TellId(CGameObject* pObject, LONG nId)
{
    CAIObjectType typeAI(pObject->GetAIType());
    typeAI.m_nInstance = nId;
    pObject->SetAIType(typeAI);
}

void CGameObjectArray::Register(CGameObject* pObject, LONG nId, SHORT nSequence)
{
    COrvGame* pGame = Game();
    // Without a game or an open session the object keeps its defaults: player 0 and no remote id.
    if (pGame == nullptr || !g_pTarsenSarnic->cNetwork.GetSessionOpen())
        return;
    CNetwork& network = g_pTarsenSarnic->cNetwork;
    const LONG nLocal = (LONG)network.m_nLocalPlayerId.load();
    const BOOL bHost = network.GetSessionHosting();
    CGameRemoteObjectArray& remote = pGame->GetRemoteObjectArray();
    // An area load takes precedence over a saved-game load, and both over the remote-build flag.
    // When only that flag is set, the method returns and leaves the control fields as they are.
    LONG nController;
    if (pGame->m_bInLoadArea) {
        nController = pGame->m_nAreaLoadPlayerId;
        // Keeps the lowest sequence the load has produced: objects 40, 41 and 42 leave 40 here,
        // provided the field started above it.
        if ((DWORD)nSequence < pGame->m_nAreaLoadFirstSequence)
            pGame->m_nAreaLoadFirstSequence = (DWORD)nSequence;
    } else if (pGame->m_bInLoadGame) {
        nController = 0;
    } else if (!g_pTarsenSarnic->m_cTarsenMessage.m_bBuildingRemoteObject) {
        nController = nLocal;
    } else {
        return;
    }
    // The object was created on this machine, so its local and remote ids are the same number.
    remote.Add(nController, nId, nId, FALSE);
    // The host also files the object under its own player, whoever controls it.
    if (bHost)
        remote.Add(nLocal, nId, nId, FALSE);
    pObject->m_remotePlayerId = nController;
    pObject->m_remoteObjectId = nId;
    // Of the objects made here in a running game, only containers are announced at this point;
    // those created by an area or game load are not sent.
    if (nController == nLocal && !pGame->m_bInLoadArea && !pGame->m_bInLoadGame &&
        pObject->GetObjectType() == CGameObject::TYPE_CONTAINER) {
        // The buffer is freed here on both paths; if it stays null, delete[] does nothing.
        BYTE* pData = nullptr;
        DWORD nSize = 0;
        if (static_cast<CGameContainer*>(pObject)->MarshalTransfer(&pData, &nSize))
            g_pTarsenSarnic->m_cTarsenMessage.SendObjectAdd(nId, CGameObject::TYPE_CONTAINER, pData, nSize);
        delete[] pData;
    }
}

// Takes the object out of the table without destroying it. The pointer goes to the caller through
// ppObject, which may be null when the caller already has it. Only shares of other threads stand
// in the way.
BYTE CGameObjectArray::Delete(LONG nId, BYTE nThread, CGameObject** ppObject, LONG nTimeout)
{
    SN_ASSERT(nThread == THREAD_ASYNCH, "threadNum == THREAD_ASYNCH");
    if (nId == INVALID_INDEX)
        return INVALID_ID;
    if (ppObject != nullptr)
        *ppObject = nullptr;
    {
        CCriticalSectionGuard lock(*this);
        const BYTE nResult = CheckId(nId);
        if (nResult != SUCCESS)
            return nResult;
        const LONG nIndex = IndexOf(nId);
        CGameObjectArrayEntry& entry = Entry(nIndex);
        BOOL bShared = FALSE;
        for (int nOther = 0; nOther < CGAMEOBJECTARRAYENTRY_MAXTHREADS; ++nOther)
            if (nOther != nThread && entry.m_shareCounts[nOther].load(std::memory_order_acquire) != 0)
                bShared = TRUE;
        if (!bShared) {
            // Sent while the id still resolves, before the entry is emptied below.
            if (g_pTarsenSarnic != nullptr && g_pTarsenSarnic->cNetwork.GetSessionOpen() &&
                !g_pTarsenSarnic->m_cTarsenMessage.m_bDeletingRemoteObject)
                g_pTarsenSarnic->m_cTarsenMessage.SendObjectDeleteRequest(nId);
            if (ppObject != nullptr)
                *ppObject = entry.m_objectPtr.load(std::memory_order_relaxed);
            // From here on each copy of the id is stale. The entry then goes to the head of the
            // free list, so after freeing 3 and then 5 the next additions take 5 first.
            entry.m_objectSequence.store(-1, std::memory_order_release);
            entry.m_objectPtr.store(nullptr, std::memory_order_relaxed);
            entry.m_nNextFree = m_nFreeHead;
            m_nFreeHead = (SHORT)nIndex;
            if (COrvGame* pGame = Game())
                pGame->GetRemoteObjectArray().RemoveLocal(nId);
            return SUCCESS;
        }
    }
    Sleep(1);
    return SHARED;
}

// Puts another object under an existing id, so ids stored elsewhere stay valid and now lead to the
// new object. The table deletes the old one.
BYTE CGameObjectArray::Substitute(LONG nId, BYTE nThread, CGameObject* pNewObject, LONG nTimeout)
{
    SN_ASSERT(nThread == THREAD_ASYNCH, "threadNum == THREAD_ASYNCH");
    SN_ASSERT(pNewObject != nullptr, "ptr != NULL");
    if (nId == INVALID_INDEX)
        return INVALID_ID;
    BYTE nRefusal = SUCCESS;
    {
        CCriticalSectionGuard lock(*this);
        const BYTE nResult = CheckId(nId);
        if (nResult != SUCCESS)
            return nResult;
        CGameObjectArrayEntry& entry = Entry(IndexOf(nId));
        // Unlike Delete, this looks at the caller's own holds as well and asserts there are none.
        // The scan stops at the first refusal, and within one thread an exclusive hold outranks a
        // share.
        for (int nOther = 0; nOther < CGAMEOBJECTARRAYENTRY_MAXTHREADS && nRefusal == SUCCESS; ++nOther) {
            const BOOL bDenied = entry.m_denyCounts[nOther].load(std::memory_order_acquire) != 0;
            const BOOL bShared = entry.m_shareCounts[nOther].load(std::memory_order_acquire) != 0;
            SN_ASSERT(nOther != nThread || (!bDenied && !bShared), "CGameObjectArray::Substitute: held by the caller");
            nRefusal = bDenied ? DENIED : bShared ? SHARED : SUCCESS;
        }
        if (nRefusal == DENIED)
            return DENIED;
        if (nRefusal == SUCCESS) {
            // Swapped before the old object is deleted, so the id never resolves to a destroyed
            // object.
            CGameObject* pOld = entry.m_objectPtr.exchange(pNewObject, std::memory_order_acq_rel);
            delete pOld;
            TellId(pNewObject, nId);
            return SUCCESS;
        }
    }
    Sleep(1);
    return SHARED;
}

void CGameObjectArray::Clean()
{
    DestroyObjects();
    // The remote-object map belongs to the game's own table, so clearing any other table leaves it
    // alone.
    if (COrvGame* pGame = Game())
        if (&pGame->GetObjectArray() == this)
            pGame->GetRemoteObjectArray().Clean();
}

// Empties the table from the highest index down, locking it anew for each entry. It does not wait
// for holds but zeroes their counts, so no other thread may still be using an object when this
// runs.
void CGameObjectArray::DestroyObjects()
{
    // Each object is deleted with the table unlocked: leaving its area takes the world lock,
    // which the update thread holds while it shares objects from this table.
    LONG nIndex;
    {
        CCriticalSectionGuard lock(*this);
        nIndex = m_nArrayHighestIndex.load(std::memory_order_relaxed);
    }
    for (; nIndex >= 0; --nIndex) {
        CGameObject* pObject = nullptr;
        {
            CCriticalSectionGuard lock(*this);
            // The bound may have dropped while the table was unlocked for a delete; an index now
            // past it is skipped.
            if (nIndex > m_nArrayHighestIndex.load(std::memory_order_relaxed))
                continue;
            CGameObjectArrayEntry& entry = Entry(nIndex);
            // A free entry yields null, and deleting null does nothing.
            pObject = entry.m_objectSequence.load(std::memory_order_relaxed) != -1
                          ? entry.m_objectPtr.load(std::memory_order_relaxed)
                          : nullptr;
            // The entry is reset first: the object's destructor may look itself up.
            for (int nThread = 0; nThread < CGAMEOBJECTARRAYENTRY_MAXTHREADS; ++nThread) {
                entry.m_shareCounts[nThread].store(0);
                entry.m_denyCounts[nThread].store(0);
            }
            entry.m_objectSequence.store(-1, std::memory_order_release);
            entry.m_objectPtr.store(nullptr, std::memory_order_relaxed);
            entry.m_nNextFree = -1;
        }
        delete pObject;
    }
    CCriticalSectionGuard lock(*this);
    // The blocks stay allocated, but numbering restarts: the next Add takes index 0 and sequence
    // 0. Ids kept from before a clear could then match new objects, so they must be dropped.
    m_nArrayHighestIndex.store(-1, std::memory_order_release);
    m_nFreeHead = -1;
    m_nCurrentObjectSequence.store(0, std::memory_order_release);
}

// Rebuilds a full id from its sequence by scanning the table under the lock: sequence 7 found at
// index 5 gives 0x00050007. Sequences are unique between clears, so the direction of the scan does
// not matter. Returns -1 when nothing matches.
LONG CGameObjectArray::GetIdFromSequence(WORD nSequence)
{
    CCriticalSectionGuard lock(*this);
    for (LONG nIndex = m_nArrayHighestIndex.load(std::memory_order_relaxed); nIndex >= 0; --nIndex)
        if (Entry(nIndex).m_objectSequence.load(std::memory_order_relaxed) == (SHORT)nSequence)
            return (nIndex << 16) | nSequence;
    return -1;
}

// Repeats GetShare until it succeeds, fails for good or the limit runs out. The update thread
// always has its answer after the first attempt.
BYTE CGameObjectArray::GetShareWaiting(LONG nId, BYTE nThread, CGameObject** ppObject, DWORD nLimitMs)
{
    return Retry([&] { return GetShare(nId, nThread, ppObject, -1); }, nLimitMs);
}

BYTE CGameObjectArray::GetDenyWaiting(LONG nId, BYTE nThread, CGameObject** ppObject, DWORD nLimitMs)
{
    return Retry([&] { return GetDeny(nId, nThread, ppObject, -1); }, nLimitMs);
}

// Returns the creature still held, or null with nothing held. A caller that gets a creature must
// release it with FreeDeny if it asked for an exclusive hold, otherwise with FreeShare.
CGameSprite* CGameObjectArray::HoldCreatureWaiting(LONG nId, BYTE nThread, BOOL bExclusive)
{
    CGameObject* pObject = nullptr;
    const BYTE nResult = bExclusive ? GetDenyWaiting(nId, nThread, &pObject) : GetShareWaiting(nId, nThread, &pObject);
    if (nResult != SUCCESS)
        return nullptr;
    // The type is read only once the hold is in place, and an object of another type is released
    // before null is returned.
    if (pObject->GetObjectType() != CGameObject::TYPE_SPRITE) {
        if (bExclusive)
            FreeDeny(nId, nThread, -1);
        else
            FreeShare(nId, nThread, -1);
        return nullptr;
    }
    return static_cast<CGameSprite*>(pObject);
}

// Has no time limit: it repeats while another thread shares the object, so the caller must not
// keep anything that thread needs in order to finish.
BYTE CGameObjectArray::DeleteWaiting(LONG nId, BYTE nThread, CGameObject** ppObject)
{
    return Retry([&] { return Delete(nId, nThread, ppObject, -1); });
}

// Adds up shares and exclusive holds over all entries. Shares of the update thread are missing
// from the sum because they are never counted, and its exclusive holds can be released without the
// lock while the sum runs.
DWORD CGameObjectArray::CountHolds()
{
    CCriticalSectionGuard lock(*this);
    DWORD nHolds = 0;
    for (LONG nIndex = 0, nHighest = m_nArrayHighestIndex.load(std::memory_order_relaxed); nIndex <= nHighest;
         ++nIndex)
        for (int nThread = 0; nThread < CGAMEOBJECTARRAYENTRY_MAXTHREADS; ++nThread)
            nHolds += Entry(nIndex).m_shareCounts[nThread].load() + Entry(nIndex).m_denyCounts[nThread].load();
    return nHolds;
}

// Looks at creatures without taking holds on them; the table lock keeps Delete from removing one
// during the scan. One creature with the blocking state is enough for FALSE, and a table without
// creatures gives TRUE.
BOOL CGameObjectArray::NoCreatureBlocksRest()
{
    CCriticalSectionGuard lock(*this);
    for (LONG nIndex = 0, nHighest = m_nArrayHighestIndex.load(std::memory_order_relaxed); nIndex <= nHighest;
         ++nIndex) {
        const CGameObjectArrayEntry& entry = Entry(nIndex);
        CGameObject* pObject = entry.m_objectPtr.load(std::memory_order_relaxed);
        if (entry.m_objectSequence.load(std::memory_order_relaxed) == -1 || pObject == nullptr ||
            pObject->GetObjectType() != CGameObject::TYPE_SPRITE)
            continue;
        if ((static_cast<const CGameSprite*>(pObject)->m_baseStats.GetStateFlags() &
             CGAMESPRITE_STATE_BLOCKS_REST) != 0)
            return FALSE;
    }
    return TRUE;
}
