// A sound's state changes under the mixer lock (CSoundMixer::CScopedLock), which the
// mixer's passes also hold when they reach into a sound; the lock is re-entered freely.
#include "sarnic/sound/CSound.h"

#include <cstring>

#include "sarnic/app/CSarnic.h"
#include "sarnic/core/SnUtil.h"
#include "sarnic/sound/CSoundChannel.h"
#include "sarnic/sound/CSoundMixer.h"
#include "sarnic/sound/CVoice.h"
#include "platform/Random.h"

namespace {

// a × b / c without overflow: world coordinates square past 64 bits.
int64_t MulDiv(int64_t a, int64_t b, int64_t c)
{
    // The product is taken in 128 bits and only the quotient is narrowed, so c must not be 0. The
    // callers here divide by a squared range, which is at least 1.
    return (int64_t)((__int128)a * b / c);
}

LONG ClampPan(int64_t nPan)
{
    // A pan of 100 percent scales to 5000, and the limit is reached at 200 percent. A sound far to
    // one side is therefore held at the limit rather than passed on out of range.
    return (LONG)(nPan < -CSOUND_PAN_LIMIT ? -CSOUND_PAN_LIMIT : nPan > CSOUND_PAN_LIMIT ? CSOUND_PAN_LIMIT : nPan);
}

} // namespace

CSound::CSound() = default;

CSound::CSound(const CResRef& resRef) : CSound(resRef, CSOUND_DEFAULT_RANGE, 0, FALSE, INT_MAX) {}

CSound::CSound(const CResRef& resRef, int nRange, int nChannel, BOOL bLooping, int nPriority)
{
    // The name is normalised before it is stored, because SetResRef compares a normalised name
    // with m_resRef to see whether anything changes.
    CResRef normalised = resRef;
    normalised.Normalize();
    m_resRef = normalised;
    m_cResHelper.SetResRef(normalised, TRUE, FALSE);
    // At least 1, since the squared range is the divisor of the attenuation.
    m_nRange = nRange <= 0 ? 1 : nRange;
    // Channel and priority are taken as given here, without the clamping and the priority bands
    // that SetChannel applies.
    m_nChannel = nChannel;
    m_bLooping = bLooping;
    m_nPriority = nPriority;
}

CSound::~CSound()
{
    // With the application gone there is no mixer left to tell, and only the buffer is released.
    CSoundMixer* pMixer = Mixer();
    if (pMixer != nullptr) {
        CSoundMixer::CScopedLock lock(*pMixer);
        if (pMixer->IsInitialized() && m_bFireForget && m_pSoundBuffer != nullptr && pMixer->TransferBuffer(this)) {
            // The voice plays the buffer to its end.
        } else {
            // Reached also when TransferBuffer declines, so a fire-and-forget sound that no voice
            // takes over is stopped like any other.
            pMixer->RemoveFromLoops(this);
            if (pMixer->IsInitialized() && m_pSoundBuffer != nullptr)
                m_pSoundBuffer->Stop();
        }
        // Nothing of the mixer's may point here any more.
        pMixer->ForgetSound(this);
    }
    ReleaseBuffer();
}

void CSound::SetResRef(const CResRef& resRef)
{
    CResRef normalised = resRef;
    normalised.Normalize();
    // An equal name leaves the resource held as it is. A buffer already made is not touched by a
    // change of name either.
    if (normalised == m_resRef)
        return;
    m_resRef = normalised;
    // A missing sound is common in talk tables and not worth a report per fetch.
    m_cResHelper.SetResRef(normalised, FALSE, FALSE);
}

CSoundMixer* CSound::Mixer()
{
    return g_pSarnic != nullptr ? &g_pSarnic->cSoundMixer : nullptr;
}

BOOL CSound::IsInitialized() const
{
    return Mixer() != nullptr && Mixer()->IsInitialized();
}

int CSound::ChannelVolume(const CSoundMixer& mixer) const
{
    const CSoundChannel* pChannel = mixer.GetChannel(m_nChannel);
    // A channel the mixer does not have counts as silent, so StartSound on it reports TRUE without
    // making a buffer.
    return pChannel != nullptr ? pChannel->m_nVolume : 0;
}

// v × 30 − 3000 hundredths of a dB, v the channel's and the sound's percent together and,
// for a positional sound the device does not place, the distance attenuation.
LONG CSound::DeviceVolume(BOOL bAttenuate) const
{
    // Channel 80 and sound 50 give v = 40. An attenuation of 50 makes that 20, and the result is
    // 20 × 30 − 3000 = −2400, which is −24 dB. Full volume gives 0.
    int v = (Mixer() != nullptr ? ChannelVolume(*Mixer()) : 0) * m_nVolume / 100;
    if (bAttenuate && m_bPositional && !m_b3D)
        v = v * m_nAttenuation / 100;
    return (LONG)v * 30 - 3000;
}

void CSound::ReleaseBuffer()
{
    if (m_pSoundBuffer != nullptr) {
        m_pSoundBuffer->Release();
        m_pSoundBuffer = nullptr;
    }
    // The flag describes the buffer just released. Left set, it would make DeviceVolume skip the
    // distance attenuation for a plain buffer made next.
    m_b3D = FALSE;
}

BOOL CSound::SetChannel(int nChannel, intptr_t nArea)
{
    if (!IsInitialized())
        return FALSE;
    CSoundMixer::CScopedLock lock(*Mixer());
    // The area is stored before the channel is judged, so it changes even when the answer is
    // FALSE.
    m_nArea = nArea;
    int nMax = Mixer()->GetMaxChannel();
    if (nChannel < 0 || nChannel >= nMax)
        nChannel = nMax - 1;
    CSoundChannel* pChannel = Mixer()->GetChannel(nChannel);
    // A queue holds pointers to its sounds, while a fire-and-forget sound may be destroyed as soon
    // as it plays; SetFireForget refuses the same pair from the other side.
    if (m_bFireForget && pChannel != nullptr && pChannel->m_nMode == CSOUNDCHANNEL_MODE_QUEUE) {
        m_nChannel = nMax - 1;
        m_nPriority >>= 1;
        return FALSE;
    }
    m_nChannel = nChannel;
    // Each channel has a band of 100 priorities, with lower channels above higher ones. Of 10
    // channels, channel 0 starts at 900 and channel 9 at 0.
    m_nPriority = (nMax - nChannel - 1) * 100;
    return TRUE;
}

void CSound::SetPriority(BYTE nPriority)
{
    int nMax = Mixer() != nullptr ? Mixer()->GetMaxChannel() : 0;
    // The cap of 99 keeps a sound within its channel's band. Of 10 channels, channel 3 with
    // nPriority 150 gets 600 + 99 = 699, still below channel 2's base of 700.
    m_nPriority = (nPriority < 99 ? nPriority : 99) + (nMax - m_nChannel - 1) * 100;
}

BOOL CSound::SetLooping(BOOL bLooping)
{
    // Looping and fire-and-forget exclude each other, and both setters check it: a voice plays a
    // buffer left to it to its end, which a loop never reaches.
    if ((bLooping != 0 && bLooping != 1) || m_bFireForget)
        return FALSE;
    m_bLooping = bLooping;
    return TRUE;
}

BOOL CSound::SetFireForget(BOOL bFireForget)
{
    // Only switching it on can be refused.
    if (bFireForget) {
        if (m_bLooping)
            return FALSE;
        if (Mixer() != nullptr) {
            CSoundMixer::CScopedLock lock(*Mixer());
            CSoundChannel* pChannel = Mixer()->GetChannel(m_nChannel);
            if (pChannel != nullptr && pChannel->m_nMode == CSOUNDCHANNEL_MODE_QUEUE)
                return FALSE;
        }
    }
    m_bFireForget = bFireForget;
    return TRUE;
}

void CSound::SetRange(int nRange)
{
    m_nRange = nRange < 1 ? 1 : nRange;
}

// Silences the sound but leaves it in the loop list, so a loop can come back through
// RefreshLocked. Needs a mixer and its lock. Callers must not use m_pSoundBuffer afterwards, as
// the mixer may take the buffer away.
void CSound::StopAndUpdate()
{
    Mixer()->RemoveFromPending(this);
    if (m_pSoundBuffer != nullptr)
        m_pSoundBuffer->Stop();
    Mixer()->UpdateSoundList();
}


BOOL CSound::SetVolume(int nPercent)
{
    if (!IsInitialized())
        return FALSE;
    CSoundMixer::CScopedLock lock(*Mixer());
    // Stored before anything else, because both DeviceVolume and a restarted loop read it.
    m_nVolume = nPercent;
    int nChannelVolume = ChannelVolume(*Mixer());
    if (m_pSoundBuffer != nullptr) {
        if (m_nVolume != 0 && nChannelVolume != 0)
            return m_pSoundBuffer->SetVolume(DeviceVolume(TRUE)) >= 0;
        StopAndUpdate();
        return TRUE;
    }
    // Whether the loop really starts does not affect the result: the new volume is kept and a
    // later refresh tries again.
    if (m_bLooping && m_nVolume != 0 && nChannelVolume != 0)
        RestartLoop(*Mixer());
    return TRUE;
}

BOOL CSound::SetPosition(int x, int y, int z)
{
    if (!IsInitialized())
        return FALSE;
    CSoundMixer::CScopedLock lock(*Mixer());
    m_nX = x;
    m_nY = y;
    m_nZ = z;
    if (m_bPositional && m_b3D) {
        // Playing implies a buffer, since GetStatus answers 0 without one, and the lock held here
        // keeps it in place. When the sound is not playing, the stored position serves the next
        // start.
        if (IsSoundPlaying()) {
            void* pInterface = nullptr;
            if (m_pSoundBuffer->QueryInterface(IID_IDirectSound3DBuffer, &pInterface) >= 0 && pInterface != nullptr) {
                auto* p3D = (IDirectSound3DBuffer*)pInterface;
                p3D->SetPosition((float)x, (float)y, (float)z, DS3D_IMMEDIATE);
                p3D->Release();
            }
        }
        return TRUE;
    }
    // A sound the device does not place follows its position only through pan and attenuation,
    // which RefreshBuffer works out anew.
    Mixer()->RefreshAll();
    return TRUE;
}

DWORD CSound::GetStatus() const
{
    // The mixer may take the buffer away on another thread.
    CSoundMixer* pMixer = Mixer();
    if (pMixer == nullptr)
        return 0;
    CSoundMixer::CScopedLock lock(*pMixer);
    DWORD dwStatus = 0;
    if (m_pSoundBuffer == nullptr || m_pSoundBuffer->GetStatus(&dwStatus) < 0)
        return 0;
    return dwStatus;
}

DWORD CSound::GetPlayTime()
{
    if (m_cResHelper.GetRes() == nullptr)
        return 0;
    CResWave* pWave = m_cResHelper.GetRes();
    DWORD nTime = 0;
    // The demand counts even when it yields null, so the Release below runs on both outcomes.
    if (pWave->Demand() != nullptr && pWave->GetWaveFormat() != nullptr) {
        // 88200 bytes at 176400 a second give 500 ms. Long waves come out in whole seconds:
        // 10000000 bytes at that rate give 56 × 1000 = 56000.
        uint64_t nBytes = pWave->GetDataLength();
        uint64_t nRate = pWave->GetWaveFormat()->nAvgBytesPerSec;
        // Past 4294966 bytes the product would not fit in 32 bits: divide first.
        if (nRate != 0)
            nTime = (DWORD)(nBytes > 4294966 ? nBytes / nRate * 1000 : nBytes * 1000 / nRate);
    }
    pWave->Release();
    return nTime;
}

// Step 4 of Play: what the channel's mode makes of a new sound. bDone with the result
// when the start ends here.
BOOL CSound::ApplyChannelMode(BOOL bRestart, BOOL& bDone)
{
    bDone = FALSE;
    CSoundChannel* pChannel = Mixer()->GetChannel(m_nChannel);
    if (pChannel == nullptr)
        return TRUE;
    switch (pChannel->m_nMode) {
    case CSOUNDCHANNEL_MODE_QUEUE:
        // A restart goes past the queue and starts at once.
        if (!bRestart) {
            // Read before this sound is added, so the first one into an empty queue starts right
            // away. Any later one, or one queued already, only waits its turn and reports TRUE.
            BOOL bWaiting = !pChannel->m_lQueue.IsEmpty();
            if (pChannel->m_lQueue.Find(this) == nullptr)
                pChannel->m_lQueue.AddTail(this);
            m_bEverQueued = TRUE;
            if (bWaiting) {
                Mixer()->ServiceChannelQueues();
                bDone = TRUE;
            }
        }
        return TRUE;
    case CSOUNDCHANNEL_MODE_SKIP:
        // Skipping counts as success: the caller sees TRUE although nothing new sounds. A restart
        // is skipped too.
        if (Mixer()->IsChannelSounding(m_nChannel))
            bDone = TRUE;
        return TRUE;
    case CSOUNDCHANNEL_MODE_STOP:
        // Should this remove the sound's own voice as well, StartSound finds none and makes a
        // fresh buffer.
        Mixer()->DeleteChannelVoices(m_nChannel);
        return TRUE;
    default:
        return TRUE;
    }
}

// Past the room check StartSound is never reached: every answer it gives before that check
// is FALSE but a silent sound's TRUE, ruled out here, and a channel in mode 0 does nothing
// first. The loops pushed out, asked again every pass, end here.
BOOL CSound::IsStartRefused(const CSoundMixer& mixer) const
{
    // FALSE from here on means undecided, not accepted. A sound with a buffer may reuse its voice
    // and need no room.
    if (m_pSoundBuffer != nullptr || m_nVolume <= 0)
        return FALSE;
    const CSoundChannel* pChannel = mixer.GetChannel(m_nChannel);
    if (pChannel == nullptr || pChannel->m_nMode != CSOUNDCHANNEL_MODE_ANY || pChannel->m_nVolume <= 0)
        return FALSE;
    return !mixer.MayMakeRoomForPriority(m_nPriority);
}

BOOL CSound::StartOnChannel(BOOL bRestart)
{
    BOOL bDone;
    BOOL bResult = ApplyChannelMode(bRestart, bDone);
    if (bDone)
        return bResult;
    return StartSound(bRestart);
}

// Play and PlayAtPosition past the application's mixer and its lock, here so that a pass's
// restart of a waiting loop (RestartLoop) makes its checks in one body: most end before a
// start.
inline BOOL CSound::PlayLocked(CSoundMixer& mixer, BOOL bRestart)
{
    // A sound without an area plays anywhere; PlayAtPositionLocked, in contrast, demands one.
    if (m_nArea != 0 && !mixer.IsAreaCurrent(m_nArea))
        return FALSE;
    // RestartLoop and RefreshLocked go by this flag later, so it records which way the sound was
    // last played.
    m_bPositional = FALSE;
    // Joins the loops before the room check, so that a loop refused now is remembered and tried
    // again by the mixer's passes.
    if (m_bLooping && !m_bInLoopList)
        mixer.AddToLoops(this);
    if (IsStartRefused(mixer))
        return FALSE;
    return StartOnChannel(bRestart);
}

inline BOOL CSound::PlayAtPositionLocked(CSoundMixer& mixer, int x, int y, int z, BOOL bRestart)
{
    if (m_nArea == 0 || !mixer.IsAreaCurrent(m_nArea))
        return FALSE;
    m_nX = x;
    m_nY = y;
    m_nZ = z;
    m_bPositional = TRUE;
    if (m_bLooping && !m_bInLoopList)
        mixer.AddToLoops(this);
    int nListenX, nListenY, nListenZ;
    mixer.GetListenPosition(nListenX, nListenY, nListenZ);
    int64_t dx = (int64_t)x - nListenX, dy = (int64_t)y - nListenY;
    // Distance is measured in the plane; z counts only for a buffer the device places.
    int64_t nDistance2 = dx * dx + dy * dy;
    int64_t nRange2 = (int64_t)m_nRange * m_nRange;
    // A negative listener x means that no listener is placed. A loop is in the list by now, so it
    // starts once the listener comes into range.
    if (nListenX < 0 || nDistance2 >= nRange2) {
        m_nAttenuation = 0;
        return TRUE;
    }
    return StartInRange(mixer, dx, nDistance2, nRange2, bRestart);
}

BOOL CSound::StartInRange(CSoundMixer& mixer, int64_t dx, int64_t nDistance2, int64_t nRange2, BOOL bRestart)
{
    // Falls with the square of the distance. At 384 of a range of 768 this is (589824 − 147456) ×
    // 100 / 589824 = 75. nRange2 exceeds nDistance2 here, so the result is not negative.
    m_nAttenuation = (int)MulDiv(nRange2 - nDistance2, 100, nRange2);
    m_nPan = (int)(dx * 100 / mixer.GetPanRange());
    // A buffer that exists is panned here because StartSound does not set the pan when it reuses
    // one; CreatePlainBuffer does so for a new one.
    if (m_pSoundBuffer != nullptr && !m_b3D)
        m_pSoundBuffer->SetPan(ClampPan((int64_t)m_nPan * CSOUND_PAN_SCALE));
    if (IsStartRefused(mixer))
        return FALSE;
    return StartOnChannel(bRestart);
}

// The checks of Play before its lock; FALSE when it ends there.
inline BOOL CSound::IsPlayable(CSoundMixer& mixer) const
{
    // Told before the checks, so it also hears of sounds that are then refused. Play calls it
    // without the mixer lock, RestartLoop with the lock held.
    if (mixer.m_fnPlayWatcher)
        mixer.m_fnPlayWatcher(m_resRef, m_nChannel);
    return mixer.IsInitialized() && mixer.IsSoundEffectsOn();
}

BOOL CSound::Play(BOOL bRestart)
{
    CSoundMixer* pMixer = Mixer();
    if (pMixer == nullptr || !IsPlayable(*pMixer))
        return FALSE;
    CSoundMixer::CScopedLock lock(*pMixer);
    return PlayLocked(*pMixer, bRestart);
}

BOOL CSound::PlayAtPosition(int x, int y, int z, BOOL bRestart)
{
    CSoundMixer* pMixer = Mixer();
    if (pMixer == nullptr || !pMixer->IsInitialized())
        return FALSE;
    CSoundMixer::CScopedLock lock(*pMixer);
    return PlayAtPositionLocked(*pMixer, x, y, z, bRestart);
}

// Its callers have found the mixer initialised.
inline BOOL CSound::RestartLoop(CSoundMixer& mixer)
{
    if (m_bPositional)
        return PlayAtPositionLocked(mixer, m_nX, m_nY, m_nZ, FALSE);
    return IsPlayable(mixer) && PlayLocked(mixer, FALSE);
}

// m_nBufferBytes must already hold the wave's length and the mixer must have a device; StartSound
// sees to both. The caller owns the buffer returned.
IDirectSoundBuffer* CSound::MakeBuffer(DWORD dwFlags, const WAVEFORMATEX& format) const
{
    DSBUFFERDESC desc{};
    desc.dwSize = 20;
    desc.dwFlags = dwFlags;
    desc.dwBufferBytes = m_nBufferBytes;
    desc.lpwfxFormat = &format;
    IDirectSoundBuffer* pBuffer = nullptr;
    if (Mixer()->GetDevice()->CreateSoundBuffer(&desc, &pBuffer, nullptr) < 0)
        return nullptr;
    return pBuffer;
}

BOOL CSound::CreatePlainBuffer(const WAVEFORMATEX& format)
{
    // DirectSound lets volume, pan and frequency be changed only on a buffer created with the
    // matching control flag.
    IDirectSoundBuffer* pBuffer = MakeBuffer(DSBCAPS_CTRLVOLUME | DSBCAPS_CTRLPAN | DSBCAPS_CTRLFREQUENCY, format);
    if (pBuffer == nullptr)
        return FALSE;
    if (pBuffer->SetVolume(DeviceVolume(TRUE)) < 0 ||
        pBuffer->SetPan(ClampPan((int64_t)m_nPan * CSOUND_PAN_SCALE)) < 0 ||
        pBuffer->SetFrequency((DWORD)m_nBaseFrequency * CSOUND_FREQUENCY_UNIT) < 0) {
        pBuffer->Release();
        return FALSE;
    }
    // Stored only once every setting has succeeded, so a failure leaves the sound without a
    // buffer.
    m_pSoundBuffer = pBuffer;
    m_b3D = FALSE;
    return TRUE;
}

BOOL CSound::Create3DBuffer(const WAVEFORMATEX& format)
{
    // Pan control is left out, as DirectSound does not combine it with 3D control.
    IDirectSoundBuffer* pBuffer = MakeBuffer(DSBCAPS_CTRL3D | DSBCAPS_CTRLVOLUME | DSBCAPS_CTRLFREQUENCY, format);
    if (pBuffer == nullptr)
        return FALSE;
    void* pInterface = nullptr;
    BOOL bOk = TRUE;
    m_b3D = FALSE;
    if (pBuffer->QueryInterface(IID_IDirectSound3DBuffer, &pInterface) < 0 || pInterface == nullptr) {
        // Placed by our own attenuation then; a sound without a position needs the mode.
        bOk = m_bPositional && pBuffer->SetVolume(DeviceVolume(TRUE)) >= 0;
    } else {
        auto* p3D = (IDirectSound3DBuffer*)pInterface;
        if (m_bPositional) {
            m_b3D = TRUE;
            // The device applies the distance itself, so our own attenuation is left out;
            // otherwise it would count twice.
            bOk = pBuffer->SetVolume(DeviceVolume(FALSE)) >= 0 &&
                  p3D->SetMinDistance(CSOUND_MIN_DISTANCE, DS3D_IMMEDIATE) >= 0 &&
                  p3D->SetPosition((float)m_nX, (float)m_nY, (float)m_nZ, DS3D_IMMEDIATE) >= 0;
        } else {
            // Head-relative mode keeps a sound without a position at the listener, wherever the
            // listener moves.
            bOk = p3D->SetMode(DS3DMODE_HEADRELATIVE, DS3D_IMMEDIATE) >= 0 &&
                  pBuffer->SetVolume(DeviceVolume(TRUE)) >= 0;
        }
        p3D->Release();
    }
    if (bOk)
        bOk = pBuffer->SetFrequency((DWORD)m_nBaseFrequency * CSOUND_FREQUENCY_UNIT) >= 0;
    if (!bOk) {
        pBuffer->Release();
        // Cleared again because StartSound goes on to CreatePlainBuffer after a failure here.
        m_b3D = FALSE;
        return FALSE;
    }
    float fMix = g_pSarnic != nullptr ? g_pSarnic->GetChannelReverbMix(m_nChannel, Mixer()->GetEnvironment()) : 0.0f;
    Mixer()->m_cSoundEAX.SetReverbMix(pBuffer, fMix);
    m_pSoundBuffer = pBuffer;
    return TRUE;
}

BOOL CSound::FillBuffer(CResWave* pWave)
{
    if (m_pSoundBuffer == nullptr)
        SnAssert(__LINE__, "SnSound", "m_pSoundBuffer != NULL", nullptr);
    void* pFirst = nullptr;
    void* pSecond = nullptr;
    DWORD nFirst = 0, nSecond = 0;
    // ReadData writes the whole wave in one run from pFirst, so the first region must span all of
    // m_nBufferBytes. Its result cannot serve as a success test, since a plain wave returns 0
    // after a full copy.
    if (m_pSoundBuffer->Lock(0, m_nBufferBytes, &pFirst, &nFirst, &pSecond, &nSecond, DSBLOCK_ENTIREBUFFER) < 0 ||
        pFirst == nullptr || nFirst < m_nBufferBytes)
        return FALSE;
    // The decoded length no longer decides failure: a short decode leaves silence behind it.
    pWave->ReadData((BYTE*)pFirst);
    m_pSoundBuffer->Unlock(pFirst, nFirst, pSecond, nSecond);
    return TRUE;
}

BOOL CSound::StartSound(BOOL bRestart)
{
    CSoundMixer* pMixer = Mixer();
    CResWave* pWave = m_cResHelper.GetRes();
    if (pWave == nullptr || pMixer == nullptr || pMixer->GetDevice() == nullptr)
        return FALSE;
    static const CResRef s_blank("BLANK");
    if (m_resRef == s_blank)
        return FALSE;
    CSoundMixer::CScopedLock lock(*pMixer);
    // Silence counts as success and costs no buffer. A loop is started later by SetVolume or a
    // refresh, when it becomes audible.
    if (m_nVolume <= 0 || ChannelVolume(*pMixer) <= 0)
        return TRUE;
    // A sound without a buffer has no voice of its own that could play on.
    if (m_pSoundBuffer != nullptr && pMixer->IsSoundEffectsOn() && pMixer->FindVoice(this) != nullptr) {
        // With a voice still attached, the buffer already holds the samples: it is left playing,
        // or rewound and played again without decoding.
        if (IsSoundPlaying() && !bRestart)
            return TRUE;
        if (m_pSoundBuffer->SetVolume(DeviceVolume(TRUE)) < 0)
            return FALSE;
    } else {
        // Asked first, so that a sound without a chance does not load its wave.
        if (!pMixer->MayMakeRoomForPriority(m_nPriority))
            return FALSE;
        // Room is really made only after the wave has proved readable, so no other sound gives way
        // to a broken one. The release on failure matches the demand, which counts even when it
        // returns null.
        if (pWave->Demand() == nullptr || pWave->GetWaveFormat() == nullptr || !pMixer->MakeRoomForPriority(m_nPriority)) {
            pWave->Release();
            return FALSE;
        }
        // A copy, because the pointer leads into parsed state that the wave clears at its last
        // release.
        const WAVEFORMATEX format = *pWave->GetWaveFormat();
        if (!m_bFrequencyKnown) {
            // Whole units only: 22050 Hz becomes 44, and the buffer then plays at 22000 Hz.
            m_nBaseFrequency = (int)(format.nSamplesPerSec / CSOUND_FREQUENCY_UNIT);
            m_bFrequencyKnown = TRUE;
        }
        m_nBufferBytes = pWave->GetDataLength();
        // A buffer left without a voice is dropped before a new one replaces the pointer.
        ReleaseBuffer();
        BOOL bMade = FALSE;
        // The 3D buffer is wanted only for reverberation. If one of these conditions fails, or the
        // buffer cannot be made, a plain one serves.
        if (g_pSarnic != nullptr && g_pSarnic->IsEnvironmentalAudioOn() && g_pSarnic->IsChannelReverberant(m_nChannel) &&
            (pMixer->GetEAXAvailability() & CSOUNDEAX_LISTENER))
            bMade = Create3DBuffer(format);
        if (!bMade && !CreatePlainBuffer(format)) {
            pWave->Release();
            return FALSE;
        }
        BOOL bFilled = FillBuffer(pWave);
        // The device buffer has its own copy of the samples by now, so the wave can go whether or
        // not the fill succeeded.
        pWave->Release();
        if (!bFilled) {
            ReleaseBuffer();
            return FALSE;
        }
        // Added only once filled, so the failures above have no voice to undo.
        pMixer->AddSound(this);
    }
    if (m_pSoundBuffer->SetCurrentPosition(0) < 0)
        return FALSE;
    if (m_nPitchVariance > 0) {
        int p = (int)m_nPitchVariance;
        // The random factor runs from −50 to 49. With base 44 and variance 4, f lies between 40
        // and 47, that is 20000 to 23500 Hz. It starts from the base each time, so repeated starts
        // do not drift.
        int f = m_nBaseFrequency + p * (CrtRand() % 100 - 50) / 50;
        // Keeps the frequency between 500 and 50000 Hz, even when the variance exceeds the base.
        f = f < 1 ? 1 : f > 100 ? 100 : f;
        if (m_pSoundBuffer->SetFrequency((DWORD)f * CSOUND_FREQUENCY_UNIT) < 0)
            return FALSE;
    }
    if (m_pSoundBuffer->Play(0, 0, m_bLooping ? DSBPLAY_LOOPING : 0) < 0)
        return FALSE;
    if (const CVoice* pStarted = pMixer->FindVoice(this))
        pStarted->ForgetStatus();
    // Only a start that got this far takes the sound off the pending list; the failures above
    // leave the list alone.
    if (!m_resRef.IsEmpty())
        pMixer->RemoveFromPending(this);
    return TRUE;
}

BOOL CSound::Stop()
{
    if (Mixer() == nullptr)
        return FALSE;
    CSoundMixer::CScopedLock lock(*Mixer());
    // Must come before the returns below: a loop left in the list would be started again by a
    // later pass.
    if (m_bLooping)
        Mixer()->RemoveFromLoops(this);
    if (!IsInitialized())
        return FALSE;
    Mixer()->RemoveFromPending(this);
    // Nothing was sounding, hence FALSE, though the sound has left the loop and pending lists.
    if (m_pSoundBuffer == nullptr)
        return FALSE;
    // The result is taken before the list is updated, since the mixer may then take the buffer
    // away.
    BOOL bStopped = m_pSoundBuffer->Stop() >= 0;
    Mixer()->UpdateSoundList();
    return bStopped;
}

BOOL CSound::Refresh()
{
    CSoundMixer* pMixer = Mixer();
    if (pMixer == nullptr)
        return FALSE;
    CSoundMixer::CScopedLock lock(*pMixer);
    return RefreshLocked(*pMixer);
}

BOOL CSound::RefreshLocked(CSoundMixer& mixer)
{
    if (!mixer.IsInitialized() || (m_bPositional && m_nArea == 0))
        return FALSE;
    int nChannelVolume = ChannelVolume(mixer);
    if (m_pSoundBuffer == nullptr) {
        // A loop silenced, pushed out or out of range comes back here once it can sound. The
        // outcome is ignored, as the next pass asks again.
        if (m_bLooping && m_nVolume > 0 && nChannelVolume > 0)
            RestartLoop(mixer);
        return TRUE;
    }
    RefreshBuffer(mixer, nChannelVolume);
    return TRUE;
}

void CSound::RefreshBuffer(CSoundMixer& mixer, int nChannelVolume)
{
    if (m_nVolume == 0 || nChannelVolume == 0) {
        StopAndUpdate();
        return;
    }
    // Distance plays no part here: there is no position, or the device handles it. DeviceVolume
    // adds no attenuation in either case.
    if (!m_bPositional || m_b3D) {
        m_pSoundBuffer->SetVolume(DeviceVolume(TRUE));
        return;
    }
    int nListenX, nListenY, nListenZ;
    mixer.GetListenPosition(nListenX, nListenY, nListenZ);
    int64_t dx = (int64_t)m_nX - nListenX, dy = (int64_t)m_nY - nListenY;
    int64_t nDistance2 = dx * dx + dy * dy;
    int64_t nRange2 = (int64_t)m_nRange * m_nRange;
    if (nListenX < 0 || nDistance2 >= nRange2) {
        // Without a placed listener the last attenuation is kept, as there is no distance to judge
        // by.
        if (nListenX >= 0)
            m_nAttenuation = 0;
        StopAndUpdate();
        return;
    }
    // The squared distance in ten-thousandths of the squared range: 384 of 768 gives 2500. Scaling
    // first keeps the number small enough for the mixer's int root.
    int64_t u = MulDiv(nDistance2, 10000, nRange2);
    m_nAttenuation = u > 10000 ? 0 : 100 - mixer.SquareRoot((int)u);
    m_nPan = (int)(dx * 100 / mixer.GetPanRange());
    m_pSoundBuffer->SetPan(ClampPan((int64_t)m_nPan * CSOUND_PAN_SCALE));
    int v = nChannelVolume * m_nVolume / 100;
    // The same scale as DeviceVolume: v = 80 with an attenuation of 50 gives (40 − 100) × 30 =
    // −1800.
    m_pSoundBuffer->SetVolume((LONG)(v * m_nAttenuation / 100 - 100) * 30);
}
