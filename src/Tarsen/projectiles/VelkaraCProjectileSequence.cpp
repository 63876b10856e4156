/*
 * Plays an animation at a fixed point and removes itself when both the animation and its sound are
 * over. Fire delivers the effects, chooses the starting sequence and enters the object in the
 * game's array and the area. AIUpdate then moves the cell on frame by frame, repeating, changing
 * sequence or ending as the flags say.
 */
#include "Tarsen/projectiles/VelkaraCProjectileSequence.h"

#include "Include/TarsenGlobals.h"
#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/game/COrvGame.h"
#include "Tarsen/objects/CGameObjectArray.h"
#include "platform/Random.h"
#include "sarnic/core/SnUtil.h"

VelkaraCProjectileSequence::VelkaraCProjectileSequence(const CResRef& animation, const CRenderFlags& renderFlags)
    : VelkaraCProjectileBAM(animation)
{
    itsShadowFlag = 0;
    itsNumDirections = 1;
    m_bUseSourceHeight = 0;
    itsFollowTerrainFlag = 0;
    itsRenderFlags = renderFlags;
}

void VelkaraCProjectileSequence::Fire(CGameArea* pArea, LONG nSourceId, LONG nTargetId, LONG x, LONG y, LONG, LONG)
{
    // Random choice and destruction at the end are both on by default, so whoever turns looping on
    // must turn both off first.
    if (itsLoopingSequenceFlag != 0) {
        SN_ASSERT(!(itsLoopingSequenceFlag && itsPickRandomSequenceFlag),
                  "!(itsLoopingSequenceFlag && itsPickRandomSequenceFlag)");
        SN_ASSERT(!(itsLoopingSequenceFlag && itsDestroyOnEndOfSequenceFlag),
                  "!(itsLoopingSequenceFlag && itsDestroyOnEndOfSequenceFlag)");
    }
    m_sourceId = nSourceId;
    m_pProjectileArea = pArea;
    // Its effects go to the target it is fired at, stored before the delivery.
    m_targetId = nTargetId;
    // Comes before the exits below, so the delivery is attempted even when the animation cannot be
    // placed.
    if (!m_aEffects.empty())
        DeliverEffects();
    COrvGame* pGame = g_pTarsenSarnic != nullptr ? g_pTarsenSarnic->GetObjectGame() : nullptr;
    if (pGame == nullptr || pArea == nullptr) {
        delete this;
        return;
    }
    const BYTE nSequences = itsVidCell != nullptr ? itsVidCell->GetNumberSequences(FALSE) : 0;
    // With 3 sequences the pick is 0, 1 or 2. With one or none the remainder is not taken, which
    // also avoids dividing by 0.
    const WORD nSequence = itsPickRandomSequenceFlag != 0 && nSequences > 1 ? (WORD)(CrtRand() % nSequences) : (WORD)0;
    if (itsVidCell != nullptr)
        itsVidCell->SequenceSet(nSequence);
    const POINT pt{x, itsHighFlag != 0 ? y - VELKARACPROJECTILESEQUENCE_HIGH : y + 1};
    // If the array does not take the object, nothing else will free it, so it deletes itself. The
    // caller must not use its pointer after Fire.
    if (pGame->GetObjectArray().Add(&m_id, this, -1) != CGameObjectArray::SUCCESS) {
        delete this;
        return;
    }
    AddToArea(pArea, pt, 0, LIST_FRONT);
    m_ptTarget = pt;
    PlaySound(m_travelSound, m_bTravelLoop, FALSE);
}

void VelkaraCProjectileSequence::AIUpdate()
{
    if (itsVidCell == nullptr) {
        RemoveSelf();
        return;
    }
    CVidCell& cell = *itsVidCell;
    if (!cell.IsEndOfSequence(FALSE))
        cell.FrameAdvance();
    // The count drops once a tick, not once a pass. While it lasts, a sequence that reaches its
    // end is rewound here, before the end test below can see it.
    if (itsLoopingSequenceFlag != 0 && cell.m_nCurrentSequence == (WORD)itsLoopSequence && itsLoopCount > 0) {
        --itsLoopCount;
        if (cell.IsEndOfSequence(FALSE))
            cell.FrameSet(0);
    }
    if (cell.IsEndOfSequence(FALSE)) {
        const BYTE nSequences = cell.GetNumberSequences(FALSE);
        // With 3 sequences, number 2 is the last: 2 + 1 >= 3 ends the animation, while number 1
        // moves on to 2.
        if (itsDestroyOnEndOfSequenceFlag != 0 || cell.m_nCurrentSequence + 1 >= nSequences) {
            if (IsSoundStillPlaying()) {
                // The cell stays at its end, so each later tick comes back here until the sound
                // has stopped.
                itsVisibleFlag = 0;
            } else {
                RemoveSelf();
                return;
            }
        } else {
            cell.SequenceSet((WORD)(cell.m_nCurrentSequence + 1));
            cell.FrameSet(0);
        }
    }
    m_sound.SetPosition(m_pos.x, m_pos.y, m_posZ);
}
