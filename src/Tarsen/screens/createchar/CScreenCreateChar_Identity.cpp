// The creation screen's first two steps: the gender pop-up (1), the race pop-up (8) and the
// subrace pop-up (54). The subrace pop-up's rows come from the race's own subrace table, named
// by "SRTable" and kept loaded until another name is asked for; each row points into "SRList".
// Both are game data: a row or column outside them reads the table's default, and a table
// with more rows than the pop-up has buttons shows only the buttons there are.
#include "Tarsen/screens/createchar/CScreenCreateChar.h"

#include "Include/TarsenGlobals.h"
#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/creatures/CGameSprite.h"
#include "Tarsen/game/COrvGame.h"
#include "Tarsen/ui/CUIControlButton.h"
#include "Tarsen/ui/CUIControlButtonToggle.h"
#include "Tarsen/ui/CUIPanel.h"
#include "sarnic/core/SnUtil.h"

namespace {

// These are control ids inside one panel, so the same number names different controls on different
// pop-ups: 2 is the male button on pop-up 1 and the first race button on pop-up 8.
constexpr DWORD STEPS_DONE = 0;
constexpr DWORD STEPS_MALE = 2;
constexpr DWORD STEPS_FEMALE = 3;
constexpr DWORD STEPS_GENDER_SCROLLBAR = 4;
constexpr DWORD STEPS_GENDER_HELP = 5;
constexpr DWORD STEPS_MALE_STRREF = 1050;
constexpr DWORD STEPS_FEMALE_STRREF = 1051;
constexpr DWORD STEPS_GENDER_HELP_STRREF = 17236;
constexpr DWORD STEPS_MALE_HELP_STRREF = 13083;
constexpr DWORD STEPS_FEMALE_HELP_STRREF = 13084;
constexpr DWORD STEPS_RACE_HELP = 9;
constexpr DWORD STEPS_RACE_HELP_STRREF = 17237;
constexpr DWORD STEPS_FIRST_RACE = 2;
constexpr DWORD STEPS_SUBRACE_HELP = 6;
constexpr DWORD STEPS_SUBRACE_SCROLLBAR = 7;
constexpr DWORD STEPS_FIRST_SUBRACE = 1;
// This count both caps the rows shown and bounds the clicks accepted, so the valid button ids are
// 1 to 4.
constexpr int STEPS_SUBRACE_BUTTONS = 4;
// "SRList" columns.
constexpr int STEPS_SRLIST_NAME = 2;
constexpr int STEPS_SRLIST_HELP = 3;
constexpr int STEPS_SRLIST_SUBRACE = 4;

// Race option buttons 2-8 of pop-up 8.
constexpr BYTE s_aStepsRaces[7] = {1, 4, 2, 6, 3, 7, 5};
// The help of a race without a subrace of its own, by race 1-7.
constexpr DWORD s_aStepsRaceHelp[7] = {9550, 9552, 9555, 9551, 9554, 9553, 25};

// Gives null for a null panel and for a control of another class, because the cast fails. Callers
// test the result, so a layout without one of these buttons skips it and the rest still works.
CUIControlButtonToggle* StepsToggle(CUIPanel* pPanel, DWORD nId)
{
    return pPanel != nullptr ? dynamic_cast<CUIControlButtonToggle*>(pPanel->GetControl(nId)) : nullptr;
}

} // namespace

// Gender (pop-up 1).

void CScreenCreateChar::ResetGenderPopup(CGameSprite& sprite)
{
    // Gender 0 means nothing chosen yet. DoneEnabledGender tests for exactly this value, so done
    // stays closed until a button stores 1 or 2.
    sprite.m_typeAI.m_nGender = 0;
    CUIPanel* pPanel = m_cUIManager.GetPanel(CSCREENCREATECHAR_POPUP_GENDER);
    if (CUIControlButtonToggle* pMale = StepsToggle(pPanel, STEPS_MALE))
        pMale->SetText(FetchString(STEPS_MALE_STRREF));
    if (CUIControlButtonToggle* pFemale = StepsToggle(pPanel, STEPS_FEMALE))
        pFemale->SetText(FetchString(STEPS_FEMALE_STRREF));
    SetHelpText(CSCREENCREATECHAR_POPUP_GENDER, STEPS_GENDER_HELP, STEPS_GENDER_HELP_STRREF);
}

void CScreenCreateChar::UpdateGenderPopup(CGameSprite& sprite)
{
    CUIPanel* pPanel = m_cUIManager.GetPanel(CSCREENCREATECHAR_POPUP_GENDER);
    SetWheelTarget(pPanel, STEPS_GENDER_SCROLLBAR);
    const BYTE nGender = sprite.m_typeAI.m_nGender;
    // Controls 7 and 8 stand for the same two genders as 2 and 3.
    for (DWORD nId : {2u, 7u})
        if (CUIControlButtonToggle* pToggle = StepsToggle(pPanel, nId))
            pToggle->SetSelected(nGender == 1);
    for (DWORD nId : {3u, 8u})
        if (CUIControlButtonToggle* pToggle = StepsToggle(pPanel, nId))
            pToggle->SetSelected(nGender == 2);
    // The done button is looked up on the topmost pop-up, not on the panel fetched above, so this
    // update counts on the gender pop-up being on top.
    EnableDoneButton(sprite, STEPS_DONE);
}

void CScreenCreateChar::OnGenderButton(DWORD nControlId)
{
    // The id is checked before the creature is taken, so this early return has no hold to give
    // back.
    if (nControlId != STEPS_MALE && nControlId != STEPS_FEMALE) {
        SN_ASSERT(FALSE, "FALSE");
        return;
    }
    CGameSprite* pSprite = DenyCreature();
    if (pSprite == nullptr)
        return;
    const BOOL bMale = nControlId == STEPS_MALE;
    // The gender is stored before UpdatePopup runs, because the update redraws the toggles and
    // decides the done button from the creature and knows nothing of the click itself.
    pSprite->m_typeAI.m_nGender = bMale ? 1 : 2;
    SetHelpText(CSCREENCREATECHAR_POPUP_GENDER, STEPS_GENDER_HELP,
                bMale ? STEPS_MALE_HELP_STRREF : STEPS_FEMALE_HELP_STRREF);
    UpdatePopup(CSCREENCREATECHAR_POPUP_GENDER, *pSprite);
    FreeDenyCreature();
}

// Race (pop-up 8).

void CScreenCreateChar::ResetRacePopup(CGameSprite& sprite)
{
    // Race and subrace are cleared together, since a subrace has meaning only within its race.
    // Race 0 keeps done closed through DoneEnabledRace.
    sprite.m_typeAI.m_nRace = 0;
    sprite.m_typeAI.m_nSubRace = 0;
    SetHelpText(CSCREENCREATECHAR_POPUP_RACE, STEPS_RACE_HELP, STEPS_RACE_HELP_STRREF);
}

void CScreenCreateChar::UpdateRacePopup(CGameSprite& sprite)
{
    CUIPanel* pPanel = m_cUIManager.GetPanel(CSCREENCREATECHAR_POPUP_RACE);
    SetWheelTarget(pPanel, 10);
    // A race outside 1-7 (an imported creature's) matches no button.
    for (DWORD i = 0; i < 7; ++i)
        if (CUIControlButtonToggle* pToggle = StepsToggle(pPanel, STEPS_FIRST_RACE + i))
            pToggle->SetSelected(sprite.m_typeAI.m_nRace == s_aStepsRaces[i]);
    EnableDoneButton(sprite, STEPS_DONE);
}

void CScreenCreateChar::OnRaceButton(DWORD nControlId)
{
    if (nControlId < STEPS_FIRST_RACE || nControlId >= STEPS_FIRST_RACE + 7) {
        SN_ASSERT(FALSE, "FALSE");
        return;
    }
    CGameSprite* pSprite = DenyCreature();
    if (pSprite == nullptr)
        return;
    // The button order differs from the race numbers. Button 3 gives index 1 and so race 4, while
    // button 6 gives index 4 and race 3.
    const BYTE nRace = s_aStepsRaces[nControlId - STEPS_FIRST_RACE];
    // The race must be on the creature before the subrace pop-up is summoned, because that
    // pop-up's reset picks its table by this field.
    pSprite->m_typeAI.m_nRace = nRace;
    // Half-elves and half-orcs have no subraces: their choice ends here.
    if (nRace == 3 || nRace == 7) {
        // The help table is indexed by race less one: race 3 reads entry 2, string 9555, and race
        // 7 reads entry 6, string 25.
        SetHelpText(CSCREENCREATECHAR_POPUP_RACE, STEPS_RACE_HELP, s_aStepsRaceHelp[nRace - 1]);
        UpdatePopup(CSCREENCREATECHAR_POPUP_RACE, *pSprite);
    } else {
        // The subrace pop-up opens above this one, which stays on the stack. Its done closes both,
        // while its cancel clears the subrace and comes back here with the race still set.
        SummonPopup(CSCREENCREATECHAR_POPUP_SUBRACE, *pSprite);
    }
    FreeDenyCreature();
}

// Subrace (pop-up 54).

void CScreenCreateChar::LoadSubraceTable(const CGameSprite& sprite)
{
    const COrvGame* pGame = Game();
    if (pGame == nullptr)
        return;
    const CRuleTables& rules = pGame->m_cRuleTables;
    // The race is turned into its row label with subrace 0, so each race has one table file
    // whatever subrace the creature holds at the moment.
    const CString sFile =
        rules.GetTable(CRuleTables::TABLE_SRTABLE).GetAt(CString("SRFILE"), rules.GetRaceString(sprite.m_typeAI.m_nRace, 0));
    const CResRef name(sFile);
    // Reset, update and repeated clicks ask for the table again and again; the same name leaves
    // the loaded one in place, and a change of race gives another name and a new load.
    if (name == m_subraceTableName)
        return;
    m_subraceTableName = name;
    m_subraceTable.Load(name);
}

// The value is itself a row number, for use in "SRList". Callers pass the button's position
// counted from 0, not its control id.
LONG CScreenCreateChar::GetSubraceListRow(int nRow) const
{
    return m_subraceTable.GetInt(0, nRow);
}

// Works in two steps: button to row of the race's table, then that entry to a row of "SRList". An
// entry with a nonzero subrace has help of its own; an entry with subrace 0 stands for the plain
// race and takes the help from the fixed list by race.
DWORD CScreenCreateChar::GetSubraceHelpText(DWORD nControlId, const CAIObjectType& type) const
{
    const COrvGame* pGame = Game();
    const LONG nEntry = GetSubraceListRow((int)nControlId - (int)STEPS_FIRST_SUBRACE);
    if (pGame != nullptr && !m_subraceTableName.IsEmpty()) {
        const C2daTable& list = pGame->m_cRuleTables.GetTable(CRuleTables::TABLE_SRLIST);
        if (list.GetInt(STEPS_SRLIST_SUBRACE, (int)nEntry) != 0)
            return (DWORD)list.GetInt(STEPS_SRLIST_HELP, (int)nEntry);
    }
    // An index of race less one is valid for 1 to 7 only. Race 0 would read before the array, so
    // anything outside gives the no-string value instead.
    if (type.m_nRace < 1 || type.m_nRace > 7) {
        SN_ASSERT(FALSE, "FALSE");
        return (DWORD)-1;
    }
    return s_aStepsRaceHelp[type.m_nRace - 1];
}

void CScreenCreateChar::ResetSubracePopup(CGameSprite& sprite)
{
    sprite.m_typeAI.m_nSubRace = 0;
    // The help of option 1 reads the race's table, which the update would load only later.
    LoadSubraceTable(sprite);
    SetHelpText(CSCREENCREATECHAR_POPUP_SUBRACE, STEPS_SUBRACE_HELP,
                GetSubraceHelpText(STEPS_FIRST_SUBRACE, sprite.m_typeAI));
}

// Works in three passes: blank the buttons, fill one per table row, then select the row that
// matches the creature. It loads the table itself, so it does not depend on the reset having run
// for the current race.
void CScreenCreateChar::UpdateSubracePopup(CGameSprite& sprite)
{
    CUIPanel* pPanel = m_cUIManager.GetPanel(CSCREENCREATECHAR_POPUP_SUBRACE);
    SetWheelTarget(pPanel, STEPS_SUBRACE_SCROLLBAR);
    LoadSubraceTable(sprite);
    const COrvGame* pGame = Game();
    // Each button is first emptied and disabled, because the panel is reused: after a race with
    // four rows, one with two would otherwise still show the old third and fourth names.
    for (int i = 0; i < STEPS_SUBRACE_BUTTONS; ++i)
        if (CUIControlButtonToggle* pToggle = StepsToggle(pPanel, STEPS_FIRST_SUBRACE + (DWORD)i)) {
            pToggle->SetText(CString());
            pToggle->SetActive(FALSE);
            pToggle->SetEnabled(FALSE);
            pToggle->SetInactiveRender(FALSE);
            pToggle->SetSelected(FALSE);
        }
    // With six rows this gives 4, with two rows 2. The loops below then stay inside both the table
    // and the panel.
    const int nRows = std::min(m_subraceTable.GetHeight(), STEPS_SUBRACE_BUTTONS);
    for (int i = 0; i < nRows && pGame != nullptr; ++i) {
        CUIControlButtonToggle* pToggle = StepsToggle(pPanel, STEPS_FIRST_SUBRACE + (DWORD)i);
        if (pToggle == nullptr)
            continue;
        const LONG nEntry = GetSubraceListRow(i);
        const C2daTable& list = pGame->m_cRuleTables.GetTable(CRuleTables::TABLE_SRLIST);
        CString sText;
        // Subrace 0 in the list is the plain race, whose name comes from the race rules and not
        // from the list's name column.
        if (list.GetInt(STEPS_SRLIST_SUBRACE, (int)nEntry) != 0)
            sText = FetchString((DWORD)list.GetInt(STEPS_SRLIST_NAME, (int)nEntry));
        else
            pGame->m_cRuleTables.GetRaceNameText(sprite.m_typeAI.m_nRace, sText, 0);
        pToggle->SetText(sText);
        pToggle->SetActive(TRUE);
        pToggle->SetEnabled(TRUE);
        pToggle->SetInactiveRender(TRUE);
    }
    // The stored subrace serves as a row number here: 0 takes the entry of row 0, which is why a
    // fresh reset shows the first button selected. The loop compares entries and stops at the
    // first match, so two rows with the same entry light one button.
    const LONG nChosen = GetSubraceListRow(sprite.m_typeAI.m_nSubRace);
    for (int i = 0; i < nRows; ++i)
        if (GetSubraceListRow(i) == nChosen) {
            if (CUIControlButtonToggle* pToggle = StepsToggle(pPanel, STEPS_FIRST_SUBRACE + (DWORD)i))
                pToggle->SetSelected(TRUE);
            break;
        }
    // Done is enabled without asking a rule, since subrace 0 already counts as a choice. This
    // matches DoneEnabledAlways in the pop-up's row.
    if (CUIControlButton* pDone = pPanel != nullptr ? dynamic_cast<CUIControlButton*>(pPanel->GetControl(STEPS_DONE)) : nullptr)
        pDone->SetEnabled(TRUE);
}

void CScreenCreateChar::OnSubraceButton(DWORD nControlId)
{
    if (nControlId < STEPS_FIRST_SUBRACE || nControlId >= STEPS_FIRST_SUBRACE + STEPS_SUBRACE_BUTTONS) {
        SN_ASSERT(FALSE, "FALSE");
        return;
    }
    CGameSprite* pSprite = DenyCreature();
    if (pSprite == nullptr)
        return;
    if (const COrvGame* pGame = Game()) {
        const LONG nEntry = GetSubraceListRow((int)(nControlId - STEPS_FIRST_SUBRACE));
        const LONG nSubRace =
            pGame->m_cRuleTables.GetTable(CRuleTables::TABLE_SRLIST).GetInt(STEPS_SRLIST_SUBRACE, (int)nEntry);
        // The field is one byte. The clamp turns 300 into 255, where a bare cast would wrap it to
        // 44, another subrace's number.
        pSprite->m_typeAI.m_nSubRace = (BYTE)std::clamp<LONG>(nSubRace, 0, 255);
    }
    SetHelpText(CSCREENCREATECHAR_POPUP_SUBRACE, STEPS_SUBRACE_HELP, GetSubraceHelpText(nControlId, pSprite->m_typeAI));
    UpdatePopup(CSCREENCREATECHAR_POPUP_SUBRACE, *pSprite);
    FreeDenyCreature();
}
