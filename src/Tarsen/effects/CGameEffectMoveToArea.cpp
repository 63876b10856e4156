#include "Tarsen/effects/CGameEffectMoveToArea.h"

#include "Tarsen/areas/CGameArea.h"
#include "Tarsen/creatures/CGameSprite.h"

LONG CGameEffectMoveToArea::ApplyEffect(CGameSprite* pSprite)
{
    if (pSprite->m_pArea != nullptr && pSprite->m_pArea->m_resRef == m_resource) {
        m_done = TRUE;
        return 1;
    }
    // Asked once: the transfer lists deliver the creature when the area loads, and a request on
    // every pass would queue it again each time.
    if (!m_bMoveRequested && pSprite->m_pArea != nullptr && !m_resource.IsEmpty()) {
        CString sArea;
        m_resource.GetResRefStr(sArea);
        m_bMoveRequested =
            pSprite->MoveToAreaAtPoint(sArea, POINT{m_sourceX, m_sourceY}, (SHORT)(m_param1 & 0xFFFF),
                                       (WORD)(m_param2 & 0xFFFF)) == CGameAIBase::ACTION_STATUS_COMPLETED;
    }
    if (pSprite->m_pArea != nullptr && pSprite->m_pArea->m_resRef == m_resource)
        m_done = TRUE;
    return 1;
}
