// The record screen's pop-up machinery: one typed table holds, per panel id, the reset,
// update, done rule and the done and cancel actions; the dispatchers look the id up and run
// what the row has. Rows whose contents come with the pop-ups' own controls (the
// customisation lists, the description texts) have no reset or update yet.
// Done and cancel take the interface manager's lock, then the creature exclusively. The work
// that goes through the game and takes the creatures itself (the biography's text, the
// character file, the rest) runs once the access is given back, never on a creature whose
// access has ended.
#include "Tarsen/screens/character/CScreenCharacter.h"
#include "Tarsen/TarsenSounds.h"

#include "Include/TarsenGlobals.h"
#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/creatures/CGameSprite.h"
#include "Tarsen/creatures/CGameSpriteEquipment.h"
#include "Tarsen/game/CDerivedStats.h"
#include "Tarsen/game/COrvGame.h"
#include "Tarsen/messages/CMessageDispatcher.h"
#include "Tarsen/messages/CMessageSetInCharacterScreen.h"
#include "Tarsen/messages/CTarsenMessage.h"
#include "Tarsen/rules/CItem.h"
#include "Tarsen/screens/world/CScreenWorld.h"
#include "Tarsen/ui/CUIControlButton.h"
#include "Tarsen/ui/CUIControlEdit.h"
#include "Tarsen/ui/CUIControlEditMultiLine.h"
#include "Tarsen/ui/CUIControlScrollBar.h"
#include "Tarsen/ui/CUIControlTextDisplay.h"
#include "Tarsen/ui/CUIPanel.h"
#include "platform/CCriticalSectionGuard.h"
#include "platform/Log.h"
#include "sarnic/core/SnUtil.h"
#include "sarnic/res/CTlkTable.h"

#include <utility>

namespace {
// These are control ids, and each belongs to its own pop-up, so equal numbers such as 5 for the
// customise help and 5 for the script's done button do not clash.
constexpr DWORD RECORD_ERROR_TEXT = 3;
constexpr DWORD RECORD_CUSTOMIZE_HELP = 5;
constexpr DWORD RECORD_CUSTOMIZE_HELP_STRREF = 11327;
constexpr DWORD RECORD_HATED_RACE_HELP = 8;
constexpr DWORD RECORD_HATED_RACE_HELP_STRREF = 17256;
constexpr DWORD RECORD_EXPORT_DONE = 4;
constexpr DWORD RECORD_SCRIPT_DONE = 5;
constexpr DWORD RECORD_SOUND_SET_DONE = 10;
constexpr DWORD RECORD_SOUND_SET_PLAY = 7;
constexpr DWORD RECORD_BIOGRAPHY_EDIT = 4;
constexpr WORD RECORD_BLOCKING_ITEM_TYPE = 58;
constexpr DWORD RECORD_BLOCKING_ITEM_FLAG = 0x800;
constexpr size_t RECORD_SOUND_SET_NAME_BYTES = 32;
// The questions: message, buttons.
constexpr DWORD RECORD_REST_TEXT = 15358;
// The order is the button number that OnErrorButtonClick receives: 0 rests, 1 rests until healed
// and 2 just closes the question.
constexpr DWORD RECORD_REST_BUTTONS[3] = {17199, 11596, 13727};
constexpr DWORD RECORD_MESSAGE_BUTTON = 11973;
constexpr DWORD RECORD_BLOCKING_TEXT = 26586;
constexpr DWORD RECORD_BLOCKING_BUTTONS[2] = {13912, 13913};
constexpr DWORD RECORD_EXISTS_TEXT = 26717;
constexpr DWORD RECORD_EXISTS_BUTTONS[2] = {15306, 13727};

CUIControlButton* RecordPanelButton(CUIPanel* pPanel, DWORD nId)
{
    return pPanel != nullptr ? dynamic_cast<CUIControlButton*>(pPanel->GetControl(nId)) : nullptr;
}

// A missing panel or edit control reads as an empty string, which the export's done rule turns
// into a disabled button.
CString RecordEditText(CUIPanel* pPanel, DWORD nId)
{
    auto* pEdit = pPanel != nullptr ? dynamic_cast<CUIControlEdit*>(pPanel->GetControl(nId)) : nullptr;
    return pEdit != nullptr ? pEdit->GetText() : CString();
}

// These are names Windows reserves for devices, so a file cannot be called that. The whole name is
// compared without regard to case: "CON" matches, "console" does not.
BOOL RecordIsDeviceName(const CString& sName)
{
    return sName.CompareNoCase("aux") == 0 || sName.CompareNoCase("con") == 0 || sName.CompareNoCase("prn") == 0;
}

} // namespace

using C = CScreenCharacter;
// clang-format off
const CScreenCharacterPopup CScreenCharacter::s_aPopups[] = {
    // id  reset                      update                   done enabled                 done                    cancel
    {6,  &C::ResetKitStep,            &C::UpdateKitStep,       &C::DoneEnabledKit,          &C::DoneKit,            &C::CancelKit},
    {7,  &C::ResetAbilityStep,        &C::UpdateAbilityStep,   &C::DoneEnabledAbilities,    &C::DoneAbilities,      &C::CancelAbilities},
    {8,  &C::ResetSpellStep,          &C::UpdateSpellStep,     &C::DoneEnabledSpells,       &C::DoneRepeatedStep,   &C::CancelSpells},
    {9,  &C::ResetErrorRow,           nullptr,                 &C::DoneEnabledAlways,       &C::DoneDismiss,        &C::CancelDismiss},
    {10, &C::ResetErrorRow,           nullptr,                 &C::DoneEnabledAlways,       &C::DoneDismiss,        &C::CancelDismiss},
    {11, &C::ResetScriptPopup,        &C::UpdateScriptPopup,   &C::DoneEnabledScript,       &C::DoneScript,         &C::CancelScript},
    {12, &C::ResetBiographyPopup,     &C::UpdateWheelOne,      &C::DoneEnabledAlways,       &C::DoneDismiss,        &C::CancelDismiss},
    {13, &C::ResetExportPopup,        &C::UpdateExportPopup,   &C::DoneEnabledExport,       &C::DoneExport,         &C::CancelExport},
    {16, &C::ResetHatedRaceStep,      &C::UpdateHatedRaceStep, &C::DoneEnabledHatedRace,    &C::DoneRepeatedStep,   &C::CancelHatedRace},
    {17, &C::ResetCustomizeMenu,      &C::UpdateCustomizeMenu,                 &C::DoneEnabledAlways,       &C::DoneCustomize,      &C::CancelCustomize},
    {18, &C::ResetDefaultPortraitPopup, &C::UpdateDefaultPortraitPopup, &C::DoneEnabledAlways,       &C::DoneDismiss,        &C::CancelPortrait},
    {19, &C::ResetCustomPortraitPopup, &C::UpdateCustomPortraitPopup, &C::DoneEnabledCustomPortrait, &C::DoneCustomPortrait, &C::CancelCustomPortrait},
    {20, &C::ResetSoundSetPopup,      &C::UpdateSoundSetPopup, &C::DoneEnabledSoundSet,     &C::DoneSoundSet,       &C::CancelSoundSet},
    {50, &C::ResetErrorRow,           nullptr,                 &C::DoneEnabledAlways,       &C::DoneDismiss,        &C::CancelDismiss},
    {51, &C::ResetBiographyEdit,      &C::UpdateBiographyEdit, &C::DoneEnabledAlways,       &C::DoneBiographyEdit,  &C::CancelDismiss},
    {52, &C::ResetClassDescriptionPopup, &C::UpdateWheelOne,      &C::DoneEnabledAlways,       &C::DoneDismiss,        &C::CancelDismiss},
    {53, &C::ResetRaceDescriptionPopup, &C::UpdateWheelOne,      &C::DoneEnabledAlways,       &C::DoneDismiss,        &C::CancelDismiss},
    {54, &C::ResetClassStep,          &C::UpdateClassStep,     &C::DoneEnabledClass,        &C::DoneClass,          &C::CancelClass},
    {55, &C::ResetSkillStep,          &C::UpdateSkillStep,     &C::DoneEnabledSkills,       &C::DoneSkillsOrFeats,  &C::CancelSkills},
    {56, &C::ResetFeatStep,           &C::UpdateFeatStep,      &C::DoneEnabledFeats,        &C::DoneSkillsOrFeats,  &C::CancelFeats},
    {57, nullptr,                     &C::UpdateRulesHelpRow,  &C::DoneEnabledAlways,       &C::DoneDismiss,        &C::CancelDismiss},
};
// clang-format on
const int CScreenCharacter::s_nPopups = (int)(sizeof(s_aPopups) / sizeof(s_aPopups[0]));

// Returns null for an id without a row, which includes the 0 that GetTopPopupId gives when nothing
// is open.
const CScreenCharacterPopup* CScreenCharacter::FindPopup(DWORD nId)
{
    for (int i = 0; i < s_nPopups; ++i)
        if (s_aPopups[i].nId == nId)
            return &s_aPopups[i];
    return nullptr;
}

DWORD CScreenCharacter::GetTopPopupId() const
{
    CUIPanel* pTop = GetTopPopup();
    return pTop != nullptr ? pTop->m_nID : 0;
}

// A null reset is allowed and means there is nothing to prepare, as in the row of panel 57. An id
// without a row trips the assertion and is then ignored.
void CScreenCharacter::ResetPopup(DWORD nPanelId, CGameSprite& sprite, BOOL bForward)
{
    const CScreenCharacterPopup* pRow = FindPopup(nPanelId);
    SN_ASSERT(pRow != nullptr, "FALSE");
    if (pRow != nullptr && pRow->pfnReset != nullptr)
        (this->*pRow->pfnReset)(sprite, bForward);
}

void CScreenCharacter::UpdatePopup(DWORD nPanelId, CGameSprite& sprite)
{
    const CScreenCharacterPopup* pRow = FindPopup(nPanelId);
    SN_ASSERT(pRow != nullptr, "FALSE");
    if (pRow != nullptr && pRow->pfnUpdate != nullptr)
        (this->*pRow->pfnUpdate)(sprite);
}

BOOL CScreenCharacter::IsPopupDoneEnabled(CGameSprite& sprite)
{
    const CScreenCharacterPopup* pRow = FindPopup(GetTopPopupId());
    if (pRow == nullptr) {
        SN_ASSERT(FALSE, "FALSE");
        return FALSE;
    }
    // There is no null test here, unlike for reset and update: a row has to have a done rule, even
    // if it is only DoneEnabledAlways. The done and cancel columns are called the same way.
    return (this->*pRow->pfnDoneEnabled)(sprite);
}

void CScreenCharacter::RefreshTopPopup()
{
    // The lock comes before the creature, the order the other entry points use too; taking them
    // the other way round could leave two threads waiting for each other.
    CCriticalSectionGuard guard(m_cUIManager.m_csLock);
    const DWORD nTop = GetTopPopupId();
    LONG nId = -1;
    CGameSprite* pSprite = nTop != 0 ? DenyCreature(nId) : nullptr;
    if (pSprite == nullptr)
        return;
    UpdatePopup(nTop, *pSprite);
    FreeDenyCreature(nId);
}

// The rule asked is that of the pop-up on top, and the button is looked up there as well, so
// nControlId has to be the done button of that same pop-up.
void CScreenCharacter::EnableDoneButton(CGameSprite& sprite, DWORD nControlId)
{
    if (CUIControlButton* pDone = RecordPanelButton(GetTopPopup(), nControlId))
        pDone->SetEnabled(IsPopupDoneEnabled(sprite));
}

// OnPopupSummoned receives just a panel, so the creature and the direction travel in members. The
// previous values are put back afterwards, which lets one pop-up be summoned while another is
// still being handled.
void CScreenCharacter::SummonPopup(DWORD nPanelId, CGameSprite& sprite, BOOL bForward)
{
    CGameSprite* pOuter = std::exchange(m_pPopupSprite, &sprite);
    const BOOL bOuterForward = std::exchange(m_bPopupForward, bForward);
    CScreenBase::SummonPopup(nPanelId);
    m_pPopupSprite = pOuter;
    m_bPopupForward = bOuterForward;
}

// The creature given here is the one OnPopupUncovered uses to update the pop-up that comes to the
// front. It has to be held by the caller, because nothing here takes access.
void CScreenCharacter::DismissPopup(CGameSprite* pSprite)
{
    SN_ASSERT(!m_aPopups.empty(), "pPanel != NULL");
    CGameSprite* pOuter = std::exchange(m_pPopupSprite, pSprite);
    CScreenBase::DismissPopup();
    m_pPopupSprite = pOuter;
}

CUIPanel* CScreenCharacter::PopupPanel(DWORD nPanelId)
{
    // Without a main panel the answer is null and the manager is not asked.
    return GetMainPanel() != nullptr ? m_cUIManager.GetPanel(nPanelId) : nullptr;
}

void CScreenCharacter::OnPopupSummoned(CUIPanel* pPanel)
{
    ResetPopup(pPanel->m_nID, *m_pPopupSprite, m_bPopupForward);
}

void CScreenCharacter::OnPopupUncovered(CUIPanel* pPanel)
{
    UpdatePopup(pPanel->m_nID, *m_pPopupSprite);
}

void CScreenCharacter::DismissAll()
{
    // The loop ends because the base's dismissal is expected to take one entry off m_aPopups each
    // time.
    while (!m_aPopups.empty())
        DismissPopup(nullptr);
}

void CScreenCharacter::OnPopupDone()
{
    // A question is answered through its own handler, with done counting as button 0. That handler
    // takes the lock and the creature itself, so this branch leaves before either is taken here.
    const DWORD nTop = GetTopPopupId();
    if (nTop == CSCREENCHARACTER_POPUP_MESSAGE || nTop == CSCREENCHARACTER_POPUP_QUESTION ||
        nTop == CSCREENCHARACTER_POPUP_REST) {
        OnErrorButtonClick(0);
        return;
    }
    {
        CCriticalSectionGuard guard(m_cUIManager.m_csLock);
        LONG nId = -1;
        CGameSprite* pSprite = DenyCreature(nId);
        if (pSprite == nullptr)
            return;
        const CScreenCharacterPopup* pRow = FindPopup(nTop);
        SN_ASSERT(pRow != nullptr, "FALSE");
        // The rule is asked again instead of relying on how the button was last drawn, so an
        // incomplete choice is not accepted when done arrives some other way.
        if (pRow != nullptr && IsPopupDoneEnabled(*pSprite))
            (this->*pRow->pfnDone)(*pSprite);
        FreeDenyCreature(nId);
        // Both calls come after the release on purpose: DoneExport merely leaves a flag and a name
        // behind, and the file is written here.
        ExportAfterRelease();
        CheckInventoryAfterRelease();
    }
    if (m_bBiographyPending) {
        // The text goes through the game, which takes the creature itself (and in a session
        // sends it): the access above was given back first.
        m_bBiographyPending = FALSE;
        if (COrvGame* pGame = Game())
            pGame->ChangeCharacterString(m_nBiographyPosition, m_sPendingBiography);
        return;
    }
    m_cUIManager.InvalidateRect(nullptr);
}

// TRUE means a pop-up handled the cancel. FALSE comes back when none is open or when the creature
// could not be held, and then nothing has changed.
BOOL CScreenCharacter::OnPopupCancel()
{
    const DWORD nTop = GetTopPopupId();
    SN_ASSERT(nTop != 0 || !m_aPopups.empty(), "pPanel != NULL");
    if (m_aPopups.empty())
        return FALSE;
    CCriticalSectionGuard guard(m_cUIManager.m_csLock);
    LONG nId = -1;
    CGameSprite* pSprite = DenyCreature(nId);
    if (pSprite == nullptr)
        return FALSE;
    const CScreenCharacterPopup* pRow = FindPopup(nTop);
    SN_ASSERT(pRow != nullptr, "FALSE");
    if (pRow != nullptr)
        (this->*pRow->pfnCancel)(*pSprite);
    else
        DismissPopup(pSprite);
    FreeDenyCreature(nId);
    m_cUIManager.InvalidateRect(nullptr);
    return TRUE;
}

// The level-up chain.

BOOL CScreenCharacter::NextLevelUpStep(DWORD nPanelId, CGameSprite& sprite)
{
    return StepLevelUp(nPanelId, sprite, TRUE);
}

BOOL CScreenCharacter::PreviousLevelUpStep(DWORD nPanelId, CGameSprite& sprite)
{
    return StepLevelUp(nPanelId, sprite, FALSE);
}

// Walks the chain from nPanelId in one direction until a step is needed or the main panel is
// reached. TRUE means another pop-up was opened; FALSE means the level-up is over or the id was
// refused. The caller has to hold the creature and to have closed its own pop-up first.
BOOL CScreenCharacter::StepLevelUp(DWORD nPanelId, CGameSprite& sprite, BOOL bForward)
{
    // The steps in their order; the main panel stands before the first and after the last.
    constexpr DWORD CHAIN[] = {CSCREENCHARACTER_MAIN_PANEL, 54, 6, 7, 55, 56, 8, 16};
    constexpr int CHAIN_LENGTH = (int)(sizeof(CHAIN) / sizeof(CHAIN[0]));
    int i = 0;
    while (i < CHAIN_LENGTH && CHAIN[i] != nPanelId)
        ++i;
    // Refuses an id that is not in the chain, and going back from the main panel, which has
    // nothing before it.
    if (i == CHAIN_LENGTH || (!bForward && i == 0)) {
        SN_ASSERT(FALSE, "FALSE");
        return FALSE;
    }
    for (;;) {
        // Forward wraps round: from the last step at index 7, (7 + 1) % 8 is 0, the main panel.
        // Backward needs no wrap, because index 0 ends the walk before it could be lowered
        // further.
        i = bForward ? (i + 1) % CHAIN_LENGTH : i - 1;
        if (CHAIN[i] == CSCREENCHARACTER_MAIN_PANEL) {
            // The level-up is applied only when the walk ends forward and a saved copy exists.
            // Arriving here backward just closes the pop-ups; CancelClass has already put the old
            // values back and dropped the copies.
            if (bForward && m_pTempBaseStats != nullptr)
                ApplyLevelUp(sprite);
            DismissAll();
            ClearMultiplayerFlag();
            return FALSE;
        }
        // Back from the kit step undoes the class raise, which the class step makes again.
        if (!bForward && CHAIN[i] == CSCREENCHARACTER_POPUP_CLASS && m_pTempBaseStats != nullptr &&
            m_pTempDerivedStats != nullptr)
            RestoreBeforeRaise(sprite, FALSE);
        // Back into the spell step offers the level just left: the walk below moves on first.
        if (!bForward && CHAIN[i] == CSCREENCHARACTER_POPUP_SPELLS && m_nLastSpellLevel > 0) {
            // m_nLastSpellLevel counts from one, with 0 for none, while m_nSpellLevel is an index
            // from zero: a value of 3 gives index 2.
            m_nSpellLevel = (BYTE)(m_nLastSpellLevel - 1);
            // Its choices are made again: the level's list goes back to the level-up's start.
            CSpellListLevel* pLevel = sprite.GetSpellListLevel(m_currentClassSelection, m_nSpellLevel);
            // The caster index may lie outside the spell lists for a class without one, so its
            // range is tested before it is used as a subscript.
            const int nCaster = COrvGame::GetSpellCasterIndex(m_currentClassSelection);
            if (pLevel != nullptr && m_pTempDerivedStats != nullptr && nCaster >= 0 && nCaster < CSPELLLIST_NUM_CLASSES)
                *pLevel = m_pTempDerivedStats->m_spells[nCaster].GetLevel(m_nSpellLevel);
        }
        // A step that is not needed is passed over in the direction of travel. Forward from the
        // class step with no kit to choose, the walk goes on to the abilities; backward from the
        // abilities it goes on to the class step.
        if (IsLevelUpStepNeeded(CHAIN[i], sprite)) {
            LogPrintf("Character record: level-up step %u\n", (unsigned)CHAIN[i]);
            SummonPopup(CHAIN[i], sprite, bForward);
            return TRUE;
        }
    }
}

// Tells the session that this player has left the record screen. The host writes its settings
// directly, a client sends a message, and outside a multiplayer game nothing happens.
void CScreenCharacter::ClearMultiplayerFlag()
{
    CTarsenSarnic* pApp = g_pTarsenSarnic;
    COrvGame* pGame = Game();
    if (pApp == nullptr || pGame == nullptr || !CScreenWorld::IsMultiplayerGame())
        return;
    const DWORD nPlayer = pApp->cNetwork.m_nLocalPlayerId.load();
    if (pApp->cNetwork.GetSessionHosting()) {
        pGame->m_cMultiplayerSettings.SetPlayerInCharacterScreen(nPlayer, FALSE);
        return;
    }
    const LONG nId = GetShownId();
    pApp->m_cMessageDispatcher.QueueMessage(new CMessageSetInCharacterScreen((LONG)nPlayer, 0, nId, nId), FALSE);
}

// The error pop-ups.

void CScreenCharacter::ResetErrorPopup(DWORD nPanelId)
{
    // The panel decides how many buttons there are, and OnErrorButtonClick accepts no number
    // beyond that. The text and button captions have to be in m_nErrorText and m_aErrorButtons
    // before the pop-up is summoned, because they are read here.
    switch (nPanelId) {
    case CSCREENCHARACTER_POPUP_MESSAGE: m_nNumErrorButtons = 1; break;
    case CSCREENCHARACTER_POPUP_QUESTION: m_nNumErrorButtons = 2; break;
    case CSCREENCHARACTER_POPUP_REST: m_nNumErrorButtons = 3; break;
    default: SN_ASSERT(FALSE, "FALSE"); return;
    }
    CUIPanel* pPanel = m_cUIManager.GetPanel(nPanelId);
    SN_ASSERT(pPanel != nullptr, "pPanel != NULL");
    CTlkString text;
    if (g_pTarsenSarnic != nullptr)
        g_pTarsenSarnic->m_tlkTable.Fetch(m_nErrorText, text);
    // A string table entry may carry a sound with its text; it is played just when the entry names
    // one.
    if (!text.m_cSound.GetResRef().IsEmpty()) {
        text.m_cSound.SetChannel(0, 0);
        text.m_cSound.SetFireForget(TRUE);
        text.m_cSound.Play(FALSE);
    }
    auto* pText = dynamic_cast<CUIControlTextDisplay*>(pPanel->GetControl(RECORD_ERROR_TEXT));
    SN_ASSERT(pText != nullptr, "pText != NULL");
    if (pText != nullptr) {
        pText->RemoveAll();
        DisplayTextFormat(pText, "%s", text.m_sText.GetString());
    }
    for (int nButton = 0; nButton < m_nNumErrorButtons; ++nButton) {
        SN_ASSERT(0 <= nButton && nButton < CSCREENCHARACTER_ERROR_BUTTONS,
                  "0 <= nButton && nButton < CSCREENCHARACTER_ERROR_BUTTONS");
        // The buttons' control ids are 0, 1 and 2, so the loop index serves both as the id and as
        // the place in m_aErrorButtons.
        CUIControlButton* pButton = RecordPanelButton(pPanel, (DWORD)nButton);
        SN_ASSERT(pButton != nullptr, "pButton != NULL");
        if (pButton != nullptr)
            pButton->SetText(FetchString(m_aErrorButtons[nButton]));
    }
}

void CScreenCharacter::OnErrorButtonClick(int nButton)
{
    // The number is checked against the buttons of the question on show, so button 2 is refused
    // while a two-button question is open.
    if (nButton < 0 || nButton >= GetNumErrorButtons()) {
        SN_ASSERT(FALSE, "0 <= nButton && nButton < GetNumErrorButtons()");
        return;
    }
    int nRest = -1; // the rest to take once the creature is given back: 0 plain, 1 until healed
    {
        CCriticalSectionGuard guard(m_cUIManager.m_csLock);
        LONG nId = -1;
        CGameSprite* pSprite = DenyCreature(nId);
        if (pSprite == nullptr)
            return;
        CGameSprite& sprite = *pSprite;
        // Kind and button are packed into one number, which keeps them apart as long as buttons
        // stay below 10: kind 2 with button 1 gives 21.
        switch (m_nErrorKind * 10 + nButton) {
        case CSCREENCHARACTER_QUESTION_MESSAGE * 10 + 0:
            DismissPopup(&sprite);
            break;
        case CSCREENCHARACTER_QUESTION_REST * 10 + 0:
        case CSCREENCHARACTER_QUESTION_REST * 10 + 1:
            DismissPopup(&sprite);
            // Just remembered here. The rest itself starts at the end, after the creature and the
            // lock have been released.
            nRest = nButton;
            break;
        case CSCREENCHARACTER_QUESTION_REST * 10 + 2:
            DismissPopup(&sprite);
            break;
        case CSCREENCHARACTER_QUESTION_BLOCKING_ITEM * 10 + 0:
            // The question has to close first: ExportUnderPendingName closes the export pop-up
            // only if that is the one on top.
            DismissPopup(&sprite);
            ExportUnderPendingName(sprite);
            break;
        case CSCREENCHARACTER_QUESTION_BLOCKING_ITEM * 10 + 1:
        case CSCREENCHARACTER_QUESTION_FILE_EXISTS * 10 + 1:
            DismissPopup(&sprite);
            break;
        case CSCREENCHARACTER_QUESTION_FILE_EXISTS * 10 + 0:
            DismissPopup(&sprite);
            // Agreeing to overwrite leads to the second question when an item blocks the export.
            // Both use the same panel, so the first is dismissed before the second is summoned
            // with new text and buttons.
            if (HasBlockingItem(sprite)) {
                m_nErrorKind = CSCREENCHARACTER_QUESTION_BLOCKING_ITEM;
                m_nErrorText = RECORD_BLOCKING_TEXT;
                m_aErrorButtons[0] = RECORD_BLOCKING_BUTTONS[0];
                m_aErrorButtons[1] = RECORD_BLOCKING_BUTTONS[1];
                SummonPopup(CSCREENCHARACTER_POPUP_QUESTION, sprite, TRUE);
            } else {
                ExportUnderPendingName(sprite);
            }
            break;
        default:
            SN_ASSERT(FALSE, "FALSE");
            break;
        }
        FreeDenyCreature(nId);
        ExportAfterRelease();
        m_cUIManager.InvalidateRect(nullptr);
    }
    COrvGame* pGame = Game();
    // nRest is still -1 for answers other than the two that rest.
    if (nRest < 0 || pGame == nullptr)
        return;
    // The members are taken by the rest itself: none may be held here.
    const BOOL bHealed = g_bRestUntilHealed;
    // The setting is global and borrowed for this one rest: button 1 turns it on, button 0 turns
    // it off, and the earlier value returns afterwards.
    g_bRestUntilHealed = nRest == 1;
    pGame->Rest(TRUE, FALSE);
    g_bRestUntilHealed = bHealed;
}

void CScreenCharacter::OnRestRequest()
{
    COrvGame* pGame = Game();
    // Nothing happens while another pop-up is open, so the question fields that pop-up may be
    // using are not overwritten.
    if (pGame == nullptr || !m_cUIManager.m_bLoaded || !m_aPopups.empty())
        return;
    // The rest check takes every member itself; only the lock is held around it.
    CCriticalSectionGuard guard(m_cUIManager.m_csLock);
    // CanRest receives this by reference, and when resting is refused its value becomes the text
    // of the message.
    DWORD nStrref = (DWORD)-1;
    const BOOL bMayRest = pGame->CanRest(nStrref, FALSE) == 1;
    LONG nId = -1;
    CGameSprite* pSprite = DenyCreature(nId);
    if (pSprite == nullptr)
        return;
    if (bMayRest) {
        m_nErrorKind = CSCREENCHARACTER_QUESTION_REST;
        m_nErrorText = RECORD_REST_TEXT;
        // The table has three captions, so CSCREENCHARACTER_ERROR_BUTTONS must not grow past three
        // without more entries there.
        for (int n = 0; n < CSCREENCHARACTER_ERROR_BUTTONS; ++n)
            m_aErrorButtons[n] = RECORD_REST_BUTTONS[n];
        SummonPopup(CSCREENCHARACTER_POPUP_REST, *pSprite, TRUE);
    } else {
        m_nErrorKind = CSCREENCHARACTER_QUESTION_MESSAGE;
        m_nErrorText = nStrref;
        m_aErrorButtons[0] = RECORD_MESSAGE_BUTTON;
        SummonPopup(CSCREENCHARACTER_POPUP_MESSAGE, *pSprite, TRUE);
    }
    FreeDenyCreature(nId);
}

// The openers.

void CScreenCharacter::OpenForShown(DWORD nPanelId)
{
    // A panel that does not exist makes the opener do nothing, before the lock or the creature is
    // taken.
    if (m_cUIManager.GetPanel(nPanelId) == nullptr)
        return;
    CCriticalSectionGuard guard(m_cUIManager.m_csLock);
    LONG nId = -1;
    CGameSprite* pSprite = DenyCreature(nId);
    if (pSprite == nullptr)
        return;
    SummonPopup(nPanelId, *pSprite, TRUE);
    FreeDenyCreature(nId);
}

// These openers differ just in the panel. What each pop-up shows is prepared by its row's reset
// routine when it is summoned.
void CScreenCharacter::ShowRulesHelp() { OpenForShown(CSCREENCHARACTER_POPUP_RULES_HELP); }
void CScreenCharacter::ShowBiography() { OpenForShown(CSCREENCHARACTER_POPUP_BIOGRAPHY); }
void CScreenCharacter::EditBiography() { OpenForShown(CSCREENCHARACTER_POPUP_BIOGRAPHY_EDIT); }
void CScreenCharacter::ShowClassDescription() { OpenForShown(CSCREENCHARACTER_POPUP_CLASS_DESCRIPTION); }
void CScreenCharacter::ShowRaceDescription() { OpenForShown(CSCREENCHARACTER_POPUP_RACE_DESCRIPTION); }

void CScreenCharacter::ShowExport()
{
    if (m_cUIManager.GetPanel(CSCREENCHARACTER_POPUP_EXPORT) == nullptr)
        return;
    CCriticalSectionGuard guard(m_cUIManager.m_csLock);
    LONG nId = -1;
    CGameSprite* pSprite = DenyCreature(nId);
    if (pSprite == nullptr)
        return;
    // The permission, the file flag 0x800 and statistic 59 are tested on the creature as it is
    // now, since the button was enabled at the last panel update.
    if (m_bMayChange && (pSprite->m_baseStats.GetFlags() & 0x800) != 0 && pSprite->m_derivedStats.GetStat(59) == 0)
        SummonPopup(CSCREENCHARACTER_POPUP_EXPORT, *pSprite, TRUE);
    FreeDenyCreature(nId);
}

void CScreenCharacter::Customize()
{
    if (m_cUIManager.GetPanel(CSCREENCHARACTER_POPUP_CUSTOMIZE) == nullptr)
        return;
    CCriticalSectionGuard guard(m_cUIManager.m_csLock);
    LONG nId = -1;
    CGameSprite* pSprite = DenyCreature(nId);
    if (pSprite == nullptr)
        return;
    const CCreatureFileBaseStats& base = pSprite->m_baseStats;
    // The picks start equal to the saved portraits, so DoneCustomize without a new choice writes
    // the same names back. The saved pair is what CancelCustomize restores, which is why it is
    // taken before the menu opens.
    m_savedSmallPortrait = m_chosenSmallPortrait = base.GetResRef(CCreatureFileBaseStats::PORTRAIT);
    m_savedLargePortrait = m_chosenLargePortrait = base.GetResRef(CCreatureFileBaseStats::PORTRAIT + 8);
    m_sSavedSoundSetName = pSprite->m_sSoundSetFolder;
    const CResRef script = base.GetResRef(CCreatureFileBaseStats::SCRIPT_LEVEL3);
    // "NONE" stands for an empty script name; a real name replaces it and is then put in capitals.
    m_sSavedScript = "NONE";
    if (!script.IsEmpty())
        script.GetResRefStr(m_sSavedScript);
    m_sSavedScript.MakeUpper();
    SummonPopup(CSCREENCHARACTER_POPUP_CUSTOMIZE, *pSprite, TRUE);
    FreeDenyCreature(nId);
}

// The pop-up table's routines.

void CScreenCharacter::ResetHatedRaceStep(CGameSprite& sprite, BOOL)
{
    m_nHatedRaceSlot = sprite.GetNextHatedRacesSlot();
    SN_ASSERT(m_nHatedRaceSlot < CSCREENCHARACTER_HATED_RACE_SLOTS, "(pSprite->GetNextHatedRacesSlot() < MAX_HATED_RACES)");
    // The next free slot is cleared so that DoneEnabledHatedRace stays false until a race has been
    // picked for it.
    if (m_nHatedRaceSlot >= 0 && m_nHatedRaceSlot < CSCREENCHARACTER_HATED_RACE_SLOTS)
        sprite.m_baseStats.GetHatedRaces()[m_nHatedRaceSlot] = CSCREENCHARACTER_NO_HATED_RACE;
    nTopHatedRace = 0;
    SetHelpText(CSCREENCHARACTER_POPUP_HATED_RACE, RECORD_HATED_RACE_HELP, RECORD_HATED_RACE_HELP_STRREF);
}

void CScreenCharacter::ResetCustomizeMenu(CGameSprite&, BOOL)
{
    CUIPanel* pPanel = m_cUIManager.GetPanel(CSCREENCHARACTER_POPUP_CUSTOMIZE);
    // The help text is set only if the panel has a text display for it.
    if (pPanel != nullptr && dynamic_cast<CUIControlTextDisplay*>(pPanel->GetControl(RECORD_CUSTOMIZE_HELP)))
        SetHelpText(CSCREENCHARACTER_POPUP_CUSTOMIZE, RECORD_CUSTOMIZE_HELP, RECORD_CUSTOMIZE_HELP_STRREF);
}

void CScreenCharacter::UpdateWheelOne(CGameSprite&)
{
    SetWheelTarget(GetTopPopup(), 1);
}

void CScreenCharacter::UpdateScriptPopup(CGameSprite& sprite)
{
    // A wheel target that is already set is left alone, so a refresh does not move the wheel away
    // from another scroll bar.
    if (m_pWheelScrollBar == nullptr)
        SetWheelTarget(GetTopPopup(), 3);
    EnableDoneButton(sprite, RECORD_SCRIPT_DONE);
}

void CScreenCharacter::UpdateExportPopup(CGameSprite& sprite)
{
    SetWheelTarget(GetTopPopup(), 1);
    EnableDoneButton(sprite, RECORD_EXPORT_DONE);
}

void CScreenCharacter::UpdateSoundSetPopup(CGameSprite& sprite)
{
    SetWheelTarget(GetTopPopup(), 6);
    if (CUIControlButton* pPlay = RecordPanelButton(GetTopPopup(), RECORD_SOUND_SET_PLAY))
        pPlay->SetEnabled(m_nCustomSoundSetIndex >= 0);
    EnableDoneButton(sprite, RECORD_SOUND_SET_DONE);
}

void CScreenCharacter::UpdateBiographyEdit(CGameSprite&)
{
    SetWheelTarget(GetTopPopup(), 3);
}

BOOL CScreenCharacter::DoneEnabledKit(CGameSprite&)
{
    // Each class has its own bits in the kit word and the four masks do not overlap. For class 7 a
    // value of 0x2 enables done, while 0x8 does not, because that bit belongs to class 6.
    switch (m_currentClassSelection) {
    case 11: return (m_dwChosenKit & 0x7FC0) != 0;
    case 7: return (m_dwChosenKit & 0x0007) != 0;
    case 6: return (m_dwChosenKit & 0x0038) != 0;
    case 3: return (m_dwChosenKit & 0xFF8000) != 0;
    default: return FALSE;
    }
}

BOOL CScreenCharacter::DoneEnabledExport(CGameSprite&)
{
    CString sName = RecordEditText(m_cUIManager.GetPanel(CSCREENCHARACTER_POPUP_EXPORT), CSCREENCHARACTER_EXPORT_NAME);
    // Trimming first means that a name made of spaces counts as empty and leaves done disabled.
    sName.Trim();
    return !sName.IsEmpty();
}

BOOL CScreenCharacter::DoneEnabledHatedRace(CGameSprite& sprite)
{
    // The range test has to stand before the array access, because the slot can be negative when
    // none was found.
    return m_nHatedRaceSlot >= 0 && m_nHatedRaceSlot < CSCREENCHARACTER_HATED_RACE_SLOTS &&
           sprite.m_baseStats.GetHatedRaces()[m_nHatedRaceSlot] != CSCREENCHARACTER_NO_HATED_RACE;
}

void CScreenCharacter::DoneKit(CGameSprite& sprite)
{
    // The base statistics keep it: the next status pass builds the current ones from them.
    sprite.m_derivedStats.m_nKit = m_dwChosenKit | m_dwStartKit;
    sprite.m_baseStats.SetU32(CCreatureFileBaseStats::KIT, sprite.m_derivedStats.m_nKit);
    DismissPopup(&sprite);
    NextLevelUpStep(CSCREENCHARACTER_POPUP_KIT, sprite);
}

void CScreenCharacter::DoneStep(CGameSprite& sprite)
{
    // The id has to be read before the dismissal; afterwards the top is whatever lay beneath, and
    // the chain would continue from the wrong step.
    const DWORD nId = GetTopPopupId();
    DismissPopup(&sprite);
    NextLevelUpStep(nId, sprite);
}

void CScreenCharacter::DoneRepeatedStep(CGameSprite& sprite)
{
    const DWORD nId = GetTopPopupId();
    DismissPopup(&sprite);
    // The same pop-up opens again as long as its step is still needed, so several spell levels or
    // hated races are handled one after another before the chain moves on.
    if (IsLevelUpStepNeeded(nId, sprite))
        SummonPopup(nId, sprite, TRUE);
    else
        NextLevelUpStep(nId, sprite);
}

void CScreenCharacter::DoneClass(CGameSprite& sprite)
{
    SN_ASSERT(m_currentClassSelection != 0, "m_currentClassSelection != 0");
    m_nLevelUpId = GetShownId();
    // The order matters: the class is raised first, because CountLevelPoints measures the gain as
    // the difference between the raised statistics and the saved copy, and the next steps depend
    // on those counts.
    RaiseChosenClass(sprite);
    NameClassesInType(sprite);
    CountLevelPoints(sprite);
    DismissPopup(&sprite);
    NextLevelUpStep(CSCREENCHARACTER_POPUP_CLASS, sprite);
}

void CScreenCharacter::DoneAbilities(CGameSprite& sprite)
{
    // New scores may change what the level gives.
    CountLevelPoints(sprite);
    DismissPopup(&sprite);
    NextLevelUpStep(CSCREENCHARACTER_POPUP_ABILITIES, sprite);
}

// Counts the feats and skill points of the gained levels by replaying them one at a time on the
// statistics from before the level-up. The creature's own statistics are replaced for the duration
// and put back at the end. Without a saved copy nothing is counted.
void CScreenCharacter::CountLevelPoints(CGameSprite& sprite)
{
    if (m_pTempDerivedStats == nullptr)
        return;
    const int nGained = (int)sprite.m_derivedStats.GetCharacterLevel() - (int)m_pTempDerivedStats->GetCharacterLevel();
    // A full copy, because the raised statistics are overwritten on the next line and have to
    // return unchanged.
    const CDerivedStats raised = sprite.m_derivedStats;
    sprite.m_derivedStats = *m_pTempDerivedStats;
    m_nLevelFeats = 0;
    // Points left over from earlier levels are the starting value, so they can be spent together
    // with the new ones.
    m_nLevelSkillPoints = sprite.m_baseStats.U8(CSCREENCHARACTER_UNSPENT_SKILL_POINTS_AT);
    // Going from level 3 to 5 gives two rounds, counted at 4 and at 5. Asking once at the final
    // level would miss whatever depends on the level in between.
    for (int n = 0; n < nGained; ++n) {
        sprite.m_derivedStats.SetClassLevel(m_currentClassSelection,
                                            (BYTE)(sprite.m_derivedStats.GetClassLevel(m_currentClassSelection) + 1));
        m_nLevelFeats += sprite.GetFeatsToChoose(m_currentClassSelection);
        m_nLevelSkillPoints += sprite.GetSkillPointsPerLevel(m_currentClassSelection);
    }
    sprite.m_derivedStats = raised;
}

void CScreenCharacter::DoneSkillsOrFeats(CGameSprite& sprite)
{
    const DWORD nId = GetTopPopupId();
    DismissPopup(&sprite);
    // For classes 2 and 10 the spell walk starts from the first level. This has to happen before
    // NextLevelUpStep, which may open the spell step.
    if (m_currentClassSelection == 2 || m_currentClassSelection == 10)
        m_nSpellLevel = 0;
    NextLevelUpStep(nId, sprite);
}

void CScreenCharacter::DoneCustomize(CGameSprite& sprite)
{
    // This is where the picked portraits reach the creature's file data; until then they are kept
    // in the screen's members.
    sprite.m_baseStats.SetResRef(CCreatureFileBaseStats::PORTRAIT, m_chosenSmallPortrait);
    sprite.m_baseStats.SetResRef(CCreatureFileBaseStats::PORTRAIT + 8, m_chosenLargePortrait);
    DismissPopup(&sprite);
    if (COrvGame* pGame = Game()) {
        const LONG nSlot = pGame->GetCharacterSlotOfId(GetShownId());
        // The other players are told only in an open session, and only for a creature that has a
        // party slot.
        if (nSlot >= 0 && g_pTarsenSarnic != nullptr && g_pTarsenSarnic->cNetwork.GetSessionOpen())
            g_pTarsenSarnic->m_cTarsenMessage.SendPortraitUpdates(FALSE, (SHORT)nSlot, FALSE);
    }
}

void CScreenCharacter::DoneCustomPortrait(CGameSprite& sprite)
{
    // The picks wait in the screen: the customise menu's done gives them to the creature.
    if (m_pPortraits != nullptr && m_nPortraitSmallIndex >= 0 && m_nPortraitLargeIndex >= 0 &&
        m_nPortraitSmallIndex < (int)m_pPortraits->size() && m_nPortraitLargeIndex < (int)m_pPortraits->size()) {
        // The names are copied out of the list here, before the reset below releases it.
        m_chosenSmallPortrait = CResRef((*m_pPortraits)[m_nPortraitSmallIndex]);
        m_chosenLargePortrait = CResRef((*m_pPortraits)[m_nPortraitLargeIndex]);
    }
    m_pPortraits.reset();
    // The custom list closes with the default-portrait pop-up beneath it.
    DismissPopup(&sprite);
    // The test keeps a different pop-up open if the portrait pop-up is not the one beneath.
    if (GetTopPopupId() == CSCREENCHARACTER_POPUP_PORTRAIT)
        DismissPopup(&sprite);
}

// Closes the custom list alone, so the default-portrait pop-up stays open and the earlier picks
// remain.
void CScreenCharacter::CancelCustomPortrait(CGameSprite& sprite)
{
    m_pPortraits.reset();
    DismissPopup(&sprite);
}

void CScreenCharacter::DoneSoundSet(CGameSprite& sprite)
{
    if (m_pSounds != nullptr && m_nCustomSoundSetIndex >= 0 && m_nCustomSoundSetIndex < (int)m_pSounds->size())
        sprite.m_sSoundSetFolder = (*m_pSounds)[m_nCustomSoundSetIndex].Left((int)RECORD_SOUND_SET_NAME_BYTES);
    m_pSounds.reset();
    DismissPopup(&sprite);
}

void CScreenCharacter::DoneBiographyEdit(CGameSprite& sprite)
{
    auto* pEdit = dynamic_cast<CUIControlEditMultiLine*>(
        m_cUIManager.GetPanel(CSCREENCHARACTER_POPUP_BIOGRAPHY_EDIT)->GetControl(RECORD_BIOGRAPHY_EDIT));
    // A missing edit control stores an empty text, as if the player had cleared the field.
    m_sPendingBiography = pEdit != nullptr ? pEdit->GetText() : CString();
    // The pop-up closes with the creature still held; the text is stored after it is given
    // back, under the game's own access, by the member's party position (the game's key for
    // a character's text).
    DismissPopup(&sprite);
    if (GetShownId() != -1) {
        // GetShownId has just been called and corrects a selection that no longer exists, so the
        // position read here belongs to a present member.
        m_nBiographyPosition = (BYTE)m_nSelectedCharacter;
        m_bBiographyPending = TRUE;
    }
}

void CScreenCharacter::CancelKit(CGameSprite& sprite)
{
    // Current and base statistics both return to the starting kit, and so does the choice, which
    // keeps an abandoned kit from enabling done when the step opens again.
    sprite.m_derivedStats.m_nKit = m_dwStartKit;
    sprite.m_baseStats.SetU32(CCreatureFileBaseStats::KIT, m_dwStartKit);
    m_dwChosenKit = m_dwStartKit;
    DismissPopup(&sprite);
    PreviousLevelUpStep(CSCREENCHARACTER_POPUP_KIT, sprite);
}

void CScreenCharacter::CancelAbilities(CGameSprite& sprite)
{
    // The six base scores are copied back from the saved file data before the walk back, so the
    // earlier steps see the scores they started from.
    if (m_pTempBaseStats != nullptr)
        memcpy(sprite.m_baseStats.m_aBytes + CCreatureFileBaseStats::ABILITIES,
               m_pTempBaseStats->m_aBytes + CCreatureFileBaseStats::ABILITIES, 6);
    DismissPopup(&sprite);
    PreviousLevelUpStep(CSCREENCHARACTER_POPUP_ABILITIES, sprite);
}

void CScreenCharacter::CancelStep(CGameSprite& sprite)
{
    const DWORD nId = GetTopPopupId();
    DismissPopup(&sprite);
    PreviousLevelUpStep(nId, sprite);
}

void CScreenCharacter::CancelHatedRace(CGameSprite& sprite)
{
    // The whole table is restored, not just the current slot, since the step may have been
    // repeated for several races.
    if (m_pTempBaseStats != nullptr)
        memcpy(sprite.m_baseStats.GetHatedRaces(), m_pTempBaseStats->GetHatedRaces(), CSCREENCHARACTER_HATED_RACE_SLOTS);
    DismissPopup(&sprite);
    PreviousLevelUpStep(CSCREENCHARACTER_POPUP_HATED_RACE, sprite);
}

void CScreenCharacter::CancelExport(CGameSprite& sprite)
{
    m_pCharacters.reset();
    DismissPopup(&sprite);
}

void CScreenCharacter::CancelCustomize(CGameSprite& sprite)
{
    // Undoes what the menus beneath may have changed, including a portrait or sound set already
    // accepted there, as the saved values date from before the menu opened.
    sprite.m_baseStats.SetResRef(CCreatureFileBaseStats::PORTRAIT, m_savedSmallPortrait);
    sprite.m_baseStats.SetResRef(CCreatureFileBaseStats::PORTRAIT + 8, m_savedLargePortrait);
    m_chosenSmallPortrait = m_savedSmallPortrait;
    m_chosenLargePortrait = m_savedLargePortrait;
    sprite.m_sSoundSetFolder = m_sSavedSoundSetName.Left((int)RECORD_SOUND_SET_NAME_BYTES);
    DismissPopup(&sprite);
}

void CScreenCharacter::CancelPortrait(CGameSprite& sprite)
{
    sprite.m_baseStats.SetResRef(CCreatureFileBaseStats::PORTRAIT, m_savedSmallPortrait);
    sprite.m_baseStats.SetResRef(CCreatureFileBaseStats::PORTRAIT + 8, m_savedLargePortrait);
    // The picks return to the saved portraits too, otherwise a later done in the customise menu
    // would still apply them.
    m_chosenSmallPortrait = m_savedSmallPortrait;
    m_chosenLargePortrait = m_savedLargePortrait;
    DismissPopup(&sprite);
}

void CScreenCharacter::CancelSoundSet(CGameSprite& sprite)
{
    m_pSounds.reset();
    // The saved name is put back in case the creature's folder was changed while the list was
    // open.
    sprite.m_sSoundSetFolder = m_sSavedSoundSetName.Left((int)RECORD_SOUND_SET_NAME_BYTES);
    DismissPopup(&sprite);
}

void CScreenCharacter::CancelClass(CGameSprite& sprite)
{
    m_dwChosenKit = m_dwStartKit;
    // The restore reads the saved copies, so it has to come before they are released below.
    if (m_pTempBaseStats != nullptr && m_pTempDerivedStats != nullptr)
        RestoreBeforeRaise(sprite, TRUE);
    m_pTempBaseStats.reset();
    m_pTempDerivedStats.reset();
    m_pBeforeLevelUpDerivedStats.reset();
    // With the copies gone, the step back reaches the main panel and closes the level-up without
    // applying anything.
    DismissPopup(&sprite);
    PreviousLevelUpStep(CSCREENCHARACTER_POPUP_CLASS, sprite);
}

void CScreenCharacter::CancelSkills(CGameSprite& sprite)
{
    for (DWORD n = 0; n < CSCREENCHARACTER_SKILLS; ++n)
        sprite.SetSkillRank(n, std::max(0, m_aSavedSkillRanks[n]));
    DismissPopup(&sprite);
    PreviousLevelUpStep(CSCREENCHARACTER_POPUP_SKILLS, sprite);
}

void CScreenCharacter::CancelFeats(CGameSprite& sprite)
{
    COrvGame* pGame = Game();
    for (int nRow = 0; nRow < CSCREENCHARACTER_FEATS; ++nRow) {
        // The rows are in the rule table's order while the saved values are indexed by feat id, so
        // each row is translated first. Without a game the row number serves as the id, and ids
        // out of range are skipped.
        const int nFeat = pGame != nullptr ? pGame->m_cRuleTables.GetFeatId(nRow) : nRow;
        if (nFeat >= 0 && nFeat < CSCREENCHARACTER_FEATS)
            sprite.SetFeat((DWORD)nFeat, m_aSavedFeatValues[nFeat]);
    }
    DismissPopup(&sprite);
    PreviousLevelUpStep(CSCREENCHARACTER_POPUP_FEATS, sprite);
}

void CScreenCharacter::CancelSpells(CGameSprite& sprite)
{
    if (m_pTempDerivedStats != nullptr) {
        // The spell lists of all caster classes are restored, not just those of the class being
        // raised, together with the domain spells.
        for (int n = 0; n < CSPELLLIST_NUM_CLASSES; ++n)
            sprite.m_spells[n] = m_pTempDerivedStats->m_spells[n];
        sprite.m_domainSpells = m_pTempDerivedStats->m_domainSpells;
    }
    m_nExtraMageSpells = 0;
    // The walk forward starts again from the first spell level.
    m_nSpellLevel = 0;
    // With both counters at zero, a later step back into the spells does not resume at a level
    // from the abandoned choices.
    m_nLastSpellLevel = 0;
    DismissPopup(&sprite);
    PreviousLevelUpStep(CSCREENCHARACTER_POPUP_SPELLS, sprite);
}

// The character-file export.

CString CScreenCharacter::MakeExportName(const CString& sName)
{
    // Turns a typed name into a file name by trimming, shortening and replacing characters: "
    // Ann: II " becomes "Ann_ II".
    CString sFile = sName;
    sFile.Trim();
    sFile = sFile.Left(CSCREENCHARACTER_FILE_NAME_MAX);
    for (int i = 0; i < sFile.GetLength(); ++i) {
        // The cast is needed where char is signed: a letter above 0x7F would be negative, fall
        // below 0x20 and be replaced by mistake.
        const unsigned char c = (unsigned char)sFile[i];
        if (c < 0x20 || c == 0x7F)
            sFile.SetAt(i, '_');
    }
    // Replacing dots and both slashes means the result can hold neither an extension nor a path to
    // another folder.
    for (char c : {'.', '?', ':', '<', '>', '|', '*', '/', '\\', '"'})
        sFile.Replace(c, '_');
    // Tested last, on the finished name, so that "con" becomes "con_" even if it was typed with
    // spaces around it.
    if (RecordIsDeviceName(sFile))
        sFile += "_";
    return sFile;
}

// One matching item is enough, either by item type 58 or by flag 0x800. Empty equipment slots are
// skipped.
BOOL CScreenCharacter::HasBlockingItem(CGameSprite& sprite)
{
    CGameSpriteEquipment* pEquipment = sprite.GetEquipment();
    for (CItem* pItem : pEquipment->m_items)
        if (pItem != nullptr &&
            (pItem->GetItemType() == RECORD_BLOCKING_ITEM_TYPE || (pItem->GetItemFlags() & RECORD_BLOCKING_ITEM_FLAG) != 0))
            return TRUE;
    return FALSE;
}

void CScreenCharacter::DoneExport(CGameSprite& sprite)
{
    const CString sName =
        MakeExportName(RecordEditText(m_cUIManager.GetPanel(CSCREENCHARACTER_POPUP_EXPORT), CSCREENCHARACTER_EXPORT_NAME));
    // The name is stored before the questions, because their answers arrive later through
    // OnErrorButtonClick and no longer have the edit field's text at hand.
    m_sPendingExportName = sName;
    // A name already in use is asked about first and the blocking item second. Each question
    // returns with the export pop-up still open beneath it, so declining leads back to the name.
    if (IsCharacterFileName(sName)) {
        m_nErrorKind = CSCREENCHARACTER_QUESTION_FILE_EXISTS;
        m_nErrorText = RECORD_EXISTS_TEXT;
        m_aErrorButtons[0] = RECORD_EXISTS_BUTTONS[0];
        m_aErrorButtons[1] = RECORD_EXISTS_BUTTONS[1];
        SummonPopup(CSCREENCHARACTER_POPUP_QUESTION, sprite, TRUE);
        return;
    }
    if (HasBlockingItem(sprite)) {
        m_nErrorKind = CSCREENCHARACTER_QUESTION_BLOCKING_ITEM;
        m_nErrorText = RECORD_BLOCKING_TEXT;
        m_aErrorButtons[0] = RECORD_BLOCKING_BUTTONS[0];
        m_aErrorButtons[1] = RECORD_BLOCKING_BUTTONS[1];
        SummonPopup(CSCREENCHARACTER_POPUP_QUESTION, sprite, TRUE);
        return;
    }
    ExportUnderPendingName(sprite);
}

void CScreenCharacter::ExportUnderPendingName(CGameSprite& sprite)
{
    SN_ASSERT(GetShownId() != CGameObjectArray::INVALID_INDEX, "nCharacterId != CGameObjectArray::INVALID_INDEX");
    // Writes nothing yet: the flag is picked up by ExportAfterRelease once the caller has freed
    // the creature.
    m_bExportPending = TRUE;
    m_pCharacters.reset();
    // After a question the export pop-up is on top again and closes here; DoneExport without
    // questions arrives with it on top as well.
    if (GetTopPopupId() == CSCREENCHARACTER_POPUP_EXPORT)
        DismissPopup(&sprite);
}

// Has to be called after FreeDenyCreature, because the game takes the creature itself while
// writing the file. Without a pending export it does nothing, so the callers can run it after each
// done or answer.
void CScreenCharacter::ExportAfterRelease()
{
    if (!m_bExportPending)
        return;
    // Cleared before the attempt, so an export that fails is not tried again at the next done. The
    // log line appears only when the game reports success.
    m_bExportPending = FALSE;
    COrvGame* pGame = Game();
    const LONG nId = GetShownId();
    if (pGame != nullptr && nId != -1 && pGame->ExportCharacter(nId, m_sPendingExportName))
        LogPrintf("Character record: exported as \"%s\"\n", m_sPendingExportName.GetString());
}
