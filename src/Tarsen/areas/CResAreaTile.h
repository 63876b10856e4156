// CResAreaTile.h — one tile of an area's tile set: the tile resource made by the tile
// renderer outside the key table, named by its set and addressed by the set's locator plus
// its index, with the same tile of the rain set beside it, the tile cache slot it holds and
// the fog code it was last drawn with.
#pragma once
#include <memory>

#include "sarnic/res/CResTile.h"

constexpr BYTE CRESAREATILE_PREPARED = 0x02; // drawn into its cache slot with its fog code
constexpr LONG CRESAREATILE_NO_SLOT = -1;

class CDimm;

class CResAreaTile : public CResTile {
public:
    CResAreaTile() = default;
    ~CResAreaTile() override;

    // Points the tile at tile nLocator of the set and its alternate (none for a locator of
    // -1) at the same tile of the other set. The manager reads both from there.
    void Set(CDimm* pDimm, DWORD nLocator, const CResRef& setName, DWORD nAltLocator, const CResRef& altName);
    // The alternate tile, null without one.
    CResTile* GetAlternate() const { return m_pAlternate.get(); }

    LONG m_nCacheSlot = CRESAREATILE_NO_SLOT;
    BYTE m_aVisCode[4] = {};
    BYTE m_dwFlags = 0;

private:
    std::unique_ptr<CResTile> m_pAlternate;
};
