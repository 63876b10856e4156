/*
 * Keeps the map's note markers in a vector, addressed by id, and passes the async tick on to the
 * world screen.
 */
#include "Tarsen/screens/CScreenMap.h"

#include "Include/TarsenGlobals.h"
#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/screens/CScreenWorld.h"

#include <algorithm>

CScreenMap::CScreenMap()
{
    SelectVideoMode(0);
}

LONG CScreenMap::AddMarker(const POINT& pt, WORD nSequence, const CResRef& area)
{
    CScreenMapMarker marker;
    // Incremented before use, so the first id is 1, and removing a marker never frees its id for
    // reuse.
    marker.nId = ++m_nMarkerCounter;
    marker.pt = pt;
    marker.nSequence = nSequence;
    marker.area = area;
    m_aMarkers.push_back(marker);
    return marker.nId;
}

void CScreenMap::RemoveMarker(LONG nId)
{
    m_aMarkers.erase(std::remove_if(m_aMarkers.begin(), m_aMarkers.end(),
                                    [nId](const CScreenMapMarker& marker) { return marker.nId == nId; }),
                     m_aMarkers.end());
}

// The pointer goes into the vector, so adding or removing a marker can invalidate it.
CScreenMapMarker* CScreenMap::FindMarker(LONG nId)
{
    for (CScreenMapMarker& marker : m_aMarkers)
        if (marker.nId == nId)
            return &marker;
    return nullptr;
}

void CScreenMap::OnAsyncTick()
{
    if (g_pTarsenSarnic != nullptr && g_pTarsenSarnic->m_pScreenWorld != nullptr && Game() != nullptr)
        g_pTarsenSarnic->m_pScreenWorld->AsynchronousUpdate(FALSE);
}
