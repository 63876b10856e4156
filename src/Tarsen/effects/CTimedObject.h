// CTimedObject.h — something an effect leaves running on a creature for a while (a
// countdown, a repeating hit): updated once a creature's tick until it finishes or expires.
#pragma once
#include "platform/WinTypes.h"

class CGameSprite;

class CTimedObject {
public:
    virtual ~CTimedObject() = default;
    // One tick on the creature; sets m_bFinished or m_bExpired when it is done.
    virtual void Update(CGameSprite* pSprite, LONG nArgument) = 0;

    DWORD m_bFinished = 0;
    DWORD m_bExpired = 0;
};
