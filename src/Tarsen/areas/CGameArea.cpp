// Lists: the three drawing lists hold object ids, never pointers; objects enter them only
// through the add queues and SortVertLists, and leave through the remove queues (positions),
// so an object added during a tick is drawn and updated from the next sort on. A list
// position stays valid until its own node is removed.
// Locks: the world screen's critical section, then the list lock (a re-entrant critical
// section with its owner and count, so that it can be yielded fully and retaken), then the
// render lock. AddToVertList takes none: only the update thread queues.
#include "Tarsen/areas/CGameArea.h"
#include "Tarsen/areas/CGameAreaNotes.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "Include/TarsenGlobals.h"
#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/areas/CSpawnFile.h"
#include "Tarsen/game/COrvGame.h"
#include "Tarsen/objects/CGameObject.h"
#include "Tarsen/objects/CGameObjectArray.h"
#include "Tarsen/projectiles/CProjectile.h"
#include "Tarsen/areas/CTiledObject.h"
#include "Tarsen/res/CResWED.h"
#include "Tarsen/screens/world/CScreenWorld.h"
#include "Tarsen/TarsenScreens.h"
#include "platform/System.h"
#include "platform/Timing.h"
#include "sarnic/core/CByteReader.h"
#include "sarnic/core/CByteWriter.h"
#include "sarnic/core/SnUtil.h"
#include "sarnic/res/CMemINIEntry.h"
#include "sarnic/res/CMemINISection.h"

namespace {

constexpr BYTE X = 0xFF;
constexpr BYTE P = 5;
// Walking blocks on codes 0, 8, 10, 12, 13 and 14; sight only on 0, 10 and 13.
constexpr BYTE s_aTerrainTable[16] = {X, P, P, P, P, P, P, P, X, P, X, P, X, X, X, P};
constexpr BYTE s_aSightTerrainTable[16] = {X, P, P, P, P, P, P, P, P, P, X, P, P, X, P, P};

// The world screen's critical section, for as long as the guard lives; none without the screen.
class CWorldLock {
public:
    // The screen is looked up once and kept, so the destructor unlocks the very section that was
    // locked even if the lookup would give another answer by then.
    CWorldLock()
        : m_pWorld(ScreenOf<CScreenWorld>())
    {
        if (m_pWorld != nullptr)
            m_pWorld->m_csWorld.Lock();
    }
    ~CWorldLock()
    {
        if (m_pWorld != nullptr)
            m_pWorld->m_csWorld.Unlock();
    }
    // A copy would unlock the same section a second time, so copying is ruled out.
    CWorldLock(const CWorldLock&) = delete;
    CWorldLock& operator=(const CWorldLock&) = delete;

private:
    CScreenWorld* m_pWorld;
};

// Stores an id in a pointer list by value; such an entry must never be dereferenced. Going through
// intptr_t keeps negative ids intact, so -1 comes back from EntryId as -1.
void* IdEntry(LONG nId)
{
    return (void*)(intptr_t)nId;
}
LONG EntryId(void* p)
{
    return (LONG)(intptr_t)p;
}

// The ids of a list, head to tail, with the list emptied.
std::vector<LONG> TakeIds(CPtrList& list)
{
    std::vector<LONG> aIds;
    while (!list.IsEmpty())
        aIds.push_back(EntryId(list.RemoveHead()));
    return aIds;
}

CString Bool(BOOL b)
{
    return b ? "TRUE" : "FALSE";
}

} // namespace

// The order and width of these reads are the file's layout, and Write repeats them step for step;
// a change to one must be made in the other. m_nKept and m_aKept are carried along so that they go
// back as they came.
void CAreaFileHeader::Read(CByteReader& reader)
{
    reader.ReadBytes(m_areaWED, sizeof(m_areaWED));
    m_lastSaved = reader.ReadU32();
    m_dwFlags = reader.ReadU32();
    reader.ReadBytes(m_edges, sizeof(m_edges));
    m_areaType = reader.ReadU16();
    m_rainProbability = reader.ReadU16();
    m_snowProbability = reader.ReadU16();
    m_fogProbability = reader.ReadU16();
    m_lightningProbability = reader.ReadU16();
    m_nKept = reader.ReadU16();
    m_nDifficultyLevel2 = reader.ReadU8();
    m_nDifficultyLevel3 = reader.ReadU8();
    m_nPartyLevel = reader.ReadU8();
    reader.ReadBytes(m_aKept, sizeof(m_aKept));
}

void CAreaFileHeader::Write(CByteWriter& writer) const
{
    writer.WriteBytes(m_areaWED, sizeof(m_areaWED));
    writer.WriteU32(m_lastSaved);
    writer.WriteU32(m_dwFlags);
    writer.WriteBytes(m_edges, sizeof(m_edges));
    writer.WriteU16(m_areaType);
    writer.WriteU16(m_rainProbability);
    writer.WriteU16(m_snowProbability);
    writer.WriteU16(m_fogProbability);
    writer.WriteU16(m_lightningProbability);
    writer.WriteU16(m_nKept);
    writer.WriteU8(m_nDifficultyLevel2);
    writer.WriteU8(m_nDifficultyLevel3);
    writer.WriteU8(m_nPartyLevel);
    writer.WriteBytes(m_aKept, sizeof(m_aKept));
}

// The two day names come before the day volume, and the night ones follow in the same order. Write
// has to keep this sequence, and m_aUnused holds the block's remaining bytes for it.
void CAreaSongBlock::Read(CByteReader& reader)
{
    for (LONG& nSong : m_songs)
        nSong = reader.ReadS32();
    reader.ReadBytes(m_dayAmbient1, 8);
    reader.ReadBytes(m_dayAmbient2, 8);
    m_dayAmbientVolume = reader.ReadU32();
    reader.ReadBytes(m_nightAmbient1, 8);
    reader.ReadBytes(m_nightAmbient2, 8);
    m_nightAmbientVolume = reader.ReadU32();
    m_reverb = reader.ReadU32();
    reader.ReadBytes(m_aUnused, sizeof(m_aUnused));
}

void CAreaSongBlock::Write(CByteWriter& writer) const
{
    for (LONG nSong : m_songs)
        writer.WriteS32(nSong);
    writer.WriteBytes(m_dayAmbient1, 8);
    writer.WriteBytes(m_dayAmbient2, 8);
    writer.WriteU32(m_dayAmbientVolume);
    writer.WriteBytes(m_nightAmbient1, 8);
    writer.WriteBytes(m_nightAmbient2, 8);
    writer.WriteU32(m_nightAmbientVolume);
    writer.WriteU32(m_reverb);
    writer.WriteBytes(m_aUnused, sizeof(m_aUnused));
}

// The name fills a fixed array and need not end in a zero, so its readers limit the length
// themselves, as GetEntrance does.
void CAreaEntrance::Read(CByteReader& reader)
{
    reader.ReadBytes(m_name, sizeof(m_name));
    m_x = reader.ReadU16();
    m_y = reader.ReadU16();
    m_facing = reader.ReadU16();
    reader.ReadBytes(m_aKept, sizeof(m_aKept));
}

void CAreaEntrance::Write(CByteWriter& writer) const
{
    writer.WriteBytes(m_name, sizeof(m_name));
    writer.WriteU16(m_x);
    writer.WriteU16(m_y);
    writer.WriteU16(m_facing);
    writer.WriteBytes(m_aKept, sizeof(m_aKept));
}

CGameArea::CGameArea(BYTE nAreaIndex) : m_areaIndex(nAreaIndex), m_pNotes(std::make_unique<CGameAreaNotes>())
{
    // Each area works on its own copy of the two tables, so changing an entry in one area does not
    // reach the others.
    memcpy(m_terrainTable, s_aTerrainTable, sizeof(m_terrainTable));
    memcpy(m_sightTerrainTable, s_aSightTerrainTable, sizeof(m_sightTerrainTable));
    m_cViewport.SetOwner(this);
}

// m_bDestroyed is set before Unload so that SortVertLists turns back from now on. Unload enters
// the world section again on the same thread, so that section has to be re-entrant.
CGameArea::~CGameArea()
{
    CWorldLock world;
    m_pSpawnFile.reset();
    m_bDestroyed = TRUE;
    Unload();
}

// Records which thread works on the lists and how deeply it is nested. A real id enters and
// CGAMEAREA_NO_THREAD leaves: T, T, none, none returns 1, 2, 1, 0, and the owner is cleared at 0.
// It only keeps the record and takes no lock, so callers hold the list lock around it.
LONG CGameArea::SetListManipulationThread(DWORD nThreadId)
{
    if (nThreadId != CGAMEAREA_NO_THREAD) {
        if (m_nListManipulationCount <= 0)
            m_ListManipulationThreadId = nThreadId;
        else
            SN_ASSERT(m_ListManipulationThreadId == nThreadId, "m_ListManipulationThreadId == ThreadID");
        return ++m_nListManipulationCount;
    }
    // A leave without an enter stays at 0 instead of going negative, which would upset the next
    // count.
    if (m_nListManipulationCount > 0)
        --m_nListManipulationCount;
    if (m_nListManipulationCount == 0)
        m_ListManipulationThreadId = CGAMEAREA_NO_THREAD;
    return m_nListManipulationCount;
}

// Whatever is neither back nor top gets the front list. GetAddList and GetRemoveList choose the
// same way, so the three always match for one list type.
CPtrList& CGameArea::GetVertList(BYTE nListType)
{
    SN_ASSERT(nListType < LIST_COUNT, "FALSE");
    if (nListType == CGameObject::LIST_BACK)
        return m_sortedBack;
    if (nListType == CGameObject::LIST_TOP)
        return m_sortedTop;
    return m_sortedFront;
}

CPtrList& CGameArea::GetAddList(BYTE nListType)
{
    SN_ASSERT(nListType < LIST_COUNT, "FALSE");
    if (nListType == CGameObject::LIST_BACK)
        return m_addBack;
    if (nListType == CGameObject::LIST_TOP)
        return m_addTop;
    return m_addFront;
}

CPtrList& CGameArea::GetRemoveList(BYTE nListType)
{
    SN_ASSERT(nListType < LIST_COUNT, "FALSE");
    if (nListType == CGameObject::LIST_BACK)
        return m_removeBack;
    if (nListType == CGameObject::LIST_TOP)
        return m_removeTop;
    return m_removeFront;
}

// The position returned belongs to the add queue, not to the drawing list. It ends when the queue
// is emptied; the object gets its lasting position through SetVertListPos during the sort.
POSITION CGameArea::AddToVertList(LONG nObjectId, BYTE nListType)
{
    m_bChangedSinceMark = TRUE;
    return GetAddList(nListType).AddTail(IdEntry(nObjectId));
}

// Only marks the entry for removal; the node leaves the drawing list at the next sort. A null pos
// is fine and still takes a waiting id out of the add queue.
void CGameArea::RemoveFromVertList(POSITION pos, BYTE nListType, LONG nObjectId)
{
    CWorldLock world;
    m_bChangedSinceMark = TRUE;
    // An id still waiting to enter leaves its queue, in a session or not: left there, it
    // would enter this area's list after the object had gone elsewhere.
    CPtrList& add = GetAddList(nListType);
    if (POSITION posAdd = add.Find(IdEntry(nObjectId))) {
        add.RemoveAt(posAdd);
        return;
    }
    if (pos == nullptr)
        return;
    CPtrList& remove = GetRemoveList(nListType);
    // A position may be queued only once: ApplyRemovals would otherwise remove a node that is
    // already gone.
    if (remove.Find(pos) == nullptr)
        remove.AddTail(pos);
}

// Lets an object that left and entered again between two sorts keep its node. The queued removal
// and the queued addition cancel each other and the old position stays good. If either is missing,
// both queues stay as they are and null tells the caller that no place was kept.
POSITION CGameArea::KeepVertListPlace(POSITION posOld, BYTE nListType, LONG nObjectId)
{
    CWorldLock world;
    CPtrList& remove = GetRemoveList(nListType);
    CPtrList& add = GetAddList(nListType);
    const POSITION posRemoval = posOld != nullptr ? remove.Find(posOld) : nullptr;
    const POSITION posAdd = add.Find(IdEntry(nObjectId));
    if (posRemoval == nullptr || posAdd == nullptr)
        return nullptr;
    remove.RemoveAt(posRemoval);
    add.RemoveAt(posAdd);
    return posOld;
}

// Each queued position must still be a node of this list, so this has to run before the list is
// emptied or rebuilt.
void CGameArea::ApplyRemovals(BYTE nListType)
{
    CPtrList& list = GetVertList(nListType);
    CPtrList& remove = GetRemoveList(nListType);
    while (!remove.IsEmpty())
        list.RemoveAt((POSITION)remove.RemoveHead());
}

// Puts each new id just in front of the current last entry: 3 and 4 added to 1, 2 give 1, 3, 4, 2.
// In an empty list the first one becomes the tail and stays there, so 5, 6, 7 end up as 6, 7, 5.
void CGameArea::ApplyAdditionsBeforeLast(BYTE nListType)
{
    CPtrList& list = GetVertList(nListType);
    CGameObjectArray& objects = m_pGame != nullptr ? m_pGame->GetObjectArray() : Game()->GetObjectArray();
    for (LONG nId : TakeIds(GetAddList(nListType))) {
        CGameObject* pObject = nullptr;
        const BYTE nResult = objects.GetShareWaiting(nId, CGameObjectArray::THREAD_ASYNCH, &pObject);
        // The object went away while its id was waiting. No share was granted, so there is none to
        // free.
        if (nResult == CGameObjectArray::STALE_ID)
            continue;
        SN_ASSERT(nResult == CGameObjectArray::SUCCESS, "FALSE");
        POSITION pos = list.IsEmpty() ? list.AddTail(IdEntry(nId)) : list.InsertBefore(list.GetTailPosition(), IdEntry(nId));
        // Without this the object could not name its node when it later asks to leave the list.
        pObject->SetVertListPos(pos);
        objects.FreeShare(nId, CGameObjectArray::THREAD_ASYNCH, -1);
    }
}

// New front objects force a rebuild in any area. Otherwise only the visible area is sorted again,
// when the game time is a multiple of 5 and m_nSettleTicks has run down to 0; until then objects
// that moved keep their old order.
BOOL CGameArea::ShouldRebuildFront()
{
    if (!m_addFront.IsEmpty())
        return TRUE;
    COrvGame* pGame = Game();
    return m_nSettleTicks == 0 && pGame != nullptr && pGame->m_worldTime.m_gameTime % 5 == 0 &&
           pGame->GetVisibleArea() == this;
}

// Builds the front list anew in ascending y by sorting the additions and the old entries apart and
// merging them. Every node is recreated, so all earlier positions of this list become invalid and
// each object is given its new one.
void CGameArea::RebuildFront()
{
    struct CEntry {
        LONG nId;
        LONG y;
    };
    CGameObjectArray& objects = Game()->GetObjectArray();
    // Copies y under a short share, so the sort works on fixed numbers and no object stays locked
    // meanwhile. FALSE means the object is gone and its id is to be dropped.
    auto readY = [&](LONG nId, LONG& y) {
        CGameObject* pObject = nullptr;
        const BYTE nResult = objects.GetShareWaiting(nId, CGameObjectArray::THREAD_ASYNCH, &pObject);
        if (nResult == CGameObjectArray::STALE_ID)
            return FALSE;
        SN_ASSERT(nResult == CGameObjectArray::SUCCESS, "FALSE");
        y = pObject->GetPosPtr()->y;
        objects.FreeShare(nId, CGameObjectArray::THREAD_ASYNCH, -1);
        return TRUE;
    };
    // Additions in ascending y, each before the first entry of the same or a greater y.
    std::vector<CEntry> aAdded;
    for (LONG nId : TakeIds(m_addFront)) {
        LONG y = 0;
        if (!readY(nId, y))
            continue;
        // The search stops at the first equal y, so of two additions at the same height the later
        // one stands in front of the earlier.
        size_t i = 0;
        while (i < aAdded.size() && aAdded[i].y < y)
            ++i;
        aAdded.insert(aAdded.begin() + (ptrdiff_t)i, {nId, y});
    }
    // Has to come before the list is emptied below, as the queued positions point at its present
    // nodes.
    ApplyRemovals(CGameObject::LIST_FRONT);
    // The old entries in ascending y, equal ones in their old order: the order a bubble sort
    // gives, without its quadratic passes when an object crosses the whole list.
    std::vector<CEntry> aOld;
    for (LONG nId : TakeIds(m_sortedFront)) {
        LONG y = 0;
        if (readY(nId, y))
            aOld.push_back({nId, y});
    }
    std::stable_sort(aOld.begin(), aOld.end(), [](const CEntry& a, const CEntry& b) { return a.y < b.y; });
    auto append = [&](const CEntry& entry) {
        POSITION pos = m_sortedFront.AddTail(IdEntry(entry.nId));
        CGameObject* pObject = nullptr;
        // An object that vanished after its y was read leaves its id in the list; readY drops it
        // at the next rebuild.
        if (objects.GetShareWaiting(entry.nId, CGameObjectArray::THREAD_ASYNCH, &pObject) == CGameObjectArray::SUCCESS) {
            pObject->SetVertListPos(pos);
            objects.FreeShare(entry.nId, CGameObjectArray::THREAD_ASYNCH, -1);
        }
    };
    size_t a = 0;
    size_t o = 0;
    // On equal y the addition goes first. Old entries at 10 and 20 with additions at 10 and 15
    // give new 10, old 10, new 15, old 20.
    while (a < aAdded.size() && o < aOld.size())
        append(aOld[o].y >= aAdded[a].y ? aAdded[a++] : aOld[o++]);
    while (a < aAdded.size())
        append(aAdded[a++]);
    while (o < aOld.size())
        append(aOld[o++]);
}

// Brings the queues into the drawing lists, the only place where additions enter them. Within each
// list the removals come first, while the queued positions are still good.
void CGameArea::SortVertLists()
{
    CWorldLock world;
    if (m_bDestroyed || Game() == nullptr)
        return;
    m_listLock.Lock();
    SetListManipulationThread(GetCurrentThreadId());
    const BOOL bRebuild = ShouldRebuildFront();
    ApplyRemovals(CGameObject::LIST_BACK);
    ApplyAdditionsBeforeLast(CGameObject::LIST_BACK);
    ApplyRemovals(CGameObject::LIST_TOP);
    ApplyAdditionsBeforeLast(CGameObject::LIST_TOP);
    // Without a rebuild the front add queue is empty, since any entry there would have forced one,
    // so only removals are left to apply.
    if (bRebuild)
        RebuildFront();
    else
        ApplyRemovals(CGameObject::LIST_FRONT);
    SetListManipulationThread(CGAMEAREA_NO_THREAD);
    m_listLock.Unlock();
}

// Empties the area and lets go of its resources, and can be called again: once m_pWED is null the
// object part is skipped and the rest finds nothing left to do. The locks are taken as world,
// list, render and released in reverse.
void CGameArea::Unload()
{
    CWorldLock world;
    m_listLock.Lock();
    SetListManipulationThread(GetCurrentThreadId());
    m_renderLock.Lock();
    COrvGame* pGame = Game();
    if (m_pWED != nullptr && pGame != nullptr) {
        m_nPartyMembers = CGAMEAREA_NO_PARTY;
        TearDownObjects(FALSE);
        // Removals queued while the objects were leaving name nodes of lists that are already
        // empty. Left in place, they would be applied at the next sort.
        for (BYTE nList = 0; nList < LIST_COUNT; ++nList)
            GetRemoveList(nList).RemoveAll();
        m_nPartyMembers = 0;
        // The viewport lets go first, so it does not hold the definitions when they are released.
        m_cViewport.DetachWED();
        m_pWED->Release();
        g_pSarnic->cDimm.ReleaseResObject(m_pWED);
        m_pWED = nullptr;
    }
    // An overlay whose owner did not leave must not reach the released definitions.
    for (CTiledObject* pOverlay : m_tiledObjects)
        pOverlay->Forget();
    m_tiledObjects.clear();
    // Raises the flag, then waits for a search under way to finish before the ground maps it may
    // be reading are unloaded. All three locks are held during the wait, so whatever clears
    // m_bSearching must not need any of them.
    m_bUnloading.store(1);
    while (m_bSearching.load() != 0)
        Sleep(1);
    UnloadGroundMaps();
    m_bUnloading.store(0);
    m_aOccupied.clear();
    m_aExplored.clear();
    m_pNotes->RemoveAll();
    m_scriptObjectId = -1;
    // The list holds plain pointers that the area owns, so each entrance is deleted as it is taken
    // out.
    while (!m_entrances.IsEmpty())
        delete (CAreaEntrance*)m_entrances.RemoveHead();
    m_bLoaded = FALSE;
    m_renderLock.Unlock();
    SetListManipulationThread(CGAMEAREA_NO_THREAD);
    m_listLock.Unlock();
}

// Takes every object out of the area, whether listed or still queued. The ids are copied out
// first, so the loop does not walk a list that the leaving objects could change. With
// bDeleteCreatures whatever is still in the object table afterwards is deleted too, of any kind
// and not just creatures.
void CGameArea::TearDownObjects(BOOL bDeleteCreatures)
{
    COrvGame* pGame = Game();
    if (pGame == nullptr)
        return;
    CGameObjectArray& objects = pGame->GetObjectArray();
    // Queued additions leave with the rest: their objects stand in this area too.
    for (BYTE nList : {CGameObject::LIST_TOP, CGameObject::LIST_FRONT, CGameObject::LIST_BACK}) {
        std::vector<LONG> aIds = TakeIds(GetVertList(nList));
        for (LONG nId : TakeIds(GetAddList(nList)))
            aIds.push_back(nId);
        GetRemoveList(nList).RemoveAll();
        for (LONG nId : aIds) {
            CGameObject* pObject = nullptr;
            // An id whose object has already gone, perhaps taken along by an earlier one in this
            // loop, is passed over.
            if (objects.GetDenyWaiting(nId, CGameObjectArray::THREAD_ASYNCH, &pObject) != CGameObjectArray::SUCCESS)
                continue;
            // The node went with the emptied list, so the position is cleared before the object
            // leaves; RemoveFromVertList ignores a null one but would queue a dead one.
            pObject->SetVertListPos(nullptr);
            // Scripted objects destroy themselves here; what stays in the object table after
            // a failed load was made by it and goes too. A projectile goes whole, undelivered.
            if (pObject->IsProjectile())
                static_cast<CProjectile*>(pObject)->RemoveSelf();
            else
                pObject->RemoveFromArea();
            // The exclusive hold is given back before DeleteWaiting asks the array for the same
            // object.
            objects.FreeDeny(nId, CGameObjectArray::THREAD_ASYNCH, -1);
            CGameObject* pLeft = nullptr;
            if (bDeleteCreatures && objects.DeleteWaiting(nId, CGameObjectArray::THREAD_ASYNCH, &pLeft) ==
                                        CGameObjectArray::SUCCESS)
                delete pLeft;
        }
    }
}

// Shows the area's header and entrances as lines of text in the world screen. It does nothing
// unless bEcho is set and that screen exists.
void CGameArea::DebugDump(const CString& sMessage, BOOL bEcho)
{
    CScreenWorld* pWorld = ScreenOf<CScreenWorld>();
    if (!bEcho || pWorld == nullptr)
        return;
    auto line = [&](const CString& sText) { pWorld->DisplayTextDefault(CString(), sText, -1, FALSE); };
    CString sText;
    line("DEBUG DUMP: CGameArea");
    line(sMessage);
    sText.Format("Name: %.*s", 8, m_resRef.FormatResRef().GetString());
    line(sText);
    const WORD nType = m_header.m_areaType;
    line("Outdoor: " + Bool(nType & CGAMEAREA_TYPE_OUTDOOR));
    line("Day/Night: " + Bool(nType & CGAMEAREA_TYPE_DAYNIGHT));
    line("Extended Night: " + Bool(nType & CGAMEAREA_TYPE_EXTENDED_NIGHT));
    line("Weather: " + Bool(nType & CGAMEAREA_TYPE_WEATHER));
    // The first matching bit wins: a type with both the city and the forest bit is shown as CITY,
    // and one with none of the three as NORMAL.
    const char* pszKind = (nType & CGAMEAREA_TYPE_CITY)      ? "CITY"
                          : (nType & CGAMEAREA_TYPE_FOREST)  ? "FOREST"
                          : (nType & CGAMEAREA_TYPE_DUNGEON) ? "DUNGEON"
                                                             : "NORMAL";
    line(CString("Area Type: ") + pszKind);
    const WORD aProbabilities[] = {m_header.m_rainProbability, m_header.m_snowProbability,
                                   m_header.m_fogProbability, m_header.m_lightningProbability};
    const char* aszNames[] = {"Rain", "Snow", "Fog", "Lightning"};
    for (int i = 0; i < 4; ++i) {
        sText.Format("%s Probability: %d%%", aszNames[i], (int)aProbabilities[i]);
        line(sText);
    }
    for (POSITION pos = m_entrances.GetHeadPosition(); pos != nullptr;) {
        // GetNext also moves pos on, which is why the loop header has no step of its own.
        const CAreaEntrance* pEntrance = (const CAreaEntrance*)m_entrances.GetNext(pos);
        sText.Format("    Entry Point: x=%d, y=%d, Scriptname=%.*s", (int)pEntrance->m_x, (int)pEntrance->m_y,
                     CGAMEAREA_ENTRANCE_NAME, pEntrance->m_name);
        line(sText);
    }
}

// Looks an entrance up by name without regard to case. The first match wins if a name occurs
// twice, and on FALSE pt and nFacing keep the caller's values.
BOOL CGameArea::GetEntrance(const CString& sName, POINT& pt, SHORT& nFacing)
{
    for (POSITION pos = m_entrances.GetHeadPosition(); pos != nullptr;) {
        const CAreaEntrance* pEntrance = (const CAreaEntrance*)m_entrances.GetNext(pos);
        // strnlen stops at the array's size, so a name that fills it without a closing zero is
        // still read correctly.
        const CString sEntrance(pEntrance->m_name, (int)strnlen(pEntrance->m_name, CGAMEAREA_ENTRANCE_NAME));
        // At most CGAMEAREA_ENTRANCE_NAME characters count, so a longer sName matches an entrance
        // that agrees with it that far.
        if (strncasecmp(sEntrance.GetString(), sName.GetString(), CGAMEAREA_ENTRANCE_NAME) == 0) {
            pt = {pEntrance->m_x, pEntrance->m_y};
            nFacing = (SHORT)pEntrance->m_facing;
            return TRUE;
        }
    }
    return FALSE;
}

// Sets game variables from the "locals" section of the spawn ini. Without a game or that section
// nothing happens.
void CGameArea::ApplyIniLocals()
{
    COrvGame* pGame = Game();
    CMemINISection* pSection = m_spawnIni.FindSection("locals");
    if (pGame == nullptr || pSection == nullptr)
        return;
    for (int i = 0; i < pSection->GetCount(); ++i) {
        const CMemINIEntry* pEntry = pSection->GetEntry(i);
        // Only variables that already exist are set; an unknown key creates none. strtol reads the
        // leading number, so "12abc" gives 12 and text without digits gives 0.
        if (CVariable* pVariable = pGame->GetVariables()->Find(pEntry->m_sKey))
            pVariable->m_intValue = (LONG)strtol(pEntry->m_sValue.GetString(), nullptr, 10);
    }
}

// Takes over the pointer that Unload later releases, and points the overlays already registered at
// the new definitions.
void CGameArea::SetWED(CResWED* pWED)
{
    m_pWED = pWED;
    for (CTiledObject* pOverlay : m_tiledObjects)
        pOverlay->Reattach(pWED);
}

