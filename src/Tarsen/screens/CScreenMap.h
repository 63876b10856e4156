// CScreenMap.h — the area map screen. So far the engine the application creates at start and
// drives, and the least of its map control (panel 2, control 2) that the areas' notes use:
// its size, the markers placed on it with the ids it hands out, and the refresh of the note
// text under the pointer.
#pragma once
#include <vector>

#include "Tarsen/screens/CScreenBase.h"
#include "sarnic/res/CResRef.h"

// A note's flag marker on the map: a control of panel 2 at a map pixel, showing a sequence.
struct CScreenMapMarker {
    LONG nId = -1;
    POINT pt{0, 0};     // map pixels, the cell's top left
    WORD nSequence = 0; // the note's colour, at most 7
    CResRef area;       // the area whose note it shows
    DWORD nRedraws = 0;
};

class CScreenMap : public CScreenBase {
public:
    // The world goes on behind the screen: its update without the world screen's own work.
    void OnAsyncTick() override;
    CScreenMap();
    ~CScreenMap() override = default;

    // The map control's size in pixels; 0 x 0 while the screen shows no map.
    BOOL HasMapControl() const { return m_mapSize.cx > 0 && m_mapSize.cy > 0; }
    SIZE GetMapSize() const { return m_mapSize; }
    // A new marker with the control's next id (its counter plus 1); the id.
    LONG AddMarker(const POINT& pt, WORD nSequence, const CResRef& area);
    // Nothing for an id the map does not hold.
    void RemoveMarker(LONG nId);
    CScreenMapMarker* FindMarker(LONG nId);
    const std::vector<CScreenMapMarker>& GetMarkers() const { return m_aMarkers; }
    // The note text shown for the marker under the pointer is read again.
    void RefreshNoteText() { ++m_nNoteTextRefreshes; }

    SIZE m_mapSize{0, 0};
    LONG m_nMarkerCounter = 0;
    LONG m_nHoveredMarkerId = -1;  // the marker under the pointer, -1 none
    BOOL m_bNoteEditorOpen = FALSE;
    DWORD m_nNoteTextRefreshes = 0;

private:
    std::vector<CScreenMapMarker> m_aMarkers;
};
