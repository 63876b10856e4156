// CGameAnimationType7000B.cpp — the family's construction over the base.
#include "Tarsen/animations/CGameAnimationType7000B.h"

CGameAnimationType7000B::CGameAnimationType7000B(WORD nId, const BYTE* /*pColorRangeValues*/, WORD nDirection) : CGameAnimationType(nId)
{
    m_currentDirection = nDirection & 0x0F;
}
