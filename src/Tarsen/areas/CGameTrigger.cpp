#include "Tarsen/areas/CGameTrigger.h"

#include "sarnic/core/CByteReader.h"

namespace {

constexpr DWORD RECORD_FLAGS = 0x60;
constexpr DWORD RECORD_TRAPPED = 0x6C;
constexpr DWORD RECORD_TRAP_DETECTED = 0x6E;

} // namespace

void CGameTrigger::ReadState(const BYTE* pRecord)
{
    m_dwFlags = CByteReader::U32At(pRecord + RECORD_FLAGS);
    m_nTrapped = CByteReader::U16At(pRecord + RECORD_TRAPPED);
    m_nTrapDetected = CByteReader::U16At(pRecord + RECORD_TRAP_DETECTED);
}

void CGameTrigger::WriteState(CAreaFileRecord& record)
{
    record.SetU32(RECORD_FLAGS, m_dwFlags);
    record.SetU16(RECORD_TRAPPED, m_nTrapped);
    record.SetU16(RECORD_TRAP_DETECTED, m_nTrapDetected);
}
