// CResTile.h — one 64 by 64 area tile: a palette followed by one index per pixel. A loose
// tile set holds a 24-byte header and then a run of tiles; the manager reads one of them.
#pragma once
#include "sarnic/res/CRes.h"
#include "sarnic/res/CResRef.h"

constexpr int CRESTILE_SIDE = 64;             // pixels per edge
constexpr int CRESTILE_PALETTE_BYTES = 1024;  // 256 four-byte entries
constexpr int CRESTILE_BYTES = CRESTILE_PALETTE_BYTES + CRESTILE_SIDE * CRESTILE_SIDE;
constexpr DWORD CRESTILE_SET_HEADER_BYTES = 24;
constexpr WORD CRESTILE_TYPE = 1003;

class CResTile : public CRes {
public:
    CResTile() = default;

    LONG GetFixedSize() override { return CRESTILE_BYTES; }
    DWORD GetFixedOffset() override { return CRESTILE_SET_HEADER_BYTES; }
    // The tile's own name when its renderer set one, else the key entry's.
    CResRef GetResRef() const override;
    WORD GetType() const override { return CRESTILE_TYPE; }

    // The data, null when missing or not a whole tile (then no demand is counted and one
    // line is logged).
    void* Demand();
    void Release();
    const BYTE* GetPixels() const { return m_bParsed ? m_pPixels : nullptr; }
    const BYTE* GetPalette() const { return m_bParsed ? m_pPalette : nullptr; }
    int GetTileSize() const { return CRESTILE_SIDE; }

    CResRef m_resRef; // set by the area's tile renderer for tiles made outside the key table

private:
    const BYTE* m_pPalette = nullptr; // both point into the data, which CRes owns
    const BYTE* m_pPixels = nullptr;
    BOOL m_bParsed = FALSE;
};
