// The multiplayer screen's rows and pop-ups: who may click what, what each row shows, the
// handlers of the controls, the create and delete waits and the join download. Everything
// read from the settings may come from a peer: values outside their range read as empty.
#include "Tarsen/screens/multiplayer/CScreenMultiPlayer.h"

#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/creatures/CGameSprite.h"
#include "Tarsen/game/COrvGame.h"
#include "Tarsen/objects/CGameObjectArray.h"
#include "Tarsen/screens/CCharacterSummary.h"
#include "Tarsen/screens/createchar/CScreenCreateChar.h"
#include "Tarsen/TarsenScreens.h"
#include "Tarsen/ui/CUIControlButton.h"
#include "Tarsen/ui/CUIControlButtonPortrait.h"
#include "Tarsen/ui/CUIControlButtonToggle.h"
#include "Tarsen/ui/CUIControlLabel.h"
#include "Tarsen/ui/CUIControlScrollBar.h"
#include "Tarsen/ui/CUIControlTextDisplay.h"
#include "Tarsen/ui/CUIPanel.h"
#include "platform/CCriticalSectionGuard.h"
#include "platform/Log.h"
#include "sarnic/core/SnUtil.h"
#include "sarnic/video/CVidMode.h"

namespace {

// Played by UpdateCharacterSlot when a row's ready mark changes, not by the click itself, so a
// change that comes from another player sounds as well.
constexpr LPCSTR MULTIROWS_READY_SOUND = "GAM_02";
// The two type and subtype pairs select messages from the host. The settings pair is drained by
// WaitForHostSettings, the character pair by DownloadCharacters.
constexpr BYTE MULTIROWS_TYPE_SETTINGS = 'M';
constexpr BYTE MULTIROWS_SUBTYPE_SETTINGS = 'S';
constexpr BYTE MULTIROWS_TYPE_CHARACTER = 'P';
constexpr BYTE MULTIROWS_SUBTYPE_CHARACTER_DATA = 'd';
// The reputation a new party starts from until its first character sets it.
constexpr LONG MULTIROWS_REPUTATION_UNSET = -1;
// The import bits of the three choices (controls 2, 3, 4) and their descriptions.
constexpr BYTE MULTIROWS_IMPORT_BITS[] = {CMultiplayerSettings::IMPORT_ALL, 3, 1};
// Runs parallel to MULTIROWS_IMPORT_BITS: entry n describes the bits at entry n. OnImportClick
// uses one index for both tables, so they must be reordered together.
constexpr DWORD MULTIROWS_IMPORT_TEXTS[] = {CSCREENMULTIPLAYER_STRREF_IMPORT_ALL, CSCREENMULTIPLAYER_STRREF_IMPORT_ITEMS,
                                            CSCREENMULTIPLAYER_STRREF_IMPORT_STATS};

// Null while there is no game. The pointer goes into the game object itself, so it must not
// outlive that game.
CMultiplayerSettings* MultiSettings()
{
    COrvGame* pGame = Game();
    return pGame != nullptr ? &pGame->m_cMultiplayerSettings : nullptr;
}

// The same range serves character slots and player slots; both run from 0 to
// CORVGAME_MAXCHARACTERS - 1.
BOOL IsSlotIndex(int nSlot)
{
    return 0 <= nSlot && nSlot < CORVGAME_MAXCHARACTERS;
}

// A slot's status as this screen reads it: a value a peer sent outside 0-2 is an empty slot.
BYTE SlotStatus(const CMultiplayerSettings& settings, int nCharacterSlot)
{
    const BYTE nStatus = settings.GetCharacterStatus(nCharacterSlot);
    return nStatus <= CMultiplayerSettings::STATUS_CREATING ? nStatus : CMultiplayerSettings::STATUS_EMPTY;
}

// The controlling player slot: none (-1) reads as slot 0, a slot outside 0-5 as nobody (-1).
int SlotController(const CMultiplayerSettings& settings, int nCharacterSlot)
{
    const int nPlayer = settings.GetCharacterControlledByPlayer(nCharacterSlot);
    if (nPlayer == -1)
        return 0;
    return IsSlotIndex(nPlayer) ? nPlayer : -1;
}

// Returns 0 when nobody controls the slot or there is no application object, so a caller comparing
// ids has to rule out 0 first.
DWORD ControllerId(int nPlayerSlot)
{
    return g_pTarsenSarnic != nullptr && nPlayerSlot != -1 ? g_pTarsenSarnic->cNetwork.GetPlayerID(nPlayerSlot) : 0;
}

// Gives null for a missing panel, a missing control or a control of another class. EnableButton
// accepts that null, so the two can be chained without a test.
CUIControlButton* ButtonOf(CUIPanel* pPanel, DWORD nId)
{
    return pPanel != nullptr ? dynamic_cast<CUIControlButton*>(pPanel->GetControl(nId)) : nullptr;
}

// Redrawn only when its enabled state changes.
void EnableButton(CUIControlButton* pButton, BOOL bEnabled)
{
    // Both sides are reduced to true or false before comparing, because a BOOL may hold any
    // nonzero value and 1 against 2 would otherwise count as a change.
    if (pButton == nullptr || (pButton->m_bEnabled != 0) == (bEnabled != 0))
        return;
    pButton->SetEnabled(bEnabled);
    pButton->Invalidate();
}

// A null control falls through both casts and nothing happens, so callers pass the result of
// GetControl directly.
void SetLabelOrButtonText(CUIControlBase* pControl, const CString& sText)
{
    if (auto* pButton = dynamic_cast<CUIControlButton*>(pControl))
        pButton->SetText(sText);
    else if (auto* pLabel = dynamic_cast<CUIControlLabel*>(pControl))
        pLabel->SetText(sText);
}

} // namespace

// Works out which of a row's three cells the local player may click, from the slot status, the
// controller, the input lock and the screen mode. It changes nothing, which lets both the drawing
// code and OnReadyClick call it. A slot being created, or one marked present without an object,
// gets none of the three in either mode.
CMultiPlayerSlotButtons CScreenMultiPlayer::GetCharacterSlotButtonStates(int nCharacterSlot)
{
    SN_ASSERT(IsSlotIndex(nCharacterSlot), "0 <= nCharacterSlot && nCharacterSlot < CORVGAME_MAXCHARACTERS");
    CMultiPlayerSlotButtons states;
    CMultiplayerSettings* pSettings = MultiSettings();
    // The range is tested again after the assert, so a bad slot yields the default states instead
    // of an index outside the settings.
    if (pSettings == nullptr || g_pTarsenSarnic == nullptr || !IsSlotIndex(nCharacterSlot))
        return states;
    const BYTE nStatus = SlotStatus(*pSettings, nCharacterSlot);
    const LONG nObjectId = Game()->GetCharacterId(nCharacterSlot);
    // A status of present is not enough: the character object may not be here yet, and then its id
    // is -1. That case is kept apart as missing, because it has its own text and allows no action.
    const BOOL bPresent = nStatus == CMultiplayerSettings::STATUS_PRESENT && nObjectId != -1;
    const BOOL bMissing = nStatus == CMultiplayerSettings::STATUS_PRESENT && nObjectId == -1;
    const DWORD nController = ControllerId(SlotController(*pSettings, nCharacterSlot));
    // The test against 0 comes first so that an uncontrolled slot does not match a local id that
    // is itself 0.
    const BOOL bLocalControls = nController != 0 && nController == g_pTarsenSarnic->cNetwork.m_nLocalPlayerId.load();
    const BOOL bInput = pSettings->GetArbitrationLockAllowInput() != 0;
    const BOOL bLeader = IsLeaderOrHost();
    switch (m_nScreenMode) {
    case CSCREENMULTIPLAYER_MODE_ARBITRATION:
        // Ready needs a character that is really here. The player cell also opens for an empty
        // slot, so the leader can assign a slot before anybody fills it.
        states.bReady = bLocalControls && bPresent && bInput;
        states.bPlayer = bLeader && (bPresent || nStatus == CMultiplayerSettings::STATUS_EMPTY) && bInput;
        // A slot marked ready locks its character cell: the controller has to take the ready mark
        // back before creating or deleting there.
        states.bCharacter = bLocalControls && !pSettings->GetCharacterReady(nCharacterSlot) && !bMissing &&
                            nStatus != CMultiplayerSettings::STATUS_CREATING && bInput;
        break;
    case CSCREENMULTIPLAYER_MODE_VIEW:
        // In view mode the assignment of a present character is the one thing left to change. The
        // input lock is not consulted here, unlike in arbitration.
        states.bPlayer = bLeader && bPresent;
        break;
    default:
        SN_ASSERT(FALSE, "FALSE");
    }
    return states;
}

// Refreshes which cells can be clicked without touching texts, portraits or ready marks;
// UpdateCharacterSlot does the full row. In other screen modes it returns early, which also keeps
// GetCharacterSlotButtonStates away from its assert.
void CScreenMultiPlayer::UpdateCharacterSlotButtons()
{
    CUIPanel* pPanel = m_cUIManager.GetPanel(CSCREENMULTIPLAYER_MAIN_PANEL);
    if (!m_bPanelsFound || pPanel == nullptr ||
        (m_nScreenMode != CSCREENMULTIPLAYER_MODE_ARBITRATION && m_nScreenMode != CSCREENMULTIPLAYER_MODE_VIEW))
        return;
    for (int nSlot = 0; nSlot < CORVGAME_MAXCHARACTERS; ++nSlot) {
        const CMultiPlayerSlotButtons states = GetCharacterSlotButtonStates(nSlot);
        if (CUIControlBase* pReady = pPanel->GetControl(CSCREENMULTIPLAYER_READY + (DWORD)nSlot)) {
            pReady->SetActive((BYTE)states.bReady);
            pReady->SetInactiveRender(TRUE);
        }
        // Each button shares its place in the row with a label, and the two are switched in
        // opposite directions so that exactly one of them is asked to show.
        pPanel->ShowControl(CRESUI_CONTROLBUTTONID_MULTIPLAYER_PLAYER0 + (DWORD)nSlot, states.bPlayer);
        pPanel->ShowControl(CSCREENMULTIPLAYER_PLAYER_LABEL + (DWORD)nSlot, !states.bPlayer);
        pPanel->ShowControl(CSCREENMULTIPLAYER_CHARACTER + (DWORD)nSlot, states.bCharacter);
        pPanel->ShowControl(CSCREENMULTIPLAYER_CHARACTER_LABEL + (DWORD)nSlot, !states.bCharacter);
    }
}

// Redraws one row in full: it first collects everything into locals, then writes the controls. The
// locals start out as an empty slot, so while m_bJoinedClient is set no slot is read and the row
// comes out blank.
void CScreenMultiPlayer::UpdateCharacterSlot(CUIPanel* pPanel, int nCharacterSlot)
{
    SN_ASSERT(IsSlotIndex(nCharacterSlot), "0 <= nCharacterSlot && nCharacterSlot < CORVGAME_MAXCHARACTERS");
    CMultiplayerSettings* pSettings = MultiSettings();
    if (!m_bPanelsFound || pPanel == nullptr || pSettings == nullptr || g_pTarsenSarnic == nullptr ||
        !IsSlotIndex(nCharacterSlot))
        return;
    const DWORD nSlot = (DWORD)nCharacterSlot;
    const BOOL bPending = pSettings->m_bJoinedClient != 0;
    const BOOL bInput = pSettings->GetArbitrationLockAllowInput() != 0;
    // Two separate conditions blank the row: slots that are still pending, and an input lock that
    // is closed. The second still lets the slot be read below, but its contents are not shown.
    const BOOL bShown = !bPending && bInput;
    BYTE nStatus = CMultiplayerSettings::STATUS_EMPTY;
    BOOL bPresent = FALSE, bMissing = FALSE;
    CString sName, sPlayer;
    CResRef portrait;
    BOOL bHasPlayer = FALSE;
    CMultiPlayerSlotButtons states;
    if (!bPending) {
        nStatus = SlotStatus(*pSettings, nCharacterSlot);
        const LONG nObjectId = Game()->GetCharacterId(nCharacterSlot);
        bPresent = nStatus == CMultiplayerSettings::STATUS_PRESENT && nObjectId != -1;
        bMissing = nStatus == CMultiplayerSettings::STATUS_PRESENT && nObjectId == -1;
        // The name and portrait are fetched just for a character whose object exists; otherwise
        // both stay empty and the texts below fall back on the status.
        if (bPresent)
            Game()->ReadCharacterCard(nObjectId, CSCREENMULTIPLAYER_STRREF_NO_ACCESS, sName, portrait);
        const int nController = SlotController(*pSettings, nCharacterSlot);
        // A controller of -1 must not reach GetPlayerName, since it is no player slot. The name
        // then stays empty.
        if (nController != -1)
            g_pTarsenSarnic->cNetwork.GetPlayerName(nController, sPlayer);
        // Whether a player is there is decided by the network id, not by the name, so a slot
        // assigned to a player who is absent counts as having none.
        bHasPlayer = ControllerId(nController) != 0;
        states = GetCharacterSlotButtonStates(nCharacterSlot);
    }
    // The ready mark is always drawn; it clicks only for the character's controller.
    if (auto* pReady = dynamic_cast<CUIControlButtonToggle*>(pPanel->GetControl(CSCREENMULTIPLAYER_READY + nSlot))) {
        pReady->SetInactiveRender(TRUE);
        const BOOL bReady = bShown && pSettings->GetCharacterReady(nCharacterSlot);
        pReady->SetActive(bShown ? (BYTE)states.bReady : (BYTE)1);
        // The row is refreshed repeatedly, so sound and log depend on a real change of the mark.
        // Blanking the row makes bReady false, so a mark that was set is cleared here too, with
        // the sound.
        if ((pReady->m_bSelected != 0) != (bReady != 0)) {
            PlayInterfaceSound(CResRef(MULTIROWS_READY_SOUND));
            pReady->SetSelected(bReady);
            LogPrintf("Multiplayer screen: row %d %s\n", nCharacterSlot, bReady ? "ready" : "not ready");
        }
    }
    // The player cell and its label, then the character cell and its label: a cell for who
    // may click it, the label for everybody else.
    CUIControlBase* pPlayerCell = pPanel->GetControl(CRESUI_CONTROLBUTTONID_MULTIPLAYER_PLAYER0 + nSlot);
    CUIControlBase* pPlayerLabel = pPanel->GetControl(CSCREENMULTIPLAYER_PLAYER_LABEL + nSlot);
    CUIControlBase* pCharacterCell = pPanel->GetControl(CSCREENMULTIPLAYER_CHARACTER + nSlot);
    CUIControlBase* pCharacterLabel = pPanel->GetControl(CSCREENMULTIPLAYER_CHARACTER_LABEL + nSlot);
    if (bShown) {
        // The active state is sampled before ShowControl and compared afterwards. When it flips,
        // both the button and its label are invalidated, because one disappears where the other
        // appears.
        const BYTE bPlayerWas = pPlayerCell != nullptr ? pPlayerCell->m_bActive.load() : 0;
        pPanel->ShowControl(CRESUI_CONTROLBUTTONID_MULTIPLAYER_PLAYER0 + nSlot, states.bPlayer);
        pPanel->ShowControl(CSCREENMULTIPLAYER_PLAYER_LABEL + nSlot, !states.bPlayer);
        // A leader sees the "no player" text on the button as an invitation to assign someone; in
        // the label the same situation is left blank.
        if (states.bPlayer)
            SetLabelOrButtonText(pPlayerCell, bHasPlayer ? sPlayer : FetchString(CSCREENMULTIPLAYER_STRREF_NO_PLAYER));
        else
            SetLabelOrButtonText(pPlayerLabel, bHasPlayer ? sPlayer : CString());
        if (pPlayerCell != nullptr && pPlayerCell->m_bActive.load() != bPlayerWas) {
            pPlayerCell->Invalidate();
            if (pPlayerLabel != nullptr)
                pPlayerLabel->Invalidate();
        }
        const BYTE bCharacterWas = pCharacterCell != nullptr ? pCharacterCell->m_bActive.load() : 0;
        pPanel->ShowControl(CSCREENMULTIPLAYER_CHARACTER + nSlot, states.bCharacter);
        pPanel->ShowControl(CSCREENMULTIPLAYER_CHARACTER_LABEL + nSlot, !states.bCharacter);
        if (states.bCharacter) {
            // The flag is set before the text goes in. Setting it again on later refreshes changes
            // nothing.
            if (auto* pButton = dynamic_cast<CUIControlButton*>(pCharacterCell))
                pButton->m_nTextFlags |= CUICONTROLBUTTON_TEXT_AS_GIVEN;
            // With the button shown the status is either empty or present, since the states
            // exclude creating and missing. The name is therefore the right text in the other
            // branch.
            SetLabelOrButtonText(pCharacterCell, nStatus == CMultiplayerSettings::STATUS_EMPTY
                                                     ? FetchString(CSCREENMULTIPLAYER_STRREF_EMPTY_BUTTON)
                                                     : sName);
        } else {
            // At most one of the three tests applies, as missing implies a present status. If none
            // does, nText stays 0 and the label shows the character's name, for example when
            // somebody else controls the slot.
            DWORD nText = 0;
            if (bMissing)
                nText = CSCREENMULTIPLAYER_STRREF_MISSING;
            if (nStatus == CMultiplayerSettings::STATUS_CREATING)
                nText = CSCREENMULTIPLAYER_STRREF_CREATING;
            if (nStatus == CMultiplayerSettings::STATUS_EMPTY)
                nText = CSCREENMULTIPLAYER_STRREF_EMPTY_LABEL;
            SetLabelOrButtonText(pCharacterLabel, nText != 0 ? FetchString(nText) : sName);
        }
        if (pCharacterCell != nullptr && pCharacterCell->m_bActive.load() != bCharacterWas) {
            pCharacterCell->Invalidate();
            if (pCharacterLabel != nullptr)
                pCharacterLabel->Invalidate();
        }
    } else {
        // A blanked row hides both halves of each pair. The texts are emptied as well, so an old
        // name cannot show up when a control is displayed again.
        for (DWORD nId : {CRESUI_CONTROLBUTTONID_MULTIPLAYER_PLAYER0 + nSlot, CSCREENMULTIPLAYER_PLAYER_LABEL + nSlot,
                          CSCREENMULTIPLAYER_CHARACTER + nSlot, CSCREENMULTIPLAYER_CHARACTER_LABEL + nSlot}) {
            SetLabelOrButtonText(pPanel->GetControl(nId), CString());
            pPanel->ShowControl(nId, FALSE);
        }
    }
    if (auto* pPortrait = dynamic_cast<CUIControlButtonPortrait*>(pPanel->GetControl(CSCREENMULTIPLAYER_PORTRAIT + nSlot))) {
        // The same test guards OnPortraitClick, so what looks clickable and what reacts stay in
        // step.
        pPortrait->SetEnabled(IsPortraitClickable(nCharacterSlot));
        pPortrait->SetPortrait(bShown && bPresent ? portrait : CResRef());
    }
}

// The summary can be opened by the leader or host, for a character that is present with its
// object, while the input lock is open and no slots are pending. The settings test comes first
// because the later calls dereference them.
BOOL CScreenMultiPlayer::IsPortraitClickable(int nCharacterSlot)
{
    CMultiplayerSettings* pSettings = MultiSettings();
    if (pSettings == nullptr || !IsSlotIndex(nCharacterSlot) || pSettings->m_bJoinedClient)
        return FALSE;
    return SlotStatus(*pSettings, nCharacterSlot) == CMultiplayerSettings::STATUS_PRESENT &&
           Game()->GetCharacterId(nCharacterSlot) != -1 && IsLeaderOrHost() &&
           pSettings->GetArbitrationLockAllowInput();
}

// Brings the whole main panel in line with the settings: the six rows, the chat, then the buttons
// whose use depends on the session's state.
void CScreenMultiPlayer::UpdateMainPanel()
{
    CUIPanel* pPanel = m_cUIManager.GetPanel(CSCREENMULTIPLAYER_MAIN_PANEL);
    CMultiplayerSettings* pSettings = MultiSettings();
    if (!m_bPanelsFound || pPanel == nullptr || pSettings == nullptr)
        return;
    // The mouse wheel target is shared by all panels of this screen. The permissions and options
    // refreshes set the same member, so the panel refreshed last owns the wheel; a panel without
    // that control leaves it null.
    m_pWheelScrollBar = dynamic_cast<CUIControlScrollBar*>(pPanel->GetControl(CSCREENMULTIPLAYER_CHAT_SCROLLBAR));
    for (int nSlot = 0; nSlot < CORVGAME_MAXCHARACTERS; ++nSlot)
        UpdateCharacterSlot(pPanel, nSlot);
    UpdateChatDisplay(CSCREENMULTIPLAYER_MAIN_PANEL, CSCREENMULTIPLAYER_CHAT_TEXT, m_nChatShownMain, FALSE);
    EnableButton(ButtonOf(pPanel, CSCREENMULTIPLAYER_PERMISSIONS),
                 !pSettings->m_bJoinedClient && pSettings->GetArbitrationLockAllowInput());
    EnableButton(ButtonOf(pPanel, CSCREENMULTIPLAYER_ARBITRATION), IsArbitrationButtonClickable());
    EnableButton(ButtonOf(pPanel, CSCREENMULTIPLAYER_DONE), IsDoneButtonClickable());
}

// Excludes empty player slots, the local player and the host, and requires leader or host rights.
// ConfirmKickPlayer asks again with this same method before it opens the question.
BOOL CScreenMultiPlayer::IsKickClickable(int nPlayerSlot)
{
    if (g_pTarsenSarnic == nullptr || !IsSlotIndex(nPlayerSlot))
        return FALSE;
    const CNetwork& network = g_pTarsenSarnic->cNetwork;
    const DWORD nId = network.GetPlayerID(nPlayerSlot);
    return IsLeaderOrHost() && nId != 0 && nPlayerSlot != LocalPlayerSlot() && nId != network.m_nHostPlayerId.load();
}

void CScreenMultiPlayer::UpdatePermissionsPanel()
{
    CUIPanel* pPanel = m_cUIManager.GetPanel(CSCREENMULTIPLAYER_PERMISSIONS_PANEL);
    CMultiplayerSettings* pSettings = MultiSettings();
    if (!m_bPanelsFound || pPanel == nullptr || pSettings == nullptr)
        return;
    m_pWheelScrollBar =
        dynamic_cast<CUIControlScrollBar*>(pPanel->GetControl(CSCREENMULTIPLAYER_PERMISSIONS_CHAT_SCROLLBAR));
    for (int nPlayer = 0; nPlayer < CORVGAME_MAXCHARACTERS; ++nPlayer)
        UpdatePermissionsRow(pPanel, nPlayer);
    UpdateChatDisplay(CSCREENMULTIPLAYER_PERMISSIONS_PANEL, CSCREENMULTIPLAYER_PERMISSIONS_CHAT_TEXT,
                      m_nChatShownPopup, FALSE);
    // The toggle follows the stored setting at each refresh, so a click that was not accepted does
    // not leave it in the wrong position.
    if (auto* pListen = dynamic_cast<CUIControlButtonToggle*>(pPanel->GetControl(CSCREENMULTIPLAYER_LISTEN))) {
        EnableButton(pListen, IsLeaderOrHost());
        pListen->SetSelected(pSettings->GetListenToJoin());
    }
}

// One player's name, kick button and permission toggles. The toggles show the permissions to
// everybody, but are enabled just for those who may edit them.
void CScreenMultiPlayer::UpdatePermissionsRow(CUIPanel* pPanel, int nPlayerSlot)
{
    SN_ASSERT(IsSlotIndex(nPlayerSlot), "0 <= nPlayerSlot && nPlayerSlot < CORVGAME_MAXCHARACTERS");
    CMultiplayerSettings* pSettings = MultiSettings();
    if (pPanel == nullptr || pSettings == nullptr || g_pTarsenSarnic == nullptr || !IsSlotIndex(nPlayerSlot))
        return;
    const BOOL bMayEdit = IsLeaderOrHost();
    CString sName;
    g_pTarsenSarnic->cNetwork.GetPlayerName(nPlayerSlot, sName);
    SetLabelOrButtonText(pPanel->GetControl(CSCREENMULTIPLAYER_PERMISSION_NAME + (DWORD)nPlayerSlot), sName);
    EnableButton(ButtonOf(pPanel, CSCREENMULTIPLAYER_KICK + (DWORD)nPlayerSlot), IsKickClickable(nPlayerSlot));
    // The toggles of a column have consecutive ids, one per player: player 2 sits at nFirstToggle
    // + 2. OnPermissionClick does the reverse calculation, so the ids must stay consecutive.
    for (const CMultiPlayerPermissionColumn& column : g_aMultiPlayerPermissionColumns)
        if (auto* pToggle =
                dynamic_cast<CUIControlButtonToggle*>(pPanel->GetControl(column.nFirstToggle + (DWORD)nPlayerSlot))) {
            EnableButton(pToggle, bMayEdit);
            pToggle->SetSelected(pSettings->GetPermission(nPlayerSlot, column.nPermission) != 0);
        }
}

// Lists the connected players a character slot can be given to. The control ids 0 to 5 are the
// player slots themselves, which is why the loop index serves as the id.
void CScreenMultiPlayer::UpdateControllerPanel()
{
    CUIPanel* pPanel = m_cUIManager.GetPanel(CSCREENMULTIPLAYER_CONTROLLER_PANEL);
    if (!m_bPanelsFound || pPanel == nullptr || g_pTarsenSarnic == nullptr)
        return;
    const BOOL bMayEdit = IsLeaderOrHost();
    for (int nPlayer = 0; nPlayer < CORVGAME_MAXCHARACTERS; ++nPlayer) {
        CUIControlButton* pButton = ButtonOf(pPanel, (DWORD)nPlayer);
        if (pButton == nullptr)
            continue;
        CString sName;
        g_pTarsenSarnic->cNetwork.GetPlayerName(nPlayer, sName);
        pButton->SetText(sName);
        const BOOL bVisible = g_pTarsenSarnic->cNetwork.GetPlayerID(nPlayer) != 0;
        // Visibility is changed just when a player came or went, which avoids a redraw on each
        // refresh. A hidden button keeps its old enabled state until its player slot is filled.
        if ((pButton->m_bActive.load() != 0) != (bVisible != 0)) {
            pPanel->ShowControl((DWORD)nPlayer, bVisible);
            pButton->Invalidate();
        }
        if (bVisible)
            EnableButton(pButton, bMayEdit);
    }
}

// Decides whether Create and Delete are available for the slot last clicked. Both need arbitration
// mode, local control of the slot and the local characters permission.
void CScreenMultiPlayer::UpdateCharacterPanel()
{
    SN_ASSERT(IsSlotIndex(m_nPopupCharacterSlot), "0 <= nCharacterSlot && nCharacterSlot < CORVGAME_MAXCHARACTERS");
    CUIPanel* pPanel = m_cUIManager.GetPanel(CSCREENMULTIPLAYER_CHARACTER_PANEL);
    CMultiplayerSettings* pSettings = MultiSettings();
    if (!m_bPanelsFound || pPanel == nullptr || pSettings == nullptr || !IsSlotIndex(m_nPopupCharacterSlot))
        return;
    const int nLocal = LocalPlayerSlot();
    // The local slot is tested against -1 first, because SlotController also answers -1 for a
    // controller out of range and the two would otherwise compare equal.
    const BOOL bMayAct = m_nScreenMode == CSCREENMULTIPLAYER_MODE_ARBITRATION && nLocal != -1 &&
                         SlotController(*pSettings, m_nPopupCharacterSlot) == nLocal &&
                         Game()->m_cPermissions.GetPermission(CSCREENMULTIPLAYER_PERMISSION_CHARACTERS);
    const BYTE nStatus = SlotStatus(*pSettings, m_nPopupCharacterSlot);
    const BOOL bPresent =
        nStatus == CMultiplayerSettings::STATUS_PRESENT && Game()->GetCharacterId(m_nPopupCharacterSlot) != -1;
    // The two conditions exclude each other. A slot being created, or a present one without an
    // object, enables neither button.
    EnableButton(ButtonOf(pPanel, CSCREENMULTIPLAYER_CREATE), bMayAct && nStatus == CMultiplayerSettings::STATUS_EMPTY);
    EnableButton(ButtonOf(pPanel, CSCREENMULTIPLAYER_DELETE), bMayAct && bPresent);
}

void CScreenMultiPlayer::UpdateOptionsPanel()
{
    CUIPanel* pPanel = m_cUIManager.GetPanel(CSCREENMULTIPLAYER_OPTIONS_PANEL);
    CMultiplayerSettings* pSettings = MultiSettings();
    if (!m_bPanelsFound || pPanel == nullptr || pSettings == nullptr)
        return;
    m_pWheelScrollBar =
        dynamic_cast<CUIControlScrollBar*>(pPanel->GetControl(CSCREENMULTIPLAYER_DESCRIPTION_SCROLLBAR));
    const BOOL bMayEdit = IsLeaderOrHost();
    for (DWORD n = 0; n < 3; ++n)
        if (auto* pToggle = dynamic_cast<CUIControlButtonToggle*>(pPanel->GetControl(CSCREENMULTIPLAYER_IMPORT_ALL + n))) {
            EnableButton(pToggle, bMayEdit);
            // The whole bit field is compared, not single bits, so the toggles act as a choice of
            // one: a field of 3 selects the middle toggle and not the last. A value found in none
            // of the entries leaves all three off.
            pToggle->SetSelected(pSettings->GetImportingBitField() == MULTIROWS_IMPORT_BITS[n]);
        }
    if (auto* pToggle = dynamic_cast<CUIControlButtonToggle*>(pPanel->GetControl(CSCREENMULTIPLAYER_RESTRICT_STORES))) {
        EnableButton(pToggle, bMayEdit);
        pToggle->SetSelected(pSettings->GetRestrictStores());
    }
}

void CScreenMultiPlayer::SetDescriptionText(DWORD nPanelId, DWORD nControlId, DWORD nStrref)
{
    CUIPanel* pPanel = m_cUIManager.GetPanel(nPanelId);
    auto* pText = pPanel != nullptr ? dynamic_cast<CUIControlTextDisplay*>(pPanel->GetControl(nControlId)) : nullptr;
    SN_ASSERT(pText != nullptr, "pText != NULL");
    if (pText == nullptr)
        return;
    pText->RemoveAll();
    // The string goes in as an argument to a fixed format, so a percent sign inside the text is
    // printed and not read as a format code.
    DisplayTextFormat(pText, "%s", FetchString(nStrref).GetString());
}

// Fills the two summary columns for the character chosen in OnPortraitClick. Both are emptied
// before the slot is looked at, so each early return after that leaves a blank summary and not the
// previous character's.
void CScreenMultiPlayer::ResetCharacterSummaryPanel(CUIPanel* pPanel)
{
    COrvGame* pGame = Game();
    SN_ASSERT(pGame != nullptr, "pGame != NULL");
    if (pGame == nullptr || pPanel == nullptr)
        return;
    auto* pLeft = dynamic_cast<CUIControlTextDisplay*>(pPanel->GetControl(CSCREENMULTIPLAYER_SUMMARY_LEFT));
    auto* pRight = dynamic_cast<CUIControlTextDisplay*>(pPanel->GetControl(CSCREENMULTIPLAYER_SUMMARY_RIGHT));
    SN_ASSERT(pLeft != nullptr, "pTextLeft != NULL");
    SN_ASSERT(pRight != nullptr, "pTextRight != NULL");
    if (pLeft == nullptr || pRight == nullptr)
        return;
    pLeft->RemoveAll();
    pRight->RemoveAll();
    CMultiplayerSettings& settings = pGame->m_cMultiplayerSettings;
    // A bad slot turns into an id of -1, and the condition below stops there before SlotStatus is
    // called with the index.
    const LONG nObjectId = IsSlotIndex(m_nSummarySlot) ? pGame->GetCharacterId(m_nSummarySlot) : -1;
    if (settings.m_bJoinedClient || nObjectId == -1 ||
        SlotStatus(settings, m_nSummarySlot) != CMultiplayerSettings::STATUS_PRESENT)
        return;
    CGameObject* pObject = nullptr;
    // The character is read under a share of the object array. If the share is not granted nothing
    // was taken, so returning without FreeShare is correct.
    if (pGame->GetObjectArray().GetShareWaiting(nObjectId, CGameObjectArray::THREAD_ASYNCH, &pObject) !=
        CGameObjectArray::SUCCESS)
        return;
    if (auto* pSprite = dynamic_cast<CGameSprite*>(pObject))
        CCharacterSummary::Fill(pLeft, pRight, *pSprite);
    // Released with the same id and thread index as it was taken, and also when the object turned
    // out not to be a CGameSprite. A return placed above this line would leave the object shared.
    pGame->GetObjectArray().FreeShare(nObjectId, CGameObjectArray::THREAD_ASYNCH, -1);
}

// The clickable state is worked out again at the time of the click, as the slot may have changed
// hands or lost its character since the row was drawn. The mark itself is not set here; the next
// UpdateCharacterSlot picks it up.
void CScreenMultiPlayer::OnReadyClick(int nCharacterSlot)
{
    CMultiplayerSettings* pSettings = MultiSettings();
    SN_ASSERT(pSettings != nullptr, "pSettings != NULL");
    if (pSettings == nullptr || !IsSlotIndex(nCharacterSlot) || !GetCharacterSlotButtonStates(nCharacterSlot).bReady)
        return;
    const BOOL bReady = !pSettings->GetCharacterReady(nCharacterSlot);
    pSettings->SetCharacterReady(nCharacterSlot, bReady, TRUE);
    LogPrintf("Multiplayer screen: slot %d %s\n", nCharacterSlot, bReady ? "ready" : "not ready");
}

void CScreenMultiPlayer::OnPortraitClick(int nCharacterSlot)
{
    if (!IsPortraitClickable(nCharacterSlot))
        return;
    // The slot is stored and the pop-up opened under one lock, so no other thread using that lock
    // sees the new slot without its pop-up. The slot must be set first, since the summary is
    // filled from it.
    CCriticalSectionGuard guard(m_cUIManager.m_csLock);
    m_nSummarySlot = nCharacterSlot;
    SummonPopup(CSCREENMULTIPLAYER_SUMMARY_PANEL);
}

void CScreenMultiPlayer::OnPlayerCellClick(int nCharacterSlot)
{
    if (!IsSlotIndex(nCharacterSlot))
        return;
    CCriticalSectionGuard guard(m_cUIManager.m_csLock);
    // This member is shared by the controller and character pop-ups. It remembers the slot between
    // opening the pop-up and the click inside it.
    m_nPopupCharacterSlot = nCharacterSlot;
    SummonPopup(CSCREENMULTIPLAYER_CONTROLLER_PANEL);
}

void CScreenMultiPlayer::OnCharacterCellClick(int nCharacterSlot)
{
    if (!IsSlotIndex(nCharacterSlot))
        return;
    CCriticalSectionGuard guard(m_cUIManager.m_csLock);
    m_nPopupCharacterSlot = nCharacterSlot;
    SummonPopup(CSCREENMULTIPLAYER_CHARACTER_PANEL);
}

void CScreenMultiPlayer::OnPermissionClick(DWORD nControlId, BOOL bSelected)
{
    CMultiplayerSettings* pSettings = MultiSettings();
    SN_ASSERT(pSettings != nullptr, "pSettings != NULL");
    if (pSettings == nullptr || !IsLeaderOrHost())
        return;
    // Finds the column whose run of toggles contains the id; the distance from the first toggle is
    // the player slot. An id of nFirstToggle + 4 changes player 4. The new value is the opposite
    // of bSelected.
    for (const CMultiPlayerPermissionColumn& column : g_aMultiPlayerPermissionColumns)
        if (nControlId >= column.nFirstToggle && nControlId < column.nFirstToggle + CORVGAME_MAXCHARACTERS) {
            pSettings->SetPermission((int)(nControlId - column.nFirstToggle), column.nPermission, !bSelected, TRUE);
            return;
        }
    SN_ASSERT(FALSE, "FALSE");
}

void CScreenMultiPlayer::OnListenClick(BOOL bSelected)
{
    CMultiplayerSettings* pSettings = MultiSettings();
    SN_ASSERT(pSettings != nullptr, "pSettings != NULL");
    if (pSettings != nullptr && IsLeaderOrHost())
        pSettings->SetListenToJoin(!bSelected, TRUE);
}

void CScreenMultiPlayer::OnImportClick(DWORD nControlId)
{
    CMultiplayerSettings* pSettings = MultiSettings();
    SN_ASSERT(pSettings != nullptr, "pSettings != NULL");
    // The subtraction is unsigned, so one upper test covers both ends: control 3 gives choice 1,
    // while control 1 wraps to a huge number and is refused by the test against 3.
    const DWORD nChoice = nControlId - CSCREENMULTIPLAYER_IMPORT_ALL;
    if (pSettings == nullptr || nChoice >= 3 || !IsLeaderOrHost())
        return;
    pSettings->SetImportingBitField(MULTIROWS_IMPORT_BITS[nChoice]);
    SetDescriptionText(CSCREENMULTIPLAYER_OPTIONS_PANEL, CSCREENMULTIPLAYER_DESCRIPTION, MULTIROWS_IMPORT_TEXTS[nChoice]);
    // Refreshing at once moves the selection to the new choice and takes it off the others, since
    // each toggle compares itself with the stored field.
    UpdateOptionsPanel();
}

// Clicking a label explains an option without changing it, so there is no check for leader or host
// here.
void CScreenMultiPlayer::OnOptionLabelClick(DWORD nPanelId, DWORD nControlId)
{
    DWORD nText = 0;
    switch (nControlId) {
    case 11:
    case 12:
    case 13:
        // The labels 11 to 13 stand in the same order as the import choices: label 12 takes entry
        // 1, the text for items.
        nText = MULTIROWS_IMPORT_TEXTS[nControlId - 11];
        break;
    case CSCREENMULTIPLAYER_RESTRICT_STORES_LABEL:
        nText = CSCREENMULTIPLAYER_STRREF_RESTRICT_STORES;
        break;
    default:
        break;
    }
    SN_ASSERT(nPanelId == CSCREENMULTIPLAYER_OPTIONS_PANEL && nText != 0, "FALSE");
    if (nPanelId == CSCREENMULTIPLAYER_OPTIONS_PANEL && nText != 0)
        SetDescriptionText(CSCREENMULTIPLAYER_OPTIONS_PANEL, CSCREENMULTIPLAYER_DESCRIPTION, nText);
}

void CScreenMultiPlayer::OnRestrictStoresClick()
{
    CMultiplayerSettings* pSettings = MultiSettings();
    SN_ASSERT(pSettings != nullptr, "pSettings != NULL");
    if (pSettings == nullptr || !IsLeaderOrHost())
        return;
    pSettings->SetRestrictStores(!pSettings->GetRestrictStores());
    SetDescriptionText(CSCREENMULTIPLAYER_OPTIONS_PANEL, CSCREENMULTIPLAYER_DESCRIPTION,
                       CSCREENMULTIPLAYER_STRREF_RESTRICT_STORES);
    // The refresh goes to whichever pop-up is on top, and is skipped if there is none.
    if (CUIPanel* pTop = GetTopPopup())
        RefreshPopup(pTop->m_nID);
}

// Gives the slot remembered by OnPlayerCellClick to the chosen player. Both indexes are checked,
// because either would end up in the settings.
void CScreenMultiPlayer::OnControllerClick(int nPlayerSlot)
{
    CMultiplayerSettings* pSettings = MultiSettings();
    SN_ASSERT(pSettings != nullptr, "pSettings != NULL");
    if (pSettings == nullptr || !IsSlotIndex(nPlayerSlot) || !IsSlotIndex(m_nPopupCharacterSlot))
        return;
    if (IsLeaderOrHost())
        pSettings->SetCharacterControlledByPlayer(m_nPopupCharacterSlot, nPlayerSlot, TRUE,
                                                  m_nScreenMode == CSCREENMULTIPLAYER_MODE_VIEW);
    // Reached whether or not the assignment was permitted, so a click without leader rights
    // changes nothing but still ends the pop-up.
    OnDoneButtonClick();
}

void CScreenMultiPlayer::ConfirmKickPlayer(int nPlayerSlot)
{
    if (!IsKickClickable(nPlayerSlot))
        return;
    CCriticalSectionGuard guard(m_cUIManager.m_csLock);
    // Kept for the answer to the question, which arrives after this method has returned.
    m_nKickTarget = nPlayerSlot;
    ShowMessage(CSCREENMULTIPLAYER_MESSAGE_KICK, CSCREENMULTIPLAYER_STRREF_KICK_QUESTION, CSCREENMULTIPLAYER_STRREF_KICK,
                CSCREENMULTIPLAYER_STRREF_CANCEL, CSCREENMULTIPLAYER_TWO_BUTTON_PANEL);
}

// Blocks until the slot's status is no longer nWhileStatus, and then returns TRUE; that does not
// say which status it became, so callers look again. FALSE means the slot passed to another
// player, the session closed or time ran out. The caller must hold m_csLock and have checked that
// application and game exist. If the status already differs on entry, it returns without waiting.
BOOL CScreenMultiPlayer::WaitForHostSettings(int nCharacterSlot, BYTE nWhileStatus, DWORD nStart)
{
    CTarsenSarnic* pApp = g_pTarsenSarnic;
    CMultiplayerSettings* pSettings = MultiSettings();
    CNetwork& network = pApp->cNetwork;
    // The timeout is held in seconds: a value of 5 gives 5000 ms, so a wait begun at 10000 ends in
    // failure once the clock reads 15000.
    const DWORD nLimitMs = (DWORD)pApp->m_cTarsenMessage.m_nClientTimeout * 1000;
    while (SlotStatus(*pSettings, nCharacterSlot) == nWhileStatus) {
        if (SlotController(*pSettings, nCharacterSlot) != LocalPlayerSlot() || !network.GetSessionOpen())
            return FALSE;
        // A clock that went backwards counts as the deadline passed.
        const DWORD nNow = Now();
        if (nNow < nStart || nNow - nStart >= nLimitMs)
            return FALSE;
        CString sHost;
        if (network.GetHostPlayerName(sHost))
            while (network.PeekSpecificMessage(sHost, MULTIROWS_TYPE_SETTINGS, MULTIROWS_SUBTYPE_SETTINGS)) {
                pApp->m_cTarsenMessage.PollPendingMessages();
                DWORD nSize = 0;
                BYTE* pMessage =
                    network.FetchSpecificMessage(sHost, MULTIROWS_TYPE_SETTINGS, MULTIROWS_SUBTYPE_SETTINGS, nSize);
                // Messages are polled between the peek and the fetch, so a successful peek does
                // not guarantee a buffer here.
                if (pMessage == nullptr)
                    break;
                pApp->m_cTarsenMessage.OnSettings(network.GetHostSlot(), pMessage, nSize);
                // The fetched buffer belongs to this code and is freed once OnSettings has read
                // it.
                delete[] pMessage;
            }
        // Tested before the pause so that an answer just handled ends the wait without another
        // step.
        if (SlotStatus(*pSettings, nCharacterSlot) != nWhileStatus)
            break;
        // The lock is let go for the pause so other threads can use the interface. Anything it
        // guards may change meanwhile, which is why the loop reads status, controller and session
        // anew each round.
        m_cUIManager.m_csLock.Unlock();
        WaitStep();
        m_cUIManager.m_csLock.Lock();
    }
    return TRUE;
}

// Asks for the slot to be put into creation, waits for the status to change, and opens the
// creation screen if it became creating. Nothing is created here.
void CScreenMultiPlayer::OnCreateCharacterClick()
{
    CTarsenSarnic* pApp = g_pTarsenSarnic;
    CMultiplayerSettings* pSettings = MultiSettings();
    SN_ASSERT(IsSlotIndex(m_nPopupCharacterSlot), "0 <= nCharacterSlot && nCharacterSlot < CORVGAME_MAXCHARACTERS");
    if (pApp == nullptr || pSettings == nullptr || !IsSlotIndex(m_nPopupCharacterSlot))
        return;
    CCriticalSection& csLock = m_cUIManager.m_csLock;
    CCriticalSectionGuard guard(csLock);
    // A local copy is needed: the lock is released during the wait, and another click could change
    // m_nPopupCharacterSlot by then.
    const int nSlot = m_nPopupCharacterSlot;
    if (SlotStatus(*pSettings, nSlot) != CMultiplayerSettings::STATUS_EMPTY)
        return;
    pSettings->SignalCharacterStatus(nSlot, CMultiplayerSettings::SIGNAL_CREATING, TRUE, TRUE);
    // The parts run left to right: the wait takes place just when the local player controls the
    // slot, and the refusal message needs a wait that failed with the slot still empty and the
    // session open. A closed session shows no message here.
    if (SlotController(*pSettings, nSlot) == LocalPlayerSlot() &&
        !WaitForHostSettings(nSlot, CMultiplayerSettings::STATUS_EMPTY, Now()) &&
        SlotStatus(*pSettings, nSlot) == CMultiplayerSettings::STATUS_EMPTY && pApp->cNetwork.GetSessionOpen()) {
        ShowMessage(CSCREENMULTIPLAYER_MESSAGE_REFUSED, CSCREENMULTIPLAYER_STRREF_NO_ANSWER,
                    CSCREENMULTIPLAYER_STRREF_DONE, 0, CSCREENMULTIPLAYER_ONE_BUTTON_PANEL);
        return;
    }
    CScreenCreateChar* pCreateChar = ScreenOf<CScreenCreateChar>();
    // The wait can also end because the slot took some other status. Going on then would open the
    // creation screen for a slot that was not reserved.
    if (SlotStatus(*pSettings, nSlot) != CMultiplayerSettings::STATUS_CREATING || pCreateChar == nullptr)
        return;
    // The switch takes other screens' locks: this one is let go meanwhile.
    csLock.Unlock();
    if (GetTopPopup() != nullptr)
        OnDoneButtonClick();
    // The slot is handed over before the switch, so the creation screen already knows it when it
    // becomes current.
    pCreateChar->StartCreation(nSlot, 3);
    SwitchTo(pCreateChar);
    // The guard unlocks when the method returns, so the lock has to be held again by then. A new
    // return between the unlock and this line would break that balance.
    csLock.Lock();
}

// Mirrors the creation: signal the removal, wait until the slot is no longer present, then drop
// the character. The object goes last, so a refused request leaves the character as it was.
void CScreenMultiPlayer::OnDeleteCharacterClick()
{
    CTarsenSarnic* pApp = g_pTarsenSarnic;
    COrvGame* pGame = Game();
    SN_ASSERT(IsSlotIndex(m_nPopupCharacterSlot), "0 <= nCharacterSlot && nCharacterSlot < CORVGAME_MAXCHARACTERS");
    if (pApp == nullptr || pGame == nullptr || !IsSlotIndex(m_nPopupCharacterSlot))
        return;
    CMultiplayerSettings& settings = pGame->m_cMultiplayerSettings;
    CCriticalSection& csLock = m_cUIManager.m_csLock;
    CCriticalSectionGuard guard(csLock);
    const int nSlot = m_nPopupCharacterSlot;
    // Read before the removal is signalled, because the slot may no longer hold the id once it has
    // been emptied, and DropCharacter needs it at the end.
    const LONG nObjectId = pGame->GetCharacterId(nSlot);
    if (SlotStatus(settings, nSlot) != CMultiplayerSettings::STATUS_PRESENT || nObjectId == -1)
        return;
    settings.SignalCharacterStatus(nSlot, CMultiplayerSettings::SIGNAL_REMOVED, TRUE, TRUE);
    // If the slot passes to another player during the wait, the wait fails but no message is
    // shown; the status test that follows then ends the method.
    if (!WaitForHostSettings(nSlot, CMultiplayerSettings::STATUS_PRESENT, Now()) &&
        SlotStatus(settings, nSlot) == CMultiplayerSettings::STATUS_PRESENT && pApp->cNetwork.GetSessionOpen() &&
        SlotController(settings, nSlot) == LocalPlayerSlot()) {
        ShowMessage(CSCREENMULTIPLAYER_MESSAGE_REFUSED, CSCREENMULTIPLAYER_STRREF_NO_ANSWER,
                    CSCREENMULTIPLAYER_STRREF_DONE, 0, CSCREENMULTIPLAYER_ONE_BUTTON_PANEL);
        return;
    }
    if (SlotStatus(settings, nSlot) != CMultiplayerSettings::STATUS_EMPTY)
        return;
    // The object table is taken below: this lock is let go meanwhile.
    csLock.Unlock();
    if (GetTopPopup() != nullptr)
        OnDoneButtonClick();
    // The first slot's character sets the party's reputation, so removing it returns the value to
    // unset. Removing a character from slot 1 to 5 leaves the reputation alone.
    if (nSlot == 0)
        pGame->SetReputationLevel(MULTIROWS_REPUTATION_UNSET, FALSE);
    pGame->DropCharacter(nSlot, nObjectId);
    csLock.Lock();
}

// Fetches the six slots from the host one after another, with a fixed number of timed attempts for
// each. Returns TRUE with the local player marked ready, or FALSE after leaving for the connection
// screen. The caller must hold m_csLock, and holds it again on both returns although it is
// released in between.
BOOL CScreenMultiPlayer::DownloadCharacters()
{
    CTarsenSarnic* pApp = g_pTarsenSarnic;
    COrvGame* pGame = Game();
    CMultiplayerSettings& settings = pGame->m_cMultiplayerSettings;
    CNetwork& network = pApp->cNetwork;
    CCriticalSection& csLock = m_cUIManager.m_csLock;
    // Cleared before the first request: while this is set, UpdateCharacterSlot treats the rows as
    // pending and reads no slot.
    settings.m_bJoinedClient = 0;
    ShowMessage(CSCREENMULTIPLAYER_MESSAGE_DOWNLOAD, CSCREENMULTIPLAYER_STRREF_DOWNLOADING, 0, 0,
                CSCREENMULTIPLAYER_WAIT_PANEL);
    CVidMode* pMode = pApp->cVideo.GetCurrentVidMode();
    // Switched off for the length of the download and back on after the loop, on success and
    // failure alike. A return in between would leave the player without a pointer.
    if (pMode != nullptr)
        pMode->m_bPointerEnabled = FALSE;
    // The main thread draws the notice while the lock is let go.
    csLock.Unlock();
    pApp->RequestDraw();
    pGame->YieldAreaLock(1);
    csLock.Lock();
    BOOL bFetched = TRUE;
    for (int nSlot = 0; nSlot < CORVGAME_MAXCHARACTERS && bFetched; ++nSlot) {
        BOOL bDone = FALSE;
        for (int nAttempt = 0; nAttempt < CSCREENMULTIPLAYER_DOWNLOAD_ATTEMPTS && !bDone && bFetched; ++nAttempt) {
            // Looked up again for each attempt, so a repeated request goes to whoever is host at
            // that moment.
            const int nHost = network.GetHostSlot();
            pApp->m_cTarsenMessage.SendCharacterDemand((SHORT)nSlot, FALSE, nHost);
            const DWORD nStart = Now();
            for (;;) {
                const DWORD nNow = Now();
                // A clock that went backwards counts as the attempt expired.
                if (nNow < nStart || nNow - nStart >= CSCREENMULTIPLAYER_DOWNLOAD_ATTEMPT_MS)
                    break;
                // Incoming traffic is handled before each pause, with the lock held; the lock is
                // released just for the pause itself.
                pApp->m_cTarsenMessage.PollPendingMessages();
                csLock.Unlock();
                WaitStep();
                csLock.Lock();
                if (!network.GetSessionOpen()) {
                    // A lost session ends all three loops through this flag. It also skips the
                    // branch below that closes the session, which is already closed.
                    bFetched = FALSE;
                    break;
                }
                CString sHost;
                if (network.GetHostPlayerName(sHost) &&
                    network.PeekSpecificMessage(sHost, MULTIROWS_TYPE_CHARACTER, MULTIROWS_SUBTYPE_CHARACTER_DATA)) {
                    DWORD nSize = 0;
                    BYTE* pMessage = network.FetchSpecificMessage(sHost, MULTIROWS_TYPE_CHARACTER,
                                                                  MULTIROWS_SUBTYPE_CHARACTER_DATA, nSize);
                    // An attempt counts as done when a buffer was really obtained; after an empty
                    // fetch the loop keeps waiting until the attempt expires.
                    if (pMessage != nullptr) {
                        pApp->m_cTarsenMessage.OnCharacterData(network.GetHostSlot(), pMessage, nSize);
                        delete[] pMessage;
                        bDone = TRUE;
                        break;
                    }
                }
            }
        }
        // Reached when all attempts for one slot ran out while the session stayed open. A partly
        // loaded party is not accepted: the session is closed and the remaining slots are not
        // requested.
        if (bFetched && !bDone) {
            LogPrintf("Multiplayer: the host sent no character for slot %d; leaving the session\n", nSlot);
            network.CloseSession(TRUE);
            bFetched = FALSE;
        }
    }
    // Another pop-up may have come on top while the lock was released, so the notice is dismissed
    // just when it is still the top one.
    if (GetTopPopup() != nullptr && GetTopPopup()->m_nID == CSCREENMULTIPLAYER_WAIT_PANEL)
        DismissPopup();
    if (pMode != nullptr)
        pMode->m_bPointerEnabled = TRUE;
    if (!bFetched) {
        // The switch takes the engine lock: this screen's lock is let go first.
        csLock.Unlock();
        LeaveForConnectionScreen();
        // Taken again because the caller still counts on holding the lock after a failure.
        csLock.Lock();
        return FALSE;
    }
    LogPrintf("Multiplayer screen: the host's character slots are here\n");
    AppendStatusLine(CSCREENMULTIPLAYER_STRREF_DOWNLOADED);
    // Announced last, after every slot has been answered, so the player is not reported ready with
    // characters still on the way.
    settings.SetPlayerReady(network.m_nLocalPlayerId.load(), TRUE, TRUE);
    return TRUE;
}
