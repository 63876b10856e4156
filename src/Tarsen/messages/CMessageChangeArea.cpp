#include "Tarsen/messages/CMessageChangeArea.h"

#include "Tarsen/areas/CGameArea.h"
#include "Tarsen/creatures/CGameSprite.h"

CMessageChangeArea::CMessageChangeArea(CGameSprite* pSprite, LONG nSourceId, LONG nTargetId)
    : CMessage(nTargetId, nSourceId), m_sAreaName("NO_AREA"), m_pos(pSprite->m_pos)
{
    if (pSprite->GetArea() != nullptr)
        pSprite->GetArea()->m_resRef.GetResRefStr(m_sAreaName);
}

CString CMessageChangeArea::Describe() const
{
    CString sFields;
    sFields.Format("area %s at %d,%d", m_sAreaName.GetString(), m_pos.x, m_pos.y);
    return DescribeAs("CMessageChangeArea", sFields);
}
