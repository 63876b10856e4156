// CGameAnimationType7000B.h — the animation family of ids 0x7xxx that CGameAnimationType7000A leaves.
// Until its art comes it keeps what every family shares: the base members, id and direction.
#pragma once
#include "Tarsen/animations/CGameAnimationType.h"

class CGameAnimationType7000B : public CGameAnimationType {
public:
    CGameAnimationType7000B(WORD nId, const BYTE* pColorRangeValues, WORD nDirection);
};
