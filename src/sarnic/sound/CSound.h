// CSound.h — a sound effect, voice line, interface click or ambient loop: a WAV resource
// and the playback settings its caller chose. While it sounds it owns one buffer of the
// sound device and the mixer keeps a voice pointing at it. Made and destroyed on any
// thread; each operation takes the mixer lock for the mixer's lists and channels, and a
// sound is used by one thread at a time.
#pragma once
#include <climits>
#include <cstdint>

#include "sarnic/core/SnResType.h"
#include "sarnic/res/CResHelper.h"
#include "sarnic/res/CResRef.h"
#include "sarnic/sound/CResWave.h"
#include "platform/DirectSound.h"
#include "platform/WinTypes.h"

constexpr int CSOUND_DEFAULT_RANGE = 768;     // world units
constexpr float CSOUND_MIN_DISTANCE = 128.0f; // of a sound placed by the device
constexpr int CSOUND_FREQUENCY_UNIT = 500;    // hertz per unit of base frequency and variance
constexpr int CSOUND_PAN_SCALE = 50;          // device pan per percent
constexpr LONG CSOUND_PAN_LIMIT = 10000;

class CSoundMixer;

class CSound {
public:
    // No resource: range 768, the largest priority, volume 100, all else 0.
    CSound();
    // A sound of that WAV resource, requested for loading in the background.
    explicit CSound(const CResRef& resRef);
    CSound(const CResRef& resRef, int nRange, int nChannel, BOOL bLooping, int nPriority);
    // A fire-and-forget sound's buffer goes on sounding in its voice; any other sound is
    // stopped and its buffer released. Then the resource is given back.
    virtual ~CSound();
    CSound(const CSound&) = delete;
    CSound& operator=(const CSound&) = delete;

    // Holds the WAV of that name without a request (the talk tables' way); the empty name
    // holds nothing. The name is kept even when the key table lacks the resource, so a
    // text's sound survives being copied into the writable talk-table overrides.
    void SetResRef(const CResRef& resRef);
    const CResRef& GetResRef() const { return m_resRef; }

    // Each FALSE without effect when the mixer is not initialised, unless said otherwise.
    // A channel below 0 or past the mixer's last one becomes the last (M - 1); a
    // fire-and-forget sound asked onto a queueing channel goes there too with its priority
    // halved, and FALSE. Otherwise the priority becomes the channel's band base.
    BOOL SetChannel(int nChannel, intptr_t nArea);
    // min(n, 99) above the channel's band base. No mixer test.
    void SetPriority(BYTE nPriority);
    // 0 or 1, and never on a fire-and-forget sound. No mixer test.
    BOOL SetLooping(BOOL bLooping);
    // Refused for a looping sound and on a queueing channel.
    BOOL SetFireForget(BOOL bFireForget);
    void SetRange(int nRange); // at least 1; no mixer test
    // Applies to the buffer at once; a silenced sound is stopped, a silent looping one
    // without a buffer is started again when it becomes audible.
    BOOL SetVolume(int nPercent);
    BOOL SetPosition(int x, int y, int z);
    int GetVolume() const { return m_nVolume; }
    DWORD GetStatus() const;
    BOOL IsSoundPlaying() const { return (GetStatus() & DSBSTATUS_PLAYING) != 0; }
    // The wave's length in milliseconds; 0 without one.
    DWORD GetPlayTime();

    // TRUE when sounding, queued, or skipped by its channel's mode.
    BOOL Play(BOOL bRestart = FALSE);
    // Plays only while its area is current and the listener is placed; out of range it
    // reports TRUE without sounding.
    BOOL PlayAtPosition(int x, int y, int z, BOOL bRestart);
    BOOL Stop();
    // The mixer's passes: volume, pan and attenuation again, or a looping sound without a
    // buffer started again.
    BOOL Refresh();

    // The mixer's: the common start of Play and PlayAtPosition. Mixer lock held.
    BOOL StartSound(BOOL bRestart);
    // The mixer's: Refresh with the lock held, for its passes.
    BOOL RefreshLocked(CSoundMixer& mixer);
    // Releases the buffer, if any.
    void ReleaseBuffer();
    IDirectSoundBuffer* GetBuffer() const { return m_pSoundBuffer; }

    CResHelper<CResWave, SARNIC_RESTYPE_WAV> m_cResHelper;
    DWORD m_nPitchVariance = 0;  // units of 500 Hz of random spread at each start
    DWORD m_nVolumeVariance = 0; // written by the talk tables; kept with the text's sound
    BOOL m_bPositional = FALSE;
    DWORD m_nBufferBytes = 0;
    int m_nBaseFrequency = 0; // units of 500 Hz, from the wave on the first start
    int m_nRange = CSOUND_DEFAULT_RANGE;
    int m_nAttenuation = 0; // percent, last computed
    int m_nX = 0, m_nY = 0, m_nZ = 0;
    int m_nPan = 0;         // percent, negative left
    int m_nVolume = 100;
    BOOL m_bFrequencyKnown = FALSE;
    int m_nChannel = 0;
    int m_nPriority = INT_MAX;
    BOOL m_bLooping = FALSE;
    BOOL m_b3D = FALSE; // the device places the buffer
    IDirectSoundBuffer* m_pSoundBuffer = nullptr;
    BOOL m_bFireForget = FALSE;
    intptr_t m_nArea = 0; // the owning area's tag; 0 none
    // Whether the mixer's loop list holds it; kept by the mixer under its lock, so that a
    // start need not search the list.
    BOOL m_bInLoopList = FALSE;
    // The voices attached to it, kept by CVoice under the mixer lock: a sound without one
    // is not looked for in the voice list.
    int m_nVoices = 0;
    // Whether a channel's queue has taken it since it was made; only then must the sound's
    // end look through the queues (most sounds, a talk table's among them, are never queued).
    BOOL m_bEverQueued = FALSE;

private:
    // The application's mixer; none once the application is going (its talk-table sounds
    // go after it).
    static CSoundMixer* Mixer();
    BOOL IsInitialized() const;
    int ChannelVolume(const CSoundMixer& mixer) const; // mixer lock held
    LONG DeviceVolume(BOOL bAttenuate) const;
    // Mixer lock held: TRUE when a start now would fail for want of room and change nothing.
    BOOL IsStartRefused(const CSoundMixer& mixer) const;
    BOOL ApplyChannelMode(BOOL bRestart, BOOL& bDone);
    // The channel's mode, then the start.
    BOOL StartOnChannel(BOOL bRestart);
    BOOL IsPlayable(CSoundMixer& mixer) const;
    BOOL PlayLocked(CSoundMixer& mixer, BOOL bRestart);
    BOOL PlayAtPositionLocked(CSoundMixer& mixer, int x, int y, int z, BOOL bRestart);
    // PlayAtPosition's steps 4 and 5, for a sound in range.
    BOOL StartInRange(CSoundMixer& mixer, int64_t dx, int64_t nDistance2, int64_t nRange2, BOOL bRestart);
    // A buffer of the wave's size and format on the mixer's device; null on failure.
    IDirectSoundBuffer* MakeBuffer(DWORD dwFlags, const WAVEFORMATEX& format) const;
    BOOL CreatePlainBuffer(const WAVEFORMATEX& format);
    BOOL Create3DBuffer(const WAVEFORMATEX& format);
    BOOL FillBuffer(CResWave* pWave);
    void StopAndUpdate();
    // Play or PlayAtPosition at the stored position, without restart. Mixer lock held.
    BOOL RestartLoop(CSoundMixer& mixer);
    // Refresh of a sound with a buffer. Mixer lock held.
    void RefreshBuffer(CSoundMixer& mixer, int nChannelVolume);

    CResRef m_resRef;
};
