// CGameAnimationType1000B.cpp — the family's construction over the base.
#include "Tarsen/animations/CGameAnimationType1000B.h"

CGameAnimationType1000B::CGameAnimationType1000B(WORD nId, const BYTE* /*pColorRangeValues*/, WORD nDirection) : CGameAnimationType(nId)
{
    m_currentDirection = nDirection & 0x0F;
}
