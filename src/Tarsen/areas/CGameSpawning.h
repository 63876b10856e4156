// CGameSpawning.h — a spawn point of an area: an invisible object that, while the party is
// near, unseen and at the right hours, brings a group of creatures scaled to the party's
// levels. It works on its copy of the area-file record and writes it back on save, the
// frequency grown by every spawn.
#pragma once
#include <vector>

#include "Tarsen/areas/CAreaRecordObject.h"

constexpr int CGAMESPAWNING_RECORD_BYTES = 200;
constexpr int CGAMESPAWNING_NAMES = 10;
constexpr WORD CGAMESPAWNING_MAX_FREQUENCY = 4369; // seconds; the frequency grows until it reaches it

class CGameSprite;

class CGameSpawning : public CAreaRecordObject {
public:
    CGameSpawning() : CAreaRecordObject(TYPE_SPAWNING) {}

    // The spawn check, on its update ticks: the party near and unseen, the hour, the
    // frequency and the chance; a spawn grows the frequency. FALSE always: the object has no
    // update of its own.
    BOOL ShouldUpdate(BOOL bActive, DWORD nTick) override;
    // Brings one group, its creatures turned toward pt; a level sum of 0 is the party's.
    void Spawn(const POINT& pt, DWORD nLevelSum);
    // A byte copy of its record with its state written back.
    std::vector<BYTE> Marshal();

    WORD m_nEnabled = 1;    // 0: off
    WORD m_nFrequency = 1;  // seconds, as saved; 0 counts as 1
    WORD m_nDayChance = 100;
    WORD m_nNightChance = 100;
    BYTE m_bSpawned = 0;    // it has spawned and waits for the area's spawned creatures to go
    int m_nSpawns = 0;      // groups asked of it
    POINT m_ptLastSpawn{-1, -1}; // the point the last group was asked to face

protected:
    void ReadState(const BYTE* pRecord) override;
    void WriteState(CAreaFileRecord& record) override;

private:
    // The party's level sum (32-bit: six members of level 50 give 300); the last member's
    // place and whether any stands within 800 pixels.
    DWORD SumPartyLevels(POINT* pptLast, BOOL* pbNear);
    BOOL IsActiveHour() const;
    // A creature of the kind, its lifespan and movement ranges from the record.
    CGameSprite* MakeCreature(WORD nKind);
};
