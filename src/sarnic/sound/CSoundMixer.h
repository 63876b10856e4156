// CSoundMixer.h — the one sound system: it opens the sound device, owns the channels,
// keeps the voices (the sounds now sounding) under a voice limit and by priority, restarts
// looping and pushed-out sounds, follows the listener for positional sounds, keeps the
// environmental reverb and the 3D listener, and holds the music state (the song list and
// which song plays; the music player itself is not here yet, so no music sounds).
// Lists, channels and the listener are guarded by the application's sound critical
// section (Lock/Unlock, re-entered freely); three guards stop a pass from re-entering
// itself through the sounds it touches.
#pragma once
#include <atomic>
#include <cstdint>
#include <vector>

#include "sarnic/sound/CSoundEAX.h"
#include "platform/CPtrList.h"
#include "platform/CString.h"
#include "platform/DirectSound.h"
#include "platform/WinTypes.h"

class CSound;
class CSoundChannel;
class CVoice;

constexpr int CSOUNDMIXER_CHANNELS = 21;          // the game's channels 0..20
constexpr DWORD CSOUNDMIXER_SOUND_EFFECTS = 1;    // flags: sound effects enabled
constexpr DWORD CSOUNDMIXER_MUSIC = 2;            // flags: music enabled
constexpr int CSOUNDMIXER_SQUARE_ROOTS = 10001;
constexpr intptr_t CSOUNDMIXER_NO_AREA = -1;      // no area is visible

class CSoundMixer {
public:
    // Holds the mixer lock for its scope.
    class CScopedLock {
    public:
        explicit CScopedLock(const CSoundMixer& mixer) : m_mixer(mixer) { m_mixer.Lock(); }
        ~CScopedLock() { m_mixer.Unlock(); }
        CScopedLock(const CScopedLock&) = delete;
        CScopedLock& operator=(const CScopedLock&) = delete;

    private:
        const CSoundMixer& m_mixer;
    };

    CSoundMixer();
    ~CSoundMixer();
    CSoundMixer(const CSoundMixer&) = delete;
    CSoundMixer& operator=(const CSoundMixer&) = delete;

    // Opens the sound device, sets its mix format, probes its environmental audio and makes
    // the 3D listener, then has the application load the music list. FALSE (and silent,
    // every sound operation FALSE) when the device cannot be had.
    BOOL Init(HWND hWnd, int nVoices, int nMaxChannel);
    // Deletes the channels, forgets the songs and lets go of the device.
    void CleanUp();
    // Every voice, pending buffer, the listener and the device go. FALSE while a list
    // update or refresh pass runs.
    BOOL ReleaseDirectSound();
    // Channels 0..nMaxChannel, fresh.
    void InitChannels(int nMaxChannel);
    // The application's sound critical section, unless its threads are being stopped.
    void Lock() const;
    void Unlock() const;

    BOOL IsInitialized() const { return m_bInitialized; }
    BOOL IsSoundEffectsOn() const { return (m_dwFlags & CSOUNDMIXER_SOUND_EFFECTS) != 0; }
    IDirectSound* GetDevice() const { return m_pDevice; }
    DWORD GetEAXAvailability() const { return m_nEAXFlags; }
    int GetEnvironment() const { return (int)m_cSoundEAX.m_nEnvironment; }

    // Voices. All under the lock.
    void AddSound(CSound* pSound);
    // The first voice of the sound takes its buffer; FALSE when it has no voice.
    BOOL TransferBuffer(CSound* pSound);
    // Drops every reference to a sound that goes: its voices, list and queue entries.
    void ForgetSound(CSound* pSound);
    void UpdateSoundList();
    BOOL MakeRoomForPriority(int nPriority);
    void RefreshAll();
    void ServiceChannelQueues();
    void RemoveFromPending(CSound* pSound);
    void AddToLoops(CSound* pSound);
    void RemoveFromLoops(CSound* pSound);
    CVoice* FindVoice(const CSound* pSound) const;
    BOOL IsChannelSounding(int nChannel) const;
    void DeleteChannelVoices(int nChannel);
    int GetVoiceCount() const { return m_lVoices.GetCount(); }
    int GetPendingCount() const { return m_lPending.GetCount(); }

    // Channels: null outside 0..GetMaxChannel().
    CSoundChannel* GetChannel(int nChannel) const;
    int GetMaxChannel() const { return m_nMaxChannel; }
    // Percent clamped to 0..100, scaled by the channel's max volume; its sounds follow.
    void SetChannelVolume(int nChannel, int nPercent);
    // The effective volume; 0 outside the channels.
    int GetChannelVolume(int nChannel) const;
    // 0..3; other values are ignored.
    void SetChannelMode(int nChannel, int nMode);

    // x < 0: no listener, and positional sounds fall silent.
    void SetListenPosition(int x, int y, int z);
    void GetListenPosition(int& x, int& y, int& z) const;
    // World units that make pan 100 %.
    void SetPanRange(int nWidth);
    int GetPanRange() const { return m_nPanWidth; }
    void SetDistanceScale(LONG nScale) { SetPanRange((int)nScale); }
    // The area whose sounds may sound (0 all, CSOUNDMIXER_NO_AREA none); the list follows.
    void SetCurrentArea(intptr_t nArea);
    intptr_t GetCurrentArea() const { return m_nCurrentArea; }
    // May a sound of this area start now?
    BOOL IsAreaCurrent(intptr_t nArea) const;
    int SquareRoot(int n) const { return m_aSquareRoots[n]; }

    // The sound thread's step, every 25 ms: the channel queues move on.
    void ServiceStep();
    void Service() { ServiceStep(); }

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
    void SetMusicPath(const CString& sPath) { m_sMusicPath = sPath; }
    void InitSonglist(int nSongs, const CString* pSongs);

    std::atomic<BOOL> m_bInitialized{FALSE};
    IDirectSound* m_pDevice = nullptr;
    IDirectSoundBuffer* m_pPrimary = nullptr;
    IDirectSound3DListener* m_pListener = nullptr;
    HWND m_hWnd = nullptr;
    DWORD m_dwFlags = CSOUNDMIXER_SOUND_EFFECTS | CSOUNDMIXER_MUSIC;
    CSoundEAX m_cSoundEAX;
    DWORD m_nEAXFlags = 0;
    std::atomic<DWORD> m_nServiceCount{0};
    CString m_sMusicPath;
    std::vector<CString> m_aSongs;
    std::atomic<int> m_nCurrentSong{-1};
    int m_nLastSong = -1;
    std::atomic<int> m_nMusicSection{-1};
    std::atomic<LONG> m_nMusicPosition{0};

private:
    void DeleteVoice(POSITION pos, BOOL bKeepLoop);
    BOOL IsForeign(intptr_t nArea) const;
    void DeleteChannels();

    std::vector<CSoundChannel*> m_aChannels;
    int m_nMaxChannel = -1;
    int m_nVoiceLimit = 0;
    CPtrList m_lVoices;  // CVoice, newest first
    CPtrList m_lLoops;   // looping CSound
    CPtrList m_lPending; // CSound to start again
    int m_nPanWidth = 1;
    int m_nListenX = -1, m_nListenY = -1, m_nListenZ = 0;
    intptr_t m_nCurrentArea = 0;
    std::atomic<int> m_nUpdateGuard = 0;   // read unlocked as a re-entry test
    std::atomic<int> m_nRefreshGuard = 0;
    int m_nQueueGuard = 0;
    BYTE m_aSquareRoots[CSOUNDMIXER_SQUARE_ROOTS];
};
