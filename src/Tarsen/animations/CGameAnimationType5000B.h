// CGameAnimationType5000B.h — the animation family of ids 0x5xxx and 0x6xxx that the first character family leaves.
// Until its art comes it keeps what every family shares: the base members, id and direction.
#pragma once
#include "Tarsen/animations/CGameAnimationType.h"

class CGameAnimationType5000B : public CGameAnimationType {
public:
    CGameAnimationType5000B(WORD nId, const BYTE* pColorRangeValues, WORD nDirection);
};
