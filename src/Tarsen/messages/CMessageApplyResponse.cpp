/*
 * Gives a stored response to a scripted target, held for the length of the call, and passes on the
 * flags that say how it joins the target's actions.
 */
#include "Tarsen/messages/CMessageApplyResponse.h"

#include "Tarsen/objects/CGameAIBase.h"

void CMessageApplyResponse::Run()
{
    CGameObject* pObject = HoldTarget();
    if (pObject == nullptr)
        return;
    if ((pObject->GetObjectType() & CGameObject::TYPE_AIBASE) != 0) {
        CGameAIBase* pScripted = static_cast<CGameAIBase*>(pObject);
        pScripted->ApplyResponse(&m_response, m_bCheckSame, m_bClearFirst);
        // Done after ApplyResponse, so that no interrupt mark left by that call survives.
        if (!m_bInterrupt)
            pScripted->m_interrupt = FALSE;
    }
    ReleaseTarget();
}

CString CMessageApplyResponse::Describe() const
{
    CString sFields;
    sFields.Format("actions %d values %d %d %d", m_response.GetCount(), m_bCheckSame, m_bClearFirst, m_bInterrupt);
    return DescribeAs("CMessageApplyResponse", sFields);
}
