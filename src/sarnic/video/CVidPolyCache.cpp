/*
 * Saves edge tables between fills and restores them. Add copies the records out of the static edge
 * buffer into an entry that owns them; Find copies them back and gives the polygon its list head.
 * Edges link by index, not by pointer, so a copied table works without adjustment. Add must run
 * while the buffer still holds the table as built. Hits move to the head of the list and new
 * entries join the tail, which is also where a full cache drops entries.
 */
#include "sarnic/video/CVidPolyCache.h"

#include <algorithm>
#include <new>

CVidPolyCache g_cVidPolyCache;

CVidPolyCache::~CVidPolyCache()
{
    RemoveAll();
}

void CVidPolyCache::DestroyEntry(CVidPolyCacheEntry* pEntry)
{
    delete[] pEntry->pEdges;
    delete[] pEntry->pVertexCopy;
    delete pEntry;
}

BOOL CVidPolyCache::Find(CVidPoly* pPoly)
{
    m_cs.Lock();
    const CVidPolyVertex* pVertices = pPoly->GetVertices();
    const LONG nVertices = pPoly->GetVertexCount();
    BOOL bFound = FALSE;
    for (POSITION pos = m_lEntries.GetHeadPosition(); pos != nullptr;) {
        // GetNext moves pos on, so the entry's own position is kept for the removal below.
        POSITION posEntry = pos;
        auto* pEntry = (CVidPolyCacheEntry*)m_lEntries.GetNext(pos);
        if (pEntry->pVertexArray != pVertices || pEntry->nVertices != nVertices)
            continue;
        // The address is only a key: vertices changed since the entry was made mean another
        // shape, whose edges must be built again.
        const bool bSame = pEntry->pEdges != nullptr && pEntry->pVertexCopy != nullptr && pVertices != nullptr &&
                           std::equal(pVertices, pVertices + nVertices, pEntry->pVertexCopy,
                                      [](const CVidPolyVertex& a, const CVidPolyVertex& b) {
                                          return a.x == b.x && a.y == b.y;
                                      });
        m_lEntries.RemoveAt(posEntry);
        if (!bSame) {
            DestroyEntry(pEntry);
            break;
        }
        // A table has at most one record per vertex, so nVertices records cover it; Add stores no
        // table of more than CVPOLY_MAX_VERTICIES.
        std::copy(pEntry->pEdges, pEntry->pEdges + nVertices, CVidPoly::GetEdgeBuffer());
        pPoly->SetEdgeTable(pEntry->nEdgeTable);
        m_lEntries.AddHead(pEntry);
        bFound = TRUE;
        break;
    }
    m_cs.Unlock();
    return bFound;
}

void CVidPolyCache::Add(CVidPoly* pPoly)
{
    m_cs.Lock();
    // With 16 held, one goes and the new entry brings the count back to 16.
    while (m_lEntries.GetCount() >= CVIDPOLYCACHE_MAX_ENTRIES)
        DestroyEntry((CVidPolyCacheEntry*)m_lEntries.RemoveTail());
    auto* pEntry = new CVidPolyCacheEntry;
    const LONG nVertices = pPoly->GetVertexCount();
    // Other counts leave both pointers null and take the empty-entry path below.
    if (nVertices > 0 && nVertices <= CVPOLY_MAX_VERTICIES) {
        pEntry->pEdges = new (std::nothrow) CVidPolyEdge[nVertices];
        pEntry->pVertexCopy = new (std::nothrow) CVidPolyVertex[nVertices];
    }
    if (pEntry->pEdges != nullptr && pEntry->pVertexCopy != nullptr) {
        const CVidPolyEdge* pBuffer = CVidPoly::GetEdgeBuffer();
        std::copy(pBuffer, pBuffer + nVertices, pEntry->pEdges);
        std::copy(pPoly->GetVertices(), pPoly->GetVertices() + nVertices, pEntry->pVertexCopy);
        pEntry->nVertices = nVertices;
        pEntry->nEdgeTable = pPoly->GetEdgeTable();
        pEntry->pVertexArray = pPoly->GetVertices();
    } else {
        // An empty entry: no polygon matches a null array with no vertices.
        delete[] pEntry->pEdges;
        delete[] pEntry->pVertexCopy;
        pEntry->pEdges = nullptr;
        pEntry->pVertexCopy = nullptr;
    }
    m_lEntries.AddTail(pEntry);
    m_cs.Unlock();
}

void CVidPolyCache::RemoveAll()
{
    m_cs.Lock();
    while (!m_lEntries.IsEmpty())
        DestroyEntry((CVidPolyCacheEntry*)m_lEntries.RemoveHead());
    m_cs.Unlock();
}

int CVidPolyCache::GetCount()
{
    m_cs.Lock();
    int nCount = m_lEntries.GetCount();
    m_cs.Unlock();
    return nCount;
}
