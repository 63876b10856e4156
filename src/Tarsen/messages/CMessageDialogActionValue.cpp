/*
 * Writes the value straight into the target's field, for sprites only.
 */
#include "Tarsen/messages/CMessageDialogActionValue.h"

#include "Tarsen/creatures/CGameSprite.h"

void CMessageDialogActionValue::Run()
{
    CGameObject* pObject = HoldTarget();
    if (pObject == nullptr)
        return;
    if (pObject->GetObjectType() == CGameObject::TYPE_SPRITE)
        static_cast<CGameSprite*>(pObject)->m_nDialogActionValue = m_nValue;
    // Sits outside the type test, so a target that is no sprite is let go too.
    ReleaseTarget();
}

CString CMessageDialogActionValue::Describe() const
{
    CString sFields;
    sFields.Format("value %d", m_nValue);
    return DescribeAs("CMessageDialogActionValue", sFields);
}
