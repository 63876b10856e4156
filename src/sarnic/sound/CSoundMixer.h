// CSoundMixer.h — the one sound system: it opens the sound device, owns the channels,
// keeps the voices (the sounds now sounding) under a voice limit and by priority, restarts
// looping and pushed-out sounds, follows the listener for positional sounds, keeps the
// environmental reverb and the 3D listener, and fronts the stream voice library and the
// music player (the song list, song changes, music volume and the position heard).
// Lists, channels and the listener are guarded by the application's sound critical
// section (Lock/Unlock, re-entered freely); three guards stop a pass from re-entering
// itself through the sounds it touches.
#pragma once
#include <atomic>
#include <cstdint>
#include <functional>
#include <vector>

#include "sarnic/res/CResRef.h"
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
constexpr int CSOUNDMIXER_MAX_SONGS = 75;
constexpr int CSOUNDMIXER_PATH_CHARS = 259;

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

    // Hears every sound asked to play without a position, by name and channel, whether or not
    // the mixer could play it (tests record the interface's sounds through it). Set it while
    // no sound plays; it is called on the thread that plays.
    std::function<void(const CResRef&, int)> m_fnPlayWatcher;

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
    // The application's sound critical section, unless its threads are being stopped. A pass
    // takes it once; the many calls under it that lock again only count, here, without a call.
    void Lock() const
    {
        if (s_nThreadHolds++ == 0)
            EnterSoundSection();
    }
    void Unlock() const
    {
        if (s_nThreadHolds > 1)
            --s_nThreadHolds;
        else
            LeaveSoundSection();
    }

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
    // FALSE when MakeRoomForPriority would find no room and change nothing: every voice
    // sounds, of this area, at no lower priority, and the list is full. A start that would be
    // refused so is refused before its wave is demanded. Mixer lock held.
    BOOL MayMakeRoomForPriority(int nPriority) const
    {
        if (!IsSoundEffectsOn())
            return FALSE;
        if (m_lVoices.GetCount() < m_nVoiceLimit)
            return TRUE;
        // Within a pass the voices' states are known: the many starts a pass refuses (the
        // loops pushed out, each asking again) walk the voices once between two changes.
        const BOOL bKnown = m_nStatusPass != 0 && m_nRoomPass == m_nStatusPass && m_nRoomEdits == m_nVoiceEdits;
        return nPriority > (bKnown ? m_nRoomFloor : RoomFloor());
    }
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
    CSoundChannel* GetChannel(int nChannel) const
    {
        return nChannel >= 0 && nChannel <= m_nMaxChannel ? m_aChannels[(size_t)nChannel] : nullptr;
    }
    int GetMaxChannel() const { return m_nMaxChannel; }
    // Percent clamped to 0..100, scaled by the channel's max volume; its sounds follow.
    void SetChannelVolume(int nChannel, int nPercent);
    // The effective volume; 0 outside the channels.
    int GetChannelVolume(int nChannel) const;
    // 0..3; other values are ignored.
    void SetChannelMode(int nChannel, int nMode);

    // x < 0: no listener, and positional sounds fall silent.
    void SetListenPosition(int x, int y, int z);
    void GetListenPosition(int& x, int& y, int& z) const
    {
        x = m_nListenX;
        y = m_nListenY;
        z = m_nListenZ;
    }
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

    // The sound thread's step, every 25 ms: the channel queues move on and, under the lock,
    // the streamed voices (the music) are refilled.
    void ServiceStep();
    void Service() { ServiceStep(); }
    // The mixer lock without waiting: TRUE when taken (or while the threads are stopped).
    BOOL TryLock() const;

    // Stops the current song and remembers it as the last song; bNow 1 stops it at once,
    // else it plays on to its end.
    void StopMusic(BOOL bNow);
    // Starts song nSong from its first section; nType picks how it takes over (1 at once, 2
    // at the section end, 0 and 3-7 after a fade out, above 7 with 0x10000 a fade of the low
    // 16 bits). Songs -1 and 0 stop the music the same ways. 0 while music is disabled.
    int StartSong(int nSong, int nType);
    // The same from a section and a position in it (a stored music position); a position
    // >= 0 fades the song in.
    int StartSong(int nSong, int nSection, LONG nPosition, int nType);
    // The song the mixer has playing, -1 for none; any thread, without the lock.
    int GetMusicSectionUnlocked() const { return m_nCurrentSong; }
    // The song, section and offset within its section file of the music heard now, from the
    // music voice's play ranges; -1 (offset 0 without a voice) when nothing is known.
    int GetMusicSection() const;
    LONG GetMusicPosition() const;
    int GetPlayingSong() const;
    BOOL IsMusicIdle() const;
    // As 0 or -1.
    int IsMusicEnabled() const { return (m_dwFlags & CSOUNDMIXER_MUSIC) ? -1 : 0; }
    void SetMusicVolume(int nPercent);
    // Only while no song list is loaded; one trailing separator is cut.
    void SetMusicPath(const CString& sPath);
    // Loads the song files named, from the music folder; over 75 load 75, none leaves the music
    // off. A name that is no plain file name leaves its song silent.
    BOOL InitSonglist(int nSongs, const CString* pSongs);
    BOOL IsMusicInitialized() const { return m_bMusicInitialized; }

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
    std::atomic<BOOL> m_bMusicInitialized{FALSE};
    int m_nNumSongs = 0;

private:
    // The mixer lock's depth on this thread; constant-initialised, so that an inline Lock
    // reaches it without the library's per-thread set-up call.
    static constinit thread_local int s_nThreadHolds;
    static void EnterSoundSection();
    static void LeaveSoundSection();
    void DeleteVoice(POSITION pos, BOOL bKeepLoop);
    // The lowest priority among the voices a start could not take over, INT_MIN when one
    // has finished or is foreign (a start of any priority finds room then).
    int LowestPriorityKept() const;
    // LowestPriorityKept, remembered for this pass and these voices.
    int RoomFloor() const;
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
    std::vector<CSound*> m_apRefreshed; // RefreshAll's copy of the voices' sounds
    // The list pass under way (UpdateSoundList, RefreshAll and the starts they make), 0
    // outside one: each voice's device is asked once a pass.
    DWORD m_nStatusPass = 0;
    DWORD m_nLastStatusPass = 0;
    int m_nStatusDepth = 0;
    // Counts every change to the voices (and the current area), so that an answer of
    // MayMakeRoomForPriority holds within a pass until the next change.
    DWORD m_nVoiceEdits = 0;
    mutable DWORD m_nRoomPass = 0;
    mutable DWORD m_nRoomEdits = 0;
    mutable int m_nRoomFloor = 0;
    class CStatusPass {
    public:
        explicit CStatusPass(CSoundMixer& mixer) : m_mixer(mixer)
        {
            if (m_mixer.m_nStatusDepth++ != 0)
                return;
            // 0 means no pass: a wrapped count skips it.
            if (++m_mixer.m_nLastStatusPass == 0)
                ++m_mixer.m_nLastStatusPass;
            m_mixer.m_nStatusPass = m_mixer.m_nLastStatusPass;
        }
        ~CStatusPass()
        {
            if (--m_mixer.m_nStatusDepth == 0)
                m_mixer.m_nStatusPass = 0;
        }
        CStatusPass(const CStatusPass&) = delete;
        CStatusPass& operator=(const CStatusPass&) = delete;

    private:
        CSoundMixer& m_mixer;
    };
    int m_nQueueGuard = 0;
    BYTE m_aSquareRoots[CSOUNDMIXER_SQUARE_ROOTS];
};
