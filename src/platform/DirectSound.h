// DirectSound.h — the sound device as the mixer sees it, on OpenAL Soft with EFX.
// - DirectSoundCreate opens the default output device and a context; it fails when none
//   opens (an unknown or missing backend), which the mixer takes as its silent path.
// - A secondary buffer holds its bytes in memory: Lock hands out that memory, Unlock
//   uploads it. A plain buffer plays through two sources started together, one for each
//   output side, so pan keeps DirectSound's law: the near side at full level, the far side
//   |pan| / 100 dB lower. Volume is in hundredths of a dB (gain 10^(v / 2000), -10000 is
//   silence); GetVolume returns what was set. Frequency is played as pitch against the
//   buffer's own rate (0: the own rate).
// - A 3D buffer (DSBCAPS_CTRL3D) is mono; a stereo format is refused. Its minimum
//   distance is the reference distance of an inverse clamped law with rolloff 1; z is
//   negated, as DirectSound's space is left-handed. The primary buffer gives the listener.
// - A buffer made with DSBCAPS_GETCURRENTPOSITION2 (and without 3D) is a streamed ring: its
//   bytes are cut into segments (4096 bytes, or the largest power of two dividing the size)
//   queued on one source in ring order. Played looping it goes round for ever: a played
//   segment is queued again once it has been rewritten, so bytes written behind the play
//   cursor sound a lap later, as DirectSound plays them; when the writer falls half a lap
//   behind, segments go again as they stand, and after a stall of a whole lap the source
//   starts again at the cursor on what the ring holds. Bytes rewritten ahead of the cursor
//   are heard when it gets there. It has no pan; its cursor moves while the device renders.
// - Property sets (IKsPropertySet) on any buffer stand for the environmental-audio sets:
//   the listener reverb is settable when a reverb effect slot could be made, a buffer's
//   reverb mix when sources have an auxiliary send; there is no voice manager.
// - Every call is safe from any thread: one lock guards the library and its current context.
// Other devices (tests' fakes) implement the same interfaces; what they leave out answers
// DSERR_UNSUPPORTED.
#pragma once
#include "platform/WinTypes.h"

typedef LONG HRESULT;

// Results below 0 are failures.
constexpr HRESULT DS_OK = 0;
constexpr HRESULT DSERR_UNSUPPORTED = (HRESULT)0x80004001u;
constexpr HRESULT E_NOINTERFACE = (HRESULT)0x80004002u;
constexpr HRESULT DSERR_GENERIC = (HRESULT)0x80004005u;
constexpr HRESULT DSERR_INVALIDPARAM = (HRESULT)0x80070057u;
constexpr HRESULT DSERR_OUTOFMEMORY = (HRESULT)0x8007000Eu;
constexpr HRESULT DSERR_ALLOCATED = (HRESULT)0x8878000Au;
constexpr HRESULT DSERR_BUFFERLOST = (HRESULT)0x88780096u;
constexpr HRESULT DSERR_CONTROLUNAVAIL = (HRESULT)0x8878001Eu;
constexpr HRESULT DSERR_NODRIVER = (HRESULT)0x88780078u;

struct GUID {
    DWORD Data1;
    WORD Data2;
    WORD Data3;
    BYTE Data4[8];
};
bool operator==(const GUID& a, const GUID& b);

// {31EFAC30-515C-11D0-A9AA-00AA0061BE93}
extern const GUID IID_IKsPropertySet;
// {279AFA86-4981-11CE-A521-0020AF0BE560}
extern const GUID IID_IDirectSound3DBuffer;
// {279AFA84-4981-11CE-A521-0020AF0BE560}
extern const GUID IID_IDirectSound3DListener;
// The environmental-audio property sets, as the drivers publish them.
inline constexpr GUID DSPROPSETID_VoiceManager = {0x62A69BAE, 0xDF9D, 0x11D1, {0x99, 0xA6, 0x00, 0xC0, 0x4F, 0xC9, 0x9D, 0x46}};
inline constexpr GUID DSPROPSETID_EAX_ListenerProperties = {0x4A4E6FC1, 0xC341, 0x11D1, {0xB7, 0x3A, 0x44, 0x45, 0x53, 0x54, 0x00, 0x00}};
inline constexpr GUID DSPROPSETID_EAX_BufferProperties = {0x4A4E6FC0, 0xC341, 0x11D1, {0xB7, 0x3A, 0x44, 0x45, 0x53, 0x54, 0x00, 0x00}};
constexpr ULONG DSPROPERTY_EAX_LISTENER_ALL = 0;   // 16 bytes: environment, volume, decay time, damping
constexpr ULONG DSPROPERTY_EAX_BUFFER_REVERBMIX = 1; // a float: >= 0 the send gain, -1.0 automatic

constexpr WORD WAVE_FORMAT_PCM = 1;
constexpr DWORD DSBCAPS_PRIMARYBUFFER = 0x00000001;
constexpr DWORD DSBCAPS_STATIC = 0x00000002;
constexpr DWORD DSBCAPS_CTRL3D = 0x00000010;
constexpr DWORD DSBCAPS_CTRLFREQUENCY = 0x00000020;
constexpr DWORD DSBCAPS_CTRLPAN = 0x00000040;
constexpr DWORD DSBCAPS_CTRLVOLUME = 0x00000080;
constexpr DWORD DSBCAPS_GETCURRENTPOSITION2 = 0x00010000;
constexpr DWORD DSSCL_NORMAL = 1;
constexpr DWORD DSSCL_PRIORITY = 2;
constexpr DWORD DSSCL_EXCLUSIVE = 3;
constexpr DWORD DSBPLAY_LOOPING = 1;
constexpr DWORD DSBSTATUS_PLAYING = 1;
constexpr DWORD DSBSTATUS_LOOPING = 4;
constexpr DWORD DSBLOCK_ENTIREBUFFER = 2;
constexpr LONG DSBVOLUME_MIN = -10000;
constexpr LONG DSBVOLUME_MAX = 0;
constexpr LONG DSBPAN_LEFT = -10000;
constexpr LONG DSBPAN_RIGHT = 10000;
constexpr DWORD DS3DMODE_NORMAL = 0;
constexpr DWORD DS3DMODE_HEADRELATIVE = 1;
constexpr DWORD DS3D_IMMEDIATE = 0;
constexpr DWORD DS3D_DEFERRED = 1;
constexpr DWORD DSCAPS_PRIMARYMONO = 0x1;
constexpr DWORD DSCAPS_PRIMARYSTEREO = 0x2;
constexpr DWORD DSCAPS_PRIMARY8BIT = 0x4;
constexpr DWORD DSCAPS_PRIMARY16BIT = 0x8;
constexpr ULONG KSPROPERTY_SUPPORT_GET = 1;
constexpr ULONG KSPROPERTY_SUPPORT_SET = 2;

// The wave format of buffers and of the wave resources, in the layout's field order.
struct WAVEFORMATEX {
    WORD wFormatTag = 0;
    WORD nChannels = 0;
    DWORD nSamplesPerSec = 0;
    DWORD nAvgBytesPerSec = 0;
    WORD nBlockAlign = 0;
    WORD wBitsPerSample = 0;
    WORD cbSize = 0;
};

struct DSBUFFERDESC {
    DWORD dwSize; // 20, the size of the record in the 32-bit interface
    DWORD dwFlags;
    DWORD dwBufferBytes;
    DWORD dwReserved;
    const WAVEFORMATEX* lpwfxFormat;
};

// Only the fields the mixer reads.
struct DSCAPS {
    DWORD dwSize = sizeof(DSCAPS);
    DWORD dwFlags = 0;
};

// Reference-counted: Release of the last reference deletes the object.
class IUnknown {
public:
    virtual HRESULT QueryInterface(const GUID& iid, void** ppInterface) = 0;
    virtual ULONG AddRef() = 0;
    virtual ULONG Release() = 0;

protected:
    virtual ~IUnknown() = default;
};

class IKsPropertySet : public IUnknown {
public:
    virtual HRESULT Get(const GUID& guidSet, ULONG nId, void* pInstance, ULONG nInstance, void* pData, ULONG nData,
                        ULONG* pnReturned) = 0;
    virtual HRESULT Set(const GUID& guidSet, ULONG nId, void* pInstance, ULONG nInstance, void* pData,
                        ULONG nData) = 0;
    // *pnSupport receives KSPROPERTY_SUPPORT_GET and _SET bits; a failure: no such property.
    virtual HRESULT QuerySupport(const GUID& guidSet, ULONG nId, ULONG* pnSupport) = 0;
};

class IDirectSoundBuffer : public IUnknown {
public:
    // DSBSTATUS_PLAYING while it sounds, with DSBSTATUS_LOOPING when it loops.
    virtual HRESULT GetStatus(DWORD* pdwStatus);
    // The buffer's own memory from dwOffset (DSBLOCK_ENTIREBUFFER: all of it); a span past
    // the end wraps into the second pointer. Unlock makes the bytes the ones heard.
    virtual HRESULT Lock(DWORD dwOffset, DWORD dwBytes, void** ppFirst, DWORD* pnFirst, void** ppSecond,
                         DWORD* pnSecond, DWORD dwFlags);
    virtual HRESULT Unlock(void* pFirst, DWORD nFirst, void* pSecond, DWORD nSecond);
    // Plays from the current position; a buffer already playing goes on (only the looping
    // flag changes). Stop keeps the position.
    virtual HRESULT Play(DWORD dwReserved, DWORD dwPriority, DWORD dwFlags);
    virtual HRESULT Stop();
    // A byte offset, rounded down to whole sample frames.
    virtual HRESULT SetCurrentPosition(DWORD dwPosition);
    // The byte offsets of the play cursor and of the first byte that may still be written
    // for the next lap (either may be null).
    virtual HRESULT GetCurrentPosition(DWORD* pdwPlay, DWORD* pdwWrite);
    // Gives a lost buffer its memory back; ours are never lost.
    virtual HRESULT Restore();
    virtual HRESULT SetVolume(LONG nVolume); // DSBVOLUME_MIN .. DSBVOLUME_MAX
    virtual HRESULT GetVolume(LONG* pnVolume);
    virtual HRESULT SetPan(LONG nPan);       // DSBPAN_LEFT .. DSBPAN_RIGHT; not on 3D buffers
    virtual HRESULT SetFrequency(DWORD dwFrequency);
    // The primary buffer's mix format: accepted; the device mixes at its rate (8,000 to
    // 192,000 Hz; a loopback device at its own), in its own channels and sample type.
    virtual HRESULT SetFormat(const WAVEFORMATEX* pFormat);
};

class IDirectSound3DBuffer : public IUnknown {
public:
    virtual HRESULT SetPosition(float x, float y, float z, DWORD dwApply) = 0;
    virtual HRESULT SetMinDistance(float fDistance, DWORD dwApply) = 0;
    virtual HRESULT SetMode(DWORD dwMode, DWORD dwApply) = 0;
};

class IDirectSound3DListener : public IUnknown {
public:
    virtual HRESULT SetPosition(float x, float y, float z, DWORD dwApply) = 0;
    virtual HRESULT SetOrientation(float xFront, float yFront, float zFront, float xTop, float yTop, float zTop,
                                   DWORD dwApply) = 0;
};

class IDirectSound : public IUnknown {
public:
    virtual HRESULT CreateSoundBuffer(const DSBUFFERDESC* pDesc, IDirectSoundBuffer** ppBuffer, IUnknown* pOuter) = 0;
    virtual HRESULT SetCooperativeLevel(HWND hWnd, DWORD dwLevel);
    // 16-bit and stereo primary formats.
    virtual HRESULT GetCaps(DSCAPS* pCaps);
};

// Opens the default output device (or the tests' loopback device, DirectSoundLoopback.h).
HRESULT DirectSoundCreate(const GUID* pDevice, IDirectSound** ppDevice, IUnknown* pOuter);
