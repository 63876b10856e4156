// CGameAnimationType8000.cpp — the family's construction over the base.
#include "Tarsen/animations/CGameAnimationType8000.h"

CGameAnimationType8000::CGameAnimationType8000(WORD nId, const BYTE* /*pColorRangeValues*/, WORD nDirection) : CGameAnimationType(nId)
{
    m_currentDirection = nDirection & 0x0F;
}
