// CColorPulseEvent.h — a colour effect over the whole creature that moves in a straight line
// towards its target colour, one step an update; with the restore flag the creature's colour
// effects are cleared at the end.
#pragma once
#include "Tarsen/effects/CEffectEvent.h"

class CColorPulseEvent : public CEffectEvent {
public:
    void Process(CGameSprite* pSprite, LONG nElapsed) override;
    CEffectEvent* Copy() const override { return new CColorPulseEvent(*this); }

    DWORD m_nSteps = 0;     // completed
    WORD m_nNumSteps = 1;   // 0 is taken as 1
    DWORD m_bRestore = 0;
    BYTE m_aTarget[3] = {}; // red, green, blue
    BYTE m_aCurrent[3] = {};
    BYTE m_aChange[3] = {};
    BYTE m_nKind = 1;       // the animation's colour-effect kind, 0-3

private:
    COLORREF Current() const;
    void FirstStep(CGameSprite* pSprite);
};
