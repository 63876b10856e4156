#include "Tarsen/messages/CMessageSetHoldValue.h"

#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/creatures/CGameSprite.h"
#include "Tarsen/game/COrvGame.h"
#include "Tarsen/objects/CGameObjectArray.h"

void CMessageSetHoldValue::Run()
{
    COrvGame* pGame = g_pTarsenSarnic != nullptr ? g_pTarsenSarnic->GetObjectGame() : nullptr;
    if (pGame == nullptr)
        return;
    CGameObject* pObject = nullptr;
    CGameObjectArray& objects = pGame->GetObjectArray();
    if (objects.GetDenyWaiting(m_targetId, CGameObjectArray::THREAD_ASYNCH, &pObject) != CGameObjectArray::SUCCESS)
        return;
    if (pObject->GetObjectType() == CGameObject::TYPE_SPRITE) {
        CGameSprite* pSprite = static_cast<CGameSprite*>(pObject);
        pSprite->m_nHoldValue = m_nValue;
        pSprite->m_nHoldCompanionId = m_nCompanionId;
    }
    objects.FreeDeny(m_targetId, CGameObjectArray::THREAD_ASYNCH, -1);
}

CString CMessageSetHoldValue::Describe() const
{
    CString sFields;
    sFields.Format("value %d companion %d", (int)m_nValue, (int)m_nCompanionId);
    return DescribeAs("CMessageSetHoldValue", sFields);
}
