// The game state that scripts change directly: the ground piles under objects, the named
// entries and the cache of areas left.
#include "Tarsen/game/COrvGame.h"

#include <cstdint>
#include <utility>
#include <vector>

#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/areas/CGameArea.h"
#include "Tarsen/creatures/CGameSprite.h"
#include "Tarsen/objects/CGameContainer.h"
#include "Tarsen/objects/CGameObjectArray.h"
#include "sarnic/core/CByteWriter.h"

namespace {

constexpr DWORD GROUND_PILE_RECORD_TYPE_AT = 0x24; // the container record's type

} // namespace

LONG COrvGame::GetGroundPile(LONG nObjectId)
{
    CGameObject* pObject = nullptr;
    if (m_cObjectArray.GetShare(nObjectId, CGameObjectArray::THREAD_ASYNCH, &pObject, -1) != CGameObjectArray::SUCCESS)
        return -1;
    CGameArea* pArea = pObject->GetArea();
    const POINT pos = pObject->m_pos;
    m_cObjectArray.FreeShare(nObjectId, CGameObjectArray::THREAD_ASYNCH, -1);
    if (pArea == nullptr)
        return -1;
    const LONG nFound = pArea->FindGroundPile(pos);
    if (nFound != -1)
        return nFound;
    // A new pile lies at the centre of the search-map cell and covers it.
    const POINT centre{pos.x - pos.x % CGAMEAREA_CELL_WIDTH + CGAMEAREA_CELL_WIDTH / 2,
                       pos.y - pos.y % CGAMEAREA_CELL_HEIGHT + CGAMEAREA_CELL_HEIGHT / 2};
    CGameContainer* pPile = new CGameContainer(pArea);
    pPile->m_bGroundPile = 1;
    pPile->m_nContainerType = CGAMECONTAINER_TYPE_PILE;
    // The area finds its piles by the type in the record.
    CByteWriter record(pPile->m_aRecord + GROUND_PILE_RECORD_TYPE_AT, sizeof(WORD));
    record.WriteU16(CGAMECONTAINER_TYPE_PILE);
    // It has its place before the table announces it, so that the peers' copies lie there too.
    pPile->m_pos = centre;
    pPile->m_box = {centre.x - CGAMEAREA_CELL_WIDTH / 2, centre.y - CGAMEAREA_CELL_HEIGHT / 2,
                    centre.x + CGAMEAREA_CELL_WIDTH / 2 + 1, centre.y + CGAMEAREA_CELL_HEIGHT / 2 + 1};
    if (m_cObjectArray.Add(&pPile->m_id, pPile, -1) != CGameObjectArray::SUCCESS) {
        delete pPile;
        return -1;
    }
    pPile->AddToArea(pArea, centre, 0, CGameObject::LIST_BACK);
    return pPile->GetId();
}

CAreaDifficultyChange& COrvGame::GetDifficultyChange(const CString& sArea)
{
    for (CAreaDifficultyChange& change : m_aDifficultyChanges)
        if (change.GetText().CompareNoCase(sArea) == 0)
            return change;
    CAreaDifficultyChange change;
    change.area = CResRef(sArea);
    change.sText = sArea;
    m_aDifficultyChanges.push_back(change);
    return m_aDifficultyChanges.back();
}

void COrvGame::CacheArea(CGameArea& area)
{
    BYTE* pData = nullptr;
    DWORD nData = 0;
    // A client writes nothing (the host keeps the world): there is no copy to keep then.
    if (!area.Marshal(&pData, &nData, FALSE) || pData == nullptr) {
        delete[] pData;
        return;
    }
    std::vector<BYTE> aData(pData, pData + nData);
    delete[] pData;
    for (auto& entry : m_aAreaCache) {
        if (entry.first == area.m_resRef) {
            entry.second = std::move(aData);
            return;
        }
    }
    m_aAreaCache.emplace_back(area.m_resRef, std::move(aData));
}

const std::vector<BYTE>* COrvGame::GetCachedArea(const CResRef& area) const
{
    for (const auto& entry : m_aAreaCache)
        if (entry.first == area)
            return &entry.second;
    return nullptr;
}
