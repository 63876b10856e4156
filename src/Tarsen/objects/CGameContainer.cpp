#include "Tarsen/objects/CGameContainer.h"

#include <algorithm>
#include <cstring>

#include "Include/TarsenGlobals.h"
#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/areas/CGameArea.h"
#include "Tarsen/game/COrvGame.h"
#include "Tarsen/objects/CGameObjectArray.h"
#include "Tarsen/rules/CItem.h"
#include "sarnic/core/CByteReader.h"
#include "sarnic/core/CByteWriter.h"
#include "sarnic/core/SnUtil.h"

namespace {

constexpr DWORD CGAMECONTAINER_RECORD_FLAGS = 0x28;
constexpr DWORD CGAMECONTAINER_RECORD_SCRIPT = 0x48;

} // namespace

CGameContainer::CGameContainer(CGameArea* pArea)
{
    m_objectType = TYPE_CONTAINER;
    if (pArea != nullptr)
        m_areaResRef = pArea->m_resRef;
}

CGameContainer::~CGameContainer()
{
    for (CItem* pItem : m_aItems)
        delete pItem;
}

BOOL CGameContainer::SendAddItem(CItem* pItem, int nCount, int nLimit)
{
    if (pItem == nullptr || (int)m_aItems.size() >= nLimit)
        return FALSE;
    m_aItems.push_back(pItem);
    return TRUE;
}

void CGameContainer::AddItem(CItem* pItem)
{
    if (pItem != nullptr)
        m_aItems.push_back(pItem);
}

CItem* CGameContainer::GetItem(int nSlot) const
{
    return nSlot >= 0 && nSlot < (int)m_aItems.size() ? m_aItems[(size_t)nSlot] : nullptr;
}

BOOL CGameContainer::SetItem(int nSlot, CItem* pItem)
{
    if (nSlot < 0 || nSlot >= (int)m_aItems.size())
        return FALSE;
    m_aItems[(size_t)nSlot] = pItem;
    return TRUE;
}

void CGameContainer::RemoveItem(int nSlot)
{
    if (nSlot < 0 || nSlot >= (int)m_aItems.size())
        return;
    delete m_aItems[(size_t)nSlot];
    m_aItems.erase(m_aItems.begin() + nSlot);
}

void CGameContainer::CompressItems()
{
    std::erase(m_aItems, nullptr);
}

int CGameContainer::GetItemIndex(const CResRef& item) const
{
    for (size_t i = 0; i < m_aItems.size(); ++i)
        if (m_aItems[i] != nullptr && m_aItems[i]->GetResRef() == item)
            return (int)i;
    return -1;
}

WORD CGameContainer::CountItems(const CResRef& item) const
{
    DWORD nCount = 0;
    for (CItem* pItem : m_aItems)
        if (pItem != nullptr && pItem->GetResRef() == item)
            nCount += pItem->GetMaxStackAmount() >= 2 ? pItem->GetUsageCount(0) : 1;
    return (WORD)std::min<DWORD>(nCount, 0xFFFF);
}

WORD CGameContainer::CountItemsExcept(const CResRef& item) const
{
    COrvGame* pGame = g_pTarsenSarnic != nullptr ? g_pTarsenSarnic->GetObjectGame() : nullptr;
    DWORD nCount = 0;
    for (CItem* pItem : m_aItems) {
        if (pItem == nullptr || (!item.IsEmpty() && pItem->GetResRef() == item))
            continue;
        if (pItem->GetMaxStackAmount() >= 2)
            nCount += pItem->GetUsageCount(0);
        else if (pItem->GetItemType() == CITEM_TYPE_BAG)
            nCount += pGame != nullptr ? (DWORD)pGame->GetNumberOfItemsInBag(pItem->GetResRef(), CString()) : 0;
        else
            ++nCount;
    }
    return (WORD)std::min<DWORD>(nCount, 0xFFFF);
}

void CGameContainer::Marshal(BYTE** ppData, DWORD* pSize)
{
    CString sArea;
    m_areaResRef.GetResRefStr(sArea);
    const DWORD nNameLength = (DWORD)sArea.GetLength();
    // FIXME: the outline points and the items follow the record once containers hold them.
    const DWORD nSize = 1 + nNameLength + 2 + 2 + CGAMECONTAINER_RECORD_BYTES;
    *ppData = new BYTE[nSize];
    CByteWriter writer(*ppData, nSize);
    writer.WriteU8((BYTE)nNameLength);
    writer.WriteBytes(sArea.GetString(), nNameLength);
    writer.WriteU16(0); // outline points
    writer.WriteU16(0); // items
    writer.WriteBytes(m_aRecord, sizeof(m_aRecord));
    SN_ASSERT(!writer.Failed() && writer.GetPosition() == nSize, "cnt == *dwSize");
    *pSize = nSize;
}

CGameContainer* CGameContainer::Create(CGameArea* pArea, const BYTE* pRecord, const BYTE* pVertices, DWORD nVertices,
                                       const BYTE* pItems, DWORD nItems)
{
    COrvGame* pGame = g_pTarsenSarnic != nullptr ? g_pTarsenSarnic->GetObjectGame() : nullptr;
    if (pGame == nullptr)
        return nullptr;
    CGameContainer* pContainer = new CGameContainer(pArea);
    if (!pContainer->m_record.Read(CAreaFileRecord::CONTAINER, pRecord, pVertices, nVertices, pItems, nItems)) {
        delete pContainer;
        return nullptr;
    }
    memcpy(pContainer->m_aRecord, pRecord, CGAMECONTAINER_RECORD_BYTES);
    memcpy(pContainer->m_scriptName, pRecord, CGAMEAIBASE_SCRIPT_NAME_LENGTH);
    pContainer->m_dwFlags = CByteReader::U32At(pRecord + CGAMECONTAINER_RECORD_FLAGS);
    memcpy(pContainer->m_scriptResRef, pRecord + CGAMECONTAINER_RECORD_SCRIPT, CGAMECONTAINER_SCRIPT_BYTES);
    if (pGame->GetObjectArray().Add(&pContainer->m_id, pContainer, -1) != CGameObjectArray::SUCCESS) {
        delete pContainer;
        return nullptr;
    }
    CByteReader reader(pRecord + 0x20, 4);
    const LONG x = reader.ReadU16();
    const LONG y = reader.ReadU16();
    pContainer->AddToArea(pArea, POINT{x, y}, 0, LIST_BACK);
    return pContainer;
}

void CGameContainer::StoreState()
{
    if (m_record.GetLayout() == nullptr)
        return;
    m_record.SetU32(CGAMECONTAINER_RECORD_FLAGS, m_dwFlags);
    m_record.SetBytes(CGAMECONTAINER_RECORD_SCRIPT, reinterpret_cast<const BYTE*>(m_scriptResRef),
                      CGAMECONTAINER_SCRIPT_BYTES);
}
