// CGameAnimationTypeC000.cpp — the family's construction over the base.
#include "Tarsen/animations/CGameAnimationTypeC000.h"

CGameAnimationTypeC000::CGameAnimationTypeC000(WORD nId, const BYTE* /*pColorRangeValues*/, WORD nDirection) : CGameAnimationType(nId)
{
    m_currentDirection = nDirection & 0x0F;
}
