// The save screen's slot list, its rows and scrolling. The folders' files are outside data:
// CGameSlot bounds every read, and a folder whose files do not read is listed with its name.
#include "Tarsen/screens/save/CScreenSave.h"

#include <algorithm>
#include <new>

#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/game/COrvGame.h"
#include "Tarsen/ui/CUIControlButton.h"
#include "Tarsen/ui/CUIControlLabel.h"
#include "Tarsen/ui/CUIControlScrollBar.h"
#include "Tarsen/ui/CUIPanel.h"
#include "Include/TarsenGlobals.h"
#include "sarnic/core/SnUtil.h"
#include "sarnic/video/CVidMode.h"

namespace {

constexpr LPCSTR SAVESLOTS_DEFAULT_FOLDER = "default";
constexpr LPCSTR SAVESLOTS_DEFAULT_SCREENSHOT = "VELKARA2";
// A page moves at most four rows, so one row stays in view: from top row 8, showing 8 to 12, a
// full page up leads to 4, showing 4 to 8.
constexpr DWORD SAVESLOTS_MAX_PAGE = GAME_SLOTS - 1;

// The highest top row that still fills the view: 13 slots give 8, and three slots give 0.
LONG LastSaveTopRow(int nSlots)
{
    return std::max(0, nSlots - GAME_SLOTS);
}

// The number of a "digits-name" folder; -1 for any other name or a number past 32 bits.
LONG SaveFolderNumber(const CString& sFolder)
{
    int nDigits = 0;
    int64_t nValue = 0;
    while (nDigits < sFolder.GetLength() && sFolder[nDigits] >= '0' && sFolder[nDigits] <= '9') {
        nValue = nValue * 10 + (sFolder[nDigits] - '0');
        if (nValue > 0x7FFFFFFF)
            return -1;
        ++nDigits;
    }
    if (nDigits == 0 || nDigits >= sFolder.GetLength() || sFolder[nDigits] != '-')
        return -1;
    return (LONG)nValue;
}

} // namespace

// Frees every slot and builds new ones, so slot pointers taken earlier are invalid afterwards and
// an index may mean another save. The game must exist.
void CScreenSave::RefreshGameSlots()
{
    COrvGame* pGame = Game();
    SN_ASSERT(pGame != nullptr, "pGame != NULL");
    const std::vector<CString> asFolders = pGame->GetSaveGameList();
    ClearGameSlots();
    m_aGameSlots.reserve(asFolders.size() + 1);
    m_nHighestSave = -1;
    for (const CString& sFolder : asFolders) {
        if (sFolder == SAVESLOTS_DEFAULT_FOLDER)
            continue;
        auto* pSlot = new (std::nothrow) CGameSlot;
        // When memory runs out, the list ends with the slots read so far.
        if (pSlot == nullptr)
            break;
        const LONG nNumber = SaveFolderNumber(sFolder);
        // Numbers 0 to 3 are left out, so automatic saves do not influence the number of the next
        // save.
        if (nNumber >= CSCREENSAVE_FIRST_NUMBER && nNumber > m_nHighestSave)
            m_nHighestSave = nNumber;
        pSlot->ReadFolder(*pGame, sFolder);
        m_aGameSlots.push_back(pSlot);
    }
    // The last row is the new save's, with no folder.
    if (auto* pEmpty = new (std::nothrow) CGameSlot)
        m_aGameSlots.push_back(pEmpty);
    m_nNumGameSlots = (int)m_aGameSlots.size();
    // The list may have become shorter: with 13 slots and top row 8, deleting one leaves 12 slots
    // and moves the top row to 7.
    m_nTopRow = std::clamp<LONG>(m_nTopRow, 0, LastSaveTopRow(m_nNumGameSlots));
}

// The vector owns its slots, so they are deleted before it is emptied, and a second call finds
// nothing to free. The top row and highest number are left as they are; RefreshGameSlots adjusts
// them.
void CScreenSave::ClearGameSlots()
{
    for (CGameSlot* pSlot : m_aGameSlots)
        delete pSlot;
    m_aGameSlots.clear();
    m_nNumGameSlots = 0;
}

CUIPanel* CScreenSave::GetMainPanel() const
{
    return m_cUIManager.GetPanel(CSCREENSAVE_MAIN_PANEL);
}

CUIControlScrollBar* CScreenSave::GetScrollBar() const
{
    CUIPanel* pPanel = GetMainPanel();
    return pPanel != nullptr ? dynamic_cast<CUIControlScrollBar*>(pPanel->GetControl(CSCREENSAVE_SCROLLBAR))
                             : nullptr;
}

void CScreenSave::UpdateScrollBar()
{
    if (CUIControlScrollBar* pScrollBar = GetScrollBar())
        pScrollBar->UpdateScrollBar(m_nTopRow, m_nNumGameSlots, GAME_SLOTS);
}

void CScreenSave::UpdateGameSlots()
{
    CUIPanel* pPanel = GetMainPanel();
    if (pPanel == nullptr)
        return;
    m_pWheelScrollBar = GetScrollBar();
    UpdateScrollBar();
    COrvGame* pGame = Game();
    for (int nRow = 0; nRow < GAME_SLOTS; ++nRow) {
        const int nSlot = (int)m_nTopRow + nRow;
        const CGameSlot* pSlot = GetGameSlot(nSlot);
        // The row for a new save can be saved into but not deleted; a row past the list has both
        // buttons disabled.
        pPanel->EnableButton(CSCREENSAVE_SAVE + (DWORD)nRow, pSlot != nullptr);
        pPanel->EnableButton(CSCREENSAVE_DELETE + (DWORD)nRow, pSlot != nullptr && !pSlot->m_sFileName.IsEmpty());
        pPanel->InvalidateControl(CSCREENSAVE_SCREENSHOT + (DWORD)nRow);
        for (int nPortrait = 0; nPortrait < CGAMESLOT_PORTRAITS; ++nPortrait)
            pPanel->InvalidateControl(CSCREENSAVE_PORTRAIT + (DWORD)(nRow * CGAMESLOT_PORTRAITS + nPortrait));
        CString sName, sChapter, sDate;
        if (pSlot != nullptr && pSlot->m_sFileName.IsEmpty()) {
            sName = FetchString(CSCREENSAVE_STRREF_NEW_SAVE);
        } else if (pSlot != nullptr) {
            CString sTime;
            if (pGame != nullptr)
                pGame->m_worldTime.SetTimeTokens((DWORD)pSlot->m_nGameTime, CSCREENSAVE_STRREF_GAME_TIME, sTime);
            sName = pSlot->m_sName;
            sChapter = pSlot->m_sChapter + ", " + sTime;
            sDate = pSlot->m_sDate;
        }
        // The labels are set even when the texts are empty, so a row past the list does not keep
        // what it showed before scrolling.
        pPanel->SetLabelText(CSCREENSAVE_NAME_LABEL + (DWORD)nRow, sName);
        pPanel->SetLabelText(CSCREENSAVE_CHAPTER_LABEL + (DWORD)nRow, sChapter);
        pPanel->SetLabelText(CSCREENSAVE_DATE_LABEL + (DWORD)nRow, sDate);
    }
}

BOOL CScreenSave::DrawScreenshot(int nGameSlot, const POINT& pt, const RECT& rClip)
{
    CGameSlot* pSlot = nGameSlot >= 0 && nGameSlot < m_nNumGameSlots ? m_aGameSlots[(size_t)nGameSlot] : nullptr;
    if (pSlot == nullptr || pSlot->m_sFileName.IsEmpty())
        return FALSE;
    // Picture 0 of a slot is its screenshot; the portraits follow from 1, hence the 1 + nPortrait
    // in DrawPortrait.
    if (pSlot->HasPicture(0))
        return pSlot->GetPicture(0).Render((int)CVIDORV_SURFACE_BACK, pt.x, pt.y, rClip, 0, FALSE);
    const BOOL bDouble = g_pTarsenSarnic != nullptr && g_pTarsenSarnic->m_bDoubleSize1;
    CVidBitmap picture(CResRef(SAVESLOTS_DEFAULT_SCREENSHOT), bDouble);
    // A picture that does not draw leaves the button empty.
    return picture.Render((int)CVIDORV_SURFACE_BACK, pt.x, pt.y, rClip, 0, FALSE);
}

BOOL CScreenSave::DrawPortrait(int nPortrait, int nGameSlot, const POINT& pt, const RECT& rClip)
{
    CGameSlot* pSlot = nGameSlot >= 0 && nGameSlot < m_nNumGameSlots ? m_aGameSlots[(size_t)nGameSlot] : nullptr;
    if (pSlot == nullptr || nPortrait < 0 || nPortrait >= CGAMESLOT_PORTRAITS || !pSlot->HasPicture(1 + nPortrait))
        return FALSE;
    // A portrait whose bitmap does not draw is skipped: the folder's files are not ours.
    return pSlot->GetPicture(1 + nPortrait).Render((int)CVIDORV_SURFACE_BACK, pt.x, pt.y, rClip, 0, FALSE);
}

// The value is stored without a range check, so callers must pass 0 to LastSaveTopRow. An
// unchanged row returns early and spares the refill of the controls.
void CScreenSave::SetTopRow(LONG nTop)
{
    if (nTop == m_nTopRow)
        return;
    m_nTopRow = nTop;
    UpdateGameSlots();
}

void CScreenSave::ScrollUp()
{
    SetTopRow(std::max<LONG>(0, m_nTopRow - 1));
}

void CScreenSave::ScrollDown()
{
    SetTopRow(std::min<LONG>(m_nTopRow + 1, LastSaveTopRow(m_nNumGameSlots)));
}

void CScreenSave::PageUp(DWORD nLines)
{
    // The limit is applied while nLines is still unsigned, so a very large count cannot turn
    // negative in the cast.
    SetTopRow(std::max<LONG>(0, m_nTopRow - (LONG)std::min(nLines, SAVESLOTS_MAX_PAGE)));
}

void CScreenSave::PageDown(DWORD nLines)
{
    SetTopRow(std::min<LONG>(m_nTopRow + (LONG)std::min(nLines, SAVESLOTS_MAX_PAGE), LastSaveTopRow(m_nNumGameSlots)));
}

void CScreenSave::ThumbDrag(LONG nThumbPosition, LONG nTrackLength)
{
    // A track without length has no position to read.
    if (nTrackLength <= 0)
        return;
    // The thumb's share of the track is scaled to the highest top row: with 13 slots, position 50
    // of 100 gives 50 * 8 / 100 = 4. The division rounds down, so 99 gives 7 and row 8 needs the
    // full 100. The clamp catches positions outside the track.
    SetTopRow(std::clamp<LONG>(nThumbPosition * LastSaveTopRow(m_nNumGameSlots) / nTrackLength, 0,
                               LastSaveTopRow(m_nNumGameSlots)));
}
