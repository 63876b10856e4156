// CGameAnimationType2000.cpp — the family's construction over the base.
#include "Tarsen/animations/CGameAnimationType2000.h"

CGameAnimationType2000::CGameAnimationType2000(WORD nId, const BYTE* /*pColorRangeValues*/, WORD nDirection) : CGameAnimationType(nId)
{
    m_currentDirection = nDirection & 0x0F;
}
