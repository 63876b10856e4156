// CSoundEAX.h — the sound mixer's environmental-audio member: it probes the sound device
// for the reverb and voice-manager property sets and remembers what can be set.
#pragma once
#include "platform/DirectSound.h"
#include "platform/WinTypes.h"

constexpr DWORD CSOUNDEAX_LISTENER = 1;      // the listener reverb can be set
constexpr DWORD CSOUNDEAX_BUFFER = 2;        // the per-buffer reverb mix can be set
constexpr DWORD CSOUNDEAX_VOICEMANAGER = 4;  // the voice manager's mode can be set

extern const GUID CSOUNDEAX_GUID_VOICEMANAGER; // property 0: mode
extern const GUID CSOUNDEAX_GUID_LISTENER;     // property 0: all listener properties
extern const GUID CSOUNDEAX_GUID_BUFFER;       // property 1: reverb mix

// The listener properties as one 16-byte record.
struct CSoundEAXPreset {
    DWORD nEnvironment;
    float fVolume;
    float fDecayTime;
    float fDamping;
};

class CSoundEAX {
public:
    CSoundEAX() = default;
    ~CSoundEAX() = default;
    CSoundEAX(const CSoundEAX&) = delete;
    CSoundEAX& operator=(const CSoundEAX&) = delete;

    // The availability flags, or 0 when the device offers nothing usable (a failed device
    // call; a failed support query only skips its set). Reuses the probe buffer and the
    // interface until Release. The caller holds the sound lock.
    DWORD Init(IDirectSound* pDevice);
    // Releases the interface and then the probe buffer and clears the flags; the mode and
    // the environment stay.
    void Release();
    // With the listener reverb only: the application's preset of nEnvironment (0..25) set
    // on the listener; the number it returns is remembered. FALSE otherwise or on failure.
    BOOL SetEnvironment(int nEnvironment);
    // With the per-buffer mix only: above 1.0 becomes 1.0, anything neither -1.0 (the
    // device's automatic mix) nor >= 0 becomes 0.0, then set on the buffer's property set.
    BOOL SetReverbMix(IDirectSoundBuffer* pBuffer, float fMix);

    IDirectSoundBuffer* m_pProbeBuffer = nullptr;
    IKsPropertySet* m_pPropertySet = nullptr;
    DWORD m_nFlags = 0;
    DWORD m_nVoiceManagerMode = 0;
    DWORD m_nEnvironment = 0;
};
