#include "Tarsen/creatures/CGameSprite.h"

void CGameSprite::SetAIObjectType(const CAIObjectType& typeAI, BOOL bLive, BOOL bStart)
{
    SetAIType(typeAI);
    if (bLive)
        m_liveTypeAI = typeAI;
    if (bStart)
        m_startTypeAI = typeAI;
}
