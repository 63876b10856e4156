/*
 * Puts a creature at a point, either by setting its position or by moving it between areas.
 */
#include "Tarsen/messages/CMessageMoveToArea.h"

#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/areas/CGameArea.h"
#include "Tarsen/creatures/CGameSprite.h"
#include "Tarsen/game/COrvGame.h"

void CMessageMoveToArea::Run()
{
    CGameObject* pObject = HoldTarget();
    if (pObject == nullptr)
        return;
    if (pObject->GetObjectType() == CGameObject::TYPE_SPRITE) {
        CGameArea* pOwn = pObject->GetArea();
        if (pOwn != nullptr && pOwn->m_resRef == m_area) {
            // Same area: only the position changes, with no removal or re-adding.
            pObject->m_pos = POINT{m_x, m_y};
        } else if (CGameArea* pArea = g_pTarsenSarnic->GetObjectGame()->GetArea(m_area)) {
            // The base removal only: the creature stays in the object table.
            pObject->CGameObject::RemoveFromArea();
            // Added only after leaving the old area. The new one was looked up before the removal,
            // so a failed lookup never leaves the creature without an area.
            pObject->AddToArea(pArea, POINT{m_x, m_y}, 0, CGameObject::LIST_FRONT);
        }
    }
    ReleaseTarget();
}

CString CMessageMoveToArea::Describe() const
{
    CString sFields;
    sFields.Format("area %s x %d y %d", m_area.FormatResRef().GetString(), m_x, m_y);
    return DescribeAs("CMessageMoveToArea", sFields);
}
