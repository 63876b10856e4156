#include "Tarsen/creatures/CGameSprite.h"

CGameSprite::CGameSprite() : m_pLocalVariables(new CGameVariableArray(CGAMESPRITE_LOCAL_VARIABLES))
{
    m_objectType = TYPE_SPRITE;
}

CGameSprite::~CGameSprite()
{
    delete m_pLocalVariables;
}

void CGameSprite::SetAIObjectType(const CAIObjectType& typeAI, BOOL bLive, BOOL bStart)
{
    SetAIType(typeAI);
    if (bLive)
        m_liveTypeAI = typeAI;
    if (bStart)
        m_startTypeAI = typeAI;
}

BOOL CGameSprite::CanSeeInvisible()
{
    // Actions 8, 137 and 198 attack or cast at a target that may be invisible.
    const SHORT nAction = m_curAction.m_nActionId;
    return nAction == 8 || nAction == 137 || nAction == 198 || m_bSeeInvisible != 0;
}
