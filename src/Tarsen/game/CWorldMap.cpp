// The world map keeps the file's records as they are, so that a save writes back every byte
// the game does not interpret. The file is outside data (the game's resources, a save folder,
// a session's host): each table is bounded in 64 bits and each link group checked against its
// map's links while reading; links that lead outside their map are kept for the writer but
// never followed. The route search is the design's: an unordered open list scanned from the
// front, so that equal costs go to the area inserted last.
#include "Tarsen/game/CWorldMap.h"

#include <cstdlib>
#include <cstring>

#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/areas/CGameArea.h"
#include "Tarsen/game/COrvGame.h"
#include "Tarsen/res/CResWorldMap.h"
#include "Tarsen/rules/CRuleTables.h"
#include "platform/Log.h"
#include "sarnic/core/CByteReader.h"
#include "sarnic/core/CByteWriter.h"
#include "sarnic/core/SnUtil.h"
#include "sarnic/res/C2daTable.h"

namespace {

// In FindRoute an area goes from unseen to open to done. Open means it is in the list with a cost
// that may still fall; a done area's cost is no longer changed.
constexpr BYTE AREA_STATE_DONE = 0;
constexpr BYTE AREA_STATE_OPEN = 1;
constexpr BYTE AREA_STATE_UNSEEN = 2;
// GetAreaLinks lists the groups in this order.
constexpr int LINK_GROUP_ORDER[CWORLDMAP_LINK_GROUPS] = {0, 2, 1, 3};

// Takes the fields in file order from the reader's current position. Counts and offsets are only
// stored here; ReadMap checks them before using them.
void ReadMapEntry(CByteReader& rd, CWorldMapData& map)
{
    rd.ReadBytes(map.m_mosaic, sizeof(map.m_mosaic));
    map.m_nWidth = rd.ReadU32();
    map.m_nHeight = rd.ReadU32();
    rd.ReadBytes(map.m_aKept10, sizeof(map.m_aKept10));
    map.m_nAreas = rd.ReadU32();
    map.m_nAreasOffset = rd.ReadU32();
    map.m_nLinksOffset = rd.ReadU32();
    map.m_nLinks = rd.ReadU32();
    rd.ReadBytes(map.m_iconCell, sizeof(map.m_iconCell));
    rd.ReadBytes(map.m_aKept38, sizeof(map.m_aKept38));
}

// Must mirror ReadMapEntry field for field. The two table offsets go out as they stand, so Marshal
// sets them before the call.
void WriteMapEntry(CByteWriter& wr, const CWorldMapData& map)
{
    wr.WriteBytes(map.m_mosaic, sizeof(map.m_mosaic));
    wr.WriteU32(map.m_nWidth);
    wr.WriteU32(map.m_nHeight);
    wr.WriteBytes(map.m_aKept10, sizeof(map.m_aKept10));
    wr.WriteU32(map.m_nAreas);
    wr.WriteU32(map.m_nAreasOffset);
    wr.WriteU32(map.m_nLinksOffset);
    wr.WriteU32(map.m_nLinks);
    wr.WriteBytes(map.m_iconCell, sizeof(map.m_iconCell));
    wr.WriteBytes(map.m_aKept38, sizeof(map.m_aKept38));
}

void ReadAreaEntry(CByteReader& rd, CWorldMapArea& area)
{
    rd.ReadBytes(area.m_area, sizeof(area.m_area));
    rd.ReadBytes(area.m_aKept08, sizeof(area.m_aKept08));
    rd.ReadBytes(area.m_szTitle, sizeof(area.m_szTitle));
    area.m_dwFlags = rd.ReadU32();
    area.m_nIconSequence = rd.ReadU16();
    area.m_nKept36 = rd.ReadU16();
    area.m_x = rd.ReadU32();
    area.m_y = rd.ReadU32();
    area.m_nCaption = rd.ReadU32();
    rd.ReadBytes(area.m_aKept44, sizeof(area.m_aKept44));
    for (int g = 0; g < CWORLDMAP_LINK_GROUPS; ++g) {
        // A group is a first index and a count into the map's link table, not a list of its own.
        // ReadMap checks the range once the entry is read.
        area.m_anFirstLink[g] = rd.ReadU32();
        area.m_anLinkCount[g] = rd.ReadU32();
    }
    rd.ReadBytes(area.m_aKept70, sizeof(area.m_aKept70));
}

// Must mirror ReadAreaEntry, the kept bytes included, or a load and save would shift or lose what
// the game does not interpret.
void WriteAreaEntry(CByteWriter& wr, const CWorldMapArea& area)
{
    wr.WriteBytes(area.m_area, sizeof(area.m_area));
    wr.WriteBytes(area.m_aKept08, sizeof(area.m_aKept08));
    wr.WriteBytes(area.m_szTitle, sizeof(area.m_szTitle));
    wr.WriteU32(area.m_dwFlags);
    wr.WriteU16(area.m_nIconSequence);
    wr.WriteU16(area.m_nKept36);
    wr.WriteU32(area.m_x);
    wr.WriteU32(area.m_y);
    wr.WriteU32(area.m_nCaption);
    wr.WriteBytes(area.m_aKept44, sizeof(area.m_aKept44));
    for (int g = 0; g < CWORLDMAP_LINK_GROUPS; ++g) {
        wr.WriteU32(area.m_anFirstLink[g]);
        wr.WriteU32(area.m_anLinkCount[g]);
    }
    wr.WriteBytes(area.m_aKept70, sizeof(area.m_aKept70));
}

// The destination is stored unchecked: LogBadDestinations reports one outside the map and
// GetAreaLinks leaves it out.
void ReadLinkEntry(CByteReader& rd, CWorldMapLinks& link)
{
    link.m_nDestArea = rd.ReadU32();
    rd.ReadBytes(link.m_szEntrance, sizeof(link.m_szEntrance));
    link.m_nTravel = rd.ReadU32();
    link.m_dwArrivalFlags = rd.ReadU32();
    for (auto& encounter : link.m_aEncounters)
        rd.ReadBytes(encounter, sizeof(encounter));
    link.m_nEncounterChance = rd.ReadU32();
    rd.ReadBytes(link.m_aKept58, sizeof(link.m_aKept58));
}

void WriteLinkEntry(CByteWriter& wr, const CWorldMapLinks& link)
{
    wr.WriteU32(link.m_nDestArea);
    wr.WriteBytes(link.m_szEntrance, sizeof(link.m_szEntrance));
    wr.WriteU32(link.m_nTravel);
    wr.WriteU32(link.m_dwArrivalFlags);
    for (const auto& encounter : link.m_aEncounters)
        wr.WriteBytes(encounter, sizeof(encounter));
    wr.WriteU32(link.m_nEncounterChance);
    wr.WriteBytes(link.m_aKept58, sizeof(link.m_aKept58));
}

// The name field as text: up to its width, the file supplying no terminator.
CString FieldName(const BYTE (&aName)[CWORLDMAP_NAME_BYTES])
{
    // One byte more than the field and zeroed at the start, so a name that fills its whole width
    // still ends.
    char szName[CWORLDMAP_NAME_BYTES + 1] = {};
    std::memcpy(szName, aName, CWORLDMAP_NAME_BYTES);
    return CString(szName);
}

// The number an area name carries from its third character on, as a plain text-to-integer
// conversion reads it.
LONG AreaNumber(const CResRef& area)
{
    const CString sName = area.FormatResRef();
    if (sName.GetLength() < 3)
        return 0;
    // Skips the first two characters: "AR4000" is converted from "4000". Names of fewer than three
    // characters were answered with 0 above.
    return C2daTable::ToInt(CString(sName.GetString() + 2));
}

} // namespace

void CWorldMap::Clear()
{
    m_cResRef = CResRef();
    m_cHeader = CWorldMapHeader{};
    m_aData.clear();
    m_aAreas.clear();
    m_aLinks.clear();
}

// Every failed load ends here, so a refused map holds no half-read tables, only its name. The
// FALSE it returns lets callers leave in the same statement.
BOOL CWorldMap::Refuse(LPCSTR pszReason)
{
    LogPrintf("World map %s (WMP): refused, %s\n", m_cResRef.GetResRefBuffer().szName, pszReason);
    // Clear also wipes the name, so it is saved across the call; the log line above needs it for
    // the same reason.
    const CResRef resRef = m_cResRef;
    Clear();
    m_cResRef = resRef;
    return FALSE;
}

BOOL CWorldMap::Unmarshal(const CResRef& resRef)
{
    Clear();
    m_cResRef = resRef;
    CTarsenSarnic* pApp = g_pTarsenSarnic;
    CRes* pRes = pApp != nullptr ? pApp->cDimm.GetResObject(resRef, TARSEN_RESTYPE_WMP, TRUE) : nullptr;
    // The cast gives null both for a missing resource and for one of another class. That is why
    // the release at the end tests pRes and not pMap.
    CResWorldMap* pMap = dynamic_cast<CResWorldMap*>(pRes);
    BOOL bOk = FALSE;
    if (pMap == nullptr) {
        bOk = Refuse("no such resource");
    } else {
        pMap->Request();
        const BYTE* pData = (const BYTE*)pMap->Demand();
        if (pData == nullptr) {
            bOk = Refuse("no data");
        } else {
            const DWORD nData = pMap->GetValidSize();
            // The parser copies everything into the map's own tables, so the resource data can be
            // released straight afterwards, whether or not the parse succeeded.
            bOk = Unmarshal(pData, nData, resRef);
            pMap->Release();
        }
        pMap->CancelRequest();
    }
    if (pRes != nullptr)
        pApp->cDimm.ReleaseResObject(pRes);
    return bOk;
}

BOOL CWorldMap::Unmarshal(const BYTE* pData, DWORD nData, const CResRef& resRef)
{
    Clear();
    m_cResRef = resRef;
    if (pData == nullptr)
        return Refuse("no data");
    CByteReader rd(pData, nData);
    rd.Skip(8); // the signature and version, checked by the resource kind
    const DWORD nMaps = rd.ReadU32();
    const DWORD nMapOffset = rd.ReadU32();
    // One test after the reads is enough, because the reader remembers a failure; the counts are
    // not used before it.
    if (rd.Failed())
        return Refuse("shorter than its header");
    if (nMaps == 0)
        return Refuse("no maps");
    // In 32 bits a huge map count could wrap to a small product and pass. The check also comes
    // before the tables are sized, so the count cannot ask for more entries than the data holds.
    if (!rd.Holds(nMapOffset, (uint64_t)nMaps * CWORLDMAPDATA_BYTES))
        return Refuse("the map table runs past the end");
    m_cHeader.m_nMapCount = nMaps;
    m_cHeader.m_nMapOffset = nMapOffset;
    // The three tables run in parallel: the same map number indexes its entry, its areas and its
    // links.
    m_aData.resize(nMaps);
    m_aAreas.resize(nMaps);
    m_aLinks.resize(nMaps);
    rd.Seek(nMapOffset);
    for (CWorldMapData& map : m_aData)
        ReadMapEntry(rd, map);
    // ReadMap has already refused and cleared everything when it fails, so there is nothing left
    // to undo here.
    for (DWORD nMap = 0; nMap < nMaps; ++nMap)
        if (!ReadMap(pData, nData, nMap))
            return FALSE;
    return TRUE;
}

// Uses its own reader and seeks to each table, so a map's areas and links may lie anywhere in the
// data. The map entries must all be read before this runs.
BOOL CWorldMap::ReadMap(const BYTE* pData, DWORD nData, DWORD nMap)
{
    const CWorldMapData& map = m_aData[nMap];
    CByteReader rd(pData, nData);
    // Both tables are checked before either vector is sized from a count in the file.
    if (!rd.Holds(map.m_nAreasOffset, (uint64_t)map.m_nAreas * CWORLDMAPAREA_BYTES))
        return Refuse("an area table runs past the end");
    if (!rd.Holds(map.m_nLinksOffset, (uint64_t)map.m_nLinks * CWORLDMAPLINKS_BYTES))
        return Refuse("a link table runs past the end");
    m_aAreas[nMap].resize(map.m_nAreas);
    rd.Seek(map.m_nAreasOffset);
    for (CWorldMapArea& area : m_aAreas[nMap]) {
        ReadAreaEntry(rd, area);
        // A group outside the map's links would have the route search read past them.
        for (int g = 0; g < CWORLDMAP_LINK_GROUPS; ++g)
            if ((uint64_t)area.m_anFirstLink[g] + area.m_anLinkCount[g] > map.m_nLinks)
                return Refuse("a link group runs past its map's links");
    }
    m_aLinks[nMap].resize(map.m_nLinks);
    rd.Seek(map.m_nLinksOffset);
    for (CWorldMapLinks& link : m_aLinks[nMap])
        ReadLinkEntry(rd, link);
    // A destination outside the map does not refuse the file; it is logged once, and the link
    // stays in the table so that indices and the saved bytes are unchanged.
    LogBadDestinations(nMap);
    return TRUE;
}

void CWorldMap::LogBadDestinations(DWORD nMap)
{
    const std::vector<CWorldMapLinks>& aLinks = m_aLinks[nMap];
    for (DWORD nLink = 0; nLink < aLinks.size(); ++nLink)
        if (aLinks[nLink].m_nDestArea >= m_aData[nMap].m_nAreas)
            LogPrintf("World map %s (WMP): map %u link %u leads to area %u of %u, skipped\n", m_cResRef.GetResRefBuffer().szName,
                      nMap, nLink, aLinks[nLink].m_nDestArea, m_aData[nMap].m_nAreas);
}

// Builds the file in a fixed layout: header, map entries, the areas of all maps, then the links of
// all maps. The offsets read from the file are replaced in memory as well, so they describe the
// new layout afterwards.
std::vector<BYTE> CWorldMap::Marshal()
{
    uint64_t nSize = CWORLDMAP_HEADER_BYTES + (uint64_t)CWORLDMAPDATA_BYTES * m_cHeader.m_nMapCount;
    uint64_t nAllAreas = 0;
    for (const CWorldMapData& map : m_aData) {
        nAllAreas += map.m_nAreas;
        nSize += (uint64_t)CWORLDMAPAREA_BYTES * map.m_nAreas + (uint64_t)CWORLDMAPLINKS_BYTES * map.m_nLinks;
    }
    // What we read was bounded by a 32-bit size, and only flags change afterwards.
    SN_ASSERT(nSize <= 0xFFFFFFFFu, "nData fits 32 bits");
    std::vector<BYTE> aData((size_t)nSize, 0);
    CByteWriter wr(aData.data(), nSize);
    wr.WriteBytes("WMAPV1.0", 8);
    wr.WriteU32(m_cHeader.m_nMapCount);
    wr.WriteU32(CWORLDMAP_HEADER_BYTES);
    m_cHeader.m_nMapOffset = CWORLDMAP_HEADER_BYTES;
    // With two maps of 3 and 2 areas, map 1's areas begin three records after map 0's, and map 0's
    // links begin after all five area records.
    DWORD nAreasOffset = CWORLDMAP_HEADER_BYTES + CWORLDMAPDATA_BYTES * m_cHeader.m_nMapCount;
    DWORD nLinksOffset = nAreasOffset + (DWORD)(CWORLDMAPAREA_BYTES * nAllAreas);
    for (CWorldMapData& map : m_aData) {
        // The offsets must be set before the entry is written, as WriteMapEntry copies them out.
        map.m_nAreasOffset = nAreasOffset;
        map.m_nLinksOffset = nLinksOffset;
        WriteMapEntry(wr, map);
        nAreasOffset += CWORLDMAPAREA_BYTES * map.m_nAreas;
        nLinksOffset += CWORLDMAPLINKS_BYTES * map.m_nLinks;
        SN_ASSERT(nAreasOffset <= nSize && nLinksOffset <= nSize, "nAreasOffset <= nData");
    }
    // Areas and then links go out in map order, the same order in which the offsets were handed
    // out above; changing one without the other would make the entries point at the wrong records.
    for (const std::vector<CWorldMapArea>& aAreas : m_aAreas)
        for (const CWorldMapArea& area : aAreas)
            WriteAreaEntry(wr, area);
    for (const std::vector<CWorldMapLinks>& aLinks : m_aLinks)
        for (const CWorldMapLinks& link : aLinks)
            WriteLinkEntry(wr, link);
    // Ending exactly at the computed size shows that the record writers agree with the record size
    // constants.
    SN_ASSERT(!wr.Failed() && wr.GetPosition() == nSize, "cnt == nData");
    return aData;
}

BOOL CWorldMap::Marshal(const CString& sDirectory, std::vector<BYTE>* pWritten)
{
    std::vector<BYTE> aData = Marshal();
    CTarsenSarnic* pApp = g_pTarsenSarnic;
    CRes* pRes = pApp != nullptr ? pApp->cDimm.GetResObject(m_cResRef, TARSEN_RESTYPE_WMP, FALSE) : nullptr;
    const BOOL bOk = pRes != nullptr && pRes->WriteToDirectory(sDirectory, aData.data(), (DWORD)aData.size());
    if (!bOk)
        LogPrintf("World map %s (WMP): cannot be written into %s\n", m_cResRef.GetResRefBuffer().szName, sDirectory.GetString());
    if (pRes != nullptr)
        pApp->cDimm.ReleaseResObject(pRes);
    // The bytes are moved out last, after the write has used them, and the caller gets them even
    // when the write failed.
    if (pWritten != nullptr)
        *pWritten = std::move(aData);
    return bOk;
}

CWorldMapData& CWorldMap::GetMap(DWORD nMap)
{
    // The other accessors reach their map through here, so this one range check on nMap covers
    // them too.
    SN_ASSERT(nMap < m_cHeader.m_nMapCount, "nMap < m_cHeader.m_nMapCount");
    return m_aData[nMap];
}

DWORD CWorldMap::GetAreaCount(DWORD nMap)
{
    return GetMap(nMap).m_nAreas;
}

CWorldMapArea& CWorldMap::GetArea(DWORD nMap, DWORD nArea)
{
    SN_ASSERT(nArea < GetMap(nMap).m_nAreas, "nArea < m_pData[nMap].m_nAreas");
    return m_aAreas[nMap][nArea];
}

CWorldMapLinks& CWorldMap::GetLink(DWORD nMap, DWORD nLink)
{
    // nLink counts through the whole map's link table, as GetAreaLinks returns it, not from the
    // start of an area's group.
    SN_ASSERT(nLink < GetMap(nMap).m_nLinks, "nLink < m_pData[nMap].m_nLinks");
    return m_aLinks[nMap][nLink];
}

void CWorldMap::GetMapSize(DWORD nMap, LONG& nWidth, LONG& nHeight)
{
    const CWorldMapData& map = GetMap(nMap);
    // Sizes and positions use the same factor, so areas stay in place on the map: at double size a
    // width of 640 becomes 1280. Without the application object the factor is 1.
    const LONG nScale = g_pTarsenSarnic != nullptr && g_pTarsenSarnic->m_bDoubleSize1 ? 2 : 1;
    nWidth = (LONG)map.m_nWidth * nScale;
    nHeight = (LONG)map.m_nHeight * nScale;
}

void CWorldMap::GetAreaPosition(const CWorldMapArea& area, LONG& x, LONG& y)
{
    const LONG nScale = g_pTarsenSarnic != nullptr && g_pTarsenSarnic->m_bDoubleSize1 ? 2 : 1;
    x = (LONG)area.m_x * nScale;
    y = (LONG)area.m_y * nScale;
}

BOOL CWorldMap::FindArea(DWORD nMap, const CResRef& area, DWORD& nArea)
{
    COrvGame* pGame = g_pTarsenSarnic != nullptr ? g_pTarsenSarnic->GetObjectGame() : nullptr;
    if (pGame == nullptr)
        return FALSE;
    // The table comes from the running game, so without one no area is found and nArea keeps its
    // value.
    return FindArea(nMap, area, nArea, pGame->m_cRuleTables.GetTable(CRuleTables::TABLE_AREALOAD));
}

BOOL CWorldMap::FindArea(DWORD nMap, const CResRef& area, DWORD& nArea, const C2daTable& areaLoad)
{
    int nColumn = 0;
    int nRow = 0;
    // Only the row matters. Its column 1 gives the name to look for on the map, so areas whose
    // rows carry the same name there share one map entry.
    if (!areaLoad.Find(area.FormatResRef(), nColumn, nRow, TRUE))
        return FALSE;
    // GetAt gives the table's default for a row or column outside it.
    const CString sName = areaLoad.GetAt(1, nRow);
    // Called for its range check alone, before nMap indexes the area table.
    GetMap(nMap);
    const std::vector<CWorldMapArea>& aAreas = m_aAreas[nMap];
    for (DWORD i = 0; i < aAreas.size(); ++i) {
        // The first entry with the name wins, and nArea is written only on a match.
        if (FieldName(aAreas[i].m_area) == sName) {
            nArea = i;
            return TRUE;
        }
    }
    return FALSE;
}

// Returns indices into the map's link table. If group 0 starts at 4 with two links and group 2
// starts at 10 with one, the list begins 4, 5, 10, followed by groups 1 and 3.
std::vector<DWORD> CWorldMap::GetAreaLinks(DWORD nMap, DWORD nArea)
{
    const CWorldMapArea& area = GetArea(nMap, nArea);
    const DWORD nAreas = m_aData[nMap].m_nAreas;
    std::vector<DWORD> aLinks;
    for (int g : LINK_GROUP_ORDER)
        for (DWORD i = 0; i < area.m_anLinkCount[g]; ++i) {
            // The index needs no check here, since ReadMap refused any group reaching past the
            // map's links.
            const DWORD nLink = area.m_anFirstLink[g] + i;
            if (m_aLinks[nMap][nLink].m_nDestArea < nAreas)
                aLinks.push_back(nLink);
        }
    return aLinks;
}

DWORD CWorldMap::FindLinkToArea(DWORD nMap, DWORD nArea, DWORD nDstArea)
{
    // When several links lead to the same area, the first in group order is returned.
    for (DWORD nLink : GetAreaLinks(nMap, nArea))
        if (m_aLinks[nMap][nLink].m_nDestArea == nDstArea)
            return nLink;
    return CWORLDMAP_NO_INDEX;
}

// Searches the areas in order and returns the lowest one that lists the link. A link whose
// destination is outside the map is in no list, so it gives CWORLDMAP_NO_INDEX.
DWORD CWorldMap::FindAreaOfLink(DWORD nMap, DWORD nLink)
{
    const DWORD nAreas = GetAreaCount(nMap);
    for (DWORD nArea = 0; nArea < nAreas; ++nArea)
        for (DWORD nHeld : GetAreaLinks(nMap, nArea))
            if (nHeld == nLink)
                return nArea;
    return CWORLDMAP_NO_INDEX;
}

// Finds the route of least total travel by repeatedly settling the cheapest open area. The result
// holds link indices from source to destination: it is empty when both are the same area, and null
// when no route exists.
std::unique_ptr<std::vector<DWORD>> CWorldMap::FindRoute(DWORD nMap, DWORD nSrcArea, DWORD nDstArea)
{
    const DWORD nAreas = GetAreaCount(nMap);
    SN_ASSERT(nSrcArea < nAreas, "nSrcArea < m_pData[nMap].m_nAreas");
    SN_ASSERT(nDstArea < nAreas, "nDstArea < m_pData[nMap].m_nAreas");
    const std::vector<CWorldMapArea>& aAreas = m_aAreas[nMap];
    SN_ASSERT(aAreas[nSrcArea].m_dwFlags & CWORLDMAPAREA_FLAGS_VISIBLE,
              "m_ppAreas[nMap][nSrcArea].m_dwFlags & CWORLDMAPAREA_FLAGS_VISIBLE");
    SN_ASSERT(aAreas[nDstArea].m_dwFlags & CWORLDMAPAREA_FLAGS_VISIBLE,
              "m_ppAreas[nMap][nDstArea].m_dwFlags & CWORLDMAPAREA_FLAGS_VISIBLE");
    std::vector<BYTE> aState(nAreas, AREA_STATE_UNSEEN);
    // The source never gets a previous area, and that is what ends the walk back at the bottom.
    std::vector<DWORD> aPrevious(nAreas, CWORLDMAP_NO_INDEX);
    std::vector<DWORD> aCost(nAreas, 0);
    // Marked done at once, so links leading back to the source are ignored.
    aState[nSrcArea] = AREA_STATE_DONE;
    // The front of the open list is its end here: the last inserted is scanned first.
    std::vector<DWORD> aOpen;
    DWORD nCurrent = nSrcArea;
    while (nCurrent != nDstArea) {
        for (DWORD nLink : GetAreaLinks(nMap, nCurrent)) {
            const CWorldMapLinks& link = m_aLinks[nMap][nLink];
            const DWORD d = link.m_nDestArea;
            // Only the area a link leads to must be reachable. The source needs just to be
            // visible, but the destination is never entered without this flag unless it is the
            // source.
            if ((aAreas[d].m_dwFlags & CWORLDMAPAREA_FLAGS_REACHABLE) == 0)
                continue;
            const DWORD nCost = aCost[nCurrent] + link.m_nTravel;
            // Only a strictly lower cost replaces the known way, so among equal ones the first
            // found stays. A done area matches neither branch and is left alone.
            if (aState[d] == AREA_STATE_OPEN && nCost < aCost[d]) {
                aPrevious[d] = nCurrent;
                aCost[d] = nCost;
            } else if (aState[d] == AREA_STATE_UNSEEN) {
                aState[d] = AREA_STATE_OPEN;
                aOpen.push_back(d);
                aPrevious[d] = nCurrent;
                aCost[d] = nCost;
            }
        }
        // Nothing is left to settle and the destination was not reached.
        if (aOpen.empty())
            return nullptr;
        // Starts at the last inserted and moves only to a strictly lower cost: with costs 5, 3, 3
        // the third is taken. With a single open area the loop does not run.
        size_t nBest = aOpen.size() - 1;
        for (size_t i = aOpen.size() - 1; i-- > 0;)
            if (aCost[aOpen[i]] < aCost[aOpen[nBest]])
                nBest = i;
        nCurrent = aOpen[nBest];
        // Erasing keeps the order of the rest, on which the rule for equal costs depends; swapping
        // in the last element would change which route is chosen.
        aOpen.erase(aOpen.begin() + (std::ptrdiff_t)nBest);
        aState[nCurrent] = AREA_STATE_DONE;
    }
    auto pRoute = std::make_unique<std::vector<DWORD>>();
    // Walks back from the destination and inserts at the front. For a route 2, 5, 7 the link from
    // 5 to 7 goes in first, then the one from 2 to 5 before it.
    for (DWORD nArea = nCurrent; aPrevious[nArea] != CWORLDMAP_NO_INDEX; nArea = aPrevious[nArea])
        pRoute->insert(pRoute->begin(), FindLinkToArea(nMap, aPrevious[nArea], nArea));
    return pRoute;
}

void CWorldMap::SetAreaVisible(DWORD nMap, const CResRef& area, BOOL bOn)
{
    DWORD nArea = 0;
    if (!FindArea(nMap, area, nArea))
        return;
    DWORD& dwFlags = GetArea(nMap, nArea).m_dwFlags;
    // Switching on sets both flags, but switching off clears only the revealed one: an area once
    // made visible stays visible for FindRoute.
    if (bOn)
        dwFlags |= CWORLDMAPAREA_FLAGS_REVEALED | CWORLDMAPAREA_FLAGS_VISIBLE;
    else
        dwFlags &= ~CWORLDMAPAREA_FLAGS_REVEALED;
}

void CWorldMap::SetAreaReachable(DWORD nMap, const CResRef& area, BOOL bOn)
{
    DWORD nArea = 0;
    if (!FindArea(nMap, area, nArea))
        return;
    DWORD& dwFlags = GetArea(nMap, nArea).m_dwFlags;
    // A reachable area is made visible too, as FindRoute requires of its two ends. Switching off
    // clears only reachability, so the area stays visible but routes no longer enter it.
    if (bOn)
        dwFlags |= CWORLDMAPAREA_FLAGS_VISIBLE | CWORLDMAPAREA_FLAGS_REACHABLE;
    else
        dwFlags &= ~CWORLDMAPAREA_FLAGS_REACHABLE;
}

DWORD CWorldMap::GetMapForArea(const CResRef& area)
{
    if (area.FormatResRef().GetLength() < 4)
        return 0;
    const LONG nNumber = AreaNumber(area);
    // Numbers up to 3999 belong to map 0, 4000 to 5999 to map 1, and 6000 upwards to map 2. Names
    // shorter than four characters were given map 0 before this.
    if (nNumber <= 3999)
        return 0;
    return nNumber > 5999 ? 2 : 1;
}

DWORD CWorldMap::GetMapForCurrentArea()
{
    COrvGame* pGame = g_pTarsenSarnic != nullptr ? g_pTarsenSarnic->GetObjectGame() : nullptr;
    CGameArea* pArea = pGame != nullptr ? pGame->GetVisibleArea() : nullptr;
    // Without a game or a visible area the answer is map 0, the same as for an area with a low
    // number, so callers cannot tell the two apart.
    return pArea != nullptr ? GetMapForArea(pArea->m_resRef) : 0;
}
