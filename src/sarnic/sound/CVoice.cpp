/*
 * Tracks which object holds a playing buffer: the attached sound, or the voice itself after
 * TakeBuffer. The constructor raises the sound's m_nVoices, and either TakeBuffer or the
 * destructor lowers it, once. Channel and priority are read from the sound while it is attached,
 * and from the voice's copies afterwards.
 */
#include "sarnic/sound/CVoice.h"

#include "sarnic/core/SnUtil.h"
#include "sarnic/sound/CSound.h"

CVoice::CVoice(CSound* pSound) : m_pSound(pSound)
{
    if (pSound != nullptr) {
        m_nChannel = pSound->m_nChannel;
        m_nPriority = pSound->m_nPriority;
        ++pSound->m_nVoices;
    }
}

CVoice::~CVoice()
{
    if (m_pSound != nullptr) {
        --m_pSound->m_nVoices;
        m_pSound->ReleaseBuffer();
    } else if (m_pSoundBuffer != nullptr) {
        m_pSoundBuffer->Release();
        m_pSoundBuffer = nullptr;
    }
}

BOOL CVoice::IsPlaying(DWORD nPass) const
{
    IDirectSoundBuffer* pBuffer = m_pSound != nullptr ? m_pSound->m_pSoundBuffer : m_pSoundBuffer;
    if (pBuffer == nullptr) {
        // A voice whose sound lost its buffer plays nothing; one with neither is our fault.
        if (m_pSound == nullptr)
            SnAssert(__LINE__, "SnSound", "m_pSoundBuffer != NULL", nullptr);
        return FALSE;
    }
    // Pass 0 never matches, so a call outside a pass asks the device; the buffer comparison stops
    // an old answer from serving a different buffer.
    if (nPass != 0 && nPass == m_nSeenPass && pBuffer == m_pSeenBuffer)
        return m_bSeenPlaying;
    DWORD dwStatus = 0;
    const BOOL bPlaying = pBuffer->GetStatus(&dwStatus) >= 0 && (dwStatus & DSBSTATUS_PLAYING) != 0;
    m_nSeenPass = nPass;
    m_pSeenBuffer = pBuffer;
    m_bSeenPlaying = bPlaying;
    return bPlaying;
}

int CVoice::GetChannel() const
{
    return m_pSound != nullptr ? m_pSound->m_nChannel : m_nChannel;
}

int CVoice::GetPriority() const
{
    return m_pSound != nullptr ? m_pSound->m_nPriority : m_nPriority;
}

void CVoice::TakeBuffer()
{
    // Needs an attached sound. The copies are refreshed first and m_pSound is cleared last, since
    // each step before reads through it.
    m_nChannel = m_pSound->m_nChannel;
    m_nPriority = m_pSound->m_nPriority;
    m_pSoundBuffer = m_pSound->m_pSoundBuffer;
    m_pSound->m_pSoundBuffer = nullptr;
    --m_pSound->m_nVoices;
    m_pSound = nullptr;
}
