// CVisualEffectComponent.h — one animation carried by a visual-effect object: what the carrier
// reads and changes each tick (frame rate, loop, lifetime, offset and facing, the kill and
// finished marks). Built from a component record by the visual-effect code; until that code
// lands a carrier takes components its creator makes.
#pragma once
#include "Tarsen/objects/CGameObject.h"
#include "sarnic/video/CVidCell.h"

class CVisualEffectComponent : public CGameObject {
public:
    static constexpr DWORD FLAG_KILL = 0x20;
    static constexpr BYTE ORIENT_TO_DESTINATION = 0x1;
    static constexpr BYTE ORIENT_FIXED = 0x2;

    CVisualEffectComponent() { m_objectType = TYPE_NONE; }

    CVidCell m_animation;
    CVidCell m_animation2;
    BOOL m_bSecondAnimation = FALSE;
    DWORD m_nFrameRate = 15; // frames in 30 ticks
    BOOL m_bLoop = FALSE;
    DWORD m_nLifetime = 0;   // ticks; 0 none
    POINT m_offset{0, 0};
    BOOL m_bRotateOffset = FALSE;
    BYTE m_nOrientation = 0;
    SHORT m_nDefaultDirection = 0;
    SHORT m_nDirection = 0;
    BOOL m_bShareHeight = FALSE;
    DWORD m_dwFlags = 0;
    BOOL m_bFinished = FALSE;
};
