#include "Tarsen/areas/CGameTiledObject.h"

#include "sarnic/core/CByteReader.h"

namespace {

constexpr DWORD RECORD_FLAGS = 0x28;

} // namespace

void CGameTiledObject::ReadState(const BYTE* pRecord)
{
    m_dwFlags = CByteReader::U32At(pRecord + RECORD_FLAGS);
    m_nRequestedState = (m_dwFlags & FLAG_SECONDARY) != 0 ? STATE_SECONDARY : STATE_PRIMARY;
}

void CGameTiledObject::WriteState(CAreaFileRecord& record)
{
    record.SetU32(RECORD_FLAGS, m_dwFlags);
}

void CGameTiledObject::ToggleState()
{
    m_dwFlags ^= FLAG_SECONDARY;
    m_nRequestedState = (m_dwFlags & FLAG_SECONDARY) != 0 ? STATE_SECONDARY : STATE_PRIMARY;
}
