// CGameAreaSummon.h — the SUMMON effect aimed at an area object (a door, a container or a
// trigger region): the effect's creature is made, stands on the open cell nearest the
// effect's point in the object's area, arrives with the summoning flash on every machine and
// leaves when the summoning runs out.
#pragma once
#include "platform/WinTypes.h"

class CGameAIBase;
class CGameEffect;

// The opcodes, timing and projectile of a summoning.
constexpr DWORD SUMMON_OPCODE = 67;
constexpr WORD SUMMON_UNSUMMON_OPCODE = 68;
constexpr DWORD SUMMON_TIMING_PERMANENT = 1;
constexpr BYTE SUMMON_TIMING_DELAYED_UNSUMMON = 4;
constexpr WORD SUMMON_PROJECTILE = 144;

// TRUE when the creature was placed. A creature that cannot be made, taken or placed is
// deleted again; the effect stays the caller's.
BOOL SummonFromEffect(CGameAIBase& summoner, const CGameEffect& effect);
