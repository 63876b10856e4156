#include "Tarsen/areas/CGameDoor.h"

#include "sarnic/core/CByteReader.h"

namespace {

constexpr DWORD RECORD_FLAGS = 0x28;
constexpr DWORD RECORD_TRAPPED = 0x70;
constexpr DWORD RECORD_TRAP_DETECTED = 0x72;

int64_t ScaledDistanceSquared(const POINT& a, const POINT& b)
{
    const int64_t dx = (int64_t)a.x - b.x;
    const int64_t dy = ((int64_t)a.y - b.y) * 4 / 3;
    return dx * dx + dy * dy;
}

} // namespace

void CGameDoor::ReadState(const BYTE* pRecord)
{
    m_dwFlags = CByteReader::U32At(pRecord + RECORD_FLAGS);
    m_nTrapped = CByteReader::U16At(pRecord + RECORD_TRAPPED);
    m_nTrapDetected = CByteReader::U16At(pRecord + RECORD_TRAP_DETECTED);
}

void CGameDoor::WriteState(CAreaFileRecord& record)
{
    record.SetU32(RECORD_FLAGS, m_dwFlags);
    record.SetU16(RECORD_TRAPPED, m_nTrapped);
    record.SetU16(RECORD_TRAP_DETECTED, m_nTrapDetected);
}

void CGameDoor::ToggleDoor(const CAIObjectType& opener, BOOL bOpenerIsNotCreature)
{
    if (!IsOpen() && IsLocked())
        return;
    m_dwFlags ^= FLAG_OPEN;
}

void CGameDoor::SetDoorState(BYTE nOpen, DWORD dwFlags, WORD nTrapped, WORD nTrapDetected)
{
    m_dwFlags = (dwFlags & ~FLAG_OPEN) | (nOpen != 0 ? FLAG_OPEN : 0);
    m_nTrapped = nTrapped;
    m_nTrapDetected = nTrapDetected;
}

POINT CGameDoor::GetNearestUsePoint(const POINT& pt) const
{
    return ScaledDistanceSquared(pt, m_aUsePoints[1]) < ScaledDistanceSquared(pt, m_aUsePoints[0]) ? m_aUsePoints[1]
                                                                                                   : m_aUsePoints[0];
}
