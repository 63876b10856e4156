// The journal shown in a text display and written out as text files, one a chapter, in the
// save folder of the current game. Both show a member's entries only to the player who
// controls that member.
#include "Tarsen/game/CGameJournal.h"

#include <vector>

#include "Include/TarsenGlobals.h"
#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/creatures/CGameSprite.h"
#include "Tarsen/game/COrvGame.h"
#include "Tarsen/objects/CGameObjectArray.h"
#include "Tarsen/ui/CUIControlTextDisplay.h"
#include "platform/CFile.h"
#include "platform/Files.h"
#include "platform/Log.h"
#include "platform/System.h"

namespace {

// Turns journal entries into coloured display lines or wrapped text files. Both routes take a
// party mask from GetLocalPartyMask, skip entries that share no bit with it, and get the date from
// FormatEntryTime and the text from FetchString, so screen and file agree. On the file route the
// date and text are joined first, then pass through WriteWrapped and WrapText. Nothing here
// changes an entry, and chapter numbers are clamped before they index a list.
constexpr COLORREF JOURNALEXPORT_DATE_COLOR = RGB(200, 200, 0);
constexpr COLORREF JOURNALEXPORT_MADE_HERE_COLOR = RGB(250, 250, 250);
constexpr COLORREF JOURNALEXPORT_OPEN_COLOR = RGB(255, 255, 255);
constexpr COLORREF JOURNALEXPORT_FINISHED_COLOR = RGB(180, 180, 180);
constexpr WORD JOURNALEXPORT_KIND_SAVED = 4;
constexpr DWORD JOURNALEXPORT_DATE_STRREF = 15980;

// The open type and the type from saved games share one colour. A type outside the four known ones
// takes the caller's default, which Display sets to the control's own text colour.
COLORREF EntryColor(const CGameJournalEntry& entry, COLORREF rgbDefault)
{
    switch (entry.m_nFlags) {
    case 0:
        return JOURNALEXPORT_MADE_HERE_COLOR;
    case CGameJournalEntry::STATE_OPEN:
    case JOURNALEXPORT_KIND_SAVED:
        return JOURNALEXPORT_OPEN_COLOR;
    case CGameJournalEntry::STATE_FINISHED:
        return JOURNALEXPORT_FINISHED_COLOR;
    default:
        return rgbDefault;
    }
}

} // namespace

// Builds the mask slot by slot: outside a session nPlayerId is ignored and three characters give 1
// | 2 | 4 = 7. Without a game the mask is 0, which matches no entry, so nothing is shown.
BYTE CGameJournal::GetPartyMaskOf(DWORD nPlayerId)
{
    CTarsenSarnic* pApp = g_pTarsenSarnic;
    COrvGame* pGame = pApp != nullptr ? pApp->GetObjectGame() : nullptr;
    if (pGame == nullptr)
        return 0;
    const BOOL bSession = pApp->cNetwork.GetSessionOpen();
    BYTE nMask = 0;
    for (int nSlot = 0; nSlot < CORVGAME_MAXCHARACTERS && nSlot < pGame->m_nCharacters; ++nSlot) {
        if (!bSession) {
            nMask |= (BYTE)(1u << nSlot);
            continue;
        }
        const LONG nId = pGame->m_aCharacterIds[nSlot];
        CGameObject* pObject = nullptr;
        // An empty slot (-1) or an object that cannot be shared leaves its bit clear. Both skip
        // FreeShare too, because no share was taken.
        if (nId == -1 ||
            pGame->GetObjectArray().GetShareWaiting(nId, CGameObjectArray::THREAD_ASYNCH, &pObject) !=
                CGameObjectArray::SUCCESS)
            continue;
        if (pObject->m_remotePlayerId == (LONG)nPlayerId)
            nMask |= (BYTE)(1u << nSlot);
        // Each share that was granted is given back here, whether or not the player matched; an
        // early exit added above this line would leave the object held.
        pGame->GetObjectArray().FreeShare(nId, CGameObjectArray::THREAD_ASYNCH, -1);
    }
    return nMask;
}

BYTE CGameJournal::GetLocalPartyMask()
{
    CTarsenSarnic* pApp = g_pTarsenSarnic;
    return pApp != nullptr ? GetPartyMaskOf((DWORD)pApp->cNetwork.m_nLocalPlayerId.load()) : 0;
}

CString CGameJournal::FormatEntryTime(DWORD nTime)
{
    COrvGame* pGame = g_pTarsenSarnic != nullptr ? g_pTarsenSarnic->GetObjectGame() : nullptr;
    CString sText;
    if (pGame != nullptr) {
        pGame->m_worldTime.SetTimeTokens(nTime, JOURNALEXPORT_DATE_STRREF, sText);
        if (!sText.IsEmpty())
            return sText;
    }
    // A talk table without the date line still dates each entry.
    const DWORD nDay = nTime / CTimerWorld::TIMESCALE_DAY_SIZE + 1;
    // Each unit is the remainder of the next larger one. Minutes are scaled by 60 before dividing,
    // since dividing first would always give 0: half an hour's ticks give 30. Days count from 1,
    // so time 0 reads "Day 1, 00:00".
    const DWORD nHour = (nTime % CTimerWorld::TIMESCALE_DAY_SIZE) / CTimerWorld::TIMESCALE_HOUR_SIZE;
    const DWORD nMinute = (nTime % CTimerWorld::TIMESCALE_HOUR_SIZE) * 60 / CTimerWorld::TIMESCALE_HOUR_SIZE;
    sText.Format("Day %u, %02u:%02u", nDay, nHour, nMinute);
    return sText;
}

CString CGameJournal::GetChapterTitle(LONG nChapter)
{
    COrvGame* pGame = g_pTarsenSarnic != nullptr ? g_pTarsenSarnic->GetObjectGame() : nullptr;
    if (pGame == nullptr)
        return CString();
    // Clamping comes before the cast to BYTE; a chapter of -1 would otherwise wrap to 255 instead
    // of reading the row of chapter 0.
    const std::vector<LONG> aRow = pGame->m_cRuleTables.LoadChapterRow(CResRef("CHAPTERS"), (BYTE)ClampChapter(nChapter));
    return aRow.empty() || aRow[0] == -1 ? CString() : FetchString((DWORD)aRow[0]);
}

void CGameJournal::DisplayChapter(LONG nChapter, CUIControlTextDisplay* pText) const
{
    if (pText == nullptr)
        return;
    // Emptied before the mask is looked at, so a chapter with no visible entry leaves a blank
    // display and not the previous chapter's lines.
    pText->RemoveAll();
    const BYTE nMask = GetLocalPartyMask();
    const std::vector<CGameJournalEntry>& aList = m_aChapters[ClampChapter(nChapter)];
    // The value passed on is the list index and not a count of visible entries: with entry 1 of
    // three hidden, the lines carry 0 and 2.
    for (size_t i = 0; i < aList.size(); ++i)
        if ((aList[i].m_nMask & nMask) != 0)
            aList[i].Display(pText, (LONG)i);
    pText->ScrollToBottom();
}

void CGameJournalEntry::Display(CUIControlTextDisplay* pText, LONG nValue) const
{
    if (pText == nullptr)
        return;
    pText->DisplayString(CString(), CGameJournal::FormatEntryTime(m_nTime), pText->m_rgbLabelColor,
                         JOURNALEXPORT_DATE_COLOR, nValue, FALSE, TRUE);
    pText->DisplayString(CString(), FetchString(m_nStrref), pText->m_rgbLabelColor,
                         EntryColor(*this, pText->m_rgbTextColor), nValue, FALSE, TRUE);
    pText->DisplayString(CString(), CString(" "), pText->m_rgbLabelColor, pText->m_rgbTextColor, nValue, FALSE,
                         FALSE);
}

// Takes up to nColumns bytes per round and ends the line at the first line break, else at the last
// blank, else at the full width. With 10 columns "hello big world" takes "hello big ", breaks at
// the blank at 9, drops it, and finishes with "world". Each round must advance nPos, or the loop
// would not end; nColumns must therefore be at least 1.
CString CGameJournal::WrapText(const CString& sText, int nColumns, BOOL bDoubleByte)
{
    const int nLength = sText.GetLength();
    LPCSTR psz = sText.GetString();
    // Where each character starts: a trail byte of a double-byte pair is no place to break.
    std::vector<BYTE> aStarts((size_t)nLength + 1, 1);
    for (int i = 0; bDoubleByte && i < nLength; ++i)
        if (IsDBCSLeadByte((BYTE)psz[i]) && i + 1 < nLength)
            aStarts[(size_t)++i] = 0;
    CString sOut;
    int nPos = 0;
    while (nPos < nLength) {
        const int nTake = nLength - nPos < nColumns ? nLength - nPos : nColumns;
        int nBreak = -1;
        for (int i = 0; i < nTake; ++i)
            if (psz[nPos + i] == '\n' && aStarts[(size_t)(nPos + i)]) {
                nBreak = i;
                break;
            }
        if (nBreak >= 0) {
            sOut += CString(psz + nPos, nBreak) + "\n";
            nPos += nBreak + 1;
            continue;
        }
        // A rest shorter than a line goes out whole with no line break after it. A rest of exactly
        // nColumns still goes through the blank search below.
        if (nLength - nPos < nColumns) {
            sOut += CString(psz + nPos, nLength - nPos);
            break;
        }
        int nBlank = -1;
        for (int i = nTake - 1; i >= 0; --i)
            if (psz[nPos + i] == ' ' && aStarts[(size_t)(nPos + i)]) {
                nBlank = i;
                break;
            }
        // A word longer than the line is cut where the line ends: searching back for a blank
        // that is not there would never move on. The cut moves back before a trail byte.
        if (nBlank < 0) {
            int nCut = nTake;
            // With 70 columns and a pair lying at 69 and 70, the cut moves from 70 to 69 and the
            // pair starts the next line. A cut of 1 stays, because 0 would make no progress.
            if (!aStarts[(size_t)(nPos + nCut)] && nCut > 1)
                --nCut;
            sOut += CString(psz + nPos, nCut) + "\n";
            nPos += nCut;
            continue;
        }
        sOut += CString(psz + nPos, nBlank) + "\n";
        nPos += nBlank + 1;
    }
    return sOut;
}

BOOL CGameJournal::WriteWrapped(CFile& file, const CString& sText)
{
    const BOOL bDoubleByte = g_pTarsenSarnic != nullptr && g_pTarsenSarnic->m_bDoubleByte != 0;
    const CString sLines = WrapText(sText, CGAMEJOURNAL_EXPORT_COLUMNS, bDoubleByte);
    // Write's byte count is compared with the length, so a partial write counts as a failure; an
    // empty text succeeds with 0 bytes.
    return file.Write(sLines.GetString(), (UINT)sLines.GetLength()) == (UINT)sLines.GetLength();
}

BOOL CGameJournal::ExportChapter(LONG nChapter) const
{
    COrvGame* pGame = g_pTarsenSarnic != nullptr ? g_pTarsenSarnic->GetObjectGame() : nullptr;
    if (pGame == nullptr)
        return FALSE;
    // The name becomes part of a path, so it is checked before any folder is made or file opened.
    if (!COrvGame::IsSaveNameAllowed(pGame->m_sSaveGame, FALSE)) {
        LogPrintf("Journal: the save name \"%s\" is no folder name, chapter %ld not written\n",
                  pGame->m_sSaveGame.GetString(), (long)nChapter);
        return FALSE;
    }
    const int nShown = ClampChapter(nChapter);
    const CString sFolder = pGame->GetSaveDir() + pGame->m_sSaveGame;
    // CreateDirectoryA makes one level at a time, so the parent comes first. The results are
    // ignored because an existing folder also reports failure; a folder that is really absent
    // shows up when the file is opened.
    CreateDirectoryA(pGame->GetSaveDir().GetString(), nullptr);
    CreateDirectoryA(sFolder.GetString(), nullptr);
    CString sPath;
    sPath.Format("%s\\Chapter%2d.txt", sFolder.GetString(), nShown);
    CFile file;
    // modeCreate empties an existing file, so exporting again replaces the earlier text.
    if (!file.Open(sPath.GetString(), CFile::modeCreate | CFile::modeWrite)) {
        LogPrintf("Journal: %s cannot be written\n", sPath.GetString());
        return FALSE;
    }
    const CString sTitle = GetChapterTitle(nShown) + ":\n\n";
    BOOL bWritten = file.Write(sTitle.GetString(), (UINT)sTitle.GetLength()) == (UINT)sTitle.GetLength();
    const BYTE nMask = GetLocalPartyMask();
    for (const CGameJournalEntry& entry : m_aChapters[nShown]) {
        if ((entry.m_nMask & nMask) == 0)
            continue;
        // bWritten stands last in the chain so that an earlier failure does not stop later entries
        // from being tried, yet still makes the result FALSE. The date is wrapped together with
        // the text and uses up part of the first line's 70 columns.
        bWritten = WriteWrapped(file, FormatEntryTime(entry.m_nTime) + " : " + FetchString(entry.m_nStrref)) &&
                   file.Write("\n\n", 2) == 2 && bWritten;
    }
    file.Close();
    if (!bWritten) {
        LogPrintf("Journal: %s was cut short\n", sPath.GetString());
        return FALSE;
    }
    LogPrintf("Journal: chapter %d written to %s\n", nShown, sPath.GetString());
    return TRUE;
}

// A failed chapter does not stop the others. An empty chapter leaves no file, while one whose
// entries are all hidden from the local player still gets a file with its title.
BOOL CGameJournal::ExportAll() const
{
    BOOL bAll = TRUE;
    for (int nChapter = 0; nChapter < CGAMEJOURNAL_CHAPTERS; ++nChapter)
        if (!m_aChapters[nChapter].empty() && !ExportChapter(nChapter))
            bAll = FALSE;
    return bAll;
}
