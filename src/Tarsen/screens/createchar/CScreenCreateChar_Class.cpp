// The creation screen's third step: the class pop-up (2), the paladins' and monks' order
// pop-up (52) and the wizards' school or clerics' domain pop-up (12). A class choice drops
// the kit and, with the class pop-up's reset, every spell the old class brought; the order
// and school buttons write kit bits. A class or race outside the known values (an imported
// creature's) selects no button.
#include "Tarsen/screens/createchar/CScreenCreateChar.h"

#include "Include/TarsenGlobals.h"
#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/creatures/CGameSprite.h"
#include "Tarsen/game/COrvGame.h"
#include "Tarsen/ui/CUIControlButton.h"
#include "Tarsen/ui/CUIControlButtonToggle.h"
#include "Tarsen/ui/CUIControlLabel.h"
#include "Tarsen/ui/CUIPanel.h"
#include "sarnic/core/SnUtil.h"

namespace {

// Control ids mean something only together with their pop-up: 10 is the tenth button in the order
// pop-up but the scroll bar in the school and domain one, and 13 is a scroll bar in the first and
// a choice button in the second. Each id has to be paired with its own panel, and has to match the
// control rows registered for "GUICG", or the lookup finds another control or none.
constexpr DWORD CLASSSTEP_DONE = 0;
constexpr DWORD CLASSSTEP_FIRST_CLASS = 2;
constexpr DWORD CLASSSTEP_CLASS_SCROLLBAR = 15;
constexpr DWORD CLASSSTEP_CLASS_HELP = 16;
constexpr DWORD CLASSSTEP_CLASS_HELP_STRREF = 17242;
constexpr DWORD CLASSSTEP_ORDER_HELP = 12;
constexpr DWORD CLASSSTEP_ORDER_SCROLLBAR = 13;
constexpr DWORD CLASSSTEP_ORDER_TITLE = 0x1000000A;
constexpr int CLASSSTEP_ORDER_BUTTONS = 10;
constexpr DWORD CLASSSTEP_KIT_SCROLLBAR = 10;
constexpr DWORD CLASSSTEP_KIT_HELP = 11;
constexpr DWORD CLASSSTEP_KIT_TITLE = 0x10000000;
// The two masks are the unions of the dwSchool and dwDomain columns of s_aKitButtons: nine bits
// from 0x40 to 0x4000, and nine from 0x8000 to 0x800000. They share no bit with each other or with
// the order bits 0x1 to 0x20. A bit added to the table must be added here too, or OnKitButton
// would leave it set when another button is chosen.
constexpr DWORD CLASSSTEP_SCHOOL_MASK = 0x7FC0;
constexpr DWORD CLASSSTEP_DOMAIN_MASK = 0xFF8000;

// The help of each class 1-11.
constexpr DWORD s_aClassStepHelp[11] = {37, 9562, 9559, 9560, 9556, 36, 9558, 9557, 9561, 35, 9563};

// The school or domain buttons: control, wizard bit and help, cleric bit, help and name.
struct CKitButton {
    DWORD nControl;
    DWORD dwSchool;
    DWORD nSchoolHelp;
    DWORD dwDomain;
    DWORD nDomainHelp;
    DWORD nDomainName;
};
// The bits can't be computed from the control id: control 6 holds 0x800 and control 7 holds 0x400,
// with their domain bits swapped the same way. The ninth button is control 13 because 10 to 12 are
// taken by the scroll bar, the help area and the cancel button.
constexpr CKitButton s_aKitButtons[9] = {
    {2, 0x40, 9564, 0x10000, 38119, 38098},   {3, 0x80, 9565, 0x20000, 38120, 38099},
    {4, 0x100, 9566, 0x40000, 38121, 38100},  {5, 0x200, 9567, 0x80000, 38122, 38101},
    {6, 0x800, 9569, 0x200000, 38124, 38103}, {7, 0x400, 9568, 0x100000, 38123, 38102},
    {8, 0x1000, 9570, 0x400000, 38125, 38106}, {9, 0x2000, 9571, 0x800000, 38126, 38107},
    {13, 0x4000, 9563, 0x8000, 38118, 38097},
};

// Returns a pointer into the constant table, so nothing has to be freed; nullptr means that the
// control is no school or domain button.
const CKitButton* FindKitButton(DWORD nControlId)
{
    for (const CKitButton& button : s_aKitButtons)
        if (button.nControl == nControlId)
            return &button;
    return nullptr;
}

// Gives nullptr for a missing panel, a missing control and a control of another type alike, so
// callers skip such a button and go on with the rest.
CUIControlButtonToggle* ClassStepToggle(CUIPanel* pPanel, DWORD nId)
{
    return pPanel != nullptr ? dynamic_cast<CUIControlButtonToggle*>(pPanel->GetControl(nId)) : nullptr;
}

// The pointer must not be null; callers test the result of ClassStepToggle first.
void HideToggle(CUIControlButtonToggle* pToggle)
{
    pToggle->SetInactiveRender(FALSE);
    pToggle->SetActive(FALSE);
    pToggle->SetEnabled(FALSE);
}

// A missing panel or a control that is no label is passed over without an assertion.
void SetPanelLabel(CUIPanel* pPanel, DWORD nId, const CString& sText)
{
    if (auto* pLabel = pPanel != nullptr ? dynamic_cast<CUIControlLabel*>(pPanel->GetControl(nId)) : nullptr)
        pLabel->SetText(sText);
}

} // namespace

// The kit is held twice, in the derived and in the base stats. Kit changes in this step go through
// here so that both hold the same value; writing just one would let them drift apart.
void CScreenCreateChar::SetCreatureKit(CGameSprite& sprite, DWORD dwKit)
{
    sprite.m_derivedStats.m_nKit = dwKit;
    sprite.m_baseStats.SetU32(CCreatureFileBaseStats::KIT, dwKit);
}

// Class (pop-up 2).

void CScreenCreateChar::ResetClassPopup(CGameSprite& sprite)
{
    // Class 0 matches none of the buttons, which stand for 1 to 11, so the next UpdateClassPopup
    // shows no selection.
    sprite.m_typeAI.m_nClass = 0;
    SetCreatureKit(sprite, 0);
    // The loop variable has to be a reference: a copy would be cleared and the creature's own
    // lists left full.
    for (CSpellList& list : sprite.m_spells)
        list.Clear();
    sprite.m_domainSpells.Clear();
    sprite.m_innateSpells.Clear();
    SetHelpText(CSCREENCREATECHAR_POPUP_CLASS, CLASSSTEP_CLASS_HELP, CLASSSTEP_CLASS_HELP_STRREF);
}

void CScreenCreateChar::UpdateClassPopup(CGameSprite& sprite)
{
    CUIPanel* pPanel = m_cUIManager.GetPanel(CSCREENCREATECHAR_POPUP_CLASS);
    SetWheelTarget(pPanel, CLASSSTEP_CLASS_SCROLLBAR);
    const BOOL bRace = sprite.m_typeAI.m_nRace >= 1 && sprite.m_typeAI.m_nRace <= 7;
    // Class n sits on control n + 1, so classes 1 to 11 use controls 2 to 12. With a race outside
    // 1 to 7 the buttons are disabled, though one still shows as selected if the class matches.
    for (DWORD nClass = 1; nClass <= 11; ++nClass)
        if (CUIControlButtonToggle* pToggle = ClassStepToggle(pPanel, CLASSSTEP_FIRST_CLASS + nClass - 1)) {
            pToggle->SetSelected(sprite.m_typeAI.m_nClass == nClass);
            pToggle->SetEnabled(bRace);
        }
    EnableDoneButton(sprite, CLASSSTEP_DONE);
}

void CScreenCreateChar::OnClassButton(DWORD nControlId)
{
    if (nControlId < CLASSSTEP_FIRST_CLASS || nControlId >= CLASSSTEP_FIRST_CLASS + 11) {
        SN_ASSERT(FALSE, "FALSE");
        return;
    }
    // A creature obtained here is given back by FreeDenyCreature at the end. The null check is the
    // last early return; any new exit after it would have to call FreeDenyCreature as well.
    CGameSprite* pSprite = DenyCreature();
    if (pSprite == nullptr)
        return;
    const BYTE nClass = (BYTE)(nControlId - CLASSSTEP_FIRST_CLASS + 1);
    // The kit is cleared before the follow-up pop-up opens because OnKitButton changes just the
    // bits under its own mask. An order bit such as 0x8 left from a monk would otherwise survive
    // in a wizard's kit.
    SetCreatureKit(*pSprite, 0);
    pSprite->m_typeAI.m_nClass = nClass;
    pSprite->m_typeAI.m_nAVClass = nClass;
    // The mask has one bit per class, with class 1 at bit 0: class 3 gives 0x4 and class 11 gives
    // 0x400. The three class fields are written together so that they agree.
    pSprite->m_typeAI.m_dwClassMask = 1u << (nClass - 1);
    switch (nClass) {
    // Clerics (3) and wizards (11) go on to the domain or school pop-up, monks (6) and paladins
    // (7) to the order pop-up. The class is already stored, as those pop-ups pick their titles,
    // texts and bits from it.
    case 3:
    case 11:
        SummonPopup(CSCREENCREATECHAR_POPUP_KIT, *pSprite);
        break;
    case 6:
    case 7:
        SummonPopup(CSCREENCREATECHAR_POPUP_ORDER, *pSprite);
        break;
    // The other classes need no further choice, so the class pop-up stays and is refreshed. The
    // help table starts at class 1, hence the index: class 5 reads entry 4, which is 9556.
    default:
        SetHelpText(CSCREENCREATECHAR_POPUP_CLASS, CLASSSTEP_CLASS_HELP, s_aClassStepHelp[nClass - 1]);
        UpdatePopup(CSCREENCREATECHAR_POPUP_CLASS, *pSprite);
        break;
    }
    FreeDenyCreature();
}

// Order (pop-up 52).

DWORD CScreenCreateChar::GetOrderHelpText(const CGameSprite& sprite) const
{
    const BYTE nClass = sprite.m_typeAI.m_nClass;
    if (const COrvGame* pGame = Game()) {
        const CRuleTables& rules = pGame->m_cRuleTables;
        const LONG nHelp =
            rules.GetTable(CRuleTables::TABLE_KITLIST).GetInt(CString("HELP"), rules.GetClassString(nClass, sprite.GetKit()));
        if (nHelp != 0)
            return (DWORD)nHelp;
    }
    if (nClass < 1 || nClass > 11) {
        SN_ASSERT(FALSE, "FALSE");
        return (DWORD)-1;
    }
    return s_aClassStepHelp[nClass - 1];
}

void CScreenCreateChar::ResetOrderPopup(CGameSprite& sprite)
{
    CUIPanel* pPanel = m_cUIManager.GetPanel(CSCREENCREATECHAR_POPUP_ORDER);
    SetHelpText(CSCREENCREATECHAR_POPUP_ORDER, CLASSSTEP_ORDER_HELP, GetOrderHelpText(sprite));
    for (DWORD nId = 5; nId <= 10; ++nId)
        if (CUIControlButtonToggle* pToggle = ClassStepToggle(pPanel, nId))
            HideToggle(pToggle);
    const BYTE nClass = sprite.m_typeAI.m_nClass;
    // For a class other than monk or paladin the title keeps the text it had.
    if (nClass == 6 || nClass == 7)
        SetPanelLabel(pPanel, CLASSSTEP_ORDER_TITLE, FetchString(nClass == 7 ? 1078 : 33));
}

void CScreenCreateChar::UpdateOrderPopup(CGameSprite& sprite)
{
    CUIPanel* pPanel = m_cUIManager.GetPanel(CSCREENCREATECHAR_POPUP_ORDER);
    SetWheelTarget(pPanel, CLASSSTEP_ORDER_SCROLLBAR);
    // All ten buttons are hidden first and the first three are then shown again. The order
    // matters: hiding them afterwards would leave the pop-up without choices, and a class without
    // orders must end up with none visible.
    for (DWORD nId = 1; nId <= (DWORD)CLASSSTEP_ORDER_BUTTONS; ++nId)
        if (CUIControlButtonToggle* pToggle = ClassStepToggle(pPanel, nId))
            HideToggle(pToggle);
    static constexpr DWORD s_aMonkOrders[3] = {36877, 36878, 36879};
    static constexpr DWORD s_aPaladinOrders[3] = {36875, 36872, 36873};
    const BYTE nClass = sprite.m_typeAI.m_nClass;
    if (nClass == 6 || nClass == 7)
        for (DWORD i = 0; i < 3; ++i)
            if (CUIControlButtonToggle* pToggle = ClassStepToggle(pPanel, i + 1)) {
                pToggle->SetText(FetchString(nClass == 6 ? s_aMonkOrders[i] : s_aPaladinOrders[i]));
                pToggle->SetActive(TRUE);
                pToggle->SetInactiveRender(TRUE);
                pToggle->SetEnabled(TRUE);
            }
    // The whole kit is compared: a kit of several bits names no order.
    const DWORD dwKit = sprite.GetKit();
    // Button n stands for the paladin bit 1 << (n - 1) or the monk bit 8 << (n - 1), so button 2
    // is selected by a kit of 0x2 or 0x10. Both are tested whatever the class is. Buttons 4 to 10
    // are deselected, and the test on the id comes first so that they never reach the kit
    // comparison.
    for (DWORD nId = 1; nId <= (DWORD)CLASSSTEP_ORDER_BUTTONS; ++nId)
        if (CUIControlButtonToggle* pToggle = ClassStepToggle(pPanel, nId))
            pToggle->SetSelected(nId <= 3 && (dwKit == (1u << (nId - 1)) || dwKit == (8u << (nId - 1))));
    EnableDoneButton(sprite, CLASSSTEP_DONE);
}

void CScreenCreateChar::OnOrderButton(DWORD nControlId)
{
    if (nControlId < 1 || nControlId > (DWORD)CLASSSTEP_ORDER_BUTTONS) {
        SN_ASSERT(FALSE, "FALSE");
        return;
    }
    CGameSprite* pSprite = DenyCreature();
    if (pSprite == nullptr)
        return;
    const BYTE nClass = pSprite->m_typeAI.m_nClass;
    // Turns the button back into the bit that UpdateOrderPopup tests: control 3 gives 0x20 for a
    // monk and 0x4 for a paladin. Any other class gets kit 0.
    const DWORD dwKit = nClass == 6 ? 8u << (nControlId - 1) : nClass == 7 ? 1u << (nControlId - 1) : 0;
    // The whole kit is replaced, so orders exclude each other. This has to come before the help
    // text, which is looked up by the creature's kit.
    SetCreatureKit(*pSprite, dwKit);
    SetHelpText(CSCREENCREATECHAR_POPUP_ORDER, CLASSSTEP_ORDER_HELP, GetOrderHelpText(*pSprite));
    UpdatePopup(CSCREENCREATECHAR_POPUP_ORDER, *pSprite);
    FreeDenyCreature();
}

// School or domain (pop-up 12).

DWORD CScreenCreateChar::GetKitBit(DWORD nControlId, BYTE nClass)
{
    const CKitButton* pButton = FindKitButton(nControlId);
    if (pButton == nullptr) {
        SN_ASSERT(FALSE, "FALSE");
        return 0;
    }
    return nClass == 11 ? pButton->dwSchool : nClass == 3 ? pButton->dwDomain : 0;
}

void CScreenCreateChar::ResetKitPopup(CGameSprite& sprite)
{
    CUIPanel* pPanel = m_cUIManager.GetPanel(CSCREENCREATECHAR_POPUP_KIT);
    // There are just two sets of texts: a class other than wizard gets the domain title and help.
    const BOOL bWizard = sprite.m_typeAI.m_nClass == 11;
    SetPanelLabel(pPanel, CLASSSTEP_KIT_TITLE, FetchString(bWizard ? 1081 : 1079));
    SetHelpText(CSCREENCREATECHAR_POPUP_KIT, CLASSSTEP_KIT_HELP, bWizard ? 10942 : 9559);
}

void CScreenCreateChar::UpdateKitPopup(CGameSprite& sprite)
{
    CUIPanel* pPanel = m_cUIManager.GetPanel(CSCREENCREATECHAR_POPUP_KIT);
    SetWheelTarget(pPanel, CLASSSTEP_KIT_SCROLLBAR);
    const BYTE nClass = sprite.m_typeAI.m_nClass;
    const COrvGame* pGame = Game();
    for (const CKitButton& button : s_aKitButtons) {
        CUIControlButtonToggle* pToggle = ClassStepToggle(pPanel, button.nControl);
        if (pToggle == nullptr)
            continue;
        // A bit of 0 both deselects and disables the button. Unlike the order pop-up, this one
        // tests a single bit, so a kit with several school or domain bits selects several buttons.
        const DWORD dwBit = GetKitBit(button.nControl, nClass);
        pToggle->SetSelected(dwBit != 0 && (sprite.GetKit() & dwBit) != 0);
        pToggle->SetEnabled(dwBit != 0);
        // Declared inside the loop so that a button starts without text and can't inherit the name
        // of the one before it.
        CString sText;
        // A school's name is asked from the rule tables by its bit, while a domain's name is a
        // string number in the button table. Wizards therefore get no names when there is no game.
        if (nClass == 11 && pGame != nullptr)
            pGame->m_cRuleTables.GetClassNameText(11, dwBit, 0, sText);
        else if (nClass == 3)
            sText = FetchString(button.nDomainName);
        pToggle->SetText(sText);
    }
    EnableDoneButton(sprite, CLASSSTEP_DONE);
}

void CScreenCreateChar::OnKitButton(DWORD nControlId)
{
    const CKitButton* pButton = FindKitButton(nControlId);
    if (pButton == nullptr) {
        SN_ASSERT(FALSE, "FALSE");
        return;
    }
    CGameSprite* pSprite = DenyCreature();
    if (pSprite == nullptr)
        return;
    const BYTE nClass = pSprite->m_typeAI.m_nClass;
    const DWORD dwBit = GetKitBit(nControlId, nClass);
    const DWORD dwMask = nClass == 11 ? CLASSSTEP_SCHOOL_MASK : nClass == 3 ? CLASSSTEP_DOMAIN_MASK : 0;
    // Clearing the mask first makes the choice exclusive while keeping kit bits outside it: a
    // cleric with 0x20000 who presses control 2 ends with 0x10000, not 0x30000. For other classes
    // mask and bit are both 0, and the kit stays as it is.
    SetCreatureKit(*pSprite, (pSprite->GetKit() & ~dwMask) | dwBit);
    DWORD nHelp = (DWORD)-1;
    // School and domain bits never overlap, so the bit alone tells which help text applies,
    // without asking for the class again. A class with neither falls through to the assertion and
    // keeps -1.
    if (dwBit != 0 && dwBit == pButton->dwSchool)
        nHelp = pButton->nSchoolHelp;
    else if (dwBit != 0 && dwBit == pButton->dwDomain)
        nHelp = pButton->nDomainHelp;
    else
        SN_ASSERT(FALSE, "FALSE");
    SetHelpText(CSCREENCREATECHAR_POPUP_KIT, CLASSSTEP_KIT_HELP, nHelp);
    UpdatePopup(CSCREENCREATECHAR_POPUP_KIT, *pSprite);
    FreeDenyCreature();
}
