// VelkaraCProjectileSequence.h — an animation played in place at a point: from
// a random or the first sequence, through one sequence or all of them, one
// sequence repeated a number of frames when asked. While its sound outlasts the
// animation it stays hidden; it goes once the sound has stopped. Effects it
// carries reach the target it is fired at. Update thread, but for the base's
// Render.
#pragma once
#include "Tarsen/animations/CRenderFlags.h"
#include "Tarsen/projectiles/VelkaraCProjectileBAM.h"

constexpr LONG VELKARACPROJECTILESEQUENCE_HIGH = 100;

class VelkaraCProjectileSequence : public VelkaraCProjectileBAM {
public:
    VelkaraCProjectileSequence(const CResRef& animation, const CRenderFlags& renderFlags);

    // Delivers, picks the sequence and stands at (x, y) (100 pixels higher with
    // itsHighFlag).
    void Fire(CGameArea* pArea, LONG nSourceId, LONG nTargetId, LONG x, LONG y, LONG nHeight, LONG nReserved) override;
    void AIUpdate() override;

    BYTE itsHighFlag = 0;
    BYTE itsLoopingSequenceFlag = 0;
    LONG itsLoopSequence = 0;
    LONG itsLoopCount = 0;
    BYTE itsPickRandomSequenceFlag = 1;
    BYTE itsDestroyOnEndOfSequenceFlag = 1;

protected:
    // Whether its sound still plays (the end waits for it).
    virtual BOOL IsSoundStillPlaying() { return m_sound.IsSoundPlaying(); }
};
