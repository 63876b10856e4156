// The sound device on OpenAL Soft. OpenAL's current context is one per process, so every
// call into the library runs under s_lock with its device's context made current (a plain
// buffer's state query, on a thread whose own context is the device's, excepted); the
// objects below hold library names only, never raw pointers shared across devices.
// Plain buffers: two stereo library buffers, each with one wave channel on its own side
// and silence on the other, played through two direct-channel sources started together,
// so the two sides' gains are exactly DirectSound's pan law. 3D buffers: one mono buffer,
// one positioned source with an optional auxiliary send into the device's reverb slot.
#include "platform/DirectSound.h"

#define AL_ALEXT_PROTOTYPES
#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>
#include <AL/efx-presets.h>
#include <AL/efx.h>

#include <algorithm>
#include <atomic>
#include <cfloat>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <new>
#include <vector>

#include "platform/DirectSoundLoopback.h"
#include "platform/Log.h"

// These ids select what COpenALBuffer::QueryInterface hands out: the property set for sounds, the
// 3D part for positioned sounds and the listener for a primary buffer made with 3D control.
const GUID IID_IKsPropertySet = {0x31EFAC30, 0x515C, 0x11D0, {0xA9, 0xAA, 0x00, 0xAA, 0x00, 0x61, 0xBE, 0x93}};
const GUID IID_IDirectSound3DBuffer = {0x279AFA86, 0x4981, 0x11CE, {0xA5, 0x21, 0x00, 0x20, 0xAF, 0x0B, 0xE5, 0x60}};
const GUID IID_IDirectSound3DListener = {0x279AFA84, 0x4981, 0x11CE, {0xA5, 0x21, 0x00, 0x20, 0xAF, 0x0B, 0xE5, 0x60}};

// Compares field by field, with memcmp only for the eight trailing bytes.
bool operator==(const GUID& a, const GUID& b)
{
    return a.Data1 == b.Data1 && a.Data2 == b.Data2 && a.Data3 == b.Data3 && memcmp(a.Data4, b.Data4, 8) == 0;
}

// These default bodies let an implementation override just the calls it supports. The streamed
// buffer below overrides neither SetPan nor SetFormat, for instance, so both answer
// DSERR_UNSUPPORTED there.
HRESULT IDirectSoundBuffer::GetStatus(DWORD*) { return DSERR_UNSUPPORTED; }
HRESULT IDirectSoundBuffer::Lock(DWORD, DWORD, void**, DWORD*, void**, DWORD*, DWORD) { return DSERR_UNSUPPORTED; }
HRESULT IDirectSoundBuffer::Unlock(void*, DWORD, void*, DWORD) { return DSERR_UNSUPPORTED; }
HRESULT IDirectSoundBuffer::Play(DWORD, DWORD, DWORD) { return DSERR_UNSUPPORTED; }
HRESULT IDirectSoundBuffer::Stop() { return DSERR_UNSUPPORTED; }
HRESULT IDirectSoundBuffer::SetCurrentPosition(DWORD) { return DSERR_UNSUPPORTED; }
HRESULT IDirectSoundBuffer::GetCurrentPosition(DWORD*, DWORD*) { return DSERR_UNSUPPORTED; }
// Succeeds by default because the buffers in this file keep their bytes in process memory and so
// have nothing to restore; neither buffer class overrides it.
HRESULT IDirectSoundBuffer::Restore() { return DS_OK; }
HRESULT IDirectSoundBuffer::SetVolume(LONG) { return DSERR_UNSUPPORTED; }
HRESULT IDirectSoundBuffer::GetVolume(LONG*) { return DSERR_UNSUPPORTED; }
HRESULT IDirectSoundBuffer::SetPan(LONG) { return DSERR_UNSUPPORTED; }
HRESULT IDirectSoundBuffer::SetFrequency(DWORD) { return DSERR_UNSUPPORTED; }
HRESULT IDirectSoundBuffer::SetFormat(const WAVEFORMATEX*) { return DSERR_UNSUPPORTED; }
HRESULT IDirectSound::SetCooperativeLevel(HWND, DWORD) { return DSERR_UNSUPPORTED; }
HRESULT IDirectSound::GetCaps(DSCAPS*) { return DSERR_UNSUPPORTED; }

namespace {

constexpr int DIRECTSOUND_ENVIRONMENTS = 26; // generic .. psychotic
// The rates OpenAL Soft mixes at.
constexpr DWORD DIRECTSOUND_MIN_MIX_RATE = 8000;
constexpr DWORD DIRECTSOUND_MAX_MIX_RATE = 192000;

// Indexed directly by the environment number in a listener record, so the order is part of the
// contract: 0 is generic and 25 is psychotic. SetListenerReverb falls back to entry 0 for a number
// outside the table.
const EFXEAXREVERBPROPERTIES s_aPresets[DIRECTSOUND_ENVIRONMENTS] = {
    EFX_REVERB_PRESET_GENERIC,    EFX_REVERB_PRESET_PADDEDCELL,      EFX_REVERB_PRESET_ROOM,
    EFX_REVERB_PRESET_BATHROOM,   EFX_REVERB_PRESET_LIVINGROOM,      EFX_REVERB_PRESET_STONEROOM,
    EFX_REVERB_PRESET_AUDITORIUM, EFX_REVERB_PRESET_CONCERTHALL,     EFX_REVERB_PRESET_CAVE,
    EFX_REVERB_PRESET_ARENA,      EFX_REVERB_PRESET_HANGAR,          EFX_REVERB_PRESET_CARPETEDHALLWAY,
    EFX_REVERB_PRESET_HALLWAY,    EFX_REVERB_PRESET_STONECORRIDOR,   EFX_REVERB_PRESET_ALLEY,
    EFX_REVERB_PRESET_FOREST,     EFX_REVERB_PRESET_CITY,            EFX_REVERB_PRESET_MOUNTAINS,
    EFX_REVERB_PRESET_QUARRY,     EFX_REVERB_PRESET_PLAIN,           EFX_REVERB_PRESET_PARKINGLOT,
    EFX_REVERB_PRESET_SEWERPIPE,  EFX_REVERB_PRESET_UNDERWATER,      EFX_REVERB_PRESET_DRUGGED,
    EFX_REVERB_PRESET_DIZZY,      EFX_REVERB_PRESET_PSYCHOTIC,
};

// Recursive because locked code calls locked code: the device's destructor opens a CALScope while
// holding it, and SetMixRate calls GetMixRate.
std::recursive_mutex s_lock;
// Remembers what alcMakeContextCurrent was last given, so CALScope can skip repeating the call. It
// is read and written under s_lock, and must be cleared before a context is destroyed: a new
// context at the same address would otherwise look current already.
ALCcontext* s_pCurrentContext = nullptr;
// A context current on the calling thread spares every call the library's lookup of the
// process's current context under its global lock. A thread keeps a reference to the last
// one it made current, so a context made later never shares its address; the thread lets it
// go as it ends, before the library would complain of it.
class CThreadContext {
public:
    ~CThreadContext()
    {
        if (m_pContext != nullptr)
            alcSetThreadContext(nullptr);
    }
    void Use(ALCcontext* pContext)
    {
        // m_pContext changes only when the library accepts the switch. After a failure Holds keeps
        // telling the truth and the next Use tries again.
        if (m_pContext != pContext && alcSetThreadContext(pContext))
            m_pContext = pContext;
    }
    // Whether pContext is this thread's own: a call then reaches it whatever the process's
    // current context is.
    BOOL Holds(const ALCcontext* pContext) const { return m_pContext == pContext; }
    // Before this thread destroys pContext.
    void Forget(ALCcontext* pContext)
    {
        // Only the calling thread's setting can be undone here. Another thread that used pContext
        // keeps its own reference until it uses a different context or ends.
        if (m_pContext == pContext && alcSetThreadContext(nullptr))
            m_pContext = nullptr;
    }

private:
    ALCcontext* m_pContext = nullptr;
};
thread_local CThreadContext t_threadContext;
// Counts the library objects this file holds: devices, contexts, effects, slots, filters, sources
// and buffers. Each place that makes or deletes one adjusts it, and DirectSoundLiveObjects reports
// it.
std::atomic<int> s_nLiveObjects{0};
// Zero means DirectSoundCreate opens a real output; a nonzero rate makes it open a loopback
// device. Both loopback settings are guarded by s_lock.
DWORD s_nLoopbackRate = 0;
int s_nLoopbackSends = 0;
ALCdevice* s_pLoopbackDevice = nullptr; // the loopback device made last, while it is open

// Holds the library lock with pContext current for as long as it lives.
class CALScope {
public:
    // The lock is taken in the initialiser list, before the body reads s_pCurrentContext. Scopes
    // may nest on one thread, but an inner scope for another context leaves that one current when
    // it ends; nothing is put back.
    explicit CALScope(ALCcontext* pContext) : m_lock(s_lock)
    {
        if (s_pCurrentContext != pContext) {
            alcMakeContextCurrent(pContext);
            s_pCurrentContext = pContext;
        }
        t_threadContext.Use(pContext);
    }

private:
    std::lock_guard<std::recursive_mutex> m_lock;
};

// Volumes are hundredths of a decibel, so the exponent is nVolume / 100 / 20: 0 gives 1.0, -600
// gives about 0.5 and -2000 gives 0.1. The minimum is made true silence instead of the tiny gain
// the formula would yield.
float GainOfVolume(LONG nVolume)
{
    return nVolume <= DSBVOLUME_MIN ? 0.0f : std::pow(10.0f, (float)nVolume / 2000.0f);
}

// A buffer's own memory from dwOffset as DirectSound lends it: a span past the end wraps
// into the second part.
HRESULT LockBytes(std::vector<BYTE>& aBytes, DWORD dwOffset, DWORD dwBytes, void** ppFirst, DWORD* pnFirst,
                  void** ppSecond, DWORD* pnSecond, DWORD dwFlags)
{
    // The first part's outputs are required; the second part's may be null, in which case the
    // caller learns of a wrap only from a first length shorter than it asked for.
    if (ppFirst == nullptr || pnFirst == nullptr)
        return DSERR_INVALIDPARAM;
    DWORD nSize = (DWORD)aBytes.size();
    if (dwFlags & DSBLOCK_ENTIREBUFFER) {
        dwOffset = 0;
        dwBytes = nSize;
    }
    // The offset must lie inside the buffer even when no bytes are asked for, and a span may cover
    // at most one lap.
    if (dwOffset >= nSize || dwBytes > nSize)
        return DSERR_INVALIDPARAM;
    // With 1000 bytes, offset 900 and 300 wanted, the first part is 100 bytes at 900 and the
    // second 200 bytes from the start. A span that ends within the buffer gives a null second part
    // of length 0.
    DWORD nFirst = std::min(dwBytes, nSize - dwOffset);
    *ppFirst = aBytes.data() + dwOffset;
    *pnFirst = nFirst;
    if (ppSecond != nullptr)
        *ppSecond = dwBytes > nFirst ? aBytes.data() : nullptr;
    if (pnSecond != nullptr)
        *pnSecond = dwBytes - nFirst;
    return DS_OK;
}

// One channel of the frame at pFrame as a 16-bit sample.
int16_t SampleOf(const WAVEFORMATEX& format, const BYTE* pFrame, int nChannel)
{
    // 8-bit waves are unsigned with silence at 128: 128 becomes 0, 255 becomes 32512 and 0 becomes
    // -32768. 16-bit samples are put together from their low and high bytes, so pFrame needs no
    // alignment.
    if (format.wBitsPerSample == 8)
        return (int16_t)(((int)pFrame[nChannel] - 128) << 8);
    return (int16_t)(uint16_t)(pFrame[2 * nChannel] | pFrame[2 * nChannel + 1] << 8);
}

// The pitch that plays a buffer of nRate at dwFrequency (0: its own rate); FALSE when the
// frequency is out of DirectSound's range.
BOOL PitchOf(DWORD dwFrequency, DWORD nRate, float& fPitch)
{
    // A buffer recorded at 22050 and asked to play at 44100 gets pitch 2.0. A refused frequency
    // leaves fPitch untouched.
    if (dwFrequency != 0 && (dwFrequency < 100 || dwFrequency > 200000))
        return FALSE;
    fPitch = dwFrequency == 0 ? 1.0f : (float)dwFrequency / (float)nRate;
    return TRUE;
}

HRESULT ReportVolume(LONG nVolume, LONG* pnVolume)
{
    if (pnVolume == nullptr)
        return DSERR_INVALIDPARAM;
    *pnVolume = nVolume;
    return DS_OK;
}

// Supplies AddRef and Release for the classes below. An object starts with one reference, which
// belongs to whoever made it, and deletes itself when the last one is released.
template <class TBase> class CRefCounted : public TBase {
public:
    ULONG AddRef() override { return ++m_nRefs; }
    ULONG Release() override
    {
        // The count is kept in a local because the member is gone once the object deletes itself.
        // Testing the result of the decrement also means only one of two racing threads can see
        // zero.
        ULONG nRefs = --m_nRefs;
        if (nRefs == 0)
            delete this;
        return nRefs;
    }

private:
    std::atomic<ULONG> m_nRefs{1};
};

// Owns one OpenAL device, its context and, where effects are offered, one reverb effect in one
// slot that the 3D buffers send to. Buffers hold a reference to it, so the context outlives their
// sources even if the caller releases the device first.
class COpenALDevice : public CRefCounted<IDirectSound> {
public:
    COpenALDevice(ALCdevice* pDevice, ALCcontext* pContext, BOOL bLoopback);
    ~COpenALDevice() override;

    HRESULT QueryInterface(const GUID&, void** ppInterface) override
    {
        if (ppInterface != nullptr)
            *ppInterface = nullptr;
        return E_NOINTERFACE;
    }
    HRESULT CreateSoundBuffer(const DSBUFFERDESC* pDesc, IDirectSoundBuffer** ppBuffer, IUnknown* pOuter) override;
    HRESULT SetCooperativeLevel(HWND, DWORD) override { return DS_OK; }
    HRESULT GetCaps(DSCAPS* pCaps) override;

    ALCcontext* Context() const { return m_pContext; }
    // A slot exists only when MakeReverbSlot succeeded throughout, so a nonzero name stands for a
    // usable effect as well. HasSends further requires that a source can feed the slot.
    BOOL HasReverb() const { return m_nSlot != 0; }
    BOOL HasSends() const { return m_nSlot != 0 && m_nSends > 0; }
    ALuint Slot() const { return m_nSlot; }
    HRESULT SetListenerReverb(const BYTE* pRecord);
    // The primary buffer's format: the device mixes at its rate.
    void SetMixRate(DWORD nRate);
    DWORD GetMixRate() const;

private:
    void MakeReverbSlot();

    ALCdevice* m_pDevice;
    ALCcontext* m_pContext;
    BOOL m_bLoopback; // the device renders on demand (tests) rather than to a card
    // Stays 0 without the effects extension. A device may have a slot yet no sends, so listener
    // reverb and per-buffer mix are reported separately.
    ALint m_nSends = 0;
    ALuint m_nSlot = 0;
    ALuint m_nEffect = 0;
    // Which parameter set SetListenerReverb must use, as the two effect types take different
    // parameter names.
    BOOL m_bEaxReverb = FALSE;
};

// A whole sound held in memory, or the primary buffer. m_aBytes is what callers lock and write;
// Unlock converts it and refills the library's buffers. A primary buffer owns no library objects
// and no format, so its methods must answer before reaching code that uses either.
class COpenALBuffer : public CRefCounted<IDirectSoundBuffer> {
public:
    COpenALBuffer(COpenALDevice* pDevice, const DSBUFFERDESC& desc);
    ~COpenALBuffer() override;
    BOOL Create();

    HRESULT QueryInterface(const GUID& iid, void** ppInterface) override;
    HRESULT GetStatus(DWORD* pdwStatus) override;
    HRESULT Lock(DWORD dwOffset, DWORD dwBytes, void** ppFirst, DWORD* pnFirst, void** ppSecond, DWORD* pnSecond,
                 DWORD dwFlags) override;
    HRESULT Unlock(void* pFirst, DWORD nFirst, void* pSecond, DWORD nSecond) override;
    HRESULT Play(DWORD dwReserved, DWORD dwPriority, DWORD dwFlags) override;
    HRESULT Stop() override;
    HRESULT SetCurrentPosition(DWORD dwPosition) override;
    HRESULT GetCurrentPosition(DWORD* pdwPlay, DWORD* pdwWrite) override;
    HRESULT SetVolume(LONG nVolume) override;
    HRESULT GetVolume(LONG* pnVolume) override;
    HRESULT SetPan(LONG nPan) override;
    HRESULT SetFrequency(DWORD dwFrequency) override;
    HRESULT SetFormat(const WAVEFORMATEX* pFormat) override;

    COpenALDevice* Device() const { return m_pDevice; }
    BOOL IsPrimary() const { return (m_dwFlags & DSBCAPS_PRIMARYBUFFER) != 0; }
    BOOL Is3D() const { return (m_dwFlags & DSBCAPS_CTRL3D) != 0 && !IsPrimary(); }
    // 3D buffers only; the caller holds the library scope.
    ALuint Source() const { return m_aSources[0]; }
    HRESULT SetReverbMix(float fMix);

private:
    int Sources() const { return Is3D() ? 1 : 2; }
    void ApplyGains();
    void Upload();

    COpenALDevice* m_pDevice;
    // The creation flags decide the buffer's kind for life: primary, 3D or plain. Sources()
    // follows from them, so creation, use and destruction agree on how many names are in the
    // arrays.
    DWORD m_dwFlags;
    // Filled from the description for sounds and left zeroed for the primary buffer, where
    // dividing by nBlockAlign would be a division by zero.
    WAVEFORMATEX m_format{};
    std::vector<BYTE> m_aBytes;
    // A 3D buffer uses entry 0 alone. A plain buffer uses entry 0 for the left side and 1 for the
    // right, and buffer i belongs to source i.
    ALuint m_aBuffers[2] = {};
    ALuint m_aSources[2] = {};
    // Made by SetReverbMix the first time an explicit mix is set, then reused; 0 until then.
    ALuint m_nSendFilter = 0;
    LONG m_nVolume = 0;
    LONG m_nPan = 0;
    BOOL m_bLooping = FALSE;
};

HRESULT CreateStreamBuffer(COpenALDevice* pDevice, const DSBUFFERDESC& desc, IDirectSoundBuffer** ppBuffer);

// An interface a buffer hands out: it holds the buffer for its life and answers queries as the
// buffer does.
template <class TInterface> class CBufferPart : public CRefCounted<TInterface> {
public:
    // The part has a reference count of its own and holds one reference to the buffer. Releasing
    // the part may therefore destroy the buffer, if the caller has already let go of it.
    explicit CBufferPart(COpenALBuffer* pBuffer) : m_pBuffer(pBuffer) { m_pBuffer->AddRef(); }
    ~CBufferPart() override { m_pBuffer->Release(); }

    HRESULT QueryInterface(const GUID& iid, void** ppInterface) override
    {
        return m_pBuffer->QueryInterface(iid, ppInterface);
    }

protected:
    COpenALBuffer* m_pBuffer;
};

class COpenAL3DBuffer : public CBufferPart<IDirectSound3DBuffer> {
public:
    using CBufferPart::CBufferPart;

    HRESULT SetPosition(float x, float y, float z, DWORD) override
    {
        CALScope scope(m_pBuffer->Device()->Context());
        // DirectSound's z axis points forward and OpenAL's points backward, so z changes sign here
        // and in the listener. Negating it in one place only would swap front and back. The DWORD
        // argument is ignored: changes apply at once.
        alSource3f(m_pBuffer->Source(), AL_POSITION, x, y, -z);
        return DS_OK;
    }
    HRESULT SetMinDistance(float fDistance, DWORD) override
    {
        // Written as a negated comparison so that NaN is refused along with zero and negative
        // distances.
        if (!(fDistance > 0.0f))
            return DSERR_INVALIDPARAM;
        CALScope scope(m_pBuffer->Device()->Context());
        alSourcef(m_pBuffer->Source(), AL_REFERENCE_DISTANCE, fDistance);
        return DS_OK;
    }
    // Head-relative mode makes the position count from the listener instead of the world's origin.
    // Other modes, including the one that disables 3D processing, are refused.
    HRESULT SetMode(DWORD dwMode, DWORD) override
    {
        if (dwMode != DS3DMODE_NORMAL && dwMode != DS3DMODE_HEADRELATIVE)
            return DSERR_INVALIDPARAM;
        CALScope scope(m_pBuffer->Device()->Context());
        alSourcei(m_pBuffer->Source(), AL_SOURCE_RELATIVE, dwMode == DS3DMODE_HEADRELATIVE ? AL_TRUE : AL_FALSE);
        return DS_OK;
    }
};

// Held by the primary buffer.
class COpenALListener : public CBufferPart<IDirectSound3DListener> {
public:
    using CBufferPart::CBufferPart;

    HRESULT SetPosition(float x, float y, float z, DWORD) override
    {
        CALScope scope(m_pBuffer->Device()->Context());
        // The listener belongs to the context, not to a source, so the primary buffer is used only
        // to reach its device.
        alListener3f(AL_POSITION, x, y, -z);
        return DS_OK;
    }
    HRESULT SetOrientation(float xFront, float yFront, float zFront, float xTop, float yTop, float zTop,
                           DWORD) override
    {
        // Both direction vectors are mirrored in z like the positions; DirectSound's usual front
        // (0, 0, 1) becomes OpenAL's (0, 0, -1).
        const ALfloat aOrientation[6] = {xFront, yFront, -zFront, xTop, yTop, -zTop};
        CALScope scope(m_pBuffer->Device()->Context());
        alListenerfv(AL_ORIENTATION, aOrientation);
        return DS_OK;
    }
};

// Carries the two reverb properties: the listener record goes to the device, which all its buffers
// share, and the mix goes to this one buffer. QuerySupported is the single gate, used by both Set
// and QuerySupport, so what is advertised is what Set accepts.
class COpenALPropertySet : public CBufferPart<IKsPropertySet> {
public:
    using CBufferPart::CBufferPart;

    HRESULT Get(const GUID&, ULONG, void*, ULONG, void*, ULONG, ULONG* pnReturned) override
    {
        if (pnReturned != nullptr)
            *pnReturned = 0;
        return DSERR_UNSUPPORTED;
    }
    HRESULT Set(const GUID& guidSet, ULONG nId, void*, ULONG, void* pData, ULONG nData) override
    {
        if (pData == nullptr || QuerySupported(guidSet, nId) == 0)
            return DSERR_UNSUPPORTED;
        // The listener record is four 4-byte fields, hence the 16-byte minimum SetListenerReverb
        // relies on; bytes after those are ignored.
        if (guidSet == DSPROPSETID_EAX_ListenerProperties)
            return nData < 16 ? DSERR_INVALIDPARAM : m_pBuffer->Device()->SetListenerReverb((const BYTE*)pData);
        if (nData < sizeof(float))
            return DSERR_INVALIDPARAM;
        // Copied out because the caller's data carries no promise of float alignment.
        float fMix;
        std::memcpy(&fMix, pData, sizeof(fMix));
        return m_pBuffer->SetReverbMix(fMix);
    }
    HRESULT QuerySupport(const GUID& guidSet, ULONG nId, ULONG* pnSupport) override
    {
        ULONG nSupport = QuerySupported(guidSet, nId);
        if (pnSupport != nullptr)
            *pnSupport = nSupport;
        return nSupport != 0 ? DS_OK : DSERR_UNSUPPORTED;
    }

private:
    // Returns 0 for what this buffer cannot do, so a caller can learn that reverb is missing
    // before trying to set it.
    ULONG QuerySupported(const GUID& guidSet, ULONG nId) const
    {
        COpenALDevice* pDevice = m_pBuffer->Device();
        if (guidSet == DSPROPSETID_EAX_ListenerProperties && nId == DSPROPERTY_EAX_LISTENER_ALL && pDevice->HasReverb())
            return KSPROPERTY_SUPPORT_SET;
        // A buffer mix needs a send from this buffer's source.
        if (guidSet == DSPROPSETID_EAX_BufferProperties && nId == DSPROPERTY_EAX_BUFFER_REVERBMIX &&
            pDevice->HasSends() && m_pBuffer->Is3D())
            return KSPROPERTY_SUPPORT_SET;
        return 0;
    }
};

COpenALDevice::COpenALDevice(ALCdevice* pDevice, ALCcontext* pContext, BOOL bLoopback)
    : m_pDevice(pDevice), m_pContext(pContext), m_bLoopback(bLoopback)
{
    // One for the device and one for the context, which this object now owns; the destructor takes
    // both off again.
    s_nLiveObjects += 2;
    CALScope scope(m_pContext);
    alDistanceModel(AL_INVERSE_DISTANCE_CLAMPED);
    if (alcIsExtensionPresent(m_pDevice, ALC_EXT_EFX_NAME))
        alcGetIntegerv(m_pDevice, ALC_MAX_AUXILIARY_SENDS, 1, &m_nSends);
    MakeReverbSlot();
}

// Makes the effect and then the slot. A failure at either step deletes what was made and zeroes
// its name, so the device still works, with HasReverb false. Each object is counted as soon as it
// exists, which keeps the early exits in balance.
void COpenALDevice::MakeReverbSlot()
{
    if (!alcIsExtensionPresent(m_pDevice, ALC_EXT_EFX_NAME))
        return;
    // OpenAL holds an error until it is read. Clearing it first keeps an older one from being
    // taken for a failure of alGenEffects.
    alGetError();
    alGenEffects(1, &m_nEffect);
    if (alGetError() != AL_NO_ERROR) {
        m_nEffect = 0;
        return;
    }
    ++s_nLiveObjects;
    // The extended reverb where the library offers it, else the standard one.
    alEffecti(m_nEffect, AL_EFFECT_TYPE, AL_EFFECT_EAXREVERB);
    m_bEaxReverb = alGetError() == AL_NO_ERROR;
    if (!m_bEaxReverb) {
        alEffecti(m_nEffect, AL_EFFECT_TYPE, AL_EFFECT_REVERB);
        if (alGetError() != AL_NO_ERROR) {
            alDeleteEffects(1, &m_nEffect);
            --s_nLiveObjects;
            m_nEffect = 0;
            return;
        }
    }
    alGenAuxiliaryEffectSlots(1, &m_nSlot);
    if (alGetError() != AL_NO_ERROR) {
        m_nSlot = 0;
        alDeleteEffects(1, &m_nEffect);
        --s_nLiveObjects;
        m_nEffect = 0;
        return;
    }
    ++s_nLiveObjects;
}

COpenALDevice::~COpenALDevice()
{
    // Held across the whole teardown, beyond the inner scope, so that no other thread can make
    // this context current between the scope's end and its destruction.
    std::lock_guard<std::recursive_mutex> lock(s_lock);
    {
        CALScope scope(m_pContext);
        if (m_nSlot != 0) {
            // The slot lets go of the effect before either is deleted.
            alAuxiliaryEffectSloti(m_nSlot, AL_EFFECTSLOT_EFFECT, AL_EFFECT_NULL);
            alDeleteAuxiliaryEffectSlots(1, &m_nSlot);
            --s_nLiveObjects;
        }
        if (m_nEffect != 0) {
            alDeleteEffects(1, &m_nEffect);
            --s_nLiveObjects;
        }
    }
    // The order matters: the context stops being current for the process and for this thread, then
    // it is destroyed, and only then is the device closed, since alcCloseDevice refuses a device
    // that still has contexts.
    alcMakeContextCurrent(nullptr);
    s_pCurrentContext = nullptr;
    t_threadContext.Forget(m_pContext);
    alcDestroyContext(m_pContext);
    if (s_pLoopbackDevice == m_pDevice)
        s_pLoopbackDevice = nullptr;
    alcCloseDevice(m_pDevice);
    s_nLiveObjects -= 2;
}

void COpenALDevice::SetMixRate(DWORD nRate)
{
    // A loopback device renders at the rate its test chose; a rate the library does not mix
    // at leaves the device at its own.
    if (m_bLoopback || nRate < DIRECTSOUND_MIN_MIX_RATE || nRate > DIRECTSOUND_MAX_MIX_RATE)
        return;
    std::lock_guard<std::recursive_mutex> lock(s_lock);
    // ALC_SOFT_HRTF is the extension that brings alcResetDeviceSOFT, used below to change the rate
    // of an open device; without it the device keeps its rate. A device already at nRate is not
    // reset.
    if (GetMixRate() == nRate || !alcIsExtensionPresent(m_pDevice, "ALC_SOFT_HRTF"))
        return;
    // The sounds are made at the primary's rate: a device left at its own (44.1 or 48 kHz)
    // would mix twice the frames and resample every voice to get them.
    const ALCint aAttributes[] = {ALC_FREQUENCY, (ALCint)nRate, 0};
    if (!alcResetDeviceSOFT(m_pDevice, aAttributes))
        LogPrintf("Sound device: cannot mix at %u Hz, mixes at %u Hz\n", (unsigned)nRate, (unsigned)GetMixRate());
}

DWORD COpenALDevice::GetMixRate() const
{
    std::lock_guard<std::recursive_mutex> lock(s_lock);
    ALCint nRate = 0;
    // An ALC query names its device, so the lock is enough and no context need be made current.
    alcGetIntegerv(m_pDevice, ALC_FREQUENCY, 1, &nRate);
    return nRate > 0 ? (DWORD)nRate : 0;
}

HRESULT COpenALDevice::GetCaps(DSCAPS* pCaps)
{
    if (pCaps == nullptr)
        return DSERR_INVALIDPARAM;
    // Only dwFlags is filled in; the other fields keep what the caller put there.
    pCaps->dwFlags = DSCAPS_PRIMARYMONO | DSCAPS_PRIMARYSTEREO | DSCAPS_PRIMARY8BIT | DSCAPS_PRIMARY16BIT;
    return DS_OK;
}

// Checks the description, then picks one of two implementations. The later code relies on these
// checks: PCM, one or two channels of 8 or 16 bits, and a matching frame size, for example 2
// channels * 16 bits / 8 = 4 bytes. The primary buffer needs no format and skips them.
HRESULT COpenALDevice::CreateSoundBuffer(const DSBUFFERDESC* pDesc, IDirectSoundBuffer** ppBuffer, IUnknown*)
{
    if (ppBuffer == nullptr || pDesc == nullptr)
        return DSERR_INVALIDPARAM;
    *ppBuffer = nullptr;
    if (!(pDesc->dwFlags & DSBCAPS_PRIMARYBUFFER)) {
        const WAVEFORMATEX* pFormat = pDesc->lpwfxFormat;
        if (pFormat == nullptr || pFormat->wFormatTag != WAVE_FORMAT_PCM || pFormat->nSamplesPerSec == 0 ||
            (pFormat->nChannels != 1 && pFormat->nChannels != 2) ||
            (pFormat->wBitsPerSample != 8 && pFormat->wBitsPerSample != 16) ||
            pFormat->nBlockAlign != pFormat->nChannels * pFormat->wBitsPerSample / 8 || pDesc->dwBufferBytes == 0)
            return DSERR_INVALIDPARAM;
        // A stereo wave cannot be placed in space.
        if ((pDesc->dwFlags & DSBCAPS_CTRL3D) && pFormat->nChannels != 1)
            return DSERR_INVALIDPARAM;
    }
    // The mask leaves only the three deciding flags. A sound that asks for exact positions and is
    // neither 3D nor primary becomes a streamed ring; with either of the other flags it stays a
    // COpenALBuffer.
    if ((pDesc->dwFlags & (DSBCAPS_GETCURRENTPOSITION2 | DSBCAPS_CTRL3D | DSBCAPS_PRIMARYBUFFER)) ==
        DSBCAPS_GETCURRENTPOSITION2)
        return CreateStreamBuffer(this, *pDesc, ppBuffer);
    auto* pBuffer = new (std::nothrow) COpenALBuffer(this, *pDesc);
    if (pBuffer == nullptr)
        return DSERR_OUTOFMEMORY;
    if (!pBuffer->Create()) {
        // Releasing the only reference runs the destructor, which frees whatever Create managed to
        // make and returns the device reference.
        pBuffer->Release();
        return DSERR_OUTOFMEMORY;
    }
    *ppBuffer = pBuffer;
    return DS_OK;
}

// The record's number picks a preset; its decay time and damping then replace the preset's decay
// time and high-frequency ratio, and its volume becomes the slot's gain. The caller must pass at
// least 16 readable bytes.
HRESULT COpenALDevice::SetListenerReverb(const BYTE* pRecord)
{
    DWORD nEnvironment;
    float fVolume, fDecayTime, fDamping;
    // memcpy reads the fields at offsets 0, 4, 8 and 12 whatever the record's alignment.
    std::memcpy(&nEnvironment, pRecord, 4);
    std::memcpy(&fVolume, pRecord + 4, 4);
    std::memcpy(&fDecayTime, pRecord + 8, 4);
    std::memcpy(&fDamping, pRecord + 12, 4);
    const EFXEAXREVERBPROPERTIES& preset = s_aPresets[nEnvironment < DIRECTSOUND_ENVIRONMENTS ? nEnvironment : 0];
    // NaN and out-of-range values land inside the effect's ranges.
    auto clamp = [](float f, float fLow, float fHigh) { return f >= fLow ? (f <= fHigh ? f : fHigh) : fLow; };
    // NaN fails the first comparison and so lands on the low end; a decay time of 50 seconds comes
    // out as the maximum, 20.
    float fDecay = clamp(fDecayTime, AL_EAXREVERB_MIN_DECAY_TIME, AL_EAXREVERB_MAX_DECAY_TIME);
    float fHFRatio = clamp(fDamping, AL_EAXREVERB_MIN_DECAY_HFRATIO, AL_EAXREVERB_MAX_DECAY_HFRATIO);
    CALScope scope(m_pContext);
    alGetError();
    // The standard reverb lacks the low-frequency, panning, echo and modulation parameters, so the
    // other branch sets just the ones both types share.
    if (m_bEaxReverb) {
        alEffectf(m_nEffect, AL_EAXREVERB_DENSITY, preset.flDensity);
        alEffectf(m_nEffect, AL_EAXREVERB_DIFFUSION, preset.flDiffusion);
        alEffectf(m_nEffect, AL_EAXREVERB_GAIN, preset.flGain);
        alEffectf(m_nEffect, AL_EAXREVERB_GAINHF, preset.flGainHF);
        alEffectf(m_nEffect, AL_EAXREVERB_GAINLF, preset.flGainLF);
        alEffectf(m_nEffect, AL_EAXREVERB_DECAY_TIME, fDecay);
        alEffectf(m_nEffect, AL_EAXREVERB_DECAY_HFRATIO, fHFRatio);
        alEffectf(m_nEffect, AL_EAXREVERB_DECAY_LFRATIO, preset.flDecayLFRatio);
        alEffectf(m_nEffect, AL_EAXREVERB_REFLECTIONS_GAIN, preset.flReflectionsGain);
        alEffectf(m_nEffect, AL_EAXREVERB_REFLECTIONS_DELAY, preset.flReflectionsDelay);
        alEffectfv(m_nEffect, AL_EAXREVERB_REFLECTIONS_PAN, preset.flReflectionsPan);
        alEffectf(m_nEffect, AL_EAXREVERB_LATE_REVERB_GAIN, preset.flLateReverbGain);
        alEffectf(m_nEffect, AL_EAXREVERB_LATE_REVERB_DELAY, preset.flLateReverbDelay);
        alEffectfv(m_nEffect, AL_EAXREVERB_LATE_REVERB_PAN, preset.flLateReverbPan);
        alEffectf(m_nEffect, AL_EAXREVERB_ECHO_TIME, preset.flEchoTime);
        alEffectf(m_nEffect, AL_EAXREVERB_ECHO_DEPTH, preset.flEchoDepth);
        alEffectf(m_nEffect, AL_EAXREVERB_MODULATION_TIME, preset.flModulationTime);
        alEffectf(m_nEffect, AL_EAXREVERB_MODULATION_DEPTH, preset.flModulationDepth);
        alEffectf(m_nEffect, AL_EAXREVERB_AIR_ABSORPTION_GAINHF, preset.flAirAbsorptionGainHF);
        alEffectf(m_nEffect, AL_EAXREVERB_HFREFERENCE, preset.flHFReference);
        alEffectf(m_nEffect, AL_EAXREVERB_LFREFERENCE, preset.flLFReference);
        alEffectf(m_nEffect, AL_EAXREVERB_ROOM_ROLLOFF_FACTOR, preset.flRoomRolloffFactor);
        alEffecti(m_nEffect, AL_EAXREVERB_DECAY_HFLIMIT, preset.iDecayHFLimit);
    } else {
        alEffectf(m_nEffect, AL_REVERB_DENSITY, preset.flDensity);
        alEffectf(m_nEffect, AL_REVERB_DIFFUSION, preset.flDiffusion);
        alEffectf(m_nEffect, AL_REVERB_GAIN, preset.flGain);
        alEffectf(m_nEffect, AL_REVERB_GAINHF, preset.flGainHF);
        alEffectf(m_nEffect, AL_REVERB_DECAY_TIME, fDecay);
        alEffectf(m_nEffect, AL_REVERB_DECAY_HFRATIO, fHFRatio);
        alEffectf(m_nEffect, AL_REVERB_REFLECTIONS_GAIN, preset.flReflectionsGain);
        alEffectf(m_nEffect, AL_REVERB_REFLECTIONS_DELAY, preset.flReflectionsDelay);
        alEffectf(m_nEffect, AL_REVERB_LATE_REVERB_GAIN, preset.flLateReverbGain);
        alEffectf(m_nEffect, AL_REVERB_LATE_REVERB_DELAY, preset.flLateReverbDelay);
        alEffectf(m_nEffect, AL_REVERB_AIR_ABSORPTION_GAINHF, preset.flAirAbsorptionGainHF);
        alEffectf(m_nEffect, AL_REVERB_ROOM_ROLLOFF_FACTOR, preset.flRoomRolloffFactor);
        alEffecti(m_nEffect, AL_REVERB_DECAY_HFLIMIT, preset.iDecayHFLimit);
    }
    // A slot takes a copy of the effect's parameters when it is attached, so this must follow the
    // settings above, and must be repeated for each change even though the effect's name stays the
    // same.
    alAuxiliaryEffectSloti(m_nSlot, AL_EFFECTSLOT_EFFECT, (ALint)m_nEffect);
    alAuxiliaryEffectSlotf(m_nSlot, AL_EFFECTSLOT_GAIN, clamp(fVolume, 0.0f, 1.0f));
    return alGetError() == AL_NO_ERROR ? DS_OK : DSERR_GENERIC;
}

COpenALBuffer::COpenALBuffer(COpenALDevice* pDevice, const DSBUFFERDESC& desc)
    : m_pDevice(pDevice), m_dwFlags(desc.dwFlags)
{
    // Balanced by the Release at the end of the destructor, after the library names have been
    // deleted in the device's context.
    m_pDevice->AddRef();
    if (!IsPrimary()) {
        m_format = *desc.lpwfxFormat;
        // A new sound starts silent, and silence is 0x80 in unsigned 8-bit samples but 0 in 16-bit
        // ones.
        m_aBytes.assign(desc.dwBufferBytes, m_format.wBitsPerSample == 8 ? 0x80 : 0);
    }
}

// Makes the library names and uploads the initial silence, so the sources have a buffer before the
// first Unlock. On FALSE the caller must release the object; names that were not made are left at
// 0 so the destructor skips them.
BOOL COpenALBuffer::Create()
{
    if (IsPrimary())
        return TRUE;
    CALScope scope(m_pDevice->Context());
    alGetError();
    int nSources = Sources();
    alGenBuffers(nSources, m_aBuffers);
    if (alGetError() != AL_NO_ERROR) {
        m_aBuffers[0] = m_aBuffers[1] = 0;
        return FALSE;
    }
    s_nLiveObjects += nSources;
    alGenSources(nSources, m_aSources);
    if (alGetError() != AL_NO_ERROR) {
        m_aSources[0] = m_aSources[1] = 0;
        return FALSE;
    }
    s_nLiveObjects += nSources;
    for (int i = 0; i < nSources; ++i) {
        alSourcef(m_aSources[i], AL_MAX_DISTANCE, FLT_MAX);
        // A plain sound must ignore the listener: no rolloff removes distance attenuation, and a
        // relative source stays put when the listener moves. Direct channels send left and right
        // straight to their speakers, which the split into two sides depends on.
        alSourcef(m_aSources[i], AL_ROLLOFF_FACTOR, Is3D() ? 1.0f : 0.0f);
        if (!Is3D()) {
            alSourcei(m_aSources[i], AL_SOURCE_RELATIVE, AL_TRUE);
            alSourcei(m_aSources[i], AL_DIRECT_CHANNELS_SOFT, AL_TRUE);
        }
    }
    Upload();
    ApplyGains();
    return alGetError() == AL_NO_ERROR;
}

COpenALBuffer::~COpenALBuffer()
{
    {
        CALScope scope(m_pDevice->Context());
        int nSources = Sources();
        // Sources go first, because a buffer still attached to a source cannot be deleted.
        // Clearing the send also frees the reverb slot from this source.
        if (m_aSources[0] != 0) {
            alSourceStopv(nSources, m_aSources);
            for (int i = 0; i < nSources; ++i) {
                alSourcei(m_aSources[i], AL_BUFFER, 0);
                alSource3i(m_aSources[i], AL_AUXILIARY_SEND_FILTER, AL_EFFECTSLOT_NULL, 0, AL_FILTER_NULL);
            }
            alDeleteSources(nSources, m_aSources);
            s_nLiveObjects -= nSources;
        }
        if (m_aBuffers[0] != 0) {
            alDeleteBuffers(nSources, m_aBuffers);
            s_nLiveObjects -= nSources;
        }
        if (m_nSendFilter != 0) {
            alDeleteFilters(1, &m_nSendFilter);
            --s_nLiveObjects;
        }
    }
    // Last, and outside the scope, since this may destroy the device and its context, which the
    // scope above still needed.
    m_pDevice->Release();
}

// The bytes as the library's buffers: mono for a 3D buffer, else one stereo buffer per
// side holding that side's channel (a mono wave on both) and silence on the other.
void COpenALBuffer::Upload()
{
    // Whole frames only: 1001 bytes of 16-bit mono make 500 frames and the odd byte is not
    // uploaded.
    DWORD nFrames = (DWORD)m_aBytes.size() / m_format.nBlockAlign;
    int nChannels = m_format.nChannels;
    auto sample = [&](DWORD nFrame, int nChannel) {
        return SampleOf(m_format, m_aBytes.data() + (size_t)nFrame * m_format.nBlockAlign, nChannel);
    };
    int nSources = Sources();
    ALint nState = AL_INITIAL;
    // The state is read before the stop below hides it. Source 0 speaks for both sides, as they
    // are started and paused together.
    alGetSourcei(m_aSources[0], AL_SOURCE_STATE, &nState);
    // alBufferData is refused for a buffer attached to a source, so the sources are stopped and
    // emptied before the refill and given their buffers back after it.
    alSourceStopv(nSources, m_aSources);
    for (int i = 0; i < nSources; ++i)
        alSourcei(m_aSources[i], AL_BUFFER, 0);
    if (Is3D()) {
        std::vector<int16_t> aMono(nFrames);
        for (DWORD f = 0; f < nFrames; ++f)
            aMono[f] = sample(f, 0);
        alBufferData(m_aBuffers[0], AL_FORMAT_MONO16, aMono.data(), (ALsizei)(aMono.size() * 2),
                     (ALsizei)m_format.nSamplesPerSec);
    } else {
        std::vector<int16_t> aSide((size_t)nFrames * 2, 0);
        for (int nSide = 0; nSide < 2; ++nSide) {
            int nChannel = nChannels == 2 ? nSide : 0;
            // Samples are interleaved, left at 2f and right at 2f + 1. A stereo wave's right
            // channel therefore fills the odd places of the second buffer only, while a mono wave
            // supplies channel 0 to both.
            for (DWORD f = 0; f < nFrames; ++f)
                aSide[2 * (size_t)f + (size_t)nSide] = sample(f, nChannel);
            alBufferData(m_aBuffers[nSide], AL_FORMAT_STEREO16, aSide.data(), (ALsizei)(aSide.size() * 2),
                         (ALsizei)m_format.nSamplesPerSec);
            // Without this the left samples would remain in the second buffer and be heard through
            // the right side's source too.
            std::fill(aSide.begin(), aSide.end(), 0);
        }
    }
    for (int i = 0; i < nSources; ++i)
        alSourcei(m_aSources[i], AL_BUFFER, (ALint)m_aBuffers[i]);
    // Refilling a buffer that was sounding starts it again from its beginning.
    if (nState == AL_PLAYING)
        alSourcePlayv(nSources, m_aSources);
}

// Pan only lowers the side it moves away from. With volume -600 and pan 1000, the right source
// gets about 0.50 and the left 0.50 * 0.32, about 0.16. A 3D buffer has no pan; its placement
// comes from its position. The caller holds the scope.
void COpenALBuffer::ApplyGains()
{
    float fGain = GainOfVolume(m_nVolume);
    if (Is3D()) {
        alSourcef(m_aSources[0], AL_GAIN, fGain);
        return;
    }
    float fLeft = m_nPan > 0 ? GainOfVolume(-m_nPan) : 1.0f;
    float fRight = m_nPan < 0 ? GainOfVolume(m_nPan) : 1.0f;
    alSourcef(m_aSources[0], AL_GAIN, fGain * fLeft);
    alSourcef(m_aSources[1], AL_GAIN, fGain * fRight);
}

// Each successful call makes a new part object whose one reference belongs to the caller. Asking
// for the interface a buffer's kind does not have gives E_NOINTERFACE, and *ppInterface is null on
// each failure that has a place to write it.
HRESULT COpenALBuffer::QueryInterface(const GUID& iid, void** ppInterface)
{
    if (ppInterface == nullptr)
        return DSERR_INVALIDPARAM;
    *ppInterface = nullptr;
    IUnknown* pInterface = nullptr;
    if (iid == IID_IKsPropertySet && !IsPrimary())
        pInterface = new (std::nothrow) COpenALPropertySet(this);
    else if (iid == IID_IDirectSound3DBuffer && Is3D())
        pInterface = new (std::nothrow) COpenAL3DBuffer(this);
    else if (iid == IID_IDirectSound3DListener && IsPrimary() && (m_dwFlags & DSBCAPS_CTRL3D))
        pInterface = new (std::nothrow) COpenALListener(this);
    else
        return E_NOINTERFACE;
    if (pInterface == nullptr)
        return DSERR_OUTOFMEMORY;
    *ppInterface = pInterface;
    return DS_OK;
}

HRESULT COpenALBuffer::GetStatus(DWORD* pdwStatus)
{
    if (pdwStatus == nullptr)
        return DSERR_INVALIDPARAM;
    *pdwStatus = 0;
    if (IsPrimary())
        return DS_OK;
    ALint nState = AL_STOPPED;
    // The mixer asks every voice each pass. A query of a source that lives as long as this
    // buffer sets no library error and the library locks its own sources: with the context
    // this thread's own it needs neither the process's current context nor our lock.
    if (t_threadContext.Holds(m_pDevice->Context())) {
        // Source 0 answers for both sides. A paused source counts as not playing, which is how a
        // stopped buffer reports itself.
        alGetSourcei(m_aSources[0], AL_SOURCE_STATE, &nState);
    } else {
        CALScope scope(m_pDevice->Context());
        alGetSourcei(m_aSources[0], AL_SOURCE_STATE, &nState);
    }
    if (nState == AL_PLAYING)
        *pdwStatus = DSBSTATUS_PLAYING | (m_bLooping ? DSBSTATUS_LOOPING : 0);
    return DS_OK;
}

HRESULT COpenALBuffer::Lock(DWORD dwOffset, DWORD dwBytes, void** ppFirst, DWORD* pnFirst, void** ppSecond,
                            DWORD* pnSecond, DWORD dwFlags)
{
    if (IsPrimary())
        return DSERR_INVALIDPARAM;
    // The caller writes straight into m_aBytes. Nothing is heard of it until Unlock uploads the
    // bytes.
    return LockBytes(m_aBytes, dwOffset, dwBytes, ppFirst, pnFirst, ppSecond, pnSecond, dwFlags);
}

HRESULT COpenALBuffer::Unlock(void*, DWORD, void*, DWORD)
{
    if (IsPrimary())
        return DSERR_INVALIDPARAM;
    CALScope scope(m_pDevice->Context());
    alGetError();
    // The spans are ignored and the whole sound is converted again, so the cost follows the
    // buffer's size rather than the bytes written.
    Upload();
    return alGetError() == AL_NO_ERROR ? DS_OK : DSERR_GENERIC;
}

HRESULT COpenALBuffer::Play(DWORD, DWORD, DWORD dwFlags)
{
    if (IsPrimary())
        return DS_OK;
    CALScope scope(m_pDevice->Context());
    m_bLooping = (dwFlags & DSBPLAY_LOOPING) != 0;
    int nSources = Sources();
    for (int i = 0; i < nSources; ++i)
        alSourcei(m_aSources[i], AL_LOOPING, m_bLooping ? AL_TRUE : AL_FALSE);
    ALint nState = AL_INITIAL;
    alGetSourcei(m_aSources[0], AL_SOURCE_STATE, &nState);
    // Playing a sound that already sounds changes only its looping and does not restart it. A
    // paused one goes on from where it stopped. The vector call starts both sides in one step;
    // separate starts could leave them apart.
    if (nState != AL_PLAYING)
        alSourcePlayv(nSources, m_aSources);
    return DS_OK;
}

HRESULT COpenALBuffer::Stop()
{
    if (IsPrimary())
        return DS_OK;
    CALScope scope(m_pDevice->Context());
    ALint nState = AL_INITIAL;
    alGetSourcei(m_aSources[0], AL_SOURCE_STATE, &nState);
    // Stop pauses, because DirectSound keeps the cursor over a stop and OpenAL's own stop would
    // lose it.
    if (nState == AL_PLAYING)
        alSourcePausev(Sources(), m_aSources);
    return DS_OK;
}

HRESULT COpenALBuffer::SetCurrentPosition(DWORD dwPosition)
{
    if (IsPrimary())
        return DSERR_INVALIDPARAM;
    if (dwPosition >= m_aBytes.size())
        return DSERR_INVALIDPARAM;
    CALScope scope(m_pDevice->Context());
    // Rounds down to a whole frame: byte 4099 at 4 bytes a frame is frame 1024.
    ALint nFrame = (ALint)(dwPosition / m_format.nBlockAlign);
    ALint nState = AL_INITIAL;
    alGetSourcei(m_aSources[0], AL_SOURCE_STATE, &nState);
    // A finished source starts from its beginning anyway; rewinding one that sounds or
    // waits moves both sides together.
    if (nState == AL_STOPPED && nFrame == 0)
        return DS_OK;
    if (nState == AL_STOPPED) {
        // Puts both sources back in their initial state, where the offsets set below wait for the
        // next play.
        alSourceRewindv(Sources(), m_aSources);
    }
    for (int i = 0; i < Sources(); ++i)
        alSourcei(m_aSources[i], AL_SAMPLE_OFFSET, nFrame);
    return DS_OK;
}

HRESULT COpenALBuffer::GetCurrentPosition(DWORD* pdwPlay, DWORD* pdwWrite)
{
    if (IsPrimary())
        return DSERR_INVALIDPARAM;
    CALScope scope(m_pDevice->Context());
    ALint nFrame = 0;
    alGetSourcei(m_aSources[0], AL_SAMPLE_OFFSET, &nFrame);
    // Frame 100 at 4 bytes a frame is byte 400. Both cursors get the same value, as the bytes were
    // copied at Unlock and the source does not read them from m_aBytes.
    DWORD dwPlay = (DWORD)nFrame * m_format.nBlockAlign;
    if (pdwPlay != nullptr)
        *pdwPlay = dwPlay;
    if (pdwWrite != nullptr)
        *pdwWrite = dwPlay;
    return DS_OK;
}

HRESULT COpenALBuffer::SetVolume(LONG nVolume)
{
    if (IsPrimary())
        return DS_OK;
    if (nVolume < DSBVOLUME_MIN || nVolume > DSBVOLUME_MAX)
        return DSERR_INVALIDPARAM;
    // The mixer sets every voice's volume each pass: the library is asked only for a change.
    if (nVolume == m_nVolume)
        return DS_OK;
    CALScope scope(m_pDevice->Context());
    m_nVolume = nVolume;
    ApplyGains();
    return DS_OK;
}

HRESULT COpenALBuffer::GetVolume(LONG* pnVolume)
{
    return ReportVolume(m_nVolume, pnVolume);
}

HRESULT COpenALBuffer::SetPan(LONG nPan)
{
    if (IsPrimary() || Is3D())
        return DSERR_CONTROLUNAVAIL;
    if (nPan < DSBPAN_LEFT || nPan > DSBPAN_RIGHT)
        return DSERR_INVALIDPARAM;
    // An unchanged pan returns before the lock is taken, as an unchanged volume does.
    if (nPan == m_nPan)
        return DS_OK;
    CALScope scope(m_pDevice->Context());
    m_nPan = nPan;
    ApplyGains();
    return DS_OK;
}

HRESULT COpenALBuffer::SetFrequency(DWORD dwFrequency)
{
    if (IsPrimary())
        return DSERR_CONTROLUNAVAIL;
    float fPitch = 1.0f;
    if (!PitchOf(dwFrequency, m_format.nSamplesPerSec, fPitch))
        return DSERR_INVALIDPARAM;
    CALScope scope(m_pDevice->Context());
    // Both sides must get the same pitch or they would drift apart.
    for (int i = 0; i < Sources(); ++i)
        alSourcef(m_aSources[i], AL_PITCH, fPitch);
    return DS_OK;
}

HRESULT COpenALBuffer::SetFormat(const WAVEFORMATEX* pFormat)
{
    if (!IsPrimary() || pFormat == nullptr)
        return DSERR_INVALIDPARAM;
    // Only the sample rate is used. The call succeeds even when the device keeps its own rate, so
    // a caller that needs the real one must ask DirectSoundMixRate.
    m_pDevice->SetMixRate(pFormat->nSamplesPerSec);
    return DS_OK;
}

// Sets how much of a 3D source reaches the reverb slot. A mix of -1 hands the level to the
// library, which works it out from distance; other values become a fixed level from 0 to 1.
// QuerySupported has already made sure of a slot, a send and a 3D buffer.
HRESULT COpenALBuffer::SetReverbMix(float fMix)
{
    CALScope scope(m_pDevice->Context());
    alGetError();
    ALuint nSource = m_aSources[0];
    if (fMix == -1.0f) {
        alSourcei(nSource, AL_AUXILIARY_SEND_FILTER_GAIN_AUTO, AL_TRUE);
        alSource3i(nSource, AL_AUXILIARY_SEND_FILTER, (ALint)m_pDevice->Slot(), 0, AL_FILTER_NULL);
    } else {
        // Catches NaN as well as negative values other than -1; the upper end is limited where the
        // gain is set.
        if (!(fMix >= 0.0f))
            fMix = 0.0f;
        if (m_nSendFilter == 0) {
            alGenFilters(1, &m_nSendFilter);
            if (alGetError() != AL_NO_ERROR) {
                m_nSendFilter = 0;
                return DSERR_GENERIC;
            }
            ++s_nLiveObjects;
            alFilteri(m_nSendFilter, AL_FILTER_TYPE, AL_FILTER_LOWPASS);
        }
        // The low-pass filter serves as a plain volume control: its high-frequency gain is 1, so
        // only the level changes. The source copies a filter's settings when it is attached, so
        // the attachment below is repeated for each new mix.
        alFilterf(m_nSendFilter, AL_LOWPASS_GAIN, std::min(fMix, 1.0f));
        alFilterf(m_nSendFilter, AL_LOWPASS_GAINHF, 1.0f);
        alSourcei(nSource, AL_AUXILIARY_SEND_FILTER_GAIN_AUTO, AL_FALSE);
        alSource3i(nSource, AL_AUXILIARY_SEND_FILTER, (ALint)m_pDevice->Slot(), 0, (ALint)m_nSendFilter);
    }
    return alGetError() == AL_NO_ERROR ? DS_OK : DSERR_GENERIC;
}

// A streamed ring: m_aBytes is what DirectSound's buffer would hold; each segment has a
// library buffer of its own, uploaded as 16-bit stereo (a mono wave on both sides) when it
// is queued after a change. m_queue lists the queued segments, oldest (the one sounding)
// first; they always follow one another in ring order, so the play cursor is the first
// segment plus the source's offset. Every call first takes stock of what has been played.
class COpenALStreamBuffer : public CRefCounted<IDirectSoundBuffer> {
public:
    COpenALStreamBuffer(COpenALDevice* pDevice, const DSBUFFERDESC& desc);
    ~COpenALStreamBuffer() override;
    BOOL Create();

    HRESULT QueryInterface(const GUID&, void** ppInterface) override
    {
        if (ppInterface != nullptr)
            *ppInterface = nullptr;
        return E_NOINTERFACE;
    }
    HRESULT GetStatus(DWORD* pdwStatus) override;
    HRESULT Lock(DWORD dwOffset, DWORD dwBytes, void** ppFirst, DWORD* pnFirst, void** ppSecond, DWORD* pnSecond,
                 DWORD dwFlags) override;
    HRESULT Unlock(void* pFirst, DWORD nFirst, void* pSecond, DWORD nSecond) override;
    HRESULT Play(DWORD dwReserved, DWORD dwPriority, DWORD dwFlags) override;
    HRESULT Stop() override;
    HRESULT SetCurrentPosition(DWORD dwPosition) override;
    HRESULT GetCurrentPosition(DWORD* pdwPlay, DWORD* pdwWrite) override;
    HRESULT SetVolume(LONG nVolume) override;
    HRESULT GetVolume(LONG* pnVolume) override;
    HRESULT SetFrequency(DWORD dwFrequency) override;

private:
    DWORD Size() const { return (DWORD)m_aBytes.size(); }
    int Segments() const { return (int)m_aSegments.size(); }
    void Pump();
    DWORD Cursor();
    void Requeue(DWORD dwPosition);
    void Enqueue(int nSegment);
    void MarkWritten(const void* pStart, DWORD nBytes);

    COpenALDevice* m_pDevice;
    WAVEFORMATEX m_format{};
    std::vector<BYTE> m_aBytes;
    // Size of each ring segment. It divides the buffer exactly and holds whole frames once Create
    // has succeeded, so segment n starts at byte n * m_nSegmentBytes.
    DWORD m_nSegmentBytes = 0;
    std::vector<ALuint> m_aSegments;
    std::vector<BYTE> m_aWritten;       // per segment: changed since it was last uploaded
    std::vector<BYTE> m_aQueued;        // per segment: on the source's queue now
    std::vector<int> m_queue;           // ring order, the segment sounding first
    std::vector<int16_t> m_aStereo;     // staging for one segment's upload
    ALuint m_nSource = 0;
    LONG m_nVolume = 0;
    // What the caller asked for, not the source's state: a looping ring whose source ran dry still
    // counts as playing, and Pump starts it again.
    BOOL m_bPlaying = FALSE;
    BOOL m_bLooping = FALSE;
    DWORD m_dwPosition = 0;             // the cursor while stopped
    int m_nAfterHeard = 0;              // the segment after the last one played out
};

COpenALStreamBuffer::COpenALStreamBuffer(COpenALDevice* pDevice, const DSBUFFERDESC& desc)
    : m_pDevice(pDevice), m_format(*desc.lpwfxFormat)
{
    m_pDevice->AddRef();
    m_aBytes.assign(desc.dwBufferBytes, m_format.wBitsPerSample == 8 ? 0x80 : 0);
    // Halves from 4096 until the size divides evenly: 10240 bytes give 2048, so five segments. The
    // frame size is the lower limit. If nothing fits, the whole buffer is one segment; with a size
    // that is not whole frames, Create then refuses it.
    DWORD nSegment = 4096;
    while (nSegment > m_format.nBlockAlign && desc.dwBufferBytes % nSegment != 0)
        nSegment /= 2;
    if (desc.dwBufferBytes % nSegment != 0 || nSegment % m_format.nBlockAlign != 0)
        nSegment = desc.dwBufferBytes;
    m_nSegmentBytes = nSegment;
}

BOOL COpenALStreamBuffer::Create()
{
    if (m_aBytes.size() % m_format.nBlockAlign != 0)
        return FALSE;
    int nSegments = (int)(m_aBytes.size() / m_nSegmentBytes);
    CALScope scope(m_pDevice->Context());
    alGetError();
    alGenSources(1, &m_nSource);
    if (alGetError() != AL_NO_ERROR) {
        m_nSource = 0;
        return FALSE;
    }
    ++s_nLiveObjects;
    m_aSegments.assign(nSegments, 0);
    alGenBuffers(nSegments, m_aSegments.data());
    if (alGetError() != AL_NO_ERROR) {
        // The names were not made, so the list is emptied to keep the destructor from deleting or
        // counting them.
        m_aSegments.clear();
        return FALSE;
    }
    s_nLiveObjects += nSegments;
    // Marked as written so that the first time each segment is queued its initial silence is
    // uploaded.
    m_aWritten.assign(nSegments, 1);
    m_aQueued.assign(nSegments, 0);
    m_aStereo.resize((size_t)(m_nSegmentBytes / m_format.nBlockAlign) * 2);
    alSourcef(m_nSource, AL_ROLLOFF_FACTOR, 0.0f);
    alSourcei(m_nSource, AL_SOURCE_RELATIVE, AL_TRUE);
    alSourcei(m_nSource, AL_DIRECT_CHANNELS_SOFT, AL_TRUE);
    return alGetError() == AL_NO_ERROR;
}

COpenALStreamBuffer::~COpenALStreamBuffer()
{
    {
        CALScope scope(m_pDevice->Context());
        if (m_nSource != 0) {
            alSourceStop(m_nSource);
            // Emptying the source releases its queued segments, which could not be deleted while
            // it held them.
            alSourcei(m_nSource, AL_BUFFER, 0);
            alDeleteSources(1, &m_nSource);
            --s_nLiveObjects;
        }
        if (!m_aSegments.empty()) {
            alDeleteBuffers(Segments(), m_aSegments.data());
            s_nLiveObjects -= Segments();
        }
    }
    m_pDevice->Release();
}

// Puts a segment at the back of the queue, converting its bytes first only if they changed; an
// unchanged one replays what its library buffer already holds. The segment must not be queued
// already, since alBufferData refuses a buffer in use. The caller holds the scope.
void COpenALStreamBuffer::Enqueue(int nSegment)
{
    if (m_aWritten[nSegment]) {
        DWORD nFrames = m_nSegmentBytes / m_format.nBlockAlign;
        const BYTE* pBase = m_aBytes.data() + (size_t)nSegment * m_nSegmentBytes;
        for (DWORD f = 0; f < nFrames; ++f) {
            const BYTE* p = pBase + (size_t)f * m_format.nBlockAlign;
            for (int nSide = 0; nSide < 2; ++nSide) {
                int nChannel = m_format.nChannels == 2 ? nSide : 0;
                m_aStereo[2 * (size_t)f + (size_t)nSide] = SampleOf(m_format, p, nChannel);
            }
        }
        alBufferData(m_aSegments[nSegment], AL_FORMAT_STEREO16, m_aStereo.data(), (ALsizei)(m_aStereo.size() * 2),
                     (ALsizei)m_format.nSamplesPerSec);
        m_aWritten[nSegment] = 0;
    }
    alSourceQueueBuffers(m_nSource, 1, &m_aSegments[nSegment]);
    m_aQueued[nSegment] = 1;
    m_queue.push_back(nSegment);
}

// Starts the source afresh at dwPosition: a whole lap queued when looping, else up to the end.
void COpenALStreamBuffer::Requeue(DWORD dwPosition)
{
    alSourceStop(m_nSource);
    // Taking the buffer off a stopped source drops its whole queue, so our own list and flags are
    // cleared to match.
    alSourcei(m_nSource, AL_BUFFER, 0);
    std::fill(m_aQueued.begin(), m_aQueued.end(), 0);
    m_queue.clear();
    // With 16 segments of 4096 bytes and 4-byte frames, position 5000 starts at segment 1. Looping
    // queues 1 to 15 and then 0; otherwise the queue ends with 15. The source begins (5000 - 4096)
    // / 4 = 226 frames into the first.
    int nFirst = (int)(dwPosition / m_nSegmentBytes);
    int nCount = m_bLooping ? Segments() : Segments() - nFirst;
    for (int i = 0; i < nCount; ++i)
        Enqueue((nFirst + i) % Segments());
    alSourcei(m_nSource, AL_SAMPLE_OFFSET, (ALint)((dwPosition % m_nSegmentBytes) / m_format.nBlockAlign));
    alSourcePlay(m_nSource);
}

// Takes played segments off the queue, then notices the end of a single run or tops up a looping
// ring. No thread does this in the background: it happens when the buffer is called, so a looping
// stream needs calls often enough to keep its queue filled. The caller holds the scope.
void COpenALStreamBuffer::Pump()
{
    if (!m_bPlaying)
        return;
    ALint nProcessed = 0;
    alGetSourcei(m_nSource, AL_BUFFERS_PROCESSED, &nProcessed);
    for (ALint i = 0; i < nProcessed && !m_queue.empty(); ++i) {
        ALuint nBuffer = 0;
        // The library returns buffers oldest first, the order m_queue keeps, so the front entry is
        // the one just returned.
        alSourceUnqueueBuffers(m_nSource, 1, &nBuffer);
        m_aQueued[m_queue.front()] = 0;
        m_nAfterHeard = (m_queue.front() + 1) % Segments();
        m_queue.erase(m_queue.begin());
    }
    ALint nState = AL_STOPPED;
    alGetSourcei(m_nSource, AL_SOURCE_STATE, &nState);
    if (!m_bLooping) {
        // The source may play out between the two queries, leaving entries in m_queue. The run
        // then counts as playing until the next call collects them. Once finished, the cursor is
        // back at 0, ready for another Play.
        if (nState != AL_PLAYING && m_queue.empty()) {
            m_bPlaying = FALSE;
            m_dwPosition = 0;
        }
        return;
    }
    // A playing source still has an unfinished segment, so past the restart below the queue is not
    // empty and nNext is a real index.
    int nNext = m_queue.empty() ? -1 : (m_queue.back() + 1) % Segments();
    if (nState != AL_PLAYING) {
        // The writer stalled a whole lap: start again after the last segment heard.
        Requeue((DWORD)(m_queue.empty() ? m_nAfterHeard : m_queue.front()) * m_nSegmentBytes);
        return;
    }
    // New data is queued as soon as it is next in line. Old data is queued only when half the ring
    // or less is waiting, which leaves the writer time to replace it: with 16 segments, an
    // unchanged one waits until 8 are left.
    while ((int)m_queue.size() < Segments() && !m_aQueued[nNext] &&
           (m_aWritten[nNext] || (int)m_queue.size() <= Segments() / 2)) {
        Enqueue(nNext);
        nNext = (nNext + 1) % Segments();
    }
}

// The caller must have run Pump first, so that the queue's front matches the source's, and must
// hold the scope.
DWORD COpenALStreamBuffer::Cursor()
{
    if (!m_bPlaying || m_queue.empty())
        return m_dwPosition;
    ALint nFrame = 0;
    alGetSourcei(m_nSource, AL_SAMPLE_OFFSET, &nFrame);
    DWORD nFramesPerSegment = m_nSegmentBytes / m_format.nBlockAlign;
    // The offset counts from the start of the queue and may already have passed the front segment
    // since Pump ran. With 1024 frames a segment, front 15 of 16 and offset 1500, one segment is
    // passed: the cursor is in segment 0, at byte 476 * 4 = 1904.
    DWORD nAhead = (DWORD)nFrame / nFramesPerSegment;
    DWORD nSegment = ((DWORD)m_queue.front() + nAhead) % (DWORD)Segments();
    return nSegment * m_nSegmentBytes + ((DWORD)nFrame % nFramesPerSegment) * m_format.nBlockAlign;
}

void COpenALStreamBuffer::MarkWritten(const void* pStart, DWORD nBytes)
{
    if (pStart == nullptr || nBytes == 0)
        return;
    const BYTE* p = (const BYTE*)pStart;
    // A pointer from outside the buffer is ignored, so Unlock marks nothing for it.
    if (p < m_aBytes.data() || p >= m_aBytes.data() + m_aBytes.size())
        return;
    DWORD dwOffset = (DWORD)(p - m_aBytes.data());
    DWORD dwEnd = std::min<DWORD>(Size(), dwOffset + nBytes);
    // Marks each segment the span touches, even in part: 200 bytes at offset 4000 with 4096-byte
    // segments mark 0 and 1.
    for (DWORD s = dwOffset / m_nSegmentBytes; s * m_nSegmentBytes < dwEnd; ++s)
        m_aWritten[s] = 1;
}

HRESULT COpenALStreamBuffer::GetStatus(DWORD* pdwStatus)
{
    if (pdwStatus == nullptr)
        return DSERR_INVALIDPARAM;
    CALScope scope(m_pDevice->Context());
    // Run first so that a sound that has played out since the last call is reported as stopped.
    Pump();
    *pdwStatus = m_bPlaying ? DSBSTATUS_PLAYING | (m_bLooping ? DSBSTATUS_LOOPING : 0) : 0;
    return DS_OK;
}

HRESULT COpenALStreamBuffer::Lock(DWORD dwOffset, DWORD dwBytes, void** ppFirst, DWORD* pnFirst, void** ppSecond,
                                  DWORD* pnSecond, DWORD dwFlags)
{
    // The bytes may be written while the source plays, because it plays uploaded copies; Unlock
    // works out which segments changed.
    return LockBytes(m_aBytes, dwOffset, dwBytes, ppFirst, pnFirst, ppSecond, pnSecond, dwFlags);
}

HRESULT COpenALStreamBuffer::Unlock(void* pFirst, DWORD nFirst, void* pSecond, DWORD nSecond)
{
    CALScope scope(m_pDevice->Context());
    Pump();
    MarkWritten(pFirst, nFirst);
    MarkWritten(pSecond, nSecond);
    // A change to a segment already queued (ahead of the cursor, or the one sounding) is
    // only heard once the queue is made again from the cursor.
    BOOL bStale = FALSE;
    for (int nSegment : m_queue)
        bStale = bStale || m_aWritten[nSegment];
    // Segments that did not change are queued again without another upload. The source is stopped
    // and restarted, so a writer that stays clear of queued segments avoids the interruption.
    if (m_bPlaying && bStale)
        Requeue(Cursor());
    return alGetError() == AL_NO_ERROR ? DS_OK : DSERR_GENERIC;
}

HRESULT COpenALStreamBuffer::Play(DWORD, DWORD, DWORD dwFlags)
{
    CALScope scope(m_pDevice->Context());
    Pump();
    BOOL bLooping = (dwFlags & DSBPLAY_LOOPING) != 0;
    if (m_bPlaying && bLooping == m_bLooping)
        return DS_OK;
    // Read before the flags change, as Cursor answers from m_dwPosition while stopped and from the
    // source while playing. A change of looping also comes through here, since it decides how much
    // Requeue puts on the queue.
    DWORD dwPosition = Cursor();
    m_bLooping = bLooping;
    m_bPlaying = TRUE;
    Requeue(dwPosition);
    return DS_OK;
}

HRESULT COpenALStreamBuffer::Stop()
{
    CALScope scope(m_pDevice->Context());
    Pump();
    if (!m_bPlaying)
        return DS_OK;
    // Must come before the flag is cleared and the queue emptied, since the cursor is worked out
    // from both. The next Play starts from it.
    m_dwPosition = Cursor();
    m_bPlaying = FALSE;
    alSourceStop(m_nSource);
    alSourcei(m_nSource, AL_BUFFER, 0);
    std::fill(m_aQueued.begin(), m_aQueued.end(), 0);
    m_queue.clear();
    return DS_OK;
}

HRESULT COpenALStreamBuffer::SetCurrentPosition(DWORD dwPosition)
{
    if (dwPosition >= Size())
        return DSERR_INVALIDPARAM;
    // Rounded down to a whole frame. While playing the sound jumps there at once; while stopped
    // the position is kept for Play.
    dwPosition -= dwPosition % m_format.nBlockAlign;
    CALScope scope(m_pDevice->Context());
    Pump();
    if (m_bPlaying)
        Requeue(dwPosition);
    else
        m_dwPosition = dwPosition;
    return DS_OK;
}

HRESULT COpenALStreamBuffer::GetCurrentPosition(DWORD* pdwPlay, DWORD* pdwWrite)
{
    CALScope scope(m_pDevice->Context());
    Pump();
    DWORD dwPlay = Cursor();
    if (pdwPlay != nullptr)
        *pdwPlay = dwPlay;
    // The segment sounding is on its way to the device: writes for the next lap begin after it.
    if (pdwWrite != nullptr)
        *pdwWrite = m_bPlaying ? ((dwPlay / m_nSegmentBytes + 1) * m_nSegmentBytes) % Size() : dwPlay;
    return DS_OK;
}

HRESULT COpenALStreamBuffer::SetVolume(LONG nVolume)
{
    if (nVolume < DSBVOLUME_MIN || nVolume > DSBVOLUME_MAX)
        return DSERR_INVALIDPARAM;
    CALScope scope(m_pDevice->Context());
    m_nVolume = nVolume;
    // One source carries both sides here, so its gain is the volume alone.
    alSourcef(m_nSource, AL_GAIN, GainOfVolume(nVolume));
    return DS_OK;
}

HRESULT COpenALStreamBuffer::GetVolume(LONG* pnVolume)
{
    return ReportVolume(m_nVolume, pnVolume);
}

HRESULT COpenALStreamBuffer::SetFrequency(DWORD dwFrequency)
{
    float fPitch = 1.0f;
    if (!PitchOf(dwFrequency, m_format.nSamplesPerSec, fPitch))
        return DSERR_INVALIDPARAM;
    CALScope scope(m_pDevice->Context());
    alSourcef(m_nSource, AL_PITCH, fPitch);
    return DS_OK;
}

HRESULT CreateStreamBuffer(COpenALDevice* pDevice, const DSBUFFERDESC& desc, IDirectSoundBuffer** ppBuffer)
{
    auto* pStream = new (std::nothrow) COpenALStreamBuffer(pDevice, desc);
    if (pStream == nullptr)
        return DSERR_OUTOFMEMORY;
    if (!pStream->Create()) {
        // As with the plain buffer, the release lets the destructor clear up a partly made stream.
        // *ppBuffer was set to null by CreateSoundBuffer.
        pStream->Release();
        return DSERR_OUTOFMEMORY;
    }
    *ppBuffer = pStream;
    return DS_OK;
}

} // namespace

// Opens a loopback device if a test asked for one, else the default output, and wraps it with its
// context in a COpenALDevice. The lock is held throughout so the loopback settings cannot change
// halfway; the constructor takes it again.
HRESULT DirectSoundCreate(const GUID* /*pDevice*/, IDirectSound** ppDevice, IUnknown* /*pOuter*/)
{
    if (ppDevice == nullptr)
        return DSERR_INVALIDPARAM;
    *ppDevice = nullptr;
    std::lock_guard<std::recursive_mutex> lock(s_lock);
    ALCdevice* pDevice = nullptr;
    ALCcontext* pContext = nullptr;
    BOOL bLoopback = s_nLoopbackRate != 0;
    if (bLoopback) {
        pDevice = alcLoopbackOpenDeviceSOFT(nullptr);
        // Stereo float output with HRTF and the limiter off, so neither alters the samples a test
        // reads back.
        const ALCint aAttributes[] = {ALC_FORMAT_CHANNELS_SOFT, ALC_STEREO_SOFT, ALC_FORMAT_TYPE_SOFT, ALC_FLOAT_SOFT,
                                      ALC_FREQUENCY, (ALCint)s_nLoopbackRate, ALC_HRTF_SOFT, ALC_FALSE,
                                      ALC_OUTPUT_LIMITER_SOFT, ALC_FALSE, ALC_MAX_AUXILIARY_SENDS, s_nLoopbackSends,
                                      0};
        // If the context fails, the device is closed and its pointer cleared, so the one null
        // check below covers both failures. The same is done for a real device.
        if (pDevice != nullptr && (pContext = alcCreateContext(pDevice, aAttributes)) == nullptr) {
            alcCloseDevice(pDevice);
            pDevice = nullptr;
        }
    } else {
        // The sound libraries' own reports of the devices they try (ALSA's lines, OpenAL Soft's
        // errors) stay out of standard error: the sound service logs one line of its own.
        setenv("ALSOFT_LOGLEVEL", "0", 0);
        LogRunQuietly([&] {
            pDevice = alcOpenDevice(nullptr);
            if (pDevice != nullptr && (pContext = alcCreateContext(pDevice, nullptr)) == nullptr) {
                alcCloseDevice(pDevice);
                pDevice = nullptr;
            }
        });
    }
    if (pDevice == nullptr)
        return DSERR_NODRIVER;
    auto* pSound = new (std::nothrow) COpenALDevice(pDevice, pContext, bLoopback);
    if (pSound == nullptr) {
        // Nothing owns the pair yet, so it is undone here, context before device.
        alcDestroyContext(pContext);
        alcCloseDevice(pDevice);
        return DSERR_OUTOFMEMORY;
    }
    if (bLoopback)
        s_pLoopbackDevice = pDevice;
    *ppDevice = pSound;
    return DS_OK;
}

// Affects the next DirectSoundCreate, not devices already open. A rate of 0 goes back to the real
// output.
void DirectSoundUseLoopback(DWORD nRate, int nSends)
{
    std::lock_guard<std::recursive_mutex> lock(s_lock);
    s_nLoopbackRate = nRate;
    s_nLoopbackSends = nSends;
}

// Renders the most recently made loopback device while it is open, else returns FALSE. pFrames
// needs two floats a frame, so 480 frames take 960 floats.
BOOL DirectSoundRenderLoopback(float* pFrames, DWORD nFrames)
{
    std::lock_guard<std::recursive_mutex> lock(s_lock);
    if (s_pLoopbackDevice == nullptr || pFrames == nullptr)
        return FALSE;
    alcRenderSamplesSOFT(s_pLoopbackDevice, pFrames, (ALCsizei)nFrames);
    return TRUE;
}

// Comes back to 0 once everything is released. A device counts two, plus two with reverb; a plain
// buffer adds four, a 3D buffer two, and a stream one plus its segments.
int DirectSoundLiveObjects()
{
    return s_nLiveObjects.load();
}

DWORD DirectSoundMixRate(IDirectSound* pDevice)
{
    // The cast gives null for a null pointer or another implementation of the interface, and the
    // answer is then 0.
    const auto* pOpenAL = dynamic_cast<const COpenALDevice*>(pDevice);
    return pOpenAL != nullptr ? pOpenAL->GetMixRate() : 0;
}
