#include "Tarsen/messages/CMessage.h"

#include "Include/TarsenGlobals.h"
#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/game/COrvGame.h"
#include "Tarsen/objects/CGameObjectArray.h"

CString CMessage::DescribeAs(LPCSTR pszClass, const CString& sFields) const
{
    CString sText;
    sText.Format("%s target %d source %d%s%s", pszClass, m_targetId, m_sourceId, sFields.IsEmpty() ? "" : " ",
                 sFields.GetString());
    return sText;
}

CGameObject* CMessage::HoldTarget() const
{
    COrvGame* pGame = g_pTarsenSarnic != nullptr ? g_pTarsenSarnic->GetObjectGame() : nullptr;
    CGameObject* pObject = nullptr;
    if (pGame == nullptr ||
        pGame->GetObjectArray().GetDenyWaiting(m_targetId, CGameObjectArray::THREAD_ASYNCH, &pObject) !=
            CGameObjectArray::SUCCESS)
        return nullptr;
    return pObject;
}

void CMessage::ReleaseTarget() const
{
    g_pTarsenSarnic->GetObjectGame()->GetObjectArray().FreeDeny(m_targetId, CGameObjectArray::THREAD_ASYNCH, -1);
}
