// The creation screen's sixth step, before the spells: the skill pop-up (6), the feat pop-up (55)
// and the ranger's hated race (15). Skills and feats are scrolled lists of ten rows over the rule
// tables' "Skills" and "Feats"; their starting ranks come from those tables' class, deity and race
// columns, which are game data: a cell outside the table reads its default and a rank is held to
// what the creature may hold. Resets and updates run under the pop-up machinery's lock and creature
// hold; the control handlers take both themselves.
#include "Tarsen/screens/createchar/CScreenCreateChar.h"

#include <algorithm>
#include <cstdlib>

#include "Include/TarsenGlobals.h"
#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/creatures/CGameSprite.h"
#include "Tarsen/game/COrvGame.h"
#include "Tarsen/ui/CUIControlButton.h"
#include "Tarsen/ui/CUIControlButtonToggle.h"
#include "Tarsen/ui/CUIControlLabel.h"
#include "Tarsen/ui/CUIControlScrollBar.h"
#include "Tarsen/ui/CUIPanel.h"
#include "platform/CCriticalSectionGuard.h"
#include "platform/Log.h"
#include "sarnic/core/SnUtil.h"

namespace {

constexpr DWORD SKILLSTEP_DONE = 0;
// The ten name labels have consecutive ids, so row r is SKILLSTEP_FIRST_NAME + r and the last one
// is 0x1000000A. The rank labels run the same way from SKILLSTEP_FIRST_RANK.
constexpr DWORD SKILLSTEP_FIRST_NAME = 0x10000001;
constexpr DWORD SKILLSTEP_POINTS = 0x1000000C;
constexpr DWORD SKILLSTEP_FIRST_RANK = 0x10000069;
// Each row owns two consecutive ids, an even one that raises and an odd one that lowers: row 0 has
// 14 and 15, row 3 has 20 and 21. The range 14 to 35 holds 22 ids, enough for eleven rows.
constexpr DWORD SKILLSTEP_FIRST_STEP = 14;
constexpr DWORD SKILLSTEP_LAST_STEP = 35;
// Five ids per row: 36 to 90 is 55 ids, eleven rows again. GetFeatPip turns an id back into its
// row and pip.
constexpr DWORD SKILLSTEP_FIRST_PIP = 36;
constexpr DWORD SKILLSTEP_LAST_PIP = 90;
constexpr DWORD SKILLSTEP_HELP = 92;
constexpr DWORD SKILLSTEP_LIST_SCROLLBAR = 104;
constexpr DWORD SKILLSTEP_SKILL_HELP_STRREF = 17248;
constexpr DWORD SKILLSTEP_FEAT_HELP_STRREF = 36476;
constexpr int SKILLSTEP_SKILL_LAST_TOP = CSCREENCREATECHAR_NUM_SKILLS - CSCREENCREATECHAR_LIST_ROWS;
constexpr int SKILLSTEP_FEAT_LAST_TOP = CSCREENCREATECHAR_NUM_FEATS - CSCREENCREATECHAR_LIST_ROWS;
// The handlers accept an eleventh row the updates never fill.
constexpr int SKILLSTEP_HANDLED_ROWS = 11;
// "Skills" column of class 1 is 4, "Feats" column of class 1 is 3; then the deities and races.
constexpr int SKILLSTEP_SKILL_CLASS_COLUMN = 3;
// Class n reads column n + 2. The nine deity columns, 14 to 22, end just before the race columns
// at 23, so a column added to the table in between moves the constants after it.
constexpr int SKILLSTEP_FEAT_CLASS_COLUMN = 2;
constexpr int SKILLSTEP_FEAT_DEITY_COLUMN = 14;
constexpr int SKILLSTEP_FEAT_RACE_COLUMN = 23;
constexpr int SKILLSTEP_DEITIES = 9;
constexpr DWORD SKILLSTEP_FIRST_DEITY_BIT = 0x8000;
constexpr COLORREF SKILLSTEP_WHITE = 0xFFFFFF;
constexpr COLORREF SKILLSTEP_GREY = 0xA0A0A0;
// COLORREF keeps red in its low byte, so 0xFFFF is yellow and 0xFFFF00 below is cyan.
constexpr COLORREF SKILLSTEP_POINTS_LEFT = 0xFFFF;
constexpr COLORREF SKILLSTEP_RAISED = 0xFFFF00;

constexpr DWORD HATEDSTEP_LIST_SCROLLBAR = 1;
constexpr DWORD HATEDSTEP_HELP = 8;
constexpr DWORD HATEDSTEP_DONE = 11;
constexpr DWORD HATEDSTEP_FIRST_BUTTON = 22;
constexpr int HATEDSTEP_LAST_TOP = CSCREENCREATECHAR_NUM_HATEDRACES - CSCREENCREATECHAR_HATED_RACE_ROWS;
// While the first hated race slot holds this value no race is chosen, and UpdateHatedRacePopup
// keeps the Done button disabled.
constexpr BYTE HATEDSTEP_NONE = 255;

// A missing panel, a missing control or one of another type is passed over silently, so the
// updates can walk their rows without checking each label first.
void SetListLabel(CUIPanel* pPanel, DWORD nId, const CString& sText, COLORREF rgb)
{
    auto* pLabel = pPanel != nullptr ? dynamic_cast<CUIControlLabel*>(pPanel->GetControl(nId)) : nullptr;
    if (pLabel == nullptr)
        return;
    pLabel->SetForegroundColor(rgb);
    pLabel->SetText(sText);
}

void EnableListButton(CUIPanel* pPanel, DWORD nId, BOOL bEnable)
{
    auto* pButton = pPanel != nullptr ? dynamic_cast<CUIControlButton*>(pPanel->GetControl(nId)) : nullptr;
    if (pButton == nullptr)
        return;
    pButton->SetEnabled(bEnable);
    pButton->SetActive(bEnable);
}

// Both resets store the new count here before they set their help text, so a text that quotes the
// token can find the current number.
void SetNumberToken(int nValue)
{
    if (g_pTarsenSarnic == nullptr)
        return;
    CString sValue;
    sValue.Format("%d", nValue);
    g_pTarsenSarnic->m_tlkTable.SetToken("number", sValue);
}

// The derived statistics follow the base ones at once, as the record screen's steps do.
void Recompute(CGameSprite& sprite)
{
    sprite.m_bUpdateRequested = 1;
    sprite.RebuildAnimation();
}

// The deity column of a cleric's kit: its lowest deity bit, 0 without one.
int DeityIndex(DWORD dwKit)
{
    // The scan goes from the low bit up and stops at the first match: 0x20000 gives 2, and a kit
    // with both 0x8000 and 0x10000 gives 0.
    for (int d = 0; d < SKILLSTEP_DEITIES; ++d)
        if (dwKit & (SKILLSTEP_FIRST_DEITY_BIT << d))
            return d;
    return 0;
}

// A table cell as a rank the creature can hold: never below 0, never past the feat's limit.
int FeatRank(DWORD nFeat, LONG nValue)
{
    // With a limit of 5, a cell of -1 gives 0 and a cell of 7 gives 5. std::clamp needs its upper
    // bound to be no lower than its lower one, so this relies on GetFeatMaxValue not being
    // negative.
    return (int)std::clamp<LONG>(nValue, 0, CGameSprite::GetFeatMaxValue(nFeat));
}

// Null when there is no game yet; the resets then grant no starting ranks and leave the list at
// the zeros they wrote first.
const C2daTable* RuleTable(CRuleTables::Table nTable)
{
    COrvGame* pGame = g_pTarsenSarnic != nullptr ? g_pTarsenSarnic->m_pObjectGame : nullptr;
    return pGame != nullptr ? &pGame->m_cRuleTables.GetTable(nTable) : nullptr;
}

} // namespace

// Gives the offset of a race's column from SKILLSTEP_FEAT_RACE_COLUMN. Race 4 with subrace 1 gives
// 6 + 1 = 7, which is column 30 of "Feats". An unknown race or subrace asserts and falls back to
// 0, so a caller that must tell the two apart has to check first, as ResetFeatPopup does for the
// race.
int CScreenCreateChar::GetRaceIndex(BYTE nRace, BYTE nSubRace)
{
    // Race 1's three subraces take 0-2, race 2's 3-5, race 4's 6-8, race 5's 9-11, race 6's 12-13;
    // races 3 and 7 have one column whatever their subrace.
    static constexpr int s_aFirst[8] = {-1, 0, 3, 14, 6, 9, 12, 15};
    static constexpr int s_aCount[8] = {0, 3, 3, 0, 3, 3, 2, 0};
    if (nRace < 1 || nRace > 7) {
        SN_ASSERT(FALSE, "FALSE");
        return 0;
    }
    // A count of 0 marks a race with a single column; this test must come before the range check,
    // which would reject any subrace of such a race.
    if (s_aCount[nRace] == 0)
        return s_aFirst[nRace];
    if (nSubRace >= s_aCount[nRace]) {
        SN_ASSERT(FALSE, "FALSE");
        return 0;
    }
    return s_aFirst[nRace] + nSubRace;
}

// Maps a hated race to the string reference of its help text. A race added to the choices needs a
// case here too, or choosing it asserts and passes (DWORD)-1 as the help reference.
DWORD CScreenCreateChar::GetHatedRaceHelpRef(BYTE nRace)
{
    switch (nRace) {
    case 113: return 15998;
    case 118: return 37619;
    case 153: return 3291;
    case 155: return 3292;
    case 157: return 3293;
    case 160: return 3294;
    case 161: return 3295;
    case 165: return 3299;
    case 166: return 3300;
    case 167: return 3297;
    case 168: return 3301;
    case 174: return 37618;
    case 180: return 8032;
    case 181: return 37608;
    case 182: return 41079;
    case 191: return 37609;
    default: SN_ASSERT(FALSE, "FALSE"); return (DWORD)-1;
    }
}

// Scales a thumb position to a top row: offset 50 on a track of 100 with 40 rows gives 20. The
// product is taken in 64 bits so that it cannot overflow, and a negative one counts as 0. The
// result has no upper limit here; the Scroll methods hold it to their lists.
int CScreenCreateChar::GetTopFromThumb(int nOffset, int nTrack, int nRows, int nCurrent)
{
    if (nTrack <= 0)
        return nCurrent;
    return (int)(std::max<int64_t>((int64_t)nOffset * nRows, 0) / nTrack);
}

// Turns a table row into the id stored there, or -1 when there is no game, the row is past the
// table's end, or the id lies outside 0 to nIds - 1. Callers index rank arrays with the result, so
// they must test for -1 first. nAt itself must not be negative.
int CScreenCreateChar::GetListRowId(int nTable, int (CRuleTables::*pfnId)(int) const, int nAt, int nIds) const
{
    const COrvGame* pGame = Game();
    if (pGame == nullptr || nAt >= pGame->m_cRuleTables.GetTable((CRuleTables::Table)nTable).GetHeight())
        return -1;
    const int nId = (pGame->m_cRuleTables.*pfnId)(nAt);
    return nId >= 0 && nId < nIds ? nId : -1;
}

// Rows count from the top of the visible page: with m_nTopSkill at 5, row 3 is table row 8.
// Whoever changes the top therefore changes which skill each control stands for.
int CScreenCreateChar::GetSkillOfRow(int nRow) const
{
    return GetListRowId(CRuleTables::TABLE_SKILLS, &CRuleTables::GetSkillId, m_nTopSkill + nRow,
                        CSCREENCREATECHAR_NUM_SKILLS);
}

int CScreenCreateChar::GetFeatOfRow(int nRow) const
{
    return GetListRowId(CRuleTables::TABLE_FEATS, &CRuleTables::GetFeatId, m_nTopFeat + nRow,
                        CSCREENCREATECHAR_NUM_FEATS);
}

// Shared by both lists, which differ in how a row becomes an id and an id becomes a description. A
// blank row passes (DWORD)-1 as the reference, while a row outside 0 to 10 asserts and leaves the
// text as it was.
void CScreenCreateChar::ShowListRowHelp(DWORD nPanelId, int nRow, int (CScreenCreateChar::*pfnOfRow)(int) const,
                                        int (CRuleTables::*pfnDescription)(int) const)
{
    const COrvGame* pGame = Game();
    if (pGame == nullptr || nRow < 0 || nRow >= SKILLSTEP_HANDLED_ROWS) {
        SN_ASSERT(FALSE, "FALSE");
        return;
    }
    const int nId = (this->*pfnOfRow)(nRow);
    SetHelpText(nPanelId, SKILLSTEP_HELP, nId >= 0 ? (DWORD)(pGame->m_cRuleTables.*pfnDescription)(nId) : (DWORD)-1);
}

void CScreenCreateChar::ScrollList(DWORD nPanelId, WORD& nTopRow, int nTop, int nLastTop)
{
    CCriticalSectionGuard guard(m_cUIManager.m_csLock);
    // The clamp comes before the narrowing to WORD; otherwise a scroll to -1 would wrap to 65535.
    // The new top is kept even if the creature cannot be had, and is then drawn by the next
    // update.
    nTopRow = (WORD)std::clamp(nTop, 0, nLastTop);
    if (CGameSprite* pSprite = DenyCreature()) {
        UpdatePopup(nPanelId, *pSprite);
        FreeDenyCreature();
    }
}

// Skills (pop-up 6).

void CScreenCreateChar::ResetSkillPopup(CGameSprite& sprite)
{
    const BYTE nClass = sprite.m_typeAI.m_nClass;
    for (DWORD n = 0; n < CSCREENCREATECHAR_NUM_SKILLS; ++n)
        sprite.SetSkillRank(n, 0);
    // The points are asked for after the ranks are zeroed and the statistics rebuilt, so ranks
    // left from an earlier visit to this step are gone by then.
    Recompute(sprite);
    m_nStartSkillPoints = sprite.GetSkillPointsPerLevel(nClass);
    m_nSkillPointsLeft = m_nStartSkillPoints;
    SetNumberToken(m_nSkillPointsLeft);
    SetHelpText(CSCREENCREATECHAR_POPUP_SKILLS, SKILLSTEP_HELP, SKILLSTEP_SKILL_HELP_STRREF);
    if (const C2daTable* pSkills = RuleTable(CRuleTables::TABLE_SKILLS)) {
        const COrvGame* pGame = Game();
        for (int nRow = 0; nRow < pSkills->GetHeight(); ++nRow) {
            const int nSkill = pGame->m_cRuleTables.GetSkillId(nRow);
            if (nSkill < 0 || nSkill >= CSCREENCREATECHAR_NUM_SKILLS)
                continue;
            // Class 1 reads column 4 and class 3 column 6. These ranks are granted without
            // touching m_nSkillPointsLeft, which was set above.
            const LONG nRank = pSkills->GetInt(nClass + SKILLSTEP_SKILL_CLASS_COLUMN, nRow);
            sprite.SetSkillRank((DWORD)nSkill, (int)std::clamp<LONG>(nRank, 0, 127));
        }
    }
    // The snapshot must follow the grants: it is the floor below which OnSkillStep will not lower
    // a skill, and what the update compares against to show a rank as raised.
    for (DWORD n = 0; n < CSCREENCREATECHAR_NUM_SKILLS; ++n)
        m_aSkillRanksAtReset[n] = sprite.GetSkillRank(n);
    // The list opens at the first skill the character may raise; with none, past the end, which the
    // update brings back to the last page.
    m_nTopSkill = 0;
    // GetSkillOfRow adds m_nTopSkill, so the top has to stay 0 during the search for nFirst to be
    // a plain table row.
    int nFirst = 0;
    while (nFirst < CSCREENCREATECHAR_NUM_SKILLS &&
           (GetSkillOfRow(nFirst) < 0 || sprite.GetSkillCost((DWORD)GetSkillOfRow(nFirst), nClass) == 0))
        ++nFirst;
    m_nTopSkill = (WORD)nFirst;
}

void CScreenCreateChar::UpdateSkillPopup(CGameSprite& sprite)
{
    CUIPanel* pPanel = m_cUIManager.GetPanel(CSCREENCREATECHAR_POPUP_SKILLS);
    const COrvGame* pGame = Game();
    if (pPanel == nullptr || pGame == nullptr)
        return;
    SetWheelTarget(pPanel, SKILLSTEP_LIST_SCROLLBAR);
    Recompute(sprite);
    const BYTE nClass = sprite.m_typeAI.m_nClass;
    CString sText;
    sText.Format("%d", m_nSkillPointsLeft);
    SetListLabel(pPanel, SKILLSTEP_POINTS, sText, m_nSkillPointsLeft != 0 ? SKILLSTEP_POINTS_LEFT : SKILLSTEP_WHITE);
    // This must come before the rows are read, since the reset and ScrollSkills may both leave a
    // top past the last full page.
    m_nTopSkill = (WORD)std::min<int>(m_nTopSkill, SKILLSTEP_SKILL_LAST_TOP);
    for (int r = 0; r < CSCREENCREATECHAR_LIST_ROWS; ++r) {
        const int nSkill = GetSkillOfRow(r);
        // A cost of 0 stands for a skill that cannot be raised, and blank rows share it: no price
        // is shown and the raise button is off. A skill that costs 2 with 1 point left still shows
        // "(2)", but in grey and with its button off.
        const int nCost = nSkill >= 0 ? sprite.GetSkillCost((DWORD)nSkill, nClass) : 0;
        const int nRank = nSkill >= 0 ? sprite.GetSkillRank((DWORD)nSkill) : 0;
        const BOOL bAffordable = nCost != 0 && m_nSkillPointsLeft >= nCost;
        // The id is tested first because a blank row's -1 must not reach the array.
        const BOOL bRaised = nSkill >= 0 && m_aSkillRanksAtReset[nSkill] < nRank;
        const CString sName =
            nSkill >= 0 ? FetchString((DWORD)pGame->m_cRuleTables.GetSkillNameRef(nSkill)) : CString();
        if (nCost >= 1)
            sText.Format("%s (%d)", sName.GetString(), nCost);
        else
            sText = sName;
        SetListLabel(pPanel, SKILLSTEP_FIRST_NAME + (DWORD)r, sText, bAffordable ? SKILLSTEP_WHITE : SKILLSTEP_GREY);
        EnableListButton(pPanel, SKILLSTEP_FIRST_STEP + 2 * (DWORD)r, bAffordable);
        EnableListButton(pPanel, SKILLSTEP_FIRST_STEP + 2 * (DWORD)r + 1, bRaised);
        if (nSkill >= 0)
            sText.Format("%d", nRank);
        else
            sText.Empty();
        SetListLabel(pPanel, SKILLSTEP_FIRST_RANK + (DWORD)r, sText,
                     bRaised       ? SKILLSTEP_RAISED
                     : bAffordable ? SKILLSTEP_WHITE
                                   : SKILLSTEP_GREY);
    }
    EnableDoneButton(sprite, SKILLSTEP_DONE);
    if (auto* pScroll = dynamic_cast<CUIControlScrollBar*>(pPanel->GetControl(SKILLSTEP_LIST_SCROLLBAR)))
        pScroll->UpdateScrollBar(m_nTopSkill, CSCREENCREATECHAR_NUM_SKILLS, CSCREENCREATECHAR_LIST_ROWS);
    pPanel->InvalidateRect(nullptr);
}

void CScreenCreateChar::ShowSkillHelp(int nRow)
{
    ShowListRowHelp(CSCREENCREATECHAR_POPUP_SKILLS, nRow, &CScreenCreateChar::GetSkillOfRow,
                    &CRuleTables::GetSkillDescriptionRef);
}

void CScreenCreateChar::OnSkillStep(DWORD nControlId)
{
    // The range is checked before the subtraction below, which is unsigned and would wrap for an
    // id under 14.
    if (nControlId < SKILLSTEP_FIRST_STEP || nControlId > SKILLSTEP_LAST_STEP) {
        SN_ASSERT(FALSE, "FALSE");
        return;
    }
    CCriticalSectionGuard guard(m_cUIManager.m_csLock);
    CGameSprite* pSprite = DenyCreature();
    if (pSprite == nullptr)
        return;
    const BYTE nClass = pSprite->m_typeAI.m_nClass;
    const int nSkill = GetSkillOfRow((int)(nControlId - SKILLSTEP_FIRST_STEP) / 2);
    if (nSkill >= 0) {
        const int nRank = pSprite->GetSkillRank((DWORD)nSkill);
        // The conditions that enable the buttons are tested again here, so a click that comes
        // through anyway cannot take the points below 0 or give up a rank that was granted at the
        // reset.
        if (nControlId % 2 == 0) {
            const int nCost = pSprite->GetSkillCost((DWORD)nSkill, nClass);
            if (nCost != 0 && m_nSkillPointsLeft >= nCost) {
                pSprite->SetSkillRank((DWORD)nSkill, nRank + 1);
                m_nSkillPointsLeft -= nCost;
            }
        } else if (nRank > 0 && m_aSkillRanksAtReset[nSkill] < nRank) {
            pSprite->SetSkillRank((DWORD)nSkill, nRank - 1);
            // The refund is what the rank just given up costs now, at the lower rank.
            m_nSkillPointsLeft += pSprite->GetSkillCost((DWORD)nSkill, nClass);
        }
    }
    // The redraw uses the held creature, so it has to come before the release. It also runs when
    // the click changed nothing.
    if (CUIPanel* pTop = GetTopPopup())
        UpdatePopup(pTop->m_nID, *pSprite);
    FreeDenyCreature();
}

// The limit here is the number of skills, not the last full page; UpdateSkillPopup brings the top
// down before it reads a row.
void CScreenCreateChar::ScrollSkills(int nTop)
{
    ScrollList(CSCREENCREATECHAR_POPUP_SKILLS, m_nTopSkill, nTop, CSCREENCREATECHAR_NUM_SKILLS);
}

// Feats (pop-up 55).

void CScreenCreateChar::ResetFeatPopup(CGameSprite& sprite)
{
    const BYTE nClass = sprite.m_typeAI.m_nClass;
    for (DWORD n = 0; n < CSCREENCREATECHAR_NUM_FEATS; ++n)
        sprite.SetFeat(n, 0);
    // As with the skills, the old ranks are cleared and the statistics rebuilt before the number
    // of feats to choose is read.
    Recompute(sprite);
    m_nStartFeatPoints = sprite.GetFeatsToChoose(nClass);
    m_nFeatPointsLeft = m_nStartFeatPoints;
    if (const C2daTable* pFeats = RuleTable(CRuleTables::TABLE_FEATS)) {
        const COrvGame* pGame = Game();
        // GetRaceIndex asserts on a race outside 1 to 7, so such a race gets -1 instead and the
        // race column is skipped.
        const BOOL bKnownRace = sprite.m_typeAI.m_nRace >= 1 && sprite.m_typeAI.m_nRace <= 7;
        // The mask keeps bits 15 to 23, the nine bits DeityIndex looks at.
        const int nDeity = DeityIndex(sprite.GetKit() & 0xFF8000);
        const int nRaceIndex = bKnownRace ? GetRaceIndex(sprite.m_typeAI.m_nRace, sprite.m_typeAI.m_nSubRace) : -1;
        for (int nRow = 0; nRow < pFeats->GetHeight(); ++nRow) {
            const int nFeat = pGame->m_cRuleTables.GetFeatId(nRow);
            if (nFeat < 0 || nFeat >= CSCREENCREATECHAR_NUM_FEATS)
                continue;
            int nRank = FeatRank((DWORD)nFeat, pFeats->GetInt(nClass + SKILLSTEP_FEAT_CLASS_COLUMN, nRow));
            // The sources do not add up; the highest rank wins. A class 3 creature with 1 from its
            // class, 0 from its deity and 2 from its race starts at 2. Other classes never read
            // the deity columns.
            if (nClass == 3)
                nRank =
                    std::max(nRank, FeatRank((DWORD)nFeat, pFeats->GetInt(SKILLSTEP_FEAT_DEITY_COLUMN + nDeity, nRow)));
            if (nRaceIndex >= 0)
                nRank = std::max(nRank,
                                 FeatRank((DWORD)nFeat, pFeats->GetInt(SKILLSTEP_FEAT_RACE_COLUMN + nRaceIndex, nRow)));
            sprite.SetFeat((DWORD)nFeat, nRank);
        }
    }
    SetNumberToken(m_nFeatPointsLeft);
    SetHelpText(CSCREENCREATECHAR_POPUP_FEATS, SKILLSTEP_HELP, SKILLSTEP_FEAT_HELP_STRREF);
    // Taken after the grants, this is the floor for lowering a feat, both by a click and by the
    // fall of dependent feats in OnFeatStep. Selling below it would hand out points that were
    // never spent.
    for (DWORD n = 0; n < CSCREENCREATECHAR_NUM_FEATS; ++n)
        m_aFeatRanksAtReset[n] = sprite.GetFeatValue(n);
    m_nTopFeat = 0;
    // The search relies on the top being 0, as in the skill reset, and runs after the grants
    // because IsFeatSelectable is asked about the creature with its starting feats.
    int nFirst = 0;
    while (nFirst < CSCREENCREATECHAR_NUM_FEATS &&
           (GetFeatOfRow(nFirst) < 0 || !sprite.IsFeatSelectable((DWORD)GetFeatOfRow(nFirst), TRUE)))
        ++nFirst;
    m_nTopFeat = (WORD)nFirst;
}

void CScreenCreateChar::UpdateFeatPopup(CGameSprite& sprite)
{
    CUIPanel* pPanel = m_cUIManager.GetPanel(CSCREENCREATECHAR_POPUP_FEATS);
    const COrvGame* pGame = Game();
    if (pPanel == nullptr || pGame == nullptr)
        return;
    SetWheelTarget(pPanel, m_nWheelScrollBar != 0 ? m_nWheelScrollBar : SKILLSTEP_LIST_SCROLLBAR);
    CString sText;
    sText.Format("%d", m_nFeatPointsLeft);
    SetListLabel(pPanel, SKILLSTEP_POINTS, sText, m_nFeatPointsLeft != 0 ? SKILLSTEP_POINTS_LEFT : SKILLSTEP_WHITE);
    Recompute(sprite);
    // Both the scroll bar and GetFeatOfRow read the top, so it is brought into range before either
    // uses it.
    m_nTopFeat = (WORD)std::min<int>(m_nTopFeat, SKILLSTEP_FEAT_LAST_TOP);
    EnableDoneButton(sprite, SKILLSTEP_DONE);
    if (auto* pScroll = dynamic_cast<CUIControlScrollBar*>(pPanel->GetControl(SKILLSTEP_LIST_SCROLLBAR)))
        pScroll->UpdateScrollBar(m_nTopFeat, CSCREENCREATECHAR_NUM_FEATS, CSCREENCREATECHAR_LIST_ROWS);
    for (int r = 0; r < CSCREENCREATECHAR_LIST_ROWS; ++r) {
        const int nFeat = GetFeatOfRow(r);
        // A feat costs one point whatever its rank, so any point left is enough, unlike a skill
        // with its own price.
        const BOOL bPlus = nFeat >= 0 && sprite.IsFeatSelectable((DWORD)nFeat, TRUE) && m_nFeatPointsLeft > 0;
        const BOOL bMinus = nFeat >= 0 && m_aFeatRanksAtReset[nFeat] < sprite.GetFeatValue((DWORD)nFeat);
        // The label carries the name alone; a feat's rank is reported pip by pip through
        // GetFeatPip.
        SetListLabel(pPanel, SKILLSTEP_FIRST_NAME + (DWORD)r,
                     nFeat >= 0 ? FetchString((DWORD)pGame->m_cRuleTables.GetFeatNameRef(nFeat)) : CString(),
                     bPlus ? SKILLSTEP_WHITE : SKILLSTEP_GREY);
        EnableListButton(pPanel, SKILLSTEP_FIRST_STEP + 2 * (DWORD)r, bPlus);
        EnableListButton(pPanel, SKILLSTEP_FIRST_STEP + 2 * (DWORD)r + 1, bMinus);
    }
    pPanel->InvalidateRect(nullptr);
}

void CScreenCreateChar::ShowFeatHelp(int nRow)
{
    ShowListRowHelp(CSCREENCREATECHAR_POPUP_FEATS, nRow, &CScreenCreateChar::GetFeatOfRow,
                    &CRuleTables::GetFeatDescriptionRef);
}

void CScreenCreateChar::OnFeatStep(DWORD nControlId)
{
    if (nControlId < SKILLSTEP_FIRST_STEP || nControlId > SKILLSTEP_LAST_STEP) {
        SN_ASSERT(FALSE, "FALSE");
        return;
    }
    CCriticalSectionGuard guard(m_cUIManager.m_csLock);
    CGameSprite* pSprite = DenyCreature();
    if (pSprite == nullptr)
        return;
    const int nRow = (int)(nControlId - SKILLSTEP_FIRST_STEP) / 2;
    const int nFeat = GetFeatOfRow(nRow);
    // Kept as the base for the one-rank step and to tell at the end whether the click changed
    // anything.
    const int nBefore = nFeat >= 0 ? pSprite->GetFeatValue((DWORD)nFeat) : 0;
    if (nFeat >= 0) {
        if (nControlId % 2 == 0) {
            if (pSprite->IsFeatSelectable((DWORD)nFeat, TRUE) && m_nFeatPointsLeft > 0) {
                pSprite->SetFeat((DWORD)nFeat, nBefore + 1);
                --m_nFeatPointsLeft;
            }
        } else if (nBefore > 0 && m_aFeatRanksAtReset[nFeat] < nBefore) {
            pSprite->SetFeat((DWORD)nFeat, nBefore - 1);
            ++m_nFeatPointsLeft;
            // Every feat that stood on the one lowered falls with it, one point per rank. A feat
            // that falls may take away what one before it stood on: the list is walked again until
            // none falls. Only ranks bought here go back: those it opened with were never paid for.
            const C2daTable* pFeats = RuleTable(CRuleTables::TABLE_FEATS);
            // The smaller count keeps n inside m_aFeatRanksAtReset. Without the table it is 0, and
            // lowering a feat takes no other with it.
            const int nRows = pFeats != nullptr ? std::min(pFeats->GetHeight(), CSCREENCREATECHAR_NUM_FEATS) : 0;
            // Suppose feat 2 stands on 5 and 5 on 9, each one rank above its start, and 9 is
            // lowered. The first pass finds 2 still supported and then drops 5, the second drops
            // 2, and the third finds nothing. Three points come back in all. The walk must end,
            // because each fall lowers a rank and none goes below its starting value.
            for (BOOL bFell = TRUE; bFell;) {
                bFell = FALSE;
                for (int n = 0; n < nRows; ++n)
                    for (int nRank = pSprite->GetFeatValue((DWORD)n);
                         nRank > m_aFeatRanksAtReset[n] && !pSprite->MeetsFeatPrerequisites((DWORD)n, TRUE); --nRank) {
                        // The rank is written at once so that the next prerequisite test sees it.
                        // A feat at rank 3 that opened at 1 can give back two points here and then
                        // stops.
                        pSprite->SetFeat((DWORD)n, nRank - 1);
                        ++m_nFeatPointsLeft;
                        bFell = TRUE;
                    }
            }
        }
    }
    // Read again rather than computed, because the walk above covers the clicked feat as well and
    // may have lowered it further.
    const int nAfter = nFeat >= 0 ? pSprite->GetFeatValue((DWORD)nFeat) : 0;
    if (nAfter != nBefore)
        LogPrintf("Creation screen: feat row %d at rank %d\n", nRow, nAfter);
    if (CUIPanel* pTop = GetTopPopup())
        UpdatePopup(pTop->m_nID, *pSprite);
    FreeDenyCreature();
}

void CScreenCreateChar::ScrollFeats(int nTop)
{
    ScrollList(CSCREENCREATECHAR_POPUP_FEATS, m_nTopFeat, nTop, SKILLSTEP_FEAT_LAST_TOP);
}

// Returns 0 for no pip, 1 for a rank held and 2 for one still open. At rank 2 with a limit of 3,
// pips 0 and 1 give 1, pip 2 gives 2, and pips 3 and 4 give 0.
int CScreenCreateChar::GetFeatPip(DWORD nControlId)
{
    if (nControlId < SKILLSTEP_FIRST_PIP || nControlId > SKILLSTEP_LAST_PIP) {
        SN_ASSERT(FALSE, "FALSE");
        return 0;
    }
    const int nRow = (int)(nControlId - SKILLSTEP_FIRST_PIP) / 5;
    // Ids run against the pips within a row: the first of the five is pip 4 and the last pip 0. Id
    // 43 is offset 7, so row 1 and pip 2.
    const int nPip = 4 - (int)(nControlId - SKILLSTEP_FIRST_PIP) % 5;
    const int nFeat = GetFeatOfRow(nRow);
    if (nFeat < 0)
        return 0;
    CGameSprite* pSprite = ShareCreature();
    if (pSprite == nullptr)
        return 0;
    const int nRank = pSprite->GetFeatValue((DWORD)nFeat);
    // A feat with no rank that cannot be chosen either shows no pips at all, not a row of open
    // ones.
    const BOOL bShown = (nRank >= 1 || pSprite->IsFeatSelectable((DWORD)nFeat, TRUE)) &&
                        nPip < CGameSprite::GetFeatMaxValue((DWORD)nFeat);
    // The answer is already worked out, so the hold is given back here, ahead of both returns
    // below.
    FreeShareCreature();
    if (!bShown)
        return 0;
    return nPip < nRank ? 1 : 2;
}

// Hated race (pop-up 15); its reset is the pop-up table's.

void CScreenCreateChar::UpdateHatedRacePopup(CGameSprite& sprite)
{
    CUIPanel* pPanel = m_cUIManager.GetPanel(CSCREENCREATECHAR_POPUP_HATED_RACE);
    const COrvGame* pGame = Game();
    if (pPanel == nullptr || pGame == nullptr)
        return;
    SetWheelTarget(pPanel, m_nWheelScrollBar != 0 ? m_nWheelScrollBar : HATEDSTEP_LIST_SCROLLBAR);
    // With the top held to this range, top + i stays inside m_aHatedRaceChoices for each button.
    m_nHatedRaceTop = std::clamp(m_nHatedRaceTop, 0, HATEDSTEP_LAST_TOP);
    const BYTE nFirst = sprite.m_baseStats.GetHatedRaces()[0];
    for (int i = 0; i < CSCREENCREATECHAR_HATED_RACE_ROWS; ++i) {
        auto* pButton = dynamic_cast<CUIControlButtonToggle*>(pPanel->GetControl(HATEDSTEP_FIRST_BUTTON + (DWORD)i));
        if (pButton == nullptr)
            continue;
        const BYTE nRace = m_aHatedRaceChoices[m_nHatedRaceTop + i];
        const BOOL bSelected = nRace == nFirst;
        pButton->SetText(FetchString(GetHatedRaceNameRef(nRace)));
        pButton->SetSelected(bSelected);
        // The chosen race stays enabled whatever IsHatedRace answers; other races the creature
        // already hates are turned off.
        pButton->SetEnabled(bSelected || !pGame->m_cRuleTables.IsHatedRace(nRace, sprite.m_baseStats));
    }
    if (auto* pScroll = dynamic_cast<CUIControlScrollBar*>(pPanel->GetControl(HATEDSTEP_LIST_SCROLLBAR)))
        pScroll->UpdateScrollBar(m_nHatedRaceTop, CSCREENCREATECHAR_NUM_HATEDRACES, CSCREENCREATECHAR_HATED_RACE_ROWS);
    if (auto* pDone = dynamic_cast<CUIControlButton*>(pPanel->GetControl(HATEDSTEP_DONE)))
        pDone->SetEnabled(nFirst != HATEDSTEP_NONE);
}

void CScreenCreateChar::OnHatedRaceButton(DWORD nControlId)
{
    // Button ids count from 22 and the index from the scrolled top: with the top at 4, id 25 is
    // choice 7.
    const int nIndex = m_nHatedRaceTop + (int)nControlId - (int)HATEDSTEP_FIRST_BUTTON;
    if (nIndex < 0 || nIndex >= CSCREENCREATECHAR_NUM_HATEDRACES) {
        SN_ASSERT(FALSE, "0 <= nIndex && nIndex < CSCREENCREATECHAR_NUM_HATEDRACES");
        return;
    }
    CCriticalSectionGuard guard(m_cUIManager.m_csLock);
    CGameSprite* pSprite = DenyCreature();
    if (pSprite == nullptr)
        return;
    const BYTE nRace = m_aHatedRaceChoices[nIndex];
    // Slot 0 holds this step's choice, so a second click replaces the first. It is written before
    // the update, which reads it to mark the button and enable Done.
    pSprite->m_baseStats.GetHatedRaces()[0] = nRace;
    SetHelpText(CSCREENCREATECHAR_POPUP_HATED_RACE, HATEDSTEP_HELP, GetHatedRaceHelpRef(nRace));
    UpdatePopup(CSCREENCREATECHAR_POPUP_HATED_RACE, *pSprite);
    FreeDenyCreature();
}

void CScreenCreateChar::ScrollHatedRaces(int nTop, BOOL bAlways)
{
    nTop = std::clamp(nTop, 0, HATEDSTEP_LAST_TOP);
    // The comparison follows the clamp, so scrolling on past either end does no work. bAlways
    // forces the redraw when the top has not moved.
    if (nTop == m_nHatedRaceTop && !bAlways)
        return;
    CCriticalSectionGuard guard(m_cUIManager.m_csLock);
    m_nHatedRaceTop = nTop;
    if (CGameSprite* pSprite = DenyCreature()) {
        UpdatePopup(CSCREENCREATECHAR_POPUP_HATED_RACE, *pSprite);
        FreeDenyCreature();
    }
}
