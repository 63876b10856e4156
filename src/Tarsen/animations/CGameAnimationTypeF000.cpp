// CGameAnimationTypeF000.cpp — the family's construction over the base.
#include "Tarsen/animations/CGameAnimationTypeF000.h"

CGameAnimationTypeF000::CGameAnimationTypeF000(WORD nId, const BYTE* /*pColorRangeValues*/, WORD nDirection) : CGameAnimationType(nId)
{
    m_currentDirection = nDirection & 0x0F;
}
