// CGameTiledObject.h — a switchable piece of scenery (portcullis, bridge, hatch): the state
// bit its record keeps (bit 0 set: the secondary state), its picture (a door entry of the
// tile definition, switched before the next frame) and the two sets of search-map cells of
// which the one of its state is blocked.
#pragma once
#include <vector>

#include "Tarsen/areas/CAreaRecordObject.h"
#include "Tarsen/areas/CTiledObject.h"

class CGameTiledObject : public CAreaRecordObject {
public:
    static constexpr DWORD FLAG_SECONDARY = 0x1;
    static constexpr WORD STATE_PRIMARY = CTiledObject::STATE_PRIMARY;
    static constexpr WORD STATE_SECONDARY = CTiledObject::STATE_SECONDARY;

    CGameTiledObject() : CAreaRecordObject(TYPE_TILED) {}

    // Flips bit 0, asks the picture for the state that follows from it and blocks that
    // state's cells in place of the other's.
    void Toggle();
    // The picture leaves the area's overlays before the object leaves the area.
    void RemoveFromArea() override;

    DWORD m_dwFlags = 0;
    std::vector<POINT> m_aPrimarySquares, m_aSecondarySquares; // search-map cells
    CResRef m_wedName; // its door entry in the tile definition
    CTiledObject m_overlay;

protected:
    void ReadState(const BYTE* pRecord) override;
    void WriteState(CAreaFileRecord& record) override;
    void OnAddedToArea() override;
};
