// CGameAnimationType3000.h — the animation family of ids 0x3xxx.
// Until its art comes it keeps what every family shares: the base members, id and direction.
#pragma once
#include "Tarsen/animations/CGameAnimationType.h"

class CGameAnimationType3000 : public CGameAnimationType {
public:
    CGameAnimationType3000(WORD nId, const BYTE* pColorRangeValues, WORD nDirection);
};
