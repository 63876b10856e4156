// The connection screen's pop-ups: the stack, the reset, update and done rule of each panel,
// the done and cancel actions, the message pop-ups with their kinds, and the version pop-up.
// Every operation here runs on the update thread under the interface manager's lock.
#include "Tarsen/screens/connection/CScreenConnection.h"
#include "Tarsen/TarsenSounds.h"

#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/ui/CUIControlButton.h"
#include "Tarsen/ui/CUIControlEdit.h"
#include "Tarsen/ui/CUIControlScrollBar.h"
#include "Tarsen/ui/CUIControlTextDisplay.h"
#include "Tarsen/ui/CUIPanel.h"
#include "platform/CCriticalSectionGuard.h"
#include "platform/Log.h"
#include "sarnic/app/CImeUI.h"
#include "sarnic/core/SnUtil.h"
#include "sarnic/sound/CTlkString.h"
#include "sarnic/video/CVidMode.h"

namespace {
// Control id of the text display, used by both ResetMessagePopup and ResetVersionPopup. Message
// button n sits at control n + 1.
constexpr DWORD CONNECTION_MESSAGE_TEXT = 0;
constexpr LPCSTR CONNECTION_SERVER_TOKEN = "SERVERVERSION";
constexpr LPCSTR CONNECTION_CLIENT_TOKEN = "CLIENTVERSION";
// Indexed by the mismatch kind minus one, so kind 2 gives 11832. The caller must check that the
// kind is 1 to 3 before it indexes.
constexpr DWORD CONNECTION_VERSION_TEXTS[] = {11830, 11832, 1614}; // reasons 1, 2 and 3

// A null panel, a missing control or a control of another class makes this a no-op, so UpdatePopup
// can call it without checking first.
void EnableConnectionButton(CUIPanel* pPanel, DWORD nId, BOOL bEnable)
{
    if (auto* pButton = pPanel != nullptr ? dynamic_cast<CUIControlButton*>(pPanel->GetControl(nId)) : nullptr)
        pButton->SetEnabled(bEnable);
}

// The remembered password goes into an empty password edit.
void PrefillConnectionPassword(CUIPanel* pPanel, DWORD nId, const CString& sPassword)
{
    // The panel is dereferenced unchecked and must not be null. An edit that already holds text is
    // left alone, so a password typed earlier survives a second summon.
    auto* pEdit = dynamic_cast<CUIControlEdit*>(pPanel->GetControl(nId));
    if (pEdit != nullptr && !sPassword.IsEmpty() && pEdit->GetText().IsEmpty())
        pEdit->SetText(sPassword);
}

// The wheel target of a pop-up's update.
CUIControlScrollBar* ConnectionScrollBar(CUIPanel* pPanel, DWORD nId)
{
    // Callers store the result straight into m_pWheelScrollBar, so a panel without this control
    // leaves the wheel with no target rather than with the scroll bar of an earlier pop-up.
    return pPanel != nullptr ? dynamic_cast<CUIControlScrollBar*>(pPanel->GetControl(nId)) : nullptr;
}

} // namespace

// An empty stack gives (DWORD)-1, which OnDoneButtonClick and OnCancelButtonClick handle as a case
// of their own.
DWORD CScreenConnection::GetTopPopupId() const
{
    CUIPanel* pTop = GetTopPopup();
    return pTop != nullptr ? pTop->m_nID : (DWORD)-1;
}

// Call this before SummonPopup: ResetMessagePopup takes the text and the button captions from
// these fields, and OnMessageButtonClick later picks its action by the kind. The fields hold one
// message at a time, so a second call replaces the first.
void CScreenConnection::SetMessage(LONG nKind, DWORD nText, DWORD nButton0, DWORD nButton1)
{
    m_nMessageKind = nKind;
    m_nMessageText = nText;
    m_aMessageButtons[0] = nButton0;
    m_aMessageButtons[1] = nButton1;
}

CUIPanel* CScreenConnection::PopupPanel(DWORD nPanelId)
{
    return GetPanel(nPanelId);
}

void CScreenConnection::OnPopupSummoned(CUIPanel* pPanel)
{
    ResetPopup(pPanel->m_nID);
}

// Only the update runs here, not the reset, so a pop-up that comes back to the top keeps what the
// player typed or chose in it.
void CScreenConnection::OnPopupUncovered(CUIPanel* pPanel)
{
    UpdatePopup(pPanel->m_nID);
}

void CScreenConnection::OnPopupShown(CUIPanel* pPanel)
{
    UpdatePopup(pPanel->m_nID);
    LogPrintf("Connection screen: pop-up %u\n", pPanel->m_nID);
}

void CScreenConnection::OnPopupDismissed(CUIPanel* pPanel)
{
    LogPrintf("Connection screen: pop-up %u closed\n", pPanel->m_nID);
}

void CScreenConnection::DismissPopup()
{
    // Several callers in this class already hold this lock when they get here, OnCancelButtonClick
    // for one, so the lock has to allow the same thread to enter again.
    CCriticalSectionGuard guard(m_cUIManager.m_csLock);
    if (m_aPopups.empty())
        return;
    CScreenBase::DismissPopup();
    // The input method state is tied to the main window, so it is reset only when input methods
    // are enabled and the window handle exists.
    if (g_pSarnic != nullptr && g_pSarnic->m_bImeEnabled && g_pSarnic->GetMainWnd()->GetSafeHwnd() != nullptr)
        g_pSarnic->m_imeUI.ResetIme(g_pSarnic->GetMainWnd()->GetSafeHwnd());
}

// Closes from the top down through the cancel action, so each pop-up's own clean-up runs, such as
// the closed session of the player name pop-up or the restored choice of the protocol pop-up.
void CScreenConnection::DismissAllPopups()
{
    CCriticalSectionGuard guard(m_cUIManager.m_csLock);
    while (!m_aPopups.empty()) {
        const size_t nOpen = m_aPopups.size();
        // OnCancelButtonClick ignores the wait pop-up, so it is dismissed directly.
        if (GetTopPopupId() == CSCREENCONNECTION_WAIT_POPUP)
            DismissPopup();
        else
            OnCancelButtonClick();
        // A cancel that closes nothing must not hold the loop.
        if (m_aPopups.size() == nOpen)
            DismissPopup();
    }
}

// Sets up a panel's contents once, when it is summoned. Values that must follow the player's input
// belong in UpdatePopup, which runs again while the pop-up is open.
void CScreenConnection::ResetPopup(DWORD nPanelId)
{
    CUIPanel* pPanel = GetPanel(nPanelId);
    switch (nPanelId) {
    case CSCREENCONNECTION_MAIN_PANEL:
        return;
    case CSCREENCONNECTION_PROTOCOL_POPUP:
        ResetProtocolPopup();
        return;
    case CSCREENCONNECTION_PASSWORD_POPUP:
        // Control 2 is the same edit that IsDoneEnabled reads, so a remembered password enables
        // the done button at once.
        PrefillConnectionPassword(pPanel, 2, m_sSessionPassword);
        return;
    case CSCREENCONNECTION_PLAYER_NAME_POPUP:
        ResetPlayerNamePopup();
        return;
    case CSCREENCONNECTION_ADDRESS_POPUP:
    case CSCREENCONNECTION_PHONE_POPUP:
        return;
    case CSCREENCONNECTION_CREATE_POPUP:
        // A host name from the command line replaces whatever the session name edit holds, unlike
        // the password below, which fills only an empty edit.
        if (g_pSarnic != nullptr && g_pSarnic->m_bLaunchHost && !g_pSarnic->m_sLaunchHostName.IsEmpty())
            if (auto* pEdit = dynamic_cast<CUIControlEdit*>(pPanel->GetControl(CSCREENCONNECTION_SESSION_NAME_EDIT)))
                pEdit->SetText(CleanSetting(g_pSarnic->GetCommandLineHostName()));
        PrefillConnectionPassword(pPanel, CSCREENCONNECTION_PASSWORD_EDIT, m_sSessionPassword);
        SetPopupText(nPanelId, 13, 11320);
        return;
    case CSCREENCONNECTION_SESSIONS_POPUP:
        SetPopupText(nPanelId, 5, 11321);
        return;
    case CSCREENCONNECTION_WAIT_POPUP:
    case CSCREENCONNECTION_MESSAGE_POPUP:
    case CSCREENCONNECTION_QUESTION_POPUP:
        ResetMessagePopup(pPanel);
        return;
    case CSCREENCONNECTION_VERSION_POPUP:
        ResetVersionPopup(pPanel);
        return;
    // An id without a case asserts, so a new pop-up needs an entry here and in UpdatePopup even
    // when it has nothing to do.
    default:
        SN_ASSERT(FALSE, "FALSE");
    }
}

// Refreshes the parts that depend on current state: the wheel target, the session list and the
// done button. Cases that break out of the switch set nDone to the control id of their done
// button; the others return early.
void CScreenConnection::UpdatePopup(DWORD nPanelId)
{
    CUIPanel* pPanel = GetPanel(nPanelId);
    DWORD nDone = (DWORD)-1;
    switch (nPanelId) {
    // The protocol pop-up sets its own toggles and done button, so it skips the common ending
    // below.
    case CSCREENCONNECTION_PROTOCOL_POPUP:
        UpdateProtocolPopup();
        return;
    case CSCREENCONNECTION_ADDRESS_POPUP:
        m_pWheelScrollBar = ConnectionScrollBar(pPanel, 7);
        UpdateSessionList(pPanel, dynamic_cast<CUIControlTextDisplay*>(pPanel->GetControl(6)));
        nDone = 3;
        break;
    case CSCREENCONNECTION_CREATE_POPUP:
        m_pWheelScrollBar = ConnectionScrollBar(pPanel, 14);
        nDone = CSCREENCONNECTION_CREATE_BUTTON;
        break;
    case CSCREENCONNECTION_PASSWORD_POPUP:
        nDone = 1;
        break;
    case CSCREENCONNECTION_PLAYER_NAME_POPUP:
        m_pWheelScrollBar = ConnectionScrollBar(pPanel, 4);
        nDone = 7;
        break;
    case CSCREENCONNECTION_SESSIONS_POPUP:
        m_pWheelScrollBar = ConnectionScrollBar(pPanel, 2);
        UpdateSessionList(pPanel, dynamic_cast<CUIControlTextDisplay*>(pPanel->GetControl(1)));
        nDone = 4;
        break;
    case CSCREENCONNECTION_PHONE_POPUP:
        nDone = 3;
        break;
    // These panels have no done rule, so their buttons are never disabled from here.
    case CSCREENCONNECTION_WAIT_POPUP:
    case 21:
    case CSCREENCONNECTION_MESSAGE_POPUP:
    case CSCREENCONNECTION_QUESTION_POPUP:
    case CSCREENCONNECTION_VERSION_POPUP:
        return;
    default:
        SN_ASSERT(FALSE, "FALSE");
        return;
    }
    // IsDoneEnabled judges the top pop-up, not the panel passed in. Without this test a covered
    // panel would get its button set by the rule of the pop-up above it.
    if (GetTopPopup() == pPanel)
        EnableConnectionButton(pPanel, nDone, IsDoneEnabled());
}

// Needs an open pop-up, since the top panel is dereferenced. UpdatePopup uses the answer to enable
// the button, and OnDoneButtonClick asks again before it acts.
BOOL CScreenConnection::IsDoneEnabled()
{
    CUIPanel* pPanel = GetTopPopup();
    SN_ASSERT(pPanel != nullptr, "pPanel != NULL");
    switch (pPanel->m_nID) {
    case CSCREENCONNECTION_ADDRESS_POPUP:
        // Either a session picked in the list or a typed address is enough; an index of -1 means
        // no session is picked.
        return m_nSessionIndex != -1 || !TrimmedEditText(pPanel, 1).IsEmpty();
    case CSCREENCONNECTION_CREATE_POPUP:
        // Protocol 0 needs no names. With any other protocol both names must hold more than
        // blanks: under protocol 2 a session name of three spaces trims to empty and the answer is
        // FALSE.
        return m_nProtocol == 0 || (!TrimmedEditText(pPanel, CSCREENCONNECTION_SESSION_NAME_EDIT).IsEmpty() &&
                                    !TrimmedEditText(pPanel, CSCREENCONNECTION_PLAYER_NAME_EDIT).IsEmpty());
    case CSCREENCONNECTION_PASSWORD_POPUP:
        return !TrimmedEditText(pPanel, 2).IsEmpty();
    case CSCREENCONNECTION_PLAYER_NAME_POPUP:
        return !TrimmedEditText(pPanel, 5).IsEmpty();
    case CSCREENCONNECTION_SESSIONS_POPUP:
        return m_nSessionIndex != -1;
    case CSCREENCONNECTION_PHONE_POPUP:
        return !TrimmedEditText(pPanel, 1).IsEmpty();
    // Pop-ups without a rule, the protocol pop-up among them, can always be confirmed.
    default:
        return TRUE;
    }
}

// Works in two stages: under the lock it reads the top pop-up, settles the simple ones and checks
// the done rule, then it runs the longer actions with the lock released.
void CScreenConnection::OnDoneButtonClick()
{
    // Kept outside the locked block because the second switch needs the id after the guard has
    // gone.
    DWORD nTop = (DWORD)-1;
    {
        CCriticalSectionGuard guard(m_cUIManager.m_csLock);
        nTop = GetTopPopupId();
        switch (nTop) {
        case (DWORD)-1:
            return;
        case CSCREENCONNECTION_VERSION_POPUP:
            DismissPopup();
            return;
        case CSCREENCONNECTION_WAIT_POPUP:
        case CSCREENCONNECTION_MESSAGE_POPUP:
        case CSCREENCONNECTION_QUESTION_POPUP:
            // Done on a message pop-up counts as its first button, so on a question it gives the
            // same answer as button 0.
            OnMessageButtonClick(0);
            return;
        default:
            break;
        }
        // The rule is tested here as well as on the button, so a done that arrives without a click
        // on an enabled button is still refused.
        if (!IsDoneEnabled())
            return;
    }
    // Each action takes the lock itself and gives it up before it waits on the network.
    switch (nTop) {
    case CSCREENCONNECTION_PROTOCOL_POPUP:
        DoneProtocolPopup();
        return;
    case CSCREENCONNECTION_SESSIONS_POPUP:
        DoneSessionsPopup();
        return;
    case CSCREENCONNECTION_ADDRESS_POPUP:
        DoneAddressPopup();
        return;
    case CSCREENCONNECTION_PHONE_POPUP:
        DonePhonePopup();
        return;
    case CSCREENCONNECTION_PASSWORD_POPUP:
        DonePasswordPopup();
        return;
    case CSCREENCONNECTION_PLAYER_NAME_POPUP:
        DonePlayerNamePopup();
        return;
    default:
        return;
    }
}

void CScreenConnection::OnCancelButtonClick()
{
    CCriticalSectionGuard guard(m_cUIManager.m_csLock);
    switch (GetTopPopupId()) {
    case (DWORD)-1:
    // With nothing open, or while the wait pop-up is up, cancel does nothing.
    case CSCREENCONNECTION_WAIT_POPUP:
        return;
    case CSCREENCONNECTION_PROTOCOL_POPUP:
        // A player who leaves the choice keeps the protocol in use.
        m_nProtocol = m_nProtocolShown;
        DismissPopup();
        return;
    case CSCREENCONNECTION_PASSWORD_POPUP:
        // Dropping the password also drops the session picked, so IsDoneEnabled no longer counts
        // it as a choice.
        m_nSessionIndex = -1;
        m_bReleaseRequest = 1;
        DismissPopup();
        return;
    case CSCREENCONNECTION_PLAYER_NAME_POPUP:
        if (g_pSarnic != nullptr)
            g_pSarnic->cNetwork.CloseSession(TRUE);
        // The flag only asks for the release; nothing is released at this point.
        m_bReleaseRequest = 1;
        DismissPopup();
        return;
    default:
        DismissPopup();
        return;
    }
}

// Fills a message panel from the fields that SetMessage stored. The panel's id alone decides how
// many buttons get a caption: none for wait, one for a message, two for a question.
void CScreenConnection::ResetMessagePopup(CUIPanel* pPanel)
{
    SN_ASSERT(pPanel != nullptr, "pPanel != NULL");
    switch (pPanel->m_nID) {
    case CSCREENCONNECTION_WAIT_POPUP:
        m_nMessageButtons = 0;
        break;
    case CSCREENCONNECTION_MESSAGE_POPUP:
    case CSCREENCONNECTION_VERSION_POPUP:
        m_nMessageButtons = 1;
        break;
    case CSCREENCONNECTION_QUESTION_POPUP:
        m_nMessageButtons = 2;
        break;
    default:
        SN_ASSERT(FALSE, "FALSE");
    }
    // Stays empty when there is no application object, in which case no sound plays and the panel
    // shows blank text.
    CTlkString text;
    if (g_pTarsenSarnic != nullptr)
        g_pTarsenSarnic->m_tlkTable.Fetch(m_nMessageText, text);
    // Only an entry that names a sound is played.
    if (!text.m_cSound.GetResRef().IsEmpty()) {
        text.m_cSound.SetChannel(0, 0);
        text.m_cSound.SetFireForget(TRUE);
        text.m_cSound.Play(FALSE);
    }
    if (auto* pText = dynamic_cast<CUIControlTextDisplay*>(pPanel->GetControl(CONNECTION_MESSAGE_TEXT))) {
        pText->RemoveAll();
        // The text is passed as an argument to "%s", so a percent sign in it is shown as it is and
        // not read as a format.
        DisplayTextFormat(pText, "%s", text.m_sText.GetString());
    }
    // Control 0 is the text, so captions start one higher: button 0 goes to control 1 and button 1
    // to control 2.
    for (int nButton = 0; nButton < m_nMessageButtons; ++nButton) {
        SN_ASSERT(0 <= nButton && nButton < CSCREENCONNECTION_ERROR_BUTTONS,
                  "0 <= nButton && nButton < CSCREENCONNECTION_ERROR_BUTTONS");
        if (auto* pButton = dynamic_cast<CUIControlButton*>(pPanel->GetControl((DWORD)nButton + 1)))
            pButton->SetText(FetchString(m_aMessageButtons[nButton]));
    }
}

// The action depends on the kind given to SetMessage, not on which panel is on top, so the two
// must be set together.
void CScreenConnection::OnMessageButtonClick(int nButton)
{
    SN_ASSERT(0 <= nButton && nButton < CSCREENCONNECTION_ERROR_BUTTONS,
              "0 <= nButton && nButton < CSCREENCONNECTION_ERROR_BUTTONS");
    CCriticalSectionGuard guard(m_cUIManager.m_csLock);
    switch (m_nMessageKind) {
    case CSCREENCONNECTION_MESSAGE_SESSION_ENDED:
    case CSCREENCONNECTION_MESSAGE_CONNECTION_FAILED:
    case CSCREENCONNECTION_MESSAGE_PLAYER_FAILED:
    case CSCREENCONNECTION_MESSAGE_NO_TCPIP:
    case CSCREENCONNECTION_MESSAGE_BAD_ADDRESS:
    case CSCREENCONNECTION_MESSAGE_NO_QUICK_SAVE:
        DismissPopup();
        return;
    case CSCREENCONNECTION_MESSAGE_JOIN_QUESTION:
        // The question is closed before JoinGame runs, so this dismissal cannot hit a pop-up
        // raised by the join. Any button but 0 just closes the question.
        DismissPopup();
        if (nButton == 0)
            JoinGame();
        return;
    case CSCREENCONNECTION_MESSAGE_QUIT_QUESTION:
        DismissPopup();
        if (nButton == 0) {
            // Mouse capture is let go before the quit is requested, and m_bQuitRequest only
            // records the request.
            m_cUIManager.ReleaseCapture();
            m_bQuitRequest = 1;
        }
        return;
    // Kinds without a case, such as CSCREENCONNECTION_MESSAGE_CONNECTING, leave the pop-up open,
    // so a done on the wait pop-up does not close it.
    default:
        return;
    }
}

void CScreenConnection::SetPopupText(DWORD nPanelId, DWORD nControlId, DWORD nStrref)
{
    CUIPanel* pPanel = GetPanel(nPanelId);
    auto* pText = pPanel != nullptr ? dynamic_cast<CUIControlTextDisplay*>(pPanel->GetControl(nControlId)) : nullptr;
    if (pText == nullptr)
        return;
    // The old text is removed first, so a pop-up summoned twice does not show its text twice.
    pText->RemoveAll();
    DisplayTextFormat(pText, "%s", FetchString(nStrref).GetString());
}

void CScreenConnection::ResetVersionPopup(CUIPanel* pPanel)
{
    SN_ASSERT(pPanel != nullptr, "pPanel != NULL");
    auto* pText = dynamic_cast<CUIControlTextDisplay*>(pPanel->GetControl(CONNECTION_MESSAGE_TEXT));
    if (pText == nullptr || g_pTarsenSarnic == nullptr)
        return;
    pText->RemoveAll();
    CTarsenMessage& session = g_pTarsenSarnic->m_cTarsenMessage;
    // A peer's version string is outside input: it is cleaned and bounded before it is shown.
    g_pTarsenSarnic->m_tlkTable.SetToken(CONNECTION_SERVER_TOKEN, CleanSetting(session.GetRemoteVersionText()));
    g_pTarsenSarnic->m_tlkTable.SetToken(CONNECTION_CLIENT_TOKEN, CleanSetting(session.GetLocalVersionText()));
    const BYTE nReason = session.m_nVersionMismatchKind;
    // Kind 1 gives 11830 and kind 3 gives 1614. Kinds such as 0 or 4 give (DWORD)-1 and never
    // reach the array.
    const DWORD nText = nReason >= 1 && nReason <= 3 ? CONNECTION_VERSION_TEXTS[nReason - 1] : (DWORD)-1;
    DisplayTextFormat(pText, "%s", FetchString(nText).GetString());
}

// Tells the player why the connection is gone, with one pop-up per call. A version mismatch comes
// before a removal by the host, and a plain end of session is the fallback. Should both flags be
// set, the removal flag stays set for a later call.
void CScreenConnection::ArmPopup()
{
    CCriticalSectionGuard guard(m_cUIManager.m_csLock);
    CTarsenMessage* pSession = g_pTarsenSarnic != nullptr ? &g_pTarsenSarnic->m_cTarsenMessage : nullptr;
    if (pSession != nullptr && pSession->m_bVersionMismatch) {
        LogPrintf("Connection screen: refused by the host's version (%d): host %s, here %s\n",
                  (int)pSession->m_nVersionMismatchKind, CleanSetting(pSession->GetRemoteVersionText()).GetString(),
                  CleanSetting(pSession->GetLocalVersionText()).GetString());
        SummonPopup(CSCREENCONNECTION_VERSION_POPUP);
        // Only the flag is cleared; m_nVersionMismatchKind, which ResetVersionPopup reads, stays
        // as it was.
        pSession->m_bVersionMismatch = 0;
    } else if (pSession != nullptr && pSession->m_bRemovedByHost) {
        LogPrintf("Connection screen: removed by the host (%u)\n", (unsigned)CSCREENCONNECTION_STRREF_REMOVED);
        // Message and kind are stored before the summon, because the reset of the pop-up reads
        // them.
        SetMessage(CSCREENCONNECTION_MESSAGE_SESSION_ENDED, CSCREENCONNECTION_STRREF_REMOVED,
                   CSCREENCONNECTION_STRREF_DONE);
        SummonPopup(CSCREENCONNECTION_MESSAGE_POPUP);
        pSession->m_bRemovedByHost = 0;
    } else {
        LogPrintf("Connection screen: the session has ended (%u)\n", (unsigned)CSCREENCONNECTION_STRREF_SESSION_ENDED);
        SetMessage(CSCREENCONNECTION_MESSAGE_SESSION_ENDED, CSCREENCONNECTION_STRREF_SESSION_ENDED,
                   CSCREENCONNECTION_STRREF_DONE);
        SummonPopup(CSCREENCONNECTION_MESSAGE_POPUP);
    }
    // Turns the pointer back on, since ConnectFromCommandLine switches it off while the wait
    // pop-up is up.
    if (g_pSarnic != nullptr && g_pSarnic->cVideo.GetCurrentVidMode() != nullptr)
        g_pSarnic->cVideo.GetCurrentVidMode()->m_bPointerEnabled = TRUE;
}
