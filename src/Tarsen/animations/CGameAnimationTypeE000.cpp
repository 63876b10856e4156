// CGameAnimationTypeE000.cpp — the family's construction over the base.
#include "Tarsen/animations/CGameAnimationTypeE000.h"

CGameAnimationTypeE000::CGameAnimationTypeE000(WORD nId, const BYTE* /*pColorRangeValues*/, WORD nDirection) : CGameAnimationType(nId)
{
    m_currentDirection = nDirection & 0x0F;
}
