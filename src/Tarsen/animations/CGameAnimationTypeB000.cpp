// CGameAnimationTypeB000.cpp — the family's construction over the base.
#include "Tarsen/animations/CGameAnimationTypeB000.h"

CGameAnimationTypeB000::CGameAnimationTypeB000(WORD nId, const BYTE* /*pColorRangeValues*/, WORD nDirection) : CGameAnimationType(nId)
{
    m_currentDirection = nDirection & 0x0F;
}
