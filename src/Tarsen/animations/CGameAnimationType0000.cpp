// CGameAnimationType0000.cpp — the family's construction over the base.
#include "Tarsen/animations/CGameAnimationType0000.h"

CGameAnimationType0000::CGameAnimationType0000(WORD nId, const BYTE* /*pColorRangeValues*/, WORD nDirection) : CGameAnimationType(nId)
{
    m_currentDirection = nDirection & 0x0F;
}
