// Start positions, chapters, prices, item rules, sounds and random treasure. Only the
// chapter look-up loads a table for the call; every other reads the tables loaded at start.
#include "Tarsen/rules/CRuleTables.h"

#include <algorithm>

#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/game/CDerivedStats.h"
#include "Tarsen/game/COrvGame.h"
#include "platform/Random.h"
#include "sarnic/core/SnUtil.h"

namespace {

// The start row key, with "_EXPANSION" for a new game of the expansion.
CString StartKey(const CString& sKey)
{
    // Without a game the plain key is used.
    const COrvGame* pGame = Game();
    return pGame != nullptr && pGame->m_bExpansion == 1 ? sKey + CRuleTables::EXPANSION : sKey;
}

bool IsUpgradeCell(const CString& sCell)
{
    // The length is tested first so that both characters exist. Anything beginning with "up" in
    // either case passes; UpgradeItemName decides whether the rest is a valid step.
    return sCell.GetLength() > 1 && (sCell[0] == 'u' || sCell[0] == 'U') && (sCell[1] == 'p' || sCell[1] == 'P');
}

// Changes only the plain letters A to Z and leaves other characters alone, whatever the locale.
char Lower(char ch)
{
    return (ch >= 'A' && ch <= 'Z') ? (char)(ch + 0x20) : ch;
}

} // namespace

int CRuleTables::GetStartArea(CResRef& area, POINT& pt) const
{
    const C2daTable& table = T(TABLE_STARTARE);
    // All three cells come from the same column, and their keys go through StartKey, so the area
    // and the coordinates belong to the same campaign.
    area = CResRef(table.GetAt(VALUE, StartKey(START_AREA)));
    pt.x = table.GetInt(VALUE, StartKey(START_XPOS));
    pt.y = table.GetInt(VALUE, StartKey(START_YPOS));
    return pt.y;
}

POINT CRuleTables::GetStartPosition(POINT& pt, int nSlot) const
{
    SN_ASSERT(0 <= nSlot && nSlot < CORVGAME_MAXCHARACTERS, "0 <= nCharacterSlot && nCharacterSlot < CORVGAME_MAXCHARACTERS");
    const C2daTable& table = T(TABLE_STARTPOS);
    // Slots count from 0 but the columns are named from 1, so slot 0 reads column "1".
    CString sColumn = FormatKey(nSlot + 1);
    pt.x = table.GetInt(sColumn, StartKey(START_XPOS));
    pt.y = table.GetInt(sColumn, StartKey(START_YPOS));
    return pt;
}

int CRuleTables::GetStartOrientation(int nSlot) const
{
    SN_ASSERT(0 <= nSlot && nSlot < CORVGAME_MAXCHARACTERS, "0 <= nCharacterSlot && nCharacterSlot < CORVGAME_MAXCHARACTERS");
    return T(TABLE_STARTPOS).GetInt(FormatKey(nSlot + 1), StartKey(START_ROT));
}

// Returns two numbers, from columns 0 and 1 of the chapter's row. The table is loaded on each
// call.
std::vector<LONG> CRuleTables::LoadChapterRow(const CResRef& tableName, BYTE nChapter) const
{
    C2daTable table;
    table.Load(tableName);
    // 255 stands for the chapter the game is in now. Without a game that becomes chapter 0.
    if (nChapter == 255) {
        COrvGame* pGame = g_pTarsenSarnic != nullptr ? g_pTarsenSarnic->GetObjectGame() : nullptr;
        nChapter = pGame != nullptr ? (BYTE)pGame->GetChapter() : 0;
    }
    // Chapter 0 reads row 1. The values are copied out before the table is released.
    std::vector<LONG> aRow{table.GetInt(0, nChapter + 1), table.GetInt(1, nChapter + 1)};
    table.Release();
    return aRow;
}

void CRuleTables::AdjustStoreMarkup(BYTE nCharisma, WORD nReputation, LONG& nPrice) const
{
    // In 64 bits: a negative or huge cell must not wrap the price through an unsigned division.
    int64_t nPercent = (int64_t)T(TABLE_REPMODST).GetInt(nReputation - 1, 0) + T(TABLE_CHRMODST).GetInt(nCharisma - 1, 0);
    int64_t nAdjusted = (int64_t)nPrice * nPercent / 100;
    // A negative total gives a price of 0, not a payment to the buyer.
    nPrice = (LONG)std::clamp<int64_t>(nAdjusted, 0, INT32_MAX);
}

int CRuleTables::GetRaiseDeadCost(const CDerivedStats& stats) const
{
    return T(TABLE_RAISDEAD).GetInt(0, stats.m_nLevel - 1);
}

int CRuleTables::GetReputationTextRef(WORD nReputation) const
{
    // Reputation is used as the row unchanged here, while AdjustStoreMarkup takes one off.
    return T(TABLE_REPTXT).GetInt(0, nReputation);
}

BOOL CRuleTables::IsItemInAbilityTable(const CResRef& item) const
{
    int nColumn = -1, nRow = -1;
    return T(TABLE_ITEMABIL).Find(item.FormatResRef(), nColumn, nRow, TRUE);
}

int CRuleTables::GetItemExclusion(const CResRef& item) const
{
    // An empty name is answered with 0 without searching the table.
    if (item.IsEmpty())
        return 0;
    return T(TABLE_ITEMEXCL).GetInt(VALUE, item.FormatResRef());
}

int CRuleTables::GetItemAbilityTooltip(const CString& sItem, int nAbility) const
{
    return T(TABLE_TOOLTIP).GetInt(FormatKey(nAbility + 1), sItem);
}

int CRuleTables::GetSoundSetEntry(CString& sSuffix, BYTE nSlot) const
{
    // The suffix counts from 1 and has at least two digits: slot 8 gives "09" and slot 9 gives
    // "10". The table row keeps the slot number counted from 0.
    sSuffix.Format(nSlot + 1 < 10 ? "0%d" : "%d", nSlot + 1);
    return T(TABLE_CSOUND).GetInt(0, nSlot);
}

int CRuleTables::GetCharacterSoundRef(const CString& sVoice, int nEntry) const
{
    // Entries are columns 0 to 42. An empty voice, an entry outside that range and an unknown
    // voice all give -1.
    if (sVoice.IsEmpty() || nEntry < 0 || nEntry > 42)
        return -1;
    const C2daTable& table = T(TABLE_CHARSTR);
    int nColumn = -1, nRow = -1;
    if (!table.Find(sVoice, nColumn, nRow, TRUE) || nRow < 0)
        return -1;
    return table.GetInt(nEntry, nRow);
}

int CRuleTables::GetFatigueModifier(int nLevel) const
{
    return T(TABLE_FATIGMOD).GetInt(0, nLevel);
}

int CRuleTables::GetSoundChannelValue(int nChannel) const
{
    return T(TABLE_SNDCHANN).GetInt(1, nChannel);
}

float CRuleTables::GetReverbScale(int nChannel, int nEnvironment) const
{
    // The channel's factor and the environment's factor are multiplied, so a 0 in either one gives
    // 0.
    return C2daTable::ToFloat(T(TABLE_SNDCHANN).GetAt(2, nChannel)) *
           C2daTable::ToFloat(T(TABLE_REVERB).GetAt(4, nEnvironment));
}

int CRuleTables::GetReverbSettings(CReverbSettings& settings, int nIndex) const
{
    const C2daTable& table = T(TABLE_REVERB);
    // Without rows there is nothing to pick: the settings stay as they are.
    if (table.GetHeight() == 0)
        return 0;
    // An index past the end wraps round: with 10 rows, 12 picks row 2. The empty table has to be
    // ruled out first, because the height is the divisor.
    int nRow = nIndex % table.GetHeight();
    settings.m_fVolume = C2daTable::ToFloat(table.GetAt(1, nRow));
    settings.m_fDecayTime = C2daTable::ToFloat(table.GetAt(2, nRow));
    settings.m_fDamping = C2daTable::ToFloat(table.GetAt(3, nRow));
    // An environment name that is not in the list leaves m_nEnvironment as the caller set it,
    // although the other settings have already been replaced.
    if (const CIdsEntry* pEntry = m_aIds[IDS_EAXENVIR].FindByName(table.GetAt(0, nRow), FALSE))
        settings.m_nEnvironment = pEntry->m_nId;
    return nRow;
}

LONG CRuleTables::GetLoadingHintRef(int nRow) const
{
    LONG nHint = 0;
    C2daTable::ScanInt(T(TABLE_LOADHINT).GetAt(0, nRow), nHint);
    return nHint;
}

BOOL CRuleTables::ResolveRandomTreasure(CString& sName) const
{
    return ResolveRandomTreasure(sName, 0);
}

// Replaces a row name by one of its cells and repeats until the result is no longer a row. FALSE
// with sName untouched means it was not a row, so it is an ordinary item name.
BOOL CRuleTables::ResolveRandomTreasure(CString& sName, int nDepth) const
{
    const COrvGame* pGame = Game();
    const C2daTable& table = T(pGame != nullptr && pGame->m_nNightmareMode == 1 ? TABLE_RT_STRM : TABLE_RT_NORM);
    int nRow = table.FindRowIndex(sName);
    if (nRow < 0)
        return FALSE;
    // Rows may name each other: past the bound the name drops nothing rather than recurse.
    if (nDepth >= CRULETABLES_MAX_TREASURE_DEPTH) {
        sName = NO_DROP;
        return TRUE;
    }
    // Candidates end at the first empty or "*" cell, and nLast is the index of the last one before
    // it. Five candidates give 4, so the draw is from 0 to 3; a single candidate gives 0 and is
    // taken without a draw.
    int nLast = 0;
    for (int nColumn = 0; nColumn < table.GetWidth(); ++nColumn) {
        const CString& sCell = table.GetAt(nColumn, nRow);
        if (sCell.IsEmpty() || sCell == "*")
            break;
        nLast = nColumn;
    }
    // The last candidate is never drawn: tables are written for that.
    int nPick = nLast > 0 ? CrtRand() % nLast : 0;
    CString sCell = table.GetAt(nPick, nRow);
    if (IsUpgradeCell(sCell)) {
        CString sUpgraded = UpgradeItemName(sName, sCell);
        // Case is ignored because UpgradeItemName may return the same name with only the case of
        // its last letter changed. Following that would lead back to this row, so it becomes no
        // drop.
        if (sUpgraded.CompareNoCase(sName) != 0) {
            // The result is not checked: if the upgraded name is not a row, it stays as it is and
            // becomes the item.
            ResolveRandomTreasure(sUpgraded, nDepth + 1);
            sName = sUpgraded;
        } else {
            sName = NO_DROP;
        }
        return TRUE;
    }
    sName = sCell;
    // Unlike the case of an unknown row, FALSE is returned here with sName already emptied.
    if (sName.IsEmpty())
        return FALSE;
    ResolveRandomTreasure(sName, nDepth + 1);
    return TRUE;
}

// Moves the grade letter after the final underscore up by one to three places in GRADES. When the
// name or the cell does not fit the pattern, the name comes back unchanged, which the caller reads
// as no upgrade.
CString CRuleTables::UpgradeItemName(const CString& sRow, const CString& sCell) const
{
    int nLength = sRow.GetLength();
    if (nLength <= 2 || sRow[nLength - 2] != '_' || !IsUpgradeCell(sCell))
        return sRow;
    char chGrade = Lower(sRow[nLength - 1]);
    int nGrade = GRADES.Find(chGrade);
    if (nGrade < 0)
        return sRow;
    char chStep = Lower(sCell[sCell.GetLength() - 1]);
    // The step is the digit at the end of the cell, so "up3" moves three places. A bare "up" ends
    // in p and moves one; the length test keeps longer cells that end in p from counting.
    int nStep = 0;
    if (chStep >= '1' && chStep <= '3')
        nStep = chStep - '0';
    else if (chStep == 'p' && sCell.GetLength() == 2)
        nStep = 1;
    else
        return sRow;
    // The index can lie three places beyond the grade found, so GRADES must be long enough for
    // that.
    char chNext = GRADES[nGrade + nStep];
    if (sRow[nLength - 1] == chNext)
        return sRow;
    return sRow.Left(nLength - 1) + chNext;
}
