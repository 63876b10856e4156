// The creature-creation actions: a creature built from a creature file joins the acting
// object's area on a search-map cell, snapped to the cell's top-left pixel, and is entered
// in the area's name table. Nothing joins the area when the file is missing or builds no
// creature.
#include "Tarsen/objects/CGameAIBase.h"

#include <algorithm>
#include <cstring>

#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/areas/CGameArea.h"
#include "Tarsen/creatures/CGameSprite.h"
#include "Tarsen/game/COrvGame.h"
#include "Tarsen/objects/CGameObjectArray.h"

namespace {

// A creature of the file, entered in the object table and standing on the cell of pos (the
// nearest cell it fits on unless bExact) of the actor's area; null when none can be made.
CGameSprite* MakeCreature(CGameAIBase& actor, COrvGame& game, const CString& sResRef, POINT pos, SHORT nFacing,
                          BOOL bExact)
{
    CGameArea* pArea = actor.GetArea();
    if (pArea == nullptr)
        return nullptr;
    if (pos.x == -1 && pos.y == -1)
        actor.GetPos(pos);
    CGameSprite* pSprite = CGameSprite::CreateFromResource(CResRef(sResRef), pos.x, pos.y, nFacing);
    if (pSprite == nullptr)
        return nullptr;
    pSprite->m_resRef = CResRef(sResRef);
    POINT cell{pos.x / CGAMEAREA_CELL_WIDTH, pos.y / CGAMEAREA_CELL_HEIGHT};
    if (!bExact)
        cell = pArea->m_search.GetNearestOpenSquare(cell, actor.GetTerrainTable(), pSprite->GetPersonalSpace(), -1);
    pSprite->AddToArea(pArea, POINT{cell.x * CGAMEAREA_CELL_WIDTH, cell.y * CGAMEAREA_CELL_HEIGHT}, 0,
                       CGameObject::LIST_FRONT);
    return pSprite;
}

// A creature without a script name has nothing to be found by.
void EnterName(CGameArea* pArea, CGameSprite* pSprite)
{
    if (pSprite->GetScriptNameText().IsEmpty())
        return;
    pArea->GetObjectNameTable()->SetValue(pSprite->GetScriptNameText(), pSprite->GetId());
}

} // namespace

SHORT CGameAIBase::CreateCreatureAction()
{
    COrvGame* pGame = Game();
    if (pGame == nullptr)
        return ACTION_STATUS_FAILED;
    CGameSprite* pSprite = MakeCreature(*this, *pGame, m_curAction.m_sParam1, m_curAction.m_ptTarget,
                                        (SHORT)m_curAction.m_nParam1,
                                        m_curAction.m_nActionId == ACTION_CREATE_CREATURE_EXACT);
    if (pSprite == nullptr)
        return ACTION_STATUS_FAILED;
    if (!m_curAction.m_sParam2.IsEmpty()) {
        memset(pSprite->GetScriptName(), 0, CGAMEAIBASE_SCRIPT_NAME_LENGTH);
        memcpy(pSprite->GetScriptName(), m_curAction.m_sParam2.GetString(),
               std::min<size_t>(CGAMEAIBASE_SCRIPT_NAME_LENGTH, (size_t)m_curAction.m_sParam2.GetLength()));
    }
    EnterName(m_pArea, pSprite);
    // Object 51 of the same response names the creature just made.
    SetRememberedObject12(pSprite->GetAIType());
    return ACTION_STATUS_COMPLETED;
}

SHORT CGameAIBase::CreateCreatureAtObjectAction(CGameObject* pTarget)
{
    COrvGame* pGame = Game();
    if (pTarget == nullptr || pGame == nullptr)
        return ACTION_STATUS_FAILED;
    CGameSprite* pSprite =
        MakeCreature(*this, *pGame, m_curAction.m_sParam1, pTarget->m_pos, (SHORT)m_curAction.m_nParam1, FALSE);
    if (pSprite == nullptr)
        return ACTION_STATUS_FAILED;
    EnterName(m_pArea, pSprite);
    return ACTION_STATUS_COMPLETED;
}
