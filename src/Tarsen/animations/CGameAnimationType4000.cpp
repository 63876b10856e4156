// CGameAnimationType4000.cpp — the family's construction over the base.
#include "Tarsen/animations/CGameAnimationType4000.h"

CGameAnimationType4000::CGameAnimationType4000(WORD nId, const BYTE* /*pColorRangeValues*/, WORD nDirection) : CGameAnimationType(nId)
{
    m_currentDirection = nDirection & 0x0F;
}
