// CGameAnimationType5000B.cpp — the family's construction over the base.
#include "Tarsen/animations/CGameAnimationType5000B.h"

CGameAnimationType5000B::CGameAnimationType5000B(WORD nId, const BYTE* /*pColorRangeValues*/, WORD nDirection) : CGameAnimationType(nId)
{
    m_currentDirection = nDirection & 0x0F;
}
