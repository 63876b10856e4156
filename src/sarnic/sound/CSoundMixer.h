// CSoundMixer.h — the sound mixer: channels, the song list and the sound device.
// So far it holds what the application sets up: the device probe, the music folder and
// song names, the channels' modes and volumes, the service step of the sound thread, and
// which song plays (no music is played yet: only the state is kept, so that a take-down of
// the display can stop the music and start the same song again).
#pragma once
#include <atomic>
#include <vector>

#include "sarnic/sound/CSoundEAX.h"
#include "platform/CString.h"
#include "platform/DirectSound.h"
#include "platform/WinTypes.h"

constexpr int CSOUNDMIXER_CHANNELS = 21;

class CSoundMixer {
public:
    CSoundMixer() = default;
    ~CSoundMixer();
    CSoundMixer(const CSoundMixer&) = delete;
    CSoundMixer& operator=(const CSoundMixer&) = delete;

    // Opens the sound device, probes its environmental audio under the application's sound
    // lock and has the application load the music list. FALSE when no device opens.
    BOOL Init(HWND hWnd, int nBuffers, int nMaxChannel);
    // Lets go of the device, stops the music and forgets the songs.
    void CleanUp();
    // Stops the current song and remembers it as the last song; bNow 1 stops it at once
    // instead of letting it fade. Main thread.
    void StopMusic(BOOL bNow);
    // Starts song nSong (a negative number starts nothing); nTransition 1 starts it at once.
    void StartSong(int nSong, int nTransition);
    // The song playing now, -1 for none; read by any thread without the application lock.
    int GetMusicSectionUnlocked() const { return m_nCurrentSong; }
    // The section of the song playing and the position within it; -1 and 0 while the
    // music player keeps none.
    int GetMusicSection() const { return m_nMusicSection; }
    LONG GetMusicPosition() const { return m_nMusicPosition; }
    // The sound thread's step, every 25 ms.
    void Service();
    void SetMusicPath(const CString& sPath) { m_sMusicPath = sPath; }
    void InitSonglist(int nSongs, const CString* pSongs);
    void SetDistanceScale(LONG nScale) { m_nDistanceScale = nScale; }
    // Channels 0 to 20: modes 0 to 3, volumes 0 to 100; anything else is ignored.
    void SetChannelMode(int nChannel, int nMode);
    void SetChannelVolume(int nChannel, int nVolume);

    std::atomic<BOOL> m_bInitialized{FALSE};
    IDirectSound* m_pDevice = nullptr;
    CSoundEAX m_cSoundEAX;
    DWORD m_nEAXFlags = 0;
    CString m_sMusicPath;
    std::vector<CString> m_aSongs;
    LONG m_nDistanceScale = 0;
    int m_aChannelModes[CSOUNDMIXER_CHANNELS]{};
    int m_aChannelVolumes[CSOUNDMIXER_CHANNELS]{};
    std::atomic<DWORD> m_nServiceCount{0};
    std::atomic<int> m_nCurrentSong{-1};
    int m_nLastSong = -1;
    std::atomic<int> m_nMusicSection{-1};
    std::atomic<LONG> m_nMusicPosition{0};
};
