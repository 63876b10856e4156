#include "Tarsen/messages/CMessageSetSpawnPointEnabled.h"

#include "Tarsen/areas/CGameSpawning.h"

void CMessageSetSpawnPointEnabled::Run()
{
    CGameObject* pObject = HoldTarget();
    if (pObject == nullptr)
        return;
    if (pObject->GetObjectType() == CGameObject::TYPE_SPAWNING)
        if (CGameSpawning* pSpawning = dynamic_cast<CGameSpawning*>(pObject))
            pSpawning->m_nEnabled = m_nEnabled;
    ReleaseTarget();
}

CString CMessageSetSpawnPointEnabled::Describe() const
{
    CString sFields;
    sFields.Format("enabled %d", (int)m_nEnabled);
    return DescribeAs("CMessageSetSpawnPointEnabled", sFields);
}
