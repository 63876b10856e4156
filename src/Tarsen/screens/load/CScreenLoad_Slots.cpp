// The load screen's slot list: one CGameSlot per save folder, built from the folders' own
// files, which are outside data: every size and count is checked before use, and a file that
// does not read leaves its slot with the names of its folder only.
#include "Tarsen/screens/load/CScreenLoad.h"

#include <algorithm>
#include <memory>
#include <new>

#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/game/COrvGame.h"
#include "Include/TarsenGlobals.h"
#include "platform/CFile.h"
#include "sarnic/core/SnUtil.h"
#include "sarnic/video/CVidMode.h"

namespace {

constexpr LPCSTR LOADSLOTS_DEFAULT_FOLDER = "default";
constexpr LPCSTR LOADSLOTS_DEFAULT_SCREENSHOT = "VELKARA2";

} // namespace

void CScreenLoad::RefreshGameSlots()
{
    COrvGame* pGame = Game();
    SN_ASSERT(pGame != nullptr, "pGame != NULL");
    const std::vector<CString> asFolders = pGame->GetSaveGameList();
    FreeGameSlots();
    m_aGameSlots.clear();
    m_aGameSlots.reserve(asFolders.size());
    for (const CString& sFolder : asFolders) {
        if (sFolder == LOADSLOTS_DEFAULT_FOLDER)
            continue;
        auto* pSlot = new (std::nothrow) CGameSlot;
        if (pSlot == nullptr)
            break;
        pSlot->ReadFolder(*pGame, sFolder);
        m_aGameSlots.push_back(pSlot);
    }
    m_nNumGameSlots = (int)m_aGameSlots.size();
    // Against the slots made, not the folders listed: a skipped "default" must not leave an
    // empty last row after a delete at the end of the list.
    m_nTopRow = std::clamp<LONG>(m_nTopRow, 0, std::max(0, m_nNumGameSlots - GAME_SLOTS));
}

void CScreenLoad::FreeGameSlots()
{
    for (CGameSlot* pSlot : m_aGameSlots)
        delete pSlot;
    m_aGameSlots.clear();
    m_nNumGameSlots = 0;
}

BOOL CScreenLoad::DrawScreenshot(int nRow, const POINT& pt, const RECT& rClip)
{
    SN_ASSERT(0 <= nRow && nRow < GAME_SLOTS, "0 <= nSlot && nSlot < GAME_SLOTS");
    const int nSlot = (int)m_nTopRow + nRow;
    if (nSlot >= m_nNumGameSlots)
        return FALSE;
    CGameSlot& slot = *m_aGameSlots[(size_t)nSlot];
    if (slot.HasPicture(0)) {
        slot.GetPicture(0).Render((int)CVIDORV_SURFACE_BACK, pt.x, pt.y, rClip, 0, FALSE);
        return TRUE;
    }
    const BOOL bDouble = g_pTarsenSarnic != nullptr && g_pTarsenSarnic->m_bDoubleSize1;
    CVidBitmap picture(CResRef(LOADSLOTS_DEFAULT_SCREENSHOT), bDouble);
    picture.Render((int)CVIDORV_SURFACE_BACK, pt.x, pt.y, rClip, 0, FALSE);
    return TRUE;
}

BOOL CScreenLoad::DrawPortrait(int nPortrait, int nRow, const POINT& pt, const RECT& rClip)
{
    SN_ASSERT(0 <= nRow && nRow < GAME_SLOTS, "0 <= nSlot && nSlot < GAME_SLOTS");
    const int nSlot = (int)m_nTopRow + nRow;
    if (nSlot >= m_nNumGameSlots || nPortrait < 0 || nPortrait >= CGAMESLOT_PORTRAITS)
        return FALSE;
    CGameSlot& slot = *m_aGameSlots[(size_t)nSlot];
    if (!slot.HasPicture(1 + nPortrait))
        return FALSE;
    return slot.GetPicture(1 + nPortrait).Render((int)CVIDORV_SURFACE_BACK, pt.x, pt.y, rClip, 0, FALSE);
}
