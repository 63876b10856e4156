// The record screen's read-only pop-ups: the biography (12), the class and race descriptions
// (52, 53) and the rules help (57), which browses six topic lists of eleven rows at a time with
// their descriptions. The lists are rule tables (name strref in column 0, description in
// column 1) or the feat and skill lists of the rules; a list number outside 0-5 has no topics.
#include "Tarsen/screens/character/CScreenCharacter.h"

#include <algorithm>

#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/creatures/CGameSprite.h"
#include "Tarsen/game/COrvGame.h"
#include "Tarsen/rules/CRuleTables.h"
#include "Tarsen/ui/CUIControlButton.h"
#include "Tarsen/ui/CUIControlLabel.h"
#include "Tarsen/ui/CUIControlScrollBar.h"
#include "Tarsen/ui/CUIManager.h"
#include "Tarsen/ui/CUIPanel.h"
#include "platform/CCriticalSectionGuard.h"
#include "sarnic/core/SnUtil.h"
#include "sarnic/res/C2daTable.h"

namespace {

// Fills the text pop-ups and runs the rules help from four members: the current list, its topic
// count, the first visible row and the selected topic. Clicks and scrolling change those members
// under the manager's lock and then call UpdateRulesHelpPopup, which redraws everything from them.
// Within a redraw ShowRulesHelpList must come before SelectRulesHelpTopic and the scroll bar,
// because it refreshes the count both of them use. The other pop-ups each work out one strref and
// hand it to SetHelpText.
constexpr COLORREF HELP_CURRENT = 0x00FFFF;
constexpr COLORREF HELP_OTHER = 0xFFFFFF;
// The control ids run in blocks. Six captions take 0x10000004 to 0x10000009 and the five emptied
// labels follow directly up to 0x1000000E. The eleven topic labels start at 0x10000030, and their
// clickable spots are 71 to 81.
constexpr DWORD HELP_FIRST_CAPTION = 0x10000004;
constexpr DWORD HELP_FIRST_EMPTY_LABEL = 0x1000000A;
constexpr DWORD HELP_LAST_EMPTY_LABEL = 0x1000000E;
constexpr DWORD HELP_FIRST_TOPIC_LABEL = 0x10000030;
constexpr DWORD HELP_FIRST_TOPIC_SPOT = 71;
constexpr DWORD HELP_FIRST_LIST_BUTTON = 27;
constexpr DWORD HELP_TEXT = 2;
constexpr DWORD HELP_SCROLL = 4;
constexpr DWORD HELP_FEAT_LIST = 2;
constexpr DWORD HELP_SKILL_LIST = 5;
constexpr int HELP_FEATS = 75;
constexpr int HELP_SKILLS = 16;
// Indexed by list number, so the order must match the cases in HelpTable and the feat and skill
// list numbers.
constexpr DWORD HELP_CAPTIONS[CSCREENCHARACTER_RULES_HELP_LISTS] = {17088, 23998, 36361, 41403, 41393, 11983};
constexpr DWORD HELP_TEXT_CONTROL = 0;

// Gives null when the control is absent or isn't a label; the two setters below then do nothing.
CUIControlLabel* HelpLabel(CUIPanel* pPanel, DWORD nId)
{
    return dynamic_cast<CUIControlLabel*>(pPanel->GetControl(nId));
}

void HelpSetLabel(CUIPanel* pPanel, DWORD nId, const CString& sText)
{
    if (CUIControlLabel* pLabel = HelpLabel(pPanel, nId))
        pLabel->SetText(sText);
}

void HelpColorLabel(CUIPanel* pPanel, DWORD nId, COLORREF rgb)
{
    if (CUIControlLabel* pLabel = HelpLabel(pPanel, nId))
        pLabel->SetForegroundColor(rgb);
}

// Lists 2 and 5 have no table here and give null, as does any number above 5. Callers dereference
// the result, so they must deal with those lists first.
const C2daTable* HelpTable(const CRuleTables& rules, DWORD nList)
{
    switch (nList) {
    case 0: return &rules.GetTable(CRuleTables::TABLE_HELP01);
    case 1: return &rules.GetTable(CRuleTables::TABLE_HELP02);
    case 3: return &rules.GetTable(CRuleTables::TABLE_HELP03);
    case 4: return &rules.GetTable(CRuleTables::TABLE_HELP04);
    default: return nullptr;
    }
}

// The class's description with no kit; -1 for a class outside 1-11.
DWORD HelpClassDescription(BYTE nClass)
{
    static constexpr DWORD s_aDescriptions[12] = {(DWORD)-1, 37, 9562, 9559, 9560, 9556, 36, 9558, 9557, 9561, 35, 9563};
    return nClass < 12 ? s_aDescriptions[nClass] : (DWORD)-1;
}

} // namespace

void CScreenCharacter::ResetBiographyPopup(CGameSprite& sprite, BOOL)
{
    SetHelpText(CSCREENCHARACTER_POPUP_BIOGRAPHY, HELP_TEXT_CONTROL, sprite.m_nBiographyStrref);
}

// Only the best class is described, even for a creature with several. The unnamed flag isn't used.
void CScreenCharacter::ResetClassDescriptionPopup(CGameSprite& sprite, BOOL)
{
    SetHelpText(CSCREENCHARACTER_POPUP_CLASS_DESCRIPTION, HELP_TEXT_CONTROL,
                HelpClassDescription(sprite.m_derivedStats.GetBestClass()));
}

// Follows a chain of tables: the race gives a string that picks the SRFILE entry, that entry names
// the race's own subrace table, column 0 there gives a row of the subrace list, and column 3 of
// that row is the strref. Without a game the strref stays -1.
void CScreenCharacter::ResetRaceDescriptionPopup(CGameSprite& sprite, BOOL)
{
    DWORD nStrref = (DWORD)-1;
    if (const COrvGame* pGame = Game()) {
        const CRuleTables& rules = pGame->m_cRuleTables;
        const CString sFile = rules.GetTable(CRuleTables::TABLE_SRTABLE)
                                  .GetAt(CString("SRFILE"), rules.GetRaceString(sprite.m_typeAI.m_nRace, 0));
        C2daTable subraces;
        subraces.Load(CResRef(sFile));
        const LONG nRow = subraces.GetInt(0, sprite.m_typeAI.m_nSubRace);
        nStrref = (DWORD)rules.GetTable(CRuleTables::TABLE_SRLIST).GetInt(3, (int)nRow);
    }
    SetHelpText(CSCREENCHARACTER_POPUP_RACE_DESCRIPTION, HELP_TEXT_CONTROL, nStrref);
}

int CScreenCharacter::GetRulesHelpTopicCount(DWORD nList) const
{
    const COrvGame* pGame = Game();
    if (pGame == nullptr || nList >= CSCREENCHARACTER_RULES_HELP_LISTS)
        return 0;
    if (nList == HELP_FEAT_LIST)
        return HELP_FEATS;
    if (nList == HELP_SKILL_LIST)
        return HELP_SKILLS;
    // The returns above leave only lists 0, 1, 3 and 4 at this point, and each of them has a
    // table.
    return HelpTable(pGame->m_cRuleTables, nList)->GetHeight();
}

// Gives -1 without a game, for a list above 5 or for a negative row. A row past the end isn't
// tested here, so callers keep within the topic count.
DWORD CScreenCharacter::GetRulesHelpTopicRef(DWORD nList, int nRow, BOOL bDescription) const
{
    const COrvGame* pGame = Game();
    if (pGame == nullptr || nList >= CSCREENCHARACTER_RULES_HELP_LISTS || nRow < 0)
        return (DWORD)-1;
    const CRuleTables& rules = pGame->m_cRuleTables;
    if (nList == HELP_FEAT_LIST)
        return (DWORD)(bDescription ? rules.GetFeatDescriptionRef(nRow) : rules.GetFeatNameRef(nRow));
    if (nList == HELP_SKILL_LIST)
        return (DWORD)(bDescription ? rules.GetSkillDescriptionRef(nRow) : rules.GetSkillNameRef(nRow));
    return (DWORD)HelpTable(rules, nList)->GetInt(bDescription ? 1 : 0, nRow);
}

void CScreenCharacter::UpdateRulesHelpPopup()
{
    CUIPanel* pPanel = m_cUIManager.GetPanel(CSCREENCHARACTER_POPUP_RULES_HELP);
    SN_ASSERT(pPanel != nullptr, "pPanel != NULL");
    if (pPanel == nullptr)
        return;
    for (DWORD n = 0; n < CSCREENCHARACTER_RULES_HELP_LISTS; ++n)
        HelpSetLabel(pPanel, HELP_FIRST_CAPTION + n, FetchString(HELP_CAPTIONS[n]));
    for (DWORD nId = HELP_FIRST_EMPTY_LABEL; nId <= HELP_LAST_EMPTY_LABEL; ++nId)
        HelpSetLabel(pPanel, nId, CString());
    // Eleven button ids are reserved but only six lists exist, so buttons 33 to 37 are disabled.
    for (DWORD nId = HELP_FIRST_LIST_BUTTON + CSCREENCHARACTER_RULES_HELP_LISTS;
         nId < HELP_FIRST_LIST_BUTTON + CSCREENCHARACTER_RULES_HELP_ROWS; ++nId)
        if (auto* pButton = dynamic_cast<CUIControlButton*>(pPanel->GetControl(nId)))
            pButton->SetEnabled(FALSE);
    ShowRulesHelpList(m_nRulesHelpList);
    SelectRulesHelpTopic(m_nRulesHelpTopic);
    if (auto* pScroll = dynamic_cast<CUIControlScrollBar*>(pPanel->GetControl(HELP_SCROLL)))
        pScroll->UpdateScrollBar(m_nRulesHelpTop, m_nRulesHelpCount, CSCREENCHARACTER_RULES_HELP_ROWS);
}

void CScreenCharacter::ShowRulesHelpList(DWORD nList)
{
    CUIPanel* pPanel = m_cUIManager.GetPanel(CSCREENCHARACTER_POPUP_RULES_HELP);
    SN_ASSERT(pPanel != nullptr, "pPanel != NULL");
    if (pPanel == nullptr)
        return;
    // Only a change of list returns to the top and the first topic. A redraw passes the current
    // list, and so keeps the scroll position and the selection.
    if (nList != m_nRulesHelpList) {
        m_nRulesHelpList = nList;
        m_nRulesHelpTop = 0;
        m_nRulesHelpTopic = 0;
    }
    m_nRulesHelpCount = GetRulesHelpTopicCount(nList);
    const int nVisible = std::min(m_nRulesHelpCount, CSCREENCHARACTER_RULES_HELP_ROWS);
    // All eleven labels are written, and those past the last topic get an empty name. Otherwise
    // names from a longer list would stay behind: with 5 topics, rows 5 to 10 are cleared.
    for (int i = 0; i < CSCREENCHARACTER_RULES_HELP_ROWS; ++i) {
        CString sName;
        if (i < nVisible)
            sName = FetchString(GetRulesHelpTopicRef(nList, m_nRulesHelpTop + i, FALSE));
        HelpSetLabel(pPanel, HELP_FIRST_TOPIC_LABEL + (DWORD)i, sName);
    }
    for (DWORD n = 0; n < CSCREENCHARACTER_RULES_HELP_LISTS; ++n)
        HelpColorLabel(pPanel, HELP_FIRST_CAPTION + n, n == nList ? HELP_CURRENT : HELP_OTHER);
}

// nRow counts from the start of the list, not from the top of the window. With topic 14 and top
// row 10, label 4 is highlighted; a topic scrolled out of view keeps its description while no
// label is highlighted.
void CScreenCharacter::SelectRulesHelpTopic(int nRow)
{
    CUIPanel* pPanel = m_cUIManager.GetPanel(CSCREENCHARACTER_POPUP_RULES_HELP);
    SN_ASSERT(pPanel != nullptr, "pPanel != NULL");
    if (pPanel == nullptr)
        return;
    m_nRulesHelpTopic = nRow;
    for (int i = 0; i < CSCREENCHARACTER_RULES_HELP_ROWS; ++i) {
        HelpColorLabel(pPanel, HELP_FIRST_TOPIC_LABEL + (DWORD)i,
                       i == nRow - m_nRulesHelpTop ? HELP_CURRENT : HELP_OTHER);
        // Comparing with the whole count is enough, because scrolling is clamped so that a list
        // longer than eleven fills every row.
        if (auto* pSpot = dynamic_cast<CUIControlButton*>(pPanel->GetControl(HELP_FIRST_TOPIC_SPOT + (DWORD)i)))
            pSpot->SetEnabled(i < m_nRulesHelpCount);
    }
    if (pPanel->GetControl(HELP_TEXT) != nullptr)
        SetHelpText(CSCREENCHARACTER_POPUP_RULES_HELP, HELP_TEXT, GetRulesHelpTopicRef(m_nRulesHelpList, nRow, TRUE));
}

void CScreenCharacter::ScrollRulesHelp(int nTop)
{
    CCriticalSectionGuard guard(m_cUIManager.m_csLock);
    // The last allowed top row still fills the window: 16 skills stop at 5 and 75 feats at 64.
    // With eleven topics or fewer the inner maximum keeps it at 0.
    m_nRulesHelpTop = std::max(0, std::min(nTop, std::max(0, m_nRulesHelpCount - CSCREENCHARACTER_RULES_HELP_ROWS)));
    UpdateRulesHelpPopup();
}

// Ids 27 to 37 choose a list and 71 to 81 a topic; any other id only redraws. A topic click just
// stores the row, and the redraw that follows highlights it and loads its description.
void CScreenCharacter::OnRulesHelpTopic(DWORD nControlId)
{
    CCriticalSectionGuard guard(m_cUIManager.m_csLock);
    if (nControlId >= HELP_FIRST_LIST_BUTTON && nControlId < HELP_FIRST_LIST_BUTTON + CSCREENCHARACTER_RULES_HELP_ROWS)
        ShowRulesHelpList(nControlId - HELP_FIRST_LIST_BUTTON);
    else if (nControlId >= HELP_FIRST_TOPIC_SPOT && nControlId < HELP_FIRST_TOPIC_SPOT + CSCREENCHARACTER_RULES_HELP_ROWS)
        m_nRulesHelpTopic = m_nRulesHelpTop + (int)(nControlId - HELP_FIRST_TOPIC_SPOT);
    UpdateRulesHelpPopup();
}

// Maps a thumb offset on the track to a top row in proportion. With 75 topics the span is 64 rows,
// so offset 50 on a track of 100 gives 50 * 64 / 100 = 32. A track without length leaves the
// current row as it is.
int CScreenCharacter::GetRulesHelpTopFromThumb(int nOffset, int nTrack, int nCount, int nCurrent)
{
    // A panel file's bar without length has no positions to map.
    if (nTrack <= 0)
        return nCurrent;
    const int nSpan = std::max(0, nCount - CSCREENCHARACTER_RULES_HELP_ROWS);
    // The product is formed in 64 bits so that it can't overflow an int. A negative offset counts
    // as 0, and one beyond the track is held to the last row by the clamp.
    const int nTop = (int)((int64_t)std::max(nOffset, 0) * nSpan / nTrack);
    return std::clamp(nTop, 0, nSpan);
}
