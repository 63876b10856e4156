/*
 * Points an area tile, and its alternate if there is one, at entries of their tile sets.
 */
#include "Tarsen/areas/CResAreaTile.h"

#include "sarnic/res/CDimm.h"
#include "sarnic/res/CKeyTable.h"

CResAreaTile::~CResAreaTile() = default;

void CResAreaTile::Set(CDimm* pDimm, DWORD nLocator, const CResRef& setName, DWORD nAltLocator,
                       const CResRef& altName)
{
    m_pDimm = pDimm;
    m_nLocator = nLocator;
    m_resRef = setName;
    // Dropped first, so setting the tile again without an alternate leaves none from before.
    m_pAlternate.reset();
    if (nAltLocator != CKEYTABLE_NO_LOCATION) {
        m_pAlternate = std::make_unique<CResTile>();
        m_pAlternate->m_pDimm = pDimm;
        m_pAlternate->m_nLocator = nAltLocator;
        m_pAlternate->m_resRef = altName;
    }
}
