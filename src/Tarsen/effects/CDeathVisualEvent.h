// CDeathVisualEvent.h — a corpse that darkens from white to grey 75 over 2 x (4..9) + 1
// updates after its sound and splash: the base of the burning and the electric deaths.
#pragma once
#include "Tarsen/effects/CEffectEvent.h"

constexpr BYTE CDEATHVISUALEVENT_LAST_GREY = 75;

class CDeathVisualEvent : public CEffectEvent {
public:
    SHORT m_nStepCounter = 0;
    DWORD m_nSteps = 0;   // completed steps
    BYTE m_nGrey = 255;
    BYTE m_nGreyStep = 0;

protected:
    // One step: the first plays the sound and the splash of that kind (1 fire, 2 electricity).
    void Step(CGameSprite* pSprite, LPCSTR pszSound, BYTE nSplashKind);
};
