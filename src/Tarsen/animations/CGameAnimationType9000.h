// CGameAnimationType9000.h — the animation family of ids 0x9xxx.
// Until its art comes it keeps what every family shares: the base members, id and direction.
#pragma once
#include "Tarsen/animations/CGameAnimationType.h"

class CGameAnimationType9000 : public CGameAnimationType {
public:
    CGameAnimationType9000(WORD nId, const BYTE* pColorRangeValues, WORD nDirection);
};
