/*
 * Runs the whole life inside Fire, so callers must not use the pointer afterwards.
 */
#include "Tarsen/projectiles/CProjectileDefault.h"

void CProjectileDefault::Fire(CGameArea* pArea, LONG nSourceId, LONG nTargetId, LONG, LONG, LONG, LONG)
{
    m_pProjectileArea = pArea;
    m_sourceId = nSourceId;
    m_targetId = nTargetId;
    m_callerId = -1;
    OnArrival();
    delete this;
}
