#include "Tarsen/messages/CMessageAmbientSound.h"

#include "Tarsen/areas/CGameSound.h"
#include "Tarsen/areas/CGameStatic.h"

void CMessageAmbientSound::Run()
{
    CGameObject* pObject = HoldTarget();
    if (pObject == nullptr)
        return;
    if (pObject->GetObjectType() == CGameObject::TYPE_SOUND) {
        if (CGameSound* pSound = dynamic_cast<CGameSound*>(pObject))
            pSound->SetActive(m_nValue != 0);
    } else if (pObject->GetObjectType() == CGameObject::TYPE_STATIC) {
        if (CGameStatic* pStatic = dynamic_cast<CGameStatic*>(pObject)) {
            if (m_nValue != 0)
                pStatic->m_dwFlags |= CGameStatic::FLAG_ON;
            else
                pStatic->m_dwFlags &= ~CGameStatic::FLAG_ON;
        }
    }
    ReleaseTarget();
}

CString CMessageAmbientSound::Describe() const
{
    CString sFields;
    sFields.Format("value %d", (int)m_nValue);
    return DescribeAs("CMessageAmbientSound", sFields);
}
