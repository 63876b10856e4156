// CGameAnimationTypeA000.cpp — the family's construction over the base.
#include "Tarsen/animations/CGameAnimationTypeA000.h"

CGameAnimationTypeA000::CGameAnimationTypeA000(WORD nId, const BYTE* /*pColorRangeValues*/, WORD nDirection) : CGameAnimationType(nId)
{
    m_currentDirection = nDirection & 0x0F;
}
