// CGameAnimationType1000A.cpp — the family's construction over the base.
#include "Tarsen/animations/CGameAnimationType1000A.h"

CGameAnimationType1000A::CGameAnimationType1000A(WORD nId, const BYTE* /*pColorRangeValues*/, WORD nDirection) : CGameAnimationType(nId)
{
    m_currentDirection = nDirection & 0x0F;
}
