// CGameAnimationTypeD000.cpp — the family's construction over the base.
#include "Tarsen/animations/CGameAnimationTypeD000.h"

CGameAnimationTypeD000::CGameAnimationTypeD000(WORD nId, const BYTE* /*pColorRangeValues*/, WORD nDirection) : CGameAnimationType(nId)
{
    m_currentDirection = nDirection & 0x0F;
}
