#include "Tarsen/messages/CMessageStartDialog.h"

#include "Include/TarsenGlobals.h"
#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/screens/CScreenWorld.h"

void CMessageStartDialog::Run()
{
    CScreenWorld* pWorld = g_pTarsenSarnic != nullptr ? g_pTarsenSarnic->m_pScreenWorld : nullptr;
    if (pWorld != nullptr)
        pWorld->m_cDialog.Load(m_dialog, m_nInitiatorId, m_targetId);
}

CString CMessageStartDialog::Describe() const
{
    CString sFields;
    sFields.Format("dialog %s initiator %d", m_dialog.FormatResRef().GetString(), m_nInitiatorId);
    return DescribeAs("CMessageStartDialog", sFields);
}
