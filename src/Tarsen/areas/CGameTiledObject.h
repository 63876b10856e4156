// CGameTiledObject.h — a switchable piece of scenery (portcullis, bridge, hatch): the state
// bit its record keeps (bit 0 set: the secondary state) and the state it last asked its
// picture for. The tiles, wall polygons and search-map cells come with the tiled objects.
#pragma once
#include "Tarsen/areas/CAreaRecordObject.h"

class CGameTiledObject : public CAreaRecordObject {
public:
    static constexpr DWORD FLAG_SECONDARY = 0x1;
    static constexpr WORD STATE_PRIMARY = 1;
    static constexpr WORD STATE_SECONDARY = 2;

    CGameTiledObject() : CAreaRecordObject(TYPE_TILED) {}

    // Flips bit 0 and asks for the state that follows from it.
    // FIXME: swapping which cell set blocks the search map comes with the tiled objects.
    void ToggleState();

    DWORD m_dwFlags = 0;
    WORD m_nRequestedState = STATE_PRIMARY;

protected:
    void ReadState(const BYTE* pRecord) override;
    void WriteState(CAreaFileRecord& record) override;
};
