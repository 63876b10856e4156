// Writing an area file. The objects are collected under shared holds first (those still
// waiting in the add queues too: an object added this tick is saved as well), the size is
// worked out and the buffer allocated once; every section is then written at its place. A
// count that would not fit its header field fails the write instead of being cut.
#include "Tarsen/areas/CGameArea.h"
#include "Tarsen/areas/CGameAreaNotes.h"

#include <algorithm>

#include <cstring>

#include "Include/TarsenGlobals.h"
#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/areas/CAreaRecordObject.h"
#include "Tarsen/creatures/CGameSprite.h"
#include "Tarsen/game/COrvGame.h"
#include "Tarsen/objects/CGameContainer.h"
#include "Tarsen/objects/CGameObjectArray.h"
#include "sarnic/core/CByteWriter.h"
#include "sarnic/core/SnUtil.h"

namespace {

// The header ends here: the last field written by name, the note count, ends at 0xDC = 220, and 80
// unused bytes fill it up to 300.
constexpr DWORD CGAMEAREA_SAVE_FILE_HEADER_BYTES = 300;
constexpr DWORD CGAMEAREA_SAVE_ACTOR_BYTES = 272;
constexpr DWORD CGAMEAREA_SAVE_VARIABLE_BYTES = 84;
constexpr DWORD CGAMEAREA_SAVE_PROGRESS_STEP = 120000;
constexpr DWORD CGAMEAREA_SAVE_CLIENT_PROGRESS = 3000000;
constexpr DWORD CGAMEAREA_SAVE_MAX_COUNT16 = 0xFFFF;

// The objects of the area by kind, held shared while the file is written.
struct CAreaObjects {
    // The pointers are borrowed. They stay usable only while the ids in aHeld are held, and aHeld
    // also lists objects that ended up in none of the kinds, so that their shares are given back
    // too.
    std::vector<CGameSprite*> aCreatures;
    std::vector<CGameContainer*> aContainers;
    std::vector<const CAreaFileRecord*> aDoors, aTriggers, aTiled, aSpawns, aSounds, aStatics;
    std::vector<LONG> aHeld;
};

// Offsets of the sections, each at the end of the one before.
struct CAreaLayout {
    DWORD nExploredAt, nStaticsAt, nSoundsAt, nSpawnsAt, nStoredAt, nActorsAt, nVerticesAt, nDoorsAt, nTriggersAt,
        nTiledAt, nItemsAt, nContainersAt, nVariablesAt, nEntrancesAt, nNotesAt, nEnd;
};

DWORD VertexTotal(const std::vector<const CAreaFileRecord*>& aRecords)
{
    DWORD n = 0;
    for (const CAreaFileRecord* pRecord : aRecords)
        n += pRecord->GetTotalVertexCount();
    return n;
}

// Writes each record with its first vertex indices counted on from nVertex.
void WriteRecords(CByteWriter& writer, const std::vector<const CAreaFileRecord*>& aRecords, DWORD& nVertex)
{
    // nVertex goes in and out, so calls in a row carry one running index through several kinds. A
    // record with lists of 4, 4 and 6 vertices entered at 10 gets first indices 10, 14 and 18 and
    // leaves 24 for the next record.
    for (const CAreaFileRecord* pRecord : aRecords) {
        DWORD aFirst[CAREAFILERECORD_MAX_LISTS] = {};
        for (int l = 0; l < pRecord->GetLayout()->nLists; ++l) {
            aFirst[l] = nVertex;
            nVertex += pRecord->GetVertexCount(l);
        }
        pRecord->WriteRecord(writer, aFirst, 0);
    }
}

void WriteVertices(CByteWriter& writer, const std::vector<const CAreaFileRecord*>& aRecords)
{
    // Goes through records and lists in the same order as WriteRecords counts them; if one order
    // changed alone, records would point at other records' vertices.
    for (const CAreaFileRecord* pRecord : aRecords)
        for (int l = 0; l < pRecord->GetLayout()->nLists; ++l)
            pRecord->WriteVertices(l, writer);
}

// The offset a header names: 0 for an empty section.
DWORD At(DWORD nOffset, uint64_t nCount)
{
    return nCount != 0 ? nOffset : 0;
}

} // namespace

// Hands back a buffer made with new[], which the caller then owns. On FALSE the two results stay
// null and 0, as they are filled in only at the very end.
BOOL CGameArea::Marshal(BYTE** ppArea, DWORD* pnArea, BOOL bProgressBar)
{
    SN_ASSERT(ppArea != nullptr && pnArea != nullptr, "pArea != NULL && nArea != NULL");
    *ppArea = nullptr;
    *pnArea = 0;
    COrvGame* pGame = g_pTarsenSarnic != nullptr ? g_pTarsenSarnic->GetObjectGame() : nullptr;
    // A game can only come from a set g_pTarsenSarnic, so past this test the pointer is used
    // without another check.
    if (pGame == nullptr)
        return FALSE;
    // Done for the master area only, and before the objects are collected and measured, so that
    // what the conversion changes in them is already there when sizes are taken.
    if (pGame->m_pMasterArea == this) {
        pGame->m_timedMoves.ConvertToEffects(this);
        pGame->m_waitingMoves.ConvertToEffects(this);
    }
    if (bProgressBar)
        UpdateProgress(CGAMEAREA_SAVE_PROGRESS_STEP, TRUE);
    // A client writes nothing: the host keeps the world. Saying so is its answer.
    if (g_pTarsenSarnic->cNetwork.GetSessionOpen() && !g_pTarsenSarnic->cNetwork.GetSessionHosting()) {
        if (bProgressBar)
            UpdateProgress(CGAMEAREA_SAVE_CLIENT_PROGRESS, FALSE);
        return FALSE;
    }

    CGameObjectArray& objects = pGame->GetObjectArray();
    CAreaObjects area;
    auto collect = [&](CPtrList& list, BOOL bFromTail) {
        // The position moves on as the id is read, before anything can skip the object, so a
        // skipped one cannot stall the loop. The list entries are ids stored as pointers, not
        // object addresses.
        for (POSITION pos = bFromTail ? list.GetTailPosition() : list.GetHeadPosition(); pos != nullptr;) {
            const LONG nId = (LONG)(intptr_t)(bFromTail ? list.GetPrev(pos) : list.GetNext(pos));
            CGameObject* pObject = nullptr;
            // An object that cannot be shared is left out of the file. Its id is not noted either,
            // so freeShares gives back exactly what was taken.
            if (objects.GetShareWaiting(nId, CGameObjectArray::THREAD_ASYNCH, &pObject) != CGameObjectArray::SUCCESS)
                continue;
            area.aHeld.push_back(nId);
            CAreaRecordObject* pRecordObject = dynamic_cast<CAreaRecordObject*>(pObject);
            // The state goes into the record here because the counts, the sizes and the written
            // bytes are all taken from the record afterwards.
            if (pRecordObject != nullptr)
                pRecordObject->StoreState();
            // An object made without a record of the area file's kinds has none to write.
            auto keep = [&](std::vector<const CAreaFileRecord*>& aList) {
                if (pRecordObject != nullptr && pRecordObject->GetRecord().GetLayout() != nullptr)
                    aList.push_back(&pRecordObject->GetRecord());
            };
            switch (pObject->GetObjectType()) {
            case CGameObject::TYPE_SPRITE:
                if (CGameSprite* pSprite = dynamic_cast<CGameSprite*>(pObject))
                    if (!pSprite->m_bGlobal)
                        area.aCreatures.push_back(pSprite);
                break;
            case CGameObject::TYPE_CONTAINER:
                if (CGameContainer* pContainer = dynamic_cast<CGameContainer*>(pObject))
                    if (pContainer->GetRecord().GetLayout() != nullptr) {
                        pContainer->StoreState();
                        area.aContainers.push_back(pContainer);
                    }
                break;
            case CGameObject::TYPE_DOOR: keep(area.aDoors); break;
            case CGameObject::TYPE_TRIGGER: keep(area.aTriggers); break;
            case CGameObject::TYPE_TILED: keep(area.aTiled); break;
            case CGameObject::TYPE_SPAWNING: keep(area.aSpawns); break;
            case CGameObject::TYPE_SOUND: keep(area.aSounds); break;
            case CGameObject::TYPE_STATIC: keep(area.aStatics); break;
            default: break; // scripted bases, texts and marker lists are not saved
            }
        }
    };
    // The lock covers only the walk through the lists. Afterwards the shares keep the collected
    // objects, so the lists may change while the file is being built.
    m_listLock.Lock();
    collect(m_sortedTop, TRUE);
    collect(m_sortedFront, TRUE);
    collect(m_sortedBack, TRUE);
    collect(m_addTop, FALSE);
    collect(m_addFront, FALSE);
    collect(m_addBack, FALSE);
    m_listLock.Unlock();
    // From here on, a way out must call this, and once the variables are fetched it must also
    // delete their array.
    auto freeShares = [&] {
        for (LONG nId : area.aHeld)
            objects.FreeShare(nId, CGameObjectArray::THREAD_ASYNCH, -1);
    };

    CVariable* pVariables = nullptr;
    WORD nVariables = 0;
    m_variables.Marshal(&pVariables, &nVariables);

    // Summed in 64 bits so that the limit tests below see the true totals and not wrapped ones.
    uint64_t nStored = 0;
    for (const CGameSprite* pSprite : area.aCreatures)
        nStored += pSprite->GetStoredSize();
    uint64_t nItems = 0;
    // Kept apart from the other vertices because containers come first in the vertex table: this
    // total is also the index at which the doors begin.
    DWORD nContainerVertices = 0;
    for (const CGameContainer* pContainer : area.aContainers) {
        nItems += pContainer->GetRecord().GetItemCount();
        nContainerVertices += pContainer->GetRecord().GetTotalVertexCount();
    }
    const uint64_t nVertices = (uint64_t)nContainerVertices + VertexTotal(area.aDoors) + VertexTotal(area.aTriggers) +
                               VertexTotal(area.aTiled);
    // These are the counts whose header fields are 16 bits wide. Doors, spawns, statics, tiled
    // objects and entrances have 32-bit fields and are not tested here. A count of 65535 still
    // passes; 65536 fails the write.
    const uint64_t aCounts16[] = {area.aCreatures.size(), area.aTriggers.size(), area.aContainers.size(), nItems,
                                  nVertices, area.aSounds.size()};
    for (uint64_t nCount : aCounts16) {
        if (nCount > CGAMEAREA_SAVE_MAX_COUNT16) {
            delete[] pVariables;
            freeShares();
            CString sLine;
            sLine.Format("Area %s (ARE): more than 65535 records of a kind; not written", m_resRef.FormatResRef().GetString());
            SnReport(__LINE__, __FILE__, sLine.GetString());
            return FALSE;
        }
    }

    // The explored bits are the visibility map's, laid over the bytes the file brought: bits
    // past the map and bytes past its size stay as they came, and zero bytes past them are
    // not added (nothing explored and nothing brought writes no bitmask).
    if (m_visibility.HasMap()) {
        BYTE* pExplored = nullptr;
        DWORD nExplored = 0;
        if (!m_visibility.MarshalExplored(&pExplored, &nExplored)) {
            delete[] pVariables;
            freeShares();
            CString sLine;
            sLine.Format("Area %s (ARE): its explored bits cannot be written", m_resRef.FormatResRef().GetString());
            SnReport(__LINE__, __FILE__, sLine.GetString());
            return FALSE;
        }
        const size_t nBrought = m_aExplored.size();
        // Grown first, so that each byte of the map has a place to be merged into. The old size is
        // remembered for the trimming afterwards.
        if (m_aExplored.size() < nExplored)
            m_aExplored.resize(nExplored, 0);
        for (DWORD k = 0; k < nExplored; ++k) {
            const LONG nCells = m_visibility.m_nMapSize - (LONG)k * 8;
            // The mask covers the bits of this byte that belong to map cells. With 20 cells, byte
            // 2 has 4 left and the mask is 0x0F: its low four bits are replaced by the map's, its
            // high four stay as brought.
            const BYTE nInMap = nCells >= 8 ? 0xFF : (BYTE)((1u << nCells) - 1);
            m_aExplored[k] = (BYTE)((m_aExplored[k] & ~nInMap) | pExplored[k]);
        }
        // Zero bytes past what the file brought say nothing: they are not added.
        size_t nKeep = m_aExplored.size();
        // Never cuts below the brought size. With 10 bytes brought, 14 after growing and the last
        // nonzero byte at index 11, 12 are kept.
        while (nKeep > nBrought && m_aExplored[nKeep - 1] == 0)
            --nKeep;
        m_aExplored.resize(nKeep);
        delete[] pExplored;
    }

    CAreaLayout layout;
    // The song and rest blocks have a fixed size and follow the header directly, so the first
    // movable section starts behind them.
    uint64_t nAt = CGAMEAREA_SAVE_FILE_HEADER_BYTES + CGAMEAREA_SONG_BYTES + CGAMEAREA_REST_BYTES;
    // Notes where a section starts and moves on by its size. The writer below never seeks, so the
    // order of these calls has to match the order in which the sections are written.
    auto place = [&](DWORD& nSection, uint64_t nBytes) {
        nSection = (DWORD)nAt;
        nAt += nBytes;
    };
    place(layout.nExploredAt, m_aExplored.size());
    place(layout.nStaticsAt, area.aStatics.size() * CAreaFileRecord::STATIC.nSize);
    place(layout.nSoundsAt, area.aSounds.size() * CAreaFileRecord::SOUND.nSize);
    place(layout.nSpawnsAt, area.aSpawns.size() * CAreaFileRecord::SPAWNING.nSize);
    // Creature data varies in length, so this section takes the sum of the stored sizes instead of
    // a count times a record size.
    place(layout.nStoredAt, nStored);
    place(layout.nActorsAt, area.aCreatures.size() * CGAMEAREA_SAVE_ACTOR_BYTES);
    place(layout.nVerticesAt, nVertices * CAREAFILERECORD_VERTEX_BYTES);
    place(layout.nDoorsAt, area.aDoors.size() * CAreaFileRecord::DOOR.nSize);
    place(layout.nTriggersAt, area.aTriggers.size() * CAreaFileRecord::TRIGGER.nSize);
    place(layout.nTiledAt, area.aTiled.size() * CAreaFileRecord::TILED.nSize);
    place(layout.nItemsAt, nItems * CAREAFILERECORD_ITEM_BYTES);
    place(layout.nContainersAt, area.aContainers.size() * CAreaFileRecord::CONTAINER.nSize);
    place(layout.nVariablesAt, (uint64_t)nVariables * CGAMEAREA_SAVE_VARIABLE_BYTES);
    place(layout.nEntrancesAt, (uint64_t)m_entrances.GetCount() * CGAMEAREA_ENTRANCE_BYTES);
    place(layout.nNotesAt, (size_t)m_pNotes->GetRecordCount() * CGAMEAREA_NOTE_BYTES);
    // Offsets in the file are 32 bits. The offsets already stored may have been cut, but this test
    // leaves before one of them is used and before anything is allocated.
    if (nAt > 0xFFFFFFFF) {
        delete[] pVariables;
        freeShares();
        return FALSE;
    }
    const DWORD nSize = (DWORD)nAt;
    BYTE* pArea = new BYTE[nSize];
    memset(pArea, 0, nSize);
    CByteWriter writer(pArea, nSize);

    // The save time is kept in seconds, not ticks, and must be set before the header is written on
    // the lines below.
    m_header.m_lastSaved = pGame->m_worldTime.m_gameTime / CTimerWorld::TIMESCALE_MSEC_PER_SEC;
    writer.WriteBytes("AREAV9.1", 8);
    m_header.Write(writer);
    // The signature and m_header fill the first 0x64 bytes, so m_header has to write exactly 92.
    // From here the order and width of each write are the file format.
    writer.WriteU32(At(layout.nActorsAt, area.aCreatures.size()));                   // 0x64
    writer.WriteU16((WORD)area.aCreatures.size());
    writer.WriteU16((WORD)area.aTriggers.size());
    writer.WriteU32(At(layout.nTriggersAt, area.aTriggers.size()));                  // 0x6C
    writer.WriteU32(At(layout.nSpawnsAt, area.aSpawns.size()));
    writer.WriteU32((DWORD)area.aSpawns.size());
    writer.WriteU32(At(layout.nEntrancesAt, m_entrances.GetCount()));                 // 0x78
    writer.WriteU32((DWORD)m_entrances.GetCount());
    writer.WriteU32(At(layout.nContainersAt, area.aContainers.size()));               // 0x80
    writer.WriteU16((WORD)area.aContainers.size());
    writer.WriteU16((WORD)nItems);
    writer.WriteU32(At(layout.nItemsAt, nItems));                                     // 0x88
    writer.WriteU32(At(layout.nVerticesAt, nVertices));
    writer.WriteU16((WORD)nVertices);                                                 // 0x90
    writer.WriteU16((WORD)area.aSounds.size());
    writer.WriteU32(At(layout.nSoundsAt, area.aSounds.size()));
    writer.WriteU32(At(layout.nVariablesAt, nVariables));                             // 0x98
    writer.WriteU32(nVariables);
    writer.WriteU32(0);                                                               // 0xA0
    writer.WriteBytes(m_scriptResRef.GetResRef(), 8);                                 // 0xA4
    writer.WriteU32((DWORD)m_aExplored.size());                                       // 0xAC
    writer.WriteU32(At(layout.nExploredAt, m_aExplored.size()));
    writer.WriteU32((DWORD)area.aDoors.size());                                       // 0xB4
    writer.WriteU32(At(layout.nDoorsAt, area.aDoors.size()));
    writer.WriteU32((DWORD)area.aStatics.size());                                     // 0xBC
    writer.WriteU32(At(layout.nStaticsAt, area.aStatics.size()));
    writer.WriteU32((DWORD)area.aTiled.size());                                       // 0xC4
    writer.WriteU32(At(layout.nTiledAt, area.aTiled.size()));
    // The song and rest offsets are constants and are written even if the blocks hold nothing,
    // unlike the section offsets, which turn to 0 when empty.
    writer.WriteU32(CGAMEAREA_SAVE_FILE_HEADER_BYTES);                                // 0xCC song
    writer.WriteU32(CGAMEAREA_SAVE_FILE_HEADER_BYTES + CGAMEAREA_SONG_BYTES);         // 0xD0 rest
    writer.WriteU32(At(layout.nNotesAt, m_pNotes->GetRecordCount()));                            // 0xD4
    writer.WriteU32(m_pNotes->GetRecordCount());
    // Pads the header to 300 bytes, where the song offset written above points.
    const BYTE aUnused[80] = {};
    writer.WriteBytes(aUnused, sizeof(aUnused));
    m_songBlock.Write(writer);
    writer.WriteBytes(m_restBlock, sizeof(m_restBlock));

    writer.WriteBytes(m_aExplored.data(), m_aExplored.size());
    // Vertices of these three kinds are in neither the vertex total nor the table, so their index
    // runs on a counter of its own and cannot shift the doors' indices.
    DWORD nNoVertex = 0;
    WriteRecords(writer, area.aStatics, nNoVertex);
    WriteRecords(writer, area.aSounds, nNoVertex);
    WriteRecords(writer, area.aSpawns, nNoVertex);
    for (const CGameSprite* pSprite : area.aCreatures)
        pSprite->WriteCreatureData(writer);
    // The data blocks were just written back to back, and the actor records follow in the same
    // order, each naming its block. Sizes 700, 0 and 300 from offset 1000 give 1000, 0 and 1700: a
    // creature without data gets 0 and moves nothing.
    DWORD nDataAt = layout.nStoredAt;
    for (const CGameSprite* pSprite : area.aCreatures) {
        pSprite->WriteActorRecord(writer, pSprite->GetStoredSize() != 0 ? nDataAt : 0);
        nDataAt += pSprite->GetStoredSize();
    }
    // The vertex table: every container's, then every door's four lists, every region's and
    // every tiled object's squares.
    for (const CGameContainer* pContainer : area.aContainers)
        pContainer->GetRecord().WriteVertices(0, writer);
    WriteVertices(writer, area.aDoors);
    WriteVertices(writer, area.aTriggers);
    WriteVertices(writer, area.aTiled);
    // Door indices start after the containers' vertices, then regions and tiled objects count on.
    // With 40 container vertices, the first door list begins at 40. The three calls must keep the
    // order in which the vertices were written.
    DWORD nVertex = nContainerVertices;
    WriteRecords(writer, area.aDoors, nVertex);
    WriteRecords(writer, area.aTriggers, nVertex);
    WriteRecords(writer, area.aTiled, nVertex);
    for (const CGameContainer* pContainer : area.aContainers)
        pContainer->GetRecord().WriteItems(writer);
    // Containers begin at vertex 0 and item 0, as theirs open the vertex table and the item
    // section is theirs alone. With 3, 0 and 2 items, the first item indices are 0, 3 and 3.
    DWORD nContainerVertex = 0;
    DWORD nItem = 0;
    for (const CGameContainer* pContainer : area.aContainers) {
        const DWORD aFirst[CAREAFILERECORD_MAX_LISTS] = {nContainerVertex};
        pContainer->GetRecord().WriteRecord(writer, aFirst, nItem);
        nContainerVertex += pContainer->GetRecord().GetTotalVertexCount();
        nItem += pContainer->GetRecord().GetItemCount();
    }
    for (WORD i = 0; i < nVariables; ++i)
        pVariables[i].Write(writer);
    delete[] pVariables;
    for (POSITION pos = m_entrances.GetHeadPosition(); pos != nullptr;)
        ((const CAreaEntrance*)m_entrances.GetNext(pos))->Write(writer);
    m_pNotes->Marshal(writer);
    // The shares go back only now, because the writes above still read records inside the held
    // objects.
    freeShares();
    // Ties the two halves together: the bytes written must equal the size laid out beforehand. If
    // a record grows without its size constant, or a section is added in only one place, this is
    // where it shows.
    SN_ASSERT(!writer.Failed() && writer.GetPosition() == nSize, "cnt == (DWORD)*nArea");
    *ppArea = pArea;
    *pnArea = nSize;
    return TRUE;
}
