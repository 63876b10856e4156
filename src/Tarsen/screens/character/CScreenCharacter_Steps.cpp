// The level-up steps' contents: the class, kit and ability steps, the skill and feat lists of
// nine rows, the spells a bard or sorcerer learns and the ranger's hated race; and what their
// controls do, with the portrait pop-up's arrows and the biography edit's clear and revert. Resets and updates run from the pop-up table with the creature held; the
// controls' actions take the interface manager's lock where their step asks it, then the
// creature, refresh the pop-up and give both back.
#include "Tarsen/screens/character/CScreenCharacter.h"

#include <algorithm>

#include "Include/TarsenGlobals.h"
#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/creatures/CGameSprite.h"
#include "Tarsen/game/CDerivedStats.h"
#include "Tarsen/game/COrvGame.h"
#include "Tarsen/rules/CRuleTables.h"
#include "Tarsen/rules/CSpell.h"
#include "Tarsen/ui/CUIControlButton.h"
#include "Tarsen/screens/character/CUIControlButtonCharacterSpell.h"
#include "Tarsen/ui/CUIControlButtonToggle.h"
#include "Tarsen/ui/CUIControlEditMultiLine.h"
#include "Tarsen/ui/CUIControlLabel.h"
#include "Tarsen/ui/CUIControlScrollBar.h"
#include "Tarsen/ui/CUIPanel.h"
#include "platform/CCriticalSectionGuard.h"
#include "platform/Log.h"
#include "sarnic/core/SnUtil.h"
#include "sarnic/res/CTlkTable.h"

namespace {

// COLORREF keeps red in the lowest byte, so 0x0000FF is red, 0x00FFFF yellow and 0xFFFF00 cyan.
constexpr COLORREF STEP_WHITE = 0xFFFFFF;
constexpr COLORREF STEP_GREY = 0xA0A0A0;
constexpr COLORREF STEP_YELLOW = 0x00FFFF;
constexpr COLORREF STEP_RED = 0x0000FF;
constexpr COLORREF STEP_GREEN = 0x00FF00;
constexpr COLORREF STEP_RANK_RAISED = 0xFFFF00;
// Control 0 is the done button of the class, kit, ability, skill and feat steps; the spell and
// hated-race steps pass their own.
constexpr DWORD STEP_DONE = 0;
// The class step.
constexpr DWORD CLASS_HELP = 13;
constexpr DWORD CLASS_SCROLL = 14;
constexpr DWORD CLASS_CANCEL = 27;
constexpr DWORD CLASS_FIRST_LABEL = 0x1000000D; // + the button
// Indexed by class number, which is the button's id less 1. The buttons start at 2, so entry 0
// only fills the place.
constexpr DWORD s_aClassHelp[12] = {(DWORD)-1, 37, 9562, 9559, 9560, 9556, 36, 9558, 9557, 9561, 35, 9563};
// The kit step.
constexpr DWORD KIT_TITLE = 0x10000000;
constexpr DWORD KIT_HELP = 13;
constexpr DWORD KIT_SCROLL = 11;
// Entry n is the caption of button n + 2 and must keep the order of the bits in GetKitButtonBit,
// or a caption would name another kit than the one its button chooses.
constexpr DWORD s_aClericKitCaptions[9] = {38097, 38098, 38099, 38100, 38101, 38102, 38103, 38106, 38107};
constexpr DWORD s_aPaladinKitCaptions[3] = {36875, 36872, 36873};
constexpr DWORD s_aMonkKitCaptions[3] = {36877, 36878, 36879};
// The ability step, abilities in its order: strength, dexterity, constitution, intelligence,
// wisdom, charisma; their bytes in the creature file's order.
constexpr DWORD ABILITY_POINTS = 0x10000002;
constexpr DWORD ABILITY_FIRST_SCORE = 0x10000003;
constexpr DWORD ABILITY_FIRST_MODIFIER = 0x10000024;
// Each ability has a pair of buttons, plus on the even id and minus on the odd one, so the six
// pairs take 16 to 27.
constexpr DWORD ABILITY_FIRST_BUTTON = 16;
constexpr DWORD ABILITY_SCROLL = 28;
constexpr DWORD ABILITY_HELP = 29;
// Maps the step's order to the file's: dexterity, second on the panel, is at offset 3, the fourth
// ability byte.
constexpr int s_aAbilityFileAt[6] = {0, 3, 4, 1, 2, 5};
constexpr DWORD s_aAbilityHelp[6] = {9582, 9584, 9583, 9585, 9586, 9587};
constexpr LPCSTR s_apszAbilityMin[6] = {"MIN_STR", "MIN_DEX", "MIN_CON", "MIN_INT", "MIN_WIS", "MIN_CHR"};
constexpr LPCSTR s_apszAbilityMod[6] = {"MOD_STR", "MOD_DEX", "MOD_CON", "MOD_INT", "MOD_WIS", "MOD_CHR"};
constexpr BYTE ABILITY_MAX = 40;
// The skill and feat lists.
constexpr DWORD LIST_FIRST_BUTTON = 14;
// Five pips to a row over nine rows, so the ids run from 36 to 80.
constexpr DWORD LIST_FIRST_PIP = 36;
constexpr DWORD LIST_HELP = 92;
constexpr DWORD LIST_SCROLL = 104;
constexpr DWORD LIST_FIRST_NAME = 0x10000001;
constexpr DWORD LIST_FIRST_RANK = 0x10000069;
constexpr DWORD LIST_POINTS = 0x1000000C;
// The highest top row that still fills the page, so that the last row shown is the list's last.
constexpr int SKILL_LAST_TOP = CSCREENCHARACTER_SKILLS - CSCREENCHARACTER_LIST_ROWS;
constexpr int FEAT_LAST_TOP = CSCREENCHARACTER_FEATS - CSCREENCHARACTER_LIST_ROWS;
// The spell step.
constexpr DWORD SPELL_HELP = 30;
constexpr DWORD SPELL_SCROLL = 31;
constexpr DWORD SPELL_CANCEL = 32;
constexpr DWORD SPELL_DONE = 33;
constexpr DWORD SPELL_HEADING = 0x10000021;
constexpr DWORD SPELL_LEFT = 0x10000022;
// The biography edit.
constexpr DWORD BIOGRAPHY_EDIT = 4;
constexpr BYTE BIOGRAPHY_CAPTURE = 2;
// The hated-race step.
constexpr DWORD HATED_SCROLL = 1;
constexpr DWORD HATED_HELP = 8;
constexpr DWORD HATED_DONE = 10;
constexpr DWORD HATED_CANCEL = 11;
constexpr DWORD HATED_FIRST_BUTTON = 22;
constexpr int HATED_LAST_TOP = CSCREENCHARACTER_NUM_HATEDRACES - CSCREENCHARACTER_HATED_RACE_ROWS;

// Gives null for a missing panel, a missing control and a control of another type alike, so
// callers need one test and a panel without some control is just passed over.
template <class T> T* StepControl(CUIPanel* pPanel, DWORD nId)
{
    return pPanel != nullptr ? dynamic_cast<T*>(pPanel->GetControl(nId)) : nullptr;
}

void StepEnable(CUIPanel* pPanel, DWORD nId, BOOL bOn)
{
    if (auto* pButton = StepControl<CUIControlButton>(pPanel, nId)) {
        pButton->SetActive(bOn ? 1 : 0);
        pButton->SetEnabled(bOn);
    }
}

// A token must be set before the text that uses it is fetched; the callers here set theirs just
// ahead of SetHelpText.
void StepSetToken(LPCSTR pszName, int nValue)
{
    if (g_pTarsenSarnic == nullptr)
        return;
    CString sValue;
    sValue.Format("%d", nValue);
    g_pTarsenSarnic->m_tlkTable.SetToken(pszName, sValue);
}

CString StepText(DWORD nStrref)
{
    return FetchString(nStrref);
}

// Each race byte that m_aHatedRaces can hold needs a row here; one without a row asserts and gives
// -1.
DWORD HatedRaceHelpRef(BYTE nRace)
{
    struct RaceHelp {
        BYTE nRace;
        DWORD nStrref;
    };
    static constexpr RaceHelp s_aHelp[] = {{113, 15998}, {118, 37619}, {153, 3291}, {155, 3292}, {157, 3293},
                                           {160, 3294},  {161, 3295},  {165, 3299}, {166, 3300}, {167, 3297},
                                           {168, 3301},  {174, 37618}, {180, 8032}, {181, 37608}, {182, 41079},
                                           {191, 37609}};
    for (const RaceHelp& help : s_aHelp)
        if (help.nRace == nRace)
            return help.nStrref;
    SN_ASSERT(FALSE, "FALSE");
    return (DWORD)-1;
}

} // namespace

void CScreenCharacter::SetStepLabel(CUIPanel* pPanel, DWORD nId, const CString& sText, COLORREF rgb)
{
    if (StepControl<CUIControlLabel>(pPanel, nId) == nullptr)
        return;
    SetLabelTextFormat(pPanel, nId, "%s", sText.GetString());
    SetLabelTextColor(pPanel, nId, TRUE, rgb);
}

// Scales over nRows, the whole list, and then cuts the result to nLast: offset 50 on a track of
// 100 with 16 rows gives 8, cut to 7 when nLast is 7. A track of no length keeps the current top,
// which also avoids a division by zero.
int CScreenCharacter::GetTopFromThumb(int nOffset, int nTrack, int nRows, int nLast, int nCurrent)
{
    if (nTrack <= 0)
        return nCurrent;
    const int nTop = (int)((int64_t)std::max(nOffset, 0) * nRows / nTrack);
    return std::max(0, std::min(nLast, nTop));
}

// The class step.

void CScreenCharacter::ResetClassStep(CGameSprite& sprite, BOOL)
{
    // Undoes the trial class that OnClassButton writes into the creature, by putting back the type
    // saved for the level-up.
    sprite.SetTypeAI(m_levelUpTypeAI, TRUE, TRUE);
    NameClassesInType(sprite);
    // 0 is no class: the buttons stand for 1 to 11, so none shows as selected.
    m_currentClassSelection = 0;
    SetHelpText(CSCREENCHARACTER_POPUP_CLASS, CLASS_HELP, 17242);
}

void CScreenCharacter::UpdateClassStep(CGameSprite& sprite)
{
    CUIPanel* pPanel = m_cUIManager.GetPanel(CSCREENCHARACTER_POPUP_CLASS);
    COrvGame* pGame = Game();
    if (pPanel == nullptr || pGame == nullptr)
        return;
    SetWheelTarget(pPanel, CLASS_SCROLL);
    const CRuleTables& rules = pGame->m_cRuleTables;
    const CAIObjectType& type = sprite.GetAIType();
    // Redrawing the step must not level the creature, so the raise is applied to a copy of its
    // stats.
    CDerivedStats raised = sprite.m_derivedStats;
    rules.UpdateLevelFromXP(type.m_nClass, raised, &sprite);
    const BYTE nRestrictions = sprite.m_baseStats.U8(CSCREENCHARACTER_CLASS_RESTRICTIONS_AT);
    for (DWORD nControl = 2; nControl <= 12; ++nControl) {
        const BYTE nClass = (BYTE)(nControl - 1);
        const BOOL bSelected = nClass == m_currentClassSelection;
        // Only the chosen class previews the levels gained: with a class level of 2 and a
        // character level of 4 before and 5 after, its label reads 3. The other classes show what
        // the creature has, and a level of 0 leaves the label blank.
        const int nGain = bSelected && m_pTempDerivedStats != nullptr
                              ? (int)raised.GetCharacterLevel() - (int)m_pTempDerivedStats->GetCharacterLevel()
                              : 0;
        const int nLevel = sprite.m_derivedStats.GetClassLevel(nClass) + nGain;
        CString sLevel;
        if (nLevel >= 1)
            sLevel.Format("%d", nLevel);
        SetStepLabel(pPanel, CLASS_FIRST_LABEL + nControl, sLevel, STEP_WHITE);
        // A race outside 1 to 7 gets no class button enabled, whatever its alignment allows.
        BOOL bEnabled = type.m_nRace >= 1 && type.m_nRace <= 7 && rules.IsAlignmentAllowed(nClass, type.m_nAlignment, 0);
        // The restriction bits can only take away what race and alignment allowed, never give it
        // back.
        if (nClass == 6)
            bEnabled = bEnabled && (nRestrictions & CSCREENCHARACTER_NO_MORE_MONK) == 0;
        if (nClass == 7)
            bEnabled = bEnabled && (nRestrictions & CSCREENCHARACTER_NO_MORE_PALADIN) == 0;
        if (auto* pButton = StepControl<CUIControlButtonToggle>(pPanel, nControl)) {
            pButton->SetSelected(bSelected);
            pButton->SetEnabled(bEnabled);
        }
    }
    EnableDoneButton(sprite, STEP_DONE);
    if (auto* pCancel = StepControl<CUIControlButton>(pPanel, CLASS_CANCEL))
        pCancel->SetEnabled(TRUE);
}

void CScreenCharacter::OnClassButton(DWORD nControlId)
{
    // The interface lock is taken before the creature, here and in the other actions that take
    // both; one taking them the other way round could deadlock with these. The guard lets go at
    // the return, after FreeDenyCreature.
    CCriticalSectionGuard guard(m_cUIManager.m_csLock);
    LONG nId = -1;
    CGameSprite* pSprite = DenyCreature(nId);
    if (pSprite == nullptr)
        return;
    const BOOL bKnown = nControlId >= 2 && nControlId <= 12;
    SN_ASSERT(bKnown, "FALSE");
    if (bKnown) {
        m_currentClassSelection = (BYTE)(nControlId - 1);
        LogPrintf("Character record: class %d chosen\n", (int)m_currentClassSelection);
        // The class goes in through a copy of the type and SetTypeAI, so that the refresh below
        // reads it back from the creature as the class to raise.
        CAIObjectType type = pSprite->GetAIType();
        type.m_nClass = m_currentClassSelection;
        pSprite->SetTypeAI(type, TRUE, TRUE);
    }
    // Button 4 is class 3 and reads entry 3, which is 9559. An id out of range is never used as an
    // index and gives -1.
    SetHelpText(CSCREENCHARACTER_POPUP_CLASS, CLASS_HELP, bKnown ? s_aClassHelp[nControlId - 1] : (DWORD)-1);
    UpdatePopup(CSCREENCHARACTER_POPUP_CLASS, *pSprite);
    FreeDenyCreature(nId);
}

// The kit step.

DWORD CScreenCharacter::GetKitButtonBit(BYTE nClass, DWORD nControlId)
{
    // Entry n belongs to button n + 2, so button 4 of a wizard is 0x80; 0 means the button has no
    // kit. The classes' bits don't overlap (paladin 0 to 2, monk 3 to 5, wizard 6 to 14, cleric 15
    // to 23), so one value can carry the kits of several classes.
    static constexpr DWORD s_aWizard[9] = {0x4000, 0x40, 0x80, 0x100, 0x200, 0x800, 0x400, 0x1000, 0x2000};
    static constexpr DWORD s_aPaladin[9] = {0x1, 0x2, 0x4, 0, 0, 0, 0, 0, 0};
    static constexpr DWORD s_aMonk[9] = {0x8, 0x10, 0x20, 0, 0, 0, 0, 0, 0};
    static constexpr DWORD s_aCleric[9] = {0x8000,  0x10000,  0x20000,  0x40000, 0x80000,
                                           0x100000, 0x200000, 0x400000, 0x800000};
    if (nControlId < 2 || nControlId > 10)
        return 0;
    const int n = (int)nControlId - 2;
    switch (nClass) {
    case 11: return s_aWizard[n];
    case 7: return s_aPaladin[n];
    case 6: return s_aMonk[n];
    case 3: return s_aCleric[n];
    default: return 0;
    }
}

DWORD CScreenCharacter::GetKitHelpRef(DWORD dwBit)
{
    // The position is the bit's number: 0x8000 is bit 15 and reads 38118. A value with no bit or
    // with two matches nothing, asserts and gives -1.
    static constexpr DWORD s_aHelp[24] = {39407, 39408, 39409, 39410, 39411, 39412, 9564,  9565,
                                          9566,  9567,  9568,  9569,  9570,  9571,  9563,  38118,
                                          38119, 38120, 38121, 38122, 38123, 38124, 38125, 38126};
    for (int n = 0; n < 24; ++n)
        if (dwBit == (1u << n))
            return s_aHelp[n];
    SN_ASSERT(FALSE, "FALSE");
    return (DWORD)-1;
}

void CScreenCharacter::ResetKitStep(CGameSprite&, BOOL)
{
    // A class other than the four below keeps -1 for both texts. The chosen kit isn't touched
    // here.
    DWORD nTitle = (DWORD)-1, nHelp = (DWORD)-1;
    switch (m_currentClassSelection) {
    case 11: nTitle = 1081; nHelp = 10942; break;
    case 7: nTitle = 1078; nHelp = 9558; break;
    case 6: nTitle = 33; nHelp = 36; break;
    case 3: nTitle = 1079; nHelp = 9559; break;
    default: break;
    }
    CUIPanel* pPanel = m_cUIManager.GetPanel(CSCREENCHARACTER_POPUP_KIT);
    SetStepLabel(pPanel, KIT_TITLE, StepText(nTitle), STEP_WHITE);
    SetHelpText(CSCREENCHARACTER_POPUP_KIT, KIT_HELP, nHelp);
}

void CScreenCharacter::UpdateKitStep(CGameSprite& sprite)
{
    CUIPanel* pPanel = m_cUIManager.GetPanel(CSCREENCHARACTER_POPUP_KIT);
    COrvGame* pGame = Game();
    if (pPanel == nullptr || pGame == nullptr)
        return;
    SetWheelTarget(pPanel, KIT_SCROLL);
    const BYTE nClass = m_currentClassSelection;
    const BOOL bOrder = nClass == 7 || nClass == 6;
    for (DWORD nControl = 2; nControl <= 10; ++nControl) {
        auto* pButton = StepControl<CUIControlButtonToggle>(pPanel, nControl);
        if (pButton == nullptr)
            continue;
        // Paladins and monks have three kits, so buttons 5 to 10 are cleared and hidden. Skipping
        // the rest of the turn also keeps nControl - 2 inside their caption arrays of three
        // entries.
        if (bOrder && nControl >= 5) {
            pButton->SetSelected(FALSE);
            pButton->SetEnabled(FALSE);
            pButton->SetActive(0);
            pButton->SetInactiveRender(FALSE);
            continue;
        }
        const DWORD dwBit = GetKitButtonBit(nClass, nControl);
        pButton->SetSelected(dwBit != 0 && (m_dwChosenKit & dwBit) != 0);
        // Asked with the kit's own bit, so that alignment is judged for the kit and not just for
        // its class.
        pButton->SetEnabled(pGame->m_cRuleTables.IsAlignmentAllowed(nClass, sprite.GetAIType().m_nAlignment, dwBit));
        CString sCaption;
        // Wizard captions come from the rule tables, by kit bit; those of the other three classes
        // come from the fixed arrays.
        if (nClass == 11)
            pGame->m_cRuleTables.GetClassNameText(11, dwBit, 0, sCaption);
        else if (nClass == 3)
            sCaption = StepText(s_aClericKitCaptions[nControl - 2]);
        else if (nClass == 7)
            sCaption = StepText(s_aPaladinKitCaptions[nControl - 2]);
        else if (nClass == 6)
            sCaption = StepText(s_aMonkKitCaptions[nControl - 2]);
        pButton->SetText(sCaption);
    }
    EnableDoneButton(sprite, STEP_DONE);
}

void CScreenCharacter::OnKitButton(DWORD nControlId)
{
    CCriticalSectionGuard guard(m_cUIManager.m_csLock);
    LONG nId = -1;
    CGameSprite* pSprite = DenyCreature(nId);
    if (pSprite == nullptr)
        return;
    const DWORD dwBit = GetKitButtonBit(m_currentClassSelection, nControlId);
    // The new bit joins the starting kit and not the last choice, so a second press replaces the
    // first: from 0x8000, pressing 0x40 gives 0x8040 and then 0x80 gives 0x8080. An id without a
    // bit leaves the choice as it was.
    if (dwBit != 0)
        m_dwChosenKit = dwBit | m_dwStartKit;
    SetHelpText(CSCREENCHARACTER_POPUP_KIT, KIT_HELP, GetKitHelpRef(dwBit));
    UpdatePopup(CSCREENCHARACTER_POPUP_KIT, *pSprite);
    FreeDenyCreature(nId);
}

// The ability step.

void CScreenCharacter::ResetAbilityStep(CGameSprite& sprite, BOOL bForward)
{
    // Points and limits are worked out only on the way forward. Coming back keeps the points that
    // are left; a fresh count would give the spent ones out again.
    if (bForward && m_pTempDerivedStats != nullptr) {
        // One point for each multiple of four reached: from level 3 to 8 gives 2 - 0 = 2.
        m_nAbilityPointsLeft =
            sprite.m_derivedStats.GetCharacterLevel() / 4 - m_pTempDerivedStats->GetCharacterLevel() / 4;
        for (int n = 0; n < 6; ++n) {
            SetAbilityLimits(sprite, s_apszAbilityMin[n], s_apszAbilityMod[n], m_aAbilityMin[n], m_aAbilityMod[n]);
            m_aAbilityMax[n] = ABILITY_MAX;
        }
    }
    SetHelpText(CSCREENCHARACTER_POPUP_ABILITIES, ABILITY_HELP, 27337);
}

void CScreenCharacter::SetAbilityLimits(CGameSprite& sprite, LPCSTR pszMinColumn, LPCSTR pszModColumn, BYTE& nMin,
                                        int& nMod)
{
    COrvGame* pGame = Game();
    // Both results are set first, so the early return still leaves usable limits.
    nMin = 1;
    nMod = 0;
    if (pGame == nullptr)
        return;
    const CRuleTables& rules = pGame->m_cRuleTables;
    const CAIObjectType& type = sprite.GetAIType();
    const CString sRace = rules.GetRaceString(type.m_nRace, type.m_nSubRace);
    const int nRaceMin = rules.GetTable(CRuleTables::TABLE_ABRACERQ).GetInt(pszMinColumn, sRace);
    nMod = rules.GetTable(CRuleTables::TABLE_ABRACEAD).GetInt(pszModColumn, sRace);
    const CString sClass = rules.GetClassString(sprite.m_derivedStats.GetBestClass(), sprite.GetKit());
    const int nClassMin = rules.GetTable(CRuleTables::TABLE_ABCLASRQ).GetInt(pszMinColumn, sClass);
    // The larger of the racial minimum, shifted by the racial modifier, and the class minimum: 8
    // with a modifier of -2 gives 6, and against a class minimum of 9 the limit is 9. Clamping
    // before the cast keeps a negative sum from wrapping to a high byte.
    nMin = (BYTE)std::clamp(std::max(nRaceMin + nMod, nClassMin), 1, 255);
}

void CScreenCharacter::UpdateAbilityStep(CGameSprite& sprite)
{
    CUIPanel* pPanel = m_cUIManager.GetPanel(CSCREENCHARACTER_POPUP_ABILITIES);
    COrvGame* pGame = Game();
    if (pPanel == nullptr || pGame == nullptr)
        return;
    SetWheelTarget(pPanel, ABILITY_SCROLL);
    CString sText;
    sText.Format("%d", m_nAbilityPointsLeft);
    SetStepLabel(pPanel, ABILITY_POINTS, sText, m_nAbilityPointsLeft > 0 ? STEP_YELLOW : STEP_WHITE);
    for (int n = 0; n < 6; ++n) {
        const DWORD nAt = CCreatureFileBaseStats::ABILITIES + (DWORD)s_aAbilityFileAt[n];
        const int nScore = sprite.m_baseStats.U8(nAt);
        sText.Format("%d", nScore);
        SetStepLabel(pPanel, ABILITY_FIRST_SCORE + (DWORD)n, sText, STEP_WHITE);
        sText.Format("%+d", pGame->m_cRuleTables.GetAbilityModifier(nScore));
        SetStepLabel(pPanel, ABILITY_FIRST_MODIFIER + (DWORD)n, sText,
                     nScore < 10 ? STEP_RED : nScore > 11 ? STEP_GREEN : STEP_WHITE);
        // Plus is lit by the points alone, even at the highest score, where OnAbilityPlusMinus
        // answers the press with a help text. Minus needs a score above m_pTempBaseStats, so only
        // raises made since that snapshot can be taken back.
        StepEnable(pPanel, ABILITY_FIRST_BUTTON + 2 * (DWORD)n, m_nAbilityPointsLeft > 0);
        StepEnable(pPanel, ABILITY_FIRST_BUTTON + 2 * (DWORD)n + 1,
                   m_pTempBaseStats != nullptr && nScore > m_pTempBaseStats->U8(nAt));
    }
    EnableDoneButton(sprite, STEP_DONE);
}

void CScreenCharacter::ShowAbilityHelp(int nAbility)
{
    const BOOL bKnown = nAbility >= 0 && nAbility < 6;
    SN_ASSERT(bKnown, "FALSE");
    StepSetToken("MINIMUM", bKnown ? m_aAbilityMin[nAbility] : 0);
    StepSetToken("MAXIMUM", bKnown ? m_aAbilityMax[nAbility] : 0);
    SetHelpText(CSCREENCHARACTER_POPUP_ABILITIES, ABILITY_HELP, bKnown ? s_aAbilityHelp[nAbility] : (DWORD)-1);
}

void CScreenCharacter::OnAbilityPlusMinus(DWORD nControlId)
{
    if (nControlId < ABILITY_FIRST_BUTTON || nControlId > ABILITY_FIRST_BUTTON + 11) {
        SN_ASSERT(FALSE, "FALSE");
        return;
    }
    // Id 19 is 3 past the first button: 3 / 2 = 1 is dexterity, and the odd remainder means minus.
    // The range check comes first because the subtraction is unsigned.
    const int n = (int)(nControlId - ABILITY_FIRST_BUTTON) / 2;
    const BOOL bRaise = (nControlId - ABILITY_FIRST_BUTTON) % 2 == 0;
    CCriticalSectionGuard guard(m_cUIManager.m_csLock);
    LONG nId = -1;
    CGameSprite* pSprite = DenyCreature(nId);
    if (pSprite == nullptr)
        return;
    const DWORD nAt = CCreatureFileBaseStats::ABILITIES + (DWORD)s_aAbilityFileAt[n];
    const BYTE nScore = pSprite->m_baseStats.U8(nAt);
    if (bRaise && m_nAbilityPointsLeft > 0) {
        // At the maximum the point is kept and only the help text changes.
        if (nScore < m_aAbilityMax[n]) {
            pSprite->m_baseStats.SetU8(nAt, (BYTE)(nScore + 1));
            --m_nAbilityPointsLeft;
            UpdatePopup(CSCREENCHARACTER_POPUP_ABILITIES, *pSprite);
        } else {
            SetHelpText(CSCREENCHARACTER_POPUP_ABILITIES, ABILITY_HELP, 14838);
        }
    } else if (!bRaise && m_pTempBaseStats != nullptr && nScore > m_pTempBaseStats->U8(nAt)) {
        // Two floors apply: the score in the snapshot, tested above, and the minimum for race and
        // class. Above the first but at the second, no point is given back and a help text shows
        // instead.
        if (nScore > m_aAbilityMin[n]) {
            pSprite->m_baseStats.SetU8(nAt, (BYTE)(nScore - 1));
            ++m_nAbilityPointsLeft;
            UpdatePopup(CSCREENCHARACTER_POPUP_ABILITIES, *pSprite);
        } else {
            SetHelpText(CSCREENCHARACTER_POPUP_ABILITIES, ABILITY_HELP, 14840);
        }
    }
    FreeDenyCreature(nId);
}

// The skill and feat steps.

void CScreenCharacter::ResetSkillStep(CGameSprite& sprite, BOOL bForward)
{
    COrvGame* pGame = Game();
    if (bForward && pGame != nullptr) {
        Reevaluate(sprite);
        m_nSkillPointsLeft = m_nLevelSkillPoints;
        // The ranks held on entry are the floor for minus in this step, so they are saved before
        // any can be raised. On the way back they are left alone, so that raises made earlier can
        // still be undone.
        for (DWORD n = 0; n < CSCREENCHARACTER_SKILLS; ++n)
            m_aSavedSkillRanks[n] = sprite.GetSkillRank(n);
        // Starts past the end and moves to the first row whose skill the class can buy, one with a
        // cost other than 0. If none is found, UpdateSkillStep clamps it to the last page.
        m_nTopSkill = CSCREENCHARACTER_SKILLS;
        const int nRows = std::min(pGame->m_cRuleTables.GetTable(CRuleTables::TABLE_SKILLS).GetHeight(),
                                   CSCREENCHARACTER_SKILLS);
        for (int nRow = 0; nRow < nRows; ++nRow) {
            const int nSkill = pGame->m_cRuleTables.GetSkillId(nRow);
            if (nSkill >= 0 && nSkill < CSCREENCHARACTER_SKILLS &&
                sprite.GetSkillCost((DWORD)nSkill, m_currentClassSelection) != 0) {
                m_nTopSkill = (SHORT)nRow;
                break;
            }
        }
    } else {
        m_nTopSkill = 0;
    }
    StepSetToken("number", m_nSkillPointsLeft);
    SetHelpText(CSCREENCHARACTER_POPUP_SKILLS, LIST_HELP, 17248);
}

void CScreenCharacter::UpdateSkillStep(CGameSprite& sprite)
{
    CUIPanel* pPanel = m_cUIManager.GetPanel(CSCREENCHARACTER_POPUP_SKILLS);
    COrvGame* pGame = Game();
    if (pPanel == nullptr || pGame == nullptr)
        return;
    const CRuleTables& rules = pGame->m_cRuleTables;
    SetWheelTarget(pPanel, LIST_SCROLL);
    Reevaluate(sprite);
    CString sText;
    sText.Format("%d", m_nSkillPointsLeft);
    SetStepLabel(pPanel, LIST_POINTS, sText, m_nSkillPointsLeft > 0 ? STEP_YELLOW : STEP_WHITE);
    // The clamp comes before the scroll bar and the rows read m_nTopSkill, because ResetSkillStep
    // may leave it at CSCREENCHARACTER_SKILLS.
    m_nTopSkill = (SHORT)std::clamp<int>(m_nTopSkill, 0, SKILL_LAST_TOP);
    EnableDoneButton(sprite, STEP_DONE);
    if (auto* pScroll = StepControl<CUIControlScrollBar>(pPanel, LIST_SCROLL))
        pScroll->UpdateScrollBar(m_nTopSkill, CSCREENCHARACTER_SKILLS, CSCREENCHARACTER_LIST_ROWS);
    const int nTableRows = rules.GetTable(CRuleTables::TABLE_SKILLS).GetHeight();
    for (int r = 0; r < CSCREENCHARACTER_LIST_ROWS; ++r) {
        const int nSkill = rules.GetSkillId(m_nTopSkill + r);
        // A row past the table, or one naming a skill past the sixteen, is empty.
        const BOOL bValid = m_nTopSkill + r < nTableRows && nSkill >= 0 && nSkill < CSCREENCHARACTER_SKILLS;
        // A cost of 0 means that the class can't buy the skill. bValid guards each use of nSkill
        // as an index, so an empty row never reaches m_aSavedSkillRanks.
        const int nCost = bValid ? sprite.GetSkillCost((DWORD)nSkill, m_currentClassSelection) : 0;
        const int nRank = bValid ? sprite.GetSkillRank((DWORD)nSkill) : 0;
        // The whole cost must be at hand: with 1 point left, a skill costing 2 has no plus.
        const BOOL bPlus = nCost > 0 && m_nSkillPointsLeft >= nCost;
        const BOOL bMinus = bValid && m_aSavedSkillRanks[nSkill] < nRank;
        const CString sName = bValid ? StepText((DWORD)rules.GetSkillNameRef(nSkill)) : CString();
        if (nCost >= 1)
            sText.Format("%s (%d)", sName.GetString(), nCost);
        else
            sText = sName;
        SetStepLabel(pPanel, LIST_FIRST_NAME + (DWORD)r, sText, bPlus ? STEP_WHITE : STEP_GREY);
        StepEnable(pPanel, LIST_FIRST_BUTTON + 2 * (DWORD)r, bPlus);
        StepEnable(pPanel, LIST_FIRST_BUTTON + 2 * (DWORD)r + 1, bMinus);
        sText.Format("%d", nRank);
        // The raised colour wins over grey, so a rank bought with the last point still shows as
        // raised.
        SetStepLabel(pPanel, LIST_FIRST_RANK + (DWORD)r, sText,
                     bMinus ? STEP_RANK_RAISED : !bPlus ? STEP_GREY : STEP_WHITE);
    }
    pPanel->InvalidateRect(nullptr);
}

void CScreenCharacter::ResetFeatStep(CGameSprite& sprite, BOOL bForward)
{
    COrvGame* pGame = Game();
    if (bForward && pGame != nullptr) {
        Reevaluate(sprite);
        m_nFeatPointsLeft = m_nLevelFeats;
        // The automatic feats given when the step was decided are already part of these values, so
        // minus can't turn them into points.
        for (DWORD n = 0; n < CSCREENCHARACTER_FEATS; ++n)
            m_aSavedFeatValues[n] = sprite.GetFeatValue(n);
        m_nTopFeat = CSCREENCHARACTER_FEATS;
        const int nRows = std::min(pGame->m_cRuleTables.GetTable(CRuleTables::TABLE_FEATS).GetHeight(),
                                   CSCREENCHARACTER_FEATS);
        for (int nRow = 0; nRow < nRows; ++nRow) {
            const int nFeat = pGame->m_cRuleTables.GetFeatId(nRow);
            // The list opens at the first feat that can be taken; with none, the top stays past
            // the end and UpdateFeatStep clamps it to the last page.
            if (nFeat >= 0 && nFeat < CSCREENCHARACTER_FEATS && sprite.IsFeatSelectable((DWORD)nFeat, TRUE)) {
                m_nTopFeat = (SHORT)nRow;
                break;
            }
        }
    } else {
        m_nTopFeat = 0;
    }
    StepSetToken("number", m_nFeatPointsLeft);
    SetHelpText(CSCREENCHARACTER_POPUP_FEATS, LIST_HELP, 36476);
}

void CScreenCharacter::UpdateFeatStep(CGameSprite& sprite)
{
    CUIPanel* pPanel = m_cUIManager.GetPanel(CSCREENCHARACTER_POPUP_FEATS);
    COrvGame* pGame = Game();
    if (pPanel == nullptr || pGame == nullptr)
        return;
    const CRuleTables& rules = pGame->m_cRuleTables;
    CString sText;
    sText.Format("%d", m_nFeatPointsLeft);
    SetStepLabel(pPanel, LIST_POINTS, sText, m_nFeatPointsLeft > 0 ? STEP_YELLOW : STEP_WHITE);
    Reevaluate(sprite);
    m_nTopFeat = (SHORT)std::clamp<int>(m_nTopFeat, 0, FEAT_LAST_TOP);
    const int nTableRows = rules.GetTable(CRuleTables::TABLE_FEATS).GetHeight();
    EnableDoneButton(sprite, STEP_DONE);
    if (auto* pScroll = StepControl<CUIControlScrollBar>(pPanel, LIST_SCROLL))
        pScroll->UpdateScrollBar(m_nTopFeat, CSCREENCHARACTER_FEATS, CSCREENCHARACTER_LIST_ROWS);
    for (int r = 0; r < CSCREENCHARACTER_LIST_ROWS; ++r) {
        const int nFeat = rules.GetFeatId(m_nTopFeat + r);
        const BOOL bValid = m_nTopFeat + r < nTableRows && nFeat >= 0 && nFeat < CSCREENCHARACTER_FEATS;
        // A feat rank costs one point whatever the feat, unlike skills with their cost by class.
        const BOOL bPlus = bValid && sprite.IsFeatSelectable((DWORD)nFeat, TRUE) && m_nFeatPointsLeft > 0;
        const BOOL bMinus = bValid && m_aSavedFeatValues[nFeat] < sprite.GetFeatValue((DWORD)nFeat);
        SetStepLabel(pPanel, LIST_FIRST_NAME + (DWORD)r,
                     bValid ? StepText((DWORD)rules.GetFeatNameRef(nFeat)) : CString(), bPlus ? STEP_WHITE : STEP_GREY);
        StepEnable(pPanel, LIST_FIRST_BUTTON + 2 * (DWORD)r, bPlus);
        StepEnable(pPanel, LIST_FIRST_BUTTON + 2 * (DWORD)r + 1, bMinus);
    }
    pPanel->InvalidateRect(nullptr);
}

void CScreenCharacter::RefundUnsupportedFeats(CGameSprite& sprite)
{
    COrvGame* pGame = Game();
    const int nRows = pGame != nullptr ? std::min(pGame->m_cRuleTables.GetTable(CRuleTables::TABLE_FEATS).GetHeight(),
                                                  CSCREENCHARACTER_FEATS)
                                       : CSCREENCHARACTER_FEATS;
    // A feat that falls may take away what a feat before it stood on: again until none falls.
    // Only the ranks taken in this step are given back, never those the character had.
    for (BOOL bChanged = TRUE; bChanged;) {
        // The passes come to an end because another one needs a rank to have fallen, and no feat
        // falls below its saved value.
        bChanged = FALSE;
        for (int n = 0; n < nRows; ++n) {
            int nValue = sprite.GetFeatValue((DWORD)n);
            // Ranks go one at a time, with the test asked again after each, and each gives its
            // point back. A feat raised from 1 to 3 that meets its prerequisites again at 2 stops
            // there and returns 1 point.
            while (nValue > 0 && nValue > m_aSavedFeatValues[n] && !sprite.MeetsFeatPrerequisites((DWORD)n, TRUE)) {
                sprite.SetFeat((DWORD)n, --nValue);
                ++m_nFeatPointsLeft;
                bChanged = TRUE;
            }
        }
    }
}

void CScreenCharacter::ShowSkillOrFeatHelp(DWORD nPanelId, int nRow)
{
    COrvGame* pGame = Game();
    if (pGame == nullptr || nRow < 0 || nRow >= CSCREENCHARACTER_LIST_ROWS) {
        SN_ASSERT(FALSE, "FALSE");
        return;
    }
    const CRuleTables& rules = pGame->m_cRuleTables;
    // Any panel other than the skill step is read as the feat step. nRow counts from the top of
    // the visible page, hence the added top.
    const DWORD nStrref = nPanelId == CSCREENCHARACTER_POPUP_SKILLS
                              ? (DWORD)rules.GetSkillDescriptionRef(rules.GetSkillId(m_nTopSkill + nRow))
                              : (DWORD)rules.GetFeatDescriptionRef(rules.GetFeatId(m_nTopFeat + nRow));
    SetHelpText(nPanelId, LIST_HELP, nStrref);
}

// Holds what the skill and feat buttons share: the id check, the lock, the creature and the
// refresh. A step that returns early leaves only its own body, so the refresh and FreeDenyCreature
// still run.
template <class STEP>
void CScreenCharacter::OnListPlusMinus(DWORD nControlId, DWORD nPanelId, STEP step)
{
    COrvGame* pGame = Game();
    if (pGame == nullptr || nControlId < LIST_FIRST_BUTTON || nControlId > LIST_FIRST_BUTTON + 17) {
        SN_ASSERT(FALSE, "FALSE");
        return;
    }
    // Id 18 is 4 past the first button: row 2, and even, so plus.
    const int r = (int)(nControlId - LIST_FIRST_BUTTON) / 2;
    const BOOL bPlus = (nControlId - LIST_FIRST_BUTTON) % 2 == 0;
    CCriticalSectionGuard guard(m_cUIManager.m_csLock);
    LONG nId = -1;
    CGameSprite* pSprite = DenyCreature(nId);
    if (pSprite == nullptr)
        return;
    step(*pGame, *pSprite, r, bPlus);
    UpdatePopup(nPanelId, *pSprite);
    FreeDenyCreature(nId);
}

void CScreenCharacter::OnSkillPlusMinus(DWORD nControlId)
{
    auto step = [this](COrvGame& game, CGameSprite& sprite, int r, BOOL bPlus) {
        // The visible row becomes a table row by adding the top, and the table row gives the
        // skill's number. Saved ranks and costs go by that number, not by the row.
        const int nSkill = game.m_cRuleTables.GetSkillId(m_nTopSkill + r);
        if (m_nTopSkill + r >= game.m_cRuleTables.GetTable(CRuleTables::TABLE_SKILLS).GetHeight() || nSkill < 0 ||
            nSkill >= CSCREENCHARACTER_SKILLS)
            return;
        const int nRank = sprite.GetSkillRank((DWORD)nSkill);
        if (bPlus) {
            const int nCost = sprite.GetSkillCost((DWORD)nSkill, m_currentClassSelection);
            if (nCost > 0 && m_nSkillPointsLeft >= nCost) {
                sprite.SetSkillRank((DWORD)nSkill, nRank + 1);
                m_nSkillPointsLeft -= nCost;
            }
        } else if (nRank > 0 && nRank > m_aSavedSkillRanks[nSkill]) {
            sprite.SetSkillRank((DWORD)nSkill, nRank - 1);
            // Asks for the same cost, by the same class, as plus does, so the refund matches the
            // price as long as that cost holds.
            m_nSkillPointsLeft += sprite.GetSkillCost((DWORD)nSkill, m_currentClassSelection);
        }
    };
    OnListPlusMinus(nControlId, CSCREENCHARACTER_POPUP_SKILLS, step);
}

void CScreenCharacter::OnFeatPlusMinus(DWORD nControlId)
{
    auto step = [this](COrvGame& game, CGameSprite& sprite, int r, BOOL bPlus) {
        const int nFeat = game.m_cRuleTables.GetFeatId(m_nTopFeat + r);
        if (m_nTopFeat + r >= game.m_cRuleTables.GetTable(CRuleTables::TABLE_FEATS).GetHeight() || nFeat < 0 ||
            nFeat >= CSCREENCHARACTER_FEATS)
            return;
        const int nValue = sprite.GetFeatValue((DWORD)nFeat);
        if (bPlus) {
            // Plus repeats the test that lights its button, so a press that comes in on a dark one
            // changes nothing.
            if (sprite.IsFeatSelectable((DWORD)nFeat, TRUE) && m_nFeatPointsLeft > 0) {
                sprite.SetFeat((DWORD)nFeat, nValue + 1);
                --m_nFeatPointsLeft;
            }
        } else if (nValue > 0 && nValue > m_aSavedFeatValues[nFeat]) {
            sprite.SetFeat((DWORD)nFeat, nValue - 1);
            ++m_nFeatPointsLeft;
            // Runs after the feat's own rank has fallen, so that the feats depending on it are
            // judged by the new value and their points come back too.
            RefundUnsupportedFeats(sprite);
        }
    };
    OnListPlusMinus(nControlId, CSCREENCHARACTER_POPUP_FEATS, step);
}

void CScreenCharacter::ScrollSkills(int nTop)
{
    CCriticalSectionGuard guard(m_cUIManager.m_csLock);
    // The top is stored even when the creature can't be had; the next update of the step then
    // draws from it.
    m_nTopSkill = (SHORT)std::clamp(nTop, 0, SKILL_LAST_TOP);
    LONG nId = -1;
    if (CGameSprite* pSprite = DenyCreature(nId)) {
        UpdatePopup(CSCREENCHARACTER_POPUP_SKILLS, *pSprite);
        FreeDenyCreature(nId);
    }
}

void CScreenCharacter::ScrollFeats(int nTop)
{
    CCriticalSectionGuard guard(m_cUIManager.m_csLock);
    m_nTopFeat = (SHORT)std::clamp(nTop, 0, FEAT_LAST_TOP);
    LONG nId = -1;
    if (CGameSprite* pSprite = DenyCreature(nId)) {
        UpdatePopup(CSCREENCHARACTER_POPUP_FEATS, *pSprite);
        FreeDenyCreature(nId);
    }
}

int CScreenCharacter::GetFeatPip(DWORD nControlId)
{
    COrvGame* pGame = Game();
    if (pGame == nullptr || nControlId < LIST_FIRST_PIP || nControlId >= LIST_FIRST_PIP + 5 * CSCREENCHARACTER_LIST_ROWS) {
        // Only a bad id trips the assertion; a missing game just gives no pip.
        SN_ASSERT(pGame == nullptr, "FALSE");
        return 0;
    }
    const int r = (int)(nControlId - LIST_FIRST_PIP) / 5;
    // The ids of a row run from its last pip to its first: id 43 is 7 past the start, so row 1,
    // and 4 - 7 % 5 = 2 is that row's third pip.
    const int p = 4 - (int)(nControlId - LIST_FIRST_PIP) % 5;
    const int nFeat = pGame->m_cRuleTables.GetFeatId(m_nTopFeat + r);
    if (m_nTopFeat + r >= pGame->m_cRuleTables.GetTable(CRuleTables::TABLE_FEATS).GetHeight() || nFeat < 0 ||
        nFeat >= CSCREENCHARACTER_FEATS)
        return 0;
    LONG nId = -1;
    CGameSprite* pSprite = ShareCreature(nId);
    if (pSprite == nullptr)
        return 0;
    const int nValue = pSprite->GetFeatValue((DWORD)nFeat);
    const int nMax = CGameSprite::GetFeatMaxValue((DWORD)nFeat);
    int nPip = 0;
    // The answer is 1 for a rank held, 2 for one still open and 0 for no pip. With a value of 2
    // and a maximum of 3, pips 0 and 1 give 1, pip 2 gives 2 and the rest give 0. A feat neither
    // held nor selectable has no pips at all.
    if (p < nMax && (nValue >= 1 || pSprite->IsFeatSelectable((DWORD)nFeat, TRUE)))
        nPip = p < nValue ? 1 : 2;
    FreeShareCreature(nId);
    return nPip;
}

// The spell step.

void CScreenCharacter::ResetSpellStep(CGameSprite& sprite, BOOL)
{
    // The count was taken once, by the step's decision, as what the table gives and what can
    // still be learnt: a character knowing more than the table (scrolls, imports) has 0 here.
    m_nExtraMageSpells = std::max(0, m_nSpellsToChoose);
    m_nLastSpellLevel = m_nSpellLevel;
    CUIPanel* pPanel = m_cUIManager.GetPanel(CSCREENCHARACTER_POPUP_SPELLS);
    COrvGame* pGame = Game();
    SN_ASSERT(pPanel != nullptr, "pPanel != NULL");
    if (pPanel == nullptr || pGame == nullptr)
        return;
    const int nCaster = COrvGame::GetSpellCasterIndex(m_currentClassSelection);
    const DWORD dwClassMask = COrvGame::GetClassMask(m_currentClassSelection);
    const BYTE nLevel = m_nSpellLevel;
    SN_ASSERT(nLevel >= 1 && nLevel <= CSPELLLIST_MAX_LEVELS, "nLevel < CSPELLLIST_MAX_LEVELS");
    int nButton = 0;
    // ChoosableSpells indexes by caster and level without checks, so both ranges are tested here
    // first.
    if (nCaster >= 0 && nCaster < CORVGAME_SPELL_CASTERS && nLevel >= 1 && nLevel <= CSPELLLIST_MAX_LEVELS) {
        for (const auto& choice :
             ChoosableSpells(*pGame, nCaster, nLevel, dwClassMask, sprite, CSCREENCHARACTER_SPELL_BUTTONS)) {
            // The counter moves on even when the panel has no such control, so a button's id stays
            // its spell's place in the list.
            auto* pButton = StepControl<CUIControlButtonCharacterSpell>(pPanel, (DWORD)nButton++);
            if (pButton == nullptr)
                continue;
            pButton->SetSpell(choice.first);
            pButton->SetEnabled(choice.second);
        }
    }
    // The buttons left over are emptied, or they would keep the spells of an earlier spell level;
    // UpdateSpellStep then makes each empty one inactive.
    for (; nButton < CSCREENCHARACTER_SPELL_BUTTONS; ++nButton)
        if (auto* pButton = StepControl<CUIControlButtonCharacterSpell>(pPanel, (DWORD)nButton))
            pButton->SetSpell(CResRef());
    // The selections are cleared along with the full count set above, so that the two agree when
    // the step opens.
    for (DWORD n = 0; n < CSCREENCHARACTER_SPELL_BUTTONS; ++n)
        if (auto* pButton = StepControl<CUIControlButtonToggle>(pPanel, n))
            pButton->SetSelected(FALSE);
    CString sHeading;
    sHeading.Format("%s: %s %d", StepText(31614).GetString(), StepText(7192).GetString(), (int)nLevel);
    SetStepLabel(pPanel, SPELL_HEADING, sHeading, STEP_WHITE);
    StepSetToken("number", m_nExtraMageSpells);
    SetHelpText(CSCREENCHARACTER_POPUP_SPELLS, SPELL_HELP, 119);
}

void CScreenCharacter::UpdateSpellStep(CGameSprite& sprite)
{
    CUIPanel* pPanel = m_cUIManager.GetPanel(CSCREENCHARACTER_POPUP_SPELLS);
    if (pPanel == nullptr)
        return;
    SetWheelTarget(pPanel, SPELL_SCROLL);
    for (DWORD n = 0; n < CSCREENCHARACTER_SPELL_BUTTONS; ++n)
        if (auto* pButton = StepControl<CUIControlButtonCharacterSpell>(pPanel, n))
            pButton->SetActive(pButton->GetSpell().IsEmpty() ? 0 : 1);
    CString sText;
    sText.Format("%d", m_nExtraMageSpells);
    SetStepLabel(pPanel, SPELL_LEFT, sText, m_nExtraMageSpells > 0 ? STEP_YELLOW : STEP_WHITE);
    EnableDoneButton(sprite, SPELL_DONE);
    if (auto* pCancel = StepControl<CUIControlButton>(pPanel, SPELL_CANCEL))
        pCancel->SetEnabled(TRUE);
}

void CScreenCharacter::OnSpellButton(DWORD nControlId)
{
    CCriticalSectionGuard guard(m_cUIManager.m_csLock);
    CUIPanel* pPanel = m_cUIManager.GetPanel(CSCREENCHARACTER_POPUP_SPELLS);
    // An id that isn't a spell button gives null and ends the action before the creature is taken.
    auto* pButton = StepControl<CUIControlButtonCharacterSpell>(pPanel, nControlId);
    COrvGame* pGame = Game();
    if (pButton == nullptr || pGame == nullptr)
        return;
    LONG nId = -1;
    CGameSprite* pSprite = DenyCreature(nId);
    if (pSprite == nullptr)
        return;
    const BYTE nClass = m_currentClassSelection;
    const BYTE nLevel = m_nSpellLevel;
    const CResRef spellRef = pButton->GetSpell();
    CSpell spell(spellRef);
    // bPresent also records that a Release is owed at the end.
    const BOOL bPresent = !spellRef.IsEmpty() && spell.Demand();
    int nCopies = 1;
    if (nClass == 2 || nClass == 10) {
        int nBonus = 0;
        nCopies = pGame->m_cRuleTables.GetMaxSpells(nClass, pSprite->GetAIType(), pSprite->m_derivedStats,
                                                    pSprite->GetKit(), nLevel, nBonus) + nBonus;
    }
    const int nCaster = COrvGame::GetSpellCasterIndex(nClass);
    DWORD nMaster = 0;
    const BOOL bListed = pGame->m_spells.Find(spellRef, &nMaster);
    SN_ASSERT(bListed || spellRef.IsEmpty(), "FALSE");
    SN_ASSERT(nCaster < CSPELLLIST_NUM_CLASSES || nCaster == CORVGAME_SPELL_CASTERS, "nClassIndex < CSPELLLIST_NUM_CLASSES");
    // Guards the indexes for both branches below; nMaster means something only when Find
    // succeeded.
    const BOOL bList = bListed && nCaster >= 0 && nCaster < CSPELLLIST_NUM_CLASSES && nLevel >= 1 &&
                       nLevel <= CSPELLLIST_MAX_LEVELS;
    // Taking a spell back comes first and doesn't look at the count, so it works when
    // m_nExtraMageSpells is 0.
    if (bList && pButton->m_bSelected) {
        pButton->SetSelected(FALSE);
        ++m_nExtraMageSpells;
        pSprite->m_spells[nCaster].Remove(nMaster, (DWORD)(nLevel - 1), TRUE, 0, 0);
    } else if (bList && m_nExtraMageSpells > 0 && bPresent && spell.IsUsableBy(pSprite) == 1 &&
               // A button the step disabled (a spell it knows) is never taken, however reached.
               pButton->m_bEnabled &&
               !pSprite->HasSpell(spellRef, COrvGame::GetClassMask(nClass), (DWORD)(nLevel - 1), FALSE)) {
        pButton->SetSelected(TRUE);
        --m_nExtraMageSpells;
        // A negative copy count is cut to 0 before the cast, as it would turn into a huge unsigned
        // number.
        pSprite->m_spells[nCaster].Add(nMaster, (DWORD)(nLevel - 1), (DWORD)std::max(nCopies, 0),
                                       (DWORD)std::max(nCopies, 0), 0);
    }
    // The description shows even when the press neither took nor gave back a spell, so a spell can
    // be read about without being learnt.
    if (bPresent) {
        SetHelpText(CSCREENCHARACTER_POPUP_SPELLS, SPELL_HELP, spell.GetDescriptionRef());
        spell.Release();
    }
    UpdatePopup(CSCREENCHARACTER_POPUP_SPELLS, *pSprite);
    FreeDenyCreature(nId);
}

// The hated-race step.

void CScreenCharacter::UpdateHatedRaceStep(CGameSprite& sprite)
{
    CUIPanel* pPanel = m_cUIManager.GetPanel(CSCREENCHARACTER_POPUP_HATED_RACE);
    COrvGame* pGame = Game();
    if (pPanel == nullptr || pGame == nullptr)
        return;
    SetWheelTarget(pPanel, HATED_SCROLL);
    // With the top in this range, the rows counted below keep nIndex within m_aHatedRaces.
    nTopHatedRace = std::clamp(nTopHatedRace, 0, HATED_LAST_TOP);
    const BOOL bSlot = m_nHatedRaceSlot >= 0 && m_nHatedRaceSlot < CSCREENCHARACTER_HATED_RACE_SLOTS;
    for (int i = 0; i < CSCREENCHARACTER_HATED_RACE_ROWS; ++i) {
        const int nIndex = nTopHatedRace + i;
        SN_ASSERT(0 <= nIndex && nIndex < CSCREENCHARACTER_NUM_HATEDRACES,
                  "0 <= nIndex && nIndex < CSCREENCHARACTER_NUM_HATEDRACES");
        auto* pButton = StepControl<CUIControlButtonToggle>(pPanel, HATED_FIRST_BUTTON + (DWORD)i);
        if (pButton == nullptr)
            continue;
        const BYTE nRace = m_aHatedRaces[nIndex];
        pButton->SetText(StepText(GetHatedRaceNameRef(nRace)));
        const BOOL bSelected = bSlot && sprite.m_baseStats.GetHatedRaces()[m_nHatedRaceSlot] == nRace;
        pButton->SetSelected(bSelected);
        // A race already on the creature's list can't be picked twice. The one in the slot being
        // filled is on that list as well, so bSelected lets it through and it stays enabled.
        pButton->SetEnabled(bSelected || !pGame->m_cRuleTables.IsRaceByteInCreatureList(nRace, sprite.m_baseStats));
    }
    if (auto* pScroll = StepControl<CUIControlScrollBar>(pPanel, HATED_SCROLL))
        pScroll->UpdateScrollBar(nTopHatedRace, CSCREENCHARACTER_NUM_HATEDRACES, CSCREENCHARACTER_HATED_RACE_ROWS);
    EnableDoneButton(sprite, HATED_DONE);
    if (auto* pCancel = StepControl<CUIControlButton>(pPanel, HATED_CANCEL))
        pCancel->SetEnabled(TRUE);
}

void CScreenCharacter::OnHatedRaceButton(DWORD nControlId)
{
    CCriticalSectionGuard guard(m_cUIManager.m_csLock);
    LONG nId = -1;
    CGameSprite* pSprite = DenyCreature(nId);
    if (pSprite == nullptr)
        return;
    // Signed arithmetic, so an id below the first button gives a negative index that the check
    // catches. Id 25 with the top at 4 is entry 7.
    const int nIndex = nTopHatedRace + (int)nControlId - (int)HATED_FIRST_BUTTON;
    const BOOL bIndex = 0 <= nIndex && nIndex < CSCREENCHARACTER_NUM_HATEDRACES;
    SN_ASSERT(bIndex, "0 <= nIndex && nIndex < CSCREENCHARACTER_NUM_HATEDRACES");
    if (bIndex && m_nHatedRaceSlot >= 0 && m_nHatedRaceSlot < CSCREENCHARACTER_HATED_RACE_SLOTS) {
        const BYTE nRace = m_aHatedRaces[nIndex];
        // The slot is overwritten, so another press changes the choice and doesn't use up a
        // further slot.
        pSprite->m_baseStats.GetHatedRaces()[m_nHatedRaceSlot] = nRace;
        SetHelpText(CSCREENCHARACTER_POPUP_HATED_RACE, HATED_HELP, HatedRaceHelpRef(nRace));
    }
    UpdatePopup(CSCREENCHARACTER_POPUP_HATED_RACE, *pSprite);
    FreeDenyCreature(nId);
}

void CScreenCharacter::ScrollHatedRaces(int nTop)
{
    nTop = std::clamp(nTop, 0, HATED_LAST_TOP);
    // A scroll that moves nothing, as at either end of the list, stops here without the lock or a
    // redraw.
    if (nTop == nTopHatedRace)
        return;
    nTopHatedRace = nTop;
    CCriticalSectionGuard guard(m_cUIManager.m_csLock);
    LONG nId = -1;
    if (CGameSprite* pSprite = DenyCreature(nId)) {
        UpdatePopup(CSCREENCHARACTER_POPUP_HATED_RACE, *pSprite);
        FreeDenyCreature(nId);
    }
}

// The portrait and biography pop-ups' buttons.

void CScreenCharacter::OnPortraitStep(BOOL bNext)
{
    CCriticalSectionGuard guard(m_cUIManager.m_csLock);
    LONG nId = -1;
    CGameSprite* pSprite = DenyCreature(nId);
    if (pSprite == nullptr)
        return;
    const BYTE nGender = pSprite->GetAIType().m_nGender;
    SN_ASSERT(nGender == 1 || nGender == 2, "FALSE");
    // The number of portraits depends on the gender. One other than 1 or 2 asserts and takes 51,
    // in line with GetDefaultPortraitPrefix, which gives it the male table.
    const int nCount = nGender == 2 ? 32 : 51;
    // Wraps both ways. Adding nCount before the remainder keeps the step back from going negative:
    // with 32 portraits, index 0 goes back to 31.
    m_nPortraitIndex = bNext ? (m_nPortraitIndex + 1) % nCount : (m_nPortraitIndex + nCount - 1) % nCount;
    // Reads m_nPortraitIndex, so it must come after the step above.
    const CString sPrefix = GetDefaultPortraitPrefix(*pSprite);
    m_chosenSmallPortrait = CResRef(sPrefix + "S");
    m_chosenLargePortrait = CResRef(sPrefix + "L");
    UpdatePopup(CSCREENCHARACTER_POPUP_PORTRAIT, *pSprite);
    FreeDenyCreature(nId);
}

void CScreenCharacter::ClearBiography()
{
    CUIPanel* pPanel = m_cUIManager.GetPanel(CSCREENCHARACTER_POPUP_BIOGRAPHY_EDIT);
    auto* pEdit = StepControl<CUIControlEditMultiLine>(pPanel, BIOGRAPHY_EDIT);
    if (pEdit == nullptr)
        return;
    // The text is cleared in the control alone; the creature's biography isn't touched here.
    pEdit->ClearText();
    m_bTextEntry = TRUE;
    m_cUIManager.SetCapture(pEdit, BIOGRAPHY_CAPTURE);
}

void CScreenCharacter::RevertBiography()
{
    LONG nId = -1;
    CGameSprite* pSprite = DenyCreature(nId);
    if (pSprite == nullptr)
        return;
    SetDefaultBiography(*pSprite);
    // Read after SetDefaultBiography, so that it is the default's reference, and copied while the
    // creature is held, because pSprite must not be used once the access is given back.
    const DWORD nStrref = pSprite->m_nBiographyStrref;
    // Dismissed only when the edit itself is on top, so that no other pop-up is closed in its
    // place.
    if (GetTopPopupId() == CSCREENCHARACTER_POPUP_BIOGRAPHY_EDIT)
        DismissPopup(pSprite);
    FreeDenyCreature(nId);
    // The game takes the creature itself to store the text: after the access is given back.
    if (COrvGame* pGame = Game())
        pGame->ChangeCharacterString((BYTE)m_nSelectedCharacter, StepText(nStrref));
}
