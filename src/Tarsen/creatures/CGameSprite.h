// CGameSprite.h — a creature. For now the state other parts of the game read and write,
// kept as plain members; loading, movement, drawing, equipment and the creature's own AI
// come with the creatures themselves.
#pragma once
#include "Tarsen/creatures/CGameSpriteFootprint.h"
#include "Tarsen/objects/CGameObject.h"

// Derived-state flags.
constexpr DWORD CGAMESPRITE_STATE_DEAD = 0x800;

class CGameSprite : public CGameObject {
public:
    CGameSprite() { m_objectType = TYPE_SPRITE; }

    // TRUE while it is not dead.
    BOOL IsActive() const { return (m_derivedStateFlags & CGAMESPRITE_STATE_DEAD) == 0; }
    // Sets its own selector and, by the flags, the two copies its record keeps.
    void SetAIObjectType(const CAIObjectType& typeAI, BOOL bLive, BOOL bStart);

    CAIObjectType m_liveTypeAI;   // the copies whose allegiances are compared
    CAIObjectType m_startTypeAI;
    CGameSpriteFootprint m_footprint;
    DWORD m_derivedStateFlags = 0;
    BYTE m_bSpeaking = 0;
    BYTE m_bHostControlled = 0;   // the host runs it for a player
    BYTE m_bHidden = 0;
    SHORT m_nHitPoints = 0;
    SHORT m_nFacing = 0;          // 0-15: 0 down the screen, 4 left, 8 up, 12 right
    DWORD m_nExperience = 0;
    DWORD m_nNameStrref = (DWORD)-1;
};
