#include "Tarsen/effects/CGameEffectBase.h"

#include <cstring>

CGameEffectBase::CGameEffectBase()
{
    memcpy(m_signature, "EFF V2.0", sizeof(m_signature));
    memset(m_variableName, 0, sizeof(m_variableName));
}
