// SteppingAnimation.h — a stand-in animation whose sequences have a set number of frames, for
// creature tests that step sequences tick by tick: the frame counter runs 0 .. frames - 1,
// a new sequence starts at frame 0, and the frame steps are counted.
#pragma once
#include "support/WalkingAnimation.h"

class CSteppingAnimation : public CWalkingAnimation {
public:
    explicit CSteppingAnimation(WORD nId = 0x6000, SHORT nFrames = 4) : m_nFrames(nFrames) { m_id = nId; }

    WORD SetSequence(WORD nSequence) override
    {
        m_nFrame = 0;
        return CWalkingAnimation::SetSequence(nSequence);
    }
    BOOL IsBeginningOfSequence() override { return m_nFrame == 0; }
    BOOL IsEndOfSequence() override { return m_nFrame >= m_nFrames - 1; }
    SHORT GetCurrentFrame() override { return m_nFrame; }
    void IncrementFrame() override
    {
        ++m_nIncrements;
        m_nFrame = (SHORT)((m_nFrame + 1) % m_nFrames);
    }
    void DecrementFrame() override
    {
        ++m_nDecrements;
        m_nFrame = (SHORT)(m_nFrame > 0 ? m_nFrame - 1 : m_nFrames - 1);
    }
    BYTE GetListType() override { return m_nMoveType; }

    SHORT m_nFrames;
    SHORT m_nFrame = 0;
    int m_nIncrements = 0;
    int m_nDecrements = 0;
    BYTE m_nMoveType = 0;
};
