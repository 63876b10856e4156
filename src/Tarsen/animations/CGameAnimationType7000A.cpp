// CGameAnimationType7000A.cpp — the family's construction over the base.
#include "Tarsen/animations/CGameAnimationType7000A.h"

CGameAnimationType7000A::CGameAnimationType7000A(WORD nId, const BYTE* /*pColorRangeValues*/, WORD nDirection) : CGameAnimationType(nId)
{
    m_currentDirection = nDirection & 0x0F;
}

bool CGameAnimationType7000A::IsType(WORD nId)
{
    const int n = (nId >> 8) & 0x0F;
    const int m = nId & 0x0F;
    // The first member digit of each class that this family draws; -1: none of them.
    static const int s_anFirstMember[16] = {2, 2, 4, 0, 3, 2, -1, 3, -1, 5, 5, 6, 2, -1, 2, 0};
    return s_anFirstMember[n] >= 0 && m >= s_anFirstMember[n];
}
