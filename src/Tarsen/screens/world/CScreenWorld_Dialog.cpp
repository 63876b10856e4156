// Dialogue mode of the world screen: the dialogue panel takes the bottom of the screen with
// the message window moved onto it (its lines and view kept by CopyDisplayState both ways),
// the clock stops, the view is kept on the speakers and scrolled back at the end. Every other
// machine of a session shows the same conversation from the dialogue-view message; only the
// machine whose player controls the speaker ends it, the others follow its end message.
#include "Tarsen/screens/world/CScreenWorld.h"

#include <cstdint>

#include "Include/TarsenGlobals.h"
#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/areas/CGameArea.h"
#include "Tarsen/creatures/CGameSprite.h"
#include "Tarsen/game/COrvGame.h"
#include "Tarsen/messages/CMessageEnterDialogMode.h"
#include "Tarsen/messages/CMessageFacePoint.h"
#include "Tarsen/messages/CMessageLeaveDialogMode.h"
#include "Tarsen/messages/CMessageSetInStore.h"
#include "Tarsen/messages/CMessageSetSequence.h"
#include "Tarsen/messages/CMessageStartDialog.h"
#include "Tarsen/messages/CTarsenMessage.h"
#include "Tarsen/ui/COrvCursor.h"
#include "Tarsen/ui/CUIControlButtonPortrait.h"
#include "Tarsen/ui/CUIControlLabel.h"
#include "Tarsen/ui/CUIControlTextDisplay.h"
#include "Tarsen/ui/CUIPanel.h"
#include "platform/Log.h"
#include "platform/Timing.h"
#include "sarnic/core/SnUtil.h"

namespace {

constexpr BYTE DIALOG_HOSTILE_EA = 200;
constexpr BYTE DIALOG_GENDER_FEMALE = 2;
constexpr LONG DIALOG_RETURN_COUNTDOWN = 6;
constexpr LONG DIALOG_AFTER_COUNTDOWN = 30;
// Below 700 pixels the view scrolls back; at 700 or more it jumps. Squared, in 64 bits.
constexpr int64_t DIALOG_SCROLL_BACK_SQUARED = 700 * 700;
constexpr WORD DIALOG_SCROLL_SPEED = 16;
// A speaker up to 700 pixels from the view's centre is scrolled to; a farther one jumped to.
constexpr int64_t DIALOG_SPEAKER_NEAR_SQUARED = 700 * 700;
constexpr DWORD DIALOG_PORTRAIT = 11;
constexpr DWORD DIALOG_GOLD_LABEL = 0x10000009;
constexpr DWORD DIALOG_STATE_SLEEPING = 0x1;
constexpr WORD DIALOG_SEQUENCE_LYING = 17;

struct CGenderedToken {
    LPCSTR pszToken;
    DWORD nFemale;
    DWORD nMale;
};
const CGenderedToken s_aGenderedTokens[] = {
    {"SIRMAAM", 27475, 27473},   {"GIRLBOY", 27476, 27477},    {"BROTHERSISTER", 27479, 27478},
    {"LADYLORD", 27480, 27481},  {"MALEFEMALE", 27483, 27482}, {"HESHE", 27485, 27484},
    {"HISHER", 27487, 27486},    {"HIMHER", 27487, 27488},     {"MANWOMAN", 27490, 27489},
};

DWORD RaceText(BYTE nRace)
{
    switch (nRace) {
    case 1: return 7193;
    case 2: return 7194;
    case 3: return 7197;
    case 4: return 7182;
    case 5: return 7195;
    case 6: return 7196;
    case 7: return 22;
    default: return 0xFFFFFFFF;
    }
}

COrvGame* DialogGame()
{
    return g_pTarsenSarnic != nullptr ? g_pTarsenSarnic->GetObjectGame() : nullptr;
}

BOOL DialogHosting()
{
    return g_pTarsenSarnic->cNetwork.GetSessionOpen() && g_pTarsenSarnic->cNetwork.GetSessionHosting();
}

// A conversation takes every member out of a store: a store screen still open leaves at its
// next tick.
void TakePartyOutOfStores(const COrvGame& game)
{
    for (int nSlot = 0; nSlot < CORVGAME_MAXCHARACTERS; ++nSlot)
        if (const LONG nId = game.m_aCharacterIds[nSlot]; nId != -1)
            g_pTarsenSarnic->m_cMessageDispatcher.QueueMessage(new CMessageSetInStore(0, 1, nId, nId), FALSE);
}

// Every member stops what it is doing: its walk, its path search and its queued actions. A
// member sent to talk along with the speaker drops that talk too, or it would open the same
// conversation again the moment this one ends, over the store or screen its end opened. The
// two sides are held by the action that starts the conversation and end their own actions.
void StopPartyForDialog(COrvGame& game, CGameSprite& speaker, CGameSprite& target)
{
    CGameObjectArray& objects = game.GetObjectArray();
    for (int nSlot = 0; nSlot < CORVGAME_MAXCHARACTERS; ++nSlot) {
        const LONG nId = game.m_aCharacterIds[nSlot];
        if (nId == -1)
            continue;
        g_pTarsenSarnic->m_cMessageDispatcher.QueueMessage(new CMessageSetSequence(nId, nId), FALSE);
        const BOOL bSide = nId == speaker.GetId() || nId == target.GetId();
        CGameObject* pObject = nullptr;
        if (bSide)
            pObject = nId == speaker.GetId() ? &speaker : &target;
        else if (objects.GetShareWaiting(nId, CGameObjectArray::THREAD_ASYNCH, &pObject) != CGameObjectArray::SUCCESS)
            continue;
        if (CGameSprite* pMember = dynamic_cast<CGameSprite*>(pObject)) {
            pMember->CancelSearchRequest();
            pMember->ClearActions(TRUE);
            if (!bSide)
                pMember->CancelDialogAction();
        }
        if (!bSide)
            objects.FreeShare(nId, CGameObjectArray::THREAD_ASYNCH, -1);
    }
}

// A side that does not face the other turns to it, unless it sleeps or lies on the ground:
// a conversation does not stand anyone up.
void TurnToFace(CGameSprite& sprite, const CGameSprite& other)
{
    if (sprite.GetDirectionToPoint(other.m_pos) == sprite.m_nFacing ||
        (sprite.m_derivedStateFlags & DIALOG_STATE_SLEEPING) != 0 || sprite.m_nSequence == DIALOG_SEQUENCE_LYING)
        return;
    g_pTarsenSarnic->m_cMessageDispatcher.QueueMessage(
        new CMessageFacePoint(other.m_pos.x, other.m_pos.y, sprite.GetId(), sprite.GetId()), FALSE);
}

} // namespace

void CScreenWorld::SetDialogTokens(CGameSprite* pSpeaker)
{
    COrvGame* pGame = DialogGame();
    if (pSpeaker == nullptr || pGame == nullptr)
        return;
    CTlkTable& tlk = g_pTarsenSarnic->m_tlkTable;
    tlk.SetToken("GABBER", pSpeaker->GetName());
    CGameObjectArray& objects = pGame->GetObjectArray();
    for (int nSlot = 0; nSlot < CORVGAME_MAXCHARACTERS; ++nSlot) {
        const LONG nId = pGame->m_aCharacterIds[nSlot];
        CGameObject* pObject = nullptr;
        if (nId == -1)
            continue;
        // The speaker is held by its own action already: its name is read directly.
        if (nId == pSpeaker->GetId()) {
            tlk.SetToken(CString("PLAYER") + CString(std::to_string(nSlot + 1).c_str()), pSpeaker->GetName());
            continue;
        }
        if (objects.GetShareWaiting(nId, CGameObjectArray::THREAD_ASYNCH, &pObject) != CGameObjectArray::SUCCESS)
            continue;
        if (CGameSprite* pMember = dynamic_cast<CGameSprite*>(pObject))
            tlk.SetToken(CString("PLAYER") + CString(std::to_string(nSlot + 1).c_str()), pMember->GetName());
        objects.FreeShare(nId, CGameObjectArray::THREAD_ASYNCH, -1);
    }
    tlk.SetToken("RACE", FetchString(RaceText(pSpeaker->m_typeAI.m_nRace)));
    const BOOL bFemale = pSpeaker->m_typeAI.m_nGender == DIALOG_GENDER_FEMALE;
    for (const CGenderedToken& token : s_aGenderedTokens)
        tlk.SetToken(token.pszToken, FetchString(bFemale ? token.nFemale : token.nMale));
    tlk.SetVariant(bFemale ? CTLKTABLE_VARIANT_FEMALE : CTLKTABLE_VARIANT_MALE);
}

void CScreenWorld::ShowDialogPanels(DWORD nPartyGold, CGameSprite* pSpeaker)
{
    const DWORD nDialogPanel = GetDialogPanelId();
    if (HasActionAndCommandPanels())
        EnableActionAndCommandPanels(FALSE, FALSE);
    if (CUIPanel* pContinue = m_cUIManager.GetPanel(CSCREENWORLD_PANEL_CONTINUE)) {
        pContinue->SetEnabled(TRUE);
        if (CUIControlBase* pButton = pContinue->GetControl(0))
            pButton->SetActive(FALSE);
        pContinue->InvalidateRect(nullptr);
    }
    CUIPanel* pDialog = m_cUIManager.GetPanel(nDialogPanel);
    CUIPanel* pCommand = m_cUIManager.GetPanel(GetMultiplayerBarPanelId());
    m_nPreviousMessagePanel = pDialog != nullptr && pDialog->IsShown() ? nDialogPanel
                              : pCommand != nullptr && pCommand->IsShown() ? GetMultiplayerBarPanelId()
                                                                           : nDialogPanel;
    for (DWORD nId : {nDialogPanel, GetMultiplayerChatPanelId(), GetMultiplayerMainPanelId(), GetMultiplayerBarPanelId()})
        if (CUIPanel* pPanel = m_cUIManager.GetPanel(nId))
            pPanel->SetEnabled(FALSE);
    if (pDialog == nullptr)
        return;
    pDialog->SetEnabled(TRUE);
    if (!IsMultiplayerGame())
        if (CUIControlBase* pExpand = pDialog->GetControl(0))
            pExpand->SetActive(FALSE);
    if (CUIControlTextDisplay* pDisplay = dynamic_cast<CUIControlTextDisplay*>(pDialog->GetControl(1))) {
        if (pDisplay != m_pMessageDisplay && m_pMessageDisplay != nullptr)
            pDisplay->CopyDisplayState(m_pMessageDisplay);
        m_pMessageDisplay = pDisplay;
    }
    if (IsMultiplayerGame())
        m_pActiveChatDisplay = dynamic_cast<CUIControlTextDisplay*>(pDialog->GetControl(3));
    CopyChatEditText(GetMultiplayerBarPanelId(), nDialogPanel);
    if (CUIControlLabel* pGold = dynamic_cast<CUIControlLabel*>(pDialog->GetControl(DIALOG_GOLD_LABEL))) {
        CString sGold;
        sGold.Format("%u", (unsigned)nPartyGold);
        pGold->SetText(sGold);
    }
    if (CUIControlButtonPortrait* pPortrait = dynamic_cast<CUIControlButtonPortrait*>(pDialog->GetControl(DIALOG_PORTRAIT))) {
        // It takes no click but is drawn: an inactive control is otherwise left out of the frame.
        pPortrait->SetActive(FALSE);
        pPortrait->SetInactiveRender(TRUE);
        pPortrait->Invalidate();
        if (pSpeaker != nullptr)
            pPortrait->SetPortrait(pSpeaker->m_portraitRef);
    }
    const RECT& rDialog = g_rViewportLayout[VIEWPORT_LAYOUT_DIALOG];
    SetViewportRect(rDialog.left, rDialog.top, rDialog.right, rDialog.bottom, FALSE);
}

void CScreenWorld::RememberDialogView()
{
    COrvGame* pGame = DialogGame();
    CGameArea* pArea = pGame != nullptr ? pGame->GetVisibleArea() : nullptr;
    if (pArea == nullptr)
        return;
    LONG x = 0;
    LONG y = 0;
    pArea->m_cViewport.GetViewPosition(x, y);
    const RECT& rViewport = pArea->m_cViewport.GetViewportRect();
    m_ptDialogViewOffset = POINT{x + rViewport.left, y + rViewport.top};
    m_dialogArea = pArea->m_resRef;
}

BOOL CScreenWorld::StartDialog(CGameSprite* pSpeaker, CGameSprite* pTarget, BOOL bCheckHostility, BOOL bForced)
{
    COrvGame* pGame = DialogGame();
    if (pGame == nullptr || pSpeaker == nullptr || pTarget == nullptr)
        return FALSE;
    const BOOL bRunning = pGame->m_bGameRunning != 0;
    POSITION posTop = bRunning && m_pMessageDisplay != nullptr ? m_pMessageDisplay->m_posTopString : nullptr;
    TakePartyOutOfStores(*pGame);
    SetDialogTokens(pSpeaker);
    m_cDialog.m_nChosenReply = CGAMEDIALOG_REPLY_NONE;
    const BOOL bHost = DialogHosting();
    if (bHost) {
        pGame->m_bDialogRunning = 1;
        pGame->m_dialogReserved = 0;
        pGame->m_dialogPlayer = pSpeaker->m_remotePlayerId;
    }
    if (!bForced && bCheckHostility && pTarget->m_typeAI.m_nEnemyAlly >= DIALOG_HOSTILE_EA) {
        if (bHost) {
            pGame->m_bDialogRunning = 0;
            pGame->m_dialogReserved = 0;
            pGame->m_dialogPlayer = 0;
            // The dialogue the host was allowed goes back, or no other could start.
            g_pTarsenSarnic->m_cTarsenMessage.SendDialogClosed();
        }
        return FALSE;
    }

    ClosePopupPanel();
    m_dwBottomPanelId = GetDialogPanelId();
    m_cUIManager.KillToolTip();
    StopPartyForDialog(*pGame, *pSpeaker, *pTarget);
    CNetwork& network = g_pTarsenSarnic->cNetwork;
    if (network.GetSessionOpen())
        g_pTarsenSarnic->m_cMessageDispatcher.QueueMessage(
            new CMessageEnterDialogMode(pGame->m_nPartyGold, pSpeaker->GetId(), pSpeaker->GetId()), FALSE);
    m_bOwnDialog = !IsMultiplayerGame() || (DWORD)pSpeaker->m_remotePlayerId == network.m_nLocalPlayerId ? 1 : 0;
    if (g_pTarsenSarnic->m_pCursor != nullptr)
        g_pTarsenSarnic->m_pCursor->SetCursor(0, FALSE);
    pGame->m_nCursorState = CORVGAME_COMMAND_NORMAL;
    m_bPaused = 1;
    pGame->m_worldTime.StopTime();
    ShowDialogPanels(pGame->m_nPartyGold, pSpeaker);
    SetDialogKeyRepeat(TRUE);
    // Two empty lines keep the conversation apart from what the log held before it.
    POSITION posFirst = DisplayText(CString(), CString(), 0, 0, -1, FALSE);
    POSITION posSecond = DisplayText(CString(), CString(), 0, 0, -1, TRUE);

    const CResRef& dialog = pTarget->m_aDialog[bForced ? 1 : 0];
    if (network.GetSessionOpen())
        g_pTarsenSarnic->m_cMessageDispatcher.QueueMessage(
            new CMessageStartDialog(dialog, pSpeaker->GetId(), pTarget->GetId(), pTarget->GetId()), FALSE);
    m_cDialog.Load(dialog, pSpeaker->GetId(), pTarget->GetId());
    TurnToFace(*pTarget, *pSpeaker);
    TurnToFace(*pSpeaker, *pTarget);
    RememberDialogView();
    pGame->m_nInteractionMode = m_bOwnDialog ? CGAMEDIALOG_MODE : CGAMEDIALOG_WATCHED_MODE;
    m_bDialogMode = 1;
    m_bCutscenePending = 0;
    m_nContinueReply = CGAMEDIALOG_REPLY_END;

    if (m_cDialog.Start(pTarget)) {
        if (g_pTarsenSarnic->GetActiveEngine() != this)
            SwitchTo(this);
        UpdateGoldDisplay();
        LogPrintf("Dialogue: %s speaks %s\n", pTarget->GetName().GetString(), dialog.FormatResRef().GetString());
        return TRUE;
    }
    // Nothing to say: the panels flash back and the log is as it was.
    if (bRunning) {
        RemoveMessageEntry(posSecond);
        RemoveMessageEntry(posFirst);
    }
    EndDialog(FALSE, FALSE);
    if (bRunning && m_pMessageDisplay != nullptr && posTop != nullptr)
        m_pMessageDisplay->SetTopString(posTop);
    return FALSE;
}

void CScreenWorld::EndDialog(BYTE bFromNetwork, BYTE bRestoreTopLine)
{
    COrvGame* pGame = DialogGame();
    if (pGame == nullptr)
        return;
    m_nDialogReturnCountdown = DIALOG_RETURN_COUNTDOWN;
    if (!m_bEndAfterDialog)
        m_nAfterDialogCountdown = DIALOG_AFTER_COUNTDOWN;
    const BOOL bSession = g_pTarsenSarnic->cNetwork.GetSessionOpen();
    // Another player's conversation is the one shown in the watched state; any other ends here.
    const BOOL bOthers = !m_bOwnDialog && pGame->m_nInteractionMode == CGAMEDIALOG_WATCHED_MODE;
    if (!bOthers && bSession && !bFromNetwork)
        g_pTarsenSarnic->m_cMessageDispatcher.QueueMessage(
            new CMessageLeaveDialogMode(m_bDialogEndRequested, -1, -1), FALSE);
    if (bOthers && !bFromNetwork)
        return;
    m_bContinueEnabled = FALSE;
    pGame->m_nCursorState = CORVGAME_COMMAND_NORMAL;
    g_pTarsenSarnic->m_tlkTable.SetVariant(CTLKTABLE_VARIANT_MALE);
    RestoreDialogPanels(bRestoreTopLine);
    SetDialogKeyRepeat(FALSE);
    pGame->m_worldTime.StartTime();
    m_bPaused = 0;
    if (m_bEndAfterDialog) {
        pGame->m_nInteractionMode = CORVGAME_INTERACTION_CUTSCENE;
        pGame->m_bCutscene = TRUE;
        if (g_pTarsenSarnic->m_pCursor != nullptr)
            g_pTarsenSarnic->m_pCursor->SetCursor(0, FALSE);
        m_bEndAfterDialog = 0;
    } else {
        pGame->m_nInteractionMode = 0;
    }
    // This machine's own dialogue goes back to the host, which may then give the next one.
    if (bSession && m_bOwnDialog)
        g_pTarsenSarnic->m_cTarsenMessage.SendDialogClosed();
    if (bSession && g_pTarsenSarnic->cNetwork.GetSessionHosting()) {
        m_nLastPauseRequestTime = GetTickCount();
        pGame->m_bDialogRunning = 0;
        pGame->m_dialogReserved = 0;
        pGame->m_dialogPlayer = 0;
    }
    ReturnDialogView();
    m_cDialog.End();
    m_bOwnDialog = 0;
    m_bDialogMode = 0;
    m_dwBottomPanelId = CSCREENWORLD_NO_PANEL;
}

void CScreenWorld::RestoreDialogPanels(BYTE bRestoreTopLine)
{
    if (CUIPanel* pContinue = m_cUIManager.GetPanel(CSCREENWORLD_PANEL_CONTINUE))
        pContinue->SetEnabled(FALSE);
    if (HasActionAndCommandPanels())
        EnableActionAndCommandPanels(TRUE, TRUE);
    for (DWORD nId : {GetDialogPanelId(), GetMultiplayerChatPanelId(), GetMultiplayerMainPanelId()})
        if (nId != 0)
            if (CUIPanel* pPanel = m_cUIManager.GetPanel(nId))
                pPanel->SetEnabled(FALSE);
    CUIControlTextDisplay* pDialogDisplay = m_pMessageDisplay;
    CUIPanel* pCommand = m_cUIManager.GetPanel(GetMultiplayerBarPanelId());
    if (pCommand != nullptr)
        if (CUIControlTextDisplay* pLog = dynamic_cast<CUIControlTextDisplay*>(pCommand->GetControl(1))) {
            if (pLog != m_pMessageDisplay && m_pMessageDisplay != nullptr)
                pLog->CopyDisplayState(m_pMessageDisplay);
            m_pMessageDisplay = pLog;
        }
    const RECT& rDefault = g_rViewportLayout[VIEWPORT_LAYOUT_DEFAULT];
    SetViewportRect(rDefault.left, rDefault.top, rDefault.right, rDefault.bottom, FALSE);
    CopyChatEditText(GetDialogPanelId(), GetMultiplayerBarPanelId());
    m_pActiveChatDisplay = nullptr;
    // The last line with text the conversation showed stays in view.
    if (bRestoreTopLine && pDialogDisplay != nullptr && pDialogDisplay->m_plstStrings != nullptr &&
        m_pMessageDisplay != nullptr)
        for (POSITION pos = m_pMessageDisplay->m_plstStrings->GetTailPosition(); pos != nullptr;) {
            const POSITION posThis = pos;
            const CUIDisplayLine* pLine = static_cast<const CUIDisplayLine*>(m_pMessageDisplay->m_plstStrings->GetPrev(pos));
            if (!pLine->sText.IsEmpty()) {
                m_pMessageDisplay->SetTopString(pLine->posBoss != nullptr ? pLine->posBoss : posThis);
                break;
            }
        }
    if (m_bCommandBarShown && pCommand != nullptr)
        pCommand->SetEnabled(TRUE);
}

BOOL CScreenWorld::IsScrollBackDistance(LONG dx, LONG dy)
{
    const int64_t nSquared = (int64_t)dx * dx + (int64_t)dy * dy;
    return nSquared < DIALOG_SCROLL_BACK_SQUARED;
}

void CScreenWorld::BringSpeakerIntoView(CGameArea* pArea, const POINT& pt)
{
    COrvGame* pGame = DialogGame();
    if (pGame == nullptr || pArea == nullptr)
        return;
    if (pGame->GetVisibleArea() != pArea)
        pArea->BecomeVisible();
    if (pGame->GetVisibleArea() != pArea)
        return;
    COrvanith& viewport = pArea->m_cViewport;
    const RECT& rViewport = viewport.GetViewportRect();
    const LONG nHalfWidth = (rViewport.right - rViewport.left) / 2;
    const LONG nHalfHeight = (rViewport.bottom - rViewport.top) / 2;
    LONG x = 0;
    LONG y = 0;
    viewport.GetViewPosition(x, y);
    const int64_t dx = (int64_t)pt.x - (x + nHalfWidth);
    const int64_t dy = (int64_t)pt.y - (y + nHalfHeight);
    if (dx * dx + dy * dy <= DIALOG_SPEAKER_NEAR_SQUARED)
        ScrollViewTo(pt.x - nHalfWidth, pt.y - nHalfHeight, DIALOG_SCROLL_SPEED);
    else
        viewport.SetViewPosition(pt.x - nHalfWidth, pt.y - nHalfHeight, TRUE);
}

void CScreenWorld::ReturnDialogView()
{
    COrvGame* pGame = DialogGame();
    if (pGame == nullptr)
        return;
    CGameArea* pArea = pGame->GetVisibleArea();
    // A speaker elsewhere took the view into its area: the view goes back to the area the
    // conversation began in while that is still loaded.
    CGameArea* pStart = m_dialogArea.IsValid() ? pGame->GetArea(m_dialogArea) : nullptr;
    if (pStart != nullptr && pStart != pArea) {
        if (pArea != nullptr)
            pArea->m_nHoveredObjectId = -1;
        pStart->BecomeVisible();
        pArea = pGame->GetVisibleArea();
    }
    if (pArea == nullptr)
        return;
    const RECT& rViewport = pArea->m_cViewport.GetViewportRect();
    const LONG x = m_ptDialogViewOffset.x - rViewport.left;
    const LONG y = m_ptDialogViewOffset.y - rViewport.top;
    LONG xNow = 0;
    LONG yNow = 0;
    pArea->m_cViewport.GetViewPosition(xNow, yNow);
    if (IsScrollBackDistance(x - xNow, y - yNow))
        ScrollViewTo(x, y, DIALOG_SCROLL_SPEED);
    else
        pArea->m_cViewport.SetViewPosition(x, y, TRUE);
}
