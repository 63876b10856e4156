// The area's spawn settings: built from its spawn INI at load, checked on every tick and
// forced on entry and exit.
#include "Tarsen/areas/CGameArea.h"

#include "Tarsen/areas/CSpawnFile.h"

void CGameArea::LoadSpawnFile()
{
    m_pSpawnFile = std::make_unique<CSpawnFile>();
    m_pSpawnFile->Load(m_spawnIni);
}

LONG CGameArea::CheckSpawn()
{
    return m_pSpawnFile != nullptr ? m_pSpawnFile->CheckSpawn(this) : 0;
}

LONG CGameArea::CheckExitSpawn()
{
    return m_pSpawnFile != nullptr ? m_pSpawnFile->CheckExitSpawn(this) : 0;
}

LONG CGameArea::CheckEnterSpawn()
{
    return m_pSpawnFile != nullptr ? m_pSpawnFile->CheckEnterSpawn(this) : 0;
}

BOOL CGameArea::IsPointVisible(const POINT& pt) const
{
    const LONG vx = pt.x / CVISIBILITY_CELL;
    const LONG vy = pt.y / CVISIBILITY_CELL;
    if (pt.x < 0 || pt.y < 0 || vx >= m_visibility.m_nWidth || vy >= m_visibility.m_nHeight)
        return FALSE;
    return m_visibility.IsTileVisible(vy * m_visibility.m_nWidth + vx);
}
