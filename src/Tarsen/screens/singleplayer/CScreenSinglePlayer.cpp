// The single-player party screen: its slots, its pop-ups and its keys. The summary pop-up's
// text is CCharacterSummary's; the factory's rows are CScreenSinglePlayer_Controls.cpp.
#include "Tarsen/screens/singleplayer/CScreenSinglePlayer.h"
#include "Tarsen/TarsenSounds.h"

#include <algorithm>

#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/creatures/CGameSprite.h"
#include "Tarsen/game/COrvGame.h"
#include "Tarsen/messages/CChatBuffer.h"
#include "Tarsen/objects/CGameObjectArray.h"
#include "Tarsen/screens/CCharacterSummary.h"
#include "Tarsen/screens/createchar/CScreenCreateChar.h"
#include "Tarsen/screens/multiplayer/CScreenMultiPlayer.h"
#include "Tarsen/screens/start/CScreenStart.h"
#include "Tarsen/screens/world/CScreenWorld.h"
#include "Tarsen/ui/COrvCursor.h"
#include "Tarsen/ui/CUIControlButton.h"
#include "Tarsen/ui/CUIControlButtonPortrait.h"
#include "Tarsen/ui/CUIControlEdit.h"
#include "Tarsen/ui/CUIControlLabel.h"
#include "Tarsen/ui/CUIControlScrollBar.h"
#include "Tarsen/ui/CUIControlTextDisplay.h"
#include "Tarsen/ui/CUIPanel.h"
#include "Tarsen/TarsenScreens.h"
#include "platform/CCriticalSectionGuard.h"
#include "platform/Log.h"
#include "platform/VirtualKeys.h"
#include "sarnic/core/SnUtil.h"
#include "sarnic/sound/CTlkString.h"
#include "sarnic/video/CVidMode.h"

namespace {

constexpr LPCSTR PARTYSCREEN_PANEL_FILE = "GUISP";
constexpr BYTE PARTYSCREEN_NO_REPEAT = 255;
constexpr int PARTYSCREEN_MESSAGE_CHANNEL = 0;
// CheckPanels writes its per-slot ranges as + 5, six controls each, so a change to this count has
// to be carried there too.
constexpr int PARTYSCREEN_SLOTS = CORVGAME_MAXCHARACTERS;
// The popped-up panels and the message pop-ups among them.
constexpr DWORD PARTYSCREEN_POPUPS[] = {
    CSCREENSINGLEPLAYER_SLOT_PANEL,       CSCREENSINGLEPLAYER_SUMMARY_PANEL, CSCREENSINGLEPLAYER_MESSAGE_PANEL,
    CSCREENSINGLEPLAYER_ONE_BUTTON_PANEL, CSCREENSINGLEPLAYER_TWO_BUTTON_PANEL, CSCREENSINGLEPLAYER_PARTY_PANEL,
};
// The reputation a new party starts from until its first character sets it.
constexpr LONG PARTYSCREEN_REPUTATION_UNSET = -1;

// The keys the chat edit needs, with the repeat delays (0 the system's, 255 none).
struct CPartyScreenKeyRange {
    // Both ends belong to the range, so a single key has nFirst equal to nLast.
    BYTE nFirst, nLast, nDelay;
};
// The ranges add up to 90 keys, for instance 9 for '1' to '9', 26 for the letters and 28 from
// VK_NUMPAD0 to 123. CSCREENSINGLEPLAYER_NUM_KEYS has to change with them, because the constructor
// asserts that the two agree.
constexpr CPartyScreenKeyRange PARTYSCREEN_KEYS[] = {
    {VK_ESCAPE, VK_ESCAPE, PARTYSCREEN_NO_REPEAT}, {'1', '9', 0}, {'0', '0', 0},
    {VK_SPACE, VK_SPACE, PARTYSCREEN_NO_REPEAT},   {'A', 'Z', 0}, {VK_BACK, VK_BACK, 0},
    {VK_END, VK_HOME, PARTYSCREEN_NO_REPEAT},      {VK_LEFT, VK_DOWN, 0},
    {VK_SNAPSHOT, VK_INSERT, PARTYSCREEN_NO_REPEAT}, {VK_DELETE, VK_DELETE, 0},
    {VK_NUMPAD0, 123, PARTYSCREEN_NO_REPEAT},   {VK_NUMLOCK, VK_NUMLOCK, PARTYSCREEN_NO_REPEAT},
    {VK_RETURN, VK_RETURN, PARTYSCREEN_NO_REPEAT}, {192, 192, 0}, {189, 189, 0}, {187, 187, 0}, {219, 219, 0},
    {221, 221, 0}, {220, 220, 0}, {186, 186, 0}, {222, 222, 0}, {188, 188, 0}, {190, 190, 0}, {191, 191, 0},
    {VK_TAB, VK_TAB, PARTYSCREEN_NO_REPEAT},
};

// The buttons a message pop-up labels: panel 5 one, 6 none, 7 two.
int PartyScreenPopupButtons(DWORD nPanelId)
{
    // OnPopupSummoned passes on just the panels from the one-button to the two-button one, so the
    // default is reached only if another caller or a new panel id turns up.
    switch (nPanelId) {
    case CSCREENSINGLEPLAYER_ONE_BUTTON_PANEL:
        return 1;
    case CSCREENSINGLEPLAYER_MESSAGE_PANEL:
        return 0;
    case CSCREENSINGLEPLAYER_TWO_BUTTON_PANEL:
        return 2;
    default:
        SN_ASSERT(FALSE, "FALSE");
        return 0;
    }
}

CMultiplayerSettings* PartySettings()
{
    // The settings are a member of the game, so the pointer is null without a game and must not be
    // kept beyond the game's life.
    COrvGame* pGame = Game();
    return pGame != nullptr ? &pGame->m_cMultiplayerSettings : nullptr;
}

} // namespace

CScreenSinglePlayer::CScreenSinglePlayer()
{
    int nKey = 0;
    // n is an int so that a range ending at 255 would still finish, where a BYTE would wrap to 0.
    // The test on nKey keeps the writes inside m_aKeys.
    for (const CPartyScreenKeyRange& range : PARTYSCREEN_KEYS)
        for (int n = range.nFirst; n <= range.nLast && nKey < CSCREENSINGLEPLAYER_NUM_KEYS; ++n)
            m_aKeys[nKey++] = CKeyInfo((BYTE)n, range.nDelay, 0);
    // Fewer keys than the array holds would leave entries at the end unset, and this stops that.
    SN_ASSERT(nKey == CSCREENSINGLEPLAYER_NUM_KEYS, "FALSE");
    SelectVideoMode(0);
}

CScreenSinglePlayer::~CScreenSinglePlayer() = default;

void CScreenSinglePlayer::PlayInterfaceSound(const CResRef& sound)
{
    PlayGUISound(sound);
}

int CScreenSinglePlayer::LocalPlayerSlot() const
{
    if (g_pTarsenSarnic == nullptr)
        return -1;
    const CNetwork& network = g_pTarsenSarnic->cNetwork;
    // The place is looked up again on each call from the current player id, so the callers compare
    // slot ownership against the present state of the network.
    return network.FindPlayerLocationByID(network.m_nLocalPlayerId.load(), TRUE);
}

CUIControlTextDisplay* CScreenSinglePlayer::GetStatusText() const
{
    CUIPanel* pPanel = m_cUIManager.GetPanel(CSCREENSINGLEPLAYER_MAIN_PANEL);
    // The cast gives null for a missing control or one of another type, so callers test the result
    // before they write text.
    return pPanel != nullptr ? dynamic_cast<CUIControlTextDisplay*>(pPanel->GetControl(CSCREENSINGLEPLAYER_STATUS_TEXT))
                             : nullptr;
}

// Checks once that the controls named below exist and logs the first one missing. OnInitialize
// keeps the answer in m_bPanelsFound, and later code relies on it where it uses a panel or control
// without a null test, as UpdateCharacterSlot does with the name button.
BOOL CScreenSinglePlayer::CheckPanels()
{
    struct CNeeded {
        DWORD nPanel, nFirst, nLast;
    };
    // Every control the screen's operations name, by panel.
    const CNeeded aNeeded[] = {
        {CSCREENSINGLEPLAYER_MAIN_PANEL, CSCREENSINGLEPLAYER_READY, CSCREENSINGLEPLAYER_READY + 5},
        {CSCREENSINGLEPLAYER_MAIN_PANEL, CSCREENSINGLEPLAYER_PORTRAIT, CSCREENSINGLEPLAYER_PORTRAIT + 5},
        {CSCREENSINGLEPLAYER_MAIN_PANEL, CSCREENSINGLEPLAYER_NAME, CSCREENSINGLEPLAYER_NAME + 5},
        {CSCREENSINGLEPLAYER_MAIN_PANEL, CSCREENSINGLEPLAYER_NAME_LABEL, CSCREENSINGLEPLAYER_NAME_LABEL + 5},
        {CSCREENSINGLEPLAYER_MAIN_PANEL, CSCREENSINGLEPLAYER_STATUS_TEXT, CSCREENSINGLEPLAYER_CHAT_EDIT},
        {CSCREENSINGLEPLAYER_MAIN_PANEL, CSCREENSINGLEPLAYER_DONE, CSCREENSINGLEPLAYER_DONE},
        {CSCREENSINGLEPLAYER_MAIN_PANEL, CSCREENSINGLEPLAYER_QUIT, CSCREENSINGLEPLAYER_QUIT},
        {CSCREENSINGLEPLAYER_MAIN_PANEL, CSCREENSINGLEPLAYER_FORMATION, CSCREENSINGLEPLAYER_FORMATION},
        {CSCREENSINGLEPLAYER_SLOT_PANEL, CSCREENSINGLEPLAYER_CREATE, CSCREENSINGLEPLAYER_CREATE},
        {CSCREENSINGLEPLAYER_SLOT_PANEL, CSCREENSINGLEPLAYER_DELETE, CSCREENSINGLEPLAYER_SLOT_CANCEL},
        {CSCREENSINGLEPLAYER_ONE_BUTTON_PANEL, 0, 1},
        {CSCREENSINGLEPLAYER_MESSAGE_PANEL, 0, 0},
        {CSCREENSINGLEPLAYER_TWO_BUTTON_PANEL, 0, 2},
        {CSCREENSINGLEPLAYER_SUMMARY_PANEL, CSCREENSINGLEPLAYER_SUMMARY_DONE, CSCREENSINGLEPLAYER_SUMMARY_SCROLLBAR},
        {CSCREENSINGLEPLAYER_PARTY_PANEL, 0, CSCREENSINGLEPLAYER_PARTY_SCROLLBAR},
        {CSCREENSINGLEPLAYER_PARTY_PANEL, CSCREENSINGLEPLAYER_PARTY_DONE, CSCREENSINGLEPLAYER_PARTY_MODIFY},
    };
    for (const CNeeded& needed : aNeeded) {
        CUIPanel* pPanel = m_cUIManager.GetPanel(needed.nPanel);
        if (pPanel == nullptr) {
            LogPrintf("%s: panel %u is missing; the party screen cannot be shown\n", PARTYSCREEN_PANEL_FILE,
                      needed.nPanel);
            return FALSE;
        }
        // The last id is included: a range from CSCREENSINGLEPLAYER_READY to + 5 tests six
        // controls, and a range of 0 to 0 tests one.
        for (DWORD nId = needed.nFirst; nId <= needed.nLast; ++nId)
            if (pPanel->GetControl(nId) == nullptr) {
                LogPrintf("%s: panel %u has no control %u; the party screen cannot be shown\n", PARTYSCREEN_PANEL_FILE,
                          needed.nPanel, nId);
                return FALSE;
            }
    }
    return TRUE;
}

void CScreenSinglePlayer::OnInitialize()
{
    LoadMenuPanels(CResRef(PARTYSCREEN_PANEL_FILE));
    // No scroll bar takes the wheel until UpdateMainPanel or the summary pop-up sets one from the
    // panels just loaded.
    m_pWheelScrollBar = nullptr;
    m_bPanelsFound = CheckPanels();
    // This runs before the early return, so the pop-ups found start disabled even when another
    // panel is missing.
    for (DWORD nId : PARTYSCREEN_POPUPS)
        if (CUIPanel* pPanel = m_cUIManager.GetPanel(nId)) {
            pPanel->SetEnabled(FALSE);
            pPanel->SetInactiveRender(FALSE);
        }
    if (!m_bPanelsFound)
        return;
    struct CLabel {
        DWORD nPanel, nControl, nText;
    };
    const CLabel aLabels[] = {
        {CSCREENSINGLEPLAYER_MAIN_PANEL, CSCREENSINGLEPLAYER_DONE, CSCREENSINGLEPLAYER_STRREF_DONE},
        {CSCREENSINGLEPLAYER_MAIN_PANEL, CSCREENSINGLEPLAYER_QUIT, CSCREENSINGLEPLAYER_STRREF_QUIT},
        {CSCREENSINGLEPLAYER_MAIN_PANEL, CSCREENSINGLEPLAYER_FORMATION, CSCREENSINGLEPLAYER_STRREF_FORMATION},
        {CSCREENSINGLEPLAYER_SLOT_PANEL, CSCREENSINGLEPLAYER_CREATE, CSCREENSINGLEPLAYER_STRREF_CREATE},
        {CSCREENSINGLEPLAYER_SLOT_PANEL, CSCREENSINGLEPLAYER_DELETE, CSCREENSINGLEPLAYER_STRREF_DELETE},
        {CSCREENSINGLEPLAYER_SLOT_PANEL, CSCREENSINGLEPLAYER_SLOT_CANCEL, CSCREENSINGLEPLAYER_STRREF_CANCEL},
        {CSCREENSINGLEPLAYER_SUMMARY_PANEL, CSCREENSINGLEPLAYER_SUMMARY_DONE, CSCREENSINGLEPLAYER_STRREF_DONE},
        {CSCREENSINGLEPLAYER_PARTY_PANEL, CSCREENSINGLEPLAYER_PARTY_DONE, CSCREENSINGLEPLAYER_STRREF_DONE},
        {CSCREENSINGLEPLAYER_PARTY_PANEL, CSCREENSINGLEPLAYER_PARTY_CANCEL, CSCREENSINGLEPLAYER_STRREF_CANCEL},
        {CSCREENSINGLEPLAYER_PARTY_PANEL, CSCREENSINGLEPLAYER_PARTY_MODIFY, CSCREENSINGLEPLAYER_STRREF_MODIFY},
    };
    // The panel pointer is used without a test because CheckPanels has found these four panels; a
    // label on a further panel needs a row in its table as well. A control that is not a button is
    // passed over.
    for (const CLabel& label : aLabels)
        if (auto* pButton = dynamic_cast<CUIControlButton*>(m_cUIManager.GetPanel(label.nPanel)->GetControl(label.nControl)))
            pButton->SetText(FetchString(label.nText));
}

void CScreenSinglePlayer::OnActivate()
{
    CTarsenSarnic* pApp = g_pTarsenSarnic;
    const BOOL bDouble = pApp != nullptr && pApp->m_bDoubleSize1;
    m_fontKorvas.SetResRef(CResRef("KORVAS"), bDouble, TRUE);
    m_fontStoneSmall.SetResRef(CResRef("STONESML"), bDouble, TRUE);
    m_fontTool.SetResRef(CResRef("TOOLFONT"), bDouble, TRUE);
    m_fontKorvas.Load3d();
    m_fontStoneSmall.Load3d();
    m_fontTool.Load3d();
    UpdateCursorShape(0);
    // UpdateReadyButtons asserts that the mode is formation or view, so the mode is tested before
    // the call.
    if (m_bPanelsFound && (m_nScreenMode == CSCREENSINGLEPLAYER_MODE_FORMATION ||
                           m_nScreenMode == CSCREENSINGLEPLAYER_MODE_VIEW))
        UpdateReadyButtons();
    if (pApp != nullptr && pApp->m_pCursor != nullptr)
        pApp->m_pCursor->SetCursor(0, FALSE);
    m_cUIManager.InvalidateRect(nullptr);
    // What follows offers the stored parties, which makes sense only while a party is being
    // formed.
    if (m_nScreenMode != CSCREENSINGLEPLAYER_MODE_FORMATION)
        return;
    // A cancelled creation comes back to the slots, not to the parties.
    if (m_bSuppressPartyPopup) {
        // The flag works once: the next activation in formation mode may offer the parties again.
        m_bSuppressPartyPopup = 0;
        return;
    }
    CMultiplayerSettings* pSettings = PartySettings();
    // Without settings this starts false, which skips the loop and the pop-up. With them, one slot
    // that is not empty ends the loop, so a party already begun is not interrupted by the offer.
    BOOL bAllEmpty = pSettings != nullptr;
    for (int nSlot = 0; bAllEmpty && nSlot < PARTYSCREEN_SLOTS; ++nSlot)
        bAllEmpty = pSettings->GetCharacterStatus(nSlot) == CMultiplayerSettings::STATUS_EMPTY;
    // CountParties stands last so that the parties are counted only when the other conditions
    // hold.
    if (m_bPanelsFound && bAllEmpty && GetTopPopup() == nullptr && CountParties() > 0)
        SummonPopup(CSCREENSINGLEPLAYER_PARTY_PANEL);
}

void CScreenSinglePlayer::OnDeactivate()
{
    m_fontKorvas.Unload3d();
    m_fontStoneSmall.Unload3d();
    m_fontTool.Unload3d();
    // Input capture is given up with the screen, so no control here still holds it while another
    // screen is shown.
    m_cUIManager.ReleaseCapture();
}

void CScreenSinglePlayer::OnDestroy()
{
    // The list of open pop-ups is emptied before the panels go, so it does not outlast what it
    // refers to.
    m_aPopups.clear();
    m_cUIManager.Unload();
}

void CScreenSinglePlayer::OnLeave()
{
    // Pop-ups are closed on the way out, so the screen has none open when it is entered again.
    DismissAllPopups();
    if (CTarsenSarnic* pApp = g_pTarsenSarnic) {
        // Section and position are read one after the other from the mixer and kept in the
        // application, so the place in the music survives the change of screen.
        pApp->m_nLoadMusicSection = pApp->cSoundMixer.GetMusicSection();
        pApp->m_nLoadMusicPosition = pApp->cSoundMixer.GetMusicPosition();
    }
}

void CScreenSinglePlayer::UpdateStatusText(LONG nMode)
{
    CMultiplayerSettings* pSettings = PartySettings();
    CUIControlTextDisplay* pText = GetStatusText();
    // The waiting line appears only in formation mode while the settings do not yet allow input.
    // The text goes through "%s", so a percent sign in it is not taken as a format.
    if (nMode == CSCREENSINGLEPLAYER_MODE_FORMATION && pSettings != nullptr && pText != nullptr &&
        !pSettings->GetArbitrationLockAllowInput())
        DisplayTextFormat(pText, "%s", FetchString(CSCREENSINGLEPLAYER_STRREF_WAITING).GetString());
}

void CScreenSinglePlayer::UpdateReadyButtons()
{
    // Whatever its name says, this works on the character names: formation mode shows the six
    // clickable name buttons, view mode the plain labels in their place.
    SN_ASSERT(m_nScreenMode == CSCREENSINGLEPLAYER_MODE_FORMATION || m_nScreenMode == CSCREENSINGLEPLAYER_MODE_VIEW,
              "FALSE");
    CUIPanel* pPanel = m_cUIManager.GetPanel(CSCREENSINGLEPLAYER_MAIN_PANEL);
    if (!m_bPanelsFound || pPanel == nullptr)
        return;
    const BOOL bButtons = m_nScreenMode == CSCREENSINGLEPLAYER_MODE_FORMATION;
    for (DWORD nSlot = 0; nSlot < PARTYSCREEN_SLOTS; ++nSlot) {
        pPanel->ShowControl(CSCREENSINGLEPLAYER_NAME + nSlot, bButtons);
        pPanel->ShowControl(CSCREENSINGLEPLAYER_NAME_LABEL + nSlot, !bButtons);
    }
}

void CScreenSinglePlayer::UpdateMainPanel()
{
    CUIPanel* pPanel = m_cUIManager.GetPanel(CSCREENSINGLEPLAYER_MAIN_PANEL);
    if (!m_bPanelsFound || pPanel == nullptr)
        return;
    // The summary pop-up points the wheel at its own scroll bar. OnAsyncTick calls this method
    // only when no pop-up is open, so here the wheel goes back to the status text.
    m_pWheelScrollBar = dynamic_cast<CUIControlScrollBar*>(pPanel->GetControl(CSCREENSINGLEPLAYER_STATUS_SCROLLBAR));
    for (int nSlot = 0; nSlot < PARTYSCREEN_SLOTS; ++nSlot)
        UpdateCharacterSlot(nSlot);
    if (auto* pFormation = dynamic_cast<CUIControlButton*>(pPanel->GetControl(CSCREENSINGLEPLAYER_FORMATION)))
        pFormation->SetEnabled(IsFormationEnabled());
    // Both parts must hold: outside formation and view mode the button stays disabled, whatever
    // IsDoneEnabled says.
    if (auto* pDone = dynamic_cast<CUIControlButton*>(pPanel->GetControl(CSCREENSINGLEPLAYER_DONE)))
        pDone->SetEnabled((m_nScreenMode == CSCREENSINGLEPLAYER_MODE_FORMATION ||
                           m_nScreenMode == CSCREENSINGLEPLAYER_MODE_VIEW) &&
                          IsDoneEnabled());
    // The chat lines the buffer has gained since the last pass; they go to the log as well, once,
    // as on the multiplayer screen.
    if (CUIControlTextDisplay* pText = GetStatusText())
        if (g_pTarsenSarnic != nullptr) {
            CChatBuffer& chat = g_pTarsenSarnic->m_cTarsenMessage.m_chatBuffer;
            const DWORD nBefore = m_nChatShown;
            m_nChatShown = chat.UpdateTextDisplay(pText, m_nChatShown);
            const int nNew =
                m_nChatShown > nBefore ? (int)std::min<DWORD>(m_nChatShown - nBefore, (DWORD)chat.GetCount()) : 0;
            for (int i = chat.GetCount() - nNew; i < chat.GetCount(); ++i)
                LogPrintf("Party screen: chat \"%s\"\n", chat.GetLine(i).GetString());
        }
}

// Brings one slot's name and portrait up to date with the settings. It runs for each slot on a
// tick without a pop-up, so it must cope with a slot in whatever state it finds.
void CScreenSinglePlayer::UpdateCharacterSlot(int nCharacterSlot)
{
    SN_ASSERT(0 <= nCharacterSlot && nCharacterSlot < CORVGAME_MAXCHARACTERS,
              "0 <= nCharacterSlot && nCharacterSlot < CORVGAME_MAXCHARACTERS");
    CUIPanel* pPanel = m_cUIManager.GetPanel(CSCREENSINGLEPLAYER_MAIN_PANEL);
    CMultiplayerSettings* pSettings = PartySettings();
    if (!m_bPanelsFound || pPanel == nullptr || pSettings == nullptr)
        return;
    const BYTE nStatus = pSettings->GetCharacterStatus(nCharacterSlot);
    const LONG nObjectId = Game()->GetCharacterId(nCharacterSlot);
    // A present character may not have an object yet; until its id differs from -1 the slot counts
    // as not filled and no card is read, which leaves the name and portrait empty.
    const BOOL bFilled = nStatus == CMultiplayerSettings::STATUS_PRESENT && nObjectId != -1;
    CString sName;
    CResRef portrait;
    if (bFilled)
        Game()->ReadCharacterCard(nObjectId, CSCREENSINGLEPLAYER_STRREF_NO_ACCESS, sName, portrait);
    // The cast is unchecked and the pointer is used below without a test; both rest on CheckPanels
    // having found the name buttons.
    auto* pButton = static_cast<CUIControlButton*>(pPanel->GetControl(CSCREENSINGLEPLAYER_NAME + (DWORD)nCharacterSlot));
    auto* pLabel = dynamic_cast<CUIControlLabel*>(
        pPanel->GetControl(CSCREENSINGLEPLAYER_NAME_LABEL + (DWORD)nCharacterSlot));
    const BOOL bInput = pSettings->GetArbitrationLockAllowInput();
    // The state is noted before ShowControl can change it, so the test further down can tell
    // whether button and label have changed places.
    const BOOL bButtonWasShown = pButton->m_bActive;
    if (bInput) {
        const BOOL bButtons = m_nScreenMode == CSCREENSINGLEPLAYER_MODE_FORMATION;
        pPanel->ShowControl(CSCREENSINGLEPLAYER_NAME + (DWORD)nCharacterSlot, bButtons);
        pPanel->ShowControl(CSCREENSINGLEPLAYER_NAME_LABEL + (DWORD)nCharacterSlot, !bButtons);
        if (bButtons) {
            pButton->m_nTextFlags |= CUICONTROLBUTTON_TEXT_AS_GIVEN;
            // A slot being created, or present without an object, shows an empty button here
            // because sName was not filled; only the label in the other branch has texts for those
            // states.
            pButton->SetText(nStatus == CMultiplayerSettings::STATUS_EMPTY
                                 ? FetchString(CSCREENSINGLEPLAYER_STRREF_EMPTY_BUTTON)
                                 : sName);
        } else if (pLabel != nullptr) {
            // 0 means that no fixed text applies and the name is shown. The order matters: a slot
            // being created is not filled either, so testing !bFilled first would give it the
            // pending text.
            DWORD nText = 0;
            if (nStatus == CMultiplayerSettings::STATUS_EMPTY)
                nText = CSCREENSINGLEPLAYER_STRREF_EMPTY_LABEL;
            else if (nStatus == CMultiplayerSettings::STATUS_CREATING)
                nText = CSCREENSINGLEPLAYER_STRREF_CREATING;
            else if (!bFilled)
                nText = CSCREENSINGLEPLAYER_STRREF_PENDING;
            pLabel->SetText(nText != 0 ? FetchString(nText) : sName);
        }
        // Redrawing is asked for only on a real change, since this runs on tick after tick.
        if (pButton->m_bActive != bButtonWasShown) {
            pButton->Invalidate();
            if (pLabel != nullptr)
                pLabel->Invalidate();
        }
    } else {
        // While input is not allowed, both the button and the label are emptied and hidden, so no
        // old name shows when they return.
        pButton->SetText(CString());
        if (pLabel != nullptr)
            pLabel->SetText(CString());
        pPanel->ShowControl(CSCREENSINGLEPLAYER_NAME + (DWORD)nCharacterSlot, FALSE);
        pPanel->ShowControl(CSCREENSINGLEPLAYER_NAME_LABEL + (DWORD)nCharacterSlot, FALSE);
    }
    if (auto* pPortrait = dynamic_cast<CUIControlButtonPortrait*>(
            pPanel->GetControl(CSCREENSINGLEPLAYER_PORTRAIT + (DWORD)nCharacterSlot))) {
        pPortrait->SetEnabled(CanViewCharacter(nCharacterSlot));
        // The portrait is cleared while input is locked or the slot is not filled, so it does not
        // keep the picture of a character that has left.
        pPortrait->SetPortrait(bInput && bFilled ? portrait : CResRef());
    }
}

BOOL CScreenSinglePlayer::CanViewCharacter(int nCharacterSlot)
{
    CMultiplayerSettings* pSettings = PartySettings();
    // The order of the tests matters: non-null settings mean there is a game, so Game() can be
    // used in the last test. This is the same condition UpdateCharacterSlot calls filled, plus the
    // permission for input.
    return pSettings != nullptr && pSettings->GetArbitrationLockAllowInput() &&
           pSettings->GetCharacterStatus(nCharacterSlot) == CMultiplayerSettings::STATUS_PRESENT &&
           Game()->GetCharacterId(nCharacterSlot) != -1;
}

void CScreenSinglePlayer::ViewCharacter(int nCharacterSlot)
{
    // Tested again here, as the slot may have changed since the portrait was last enabled.
    if (!CanViewCharacter(nCharacterSlot))
        return;
    CCriticalSectionGuard guard(m_cUIManager.m_csLock);
    // The slot is set before the pop-up is summoned because UpdateCharacterSummary reads it while
    // the pop-up is being set up.
    m_nSummarySlot = nCharacterSlot;
    SummonPopup(CSCREENSINGLEPLAYER_SUMMARY_PANEL);
}

void CScreenSinglePlayer::UpdateSlotPopup()
{
    SN_ASSERT(0 <= m_nCharacterSlot && m_nCharacterSlot < CORVGAME_MAXCHARACTERS,
              "0 <= nCharacterSlot && nCharacterSlot < CORVGAME_MAXCHARACTERS");
    CUIPanel* pPanel = m_cUIManager.GetPanel(CSCREENSINGLEPLAYER_SLOT_PANEL);
    CMultiplayerSettings* pSettings = PartySettings();
    if (!m_bPanelsFound || pPanel == nullptr || pSettings == nullptr)
        return;
    // A slot belongs to this player when its controlling player is the local one; other slots can
    // be opened but offer neither create nor delete.
    const BOOL bOwn = pSettings->GetCharacterControlledByPlayer(m_nCharacterSlot) == LocalPlayerSlot();
    const BOOL bFormation = m_nScreenMode == CSCREENSINGLEPLAYER_MODE_FORMATION;
    const BYTE nStatus = pSettings->GetCharacterStatus(m_nCharacterSlot);
    const BOOL bFilled = nStatus == CMultiplayerSettings::STATUS_PRESENT && Game()->GetCharacterId(m_nCharacterSlot) != -1;
    // Create needs an empty slot and delete a present character with an object, so the two are not
    // enabled together. In view mode both are off.
    if (auto* pCreate = dynamic_cast<CUIControlButton*>(pPanel->GetControl(CSCREENSINGLEPLAYER_CREATE)))
        pCreate->SetEnabled(bFormation && bOwn && nStatus == CMultiplayerSettings::STATUS_EMPTY);
    if (auto* pDelete = dynamic_cast<CUIControlButton*>(pPanel->GetControl(CSCREENSINGLEPLAYER_DELETE)))
        pDelete->SetEnabled(bFormation && bOwn && bFilled);
}

BOOL CScreenSinglePlayer::IsFormationEnabled() const
{
    const CMultiplayerSettings* pSettings = PartySettings();
    return m_nScreenMode == CSCREENSINGLEPLAYER_MODE_VIEW && pSettings != nullptr &&
           pSettings->GetArbitrationLockAllowInput();
}

void CScreenSinglePlayer::RequestPartyFormation()
{
    COrvGame* pGame = Game();
    // The button's own condition is tested again, so a call that arrives after the state has
    // changed has no effect.
    if (!IsFormationEnabled() || pGame == nullptr)
        return;
    DWORD nReason = 0xFFFFFFFF;
    // Forming a party depends on the game being in a state that could be saved. nReason receives
    // the cause of a refusal, but the pop-up below shows the same text whatever it is.
    if (pGame->CanSaveGame(nReason, 0, 0)) {
        pGame->UpdateSettingsArea();
        // The screen mode is not changed here. OnAsyncTick sees the lock status on a later pass
        // and moves from view to formation mode then.
        pGame->m_cMultiplayerSettings.SetArbitrationLockStatus(1, 0);
        return;
    }
    CCriticalSectionGuard guard(m_cUIManager.m_csLock);
    // The prompt kind, text and label are set before SummonPopup because ResetPopup reads the text
    // and labels while the pop-up is being set up. With this kind, button 0 just closes the
    // pop-up.
    m_nPromptKind = CSCREENSINGLEPLAYER_PROMPT_MESSAGE;
    m_nMessageText = CSCREENSINGLEPLAYER_STRREF_CANNOT_FORM;
    m_aMessageButtonLabels[0] = CSCREENSINGLEPLAYER_STRREF_DONE;
    SummonPopup(CSCREENSINGLEPLAYER_ONE_BUTTON_PANEL);
}

void CScreenSinglePlayer::ShowQuitPrompt()
{
    CCriticalSectionGuard guard(m_cUIManager.m_csLock);
    m_nPromptKind = CSCREENSINGLEPLAYER_PROMPT_QUIT;
    m_nMessageText = CSCREENSINGLEPLAYER_STRREF_QUIT_QUESTION;
    // The order of the labels is tied to OnPopupButtonClick, where button 0 of this prompt quits
    // and button 1 closes it.
    m_aMessageButtonLabels[0] = CSCREENSINGLEPLAYER_STRREF_QUIT;
    m_aMessageButtonLabels[1] = CSCREENSINGLEPLAYER_STRREF_CANCEL;
    SummonPopup(CSCREENSINGLEPLAYER_TWO_BUTTON_PANEL);
}

void CScreenSinglePlayer::OnReadyClick(int nCharacterSlot)
{
    CMultiplayerSettings* pSettings = PartySettings();
    SN_ASSERT(pSettings != nullptr, "pSettings != NULL");
    // A click flips the slot's ready state, so a second click takes the first one back.
    pSettings->SetCharacterReady(nCharacterSlot, !pSettings->GetCharacterReady(nCharacterSlot), TRUE);
}

void CScreenSinglePlayer::OnCharacterNameClick(int nCharacterSlot)
{
    CMultiplayerSettings* pSettings = PartySettings();
    if (pSettings == nullptr || nCharacterSlot < 0 || nCharacterSlot >= PARTYSCREEN_SLOTS)
        return;
    CCriticalSectionGuard guard(m_cUIManager.m_csLock);
    // Stored before the branch, because OnCreateClick and the slot pop-up both work on
    // m_nCharacterSlot and take no argument.
    m_nCharacterSlot = nCharacterSlot;
    // For an empty slot of the player's own, creating is the one thing the pop-up could offer, so
    // the click goes straight there.
    if (m_nScreenMode == CSCREENSINGLEPLAYER_MODE_FORMATION &&
        pSettings->GetCharacterControlledByPlayer(nCharacterSlot) == LocalPlayerSlot() &&
        pSettings->GetCharacterStatus(nCharacterSlot) == CMultiplayerSettings::STATUS_EMPTY) {
        OnCreateClick();
        return;
    }
    SummonPopup(CSCREENSINGLEPLAYER_SLOT_PANEL);
}

void CScreenSinglePlayer::OnCreateClick()
{
    CTarsenSarnic* pApp = g_pTarsenSarnic;
    CMultiplayerSettings* pSettings = PartySettings();
    if (pApp == nullptr || pSettings == nullptr || m_nCharacterSlot < 0 || m_nCharacterSlot >= PARTYSCREEN_SLOTS)
        return;
    CCriticalSection& csLock = m_cUIManager.m_csLock;
    CCriticalSectionGuard guard(csLock);
    // The slot pop-up's button may lag behind the settings, so the status is read again under the
    // lock.
    if (pSettings->GetCharacterStatus(m_nCharacterSlot) != CMultiplayerSettings::STATUS_EMPTY)
        return;
    // The slot is claimed by a signal and the status read back; if it did not become CREATING the
    // claim was not accepted and the screen stays as it is.
    pSettings->SignalCharacterStatus(m_nCharacterSlot, CMultiplayerSettings::SIGNAL_CREATING, TRUE);
    if (pSettings->GetCharacterStatus(m_nCharacterSlot) != CMultiplayerSettings::STATUS_CREATING)
        return;
    CScreenCreateChar* pCreateChar = OwnScreenOf<CScreenCreateChar>("pCreateChar != NULL");
    // The switch takes other screens' locks: this one is let go meanwhile.
    csLock.Unlock();
    // Called from the slot pop-up there is one to close; called directly from a name click there
    // may be none, and OnPopupDone asserts that there is.
    if (GetTopPopup() != nullptr)
        OnPopupDone();
    // Creation is set up for the slot before the switch, so the new screen is prepared when it
    // becomes active.
    pCreateChar->StartCreation(m_nCharacterSlot, 3);
    SwitchTo(pCreateChar);
    // Taken again so that the guard has a lock to release when it goes out of scope.
    csLock.Lock();
}

void CScreenSinglePlayer::OnDeleteClick()
{
    COrvGame* pGame = Game();
    if (pGame == nullptr || m_nCharacterSlot < 0 || m_nCharacterSlot >= PARTYSCREEN_SLOTS)
        return;
    CMultiplayerSettings& settings = pGame->m_cMultiplayerSettings;
    CCriticalSection& csLock = m_cUIManager.m_csLock;
    CCriticalSectionGuard guard(csLock);
    // The id is fetched before the removal is signalled and kept for DropCharacter, which runs
    // when the slot already counts as empty.
    const LONG nObjectId = pGame->GetCharacterId(m_nCharacterSlot);
    if (settings.GetCharacterStatus(m_nCharacterSlot) != CMultiplayerSettings::STATUS_PRESENT || nObjectId == -1)
        return;
    settings.SignalCharacterStatus(m_nCharacterSlot, CMultiplayerSettings::SIGNAL_REMOVED, TRUE);
    // If the slot did not become empty the removal was not accepted, and the object must stay in
    // the game.
    if (settings.GetCharacterStatus(m_nCharacterSlot) != CMultiplayerSettings::STATUS_EMPTY)
        return;
    // The object table is taken below: this lock is let go meanwhile.
    csLock.Unlock();
    if (GetTopPopup() != nullptr)
        OnPopupDone();
    // Slot 0 is the one tied to the party's reputation: removing slot 3 leaves the reputation
    // alone, removing slot 0 puts it back to -1.
    if (m_nCharacterSlot == 0)
        pGame->SetReputationLevel(PARTYSCREEN_REPUTATION_UNSET, FALSE);
    pGame->DropCharacter(m_nCharacterSlot, nObjectId);
    // Locked again for the guard, whose destructor unlocks it once more.
    csLock.Lock();
}

void CScreenSinglePlayer::EnableMainPanel(BOOL bEnable)
{
    if (CUIPanel* pPanel = m_cUIManager.GetPanel(CSCREENSINGLEPLAYER_MAIN_PANEL))
        pPanel->SetActive(bEnable);
    EnableMenuBorders(bEnable, TRUE);
}

CUIPanel* CScreenSinglePlayer::PopupPanel(DWORD nPanelId)
{
    SN_ASSERT(nPanelId == CSCREENSINGLEPLAYER_SLOT_PANEL ||
                  (nPanelId >= CSCREENSINGLEPLAYER_ONE_BUTTON_PANEL && nPanelId <= CSCREENSINGLEPLAYER_SUMMARY_PANEL) ||
                  nPanelId == CSCREENSINGLEPLAYER_PARTY_PANEL,
              "FALSE");
    // Null after a failed CheckPanels, so no pop-up panel is handed out while controls may be
    // missing.
    return m_bPanelsFound ? m_cUIManager.GetPanel(nPanelId) : nullptr;
}

void CScreenSinglePlayer::ReleasePopupInput(BOOL bSummon, CUIPanel* pLeft, CUIPanel* pTaking)
{
    // A new pop-up takes input away from whatever held it. Closing one releases only what the
    // closed panel held, so a capture elsewhere is left in place.
    if (bSummon)
        m_cUIManager.ReleaseCapture();
    else
        ReleaseCaptureOf(pLeft);
}

void CScreenSinglePlayer::OnPopupSummoned(CUIPanel* pPanel)
{
    const DWORD nPanelId = pPanel->m_nID;
    if (m_nScreenMode == CSCREENSINGLEPLAYER_MODE_FORMATION || m_nScreenMode == CSCREENSINGLEPLAYER_MODE_VIEW)
        UpdateReadyButtons();
    // The ids from the one-button to the two-button panel must stay consecutive; the panel without
    // buttons lies between them and is filled by ResetPopup too.
    if (nPanelId >= CSCREENSINGLEPLAYER_ONE_BUTTON_PANEL && nPanelId <= CSCREENSINGLEPLAYER_TWO_BUTTON_PANEL)
        ResetPopup(pPanel);
    else if (nPanelId == CSCREENSINGLEPLAYER_SUMMARY_PANEL) {
        // The wheel scrolls the summary while it is open; UpdateMainPanel takes it back once no
        // pop-up is left.
        m_pWheelScrollBar =
            dynamic_cast<CUIControlScrollBar*>(pPanel->GetControl(CSCREENSINGLEPLAYER_SUMMARY_SCROLLBAR));
        UpdateCharacterSummary();
    } else if (nPanelId == CSCREENSINGLEPLAYER_PARTY_PANEL) {
        // The list starts from the top each time it is summoned, and the parties are counted again
        // because saves may have come or gone since.
        m_nPartyTop = 0;
        m_nPartyRow = 0;
        m_nPartyShown = -1;
        m_nPartyCount = CountParties();
    }
}

void CScreenSinglePlayer::OnPopupShown(CUIPanel* pPanel)
{
    // A pop-up needs the same refresh whether it has just appeared or come back from under another
    // one.
    OnPopupUncovered(pPanel);
    LogPrintf("Party screen: pop-up %u\n", pPanel->m_nID);
}

void CScreenSinglePlayer::OnPopupDismissed(CUIPanel* pPanel)
{
    LogPrintf("Party screen: pop-up %u closed\n", pPanel->m_nID);
}

void CScreenSinglePlayer::OnPopupUncovered(CUIPanel* pPanel)
{
    // Message pop-ups keep what ResetPopup gave them when summoned, so they need no refresh here.
    if (pPanel->m_nID == CSCREENSINGLEPLAYER_SLOT_PANEL)
        UpdateSlotPopup();
    else if (pPanel->m_nID == CSCREENSINGLEPLAYER_PARTY_PANEL)
        UpdatePartyPopup();
}

void CScreenSinglePlayer::DismissAllPopups()
{
    // Each pass closes one pop-up itself: no pop-up's cancel can open another.
    CCriticalSectionGuard guard(m_cUIManager.m_csLock);
    while (!m_aPopups.empty())
        DismissPopup();
}

void CScreenSinglePlayer::ResetPopup(CUIPanel* pPanel)
{
    SN_ASSERT(pPanel != nullptr, "pPanel != NULL");
    m_nMessageButtons = PartyScreenPopupButtons(pPanel->m_nID);
    CTlkString message;
    // The lookup also brings the sound that belongs to the text; it is played only when the lookup
    // succeeds.
    if (g_pTarsenSarnic == nullptr || !g_pTarsenSarnic->m_tlkTable.Fetch(m_nMessageText, message)) {
        message.m_sText.Empty(); // a text the tables lack shows empty
    } else {
        message.m_cSound.SetChannel(PARTYSCREEN_MESSAGE_CHANNEL, 0);
        message.m_cSound.SetFireForget(TRUE);
        message.m_cSound.Play(FALSE);
    }
    auto* pText = dynamic_cast<CUIControlTextDisplay*>(pPanel->GetControl(0));
    SN_ASSERT(pText != nullptr, "pText != NULL");
    // The panel is reused from one message to the next, so the previous text has to go first.
    pText->RemoveAll();
    DisplayTextFormat(pText, "%s", message.m_sText.GetString());
    for (int nButton = 0; nButton < m_nMessageButtons; ++nButton) {
        SN_ASSERT(0 <= nButton && nButton < CSCREENMULTIPLAYER_ERROR_BUTTONS,
                  "0 <= nButton && nButton < CSCREENMULTIPLAYER_ERROR_BUTTONS");
        // Control 0 is the text, so the buttons start at control 1: on the two-button panel
        // buttons 0 and 1 are controls 1 and 2.
        auto* pButton = dynamic_cast<CUIControlButton*>(pPanel->GetControl((DWORD)nButton + 1));
        SN_ASSERT(pButton != nullptr, "pButton != NULL");
        pButton->SetText(FetchString(m_aMessageButtonLabels[nButton]));
    }
}

void CScreenSinglePlayer::OnPopupDone()
{
    CUIPanel* pPanel = GetTopPopup();
    SN_ASSERT(pPanel != nullptr, "pPanel != NULL");
    switch (pPanel->m_nID) {
    case CSCREENSINGLEPLAYER_ONE_BUTTON_PANEL:
    case CSCREENSINGLEPLAYER_TWO_BUTTON_PANEL:
        // Return acts as a click on the first button, which means that it confirms the quit prompt
        // and closes a plain message.
        OnPopupButtonClick(0);
        break;
    // This panel has no button, so neither Return nor Escape closes it.
    case CSCREENSINGLEPLAYER_MESSAGE_PANEL:
        break;
    case CSCREENSINGLEPLAYER_SLOT_PANEL:
    case CSCREENSINGLEPLAYER_SUMMARY_PANEL:
        DismissPopup();
        break;
    case CSCREENSINGLEPLAYER_PARTY_PANEL:
        DismissPopup();
        LoadParty();
        break;
    default:
        SN_ASSERT(FALSE, "FALSE");
    }
}

void CScreenSinglePlayer::OnPopupCancel()
{
    CCriticalSectionGuard guard(m_cUIManager.m_csLock);
    CUIPanel* pPanel = GetTopPopup();
    SN_ASSERT(pPanel != nullptr, "pPanel != NULL");
    switch (pPanel->m_nID) {
    case CSCREENSINGLEPLAYER_SLOT_PANEL:
    case CSCREENSINGLEPLAYER_ONE_BUTTON_PANEL:
    case CSCREENSINGLEPLAYER_TWO_BUTTON_PANEL:
    case CSCREENSINGLEPLAYER_SUMMARY_PANEL:
        DismissPopup();
        break;
    case CSCREENSINGLEPLAYER_MESSAGE_PANEL:
        break;
    case CSCREENSINGLEPLAYER_PARTY_PANEL:
        // The party pop-up stays open under the question. Cancelling the question closes just
        // that, and the party list is refreshed as it is uncovered.
        ShowQuitPrompt();
        break;
    default:
        SN_ASSERT(FALSE, "FALSE");
    }
}

void CScreenSinglePlayer::OnPopupButtonClick(int nButton)
{
    SN_ASSERT(nButton < CSCREENMULTIPLAYER_ERROR_BUTTONS, "nButton < CSCREENMULTIPLAYER_ERROR_BUTTONS");
    CTarsenSarnic* pApp = g_pTarsenSarnic;
    {
        CCriticalSectionGuard guard(m_cUIManager.m_csLock);
        if (GetTopPopup() == nullptr)
            return;
        // Everything but quitting ends in here. Button 0 of a plain message and button 1 of the
        // quit prompt close the pop-up; button 1 of a plain message does nothing.
        if (!(m_nPromptKind == CSCREENSINGLEPLAYER_PROMPT_QUIT && nButton == 0)) {
            if (nButton == 0 || (m_nPromptKind == CSCREENSINGLEPLAYER_PROMPT_QUIT && nButton == 1))
                DismissPopup();
            return;
        }
        // The quit prompt may lie on top of the party pop-up, so closing a single one would not be
        // enough.
        DismissAllPopups();
    }
    // The switch takes the engine lock, under which screens take their interface lock: this
    // screen's is given up first, so the two are always taken in that order.
    CScreenStart* pStart = OwnScreenOf<CScreenStart>("pStart != NULL");
    // The menu mode is set before the switch so that the start screen comes up with its main menu.
    pStart->m_nMenuMode = CSCREENSTART_MENU_MAIN;
    SwitchTo(pStart);
    // The game's session goes with it: none outlives the game.
    pApp->cNetwork.CloseSession(TRUE);
    // So does the game itself: a party viewed from a running game leaves its areas, and their
    // scripts would go on behind the title.
    COrvGame* pGame = Game();
    if (pGame != nullptr && pGame->m_bGameRunning)
        pGame->DestroyGame(1, 0);
}

void CScreenSinglePlayer::UpdateCharacterSummary()
{
    CUIPanel* pPanel = m_cUIManager.GetPanel(CSCREENSINGLEPLAYER_SUMMARY_PANEL);
    COrvGame* pGame = Game();
    SN_ASSERT(pGame != nullptr, "pGame != NULL");
    if (!m_bPanelsFound || pPanel == nullptr)
        return;
    auto* pLeft = dynamic_cast<CUIControlTextDisplay*>(pPanel->GetControl(CSCREENSINGLEPLAYER_SUMMARY_LEFT));
    auto* pRight = dynamic_cast<CUIControlTextDisplay*>(pPanel->GetControl(CSCREENSINGLEPLAYER_SUMMARY_RIGHT));
    if (pLeft == nullptr || pRight == nullptr)
        return;
    // Both columns are emptied before the checks that can end the method, so a slot without a
    // character shows an empty summary and not the previous one.
    pLeft->RemoveAll();
    pRight->RemoveAll();
    const LONG nObjectId = pGame->GetCharacterId(m_nSummarySlot);
    if (pGame->m_cMultiplayerSettings.GetCharacterStatus(m_nSummarySlot) != CMultiplayerSettings::STATUS_PRESENT ||
        nObjectId == -1)
        return;
    CGameObject* pObject = nullptr;
    // The sprite is read under a share of the object. If the share is not granted there is nothing
    // to give back, so leaving here is right.
    if (pGame->GetObjectArray().GetShareWaiting(nObjectId, CGameObjectArray::THREAD_ASYNCH, &pObject) !=
        CGameObjectArray::SUCCESS)
        return;
    if (auto* pSprite = dynamic_cast<CGameSprite*>(pObject))
        CCharacterSummary::Fill(pLeft, pRight, *pSprite);
    // Given back outside the cast's branch, so an object that is not a sprite is released too.
    pGame->GetObjectArray().FreeShare(nObjectId, CGameObjectArray::THREAD_ASYNCH, -1);
}

void CScreenSinglePlayer::GetChatHandOver(CString& sText, BOOL& bFocus)
{
    // Both results get their defaults first, so a caller has an empty text and no focus if the
    // edit is missing.
    sText.Empty();
    bFocus = FALSE;
    CUIPanel* pPanel = m_cUIManager.GetPanel(CSCREENSINGLEPLAYER_MAIN_PANEL);
    auto* pEdit = pPanel != nullptr ? dynamic_cast<CUIControlEdit*>(pPanel->GetControl(CSCREENSINGLEPLAYER_CHAT_EDIT))
                                    : nullptr;
    if (pEdit == nullptr)
        return;
    sText = pEdit->GetText();
    // The edit has the focus when it is the control holding the manager's capture; SetChatHandOver
    // restores that on the receiving side.
    bFocus = m_cUIManager.m_pCapture == pEdit;
}

void CScreenSinglePlayer::SetChatHandOver(const CString& sText, BOOL bFocus)
{
    CUIPanel* pPanel = m_cUIManager.GetPanel(CSCREENSINGLEPLAYER_MAIN_PANEL);
    auto* pEdit = pPanel != nullptr ? dynamic_cast<CUIControlEdit*>(pPanel->GetControl(CSCREENSINGLEPLAYER_CHAT_EDIT))
                                    : nullptr;
    if (pEdit == nullptr)
        return;
    pEdit->SetText(sText);
    // With a pop-up open the text is still handed over, but the keyboard is not taken from the
    // pop-up.
    if (bFocus && GetTopPopup() == nullptr)
        m_cUIManager.SetCapture(pEdit, CUIManager::KEYBOARD);
}

void CScreenSinglePlayer::OnAsyncTick()
{
    CTarsenSarnic* pApp = g_pTarsenSarnic;
    COrvGame* pGame = Game();
    {
        // The lock covers the panel updates and the mode change, and is released by the closing
        // brace before the cursor and hover are updated.
        CCriticalSectionGuard guard(m_cUIManager.m_csLock);
        // In view mode the party belongs to a running game, so the world screen is kept up to date
        // from here while it is not shown.
        if (m_nScreenMode == CSCREENSINGLEPLAYER_MODE_VIEW && ScreenOf<CScreenWorld>() != nullptr)
            ScreenOf<CScreenWorld>()->AsynchronousUpdate(FALSE);
        // The settings are sent only when the network reports a change in the players, not on each
        // tick.
        if (m_nScreenMode == CSCREENSINGLEPLAYER_MODE_FORMATION && pApp != nullptr && pApp->cNetwork.MakePlayersVisible())
            pApp->m_cTarsenMessage.SendSettings(CString());
        CUIPanel* pTop = GetTopPopup();
        // Only the topmost pop-up is refreshed, and the main panel waits until none is open.
        // Message and summary pop-ups are filled when summoned and need nothing here.
        if (pTop == nullptr)
            UpdateMainPanel();
        else if (pTop->m_nID == CSCREENSINGLEPLAYER_SLOT_PANEL)
            UpdateSlotPopup();
        else if (pTop->m_nID == CSCREENSINGLEPLAYER_PARTY_PANEL)
            UpdatePartyPopup();
        // This completes RequestPartyFormation, which sets the lock status and leaves the mode to
        // this check. The mode is then no longer view, so the step is not repeated on the next
        // tick.
        if (m_nScreenMode == CSCREENSINGLEPLAYER_MODE_VIEW && pGame != nullptr &&
            pGame->m_cMultiplayerSettings.GetArbitrationLockStatus()) {
            pGame->UpdateSettingsArea();
            m_nScreenMode = CSCREENSINGLEPLAYER_MODE_FORMATION;
            UpdateStatusText(CSCREENSINGLEPLAYER_MODE_FORMATION);
        }
    }
    UpdateCursorShape(0);
    m_cUIManager.UpdateHover();
    if (pApp != nullptr && pApp->m_pCursor != nullptr)
        pApp->m_pCursor->UpdatePointer(pVidMode);
}

void CScreenSinglePlayer::OnSyncTick()
{
    // Drawing comes before the flip, so the flip shows the frame just rendered.
    m_cUIManager.Render();
    if (pVidMode != nullptr)
        pVidMode->Flip(TRUE);
}

void CScreenSinglePlayer::OnKeyDown(SHORT nKeys)
{
    SN_ASSERT(Game() != nullptr, "pGame != NULL");
    OnPressedKeys(m_aPressedKeys, nKeys, [this](BYTE nKey) {
        switch (nKey) {
        case VK_RETURN:
            // An open pop-up gets the key first; only without one does Return act for the main
            // panel and start the game.
            if (GetTopPopup() != nullptr)
                OnPopupDone();
            else
                StartNewGame();
            break;
        case VK_ESCAPE:
            if (GetTopPopup() != nullptr) {
                OnPopupCancel();
            } else if (m_nScreenMode == CSCREENSINGLEPLAYER_MODE_VIEW) {
                // In view mode Escape goes back to the world. In formation mode it leaves the
                // screen as it is, since there is no game view to return to.
                SwitchTo(ScreenOf<CScreenWorld>());
            } else {
                SN_ASSERT(m_nScreenMode == CSCREENSINGLEPLAYER_MODE_FORMATION, "FALSE");
            }
            break;
        default:
            break;
        }
        // The handler gives the same answer for a key it does nothing with as for one it acts on.
        return TRUE;
    });
}
