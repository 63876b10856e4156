// CSoundChannel.h — one numbered channel of the sound mixer: what starting a second sound
// of the channel does, and the volume that scales every sound of it. Made, read and
// changed under the mixer lock, through the mixer.
#pragma once
#include "platform/CPtrList.h"
#include "platform/WinTypes.h"

constexpr int CSOUNDCHANNEL_MODE_ANY = 0;   // any number sound together
constexpr int CSOUNDCHANNEL_MODE_QUEUE = 1; // a new sound waits for those before it
constexpr int CSOUNDCHANNEL_MODE_SKIP = 2;  // a new sound is skipped while one sounds
constexpr int CSOUNDCHANNEL_MODE_STOP = 3;  // a new sound stops the others

class CSoundChannel {
public:
    CSoundChannel() = default;
    CSoundChannel(const CSoundChannel&) = delete;
    CSoundChannel& operator=(const CSoundChannel&) = delete;

    // 0..3; other values are ignored.
    void SetMode(int nMode);
    // 0..100, scaled by the max volume; other values are ignored.
    void SetVolume(int nPercent);
    // 0..100, kept for the next SetVolume; other values are ignored.
    void SetMaxVolume(int nPercent);

    int m_nMode = CSOUNDCHANNEL_MODE_ANY;
    int m_nVolume = 100;    // the effective percent
    int m_nMaxVolume = 100;
    CPtrList m_lQueue;      // CSound objects waiting in mode 1, the one sounding first
};
