#include "Tarsen/messages/CMessageSetReactionBase.h"

#include "Include/TarsenGlobals.h"
#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/game/COrvGame.h"
#include "Tarsen/objects/CGameAIBase.h"
#include "Tarsen/objects/CGameObjectArray.h"

void CMessageSetReactionBase::Run()
{
    COrvGame* pGame = g_pTarsenSarnic != nullptr ? g_pTarsenSarnic->GetObjectGame() : nullptr;
    if (pGame == nullptr)
        return;
    CGameObject* pObject = nullptr;
    CGameObjectArray& objects = pGame->GetObjectArray();
    if (objects.GetDenyWaiting(m_targetId, CGameObjectArray::THREAD_ASYNCH, &pObject) != CGameObjectArray::SUCCESS)
        return;
    if (pObject->GetObjectType() == CGameObject::TYPE_SPRITE)
        static_cast<CGameAIBase*>(pObject)->m_reactionBase = m_nReactionBase;
    objects.FreeDeny(m_targetId, CGameObjectArray::THREAD_ASYNCH, -1);
}

CString CMessageSetReactionBase::Describe() const
{
    CString sFields;
    sFields.Format("reaction %d", m_nReactionBase);
    return DescribeAs("CMessageSetReactionBase", sFields);
}
