// CGameAnimationType3000.cpp — the family's construction over the base.
#include "Tarsen/animations/CGameAnimationType3000.h"

CGameAnimationType3000::CGameAnimationType3000(WORD nId, const BYTE* /*pColorRangeValues*/, WORD nDirection) : CGameAnimationType(nId)
{
    m_currentDirection = nDirection & 0x0F;
}
