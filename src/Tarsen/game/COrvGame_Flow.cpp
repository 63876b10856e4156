// The game state that scripts change directly: the ground piles under objects, saves made
// by name, the world map's visible areas, the named entries and the cache of areas left.
#include "Tarsen/game/COrvGame.h"

#include <cstdint>
#include <utility>
#include <vector>

#include "Tarsen/areas/CGameArea.h"
#include "Tarsen/creatures/CGameSprite.h"
#include "Tarsen/objects/CGameContainer.h"
#include "Tarsen/objects/CGameObjectArray.h"

LONG COrvGame::GetGroundPile(LONG nObjectId)
{
    CGameObject* pObject = nullptr;
    if (m_cObjectArray.GetShareWaiting(nObjectId, CGameObjectArray::THREAD_ASYNCH, &pObject) !=
        CGameObjectArray::SUCCESS)
        return -1;
    CGameArea* pArea = pObject->GetArea();
    const POINT pos = pObject->m_pos;
    m_cObjectArray.FreeShare(nObjectId, CGameObjectArray::THREAD_ASYNCH, -1);
    if (pArea == nullptr)
        return -1;
    // Piles that went with their area are forgotten on the way.
    for (auto it = m_aGroundPiles.begin(); it != m_aGroundPiles.end();) {
        CGameObject* pPile = nullptr;
        if (m_cObjectArray.GetShareWaiting(*it, CGameObjectArray::THREAD_ASYNCH, &pPile) != CGameObjectArray::SUCCESS) {
            it = m_aGroundPiles.erase(it);
            continue;
        }
        const BOOL bHere = pPile->GetArea() == pArea && pPile->m_pos.x == pos.x && pPile->m_pos.y == pos.y;
        const LONG nPileId = *it;
        m_cObjectArray.FreeShare(nPileId, CGameObjectArray::THREAD_ASYNCH, -1);
        if (bHere)
            return nPileId;
        ++it;
    }
    CGameContainer* pPile = new CGameContainer(pArea);
    pPile->m_bGroundPile = 1;
    // A pile covers the search-map cell it lies in; it has its place before the table
    // announces it, so that the peers' copies lie there too.
    pPile->m_pos = pos;
    pPile->m_box = {pos.x / 16 * 16, pos.y / 12 * 12, pos.x / 16 * 16 + 16, pos.y / 12 * 12 + 12};
    if (m_cObjectArray.Add(&pPile->m_id, pPile, -1) != CGameObjectArray::SUCCESS) {
        delete pPile;
        return -1;
    }
    pPile->AddToArea(pArea, pos, 0, CGameObject::LIST_BACK);
    m_aGroundPiles.push_back(pPile->GetId());
    return pPile->GetId();
}

BOOL COrvGame::SaveGame(BOOL bAll, BOOL bQuick, BOOL bFinal)
{
    m_asSavesMade.push_back(m_sSaveGameName);
    m_nHoldsDuringSave = m_cObjectArray.CountHolds();
    return TRUE;
}

void COrvGame::SetWorldMapAreaVisible(const CResRef& area)
{
    for (const CResRef& visible : m_aWorldMapAreasVisible)
        if (visible == area)
            return;
    m_aWorldMapAreasVisible.push_back(area);
}

COrvGame::CNamedEntry& COrvGame::GetNamedEntry(const CString& sName)
{
    for (CNamedEntry& entry : m_aNamedEntries)
        if (entry.sName.CompareNoCase(sName) == 0)
            return entry;
    m_aNamedEntries.push_back(CNamedEntry{sName, 0, 0});
    return m_aNamedEntries.back();
}

BOOL COrvGame::ExportCharacter(LONG nMemberId, const CString& sFileName)
{
    m_asCharactersExported.push_back(CString(".\\characters\\") + sFileName);
    return TRUE;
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
