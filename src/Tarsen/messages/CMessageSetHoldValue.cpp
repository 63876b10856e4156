/*
 * Puts a hold value and a companion id into a creature, both within one exclusive hold, so that
 * code which locks the creature sees the two change together; other objects are released
 * unchanged.
 */
#include "Tarsen/messages/CMessageSetHoldValue.h"

#include "Tarsen/creatures/CGameSprite.h"

void CMessageSetHoldValue::Run()
{
    CGameObject* pObject = HoldTarget();
    if (pObject == nullptr)
        return;
    if (pObject->GetObjectType() == CGameObject::TYPE_SPRITE) {
        CGameSprite* pSprite = static_cast<CGameSprite*>(pObject);
        pSprite->m_nHoldValue = m_nValue;
        pSprite->m_nHoldCompanionId = m_nCompanionId;
    }
    ReleaseTarget();
}

CString CMessageSetHoldValue::Describe() const
{
    CString sFields;
    sFields.Format("value %d companion %d", (int)m_nValue, (int)m_nCompanionId);
    return DescribeAs("CMessageSetHoldValue", sFields);
}
