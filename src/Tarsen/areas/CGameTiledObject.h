// CGameTiledObject.h — a switchable piece of scenery (portcullis, bridge, hatch): the state
// bit its record keeps (bit 0 set: the secondary state), the state it last asked its picture
// for, and the two sets of search-map cells of which the one of its state is blocked.
// FIXME: the tiles and wall polygons of the picture follow the requested state once the
// area keeps its overlay list.
#pragma once
#include <vector>

#include "Tarsen/areas/CAreaRecordObject.h"

class CGameTiledObject : public CAreaRecordObject {
public:
    static constexpr DWORD FLAG_SECONDARY = 0x1;
    static constexpr WORD STATE_PRIMARY = 1;
    static constexpr WORD STATE_SECONDARY = 2;

    CGameTiledObject() : CAreaRecordObject(TYPE_TILED) {}

    // Flips bit 0, asks for the state that follows from it and blocks that state's cells
    // in place of the other's.
    void ToggleState();

    DWORD m_dwFlags = 0;
    WORD m_nRequestedState = STATE_PRIMARY;
    std::vector<POINT> m_aPrimarySquares, m_aSecondarySquares; // search-map cells

protected:
    void ReadState(const BYTE* pRecord) override;
    void WriteState(CAreaFileRecord& record) override;
    void OnAddedToArea() override;
};
