#include "Tarsen/messages/CMessagePlaySoundAtPoint.h"

#include "Tarsen/objects/CGameAIBase.h"

void CMessagePlaySoundAtPoint::Run()
{
    CGameObject* pObject = HoldTarget();
    if (pObject == nullptr)
        return;
    CGameAIBase::PlaySoundAt(m_resRef, pObject->GetArea(), POINT{m_x, m_y});
    ReleaseTarget();
}

CString CMessagePlaySoundAtPoint::Describe() const
{
    CString sFields;
    sFields.Format("sound %s point %d,%d", m_resRef.FormatResRef().GetString(), (int)m_x, (int)m_y);
    return DescribeAs("CMessagePlaySoundAtPoint", sFields);
}
