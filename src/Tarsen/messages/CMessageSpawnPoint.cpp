#include "Tarsen/messages/CMessageSpawnPoint.h"

#include "Tarsen/areas/CGameSpawning.h"

void CMessageSpawnPoint::Run()
{
    CGameObject* pObject = HoldTarget();
    if (pObject == nullptr)
        return;
    if (pObject->GetObjectType() == CGameObject::TYPE_SPAWNING)
        if (CGameSpawning* pSpawning = dynamic_cast<CGameSpawning*>(pObject))
            pSpawning->Spawn(POINT{m_x, m_y}, FALSE);
    ReleaseTarget();
}

CString CMessageSpawnPoint::Describe() const
{
    CString sFields;
    sFields.Format("point %d,%d", (int)m_x, (int)m_y);
    return DescribeAs("CMessageSpawnPoint", sFields);
}
