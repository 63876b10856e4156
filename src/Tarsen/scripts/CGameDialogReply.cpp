/*
 * Decides whether a reply is listed and carries out the one chosen. CGameDialogEntry::Display asks
 * Qualifies while listing; later CGameDialog::TakeReply calls Execute, which queues messages to
 * the owner and hands back where the conversation goes.
 */
#include "Tarsen/scripts/CGameDialogReply.h"

#include "Include/TarsenGlobals.h"
#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/game/COrvGame.h"
#include "Tarsen/messages/CMessageQueueResponse.h"
#include "Tarsen/messages/CMessageSetFaceTarget.h"
#include "Tarsen/messages/CMessageSetIdleDelay.h"
#include "Tarsen/objects/CGameAIBase.h"
#include "Tarsen/screens/world/CScreenWorld.h"
#include "Tarsen/scripts/CGameDialog.h"
#include "Tarsen/TarsenScreens.h"

BOOL CGameDialogReply::Qualifies(CGameAIBase* pOwner)
{
    if (!HasFlag(CGAMEDIALOGREPLY_FLAG_CONDITION))
        return TRUE;
    // The condition sees an empty event list, so it is judged on the owner and the state of the
    // game alone.
    const CPtrList noEvents;
    return m_condition.Evaluate(noEvents, pOwner);
}

BOOL CGameDialogReply::Execute(CGameAIBase* pOwner, CString& sPendingText, CResRef& nextDialog, LONG& nNextState)
{
    CMessageDispatcher& dispatcher = g_pTarsenSarnic->m_cMessageDispatcher;
    const LONG nOwnerId = pOwner->GetId();
    if (HasFlag(CGAMEDIALOGREPLY_FLAG_ACTIONS)) {
        if (m_response.GetCount() > 0) {
            dispatcher.QueueMessage(new CMessageQueueResponse(m_response, FALSE, TRUE, TRUE, nOwnerId, nOwnerId),
                                    FALSE);
            dispatcher.QueueMessage(new CMessageSetIdleDelay(CGAMEDIALOG_IDLE_DELAY, nOwnerId, nOwnerId), FALSE);
        }
        // The owner stops turning towards whoever came to talk: while it turns it does not act,
        // and the actions just given would wait out the rest of that hold.
        dispatcher.QueueMessage(new CMessageSetFaceTarget(0, -1, nOwnerId, nOwnerId), FALSE);
    }
    COrvGame* pGame = g_pTarsenSarnic->GetObjectGame();
    if (HasFlag(CGAMEDIALOGREPLY_FLAG_JOURNAL) && pGame != nullptr &&
        pGame->m_cJournal.AddEntryInCurrentChapter(m_nJournal, 0) == 1) {
        const CString sNotice = FetchString(CGAMEDIALOG_STRREF_JOURNAL_NOTICE);
        if (!sNotice.IsEmpty())
            sPendingText = sNotice;
    }
    CScreenWorld* pWorld = ScreenOf<CScreenWorld>();
    // -1 equals CGAMEDIALOG_REPLY_NONE, so the line no longer stands for a reply.
    if (m_posLine != nullptr && pWorld != nullptr)
        pWorld->SetMessageEntryValue(m_posLine, -1);
    // Actions and journal are already done by now, so an ending reply still has its effects;
    // nextDialog and nNextState stay untouched.
    if (HasFlag(CGAMEDIALOGREPLY_FLAG_END))
        return FALSE;
    nextDialog = m_nextDialog;
    nNextState = m_nNextState;
    return TRUE;
}
