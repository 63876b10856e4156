#include "Tarsen/messages/CMessageGiveItem.h"

#include <memory>

#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/creatures/CGameSprite.h"
#include "Tarsen/game/COrvGame.h"
#include "Tarsen/objects/CGameContainer.h"
#include "Tarsen/objects/CGameObjectArray.h"

namespace {
constexpr int FIRST_INVENTORY_SLOT = 18;
constexpr int LAST_INVENTORY_SLOT = 41;
constexpr int FEEDBACK_ITEM_DROPPED = 4;
} // namespace

CMessageGiveItem::CMessageGiveItem(const CItem& item, LONG nTargetId, LONG nSourceId) : CMessage(nTargetId, nSourceId)
{
    item.GetItemRecord(&m_record);
}

void CMessageGiveItem::Run()
{
    CGameObject* pObject = HoldTarget();
    if (pObject == nullptr)
        return;
    std::unique_ptr<CItem> pItem(CItem::CItemFromRecord(&m_record));
    BOOL bPlaced = FALSE;
    if (pObject->GetObjectType() == CGameObject::TYPE_SPRITE) {
        CGameSprite* pSprite = static_cast<CGameSprite*>(pObject);
        const int nSlot = pSprite->FindEmptySlot(FIRST_INVENTORY_SLOT, LAST_INVENTORY_SLOT);
        bPlaced = nSlot >= 0 && pSprite->PlaceItem(pItem.get(), nSlot);
        if (bPlaced)
            pItem.release();
    }
    const BYTE nType = pObject->GetObjectType();
    ReleaseTarget();
    if (bPlaced || nType != CGameObject::TYPE_SPRITE)
        return;
    COrvGame* pGame = g_pTarsenSarnic->GetObjectGame();
    const LONG nPileId = pGame->GetGroundPile(m_targetId);
    CGameObject* pPile = nullptr;
    if (nPileId == -1 ||
        pGame->GetObjectArray().GetDenyWaiting(nPileId, CGameObjectArray::THREAD_ASYNCH, &pPile) !=
            CGameObjectArray::SUCCESS)
        return;
    if (static_cast<CGameContainer*>(pPile)->SendAddItem(pItem.get(), 1, 0x7FFF))
        pItem.release();
    pGame->GetObjectArray().FreeDeny(nPileId, CGameObjectArray::THREAD_ASYNCH, -1);
    pGame->ShowFeedback(FEEDBACK_ITEM_DROPPED, 0, FALSE);
}

CString CMessageGiveItem::Describe() const
{
    CString sFields;
    sFields.Format("item %s counts %u %u %u", m_record.m_resRef.FormatResRef().GetString(), m_record.m_useCount1,
                   m_record.m_useCount2, m_record.m_useCount3);
    return DescribeAs("CMessageGiveItem", sFields);
}
