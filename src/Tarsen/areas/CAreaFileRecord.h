// CAreaFileRecord.h — one object record of an area file together with the vertex lists and
// items it indexes, kept byte for byte. The reader checks every range against the tables
// before it copies; the writer puts the record back with the indices of the table it writes.
#pragma once
#include <vector>

#include "platform/WinTypes.h"

class CByteWriter;

constexpr int CAREAFILERECORD_MAX_LISTS = 4;
constexpr DWORD CAREAFILERECORD_VERTEX_BYTES = 4;
constexpr DWORD CAREAFILERECORD_ITEM_BYTES = 20;

// Where a kind of record keeps its lists: for each vertex list the offset of its 32-bit first
// index and of its 16-bit count, for the items the offsets of 32-bit first index and count.
struct CAreaRecordLayout {
    DWORD nSize;
    int nLists;
    DWORD aStartAt[CAREAFILERECORD_MAX_LISTS];
    DWORD aCountAt[CAREAFILERECORD_MAX_LISTS];
    BOOL bItems;
    DWORD nItemStartAt;
    DWORD nItemCountAt;
};

class CAreaFileRecord {
public:
    // Record layouts of the kinds that index the tables, and of those that do not.
    static const CAreaRecordLayout DOOR, TRIGGER, TILED, CONTAINER, SPAWNING, SOUND, STATIC;

    // Copies the record, then each of its lists out of the vertex table and its items out of
    // the item table. FALSE, keeping nothing, when a range lies outside its table.
    BOOL Read(const CAreaRecordLayout& layout, const BYTE* pRecord, const BYTE* pVertices, DWORD nVertices,
              const BYTE* pItems, DWORD nItems);
    const BYTE* GetRecord() const { return m_aRecord.data(); }
    // Writes a field of the record in place, little-endian: an object's state goes back
    // into the record its area writes. A field past the record is our own error.
    void SetU16(DWORD nAt, WORD nValue);
    void SetU32(DWORD nAt, DWORD nValue);
    void SetBytes(DWORD nAt, const BYTE* pBytes, DWORD nCount);
    // The polygon without the middle point of every three kept points in a line (same x, same
    // y, or equal slopes in thousandths, truncated); the first and last are never compared
    // across the wrap.
    static std::vector<POINT> ReducedPolygon(const std::vector<POINT>& aPoints);
    // The points of a vertex list, (x, y) as the file holds them.
    std::vector<POINT> GetPoints(int nList) const;
    // Replaces the items (20-byte item records) that the area writes back.
    void SetItems(std::vector<BYTE> aItems);
    const std::vector<BYTE>& GetItems() const { return m_aItems; }
    DWORD GetVertexCount(int nList) const { return (DWORD)(m_aVertices[nList].size() / CAREAFILERECORD_VERTEX_BYTES); }
    DWORD GetTotalVertexCount() const;
    DWORD GetItemCount() const { return (DWORD)(m_aItems.size() / CAREAFILERECORD_ITEM_BYTES); }
    // The record with its first indices set: aFirstVertex per list, nFirstItem.
    void WriteRecord(CByteWriter& writer, const DWORD* aFirstVertex, DWORD nFirstItem) const;
    void WriteVertices(int nList, CByteWriter& writer) const;
    void WriteItems(CByteWriter& writer) const;
    const CAreaRecordLayout* GetLayout() const { return m_pLayout; }

private:
    const CAreaRecordLayout* m_pLayout = nullptr;
    std::vector<BYTE> m_aRecord;
    std::vector<BYTE> m_aVertices[CAREAFILERECORD_MAX_LISTS];
    std::vector<BYTE> m_aItems;
};
