/*
 * Overwrites the owner and initiator ids in the world screen's dialogue, both together. Neither id
 * is looked up first, and without a world screen nothing changes.
 */
#include "Tarsen/messages/CMessageDialogOwner.h"

#include "Include/TarsenGlobals.h"
#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/screens/world/CScreenWorld.h"
#include "Tarsen/TarsenScreens.h"

void CMessageDialogOwner::Run()
{
    CScreenWorld* pWorld = ScreenOf<CScreenWorld>();
    if (pWorld == nullptr)
        return;
    pWorld->m_cDialog.m_nOwnerId = m_targetId;
    pWorld->m_cDialog.m_nInitiatorId = m_nInitiatorId;
}

CString CMessageDialogOwner::Describe() const
{
    CString sFields;
    sFields.Format("initiator %d", m_nInitiatorId);
    return DescribeAs("CMessageDialogOwner", sFields);
}
