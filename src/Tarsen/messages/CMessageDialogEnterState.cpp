/*
 * Passes the state, the speaking sprite and the flag to the world screen's dialogue, holding the
 * sprite for the length of the call.
 */
#include "Tarsen/messages/CMessageDialogEnterState.h"

#include "Include/TarsenGlobals.h"
#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/creatures/CGameSprite.h"
#include "Tarsen/screens/CScreenWorld.h"

void CMessageDialogEnterState::Run()
{
    CScreenWorld* pWorld = g_pTarsenSarnic != nullptr ? g_pTarsenSarnic->m_pScreenWorld : nullptr;
    // Tested before the target is held, so this early return has nothing to release.
    if (pWorld == nullptr)
        return;
    CGameObject* pObject = HoldTarget();
    if (pObject == nullptr)
        return;
    if (pObject->GetObjectType() == CGameObject::TYPE_SPRITE)
        pWorld->m_cDialog.EnterState(m_nState, static_cast<CGameSprite*>(pObject), m_nFlag);
    ReleaseTarget();
}

CString CMessageDialogEnterState::Describe() const
{
    CString sFields;
    sFields.Format("state %d flag %d", m_nState, m_nFlag);
    return DescribeAs("CMessageDialogEnterState", sFields);
}
