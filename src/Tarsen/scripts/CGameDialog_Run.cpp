// The conversation runtime. Every step other machines must see is a game message whose run
// calls back into the world screen's dialogue, so a single-player game takes the same road.
// The owner is held exclusively while a reply is carried out; the sound thread's priority is
// raised only when the raise succeeded, and only then put back.
#include "Tarsen/scripts/CGameDialog.h"

#include <algorithm>

#include "Include/TarsenGlobals.h"
#include "platform/Log.h"
#include "platform/Profile.h"
#include "platform/Random.h"
#include "platform/Threads.h"
#include "sarnic/core/SnSettings.h"
#include "sarnic/res/CResHelper.h"
#include "sarnic/sound/CTlkString.h"
#include "sarnic/sound/CSound.h"
#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/areas/CGameArea.h"
#include "Tarsen/creatures/CGameSprite.h"
#include "Tarsen/game/COrvGame.h"
#include "Tarsen/messages/CMessageSetDialogState.h"
#include "Tarsen/messages/CMessageDialogBundle.h"
#include "Tarsen/messages/CMessageDialogOwner.h"
#include "Tarsen/messages/CMessageShowDialogReply.h"
#include "Tarsen/objects/CGameObjectArray.h"
#include "Tarsen/res/CResCreature.h"
#include "Tarsen/screens/world/CScreenWorld.h"
#include "Tarsen/TarsenScreens.h"

namespace {

const char s_szSubstituteSpeaker[] = "DIALOGVU";

const char s_szSilence[] = "SilentDH";

CScreenWorld* DialogRunWorld()
{
    return ScreenOf<CScreenWorld>();
}

BOOL DialogRunInSession()
{
    return g_pTarsenSarnic->cNetwork.GetSessionOpen();
}

} // namespace

// Picks the opening state but does not show it: the queued message does that later through
// EnterState, which is what sets m_bInState. Later states are not evaluated once one holds.
BOOL CGameDialog::Start(CGameAIBase* pOwner)
{
    // The voice must not stutter while music plays: the sound thread goes up for the
    // conversation. A raise that fails is not remembered, so End puts nothing back.
    HANDLE hSound = g_pTarsenSarnic->m_hSoundThread;
    // The priority is read before the raise, since End restores exactly this value.
    m_nSavedPriority = GetThreadPriority(hSound);
    m_bPriorityRaised = FALSE;
    // A missing key reads as 0, which counts as no music and leaves the priority alone.
    const UINT nMusic = GetPrivateProfileIntA(SN_SECTION_PROGRAM_OPTIONS, SN_KEY_VOLUME_MUSIC, 0,
                                              g_pTarsenSarnic->GetIniFileName());
    if (nMusic != 0 && SetThreadPriority(hSound, THREAD_PRIORITY_TIME_CRITICAL))
        m_bPriorityRaised = TRUE;

    const CPtrList noEvents;
    for (CGameDialogEntry* pEntry : m_aStatesByTrigger) {
        if (!pEntry->m_condition.Evaluate(noEvents, pOwner))
            continue;
        g_pTarsenSarnic->m_cMessageDispatcher.QueueMessage(
            new CMessageSetDialogState(pEntry->m_nFileIndex, 1, pOwner->GetId(), pOwner->GetId()), FALSE);
        m_bStarted = 1;
        m_sPendingText.Empty();
        return TRUE;
    }
    return FALSE;
}

BOOL CGameDialog::EnterState(LONG nState, CGameAIBase* pOwner, BYTE nFlag)
{
    CGameDialogEntry* pEntry = GetState(nState);
    if (pEntry == nullptr) {
        m_nCurrentState = 0;
        return FALSE;
    }
    m_nCurrentState = nState;
    m_bInState = 1;
    // Cleared before the new replies are listed, so a choice made in the previous state cannot be
    // taken as an index into this one.
    m_nChosenReply = CGAMEDIALOG_REPLY_NONE;
    pEntry->Display(pOwner, m_rgbInitiatorColor, nFlag);
    return TRUE;
}

// Goes through the world screen when there is one; without it only this object's own state is put
// back.
void CGameDialog::EndConversation()
{
    if (CScreenWorld* pWorld = DialogRunWorld())
        pWorld->EndDialog(0, 1);
    else
        End();
}

BOOL CGameDialog::IsHosting()
{
    return g_pTarsenSarnic != nullptr && g_pTarsenSarnic->cNetwork.GetSessionOpen() &&
           g_pTarsenSarnic->cNetwork.GetSessionHosting();
}

// Without a state this only runs the countdown. With one, it refreshes the display, then holds the
// owner through the object array while TakeReply works. The choice itself is written by the world
// screen between updates and read here.
void CGameDialog::Update()
{
    CScreenWorld* pWorld = DialogRunWorld();
    COrvGame* pGame = Game();
    if (pWorld == nullptr || pGame == nullptr)
        return;
    if (!m_bInState) {
        if (pGame->m_nInteractionMode != CGAMEDIALOG_MODE)
            return;
        // A conversation that lost its state ends after a grace of a few updates.
        if (DialogRunInSession()) {
            if (++m_nTickCount < CGAMEDIALOG_SESSION_TICKS)
                return;
            m_nTickCount = 0;
        }
        // From 6, six counted updates bring this to 0 and the seventh ends the conversation. In a
        // session only every tenth update counts, so starting from a tick count of 0 that is the
        // 70th. The delay also spans the gap between Start and the enter-state message.
        if (m_nCountdown == 0) {
            m_nCountdown = CGAMEDIALOG_COUNTDOWN;
            EndConversation();
        } else {
            --m_nCountdown;
        }
        return;
    }
    // Text left by Execute in an earlier update, such as the journal notice, is scrolled to once
    // and then dropped.
    if (!m_sPendingText.IsEmpty()) {
        pWorld->ScrollToDialogLine(m_sPendingText);
        m_sPendingText.Empty();
    }
    // Refilled on every update with a state, so the full grace is available whenever the state is
    // lost.
    m_nCountdown = CGAMEDIALOG_COUNTDOWN;
    CGameDialogEntry* pEntry = GetCurrentState();
    // A machine that merely watches runs in CGAMEDIALOG_WATCHED_MODE, so its button stays
    // disabled.
    pWorld->m_bContinueEnabled =
        pEntry != nullptr && pEntry->m_bEndLine != 0 && pGame->m_nInteractionMode == CGAMEDIALOG_MODE;

    CGameObject* pObject = nullptr;
    CGameObjectArray& objects = pGame->GetObjectArray();
    // An owner that can no longer be reached, for instance because it was deleted, ends the
    // conversation; nothing is held on this path, so nothing is released.
    if (objects.GetDenyWaiting(m_nOwnerId, CGameObjectArray::THREAD_ASYNCH, &pObject) != CGameObjectArray::SUCCESS) {
        EndConversation();
        return;
    }
    // TakeReply may put another speaker into m_nOwnerId through SetDialogOwner. The release below
    // must name the object that was actually taken, hence the copy.
    const LONG nOwnerId = m_nOwnerId;
    if ((pObject->GetObjectType() & CGameObject::TYPE_AIBASE) == 0 || pEntry == nullptr)
        EndConversation();
    else
        TakeReply(static_cast<CGameAIBase*>(pObject));
    objects.FreeDeny(nOwnerId, CGameObjectArray::THREAD_ASYNCH, -1);
}

// Needs a current state, which Update has checked. The reply runs first, then either the next
// speaker is settled and the next state sent, or the end is announced.
void CGameDialog::TakeReply(CGameAIBase* pOwner)
{
    CGameDialogEntry* pEntry = GetCurrentState();
    if (m_nChosenReply == CGAMEDIALOG_REPLY_NONE) {
        pEntry->m_bReplyTaken = 0;
        return;
    }
    CGameDialogReply* pReply = pEntry->GetReply(m_nChosenReply);
    // CGAMEDIALOG_REPLY_END has no reply object either but is a real choice, so it passes on;
    // Execute is then skipped and the conversation ends.
    if (pReply == nullptr && m_nChosenReply != CGAMEDIALOG_REPLY_END) {
        // No reply of this state has that number: the choice is dropped.
        m_nChosenReply = CGAMEDIALOG_REPLY_NONE;
        return;
    }
    pEntry->m_bReplyTaken = 1;
    CResRef nextDialog;
    LONG nNextState = 0;
    const BOOL bNext = pReply != nullptr && pReply->Execute(pOwner, m_sPendingText, nextDialog, nNextState);
    CMessageDispatcher& dispatcher = g_pTarsenSarnic->m_cMessageDispatcher;
    const LONG nOwnerId = pOwner->GetId();
    if (bNext) {
        // Must come before the message below, which carries m_nOwnerId as the speaker of the next
        // state. On failure the reply's actions have already been queued.
        if (!SetDialogOwner(nextDialog, pOwner)) {
            EndConversation();
            return;
        }
        // The next state is entered for its own speaker, the owner now, as the first state is.
        dispatcher.QueueMessage(new CMessageDialogBundle(m_nCurrentState, m_nChosenReply, m_rgbInitiatorColor,
                                                         m_sInitiatorName, m_nInitiatorId, nextDialog,
                                                         m_nInitiatorId, m_nOwnerId, nNextState, 0, m_nOwnerId),
                                FALSE);
        // Without this the next update would carry out the same reply again before the new state
        // is entered.
        m_nChosenReply = CGAMEDIALOG_REPLY_NONE;
    } else {
        dispatcher.QueueMessage(new CMessageShowDialogReply(m_nCurrentState, m_nChosenReply, m_rgbInitiatorColor,
                                                              m_sInitiatorName, nOwnerId, nOwnerId),
                                FALSE);
        // The reply taken, not one only listed, tells whether a cutscene follows the end.
        if (CScreenWorld* pWorld = DialogRunWorld())
            pWorld->m_bEndAfterDialog = pReply != nullptr && pReply->HasFlag(CGAMEDIALOGREPLY_FLAG_END) &&
                                                pReply->m_response.ContainsAction(CGAMEDIALOG_ACTION_CUTSCENE)
                                            ? 1
                                            : 0;
        EndConversation();
    }
}

// m_nOwnerId is written only after a speaker is found, so both failing paths leave the old owner
// in place.
BOOL CGameDialog::SetDialogOwner(const CResRef& dialog, CGameAIBase* pOwner)
{
    LONG nOwnerId = m_nOwnerId;
    if (dialog.IsEmpty()) {
        // A next state in no file has nobody to speak it; a speaker made for it would stand there
        // for ever.
        LogPrintf("Dialogue %s (DLG): a reply leads into no dialogue file; the conversation ends\n",
                  m_resRef.FormatResRef().GetString());
        return FALSE;
    }
    // A next state in the same file keeps the present owner and skips the whole search.
    if (dialog != m_resRef) {
        CGameSprite* pSprite =
            pOwner->GetObjectType() == CGameObject::TYPE_SPRITE ? static_cast<CGameSprite*>(pOwner) : nullptr;
        // The present owner is tried first, in both its dialogue slots, so a speaker that merely
        // switches file keeps talking.
        if (pSprite != nullptr && (pSprite->m_aDialog[0] == dialog || pSprite->m_aDialog[1] == dialog)) {
            nOwnerId = pOwner->GetId();
        } else {
            // The search range is the longer side of the area: 3200 by 2400 passes 3200. An owner
            // outside any area finds nobody, and the substitute below then fails too, as it needs
            // an area to stand in.
            CGameArea* pArea = pOwner->GetArea();
            nOwnerId = pArea != nullptr
                           ? pArea->GetNearestCreatureWithDialog(pOwner->GetId(), dialog, std::max(pArea->m_nWidth, pArea->m_nHeight))
                           : -1;
            if (nOwnerId == -1)
                nOwnerId = CreateSubstituteSpeaker(dialog, pOwner);
            if (nOwnerId == -1) {
                LogPrintf("Dialogue %s (DLG): no speaker of %s can be made; the conversation ends\n",
                          m_resRef.FormatResRef().GetString(), dialog.FormatResRef().GetString());
                return FALSE;
            }
        }
    }
    m_nOwnerId = nOwnerId;
    // Done even when the speaker stays the same, so the tokens in the coming text follow the
    // initiator.
    if (COrvGame* pGame = Game())
        pGame->SetCharacterTokens(m_nInitiatorId);
    if (IsHosting())
        g_pTarsenSarnic->m_cMessageDispatcher.QueueMessage(
            new CMessageDialogOwner(m_nInitiatorId, m_nOwnerId, m_nInitiatorId), FALSE);
    return TRUE;
}

// Every check that can fail comes before the sprite is placed, so -1 means that nothing was added
// to the area.
LONG CGameDialog::CreateSubstituteSpeaker(const CResRef& dialog, CGameAIBase* pOwner)
{
    CGameArea* pArea = pOwner->GetArea();
    COrvGame* pGame = Game();
    if (pArea == nullptr || pGame == nullptr)
        return -1;
    CResHelper<CResCreature, TARSEN_RESTYPE_CRE> file;
    file.SetResRef(CResRef(s_szSubstituteSpeaker), FALSE, TRUE);
    const BYTE* pData = static_cast<const BYTE*>(file.Demand());
    if (pData == nullptr)
        return -1;
    BYTE nStatus = CGameSprite::CREATE_OK;
    CGameSprite* pSprite =
        CGameSprite::Create(pData, file.GetRes()->GetValidSize(), FALSE, 0, -1, 0, 0, 0xFFFFFF, 0, 0, 0, nStatus);
    // The creature data belongs to the resource, so it is released only after Create has read it.
    file.Release();
    if (pSprite == nullptr)
        return -1;
    LONG nId = -1;
    nId = pSprite->GetId();
    // SetDialogOwner compares this slot, so the substitute is recognised as the speaker of the
    // file if it is the owner when that file comes up again.
    pSprite->m_aDialog[0] = dialog;
    POINT pos;
    pOwner->GetPos(pos);
    // The search works in cells, so the owner's position is divided by the cell size. The cell
    // found is turned back into a position with half a cell added, which puts the speaker in its
    // middle rather than on its corner.
    const POINT cell = pArea->m_search.GetNearestOpenSquare(
        POINT{pos.x / CGAMEAREA_CELL_WIDTH, pos.y / CGAMEAREA_CELL_HEIGHT}, pSprite->GetTerrainTable(),
        pSprite->GetPersonalSpace(), -1);
    pSprite->MoveIntoArea(pArea,
                          POINT{cell.x * CGAMEAREA_CELL_WIDTH + CGAMEAREA_CELL_WIDTH / 2,
                                cell.y * CGAMEAREA_CELL_HEIGHT + CGAMEAREA_CELL_HEIGHT / 2},
                          0);
    pSprite->m_nSequence = CGAMEDIALOG_SPEAKER_SEQUENCE;
    return nId;
}

// Only the current state is recoloured, with the same choice of colour ListReply makes, so lines
// printed before and after a change of the flag agree.
void CGameDialog::UpdateReplyColours()
{
    CScreenWorld* pWorld = DialogRunWorld();
    CGameDialogEntry* pEntry = GetCurrentState();
    if (pWorld == nullptr || !m_bInState || pEntry == nullptr || pWorld->m_pMessageDisplay == nullptr)
        return;
    pEntry->SetReplyColours(pWorld->m_bReplyHighlight ? CGAMEDIALOG_HIGHLIGHT_COLOR : CGAMEDIALOG_TEXT_COLOR);
}

// Can run more than once: the priority is restored only while the raise is remembered, and the
// other resets simply repeat. The file, its states and the participants are kept.
void CGameDialog::End()
{
    if (m_bPriorityRaised) {
        SetThreadPriority(g_pTarsenSarnic->m_hSoundThread, m_nSavedPriority);
        m_bPriorityRaised = FALSE;
    }
    m_bInState = 0;
    m_bStarted = 0;
    m_nChosenReply = CGAMEDIALOG_REPLY_NONE;
    m_sPendingText.Empty();
    COrvGame* pGame = Game();
    // Played on the channel the state voices use, so that it takes the place of a line still being
    // spoken.
    CSound silence{CResRef(s_szSilence)};
    silence.SetFireForget(TRUE);
    silence.SetChannel(CGAMEDIALOG_VOICE_CHANNEL, (intptr_t)(pGame != nullptr ? pGame->m_pVisibleArea : nullptr));
    silence.Play(FALSE);
}

// Uses this object's own tree, so a different file loaded before is replaced. The caller keeps
// nIndex between calls to step through the texts.
BOOL CGameDialog::PickStateText(const CResRef& dialog, CGameAIBase* pOwner, LONG& nIndex, CString& sText)
{
    // Nobody else takes part, so the owner stands in as initiator too.
    Load(dialog, pOwner->GetId(), pOwner->GetId());
    const CPtrList noEvents;
    std::vector<CGameDialogEntry*> aQualifying;
    for (CGameDialogEntry* pEntry : m_aStatesByTrigger)
        if (pEntry->m_condition.Evaluate(noEvents, pOwner))
            aQualifying.push_back(pEntry);
    if (aQualifying.empty())
        return FALSE;
    const LONG nCount = (LONG)aQualifying.size();
    // With three qualifying states, -1 draws 0 to 2, say 2, and leaves 3; the next call wraps 3 to
    // 0 and leaves 1. The count is taken anew on each call, so the wrap also covers a list that
    // has shrunk.
    if (nIndex < 0)
        nIndex = CrtRand() % nCount;
    if (nIndex >= nCount)
        nIndex %= nCount;
    CGameDialogEntry* pEntry = aQualifying[(size_t)nIndex];
    sText = FetchString(pEntry->m_nText);
    CGameDialogReply* pFirst = pEntry->GetReply(0);
    COrvGame* pGame = Game();
    // No reply is ever chosen here, so the journal entry of the state's first reply is added along
    // with the text, without the notice Execute would give.
    if (pFirst != nullptr && pFirst->HasFlag(CGAMEDIALOGREPLY_FLAG_JOURNAL) && pGame != nullptr)
        pGame->m_cJournal.AddEntryInCurrentChapter(pFirst->m_nJournal, 0);
    ++nIndex;
    return TRUE;
}

void CGameDialog::ForgetLine(POSITION posLine)
{
    // Only the state shown keeps lines: each display starts its replies without one.
    if (CGameDialogEntry* pEntry = GetCurrentState())
        pEntry->ForgetLine(posLine);
}
