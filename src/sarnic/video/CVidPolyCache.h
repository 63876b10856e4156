// CVidPolyCache.h — the edge tables of recently filled polygons, most recently used first,
// so that polygons drawn every frame (wall outlines) are not rebuilt. One object for the
// program (g_cVidPolyCache). An entry is found by the vertex array's address and count and
// keeps a copy of the vertices: a polygon whose vertices changed in place, or a new polygon
// at a reused address, is built afresh and never drawn with the old edges.
#pragma once
#include "platform/CCriticalSection.h"
#include "platform/CPtrList.h"
#include "sarnic/video/CVidPoly.h"
#include "platform/WinTypes.h"

constexpr int CVIDPOLYCACHE_MAX_ENTRIES = 16;

// One cached edge table.
struct CVidPolyCacheEntry {
    LONG nVertices = 0;
    CVidPolyEdge* pEdges = nullptr;             // owned copy of the records as built
    int nEdgeTable = -1;                        // head of the table, an index into the records
    const CVidPolyVertex* pVertexArray = nullptr; // the polygon's array (its address is the key)
    CVidPolyVertex* pVertexCopy = nullptr;      // owned copy of the vertices when added
};

class CVidPolyCache {
public:
    CVidPolyCache() = default;
    ~CVidPolyCache();
    CVidPolyCache(const CVidPolyCache&) = delete;
    CVidPolyCache& operator=(const CVidPolyCache&) = delete;

    // TRUE when an entry holds this polygon with the same vertices: its records go back
    // into the static edge buffer, the polygon's edge table becomes the saved head and the
    // entry moves to the front. An entry of the same address and count whose vertices
    // differ is dropped. Any thread; takes the cache's lock.
    BOOL Find(CVidPoly* pPoly);
    // Appends the polygon's freshly built table at the end, after dropping entries from the
    // end while 16 or more are held. Without memory the entry is still appended, empty, so
    // that no polygon finds it.
    void Add(CVidPoly* pPoly);
    // Drops every entry.
    void RemoveAll();
    int GetCount();

private:
    static void DestroyEntry(CVidPolyCacheEntry* pEntry);

    CCriticalSection m_cs;
    CPtrList m_lEntries;
};

extern CVidPolyCache g_cVidPolyCache;
