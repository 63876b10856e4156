/*
 * Finds the state by index in the world screen's current dialogue and has that entry show the
 * reply. The target is never held or looked up here.
 */
#include "Tarsen/messages/CMessageDialogReplyChosen.h"

#include "Include/TarsenGlobals.h"
#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/screens/CScreenWorld.h"

void CMessageDialogReplyChosen::Run()
{
    CScreenWorld* pWorld = g_pTarsenSarnic != nullptr ? g_pTarsenSarnic->m_pScreenWorld : nullptr;
    // A missing world screen ends as a null entry too, so one test covers both.
    CGameDialogEntry* pEntry = pWorld != nullptr ? pWorld->m_cDialog.GetState(m_nState) : nullptr;
    if (pEntry != nullptr)
        pEntry->ShowReplyChosen(m_nReply, m_rgbName, m_sName);
}

CString CMessageDialogReplyChosen::Describe() const
{
    CString sFields;
    sFields.Format("state %d reply %d colour 0x%06X name \"%s\"", m_nState, m_nReply, (unsigned)m_rgbName,
                   m_sName.GetString());
    return DescribeAs("CMessageDialogReplyChosen", sFields);
}
