#include "Tarsen/messages/CMessageSetStaticFlag.h"

#include "Tarsen/areas/CGameStatic.h"

void CMessageSetStaticFlag::Run()
{
    CGameObject* pObject = HoldTarget();
    if (pObject == nullptr)
        return;
    if (pObject->GetObjectType() == CGameObject::TYPE_STATIC)
        if (CGameStatic* pStatic = dynamic_cast<CGameStatic*>(pObject)) {
            if (m_nClear != 0)
                pStatic->m_dwFlags &= ~CGameStatic::FLAG_FROZEN;
            else
                pStatic->m_dwFlags |= CGameStatic::FLAG_FROZEN;
        }
    ReleaseTarget();
}

CString CMessageSetStaticFlag::Describe() const
{
    CString sFields;
    sFields.Format("clear %d", (int)m_nClear);
    return DescribeAs("CMessageSetStaticFlag", sFields);
}
