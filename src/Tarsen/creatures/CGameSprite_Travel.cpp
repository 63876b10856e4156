// Moving a creature into another area: the scripted move of a global creature (110), the
// move at a point (225, at once, into an unloaded area or after a delay) and the jump of the
// area-jump message. The area is loaded when it must be, the creature put on the nearest open
// square to its point and the other machines told.
#include "Tarsen/creatures/CGameSprite.h"

#include <algorithm>

#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/areas/CGameArea.h"
#include "Tarsen/areas/CPendingMoveList.h"
#include "Tarsen/game/COrvGame.h"
#include "Tarsen/game/CVariable.h"
#include "Tarsen/messages/CMessageChangeArea.h"
#include "Tarsen/messages/CMessageDispatcher.h"
#include "Tarsen/messages/CMessageJumpToArea.h"
#include "sarnic/core/SnUtil.h"

namespace {

constexpr LONG TRAVEL_AREA_PLAYER = 255;

} // namespace

void CGameSprite::MoveToAreaPoint(const CString& sArea, const POINT& pt)
{
    if (!m_bGlobal)
        return;
    if (m_pArea != nullptr) {
        CString sOwn;
        m_pArea->m_resRef.GetResRefStr(sOwn);
        if (sOwn.CompareNoCase(sArea.GetString()) == 0) {
            JumpToPoint(pt.x, pt.y, TRUE);
            return;
        }
    }
    COrvGame* pGame = g_pTarsenSarnic->GetObjectGame();
    if (m_bSelected)
        Unselect();
    if (m_pArea != nullptr) {
        m_bDeleteOnRemove = FALSE;
        RemoveFromArea();
    }
    CGameArea* pArea = pGame != nullptr ? pGame->GetArea(CResRef(sArea)) : nullptr;
    if (pArea != nullptr) {
        AddToArea(pArea, pt, 0, LIST_FRONT);
    } else {
        // Kept for that area until it loads.
        m_pos = pt;
        m_posExact = ExactOf(pt);
    }
}

SHORT CGameSprite::MoveToArea(CGameObject*)
{
    if (!m_bGlobal)
        return ACTION_STATUS_FAILED;
    COrvGame* pGame = g_pTarsenSarnic->GetObjectGame();
    if (pGame == nullptr)
        return ACTION_STATUS_FAILED;
    const CResRef area(m_curAction.m_sParam1);
    // FIXME: a client asks the host with an area-transition request first once the session's
    // requests are built; until then it moves the creature itself.
    CGameArea* pArea = pGame->LoadArea(area, TRAVEL_AREA_PLAYER);
    if (pArea == nullptr) {
        // A destination that does not load refuses the move instead of stopping the game.
        CString sLine;
        sLine.Format("MoveToArea: area %s does not load", area.FormatResRef().GetString());
        SnReport(__LINE__, __FILE__, sLine);
        return ACTION_STATUS_FAILED;
    }
    if (m_pArea != nullptr) {
        m_bDeleteOnRemove = FALSE;
        RemoveFromArea();
    }
    PlaceInArea(pArea, m_curAction.m_ptTarget, (SHORT)m_curAction.m_nParam1);
    return ACTION_STATUS_COMPLETED;
}

void CGameSprite::PlaceInArea(CGameArea* pArea, const POINT& pt, SHORT nFacing)
{
    const POINT cell = pArea->m_search.GetNearestOpenSquare(POINT{pt.x / 16, pt.y / 12}, GetTerrainTable(),
                                                            GetPersonalSpace(), -1);
    AddToArea(pArea, POINT{cell.x * 16 + 8, cell.y * 12 + 6}, 0, LIST_FRONT);
    SetDirection((SHORT)(nFacing & 15));
    if (IsLocallyControlled())
        g_pTarsenSarnic->m_cMessageDispatcher.QueueMessage(new CMessageChangeArea(this, m_id, m_id), FALSE);
    if (!GetScriptNameText().IsEmpty()) {
        CVariable entry;
        entry.SetName(GetScriptNameText());
        entry.m_intValue = m_id;
        pArea->GetObjectNameTable()->Add(&entry);
    }
    m_rememberedPoint = m_pos;
}

SHORT CGameSprite::MoveToAreaAtPoint(const CString& sArea, const POINT& pt, LONG nFacing, LONG nDelay)
{
    const CResRef area(sArea);
    if (m_bGlobal)
        g_pTarsenSarnic->m_cMessageDispatcher.QueueMessage(new CMessageJumpToArea(area, pt, m_id, m_id), FALSE);
    COrvGame* pGame = g_pTarsenSarnic->GetObjectGame();
    if (m_pArea == nullptr || pGame == nullptr)
        return ACTION_STATUS_FAILED;
    CGameArea* pArea = nDelay == 0 ? pGame->GetArea(area) : nullptr;
    if (pArea == nullptr) {
        // An area that is not loaded takes the creature when it loads; a delay counts down first.
        CPendingMove move;
        move.m_nObjectId = m_id;
        move.m_area = area;
        move.m_x = pt.x;
        move.m_y = pt.y;
        move.m_nFacing = (BYTE)(nFacing & 15);
        move.m_nCountdown = std::max<LONG>(0, nDelay);
        (nDelay > 0 ? pGame->m_timedMoves : pGame->m_waitingMoves).Add(move);
    }
    // It leaves as a traveller: the area must not delete it.
    m_bDeleteOnRemove = FALSE;
    RemoveFromArea();
    if (pArea != nullptr)
        PlaceInArea(pArea, pt, (SHORT)nFacing);
    return ACTION_STATUS_COMPLETED;
}
