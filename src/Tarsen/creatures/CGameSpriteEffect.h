// CGameSpriteEffect.h — a short-lived piece that flies, falls and bounces (a chunk of a creature
// that bursts, debris of a spell), drawn with a creature animation. It ticks on the update
// thread, draws on the main thread, is never saved (but lets the game save) and deletes itself
// when it is done.
#pragma once
#include <memory>

#include "Tarsen/objects/CGameObject.h"
#include "sarnic/res/CResRef.h"
#include "sarnic/sound/CSound.h"

class CGameAnimationType;
class CVidMode;

// Terrain codes 0, 10 and 13 stop the transient pieces; a piece landing on 12 ends there.
extern const BYTE CGAMESPRITEEFFECT_TERRAIN_TABLE[16];
constexpr BYTE CGAMESPRITEEFFECT_IMPASSABLE = 255;
constexpr BYTE CGAMESPRITEEFFECT_TERRAIN_ENDS = 12;
constexpr int CGAMESPRITEEFFECT_SOUND_CHANNEL = 14;
constexpr DWORD CGAMESPRITEEFFECT_BLIT_FLAGS = 0x30000;

// One piece drawn at its place, clipped to the view; nothing while its tile is not seen now.
// Blit flags 0x30000, translucency 0.
void RenderTransientPiece(CGameObject& piece, CGameAnimationType& animation, CGameArea* pArea, CVidMode* pVidMode,
                          int nSurface, BOOL bOutOfSight, BOOL bDither);

class CGameSpriteEffect : public CGameObject {
public:
    // Made, registered in the object table and placed in the area's front list at pos, its
    // height above the ground nStartOffset (negative upwards). Null when the table refuses it:
    // nothing is left behind.
    static CGameSpriteEffect* Create(WORD nAnimationId, const BYTE* pColors, const CResRef& sound, CGameArea* pArea,
                                     const POINT& pos, const POINT& velocity, LONG nStartOffset, LONG nVerticalSpeed,
                                     BYTE nLifetime, BYTE nFadeLimit);
    ~CGameSpriteEffect() override;

    // Gravity, landing and bouncing, walls, then a frame of the animation.
    void AIUpdate() override;
    BOOL CanSaveGame(DWORD& nStrref) override;
    // Leaves the area and the object table and destroys itself.
    void RemoveFromArea() override;
    void Render(CGameArea* pArea, CVidMode* pVidMode, int nSurface) override;

    std::unique_ptr<CGameAnimationType> m_animation;
    BYTE m_terrainTable[16];
    BOOL m_bMoving = TRUE;
    POINT m_velocity{0, 0};
    LONG m_nVerticalSpeed = 0;
    BYTE m_nBouncesLeft = 3;
    BYTE m_nLifetime = 0;
    BYTE m_nFadeLimit = 0;
    CSound m_sound;
    DWORD m_nSoundsDue = 0; // bounces that asked for the sound

private:
    CGameSpriteEffect(WORD nAnimationId, const BYTE* pColors, const CResRef& sound, const POINT& velocity,
                      LONG nVerticalSpeed, BYTE nLifetime, BYTE nFadeLimit);
};
