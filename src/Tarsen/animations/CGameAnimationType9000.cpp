// CGameAnimationType9000.cpp — the family's construction over the base.
#include "Tarsen/animations/CGameAnimationType9000.h"

CGameAnimationType9000::CGameAnimationType9000(WORD nId, const BYTE* /*pColorRangeValues*/, WORD nDirection) : CGameAnimationType(nId)
{
    m_currentDirection = nDirection & 0x0F;
}
