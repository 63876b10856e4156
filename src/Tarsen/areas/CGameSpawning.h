// CGameSpawning.h — a spawn point of an area: its enabled word and the spawns asked of it.
// Choosing and placing the creatures comes with the spawn system.
#pragma once
#include "Tarsen/areas/CAreaRecordObject.h"

class CGameSpawning : public CAreaRecordObject {
public:
    CGameSpawning() : CAreaRecordObject(TYPE_SPAWNING) {}

    // Fires the spawn point at the point.
    // FIXME: the creatures it brings come with the spawn system; until then a fire is
    // only counted.
    void Spawn(const POINT& pt, BOOL bFlag);

    WORD m_nEnabled = 1; // 0: off
    int m_nSpawns = 0;   // fires asked of it
    POINT m_ptLastSpawn{-1, -1};

protected:
    void ReadState(const BYTE* pRecord) override;
    void WriteState(CAreaFileRecord& record) override;
};
