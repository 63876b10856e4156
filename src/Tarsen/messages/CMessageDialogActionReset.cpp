/*
 * Writes two values into a held creature's two reset slots, the first to slot 0 and the second to
 * slot 1. A held target of another type is released unchanged.
 */
#include "Tarsen/messages/CMessageDialogActionReset.h"

#include "Tarsen/creatures/CGameSprite.h"

void CMessageDialogActionReset::Run()
{
    CGameObject* pObject = HoldTarget();
    if (pObject == nullptr)
        return;
    if (pObject->GetObjectType() == CGameObject::TYPE_SPRITE) {
        CGameSprite* pSprite = static_cast<CGameSprite*>(pObject);
        pSprite->m_aDialogActionReset[0] = m_nFirst;
        pSprite->m_aDialogActionReset[1] = m_nSecond;
    }
    ReleaseTarget();
}

CString CMessageDialogActionReset::Describe() const
{
    CString sFields;
    sFields.Format("values %d %d", m_nFirst, m_nSecond);
    return DescribeAs("CMessageDialogActionReset", sFields);
}
