/*
 * Holds one area record as raw bytes and edits, reduces and writes it back through offsets taken
 * from a layout. Read checks the ranges the record names, then copies the record, its vertex lists
 * and its items into separate buffers. Owners change fields in place with the Set methods and may
 * swap the items. Writing happens in parts, since the caller lays out the shared tables:
 * WriteRecord puts in the new first indices, and WriteVertices and WriteItems give the matching
 * data. Read must have succeeded before WriteRecord or SetItems, which depend on the layout it
 * stores.
 */
#include "Tarsen/areas/CAreaFileRecord.h"

#include <algorithm>

#include "sarnic/core/CByteReader.h"
#include "sarnic/core/CByteWriter.h"
#include "sarnic/core/SnUtil.h"

// The start and count offsets pair up by position: a door's list 0 has its first index at 0x2C and
// its count at 0x30, its list 1 at 0x34 and 0x32.
const CAreaRecordLayout CAreaFileRecord::DOOR = {200, 4, {0x2C, 0x34, 0x48, 0x50}, {0x30, 0x32, 0x4C, 0x4E},
                                                 FALSE, 0, 0};
const CAreaRecordLayout CAreaFileRecord::TRIGGER = {196, 1, {0x2C}, {0x2A}, FALSE, 0, 0};
const CAreaRecordLayout CAreaFileRecord::TILED = {104, 2, {0x2C, 0x34}, {0x30, 0x32}, FALSE, 0, 0};
// Of these layouts only this one has items, with the first index at 0x40 and the count at 0x44.
const CAreaRecordLayout CAreaFileRecord::CONTAINER = {192, 1, {0x50}, {0x54}, TRUE, 0x40, 0x44};
const CAreaRecordLayout CAreaFileRecord::SPAWNING = {200, 0, {}, {}, FALSE, 0, 0};
const CAreaRecordLayout CAreaFileRecord::SOUND = {212, 0, {}, {}, FALSE, 0, 0};
const CAreaRecordLayout CAreaFileRecord::STATIC = {76, 0, {}, {}, FALSE, 0, 0};

namespace {

// The range [nFirst, nFirst + nCount) lies inside a table of nTable entries (64-bit sums).
BOOL InTable(DWORD nFirst, DWORD nCount, DWORD nTable)
{
    // In 32 bits a first index of 0xFFFFFFFF with a count of 2 would wrap to 1 and pass; the
    // 64-bit sum is 4294967297 and fails.
    return (uint64_t)nFirst + nCount <= nTable;
}

} // namespace

// pRecord must offer at least layout.nSize bytes, since only the ranges named inside it are
// checked. Every range is tested before any member changes, which is what leaves the object as it
// was on failure.
BOOL CAreaFileRecord::Read(const CAreaRecordLayout& layout, const BYTE* pRecord, const BYTE* pVertices,
                           DWORD nVertices, const BYTE* pItems, DWORD nItems)
{
    for (int l = 0; l < layout.nLists; ++l)
        if (!InTable(CByteReader::U32At(pRecord + layout.aStartAt[l]), CByteReader::U16At(pRecord + layout.aCountAt[l]), nVertices))
            return FALSE;
    if (layout.bItems &&
        !InTable(CByteReader::U32At(pRecord + layout.nItemStartAt), CByteReader::U32At(pRecord + layout.nItemCountAt), nItems))
        return FALSE;
    // Keeps a pointer, not a copy, so the layout must outlive the record, as the static ones do.
    m_pLayout = &layout;
    m_aRecord.assign(pRecord, pRecord + layout.nSize);
    for (int l = 0; l < layout.nLists; ++l) {
        // A first index of 10 with a count of 3 copies bytes 40 to 51 of the vertex table.
        const BYTE* pFirst = pVertices + (size_t)CByteReader::U32At(pRecord + layout.aStartAt[l]) * CAREAFILERECORD_VERTEX_BYTES;
        m_aVertices[l].assign(pFirst, pFirst + (size_t)CByteReader::U16At(pRecord + layout.aCountAt[l]) * CAREAFILERECORD_VERTEX_BYTES);
    }
    if (layout.bItems) {
        const BYTE* pFirst = pItems + (size_t)CByteReader::U32At(pRecord + layout.nItemStartAt) * CAREAFILERECORD_ITEM_BYTES;
        m_aItems.assign(pFirst, pFirst + (size_t)CByteReader::U32At(pRecord + layout.nItemCountAt) * CAREAFILERECORD_ITEM_BYTES);
    }
    return TRUE;
}

void CAreaFileRecord::SetU16(DWORD nAt, WORD nValue)
{
    SN_ASSERT((uint64_t)nAt + 2 <= m_aRecord.size(), "nAt + 2 <= m_aRecord.size()");
    CByteWriter field(m_aRecord.data() + nAt, 2);
    field.WriteU16(nValue);
}

void CAreaFileRecord::SetU32(DWORD nAt, DWORD nValue)
{
    SN_ASSERT((uint64_t)nAt + 4 <= m_aRecord.size(), "nAt + 4 <= m_aRecord.size()");
    CByteWriter field(m_aRecord.data() + nAt, 4);
    field.WriteU32(nValue);
}

void CAreaFileRecord::SetBytes(DWORD nAt, const BYTE* pBytes, DWORD nCount)
{
    SN_ASSERT((uint64_t)nAt + nCount <= m_aRecord.size(), "nAt + nCount <= m_aRecord.size()");
    std::copy(pBytes, pBytes + nCount, m_aRecord.begin() + nAt);
}

std::vector<POINT> CAreaFileRecord::GetPoints(int nList) const
{
    std::vector<POINT> aPoints;
    const std::vector<BYTE>& aList = m_aVertices[nList];
    // The bound stops before an incomplete vertex at the end, so the reads at i and i + 2 stay
    // inside the list.
    for (size_t i = 0; i + CAREAFILERECORD_VERTEX_BYTES <= aList.size(); i += CAREAFILERECORD_VERTEX_BYTES)
        aPoints.push_back({(LONG)CByteReader::U16At(&aList[i]), (LONG)CByteReader::U16At(&aList[i + 2])});
    return aPoints;
}

// Each new point is tested against the last two kept, so a long straight run shrinks step by step
// to its ends. From (0,0), (10,10), (20,20) both slopes are 1000, and (0,0), (20,20) remain.
// Slopes that differ by less than a thousandth may count as equal.
std::vector<POINT> CAreaFileRecord::ReducedPolygon(const std::vector<POINT>& aPoints)
{
    std::vector<POINT> aKept;
    for (const POINT& c : aPoints) {
        aKept.push_back(c);
        const size_t k = aKept.size();
        if (k < 3)
            continue;
        const POINT& a = aKept[k - 3];
        const POINT& b = aKept[k - 2];
        const bool bVertical = a.x == b.x && b.x == c.x;
        const bool bHorizontal = a.y == b.y && b.y == c.y;
        // Slopes compared in 64 bits: the file's coordinates are 16-bit, their product is not.
        const bool bSameSlope = a.x != b.x && b.x != c.x &&
                                ((int64_t)b.y - c.y) * 1000 / ((int64_t)b.x - c.x) ==
                                    ((int64_t)a.y - b.y) * 1000 / ((int64_t)a.x - b.x);
        if (bVertical || bHorizontal || bSameSlope) {
            // The new point takes the middle one's place and the duplicate at the end goes. a and
            // b refer into aKept and must not be used after this.
            aKept[k - 2] = c;
            aKept.pop_back();
        }
    }
    return aKept;
}

void CAreaFileRecord::SetItems(std::vector<BYTE> aItems)
{
    SN_ASSERT(m_pLayout != nullptr && m_pLayout->bItems, "m_pLayout->bItems");
    // The items go in first, because GetItemCount below counts the new ones. The first index is
    // left for WriteRecord.
    m_aItems = std::move(aItems);
    SetU32(m_pLayout->nItemCountAt, GetItemCount());
}

DWORD CAreaFileRecord::GetTotalVertexCount() const
{
    DWORD nTotal = 0;
    for (const std::vector<BYTE>& aList : m_aVertices)
        nTotal += (DWORD)(aList.size() / CAREAFILERECORD_VERTEX_BYTES);
    return nTotal;
}

// Patches a copy, so the kept record still has the indices it was read with and can be written
// again. aFirstVertex needs an entry for each list of the layout; the counts are not touched,
// since the lists do not change after Read.
void CAreaFileRecord::WriteRecord(CByteWriter& writer, const DWORD* aFirstVertex, DWORD nFirstItem) const
{
    std::vector<BYTE> aRecord = m_aRecord;
    auto put32 = [&](DWORD nAt, DWORD n) {
        CByteWriter field(aRecord.data() + nAt, 4);
        field.WriteU32(n);
    };
    for (int l = 0; l < m_pLayout->nLists; ++l)
        put32(m_pLayout->aStartAt[l], aFirstVertex[l]);
    if (m_pLayout->bItems)
        put32(m_pLayout->nItemStartAt, nFirstItem);
    writer.WriteBytes(aRecord.data(), aRecord.size());
}

void CAreaFileRecord::WriteVertices(int nList, CByteWriter& writer) const
{
    writer.WriteBytes(m_aVertices[nList].data(), m_aVertices[nList].size());
}

void CAreaFileRecord::WriteItems(CByteWriter& writer) const
{
    writer.WriteBytes(m_aItems.data(), m_aItems.size());
}
