// CGameAnimationType7000A.h — the animation family of ids 0x7xxx.
// Until its art comes it keeps what every family shares: the base members, id and direction.
#pragma once
#include "Tarsen/animations/CGameAnimationType.h"

class CGameAnimationType7000A : public CGameAnimationType {
public:
    CGameAnimationType7000A(WORD nId, const BYTE* pColorRangeValues, WORD nDirection);
    // Whether the id's member belongs to this family rather than to CGameAnimationType7000B.
    static bool IsType(WORD nId);
};
