#include "Tarsen/areas/CGameStatic.h"

#include "sarnic/core/CByteReader.h"

namespace {

constexpr DWORD RECORD_FLAGS = 0x34;

} // namespace

void CGameStatic::ReadState(const BYTE* pRecord)
{
    m_dwFlags = CByteReader::U32At(pRecord + RECORD_FLAGS);
}

void CGameStatic::WriteState(CAreaFileRecord& record)
{
    record.SetU32(RECORD_FLAGS, m_dwFlags);
}
