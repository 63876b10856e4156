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
