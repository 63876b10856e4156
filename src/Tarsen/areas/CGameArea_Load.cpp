// Reading an area file. The file is outside data: every section (offset + count x size, in
// 64 bits) is checked against the buffer before anything is built, every record's vertex
// and item ranges against their tables before its object is built, and each stored
// creature's data against the buffer before the creature is. Any fault ends the load with
// one log line and tears down what it built; none is an assertion.
#include "Tarsen/areas/CGameArea.h"
#include "Tarsen/areas/CGameAreaNotes.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "Include/TarsenGlobals.h"
#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/animations/CGameAnimationType.h"
#include "Tarsen/areas/CAreaRecordObject.h"
#include "Tarsen/creatures/CGameMarkerList.h"
#include "Tarsen/creatures/CGameSprite.h"
#include "Tarsen/game/COrvGame.h"
#include "Tarsen/objects/CGameAIArea.h"
#include "Tarsen/objects/CGameContainer.h"
#include "Tarsen/objects/CGameObjectArray.h"
#include "Tarsen/res/CResCreature.h"
#include "Tarsen/res/CResWED.h"
#include "platform/Timing.h"
#include "sarnic/core/CByteReader.h"
#include "sarnic/core/SnUtil.h"

namespace {

// These record sizes serve twice: the section checks multiply counts by them, and the loops step
// through the file by them. A size changed in only one of the two uses would let a loop leave the
// range that was checked.
constexpr DWORD CGAMEAREA_FILE_HEADER_BYTES = 300;
constexpr DWORD CGAMEAREA_ACTOR_BYTES = 272;
constexpr DWORD CGAMEAREA_VARIABLE_BYTES = 84;
constexpr DWORD CGAMEAREA_VERTEX_BYTES = 4;
constexpr DWORD CGAMEAREA_ITEM_BYTES = 20;
constexpr DWORD CGAMEAREA_MAX_VOLUME = 100;
// A full load with a progress bar adds this three times, at the start, once the area's size is
// known and at the end: 409089 in all.
constexpr DWORD CGAMEAREA_PROGRESS_STEP = 136363;
constexpr int CGAMEAREA_TILE_SIDE = 64;

// The header fields past the area's own block: where each section lies and how long it is.
struct CAreaSections {
    DWORD nActorsAt, nActors;
    DWORD nTriggers, nTriggersAt;
    DWORD nSpawnsAt, nSpawns;
    DWORD nEntrancesAt, nEntrances;
    DWORD nContainersAt, nContainers, nItems, nItemsAt;
    DWORD nVerticesAt, nVertices;
    DWORD nSounds, nSoundsAt;
    DWORD nVariablesAt, nVariables;
    BYTE aScript[8];
    DWORD nExploredBytes, nExploredAt;
    DWORD nDoors, nDoorsAt;
    DWORD nStatics, nStaticsAt;
    DWORD nTiled, nTiledAt;
    DWORD nSongAt, nRestAt;
    DWORD nNotesAt, nNotes;

    // The fields are read in file order, starting at byte 100 and ending at byte 220, inside the
    // 300 that Load demands. Some counts are 16 bits and others 32, and a count may stand before
    // or after its offset, so a read that is moved or widened shifts every field behind it.
    // Nothing is checked here; Load asks the reader afterwards whether a read failed.
    void Read(CByteReader& reader)
    {
        reader.Seek(0x64);
        nActorsAt = reader.ReadU32();
        nActors = reader.ReadU16();
        nTriggers = reader.ReadU16();
        nTriggersAt = reader.ReadU32();
        nSpawnsAt = reader.ReadU32();
        nSpawns = reader.ReadU32();
        nEntrancesAt = reader.ReadU32();
        nEntrances = reader.ReadU32();
        nContainersAt = reader.ReadU32();
        nContainers = reader.ReadU16();
        nItems = reader.ReadU16();
        nItemsAt = reader.ReadU32();
        nVerticesAt = reader.ReadU32();
        nVertices = reader.ReadU16();
        nSounds = reader.ReadU16();
        nSoundsAt = reader.ReadU32();
        nVariablesAt = reader.ReadU32();
        nVariables = reader.ReadU32();
        reader.Skip(4);
        reader.ReadBytes(aScript, sizeof(aScript));
        nExploredBytes = reader.ReadU32();
        nExploredAt = reader.ReadU32();
        nDoors = reader.ReadU32();
        nDoorsAt = reader.ReadU32();
        nStatics = reader.ReadU32();
        nStaticsAt = reader.ReadU32();
        nTiled = reader.ReadU32();
        nTiledAt = reader.ReadU32();
        nSongAt = reader.ReadU32();
        nRestAt = reader.ReadU32();
        nNotesAt = reader.ReadU32();
        nNotes = reader.ReadU32();
    }
};

// One kind of object record: its type, section and record size.
struct CObjectSection {
    BYTE nType;
    const char* pszName;
    DWORD nCount;
    DWORD nAt;
    // Both the bytes checked for the section and the step from one record to the next come from
    // this size.
    DWORD nSize;
};

} // namespace

// Load stops at its first fault and leaves what it has built standing, so all the undoing is done
// here, in one place. The caller gets TRUE only for a fully loaded area.
BOOL CGameArea::Unmarshal(const BYTE* pArea, DWORD nAreaSize, const CResRef& areaName, BOOL bProgressBar)
{
    CString sReason;
    if (Load(pArea, nAreaSize, areaName, bProgressBar, sReason))
        return TRUE;
    CString sLine;
    sLine.Format("Area %s (ARE): %s; not loaded", areaName.FormatResRef().GetString(), sReason.GetString());
    SnReport(__LINE__, __FILE__, sLine.GetString());
    TearDownObjects(TRUE);
    Unload();
    m_variables.Clear();
    m_nameTable.Clear();
    // m_pGame is still null if a first load failed before looking up the game. The master area
    // pointer is dropped so that the game does not go on pointing at an area that failed to load.
    if (m_pGame != nullptr && m_pGame->m_pMasterArea == this)
        m_pGame->m_pMasterArea = nullptr;
    return FALSE;
}

// The order carries dependencies: the header and section ranges come first, the WED gives the size
// that the occupancy grid needs, and the difficulty mask must be known before the actors are read.
// A new failure path has to fill sReason, since Unmarshal puts it in the log line.
BOOL CGameArea::Load(const BYTE* pArea, DWORD nAreaSize, const CResRef& areaName, BOOL bProgressBar,
                     CString& sReason)
{
    if (pArea == nullptr || nAreaSize == 0) {
        sReason = "no data";
        return FALSE;
    }
    if (bProgressBar)
        UpdateProgress(CGAMEAREA_PROGRESS_STEP, TRUE);
    // Loading over an area that is already loaded clears the old contents first, so the two never
    // mix.
    if (m_bLoaded)
        Unload();
    m_pGame = Game();
    if (m_pGame == nullptr) {
        sReason = "no game";
        return FALSE;
    }
    CByteReader reader(pArea, nAreaSize);
    BYTE aSignature[8];
    reader.ReadBytes(aSignature, sizeof(aSignature));
    m_header.Read(reader);
    CAreaSections sections;
    sections.Read(reader);
    // The reader's failure flag is tested first, so the signature is compared only when its eight
    // bytes were really read.
    if (reader.Failed() || nAreaSize < CGAMEAREA_FILE_HEADER_BYTES || memcmp(aSignature, "AREAV9.1", 8) != 0) {
        sReason = "not an AREA V9.1 header";
        return FALSE;
    }
    m_resRef = areaName;
    areaName.CopyToResRef(m_header.m_areaWED);
    // 64 bits: a save time from the file times 15 would wrap; a save after now counts as now.
    int64_t nElapsed = 0;
    // A save time of zero marks an area that was never saved, for which no time has passed.
    // Otherwise the stored seconds become ticks: saved at 100 with the clock at 1600 gives 1600 -
    // 1500 + 1 = 101.
    if (m_header.m_lastSaved != 0)
        nElapsed = (int64_t)m_pGame->m_worldTime.m_gameTime -
                   (int64_t)m_header.m_lastSaved * CTimerWorld::TIMESCALE_MSEC_PER_SEC + 1;
    // The result is held within 32 bits at both ends, so neither a negative nor a very long gap
    // wraps when narrowed.
    const DWORD nElapsedTime = nElapsed <= 0 ? 0 : nElapsed > 0xFFFFFFFF ? 0xFFFFFFFF : (DWORD)nElapsed;

    // Every section must lie in the buffer before anything is built by it.
    const CObjectSection aObjects[] = {
        {CGameObject::TYPE_DOOR, "door", sections.nDoors, sections.nDoorsAt, 200},
        {CGameObject::TYPE_TRIGGER, "trigger region", sections.nTriggers, sections.nTriggersAt, 196},
        {CGameObject::TYPE_TILED, "tiled object", sections.nTiled, sections.nTiledAt, 104},
        {CGameObject::TYPE_SPAWNING, "spawn point", sections.nSpawns, sections.nSpawnsAt, 200},
        {CGameObject::TYPE_SOUND, "ambient sound", sections.nSounds, sections.nSoundsAt, 212},
        {CGameObject::TYPE_STATIC, "static animation", sections.nStatics, sections.nStaticsAt, 76},
        {CGameObject::TYPE_CONTAINER, "container", sections.nContainers, sections.nContainersAt, 192},
    };
    struct CRange {
        const char* pszName;
        DWORD nAt;
        // A 32-bit product could wrap and pass the check: 60000000 variables of 84 bytes are
        // 5040000000 bytes, which would shrink to 745032704.
        uint64_t nBytes;
    };
    const CRange aRanges[] = {
        {"actors", sections.nActorsAt, (uint64_t)sections.nActors * CGAMEAREA_ACTOR_BYTES},
        {"entrances", sections.nEntrancesAt, (uint64_t)sections.nEntrances * CGAMEAREA_ENTRANCE_BYTES},
        {"variables", sections.nVariablesAt, (uint64_t)sections.nVariables * CGAMEAREA_VARIABLE_BYTES},
        {"notes", sections.nNotesAt, (uint64_t)sections.nNotes * CGAMEAREA_NOTE_BYTES},
        {"vertices", sections.nVerticesAt, (uint64_t)sections.nVertices * CGAMEAREA_VERTEX_BYTES},
        {"items", sections.nItemsAt, (uint64_t)sections.nItems * CGAMEAREA_ITEM_BYTES},
        {"explored bits", sections.nExploredAt, sections.nExploredBytes},
        {"song block", sections.nSongAt, sections.nSongAt != 0 ? (uint64_t)CGAMEAREA_SONG_BYTES : 0},
        {"rest block", sections.nRestAt, sections.nRestAt != 0 ? (uint64_t)CGAMEAREA_REST_BYTES : 0},
    };
    for (const CRange& range : aRanges) {
        // An empty section passes whatever its offset says, because nothing is read from it.
        if (range.nBytes != 0 && !reader.Holds(range.nAt, range.nBytes)) {
            sReason.Format("the %s run past the end", range.pszName);
            return FALSE;
        }
    }
    for (const CObjectSection& section : aObjects) {
        if (section.nCount != 0 && !reader.Holds(section.nAt, (uint64_t)section.nCount * section.nSize)) {
            sReason.Format("the %s records run past the end", section.pszName);
            return FALSE;
        }
    }

    if (CResRef(m_resRef).IsEmpty() == FALSE) {
        int nColumn = 0;
        int nRow = 0;
        // An area whose name is found in the MASTAREA table becomes the game's master area;
        // Unmarshal takes this back if the load fails later.
        if (m_pGame->m_cRuleTables.GetTable(CRuleTables::TABLE_MASTAREA).Find(m_resRef.FormatResRef(), nColumn, nRow,
                                                                              FALSE))
            m_pGame->m_pMasterArea = this;
    }

    // The tile definitions give the area its size.
    CRes* pRes = g_pSarnic->cDimm.GetResObject(m_resRef, TARSEN_RESTYPE_WED, FALSE);
    // The cast gives null both for a resource that was not found and for one of another class, so
    // one test covers both. Only a resource that was found is released again; on success it is
    // kept through m_pWED.
    CResWED* pWED = dynamic_cast<CResWED*>(pRes);
    if (pWED == nullptr || pWED->Demand() == nullptr) {
        if (pRes != nullptr)
            g_pSarnic->cDimm.ReleaseResObject(pRes);
        sReason = "Missing WED file: " + m_resRef.FormatResRef();
        return FALSE;
    }
    m_pWED = pWED;
    // The first overlay starts with its width and height in tiles, 16 bits each. An overlay of 80
    // by 60 tiles makes an area of 5120 by 3840 pixels.
    if (const BYTE* pOverlay = pWED->GetOverlay(0)) {
        m_nWidth = CByteReader::U16At(pOverlay) * CGAMEAREA_TILE_SIDE;
        m_nHeight = CByteReader::U16At(pOverlay + 2) * CGAMEAREA_TILE_SIDE;
    }
    // Both divisions round up, so a strip at the right or bottom edge that is narrower than a cell
    // still gets its own entry. Every entry starts at zero.
    m_aOccupied.assign((size_t)((m_nWidth + CGAMEAREA_CELL_WIDTH - 1) / CGAMEAREA_CELL_WIDTH) *
                           (size_t)((m_nHeight + CGAMEAREA_CELL_HEIGHT - 1) / CGAMEAREA_CELL_HEIGHT),
                       0);
    m_lastViewPos = {0, 0};
    if (bProgressBar)
        UpdateProgress(CGAMEAREA_PROGRESS_STEP, FALSE);

    m_aExplored.assign(pArea + sections.nExploredAt, pArea + sections.nExploredAt + sections.nExploredBytes);
    if (!LoadGroundMaps(sReason))
        return FALSE;
    if (!m_visibility.InitMap(this)) {
        sReason = "the area is too large for its visibility map";
        return FALSE;
    }
    // The stored bits can go in only once InitMap has set up the map, and an area without any
    // skips the step.
    if (!m_aExplored.empty())
        m_visibility.UnmarshalExplored(m_aExplored.data(), (DWORD)m_aExplored.size());
    AttachViewport();

    if (sections.nSongAt != 0) {
        // This reader covers the song block alone, so its reads are bounded by the block and not
        // by the whole file.
        CByteReader song(pArea + sections.nSongAt, CGAMEAREA_SONG_BYTES);
        m_songBlock.Read(song);
        // The volumes are capped at 100, so a stored 250 becomes 100.
        m_songBlock.m_dayAmbientVolume = std::min(m_songBlock.m_dayAmbientVolume, CGAMEAREA_MAX_VOLUME);
        m_songBlock.m_nightAmbientVolume = std::min(m_songBlock.m_nightAmbientVolume, CGAMEAREA_MAX_VOLUME);
    } else {
        // Without a song block, the values of an earlier load are wiped and every song slot is set
        // to -1, because zero would be a song number like any other.
        m_songBlock = CAreaSongBlock();
        for (LONG& nSong : m_songBlock.m_songs)
            nSong = -1;
    }
    m_nMusicDelay = 10;
    const DWORD nTimeOfDay = m_pGame->m_worldTime.m_gameTime % CTimerWorld::TIMESCALE_DAY_SIZE;
    // Slot 0 is the song by day, from dawn up to but not including dusk, and slot 1 the song by
    // night.
    m_nCurrentSong = nTimeOfDay >= CTimerWorld::TIME_DAWN && nTimeOfDay < CTimerWorld::TIME_DUSK ? 0 : 1;
    if (sections.nRestAt != 0)
        memcpy(m_restBlock, pArea + sections.nRestAt, CGAMEAREA_REST_BYTES);
    else
        memset(m_restBlock, 0, sizeof(m_restBlock));
    // The list is made only while the area has no id for one, so loading again does not add a
    // second.
    if (m_nMarkerListId == -1)
        CGameMarkerList::CreateFor(this);
    m_spawnIni.Load(m_resRef);
    LoadSpawnFile();

    // Difficulty 1, 2 or 3 by the party's level, then any change waiting for this area.
    const LONG nLevel = m_pGame->GetAveragePartyLevel();
    // The higher threshold is tested first. With thresholds of 8 and 12, a party of level 10 gets
    // difficulty 2 and one of level 12 gets 3.
    LONG nDifficulty = nLevel >= m_header.m_nDifficultyLevel3 ? 3 : nLevel >= m_header.m_nDifficultyLevel2 ? 2 : 1;
    std::vector<CAreaDifficultyChange>& aChanges = m_pGame->m_aDifficultyChanges;
    for (const CAreaDifficultyChange& change : aChanges) {
        // The first entry for this area decides: SET replaces the difficulty, ADD shifts it, and
        // SET wins if both flags are present. The loop then stops.
        if (change.area == m_resRef) {
            if (change.dwFlags & CAreaDifficultyChange::SET)
                nDifficulty = change.nValue;
            else if (change.dwFlags & CAreaDifficultyChange::ADD)
                nDifficulty += change.nValue;
            break;
        }
    }
    // All entries for this area go, so a change is used up by one load and does not act again on
    // the next.
    std::erase_if(aChanges, [&](const CAreaDifficultyChange& change) { return change.area == m_resRef; });
    // A difficulty shifted out of range still picks one bit: 0 or less counts as 1, and 4 or more
    // counts as 3.
    const BYTE nDifficultyMask = nDifficulty < 2 ? 0x1 : nDifficulty == 2 ? 0x2 : 0x4;
    // The level is capped at 255 because the header field is a single byte and a larger number
    // would wrap.
    m_header.m_nPartyLevel = (BYTE)std::min<LONG>(nLevel, 255);

    if (!LoadActors(pArea, nAreaSize, sections.nActorsAt, sections.nActors, nDifficultyMask, nElapsedTime, sReason))
        return FALSE;

    // The flag belongs to the game and not to this area, so its earlier value is kept and put back
    // after the loop, in case it was already set.
    const BYTE bWasLoadingVariables = m_pGame->m_bLoadingVariables;
    m_pGame->m_bLoadingVariables = 1;
    for (DWORD i = 0; i < sections.nVariables; ++i) {
        CByteReader record(pArea + sections.nVariablesAt + (size_t)i * CGAMEAREA_VARIABLE_BYTES,
                           CGAMEAREA_VARIABLE_BYTES);
        CVariable variable;
        variable.Read(record);
        m_variables.Add(&variable);
    }
    m_pGame->m_bLoadingVariables = bWasLoadingVariables;

    for (DWORD i = 0; i < sections.nEntrances; ++i) {
        CByteReader record(pArea + sections.nEntrancesAt + (size_t)i * CGAMEAREA_ENTRANCE_BYTES,
                           CGAMEAREA_ENTRANCE_BYTES);
        CAreaEntrance* pEntrance = new CAreaEntrance;
        pEntrance->Read(record);
        m_entrances.AddTail(pEntrance);
    }

    const BYTE* pVertices = pArea + sections.nVerticesAt;
    const BYTE* pItems = pArea + sections.nItemsAt;
    // The sections are built in the order of the table above, doors first and containers last.
    // Containers are the only kind that also needs the item table.
    for (const CObjectSection& section : aObjects) {
        for (DWORD i = 0; i < section.nCount; ++i) {
            const BYTE* pRecord = pArea + section.nAt + (size_t)i * section.nSize;
            CGameObject* pObject = nullptr;
            if (section.nType == CGameObject::TYPE_CONTAINER)
                pObject = CGameContainer::Create(this, pRecord, pVertices, sections.nVertices, pItems, sections.nItems);
            else
                pObject = CAreaRecordObject::Create(this, section.nType, pRecord, pVertices, sections.nVertices);
            // A null object ends the whole load; the objects already added stay until Unmarshal
            // tears them down.
            if (pObject == nullptr) {
                sReason.Format("%s %u is not built (a range past its table)", section.pszName, (unsigned)i);
                return FALSE;
            }
            // CompressTime stands first on purpose: it has to run for every object, and with the
            // type test in front of it only spawn points would get the elapsed time.
            if (pObject->CompressTime(nElapsedTime) && section.nType == CGameObject::TYPE_SPAWNING) {
                CVariable name;
                // The name fills the first 32 bytes of the record and may use all of them without
                // a closing zero, so the length is bounded. The name table then leads from this
                // name to the object's id.
                name.SetName(CString((const char*)pRecord, (int)strnlen((const char*)pRecord, 32)));
                name.m_intValue = pObject->GetId();
                m_nameTable.Add(&name);
            }
        }
    }

    // The area's script: its own name when the file names none.
    m_scriptResRef = CResRef(sections.aScript);
    if (m_scriptResRef.IsEmpty())
        m_scriptResRef = m_resRef;
    // Without room in the object table the area goes on without its script object.
    if (CGameAIArea* pScript = CGameAIArea::Create(m_scriptResRef)) {
        m_scriptObjectId = pScript->GetId();
        pScript->AddToArea(this, POINT{0, 0}, 0, CGameObject::LIST_BACK);
    }

    // No step from here on can fail the load, which is why the area may be marked as loaded before
    // the waiting moves and the notes are handled.
    m_nSettleTicks = CGAMEAREA_SETTLE_TICKS;
    m_bLoaded = TRUE;
    m_nPartyMembers = CGAMEAREA_NO_PARTY;
    if (bProgressBar)
        UpdateProgress(CGAMEAREA_PROGRESS_STEP, FALSE);
    m_pGame->m_waitingMoves.MoveIntoArea(this);

    m_pNotes->SetAreaName(m_resRef);
    for (DWORD i = 0; i < sections.nNotes; ++i)
        m_pNotes->AddRecord(pArea + sections.nNotesAt + (size_t)i * CGAMEAREA_NOTE_BYTES);
    UpdateAreaVariables();
    m_pGame->m_sLoadingArea = CResRef();
    return TRUE;
}

// Each record ends in one of three ways: a creature is placed, the record is skipped and the loop
// goes on, or the load fails with a reason. Load has already checked the records themselves
// against the buffer, so only the creature data they point to is checked here.
BOOL CGameArea::LoadActors(const BYTE* pArea, DWORD nAreaSize, DWORD nActorsAt, DWORD nActors, BYTE nDifficultyMask,
                           DWORD nElapsedTime, CString& sReason)
{
    CByteReader file(pArea, nAreaSize);
    const uint64_t nNow = m_pGame->m_worldTime.m_gameTime;
    for (DWORD i = 0; i < nActors; ++i) {
        const BYTE* pRecord = pArea + nActorsAt + (size_t)i * CGAMEAREA_ACTOR_BYTES;
        const CResRef creatureFile(pRecord + 0x80);
        const DWORD nRemoval = CByteReader::U32At(pRecord + 0x38);
        const DWORD nStoredAt = CByteReader::U32At(pRecord + 0x88);
        const DWORD nStoredSize = CByteReader::U32At(pRecord + 0x8C);
        // A removal time of 0xFFFFFFFF means never. Otherwise the seconds become ticks in 64 bits:
        // a time of 100 is tick 1500, and a creature is already gone when the clock stands at
        // exactly 1500.
        const BOOL bRemoved = nRemoval != 0xFFFFFFFF && nNow >= (uint64_t)nRemoval * CTimerWorld::TIMESCALE_MSEC_PER_SEC;
        const BYTE* pData = nullptr;
        DWORD nDataSize = 0;
        CRes* pCreatureRes = nullptr;
        if (!creatureFile.IsEmpty()) {
            // A saved area stores its creatures; a file named there is damage, not a creature.
            if (m_header.m_lastSaved != 0) {
                CString sLine;
                sLine.Format("Area %s (ARE): actor %u names creature file %s in a saved area; skipped",
                             m_resRef.FormatResRef().GetString(), (unsigned)i, creatureFile.FormatResRef().GetString());
                SnReport(__LINE__, __FILE__, sLine.GetString());
                continue;
            }
            // The creature must come from one source only; with both present there is no telling
            // which one is meant.
            if (nStoredSize != 0) {
                sReason.Format("actor %u has both a creature file and stored data", (unsigned)i);
                return FALSE;
            }
            // Byte 0x2F holds one bit per difficulty. A value of 0x06 keeps the creature out at
            // difficulty 1, whose mask is 0x1, and lets it in at 2 and 3. Creatures stored in the
            // area file do not go through this test.
            if ((pRecord[0x2F] & nDifficultyMask) == 0 || bRemoved)
                continue;
            pCreatureRes = g_pSarnic->cDimm.GetResObject(creatureFile, TARSEN_RESTYPE_CRE, FALSE);
            CResCreature* pCreature = dynamic_cast<CResCreature*>(pCreatureRes);
            pData = pCreature != nullptr ? (const BYTE*)pCreature->Demand() : nullptr;
            if (pData == nullptr) {
                // Demand gave no data, so only the resource itself is given back; the path after
                // Create has to undo the demand as well.
                if (pCreatureRes != nullptr)
                    g_pSarnic->cDimm.ReleaseResObject(pCreatureRes);
                sReason = "Creature file not found " + creatureFile.FormatResRef();
                return FALSE;
            }
            nDataSize = pCreature->GetValidSize();
        } else {
            // The range is checked before the removal time, so a bad range fails the load even
            // when its creature would have been left out.
            if (!file.Holds(nStoredAt, nStoredSize)) {
                sReason.Format("the stored data of actor %u run past the end", (unsigned)i);
                return FALSE;
            }
            if (bRemoved)
                continue;
            pData = pArea + nStoredAt;
            nDataSize = nStoredSize;
        }
        // The sprite takes a signed tick, with -1 for never. The product is capped so that it
        // cannot turn negative: 200000000 seconds would be 3000000000 ticks and becomes
        // 2147483647.
        const LONG nRemovalTick =
            nRemoval == 0xFFFFFFFF ? -1
                                   : (LONG)std::min<uint64_t>((uint64_t)nRemoval * CTimerWorld::TIMESCALE_MSEC_PER_SEC,
                                                              0x7FFFFFFF);
        BYTE nStatus = CGameSprite::CREATE_OK;
        CString sCreature;
        CGameSprite* pSprite = CGameSprite::Create(pData, nDataSize, FALSE, CByteReader::U16At(pRecord + 0x2C), nRemovalTick,
                                                   CByteReader::U16At(pRecord + 0x3C), CByteReader::U16At(pRecord + 0x3E), CByteReader::U32At(pRecord + 0x40),
                                                   CByteReader::U16At(pRecord + 0x24), CByteReader::U16At(pRecord + 0x26),
                                                   (SHORT)CByteReader::U16At(pRecord + 0x34), nStatus, &sCreature);
        // pData points into the resource, so it is released only after Create has read it. Doing
        // this before the null test covers the failing path too. Stored data belong to the area's
        // buffer and need no release.
        if (pCreatureRes != nullptr) {
            pCreatureRes->Release();
            g_pSarnic->cDimm.ReleaseResObject(pCreatureRes);
        }
        if (pSprite == nullptr) {
            sReason.Format("Failed to create creature %u: %s", (unsigned)i, (LPCSTR)sCreature);
            return FALSE;
        }
        // A creature from stored data has an empty file name here, so its m_resRef becomes empty
        // as well.
        pSprite->m_resRef = creatureFile;
        pSprite->ReadActorRecord(pRecord);
        // The coordinates are signed 16-bit values: without the cast a stored 0xFFFF would be
        // 65535 instead of -1.
        const POINT pos{(int16_t)CByteReader::U16At(pRecord + 0x20), (int16_t)CByteReader::U16At(pRecord + 0x22)};
        // A body its animation keeps lies beneath the standing; the rest join their animation's list.
        CGameAnimationType* pAnimation = pSprite->m_animation.get();
        // The state is looked at only after ReadActorRecord. A sprite without an animation goes to
        // the front list when alive and to the back list when dead.
        const BOOL bDead = (pSprite->m_derivedStateFlags & CGAMESPRITE_STATE_DEAD) != 0;
        BYTE nList = pAnimation != nullptr ? pAnimation->GetListType() : (BYTE)CGameObject::LIST_FRONT;
        if (bDead && (pAnimation == nullptr || pAnimation->IsCorpseKept()))
            nList = CGameObject::LIST_BACK;
        pSprite->AddToArea(this, pos, 0, nList);
        // Only a creature for which CompressTime returns true is entered, under its script name,
        // so that its id can be found by that name.
        if (pSprite->CompressTime(nElapsedTime)) {
            CVariable name;
            name.SetName(pSprite->GetScriptNameText());
            name.m_intValue = pSprite->GetId();
            m_nameTable.Add(&name);
        }
    }
    return TRUE;
}

// Marks the area in the game's global variables under its own name plus each suffix. A missing
// variable is added with 1 and a zero is raised to 1, while any other value stays: a 5 set
// elsewhere remains 5.
void CGameArea::UpdateAreaVariables()
{
    CGameVariableArray* pGlobals = m_pGame->GetVariables();
    for (const char* pszSuffix : {"_Visited", "_REVEALED"}) {
        const CString sName = m_resRef.FormatResRef() + pszSuffix;
        if (CVariable* pVariable = pGlobals->Find(sName)) {
            if (pVariable->m_intValue == 0)
                pVariable->m_intValue = 1;
            continue;
        }
        CVariable variable;
        variable.SetName(sName);
        variable.m_intValue = 1;
        pGlobals->Add(&variable);
    }
}

// The amount is added on every call, while reports to the peers and redraws each keep their own
// timer and may be left out. The differences are unsigned, so they hold when the tick count wraps:
// from 4294967196 to 100 is 200 ms.
void CGameArea::UpdateProgress(DWORD nAmount, BOOL bStart)
{
    if (g_pTarsenSarnic == nullptr)
        return;
    const DWORD nNow = GetTickCount();
    if (bStart) {
        // Both timers are set back by at least their interval, so the first call of a load draws
        // at once and also reports if a session is open.
        m_nLastProgressDraw = nNow - 250;
        m_nLastProgressReport = nNow - 5000;
    }
    g_pTarsenSarnic->m_cProgressBar.m_nActionDone += nAmount;
    // The peers hear of it at most once a second.
    if (nNow - m_nLastProgressReport >= 1000 && g_pTarsenSarnic->cNetwork.GetSessionOpen()) {
        m_nLastProgressReport = nNow;
        g_pTarsenSarnic->OnProgressBarsChanged();
    }
    // The pause is tied to the redraw, so calls in quick succession cost the load at most one 25
    // ms sleep in every 250 ms.
    if (nNow - m_nLastProgressDraw >= 250) {
        g_pTarsenSarnic->RequestDraw();
        m_nLastProgressDraw = nNow;
        Sleep(25);
    }
}
