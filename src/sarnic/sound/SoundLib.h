// SoundLib.h — the stream voice library: long sounds played from a data source through a
// ring of buffer chunks that the sound thread's service pass refills, a whole sound loaded
// at once, and volume fades on a 40 ms timer of the library's own that runs only while a
// fade does. Every call stores its result code as the last error and returns it (0 on
// success) unless its comment says otherwise; sound_error_text names each code.
// Locks: the library lock guards the voices, opening, loading, refilling, rewinding,
// freeing and the fade list. The fade tick takes the service pass's locks in the same
// order, the outer lock given to sound_init (the mixer's) first; it only tries them, and
// gives up while the timer is being killed, so killing the timer under either lock never
// waits on a tick that waits for it.
#pragma once
#include "platform/CCriticalSection.h"
#include "platform/DirectSound.h"
#include "platform/WinTypes.h"

class CPlayRangeList;

// Mode flags of a voice.
constexpr DWORD SOUND_MODE_LOADED = 0x01;   // the whole data loaded at once
constexpr DWORD SOUND_MODE_STREAMED = 0x02;
constexpr DWORD SOUND_MODE_FREE_AT_END = 0x04;
constexpr DWORD SOUND_MODE_LOOP = 0x10;     // loop for ever
constexpr DWORD SOUND_MODE_ENDLESS = 0x20;  // the source never ends by its length
// Creation flags.
constexpr DWORD SOUND_CREATE_VOLUME = 0x02;
constexpr DWORD SOUND_CREATE_PAN = 0x04;
constexpr DWORD SOUND_CREATE_16BIT = 0x08;
constexpr DWORD SOUND_CREATE_FREQUENCY = 0x40;
// Play flags (state bits above the creation flags).
constexpr DWORD SOUND_PLAY_RING = 0x20;     // the buffer plays looping
constexpr DWORD SOUND_PLAY_END = 0x80;      // end reached: stop at the next service
constexpr DWORD SOUND_PLAY_STOP_AT_LENGTH = 0x100;
constexpr DWORD SOUND_PLAY_EXHAUSTED = 0x200; // feed silence
// State bits.
constexpr DWORD SOUND_STATE_ENDED = 1;
constexpr DWORD SOUND_STATE_PLAYING = 2;
constexpr DWORD SOUND_STATE_FADING = 4;
constexpr DWORD SOUND_STATE_PAUSED = 8;
// Notify events.
constexpr int SOUND_EVENT_END = 1;
constexpr int SOUND_EVENT_LOOPED = 1024;
constexpr int SOUND_EVENT_FADE_DONE = 0x4000;
constexpr int SOUND_EVENT_READS_FAILING = 0x8000;
// Fade end actions.
constexpr int SOUND_FADE_STOP = 0;
constexpr int SOUND_FADE_PAUSE = 1;
constexpr int SOUND_FADE_KEEP = 2;

constexpr int SOUND_OK = 0;
constexpr int SOUND_ERR_NO_DEVICE = 20;
constexpr int SOUND_ERR_NOT_INITIALIZED = 21;
constexpr int SOUND_ERR_NO_SOUND = 22;
constexpr int SOUND_ERR_FILE_NOT_FOUND = 25;
constexpr int SOUND_ERR_NOT_PLAYING = 27;
constexpr int SOUND_ERR_ALREADY_PAUSED = 28;
constexpr int SOUND_ERR_NO_MEMORY = 31;
constexpr int SOUND_ERR_UNKNOWN = 32;
constexpr int SOUND_ERROR_CODES = 33;

constexpr int SOUND_MAX_VOLUME = 32767;
constexpr UINT SOUND_FADE_PERIOD = 40;     // ms a fade tick

// A voice's data source. open gives a handle or -1; read gives the bytes delivered (more
// than asked counts as a failed read).
struct SoundFileFunctions {
    int (*pfnOpen)(LPCSTR pszName, int nFlags);
    int (*pfnClose)(int nHandle);
    int (*pfnRead)(int nHandle, void* pBuffer, int nBytes);
    int (*pfnWrite)(int nHandle, const void* pBuffer, int nBytes);
    LONG (*pfnSeek)(int nHandle, LONG nOffset, int nOrigin);
    LONG (*pfnTell)(int nHandle);
    LONG (*pfnLength)(int nHandle);
};

using SoundNotify = void (*)(void* pArgument, int nEvent);

// What the play-range lists record: the song and section the source reads now, and how many
// bytes of its last read came from a section opened during that read. Null: nothing known.
struct SoundRangeSource {
    int (*pfnSong)();
    int (*pfnSection)();
    int (*pfnNewSectionBytes)();
};

// The lock the service pass holds outside the library's: the fade tick tries it first.
struct SoundOuterLock {
    BOOL (*pfnTryLock)(void* pArgument);
    void (*pfnUnlock)(void* pArgument);
    void* pArgument;
};

struct SoundVoice {
    SoundFileFunctions functions{};
    int nHandle = -1;
    BYTE* pChunk = nullptr;                 // one chunk of staging memory
    IDirectSoundBuffer* pBuffer = nullptr;
    DSBUFFERDESC desc{};
    DWORD dwPlayFlags = 0;
    DWORD dwState = 0;
    DWORD dwMode = 0;
    DWORD dwPausedPosition = 0;
    LONG nVolume = SOUND_MAX_VOLUME;
    int nLoopCount = 0;
    LONG nLoopStart = 0;
    LONG nEndPosition = -1;
    int nMinimumChunks = 1;
    LONG nDataLength = 0;
    LONG nBytesPlayed = 0;
    LONG nSectionOffset = 0;
    DWORD nBufferBytes = 0;
    int nWriteChunk = 0;
    DWORD dwLastPlayCursor = 0;
    int nChunks = 0;
    DWORD nChunkBytes = 0;
    SoundNotify pfnNotify = nullptr;
    void* pNotifyArgument = nullptr;
    void (*pfnFreeHook)(void* pArgument) = nullptr;
    void* pFreeArgument = nullptr;
    SoundVoice* pNext = nullptr;
    SoundVoice* pPrevious = nullptr;
    CPlayRangeList* pRanges = nullptr;
    BOOL bBeingFreed = FALSE;
    WAVEFORMATEX format{};
};

// The library lock, which the section file table shares.
CCriticalSection& sound_library_lock();

int sound_init(HWND hWnd, IDirectSound* pDevice, int nChunks, int nChunkBytes, int nRate,
               const SoundOuterLock* pOuterLock = nullptr);
int sound_shutdown();
BOOL sound_is_initialized();
int sound_get_last_error();
// The text of a code; codes outside 0..32 read as 32's.
LPCSTR sound_error_text(int nCode);
void sound_set_range_source(const SoundRangeSource* pSource);
void sound_allow_fades(BOOL bAllow);

// Null (21) before sound_init or when memory runs out.
SoundVoice* sound_create_voice(DWORD dwMode, DWORD dwCreation);
int sound_set_chunks(SoundVoice* pVoice, int nChunks, int nChunkBytes);
int sound_set_format(SoundVoice* pVoice, int nFormat); // 3: stereo
int sound_set_file_functions(SoundVoice* pVoice, const SoundFileFunctions* pFunctions);
int sound_set_notify(SoundVoice* pVoice, SoundNotify pfnNotify, void* pArgument);
void sound_set_default_file_functions(const SoundFileFunctions* pFunctions);
int sound_open(SoundVoice* pVoice, LPCSTR pszName);
int sound_load(SoundVoice* pVoice);
int sound_play(SoundVoice* pVoice, LONG nPosition);
int sound_stop(SoundVoice* pVoice);
int sound_rewind(SoundVoice* pVoice);
int sound_set_position(SoundVoice* pVoice, LONG nOffset);
// The play cursor, or an error code: only for voices known to be good.
LONG sound_get_position(SoundVoice* pVoice);
BOOL sound_is_playing(SoundVoice* pVoice);
BOOL sound_is_paused(SoundVoice* pVoice);
int sound_set_volume(SoundVoice* pVoice, LONG nVolume);
// Hundredths of a decibel: halving the volume is 10 dB down; 0 is -10000.
LONG sound_volume_to_db(LONG nVolume);
// Fades to nTarget over about nTime * 1.6 ms, then nEndAction; nTime <= 0 goes there at once.
int sound_fade(SoundVoice* pVoice, int nTime, LONG nTarget, int nEndAction);
int sound_fade_to(SoundVoice* pVoice, int nTime, LONG nTarget);
int sound_fade_pause(SoundVoice* pVoice, int nTime, LONG nTarget);
int sound_free_voice(SoundVoice* pVoice);
int sound_service();
int sound_service_voice(SoundVoice* pVoice);
// The play-range list of a voice (null for a bad voice); read under the library lock.
const CPlayRangeList* sound_get_ranges(SoundVoice* pVoice);
// Voices and fades alive, and whether the fade timer runs (tests, leak checks).
int sound_voice_count();
int sound_fade_count();
BOOL sound_fade_timer_running();
