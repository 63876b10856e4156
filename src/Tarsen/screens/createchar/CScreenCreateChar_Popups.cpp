// The creation screen's pop-up machinery: one typed table holds, per panel id, the reset,
// update, done rule and the done and cancel actions; the dispatchers look the id up and run
// what the row has. Rows whose contents come with the pop-ups' own controls have no reset or
// update yet. Done and cancel take the interface manager's lock, then the creature
// exclusively; the import and the start over give the creature up themselves, because they
// replace it.
#include "Tarsen/screens/createchar/CScreenCreateChar.h"
#include "Tarsen/TarsenSounds.h"

#include <algorithm>
#include <utility>

#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/animations/CGameAnimationType.h"
#include "Tarsen/creatures/CGameSprite.h"
#include "Tarsen/game/COrvGame.h"
#include "Tarsen/objects/CGameObjectArray.h"
#include "Tarsen/screens/connection/CScreenConnection.h"
#include "Tarsen/screens/multiplayer/CScreenMultiPlayer.h"
#include "Tarsen/screens/singleplayer/CScreenSinglePlayer.h"
#include "Tarsen/ui/CUIControlButton.h"
#include "Tarsen/ui/CUIControlButtonToggle.h"
#include "Tarsen/ui/CUIControlEdit.h"
#include "Tarsen/ui/CUIControlEditMultiLine.h"
#include "Tarsen/ui/CUIPanel.h"
#include "Tarsen/TarsenScreens.h"
#include "Include/TarsenGlobals.h"
#include "platform/CCriticalSectionGuard.h"
#include "platform/Files.h"
#include "platform/Log.h"
#include "sarnic/core/SnResType.h"
#include "sarnic/core/SnUtil.h"

namespace {
constexpr DWORD CREATECHAR_DONE = 0;
constexpr DWORD CREATECHAR_HATED_RACE_HELP = 8;
constexpr DWORD CREATECHAR_HATED_RACE_HELP_STRREF = 17256;
constexpr size_t CREATECHAR_SOUND_SET_NAME_BYTES = 32;
// These bounds apply after the two-digit number is taken off, so the sample names that yield a
// prefix have 5 to 10 characters before the dot.
constexpr int CREATECHAR_PREFIX_MIN = 3;
constexpr int CREATECHAR_PREFIX_MAX = 8;
// Marks an empty entry in the creature's hated-race list. The reset fills the list with it, and
// the done rule compares the first entry with it.
constexpr BYTE CREATECHAR_NO_HATED_RACE = 255;
constexpr int CREATECHAR_NAME_CHARACTERS = 32; // the character file's name field

// Null for a null panel or a control that is not a button, so callers can look up and test in one
// step.
CUIControlButton* PanelButton(CUIPanel* pPanel, DWORD nId)
{
    return pPanel != nullptr ? dynamic_cast<CUIControlButton*>(pPanel->GetControl(nId)) : nullptr;
}

} // namespace

using C = CScreenCreateChar;
// clang-format off
const CScreenCreateCharPopup CScreenCreateChar::s_aPopups[] = {
    // id  reset                      update                     done enabled               done                       cancel
    {1,  &C::ResetGenderPopup,        &C::UpdateGenderPopup,     &C::DoneEnabledGender,     &C::DoneGender,            &C::CancelClose},
    {11, &C::ResetPortraitPopup,      &C::UpdatePortraitPopup,   &C::DoneEnabledAlways,     &C::DoneStepAndClose,      &C::CancelClose},
    {18, &C::ResetCustomPortraitPopup, &C::UpdateCustomPortraitPopup, &C::DoneEnabledCustomPortrait, &C::DoneCustomPortrait, &C::CancelCustomPortrait},
    {8,  &C::ResetRacePopup,          &C::UpdateRacePopup,       &C::DoneEnabledRace,       &C::DoneStepAndClose,      &C::CancelClose},
    {54, &C::ResetSubracePopup,       &C::UpdateSubracePopup,    &C::DoneEnabledAlways,     &C::DoneStepAndCloseTwo,   &C::CancelSubrace},
    {2,  &C::ResetClassPopup,         &C::UpdateClassPopup,      &C::DoneEnabledClass,      &C::DoneClass,             &C::CancelClose},
    {52, &C::ResetOrderPopup,         &C::UpdateOrderPopup,      &C::DoneEnabledKit,        &C::DoneKit,               &C::CancelKit},
    {12, &C::ResetKitPopup,           &C::UpdateKitPopup,        &C::DoneEnabledSchool,     &C::DoneKit,               &C::CancelKit},
    {3,  &C::ResetAlignmentPopup,     &C::UpdateAlignmentPopup,  &C::DoneEnabledAlignment,  &C::DoneStepAndClose,      &C::CancelClose},
    {4,  &C::ResetAbilitiesPopup,     &C::UpdateAbilityPopup,    &C::DoneEnabledAlways,     &C::DoneAbilities,         &C::CancelClose},
    {53, &C::ResetQuestionPopup,      nullptr,                   &C::DoneEnabledAlways,     &C::DoneQuestion,          &C::CancelClose},
    {6,  &C::ResetSkillPopup,         &C::UpdateSkillPopup,      &C::DoneEnabledSkills,     &C::DoneSkills,            &C::CancelClose},
    {55, &C::ResetFeatPopup,          &C::UpdateFeatPopup,       &C::DoneEnabledFeats,      &C::DoneFeats,             &C::CancelFeats},
    {15, &C::ResetHatedRacePopup,     &C::UpdateHatedRacePopup,  &C::DoneEnabledHatedRace,  &C::DoneHatedRace,         &C::CancelToFeats},
    {7,  &C::ResetLearnSpellsPopup,   &C::UpdateLearnSpellsPopup, &C::DoneEnabledSpells,     &C::DoneLearnSpells,       &C::CancelToFeats},
    {16, &C::ResetWizardBookPopup,    &C::UpdateWizardBookPopup, &C::DoneEnabledSpells,     &C::DoneWizardBook,        &C::CancelWizardBook},
    {17, &C::ResetMemorizePopup,      &C::UpdateMemorizePopup,   &C::DoneEnabledSpells,     &C::DoneMemorize,          &C::CancelMemorize},
    {13, &C::ResetColorsPopup,        nullptr,                   &C::DoneEnabledAlways,     &C::DoneColors,            &C::CancelColors},
    {14, nullptr,                     nullptr,                   &C::DoneEnabledAlways,     &C::CancelClose,           &C::CancelClose},
    {19, &C::ResetSoundSetPopup,      &C::UpdateSoundsPopup,     &C::DoneEnabledSounds,     &C::DoneSounds,            &C::CancelSounds},
    {5,  &C::ResetNamePopup,          &C::UpdateNamePopup,       &C::DoneEnabledName,       &C::DoneName,              &C::CancelClose},
    {51, &C::ResetBiographyPopup,     &C::UpdateBiographyPopup,  &C::DoneEnabledAlways,     &C::DoneBiography,         &C::CancelClose},
    {20, &C::ResetImportPopup,        &C::UpdateImportPopup,     &C::DoneEnabledImport,     &C::DoneImport,            &C::CancelCharacters},
    {21, &C::ResetExportPopup,        &C::UpdateExportPopup,     &C::DoneEnabledExport,     &C::DoneExport,            &C::CancelCharacters},
};
// clang-format on
const int CScreenCreateChar::s_nPopups = (int)(sizeof(s_aPopups) / sizeof(s_aPopups[0]));

// Returns a pointer into the static table, or null for an id without a row. Callers treat null
// differently: reset and update do nothing, done advances the step and closes, cancel just closes.
const CScreenCreateCharPopup* CScreenCreateChar::FindPopup(DWORD nId)
{
    for (int i = 0; i < s_nPopups; ++i)
        if (s_aPopups[i].nId == nId)
            return &s_aPopups[i];
    return nullptr;
}

// Takes the creature exclusively, waiting for it if need be. Null means that nothing is held:
// there is no game, no creature id, the lookup failed or the object is no sprite. After a non-null
// result the caller owes one FreeDenyCreature on each path out.
CGameSprite* CScreenCreateChar::DenyCreature()
{
    COrvGame* pGame = Game();
    CGameObject* pObject = nullptr;
    if (pGame == nullptr || m_nSpriteId == -1 ||
        pGame->GetObjectArray().GetDenyWaiting(m_nSpriteId, CGameObjectArray::THREAD_ASYNCH, &pObject) !=
            CGameObjectArray::SUCCESS)
        return nullptr;
    // The lookup has succeeded by now, so the hold exists and must be given back before null is
    // returned; the callers release nothing when they get null.
    if (pObject->GetObjectType() != CGameObject::TYPE_SPRITE) {
        pGame->GetObjectArray().FreeDeny(m_nSpriteId, CGameObjectArray::THREAD_ASYNCH, -1);
        return nullptr;
    }
    return static_cast<CGameSprite*>(pObject);
}

// Releases by the current m_nSpriteId, not by the pointer that was handed out. Code that replaces
// or deletes the creature must therefore call this first, while the id still names the object that
// was taken.
void CScreenCreateChar::FreeDenyCreature()
{
    if (COrvGame* pGame = Game())
        pGame->GetObjectArray().FreeDeny(m_nSpriteId, CGameObjectArray::THREAD_ASYNCH, -1);
}

// The shared counterpart of DenyCreature, with the same meaning of null. It pairs with
// FreeShareCreature and must not be released with FreeDenyCreature.
CGameSprite* CScreenCreateChar::ShareCreature()
{
    COrvGame* pGame = Game();
    CGameObject* pObject = nullptr;
    if (pGame == nullptr || m_nSpriteId == -1 ||
        pGame->GetObjectArray().GetShareWaiting(m_nSpriteId, CGameObjectArray::THREAD_ASYNCH, &pObject) !=
            CGameObjectArray::SUCCESS)
        return nullptr;
    if (pObject->GetObjectType() != CGameObject::TYPE_SPRITE) {
        pGame->GetObjectArray().FreeShare(m_nSpriteId, CGameObjectArray::THREAD_ASYNCH, -1);
        return nullptr;
    }
    return static_cast<CGameSprite*>(pObject);
}

void CScreenCreateChar::FreeShareCreature()
{
    if (COrvGame* pGame = Game())
        pGame->GetObjectArray().FreeShare(m_nSpriteId, CGameObjectArray::THREAD_ASYNCH, -1);
}

void CScreenCreateChar::ResetPopup(DWORD nPanelId, CGameSprite& sprite)
{
    const CScreenCreateCharPopup* pRow = FindPopup(nPanelId);
    if (pRow != nullptr && pRow->pfnReset != nullptr)
        (this->*pRow->pfnReset)(sprite);
}

// A row without an update function but with a reset, such as 13 or 53, still gets its done button
// refreshed here.
void CScreenCreateChar::UpdatePopup(DWORD nPanelId, CGameSprite& sprite)
{
    const CScreenCreateCharPopup* pRow = FindPopup(nPanelId);
    if (pRow == nullptr)
        return;
    if (pRow->pfnUpdate != nullptr)
        (this->*pRow->pfnUpdate)(sprite);
    else if (pRow->pfnReset != nullptr || pRow->nId == CSCREENCREATECHAR_POPUP_QUESTION)
        EnableDoneButton(sprite, CREATECHAR_DONE);
}

// Asks the rule of the topmost pop-up, whichever panel the caller has in mind. An update that runs
// while another pop-up lies on top would get that other pop-up's answer.
BOOL CScreenCreateChar::IsPopupDoneEnabled(CGameSprite& sprite)
{
    CUIPanel* pTop = GetTopPopup();
    const CScreenCreateCharPopup* pRow = pTop != nullptr ? FindPopup(pTop->m_nID) : nullptr;
    if (pRow == nullptr) {
        SN_ASSERT(FALSE, "FALSE");
        return FALSE;
    }
    return (this->*pRow->pfnDoneEnabled)(sprite);
}

void CScreenCreateChar::EnableDoneButton(CGameSprite& sprite, DWORD nControlId)
{
    if (CUIControlButton* pDone = PanelButton(GetTopPopup(), nControlId))
        pDone->SetEnabled(IsPopupDoneEnabled(sprite));
}

// The base class is given only the panel id, so the creature travels to the callbacks through
// m_pPopupSprite. The old pointer is kept and put back, so that a summon or dismissal made inside
// another leaves the outer one's creature in place.
void CScreenCreateChar::SummonPopup(DWORD nPanelId, CGameSprite& sprite)
{
    CGameSprite* pOuter = std::exchange(m_pPopupSprite, &sprite);
    CScreenBase::SummonPopup(nPanelId);
    m_pPopupSprite = pOuter;
}

// Takes the creature for the same reason as SummonPopup: closing a pop-up may uncover another,
// whose update needs it. The caller must still hold the creature at this point.
void CScreenCreateChar::DismissPopup(CGameSprite& sprite)
{
    SN_ASSERT(GetTopPopup() != nullptr, "pPanel != NULL");
    CGameSprite* pOuter = std::exchange(m_pPopupSprite, &sprite);
    CScreenBase::DismissPopup();
    m_pPopupSprite = pOuter;
}

// Reads the pointer without a test, so it may run only inside SummonPopup or DismissPopup, which
// set it.
void CScreenCreateChar::OnPopupUncovered(CUIPanel* pPanel)
{
    UpdatePopup(pPanel->m_nID, *m_pPopupSprite);
}

void CScreenCreateChar::OnPopupSummoned(CUIPanel* pPanel)
{
    // As with the steps: a run's log tells which pop-up it reached.
    LogPrintf("Creation screen: pop-up %u opened\n", (unsigned)pPanel->m_nID);
    // Each summons starts the pop-up afresh: the reset clears the matching choice on the creature.
    // A pop-up reopened through cancel is therefore built anew as well.
    ResetPopup(pPanel->m_nID, *m_pPopupSprite);
}

void CScreenCreateChar::OnPopupShown(CUIPanel* pPanel)
{
    UpdatePopup(pPanel->m_nID, *m_pPopupSprite);
    // A pop-up that dims what lies below must not leave the one it covers undimmed.
    CUIPanel* pOldPanel = m_aPopups.size() > 1 ? m_aPopups[m_aPopups.size() - 2] : nullptr;
    // The panel below is the second from the top, index 1 in a stack of three. The answer of
    // EnableDimming is kept with it, so that OnPopupDismissed can tell whether there is anything
    // to undo.
    if (pOldPanel != nullptr && m_cUIManager.m_bDimInactive) {
        m_aCoveredFlags.emplace_back(pOldPanel, pOldPanel->EnableDimming());
        if (CUIPanel* pMain = GetMainPanel())
            pMain->InvalidateRect(nullptr);
    }
}

// Looks up the panel that is now on top among those covered earlier, so the closed pop-up must
// already have left the stack. If no pop-up remains or no entry matches, nothing is restored.
void CScreenCreateChar::OnPopupDismissed(CUIPanel* pPanel)
{
    CUIPanel* pTop = GetTopPopup();
    auto it = std::find_if(m_aCoveredFlags.begin(), m_aCoveredFlags.end(),
                           [pTop](const std::pair<CUIPanel*, BOOL>& entry) { return entry.first == pTop; });
    if (pTop == nullptr || it == m_aCoveredFlags.end())
        return;
    if (it->second)
        pTop->RestoreDimming();
    // The entry goes once it is used. The same panel may be covered again later and then gets a
    // new entry with a new flag.
    m_aCoveredFlags.erase(it);
}

// Takes the lock, then the creature, and runs the row's done action only if its rule still agrees.
// The rule is asked again here, so the enabled look of the button is not the sole guard.
void CScreenCreateChar::OnPopupDone()
{
    CCriticalSectionGuard guard(m_cUIManager.m_csLock);
    CGameSprite* pSprite = DenyCreature();
    if (pSprite == nullptr)
        return;
    CUIPanel* pPanel = GetTopPopup();
    SN_ASSERT(pPanel != nullptr, "pPanel != NULL");
    const DWORD nId = pPanel->m_nID;
    const CScreenCreateCharPopup* pRow = FindPopup(nId);
    // Cleared before the action runs, because an action that gives up the creature sets it. A
    // value left over from an earlier pop-up would make the release below be skipped and leave the
    // creature held.
    m_bHeldReleased = FALSE;
    // A pop-up without a row has no rule and no action: done simply counts the step and closes it.
    if (pRow == nullptr) {
        AdvanceStep();
        DismissPopup(*pSprite);
    } else if ((this->*pRow->pfnDoneEnabled)(*pSprite)) {
        (this->*pRow->pfnDone)(*pSprite);
    }
    // The import, the start over and the file-only export replace or delete the creature
    // and give their hold up themselves.
    if (!m_bHeldReleased)
        FreeDenyCreature();
}

// The cancel actions in the table all keep the hold, so the release at the end is unconditional. A
// cancel action that gave up the creature itself would lead to a second release. FALSE is returned
// only when the creature could not be taken.
BOOL CScreenCreateChar::OnPopupCancel()
{
    CCriticalSectionGuard guard(m_cUIManager.m_csLock);
    CGameSprite* pSprite = DenyCreature();
    if (pSprite == nullptr)
        return FALSE;
    CUIPanel* pPanel = GetTopPopup();
    SN_ASSERT(pPanel != nullptr, "pPanel != NULL");
    const CScreenCreateCharPopup* pRow = FindPopup(pPanel->m_nID);
    if (pRow != nullptr)
        (this->*pRow->pfnCancel)(*pSprite);
    else
        DismissPopup(*pSprite);
    FreeDenyCreature();
    return TRUE;
}

// Opens the first pop-up of the current step and leaves the counter alone; the done actions
// advance it. Step 0 opens pop-up 1, step 5 opens 6 and step 7 opens 5. Further pop-ups of a step
// are summoned by the done actions.
void CScreenCreateChar::NextStep()
{
    CCriticalSectionGuard guard(m_cUIManager.m_csLock);
    static constexpr DWORD s_aFirstPopups[CSCREENCREATECHAR_NUM_STEPS] = {1, 8, 2, 3, 4, 6, 13, 5};
    if (m_nCurrentStep < 0 || m_nCurrentStep >= CSCREENCREATECHAR_NUM_STEPS) {
        SN_ASSERT(FALSE, "FALSE");
        return;
    }
    if (m_nCurrentStep == 6)
        UpdatePreviewAnimation();
    CGameSprite* pSprite = DenyCreature();
    if (pSprite == nullptr)
        return;
    SummonPopup(s_aFirstPopups[m_nCurrentStep], *pSprite);
    FreeDenyCreature();
}

// Goes back one step but not below m_nLowestStep: with a lowest step of 2, step 3 becomes 2 and
// step 2 stays. The creature keeps its choices here; they are cleared when the step's pop-up is
// opened again and reset.
void CScreenCreateChar::OnBack()
{
    CGameSprite* pSprite = DenyCreature();
    if (pSprite == nullptr)
        return;
    if (m_nCurrentStep > m_nLowestStep) {
        m_nCurrentStep = std::max(m_nLowestStep, m_nCurrentStep - 1);
        UpdateMainPanel(*pSprite);
    }
    FreeDenyCreature();
}

void CScreenCreateChar::OnImportButton()
{
    CCriticalSectionGuard guard(m_cUIManager.m_csLock);
    if (CGameSprite* pSprite = DenyCreature()) {
        SummonPopup(CSCREENCREATECHAR_POPUP_IMPORT, *pSprite);
        FreeDenyCreature();
    }
}

void CScreenCreateChar::OnBiographyButton()
{
    if (CGameSprite* pSprite = DenyCreature()) {
        SummonPopup(CSCREENCREATECHAR_POPUP_BIOGRAPHY, *pSprite);
        FreeDenyCreature();
    }
}

// Overwrites only what was stored: 255 marks an ability without a stored value and a negative
// count means no stored points, and in both cases the caller's own value stays. With 255 stored
// second, nDex comes back unchanged.
void CScreenCreateChar::RecallStoredAbilities(BYTE& nStr, BYTE& nDex, BYTE& nCon, BYTE& nInt, BYTE& nWis,
                                              BYTE& nChr, int& nPointsLeft) const
{
    BYTE* apOut[6] = {&nStr, &nDex, &nCon, &nInt, &nWis, &nChr};
    for (int i = 0; i < 6; ++i)
        if (m_aStoredAbilities[i] != 255)
            *apOut[i] = m_aStoredAbilities[i];
    if (m_nStoredPointsLeft >= 0)
        nPointsLeft = m_nStoredPointsLeft;
}

void CScreenCreateChar::StoreAbilities(BYTE nStr, BYTE nDex, BYTE nCon, BYTE nInt, BYTE nWis, BYTE nChr,
                                       int nPointsLeft)
{
    // The order must be the one RecallStoredAbilities uses for its outputs, since the array
    // carries no labels; a swap on one side alone would exchange two abilities.
    const BYTE aIn[6] = {nStr, nDex, nCon, nInt, nWis, nChr};
    memcpy(m_aStoredAbilities, aIn, sizeof(aIn));
    m_nStoredPointsLeft = nPointsLeft;
}

// From step 1 on, the player is asked first, and the start over then runs in DoneQuestion. At step
// 0 nothing is chosen yet, so the character is deleted at once and the screen left.
void CScreenCreateChar::OnCancelCreation()
{
    CTarsenSarnic* pApp = g_pTarsenSarnic;
    COrvGame* pGame = Game();
    SN_ASSERT(pApp != nullptr && pGame != nullptr, "pGame != NULL");
    ReleaseDoubleSize();
    if (m_nCurrentStep >= 1) {
        if (CGameSprite* pSprite = ShareCreature()) {
            m_nQuestionReason = CSCREENCREATECHAR_QUESTION_START_OVER;
            CCriticalSectionGuard guard(m_cUIManager.m_csLock);
            SummonPopup(CSCREENCREATECHAR_POPUP_QUESTION, *pSprite);
            FreeShareCreature();
        }
        return;
    }
    // Copied because LeaveCreation sets the member to no mode, and the switch below still needs to
    // know where to return. An unknown mode stops here, before anything is deleted.
    const int nMode = m_nCreationMode;
    if (nMode != CSCREENCREATECHAR_MODE_NEW_GAME && nMode != CSCREENCREATECHAR_MODE_PARTY &&
        nMode != CSCREENCREATECHAR_MODE_FILE) {
        SN_ASSERT(FALSE, "FALSE");
        return;
    }
    DeleteCharacter();
    LeaveCreation(CMultiplayerSettings::SIGNAL_CANCELLED);
    switch (nMode) {
    case CSCREENCREATECHAR_MODE_NEW_GAME:
        pGame->DestroyGame(1, 0);
        SwitchTo(ScreenOf<CScreenConnection>());
        break;
    case CSCREENCREATECHAR_MODE_PARTY:
        // A party creation goes back to the screen it belongs to: the multiplayer one if a service
        // provider is selected, otherwise the single-player one. Each has its status text renewed
        // before the switch.
        if (pApp->cNetwork.GetServiceProviderSelected()) {
            CScreenMultiPlayer* pMulti = ScreenOf<CScreenMultiPlayer>();
            SN_ASSERT(pMulti != nullptr, "pMultiPlayer != NULL");
            pMulti->m_nScreenMode = CSCREENMULTIPLAYER_MODE_ARBITRATION;
            pMulti->PrintSettingsStatus(CSCREENMULTIPLAYER_MODE_ARBITRATION);
            SwitchTo(pMulti);
        } else if (CScreenSinglePlayer* pSingle = ScreenOf<CScreenSinglePlayer>()) {
            pSingle->m_bSuppressPartyPopup = 1;
            pSingle->UpdateStatusText(pSingle->m_nScreenMode);
            SwitchTo(pSingle);
        }
        break;
    default:
        SwitchTo(ScreenOf<CScreenConnection>());
        break;
    }
}

// Ends the creation for the party slot and then forgets slot and mode. Callers that need either
// afterwards must copy it first, as OnCancelCreation and DoneExport do with the mode.
void CScreenCreateChar::LeaveCreation(int nStatus)
{
    COrvGame* pGame = Game();
    // The slot is signalled only for a creation that belongs to a party, has a valid slot and
    // whose slot is not yet marked as present.
    if (pGame != nullptr && m_nCreationMode != CSCREENCREATECHAR_MODE_FILE && m_nPartySlot >= 0 &&
        pGame->m_cMultiplayerSettings.GetCharacterStatus(m_nPartySlot) != CMultiplayerSettings::STATUS_PRESENT)
        pGame->m_cMultiplayerSettings.SignalCharacterStatus(m_nPartySlot, (BYTE)nStatus, TRUE);
    m_nPartySlot = -1;
    m_nCreationMode = CSCREENCREATECHAR_MODE_NONE;
}

void CScreenCreateChar::ReleaseDoubleSize()
{
    if (g_pTarsenSarnic != nullptr)
        g_pTarsenSarnic->cVideo.FreeDoubleSizeBuffer();
}

// The string number lives twice, in the sprite's field and in the base stats, as entry 63 of the
// table at SOUND_SET, 252 bytes in. Both are written together so that they cannot disagree.
void CScreenCreateChar::SetBiography(CGameSprite& sprite, DWORD nStrref)
{
    sprite.m_nBiographyStrref = nStrref;
    sprite.m_baseStats.SetU32(CCreatureFileBaseStats::SOUND_SET + 63 * 4, nStrref);
}

// Inline updates and resets of the table.

void CScreenCreateChar::UpdateSoundsPopup(CGameSprite& sprite)
{
    CUIPanel* pPanel = GetTopPopup();
    SetWheelTarget(pPanel, 46);
    // Play needs a chosen sound set. Index 0 is a valid first entry; a negative index means none.
    if (CUIControlButton* pPlay = PanelButton(pPanel, 47))
        pPlay->SetEnabled(m_nCustomSoundSetIndex >= 0);
    EnableDoneButton(sprite, CREATECHAR_DONE);
}

void CScreenCreateChar::UpdateImportPopup(CGameSprite& sprite)
{
    // A scroll bar already chosen for the wheel is kept, so refreshing the pop-up does not pull
    // the wheel away from it. With none chosen it starts at control 3.
    SetWheelTarget(GetTopPopup(), m_nWheelScrollBar != 0 ? m_nWheelScrollBar : 3);
    EnableDoneButton(sprite, CREATECHAR_DONE);
}

void CScreenCreateChar::UpdateExportPopup(CGameSprite& sprite)
{
    SetWheelTarget(GetTopPopup(), 3);
    CUIControlButton* pDone = PanelButton(GetTopPopup(), CREATECHAR_DONE);
    SN_ASSERT(pDone != nullptr, "pDone != NULL");
    pDone->SetEnabled(IsPopupDoneEnabled(sprite));
}

void CScreenCreateChar::UpdateNamePopup(CGameSprite& sprite)
{
    EnableDoneButton(sprite, CREATECHAR_DONE);
}

void CScreenCreateChar::UpdateBiographyPopup(CGameSprite& sprite)
{
    SetWheelTarget(m_cUIManager.GetPanel(CSCREENCREATECHAR_POPUP_BIOGRAPHY), 3);
}

void CScreenCreateChar::ResetHatedRacePopup(CGameSprite& sprite)
{
    // MAX_HATED_RACES entries of one byte each are set to the empty mark, so done stays closed
    // until the first entry holds a race.
    memset(sprite.m_baseStats.GetHatedRaces(), CREATECHAR_NO_HATED_RACE, MAX_HATED_RACES);
    m_nHatedRaceTop = 0;
    SetHelpText(CSCREENCREATECHAR_POPUP_HATED_RACE, CREATECHAR_HATED_RACE_HELP, CREATECHAR_HATED_RACE_HELP_STRREF);
}

// Done rules.

BOOL CScreenCreateChar::DoneEnabledGender(CGameSprite& sprite)
{
    return sprite.m_typeAI.m_nGender != 0;
}

BOOL CScreenCreateChar::DoneEnabledRace(CGameSprite& sprite)
{
    return sprite.m_typeAI.m_nRace != 0;
}

BOOL CScreenCreateChar::DoneEnabledClass(CGameSprite& sprite)
{
    return sprite.m_typeAI.m_nClass != 0;
}

BOOL CScreenCreateChar::DoneEnabledKit(CGameSprite& sprite)
{
    return sprite.GetKit() != 0;
}

// The kit bits to test depend on the class. Class 11 looks at bits 6 to 14 and class 3 at bits 15
// to 23, so kit 0x40 opens done for class 11 but not for class 3, and 0x8000 the other way round.
// Other classes have no choice to make here.
BOOL CScreenCreateChar::DoneEnabledSchool(CGameSprite& sprite)
{
    switch (sprite.m_typeAI.m_nClass) {
    case 11:
        return (sprite.GetKit() & 0x7FC0) != 0;
    case 3:
        return (sprite.GetKit() & 0xFF8000) != 0;
    default:
        return FALSE;
    }
}

BOOL CScreenCreateChar::DoneEnabledAlignment(CGameSprite& sprite)
{
    return sprite.m_typeAI.m_nAlignment != 0;
}

BOOL CScreenCreateChar::DoneEnabledHatedRace(CGameSprite& sprite)
{
    return sprite.m_baseStats.GetHatedRaces()[0] != CREATECHAR_NO_HATED_RACE;
}

// The text is trimmed first, so a name of blanks counts as empty and keeps done closed.
BOOL CScreenCreateChar::DoneEnabledName(CGameSprite& sprite)
{
    return !TrimmedEditText(m_cUIManager.GetPanel(CSCREENCREATECHAR_POPUP_NAME), 2).IsEmpty();
}

BOOL CScreenCreateChar::DoneEnabledExport(CGameSprite& sprite)
{
    return !TrimmedEditText(m_cUIManager.GetPanel(CSCREENCREATECHAR_POPUP_EXPORT), 7).IsEmpty();
}

// Done actions.

void CScreenCreateChar::DoneGender(CGameSprite& sprite)
{
    DismissPopup(sprite);
    SummonPopup(CSCREENCREATECHAR_POPUP_PORTRAIT, sprite);
}

void CScreenCreateChar::DoneStepAndClose(CGameSprite& sprite)
{
    AdvanceStep();
    DismissPopup(sprite);
}

// Meant for a pop-up that lies on another one of the same step: the first dismissal closes the
// subrace pop-up, the second the race pop-up beneath it.
void CScreenCreateChar::DoneStepAndCloseTwo(CGameSprite& sprite)
{
    AdvanceStep();
    DismissPopup(sprite);
    DismissPopup(sprite);
}

void CScreenCreateChar::DoneClass(CGameSprite& sprite)
{
    AdvanceStep();
    DismissPopup(sprite);
    ApplyClassAndRace(sprite);
}

// The kit pop-ups lie on the class pop-up, hence two dismissals, where DoneClass needs one. Class
// and race are applied last, when the kit is settled.
void CScreenCreateChar::DoneKit(CGameSprite& sprite)
{
    AdvanceStep();
    DismissPopup(sprite);
    DismissPopup(sprite);
    ApplyClassAndRace(sprite);
}

// With points unspent the step is not finished yet: the question opens above this pop-up, and its
// done action carries out the same ending with one dismissal more.
void CScreenCreateChar::DoneAbilities(CGameSprite& sprite)
{
    if (m_nAbilityPointsLeft > 0) {
        m_nQuestionReason = CSCREENCREATECHAR_QUESTION_POINTS_LEFT;
        SummonPopup(CSCREENCREATECHAR_POPUP_QUESTION, sprite);
        return;
    }
    AdvanceStep();
    DismissPopup(sprite);
    ApplyAbilities(sprite);
}

// One pop-up serves two questions, told apart by m_nQuestionReason, which must be set before it is
// summoned. For unspent points it closes itself and the abilities pop-up; otherwise it starts the
// creation over.
void CScreenCreateChar::DoneQuestion(CGameSprite& sprite)
{
    if (m_nQuestionReason == CSCREENCREATECHAR_QUESTION_POINTS_LEFT) {
        AdvanceStep();
        DismissPopup(sprite);
        DismissPopup(sprite);
        ApplyAbilities(sprite);
        return;
    }
    DismissPopup(sprite);
    // The release must come before StartOver, which deletes the creature, and while the id still
    // names it. The flag then keeps OnPopupDone from releasing a second time. The sprite reference
    // must not be used from here on.
    FreeDenyCreature();
    m_bHeldReleased = TRUE;
    StartOver();
}

// Expects no hold on the old creature. Slot and mode are passed on to the new creation, which is
// why LeaveCreation, which clears both, is not part of this path.
void CScreenCreateChar::StartOver()
{
    DeleteCharacter();
    StartCreation(m_nPartySlot, m_nCreationMode);
    if (CGameSprite* pNew = ShareCreature()) {
        UpdateMainPanel(*pNew);
        FreeShareCreature();
    }
}

void CScreenCreateChar::DoneSkills(CGameSprite& sprite)
{
    DismissPopup(sprite);
    SummonPopup(CSCREENCREATECHAR_POPUP_FEATS, sprite);
}

// The common end of the skill step for every class, whichever pop-ups came in between. It closes
// one pop-up, so each path must arrive here with just its last one open.
void CScreenCreateChar::FinishSkillStep(CGameSprite& sprite)
{
    AdvanceStep();
    DismissPopup(sprite);
    ApplyStartingEquipment(sprite);
}

// The class decides what follows the feats: 3 and 4 memorize spells, 8 picks a hated race, 10 and
// 11 learn spells, and the rest finish the step. Each branch closes the feats first, so the next
// pop-up replaces them and does not lie on top.
void CScreenCreateChar::DoneFeats(CGameSprite& sprite)
{
    switch (sprite.m_typeAI.m_nClass) {
    case 3:
    case 4:
        DismissPopup(sprite);
        SummonPopup(CSCREENCREATECHAR_POPUP_MEMORIZE, sprite);
        break;
    case 8:
        DismissPopup(sprite);
        SummonPopup(CSCREENCREATECHAR_POPUP_HATED_RACE, sprite);
        break;
    case 10:
    case 11:
        DismissPopup(sprite);
        SummonPopup(CSCREENCREATECHAR_POPUP_LEARN_SPELLS, sprite);
        break;
    case 1: case 2: case 5: case 6: case 7: case 9:
        FinishSkillStep(sprite);
        break;
    default:
        SN_ASSERT(FALSE, "FALSE");
        break;
    }
}

void CScreenCreateChar::DoneHatedRace(CGameSprite& sprite)
{
    FinishSkillStep(sprite);
}

void CScreenCreateChar::DoneLearnSpells(CGameSprite& sprite)
{
    // Bit 9 stands for class 10, which ends the step after learning. Class 11, the other one sent
    // here by DoneFeats, goes on to the wizard book.
    if (sprite.HasClassInMask(1u << (10 - 1))) {
        FinishSkillStep(sprite);
        return;
    }
    DismissPopup(sprite);
    SummonPopup(CSCREENCREATECHAR_POPUP_WIZARD_BOOK, sprite);
}

void CScreenCreateChar::DoneWizardBook(CGameSprite& sprite)
{
    const BYTE nClass = sprite.m_typeAI.m_nClass;
    if (nClass < 1 || nClass > 11) {
        SN_ASSERT(FALSE, "FALSE");
        return;
    }
    FinishSkillStep(sprite);
}

void CScreenCreateChar::DoneMemorize(CGameSprite& sprite)
{
    switch (sprite.m_typeAI.m_nClass) {
    case 3:
        // Class 3 passes through this pop-up twice. The first done sets the flag and opens it
        // again, the second clears the flag and finishes the step. The flag changes before the
        // summons because that runs the pop-up's reset.
        if (!m_bSecondMemorizeRound) {
            m_bSecondMemorizeRound = 1;
            DismissPopup(sprite);
            SummonPopup(CSCREENCREATECHAR_POPUP_MEMORIZE, sprite);
            return;
        }
        m_bSecondMemorizeRound = 0;
        FinishSkillStep(sprite);
        return;
    case 4:
    case 7:
    case 8:
        FinishSkillStep(sprite);
        return;
    default:
        SN_ASSERT(FALSE, "FALSE");
        return;
    }
}

void CScreenCreateChar::DoneColors(CGameSprite& sprite)
{
    // The preview belongs to the colors pop-up alone, so it is taken down before the sounds
    // replace it. The step is not counted until the sounds are done.
    DestroyPreviewArea();
    m_pPreviewAnimation.reset();
    DismissPopup(sprite);
    SummonPopup(CSCREENCREATECHAR_POPUP_SOUNDS, sprite);
}

void CScreenCreateChar::DoneCustomPortrait(CGameSprite& sprite)
{
    SN_ASSERT(GetPortraitSmallIndex() >= 0 && GetPortraitLargeIndex() >= 0,
              "(GetPortraitSmallIndex() >= 0) && (GetPortraitLargeIndex() >= 0)");
    // The casts make the comparison refuse a negative index too, since -1 becomes a huge number.
    // Both indexes must be in the list, so the creature gets the small and the large portrait
    // together or keeps its old pair.
    const BOOL bListed = m_pPortraits != nullptr && (size_t)m_nPortraitSmallIndex < m_pPortraits->size() &&
                         (size_t)m_nPortraitLargeIndex < m_pPortraits->size();
    SN_ASSERT(bListed, "pos != NULL");
    if (bListed) {
        sprite.m_baseStats.SetResRef(CCreatureFileBaseStats::PORTRAIT, CResRef((*m_pPortraits)[(size_t)m_nPortraitSmallIndex]));
        sprite.m_baseStats.SetResRef(CCreatureFileBaseStats::PORTRAIT + 8,
                                     CResRef((*m_pPortraits)[(size_t)m_nPortraitLargeIndex]));
    }
    // The list is freed after its last use. Then the custom pop-up and the portrait pop-up beneath
    // it are closed, which ends the gender step.
    m_pPortraits.reset();
    DismissPopup(sprite);
    DismissPopup(sprite);
    AdvanceStep();
    UpdateMainPanel(sprite);
}

void CScreenCreateChar::DoneSounds(CGameSprite& sprite)
{
    SN_ASSERT(GetCustomSoundSetIndex() >= 0, "GetCustomSoundSetIndex() >= 0");
    SN_ASSERT(m_pSounds != nullptr, "m_pSounds != NULL");
    // The cast also turns a negative index away, so without a chosen set the creature keeps its
    // sounds and the pop-up still closes.
    if (m_pSounds != nullptr && (size_t)m_nCustomSoundSetIndex < m_pSounds->size()) {
        const CString sName = (*m_pSounds)[(size_t)m_nCustomSoundSetIndex].Left((int)CREATECHAR_SOUND_SET_NAME_BYTES);
        sprite.m_soundSetName = sName;
        sprite.m_sSoundSetFolder = sName;
        COrvGame* pGame = Game();
        CString sFolder = (pGame != nullptr ? pGame->GetSoundsDir() : CString()) + sName + "\\";
        // The folder joins once (the list refuses it again), and lends its sounds only: a
        // player's folder must not replace any other resource of the game.
        if (g_pTarsenSarnic != nullptr)
            g_pSarnic->cDimm.AddToDirectoryList(sFolder, TRUE, SARNIC_RESTYPE_WAV);
        WIN32_FIND_DATAA data{};
        HANDLE hFind = FindFirstFileA(sFolder + "*.wav", &data);
        if (hFind != INVALID_HANDLE_VALUE) {
            BOOL bMore = TRUE;
            // A folder whose name ends in ".wav" matches the pattern as well and is passed over.
            // If the search runs out before a file turns up, bMore is false and the old prefix
            // stays.
            while (bMore && (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0)
                bMore = FindNextFileA(hFind, &data);
            FindClose(hFind);
            if (bMore) {
                CString sBase = data.cFileName;
                sBase.MakeUpper();
                // One sample stands for the whole set: "abcde01.wav" becomes "ABCDE01" after the
                // cut at the first dot, and less its last two characters gives the prefix "ABCDE".
                const int nDot = sBase.Find('.');
                if (nDot >= 0)
                    sBase = sBase.Left(nDot);
                // A prefix is the sample's name less its two-digit number: only names that
                // leave 3-8 characters make one, else the old prefix stays.
                const int nPrefix = sBase.GetLength() - 2;
                if (nPrefix >= CREATECHAR_PREFIX_MIN && nPrefix <= CREATECHAR_PREFIX_MAX)
                    sprite.m_soundSetPrefix = CResRef(sBase.Left(nPrefix));
            }
        }
    }
    m_pSounds.reset();
    AdvanceStep();
    DismissPopup(sprite);
    // A creature that still has no biography gets the default one; a text it already has is left
    // alone.
    if (sprite.m_nBiographyStrref == (DWORD)-1)
        CCharacterTables::SetDefaultBiography(sprite);
}

void CScreenCreateChar::DoneName(CGameSprite& sprite)
{
    CString sName = TrimmedEditText(m_cUIManager.GetPanel(CSCREENCREATECHAR_POPUP_NAME), 2);
    // Angle brackets are replaced one for one, so "<Bo>" becomes "_Bo_" and the length does not
    // change before the cut to 32.
    sName.Replace('<', '_');
    sName.Replace('>', '_');
    sprite.m_sName = sName.Left(CREATECHAR_NAME_CHARACTERS);
    // Without a string number the typed text counts as the name. The base stats carry the same
    // mark, and the import summary in turn reads the name from the file's own text when it finds
    // it.
    sprite.m_nNameStrref = (DWORD)-1;
    sprite.m_baseStats.SetU32(CCreatureFileBaseStats::NAME, (DWORD)-1);
    AdvanceStep();
    DismissPopup(sprite);
}

void CScreenCreateChar::DoneBiography(CGameSprite& sprite)
{
    CTarsenSarnic* pApp = g_pTarsenSarnic;
    CUIPanel* pPanel = m_cUIManager.GetPanel(CSCREENCREATECHAR_POPUP_BIOGRAPHY);
    auto* pEdit = pPanel != nullptr ? dynamic_cast<CUIControlEditMultiLine*>(pPanel->GetControl(4)) : nullptr;
    const CString sText = pEdit != nullptr ? pEdit->GetText() : CString();
    if (pApp != nullptr) {
        CTlkTable& tlk = pApp->m_tlkTable;
        // A character in a party slot uses a fixed string number, one per slot; one without a slot
        // gets a number from the talk table. In the second case its earlier override is removed
        // first, so that repeated edits do not pile up texts.
        if (m_nPartySlot < 0) {
            // Without a party slot there is no slot strref: 62015 would be another text's
            // number. The character file keeps a text of its own instead.
            if (sprite.m_nBiographyStrref >= CTLKTABLEOVERRIDE_FIRST_STRREF &&
                sprite.m_nBiographyStrref != (DWORD)-1)
                tlk.RemoveOverride(sprite.m_nBiographyStrref);
            SetBiography(sprite, tlk.AddOverrideString(sText));
        } else {
            // Slot 2 uses the base number plus 2. If the creature already points there, its old
            // text is removed before the new one is added under the same number.
            const DWORD nStrref = CSCREENCREATECHAR_BIOGRAPHY_STRREF + (DWORD)m_nPartySlot;
            if (sprite.m_nBiographyStrref != nStrref)
                SetBiography(sprite, nStrref);
            else
                tlk.RemoveOverride(nStrref);
            CTlkString text;
            text.m_sText = sText;
            tlk.AddOverride(nStrref, text);
        }
    }
    DismissPopup(sprite);
}

void CScreenCreateChar::DoneImport(CGameSprite& sprite)
{
    // The import replaces the creature, so the hold ends first and the sprite parameter must not
    // be used below. With the flag set, OnPopupDone leaves any later release to this method.
    FreeDenyCreature();
    m_bHeldReleased = TRUE;
    SN_ASSERT(m_pCharacters != nullptr, "m_pCharacters != NULL");
    CString sName;
    const BOOL bNamed = m_pCharacters != nullptr && m_nCharacterIndex >= 0 &&
                        (size_t)m_nCharacterIndex < m_pCharacters->size();
    // The name is copied out before the list is freed. The list has to go before the failure
    // branch, because ResetImportPopup asserts that none exists and then builds a new one.
    if (bNamed)
        sName = (*m_pCharacters)[(size_t)m_nCharacterIndex];
    m_pCharacters.reset();
    const LONG nImported = bNamed ? ImportCharacter(sName) : CGameObjectArray::INVALID_INDEX;
    // Takes whichever creature m_nSpriteId names now, the imported one or a fresh one. This is a
    // new hold, matched by the release at the end; on null there is nothing to release.
    CGameSprite* pSprite = DenyCreature();
    if (pSprite == nullptr)
        return;
    if (nImported == CGameObjectArray::INVALID_INDEX) {
        // The fresh creature stands in: the pop-up is built again for it and says why.
        ResetPopup(CSCREENCREATECHAR_POPUP_IMPORT, *pSprite);
        // The failure text comes after reset and update, because the reset writes the usual help
        // into the same control 4 and would overwrite it.
        UpdatePopup(CSCREENCREATECHAR_POPUP_IMPORT, *pSprite);
        if (CUIPanel* pPanel = m_cUIManager.GetPanel(CSCREENCREATECHAR_POPUP_IMPORT))
            if (pPanel->GetControl(4) != nullptr)
                SetHelpText(CSCREENCREATECHAR_POPUP_IMPORT, 4, CSCREENCREATECHAR_STRREF_IMPORT_FAILED);
    } else {
        DismissPopup(*pSprite);
    }
    FreeDenyCreature();
}

void CScreenCreateChar::DoneExport(CGameSprite& sprite)
{
    const CString sName =
        MakeFileName(TrimmedEditText(m_cUIManager.GetPanel(CSCREENCREATECHAR_POPUP_EXPORT), 7), FALSE);
    SN_ASSERT(GetSpriteId() != CGameObjectArray::INVALID_INDEX, "GetSpriteId() != CGameObjectArray::INVALID_INDEX");
    // Runs before the export, which is given only the creature's id and the file name, so whatever
    // it changes on the creature has to be in place by then.
    KeepChosenType(sprite);
    if (COrvGame* pGame = Game())
        pGame->ExportCharacter(m_nSpriteId, sName);
    m_pCharacters.reset();
    DismissPopup(sprite);
    ReleaseDoubleSize();
    // Copied before LeaveCreation clears the member, because the test below still needs it.
    const int nMode = m_nCreationMode;
    LeaveCreation(CMultiplayerSettings::SIGNAL_ACCEPTED);
    if (nMode == CSCREENCREATECHAR_MODE_FILE) {
        // The file holds the character now; the creature has no other owner.
        FreeDenyCreature();
        // The same order as in the start over: the pop-up is closed while the creature is still
        // held, then the hold ends, then the creature is deleted. The flag tells OnPopupDone that
        // there is nothing left to release.
        m_bHeldReleased = TRUE;
        DeleteCharacter();
    }
    SwitchTo(ScreenOf<CScreenConnection>());
}

// Cancel actions.

void CScreenCreateChar::CancelClose(CGameSprite& sprite)
{
    DismissPopup(sprite);
}

// Goes back to the class pop-up with no class and no kit, so its done button closes again. The kit
// is cleared in the derived stats and in the base stats, since both keep a copy.
void CScreenCreateChar::CancelKit(CGameSprite& sprite)
{
    sprite.m_typeAI.m_nClass = 0;
    sprite.m_derivedStats.m_nKit = 0;
    sprite.m_baseStats.SetU32(CCreatureFileBaseStats::KIT, 0);
    DismissPopup(sprite);
}

// Drops only the subrace. The race pop-up beneath still has its race, and its done button stays
// open.
void CScreenCreateChar::CancelSubrace(CGameSprite& sprite)
{
    sprite.m_typeAI.m_nSubRace = 0;
    DismissPopup(sprite);
}

void CScreenCreateChar::CancelCustomPortrait(CGameSprite& sprite)
{
    m_pPortraits.reset();
    DismissPopup(sprite);
}

void CScreenCreateChar::CancelSounds(CGameSprite& sprite)
{
    m_pSounds.reset();
    DismissPopup(sprite);
}

// Serves import and export. The list must be freed here, because the import's reset asserts that
// none is left when the pop-up opens next time.
void CScreenCreateChar::CancelCharacters(CGameSprite& sprite)
{
    m_pCharacters.reset();
    DismissPopup(sprite);
}

// The feats were closed on the way here, so they must be summoned anew and not merely uncovered.
// Their reset runs again as a result.
void CScreenCreateChar::CancelToFeats(CGameSprite& sprite)
{
    DismissPopup(sprite);
    SummonPopup(CSCREENCREATECHAR_POPUP_FEATS, sprite);
}

void CScreenCreateChar::CancelFeats(CGameSprite& sprite)
{
    DismissPopup(sprite);
    SummonPopup(CSCREENCREATECHAR_POPUP_SKILLS, sprite);
}

void CScreenCreateChar::CancelWizardBook(CGameSprite& sprite)
{
    DismissPopup(sprite);
    SummonPopup(CSCREENCREATECHAR_POPUP_LEARN_SPELLS, sprite);
}

void CScreenCreateChar::CancelMemorize(CGameSprite& sprite)
{
    // Cancel in the second round returns to the first: the flag is cleared and the same pop-up
    // opens again. From the first round it leads back to the feats.
    if (m_bSecondMemorizeRound) {
        m_bSecondMemorizeRound = 0;
        DismissPopup(sprite);
        SummonPopup(CSCREENCREATECHAR_POPUP_MEMORIZE, sprite);
        return;
    }
    DismissPopup(sprite);
    SummonPopup(CSCREENCREATECHAR_POPUP_FEATS, sprite);
}
