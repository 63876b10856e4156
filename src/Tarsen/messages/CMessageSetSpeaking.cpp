#include "Tarsen/messages/CMessageSetSpeaking.h"

#include "Include/TarsenGlobals.h"
#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/creatures/CGameSprite.h"
#include "Tarsen/game/COrvGame.h"
#include "Tarsen/objects/CGameObjectArray.h"

void CMessageSetSpeaking::Run()
{
    COrvGame* pGame = g_pTarsenSarnic != nullptr ? g_pTarsenSarnic->GetObjectGame() : nullptr;
    if (pGame == nullptr)
        return;
    CGameObject* pObject = nullptr;
    CGameObjectArray& objects = pGame->GetObjectArray();
    if (objects.GetDenyWaiting(m_targetId, CGameObjectArray::THREAD_ASYNCH, &pObject) != CGameObjectArray::SUCCESS)
        return;
    if (pObject->GetObjectType() == CGameObject::TYPE_SPRITE)
        static_cast<CGameSprite*>(pObject)->m_bSpeaking = m_bSpeaking;
    objects.FreeDeny(m_targetId, CGameObjectArray::THREAD_ASYNCH, -1);
}

CString CMessageSetSpeaking::Describe() const
{
    CString sFields;
    sFields.Format("speaking %d", m_bSpeaking);
    return DescribeAs("CMessageSetSpeaking", sFields);
}
