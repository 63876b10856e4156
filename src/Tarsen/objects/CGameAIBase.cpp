#include "Tarsen/objects/CGameAIBase.h"

#include <cstring>

#include "Tarsen/areas/CGameArea.h"
#include "Tarsen/effects/CGameEffect.h"

namespace {

constexpr SHORT CGAMEAIBASE_SIGHT_UNIT = 32;
constexpr SHORT CGAMEAIBASE_SHOUT_UNIT = 48;

constexpr BYTE X = CGAMEAIBASE_TERRAIN_BLOCKED;
constexpr BYTE P = CGAMEAIBASE_TERRAIN_PASSABLE;
// Codes 0, 10 and 13 block walking lines; 8, 12 and 14 block sight as well.
constexpr BYTE s_aTerrainTable[CGAMEAIBASE_TERRAIN_CODES] = {X, P, P, P, P, P, P, P, P, P, X, P, P, X, P, P};
constexpr BYTE s_aVisibleTerrainTable[CGAMEAIBASE_TERRAIN_CODES] = {X, P, P, P, P, P, P, P, X, P, X, P, X, X, X, P};

} // namespace

CGameAIBase::CGameAIBase()
{
    m_objectType = TYPE_AIBASE;
    for (int i = 0; i < CGAMEAIBASE_REMEMBERED_OBJECTS; ++i)
        if (i != REMEMBERED_NEVER_SET)
            m_rememberedObjects[i] = CAIObjectType::NOONE;
    memset(m_scriptName, 0, sizeof(m_scriptName));
}

CGameAIBase::~CGameAIBase() = default;

void CGameAIBase::AddEffect(CGameEffect* pEffect, BYTE nList, BOOL bNoSave, BOOL bImmediateApply)
{
    delete pEffect;
}

SHORT CGameAIBase::GetVisualRange()
{
    return m_pArea != nullptr ? (SHORT)(m_pArea->m_nSightRange * CGAMEAIBASE_SIGHT_UNIT) : 0;
}

SHORT CGameAIBase::GetShoutRange()
{
    return m_pArea != nullptr ? (SHORT)(m_pArea->m_nSightRange * CGAMEAIBASE_SHOUT_UNIT) : 0;
}

const BYTE* CGameAIBase::GetTerrainTable()
{
    return s_aTerrainTable;
}

const BYTE* CGameAIBase::GetVisibleTerrainTable()
{
    return s_aVisibleTerrainTable;
}

CString CGameAIBase::GetScriptNameText() const
{
    return CString(m_scriptName, (int)strnlen(m_scriptName, sizeof(m_scriptName)));
}
