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

    // nPass: the mixer's list pass under way (0 outside one). Within one pass a voice's
    // device is asked once: a voice that ends meanwhile is seen at the next pass.
    BOOL IsPlaying(DWORD nPass = 0) const;
    // A buffer started again is asked again, in the same pass too.
    void ForgetStatus() const { m_nSeenPass = 0; }
    // The attached sound's, else the copies.
    int GetChannel() const;
    int GetPriority() const;
    // Forgets the sound and keeps its buffer (the sound's pointer is cleared).
    void TakeBuffer();

    CSound* m_pSound = nullptr;
    IDirectSoundBuffer* m_pSoundBuffer = nullptr;
    int m_nChannel = -1;
    int m_nPriority = INT_MAX;

private:
    mutable DWORD m_nSeenPass = 0;
    mutable const IDirectSoundBuffer* m_pSeenBuffer = nullptr;
    mutable BOOL m_bSeenPlaying = FALSE;
};
