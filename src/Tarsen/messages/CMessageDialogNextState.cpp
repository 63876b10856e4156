/*
 * Splits one conversation step into three messages that the run list takes in the order queued.
 * The reply goes first because its state is looked up in whichever dialogue is current when it
 * runs.
 */
#include "Tarsen/messages/CMessageDialogNextState.h"

#include "Include/TarsenGlobals.h"
#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/messages/CMessageDialogEnterState.h"
#include "Tarsen/messages/CMessageDialogReplyChosen.h"
#include "Tarsen/messages/CMessageStartDialog.h"

void CMessageDialogNextState::Run()
{
    if (g_pTarsenSarnic == nullptr)
        return;
    // Every machine runs this message, so what it queues stays on the machine.
    CMessageDispatcher& dispatcher = g_pTarsenSarnic->m_cMessageDispatcher;
    // With FALSE, three machines would each send the reply to the others, and each would run it
    // three times.
    dispatcher.QueueMessage(
        new CMessageDialogReplyChosen(m_nState, m_nReply, m_rgbName, m_sName, m_targetId, m_targetId), TRUE);
    dispatcher.QueueMessage(
        new CMessageStartDialog(CResRef(m_sNextDialog), m_nInitiatorId, m_nNewOwnerId, m_targetId), TRUE);
    // Aimed at the new owner, who must be a sprite here or the state is not entered.
    dispatcher.QueueMessage(new CMessageDialogEnterState(m_nNextState, 0, m_nNewOwnerId, m_targetId), TRUE);
}

CString CMessageDialogNextState::Describe() const
{
    CString sFields;
    sFields.Format("state %d reply %d colour 0x%06X name \"%s\" owner %d dialog %s initiator %d next %d", m_nState,
                   m_nReply, (unsigned)m_rgbName, m_sName.GetString(), m_nNewOwnerId, m_sNextDialog.GetString(),
                   m_nInitiatorId, m_nNextState);
    return DescribeAs("CMessageDialogNextState", sFields);
}
