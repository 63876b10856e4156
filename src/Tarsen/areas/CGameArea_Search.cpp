// The selection group's walk to a clicked point.
#include "Tarsen/areas/CGameArea.h"

#include <algorithm>
#include <cstdlib>

#include "Include/TarsenGlobals.h"
#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/creatures/CGameSprite.h"
#include "Tarsen/game/COrvGame.h"
#include "Tarsen/objects/CGameObject.h"
#include "Tarsen/objects/CGameObjectArray.h"
#include "Tarsen/scripts/CAIObjectType.h"
#include "sarnic/app/CEngine.h"

// Gives up quietly when there is no game, no group or nobody selected. Without Shift the pending
// actions are cleared before the walk is ordered; with it they stay and bAppend is passed on.
void CGameArea::MoveGroupToPoint(const POINT& pt)
{
    COrvGame* pGame = g_pTarsenSarnic != nullptr ? g_pTarsenSarnic->GetObjectGame() : nullptr;
    CPartyGroup* pGroup = pGame != nullptr ? pGame->GetGroup() : nullptr;
    if (pGroup == nullptr || pGroup->GetCount() == 0)
        return;
    CEngine* pScreen = g_pTarsenSarnic->GetActiveEngine();
    const BOOL bAppend = pScreen != nullptr && pScreen->GetShiftKeyState();
    if (!bAppend)
        pGroup->ClearActions();
    // A single member ignores formation and drag. With a right drag pending, the group goes to the
    // press point and pt is mirrored through it: press (100, 100) and pt (130, 100) pass (70, 100)
    // as the last pair.
    if (pGroup->GetCount() == 1)
        pGroup->MoveToPoint(pt.x, pt.y, bAppend, CPARTYGROUP_FORMATION_PRESENT, -1, -1);
    else if (m_bRightDragPending)
        pGroup->MoveToPoint(m_ptLastPress.x, m_ptLastPress.y, bAppend, pGame->m_nCurrentFormation,
                            2 * m_ptLastPress.x - pt.x, 2 * m_ptLastPress.y - pt.y);
    else
        pGroup->MoveToPoint(pt.x, pt.y, bAppend, pGame->m_nCurrentFormation, -1, -1);
}
