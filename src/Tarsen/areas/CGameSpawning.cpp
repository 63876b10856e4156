#include "Tarsen/areas/CGameSpawning.h"

#include "sarnic/core/CByteReader.h"

namespace {

constexpr DWORD RECORD_ENABLED = 0x86;

} // namespace

void CGameSpawning::ReadState(const BYTE* pRecord)
{
    m_nEnabled = CByteReader::U16At(pRecord + RECORD_ENABLED);
}

void CGameSpawning::WriteState(CAreaFileRecord& record)
{
    record.SetU16(RECORD_ENABLED, m_nEnabled);
}

void CGameSpawning::Spawn(const POINT& pt, BOOL bFlag)
{
    ++m_nSpawns;
    m_ptLastSpawn = pt;
}
