// CVoice.h — one sound now sounding, in the mixer's voice list: the sound it plays, or,
// once a fire-and-forget sound's object is gone, the buffer that sound handed over.
// Used only under the mixer lock.
#pragma once
#include <climits>

#include "platform/DirectSound.h"
#include "platform/WinTypes.h"

class CSound;

class CVoice {
public:
    // Copies the sound's channel and priority.
    explicit CVoice(CSound* pSound);
    // Releases the sound's buffer (and clears the sound's pointer) while the sound is
    // attached, else the buffer handed over.
    ~CVoice();
    CVoice(const CVoice&) = delete;
    CVoice& operator=(const CVoice&) = delete;

    BOOL IsPlaying() const;
    // The attached sound's, else the copies.
    int GetChannel() const;
    int GetPriority() const;
    // Forgets the sound and keeps its buffer (the sound's pointer is cleared).
    void TakeBuffer();

    CSound* m_pSound = nullptr;
    IDirectSoundBuffer* m_pSoundBuffer = nullptr;
    int m_nChannel = -1;
    int m_nPriority = INT_MAX;
};
