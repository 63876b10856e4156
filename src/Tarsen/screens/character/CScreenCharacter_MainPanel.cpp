// The record screen's main panel: the shown creature's labels, its sheet page and the buttons
// that follow the permissions. Refreshed only on events (activation, selection, the last
// pop-up closing, a portrait update, a page button), under a shared access to the creature.
#include "Tarsen/screens/character/CScreenCharacter.h"

#include "Include/TarsenGlobals.h"
#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/creatures/CGameSprite.h"
#include "Tarsen/game/CDerivedStats.h"
#include "Tarsen/game/COrvGame.h"
#include "Tarsen/objects/CGameObjectArray.h"
#include "Tarsen/rules/CRuleTables.h"
#include "Tarsen/ui/CUIControlButton.h"
#include "Tarsen/ui/CUIControlButtonPortrait.h"
#include "Tarsen/ui/CUIControlButtonToggle.h"
#include "Tarsen/ui/CUIControlLabel.h"
#include "Tarsen/ui/CUIControlTextDisplay.h"
#include "Tarsen/ui/CUIPanel.h"
#include "platform/Log.h"
#include "sarnic/core/SnUtil.h"

namespace {

// A COLORREF packs its bytes as 0x00BBGGRR, so 0x00FFFF is green plus red, which is yellow, and
// 0x0000FF is pure red. A value written in red-first order would show with red and blue swapped.
constexpr COLORREF RECORD_WHITE = 0xFFFFFF;
constexpr COLORREF RECORD_YELLOW = 0x00FFFF;
constexpr COLORREF RECORD_RED = 0x0000FF;
constexpr COLORREF RECORD_GREEN = 0x00FF00;
constexpr DWORD RECORD_HIDE_HIT_POINTS = 0x08;
constexpr DWORD RECORD_FILE_EXPORTABLE = 0x800;
constexpr int RECORD_EXPORT_STAT = 59;
constexpr int RECORD_PAGES = CSCREENCHARACTER_PAGES;

// Strength, dexterity, constitution, intelligence, wisdom, charisma: the labels and where the
// creature file keeps the base score (its order is strength, intelligence, wisdom, dexterity,
// constitution, charisma).
struct CRecordAbilityLabels {
    // nScore and nModifier are label ids on the panel; nFileAt is a byte offset added to the
    // creature file's ABILITIES position.
    DWORD nScore, nModifier, nFileAt;
};
// The row order has to match the cases of RecordCurrentScore, because one index drives both. Row 1
// is dexterity: the current score comes from m_nDEX and the base from file byte 3. Moving a row
// alone would compare two different abilities.
constexpr CRecordAbilityLabels RECORD_ABILITIES[6] = {{0x1000002F, 0x10000035, 0}, {0x10000009, 0x10000036, 3},
                                                    {0x1000000A, 0x10000037, 4}, {0x1000000B, 0x10000038, 1},
                                                    {0x1000000C, 0x10000039, 2}, {0x1000000D, 0x1000003A, 5}};

int RecordCurrentScore(const CDerivedStats& stats, int nAbility)
{
    switch (nAbility) {
    case 0: return stats.m_nSTR;
    case 1: return stats.m_nDEX;
    case 2: return stats.m_nCON;
    case 3: return stats.m_nINT;
    case 4: return stats.m_nWIS;
    default: return stats.m_nCHR;
    }
}

// dynamic_cast of a null pointer gives null, so one test covers both a control that is absent and
// a control of another kind.
BOOL RecordHasLabel(CUIPanel* pPanel, DWORD nId)
{
    return dynamic_cast<CUIControlLabel*>(pPanel->GetControl(nId)) != nullptr;
}

void RecordSetLabel(CUIPanel* pPanel, DWORD nId, const CString& sText)
{
    // The text goes in as an argument of "%s" rather than as the format, so a percent sign in a
    // creature's name is printed as it stands.
    if (RecordHasLabel(pPanel, nId))
        SetLabelTextFormat(pPanel, nId, "%s", sText.GetString());
}

} // namespace

// Returns the object id of the selected party member, or -1 when there is no game or the slot is
// out of range. The access helpers below treat -1 as nobody to show.
LONG CScreenCharacter::GetShownId()
{
    COrvGame* pGame = Game();
    // A member that left brings the index back to the first (the base's getter).
    const LONG nSlot = GetSelectedCharacter();
    if (pGame == nullptr || nSlot < 0 || nSlot >= (LONG)pGame->m_nCharacters || nSlot >= CORVGAME_MAXCHARACTERS)
        return -1;
    return pGame->m_aCharacterIds[nSlot];
}

// Takes exclusive access and hands back the id it used. A non-null result has to be paired with
// FreeDenyCreature on that same id; after a null result the callers leave without freeing
// anything.
CGameSprite* CScreenCharacter::DenyCreature(LONG& nId)
{
    COrvGame* pGame = Game();
    nId = GetShownId();
    if (pGame == nullptr || nId == -1)
        return nullptr;
    return pGame->GetObjectArray().HoldCreatureWaiting(nId, CGameObjectArray::THREAD_ASYNCH, TRUE);
}

void CScreenCharacter::FreeDenyCreature(LONG nId)
{
    if (COrvGame* pGame = Game())
        pGame->GetObjectArray().FreeDeny(nId, CGameObjectArray::THREAD_ASYNCH, -1);
}

// The shared counterpart of DenyCreature, for code that reads the creature. It has to be released
// with FreeShareCreature, since the two kinds of access are given back by different calls.
CGameSprite* CScreenCharacter::ShareCreature(LONG& nId)
{
    COrvGame* pGame = Game();
    nId = GetShownId();
    if (pGame == nullptr || nId == -1)
        return nullptr;
    return pGame->GetObjectArray().HoldCreatureWaiting(nId, CGameObjectArray::THREAD_ASYNCH, FALSE);
}

void CScreenCharacter::FreeShareCreature(LONG nId)
{
    if (COrvGame* pGame = Game())
        pGame->GetObjectArray().FreeShare(nId, CGameObjectArray::THREAD_ASYNCH, -1);
}

// A page out of range is ignored and the current one stays. TRUE is passed on so that the new page
// starts at its top instead of at the old page's scroll position.
void CScreenCharacter::SetPage(BYTE nPage)
{
    if (nPage >= RECORD_PAGES)
        return;
    m_nPage = nPage;
    LogPrintf("Character record: page %d\n", (int)nPage);
    UpdateMainPanel(TRUE);
}

void CScreenCharacter::ShowAbilities(CUIPanel* pPanel, CGameSprite& sprite)
{
    const CRuleTables* pRules = Game() != nullptr ? &Game()->m_cRuleTables : nullptr;
    for (int i = 0; i < 6; ++i) {
        const CRecordAbilityLabels& labels = RECORD_ABILITIES[i];
        // The labels are blanked rather than skipped, otherwise they would keep the numbers of the
        // creature shown before.
        if (!m_bMayView || pRules == nullptr) {
            RecordSetLabel(pPanel, labels.nScore, CString());
            RecordSetLabel(pPanel, labels.nModifier, CString());
            continue;
        }
        const int nScore = RecordCurrentScore(sprite.m_derivedStats, i);
        const int nBase = sprite.m_baseStats.U8(CCreatureFileBaseStats::ABILITIES + labels.nFileAt);
        if (RecordHasLabel(pPanel, labels.nScore)) {
            SetLabelTextFormat(pPanel, labels.nScore, "%d", nScore);
            // Yellow marks a score that differs from the base in either direction: with a base of
            // 16, both 18 and 14 are yellow and 16 is white.
            SetLabelTextColor(pPanel, labels.nScore, TRUE, nScore != nBase ? RECORD_YELLOW : RECORD_WHITE);
        }
        if (RecordHasLabel(pPanel, labels.nModifier)) {
            // "%+d" keeps the sign, so a modifier of 2 reads "+2" and zero reads "+0".
            SetLabelTextFormat(pPanel, labels.nModifier, "%+d", pRules->GetAbilityModifier(nScore));
            // The colour follows the score, not the modifier: 9 is red, 10 and 11 are white, 12 is
            // green.
            SetLabelTextColor(pPanel, labels.nModifier, TRUE,
                              nScore < 10 ? RECORD_RED : nScore > 11 ? RECORD_GREEN : RECORD_WHITE);
        }
    }
}

void CScreenCharacter::ShowNumbers(CUIPanel* pPanel, CGameSprite& sprite)
{
    const CRuleTables* pRules = Game() != nullptr ? &Game()->m_cRuleTables : nullptr;
    const CAIObjectType& type = sprite.m_typeAI;
    CString sRace;
    // For a sheet that may not be viewed the numbers are cleared and the race label gets the text
    // of race 0, or stays empty without rule tables.
    if (!m_bMayView) {
        for (DWORD nId : {CSCREENCHARACTER_HP_LABEL, CSCREENCHARACTER_MAX_HP_LABEL, CSCREENCHARACTER_AC_LABEL})
            RecordSetLabel(pPanel, nId, CString());
        if (pRules != nullptr)
            pRules->GetRaceNameText(0, sRace, 0);
        RecordSetLabel(pPanel, CSCREENCHARACTER_RACE_LABEL, sRace);
        return;
    }
    CString sValue;
    // The state bit replaces only the current hit points with a question mark; the maximum below
    // is still printed.
    if ((sprite.m_derivedStats.m_generalState & RECORD_HIDE_HIT_POINTS) != 0)
        sValue.Format("%c", '?');
    else
        sValue.Format("%d", (int)sprite.m_nHitPoints);
    RecordSetLabel(pPanel, CSCREENCHARACTER_HP_LABEL, sValue);
    sValue.Format("%d", (int)sprite.m_derivedStats.m_nMaxHitPoints);
    RecordSetLabel(pPanel, CSCREENCHARACTER_MAX_HP_LABEL, sValue);
    sValue.Format("%d", sprite.GetArmorClass());
    RecordSetLabel(pPanel, CSCREENCHARACTER_AC_LABEL, sValue);
    if (pRules != nullptr)
        pRules->GetRaceNameText(type.m_nRace, sRace, type.m_nSubRace);
    RecordSetLabel(pPanel, CSCREENCHARACTER_RACE_LABEL, sRace);
}

void CScreenCharacter::EnableButtons(CUIPanel* pPanel, CGameSprite& sprite)
{
    const BOOL bDead = (sprite.m_derivedStats.m_generalState & CSCREENCHARACTER_STATE_DEAD) != 0;
    // Both conditions are needed: the file flag has to be set and statistic 59 has to be zero.
    // ShowExport makes the same two tests before it opens the pop-up.
    const BOOL bExportable = (sprite.m_baseStats.GetFlags() & RECORD_FILE_EXPORTABLE) != 0 &&
                             sprite.m_derivedStats.GetStat(RECORD_EXPORT_STAT) == 0;
    // A control that is absent or is not a button is passed over, so a panel layout may leave any
    // of these out.
    auto enable = [pPanel](DWORD nId, BOOL bEnable) {
        if (auto* pButton = dynamic_cast<CUIControlButton*>(pPanel->GetControl(nId)))
            pButton->SetEnabled(bEnable);
    };
    enable(CSCREENCHARACTER_RULES_HELP, m_bMayView);
    // The text export writes the whole sheet: only for a sheet this machine may read.
    enable(CSCREENCHARACTER_TEXT_EXPORT, m_bMayView);
    // Death blocks customising, the character export and levelling up, while the help and the text
    // export above depend on the viewing permission alone.
    enable(CSCREENCHARACTER_CUSTOMIZE, m_bMayChange && !bDead);
    enable(CSCREENCHARACTER_EXPORT, m_bMayChange && bExportable && !bDead);
    enable(CSCREENCHARACTER_LEVEL_UP, CanLevelUp(sprite) && !bDead);
}

void CScreenCharacter::UpdateMainPanel(BOOL bNewCharacter)
{
    CUIPanel* pPanel = GetMainPanel();
    if (pPanel == nullptr)
        return;
    LONG nId = -1;
    // The shared access lasts until FreeShareCreature at the end. There is no return in between,
    // and one added there would leave the creature held.
    CGameSprite* pSprite = ShareCreature(nId);
    if (pSprite == nullptr)
        return;
    CGameSprite& sprite = *pSprite;
    SetWheelTarget(pPanel, CSCREENCHARACTER_SHEET_SCROLLBAR);
    ShowAbilities(pPanel, sprite);
    ShowNumbers(pPanel, sprite);
    // A string reference of -1 means the name is not in the string table, so the creature's own
    // text is used.
    CString sName = sprite.m_nNameStrref != (DWORD)-1 ? FetchString(sprite.m_nNameStrref) : sprite.m_sName;
    RecordSetLabel(pPanel, CSCREENCHARACTER_NAME_LABEL, sName);

    if (auto* pText = dynamic_cast<CUIControlTextDisplay*>(pPanel->GetControl(CSCREENCHARACTER_SHEET))) {
        // The scroll position has to be read before RemoveAll, which empties the display it
        // belongs to.
        const LONG nTopLine = pText->GetTopLine();
        // The old text goes before the permission is tested, so a sheet that may not be viewed
        // ends up empty.
        pText->RemoveAll();
        if (m_bMayView) {
            for (BYTE nPage = 0; nPage < RECORD_PAGES; ++nPage)
                if (auto* pToggle =
                        dynamic_cast<CUIControlButtonToggle*>(pPanel->GetControl(CSCREENCHARACTER_FIRST_PAGE + nPage)))
                    pToggle->SetSelected(nPage == m_nPage);
            switch (m_nPage) {
            case 0: UpdateGeneralPage(pText, sprite); break;
            case 1: UpdateCombatPage(pText, sprite); break;
            case 2: UpdateSkillsPage(pText, sprite); break;
            default: UpdateStatisticsPage(pText, sprite); break;
            }
        }
        POSITION pos = pText->FindItemByIndex(0);
        if (!bNewCharacter && nTopLine > 0 && nTopLine < pText->GetLineCount())
            pos = pText->GetItemPosAt(nTopLine);
        if (pos != nullptr)
            pText->SetTopString(pos);
    }
    UpdateViewPermissions();
    if (auto* pPortrait = dynamic_cast<CUIControlButtonPortrait*>(pPanel->GetControl(CSCREENCHARACTER_PORTRAIT)))
        pPortrait->SetPortrait(sprite.m_baseStats.GetResRef(CCreatureFileBaseStats::PORTRAIT + 8));
    EnableButtons(pPanel, sprite);
    FreeShareCreature(nId);
}
