// The lists: voices (CVoice, newest first), loops (looping sounds from their first play
// to Stop or destruction) and pending (sounds whose voice was taken away, to be started
// again). Lock order: the mixer lock, then the stream voice library's lock, then the sound
// device's own lock inside each device call; the device never calls back. The library's
// fade tick takes the mixer lock through the hook given to sound_init, before its own.
#include "sarnic/sound/CSoundMixer.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <new>

#include "platform/Log.h"
#include "sarnic/app/CSarnic.h"
#include "sarnic/core/SnUtil.h"
#include "sarnic/sound/CSound.h"
#include "sarnic/sound/CSoundChannel.h"
#include "sarnic/sound/CVoice.h"
#include "sarnic/sound/MusicPlayer.h"
#include "sarnic/sound/SoundLib.h"

namespace {

constexpr DWORD CSOUNDMIXER_RATE = 22050;

// Handed to music_init as its callback; it gives the same answer for every section without looking
// at the name.
BOOL EverySectionCompressed(char*)
{
    return TRUE;
}

void DropMusicMessage(LPCSTR) {}

// Hook for the stream library: a busy mixer gives FALSE instead of a wait, and a TRUE must be
// matched by UnlockMixer.
BOOL TryLockMixer(void* pMixer)
{
    return ((const CSoundMixer*)pMixer)->TryLock();
}

void UnlockMixer(void* pMixer)
{
    ((const CSoundMixer*)pMixer)->Unlock();
}

// The section outermost taken through the mixer is the one let go, should the application
// stop its threads meanwhile.
thread_local CCriticalSection* t_pSoundHeld = nullptr;

// Removes the first entry that matches; a pointer that is not in the list is no error, so callers
// need not test first.
void RemoveFrom(CPtrList& list, void* p)
{
    POSITION pos = list.Find(p);
    if (pos != nullptr)
        list.RemoveAt(pos);
}

} // namespace

CSoundMixer::CSoundMixer()
{
    // The table ends at index 10000, whose root 100 still fits a BYTE. Roots are rounded down:
    // index 50 holds 7.
    for (int i = 0; i < CSOUNDMIXER_SQUARE_ROOTS; ++i)
        m_aSquareRoots[i] = (BYTE)std::floor(std::sqrt((double)i));
    // The game's channels exist before the device opens, so the music list's modes and
    // volumes have a home; Init makes them afresh.
    InitChannels(CSOUNDMIXER_CHANNELS - 1);
    // On a new object there is nothing to release, but the call leaves m_nRefreshGuard at 1, which
    // keeps RefreshAll idle until Init clears it.
    ReleaseDirectSound();
}

CSoundMixer::~CSoundMixer()
{
    // CleanUp makes a fresh set of channels, so DeleteChannels has to follow it or that set would
    // leak.
    CleanUp();
    DeleteChannels();
}

constinit thread_local int CSoundMixer::s_nThreadHolds = 0;

// Runs when this thread's hold count rises from 0. With no application, or with its threads
// stopped, no section is taken: the hold is then merely counted and keeps no other thread out.
void CSoundMixer::EnterSoundSection()
{
    t_pSoundHeld = g_pSarnic != nullptr && !g_pSarnic->m_bThreadsStopped ? &g_pSarnic->m_csSound : nullptr;
    if (t_pSoundHeld != nullptr)
        t_pSoundHeld->Lock();
}

void CSoundMixer::LeaveSoundSection()
{
    if (s_nThreadHolds <= 0)
        SnAssert(__LINE__, "SnSound", "s_nThreadHolds > 0", "Unlock without Lock");
    // Set to 0 rather than decremented, so a count that was already 0 or less does not drift
    // further down.
    s_nThreadHolds = 0;
    if (t_pSoundHeld != nullptr)
        t_pSoundHeld->Unlock();
    t_pSoundHeld = nullptr;
}

// Takes no lock itself. With m_nMaxChannel at -1, GetChannel returns null for every number until
// InitChannels has run again.
void CSoundMixer::DeleteChannels()
{
    for (CSoundChannel* pChannel : m_aChannels)
        delete pChannel;
    m_aChannels.clear();
    m_nMaxChannel = -1;
}

// nMaxChannel is the highest channel number, not a count: 20 makes 21 channels. The old objects
// are deleted with their modes, volumes and queues, so a CSoundChannel pointer obtained earlier
// must not be used afterwards.
void CSoundMixer::InitChannels(int nMaxChannel)
{
    CScopedLock lock(*this);
    DeleteChannels();
    for (int i = 0; i <= nMaxChannel; ++i)
        m_aChannels.push_back(new CSoundChannel);
    m_nMaxChannel = nMaxChannel;
}

// A failure up to and including SetFormat releases what was opened and returns FALSE. After that
// point trouble with the music or the reverb just leaves that feature off, and the result is TRUE.
BOOL CSoundMixer::Init(HWND hWnd, int nVoices, int nMaxChannel)
{
    // ReleaseDirectSound refuses to work while a guard is set and itself leaves m_nRefreshGuard at
    // 1, so the guards must be zero before the failure paths below can call it.
    m_nUpdateGuard = m_nRefreshGuard = m_nQueueGuard = 0;
    m_nVoiceLimit = nVoices;
    m_nPanWidth = 1;
    m_nCurrentArea = 0;
    m_hWnd = hWnd;
    InitChannels(nMaxChannel);
    if (m_pDevice != nullptr)
        SnAssert(__LINE__, "SnSound", "m_pDevice == NULL", "Direct sound object not Released properly");
    if (DirectSoundCreate(nullptr, &m_pDevice, nullptr) < 0 || m_pDevice == nullptr) {
        m_pDevice = nullptr;
        LogWrite("no sound device: sound is off\n");
        return FALSE;
    }
    DSBUFFERDESC desc{};
    desc.dwSize = 20;
    desc.dwFlags = DSBCAPS_PRIMARYBUFFER | DSBCAPS_CTRL3D;
    // DirectSound lets the primary buffer's format be set only at a cooperative level above the
    // normal one, so this call comes before SetFormat.
    if (m_pDevice->SetCooperativeLevel(hWnd, DSSCL_EXCLUSIVE) < 0 ||
        m_pDevice->CreateSoundBuffer(&desc, &m_pPrimary, nullptr) < 0 || m_pPrimary == nullptr) {
        m_pPrimary = nullptr;
        ReleaseDirectSound();
        return FALSE;
    }
    DSCAPS caps;
    if (m_pDevice->GetCaps(&caps) >= 0) {
        WAVEFORMATEX format{};
        format.wFormatTag = WAVE_FORMAT_PCM;
        format.nChannels = (caps.dwFlags & DSCAPS_PRIMARYSTEREO) ? 2 : 1;
        format.nSamplesPerSec = CSOUNDMIXER_RATE;
        format.wBitsPerSample = (caps.dwFlags & DSCAPS_PRIMARY16BIT) ? 16 : 8;
        // For 16-bit stereo a frame is 16 / 8 * 2 = 4 bytes, which gives 4 * 22050 = 88200 bytes a
        // second.
        format.nBlockAlign = (WORD)(format.wBitsPerSample / 8 * format.nChannels);
        format.nAvgBytesPerSec = format.nBlockAlign * CSOUNDMIXER_RATE;
        if (m_pPrimary->SetFormat(&format) < 0) {
            ReleaseDirectSound();
            return FALSE;
        }
    }
    m_nRefreshGuard = 0;
    m_bInitialized = TRUE;
    DSCAPS opened{};
    if (m_pDevice->GetCaps(&opened) >= 0)
        LogPrintf("Sound device open: %u Hz, %d-bit %s, %d voices\n", (unsigned)CSOUNDMIXER_RATE,
                  (opened.dwFlags & DSCAPS_PRIMARY16BIT) ? 16 : 8,
                  (opened.dwFlags & DSCAPS_PRIMARYSTEREO) ? "stereo" : "mono", m_nVoiceLimit);
    const SoundOuterLock outer = {TryLockMixer, UnlockMixer, this};
    // music_init is tried only once sound_init has succeeded; m_bMusicInitialized tells CleanUp to
    // shut both down.
    if (sound_init(hWnd, m_pDevice, 16, 8192, (int)CSOUNDMIXER_RATE, &outer) == SOUND_OK &&
        music_init(EverySectionCompressed) == 0) {
        music_set_message_function(DropMusicMessage);
        m_bMusicInitialized = TRUE;
    }
    if (g_pSarnic != nullptr)
        g_pSarnic->LoadMusicList();
    CScopedLock lock(*this);
    m_nEAXFlags = m_cSoundEAX.Init(m_pDevice);
    m_cSoundEAX.SetEnvironment((int)m_cSoundEAX.m_nEnvironment);
    if (m_nEAXFlags & CSOUNDEAX_LISTENER) {
        void* pInterface = nullptr;
        if (m_pPrimary->QueryInterface(IID_IDirectSound3DListener, &pInterface) < 0 || pInterface == nullptr) {
            m_nEAXFlags = 0;
        } else {
            m_pListener = (IDirectSound3DListener*)pInterface;
            // The first three numbers are the front and the last three the top: the listener faces
            // towards smaller y, with z pointing up.
            m_pListener->SetOrientation(0.0f, -1.0f, 0.0f, 0.0f, 0.0f, 1.0f, DS3D_IMMEDIATE);
        }
    }
    return TRUE;
}

// The flag drops before the lock is taken, so AddSound and ServiceStep calls that begin from here
// on turn back at once.
void CSoundMixer::CleanUp()
{
    m_bInitialized = FALSE;
    {
        CScopedLock lock(*this);
        // The channels stay in number, fresh, so a later Init or music list finds them.
        InitChannels(m_nMaxChannel < 0 ? CSOUNDMIXER_CHANNELS - 1 : m_nMaxChannel);
        // The stream library was given the device in Init, so it is shut down before
        // ReleaseDirectSound lets the device go.
        if (m_bMusicInitialized) {
            music_shutdown();
            sound_shutdown();
            m_bMusicInitialized = FALSE;
        }
        m_nNumSongs = 0;
        m_nCurrentSong = -1;
        m_aSongs.clear();
    }
    ReleaseDirectSound();
}

BOOL CSoundMixer::ReleaseDirectSound()
{
    if (m_nUpdateGuard != 0 || m_nRefreshGuard != 0)
        return FALSE;
    // With both guards up, an UpdateSoundList or RefreshAll set off by a sound or voice being torn
    // down returns at once instead of walking lists that are being emptied.
    m_nUpdateGuard = 1;
    m_nRefreshGuard = 1;
    {
        CScopedLock lock(*this);
        if (m_pListener != nullptr) {
            m_pListener->Release();
            m_pListener = nullptr;
        }
        m_cSoundEAX.Release();
        m_nEAXFlags = 0;
        while (!m_lVoices.IsEmpty())
            delete (CVoice*)m_lVoices.RemoveHead();
        ++m_nVoiceEdits;
        while (!m_lPending.IsEmpty())
            ((CSound*)m_lPending.RemoveHead())->ReleaseBuffer();
        // Looping sounds keep their place in the list but not their buffers.
        for (POSITION pos = m_lLoops.GetHeadPosition(); pos != nullptr;)
            ((CSound*)m_lLoops.GetNext(pos))->ReleaseBuffer();
        // The queues hold plain pointers: the entries are dropped and the CSound objects live on.
        for (CSoundChannel* pChannel : m_aChannels)
            pChannel->m_lQueue.RemoveAll();
        if (m_pPrimary != nullptr) {
            m_pPrimary->Release();
            m_pPrimary = nullptr;
        }
        if (m_pDevice != nullptr) {
            m_pDevice->Release();
            m_pDevice = nullptr;
        }
    }
    // m_nRefreshGuard stays at 1 until Init clears it. Meanwhile RefreshAll does nothing, and a
    // second call here returns FALSE.
    m_nUpdateGuard = 0;
    return TRUE;
}

// Does not look at the voice limit: a start makes room beforehand through MakeRoomForPriority, and
// UpdateSoundList trims any excess.
void CSoundMixer::AddSound(CSound* pSound)
{
    if (!m_bInitialized)
        return;
    CScopedLock lock(*this);
    auto* pVoice = new (std::nothrow) CVoice(pSound);
    if (pVoice == nullptr)
        SnAssert(__LINE__, "SnSound", "pVoice != NULL", "Crash in AddSound");
    m_lVoices.AddHead(pVoice);
    ++m_nVoiceEdits;
}

// The list runs newest first, so with several voices of one sound the newest takes the buffer. The
// sound must have a buffer at this moment.
BOOL CSoundMixer::TransferBuffer(CSound* pSound)
{
    CScopedLock lock(*this);
    for (POSITION pos = m_lVoices.GetHeadPosition(); pos != nullptr;) {
        auto* pVoice = (CVoice*)m_lVoices.GetNext(pos);
        if (pVoice->m_pSound != pSound)
            continue;
        if (pSound->GetBuffer() == nullptr)
            SnAssert(__LINE__, "SnSound", "pSoundPtr->GetBuffer() != NULL", "Crash in TransferBuffer");
        pVoice->TakeBuffer();
        ++m_nVoiceEdits;
        return TRUE;
    }
    return FALSE;
}

// The lists hold raw CSound pointers, so this has to run while pSound is still valid and before it
// is destroyed.
void CSoundMixer::ForgetSound(CSound* pSound)
{
    CScopedLock lock(*this);
    for (POSITION pos = m_lVoices.GetHeadPosition(); pos != nullptr;) {
        // GetNext moves pos on, so the entry's own position is kept for RemoveAt and the walk can
        // continue after the removal.
        POSITION posVoice = pos;
        auto* pVoice = (CVoice*)m_lVoices.GetNext(pos);
        if (pVoice->m_pSound == pSound) {
            m_lVoices.RemoveAt(posVoice);
            delete pVoice;
            ++m_nVoiceEdits;
        }
    }
    RemoveFromLoops(pSound);
    RemoveFrom(m_lPending, pSound);
    // Sounds that were never queued are spared the search through the channel queues.
    if (pSound->m_bEverQueued) {
        for (CSoundChannel* pChannel : m_aChannels)
            RemoveFrom(pChannel->m_lQueue, pSound);
    }
}

CVoice* CSoundMixer::FindVoice(const CSound* pSound) const
{
    // The sound's own voice count saves the walk when it is 0. A null pSound skips this shortcut
    // and matches a voice that has no sound.
    if (pSound != nullptr && pSound->m_nVoices == 0)
        return nullptr;
    for (POSITION pos = m_lVoices.GetHeadPosition(); pos != nullptr;) {
        auto* pVoice = (CVoice*)m_lVoices.GetNext(pos);
        if (pVoice->m_pSound == pSound)
            return pVoice;
    }
    return nullptr;
}

// Takes no lock, so the caller must hold it. Inside a list pass the nonzero pass number lets a
// voice's state be asked once and reused.
BOOL CSoundMixer::IsChannelSounding(int nChannel) const
{
    for (POSITION pos = m_lVoices.GetHeadPosition(); pos != nullptr;) {
        auto* pVoice = (CVoice*)m_lVoices.GetNext(pos);
        if (pVoice->GetChannel() == nChannel && pVoice->IsPlaying(m_nStatusPass))
            return TRUE;
    }
    return FALSE;
}

// Unlike DeleteVoice with bKeepLoop, this puts no looping sound on the pending list; such a sound
// does keep its entry in m_lLoops.
void CSoundMixer::DeleteChannelVoices(int nChannel)
{
    CScopedLock lock(*this);
    for (POSITION pos = m_lVoices.GetHeadPosition(); pos != nullptr;) {
        POSITION posVoice = pos;
        auto* pVoice = (CVoice*)m_lVoices.GetNext(pos);
        if (pVoice->GetChannel() == nChannel) {
            m_lVoices.RemoveAt(posVoice);
            delete pVoice;
            ++m_nVoiceEdits;
        }
    }
}

// With current area 5, a sound of area 7 is foreign, while those of areas 0 and 5 are not. When
// the current area is 0 or CSOUNDMIXER_NO_AREA, nothing counts as foreign.
BOOL CSoundMixer::IsForeign(intptr_t nArea) const
{
    return m_nCurrentArea != 0 && m_nCurrentArea != CSOUNDMIXER_NO_AREA && nArea != 0 && nArea != m_nCurrentArea;
}

// Area 0 gets no exemption here: with current area 5, IsAreaCurrent(0) is FALSE although
// IsForeign(0) is FALSE too.
BOOL CSoundMixer::IsAreaCurrent(intptr_t nArea) const
{
    return m_nCurrentArea == 0 || nArea == m_nCurrentArea;
}

// Deletes the voice at pos; its looping sound goes to the head of the pending list.
void CSoundMixer::DeleteVoice(POSITION pos, BOOL bKeepLoop)
{
    auto* pVoice = (CVoice*)m_lVoices.GetAt(pos);
    m_lVoices.RemoveAt(pos);
    ++m_nVoiceEdits;
    CSound* pSound = pVoice->m_pSound;
    // The Find keeps a sound with several voices from being listed twice. The sound is read and
    // listed before the voice that points to it is deleted.
    if (bKeepLoop && pSound != nullptr && pSound->m_bLooping && m_lPending.Find(pSound) == nullptr)
        m_lPending.AddHead(pSound);
    delete pVoice;
}

// One pass drops finished and foreign voices, trims the rest to the limit, refreshes the loops of
// the current area and then starts pending sounds in the places left. The order matters: places
// freed early in the pass are what the pending sounds fill.
void CSoundMixer::UpdateSoundList()
{
    if (!IsSoundEffectsOn() || m_nUpdateGuard != 0)
        return;
    CScopedLock lock(*this);
    // Declared after the lock and so destroyed before it, which means the pass number is reset
    // while the lock is still held.
    CStatusPass pass(*this);
    ++m_nUpdateGuard;
    // Skipped when a RefreshAll is under way, since that pass is walking the same loops and
    // voices; pending sounds may still start.
    if (m_nRefreshGuard == 0) {
        for (POSITION pos = m_lVoices.GetHeadPosition(); pos != nullptr;) {
            POSITION posVoice = pos;
            auto* pVoice = (CVoice*)m_lVoices.GetNext(pos);
            if (!pVoice->IsPlaying(m_nStatusPass))
                DeleteVoice(posVoice, FALSE);
            else if (pVoice->m_pSound != nullptr && IsForeign(pVoice->m_pSound->m_nArea))
                DeleteVoice(posVoice, TRUE);
        }
        // The head is the newest voice, so the latest starts give way: with 10 voices and a limit
        // of 8, the two newest go, and looping ones among them become pending.
        while (m_lVoices.GetCount() > m_nVoiceLimit)
            DeleteVoice(m_lVoices.GetHeadPosition(), TRUE);
        for (POSITION pos = m_lLoops.GetHeadPosition(); pos != nullptr;) {
            auto* pSound = (CSound*)m_lLoops.GetNext(pos);
            if (m_nCurrentArea == 0 || pSound->m_nArea == 0 || pSound->m_nArea == m_nCurrentArea)
                pSound->RefreshLocked(*this);
        }
    }
    // The count is tested again before each start, so the loop ends as soon as the started sounds
    // have filled the limit.
    for (POSITION pos = m_lPending.GetHeadPosition(); pos != nullptr && m_lVoices.GetCount() < m_nVoiceLimit;) {
        POSITION posSound = pos;
        auto* pSound = (CSound*)m_lPending.GetNext(pos);
        if (m_nCurrentArea == 0 || pSound->m_nArea == 0 || pSound->m_nArea == m_nCurrentArea) {
            // A start takes the sound off the list; pos stays valid as the next entry.
            if (pSound->m_bPositional)
                pSound->PlayAtPosition(pSound->m_nX, pSound->m_nY, pSound->m_nZ, FALSE);
            else
                pSound->Play(FALSE);
        } else if (!pSound->m_bLooping) {
            // A one-shot sound of another area is given up and its buffer freed. A looping one
            // stays in the list, to start when its area is current again.
            m_lPending.RemoveAt(posSound);
            pSound->ReleaseBuffer();
        }
    }
    --m_nUpdateGuard;
}

// TRUE means a new voice may be added now. Finished and foreign voices go first; if the list is
// still full, one voice of strictly lower priority is pushed out. With limit 2 and playing
// priorities 50 and 30, a request of 40 removes the 30, while a request of 30 gets FALSE.
BOOL CSoundMixer::MakeRoomForPriority(int nPriority)
{
    if (!IsSoundEffectsOn())
        return FALSE;
    CScopedLock lock(*this);
    // An update set off by a deletion would alter the list during this walk and could remove the
    // entry that posLowest refers to; the raised guard turns it back. As a counter it also works
    // when UpdateSoundList has already raised it.
    ++m_nUpdateGuard;
    POSITION posLowest = nullptr;
    int nLowest = nPriority;
    for (POSITION pos = m_lVoices.GetHeadPosition(); pos != nullptr;) {
        POSITION posVoice = pos;
        auto* pVoice = (CVoice*)m_lVoices.GetNext(pos);
        if (!pVoice->IsPlaying(m_nStatusPass)) {
            DeleteVoice(posVoice, FALSE);
        } else if (pVoice->m_pSound != nullptr && IsForeign(pVoice->m_pSound->m_nArea)) {
            // Strictly less, so among voices of equal lowest priority the first one met, the
            // newest, is the one chosen.
            DeleteVoice(posVoice, TRUE);
        } else if (pVoice->GetPriority() < nLowest) {
            nLowest = pVoice->GetPriority();
            posLowest = posVoice;
        }
    }
    BOOL bRoom = TRUE;
    // Counted after the clean-up above: if that freed a place, the lowest voice keeps sounding.
    if (m_lVoices.GetCount() >= m_nVoiceLimit) {
        if (posLowest != nullptr)
            DeleteVoice(posLowest, TRUE);
        else
            bRoom = FALSE;
    }
    --m_nUpdateGuard;
    return bRoom;
}

int CSoundMixer::RoomFloor() const
{
    m_nRoomFloor = LowestPriorityKept();
    m_nRoomPass = m_nStatusPass;
    // The answer holds only while both the pass number and the edit count match, so every change
    // to m_lVoices must raise m_nVoiceEdits. Outside a pass the number is 0, and
    // MayMakeRoomForPriority then computes the floor anew.
    m_nRoomEdits = m_nVoiceEdits;
    return m_nRoomFloor;
}

int CSoundMixer::LowestPriorityKept() const
{
    // With no voices INT_MAX is returned, which no priority exceeds: under a limit of 0 a start is
    // refused, as MakeRoomForPriority would also decide. Otherwise a floor of 30 refuses 30 and
    // admits 31.
    int nLowest = INT_MAX;
    for (POSITION pos = m_lVoices.GetHeadPosition(); pos != nullptr;) {
        auto* pVoice = (CVoice*)m_lVoices.GetNext(pos);
        if (!pVoice->IsPlaying(m_nStatusPass) || (pVoice->m_pSound != nullptr && IsForeign(pVoice->m_pSound->m_nArea)))
            return INT_MIN;
        nLowest = std::min(nLowest, pVoice->GetPriority());
    }
    return nLowest;
}

// Loops are refreshed from their own list, including those without a voice at present; the voice
// walk then takes the playing one-shot sounds, so a looping sound is not done twice.
void CSoundMixer::RefreshAll()
{
    if (!IsSoundEffectsOn() || m_nRefreshGuard != 0)
        return;
    CScopedLock lock(*this);
    CStatusPass pass(*this);
    ++m_nRefreshGuard;
    for (POSITION pos = m_lLoops.GetHeadPosition(); pos != nullptr;)
        ((CSound*)m_lLoops.GetNext(pos))->RefreshLocked(*this);
    // A refresh can stop a voice and so update the list: walk a copy of the sounds, kept
    // from pass to pass so that a pass allocates nothing.
    m_apRefreshed.clear();
    for (POSITION pos = m_lVoices.GetHeadPosition(); pos != nullptr;) {
        auto* pVoice = (CVoice*)m_lVoices.GetNext(pos);
        if (pVoice->m_pSound != nullptr && !pVoice->m_pSound->m_bLooping && pVoice->IsPlaying(m_nStatusPass))
            m_apRefreshed.push_back(pVoice->m_pSound);
    }
    // A refresh earlier in this loop may have ended this sound's voices, so the count is looked at
    // again. A sound with two voices was copied twice and is refreshed twice.
    for (CSound* pSound : m_apRefreshed)
        if (pSound->m_nVoices != 0)
            pSound->RefreshLocked(*this);
    --m_nRefreshGuard;
}

// The sounding sound stays at the head of its queue. With A, B, C queued and A finished, A is
// removed and B started, and B remains the head until it ends in turn. A channel that has left
// queue mode keeps its entries untouched.
void CSoundMixer::ServiceChannelQueues()
{
    if (!IsSoundEffectsOn() || m_nQueueGuard != 0)
        return;
    CScopedLock lock(*this);
    ++m_nQueueGuard;
    for (int i = 0; i < m_nMaxChannel; ++i) {
        CSoundChannel* pChannel = m_aChannels[(size_t)i];
        if (pChannel->m_nMode != CSOUNDCHANNEL_MODE_QUEUE || pChannel->m_lQueue.IsEmpty())
            continue;
        auto* pHead = (CSound*)pChannel->m_lQueue.GetHead();
        if (pHead->IsSoundPlaying())
            continue;
        pChannel->m_lQueue.RemoveHead();
        if (!pChannel->m_lQueue.IsEmpty())
            ((CSound*)pChannel->m_lQueue.GetHead())->StartSound(FALSE);
    }
    --m_nQueueGuard;
}

void CSoundMixer::RemoveFromPending(CSound* pSound)
{
    CScopedLock lock(*this);
    RemoveFrom(m_lPending, pSound);
}

// m_bInLoopList stands in for a search of the list, so adding a sound twice leaves one entry. The
// flag and the list must change together.
void CSoundMixer::AddToLoops(CSound* pSound)
{
    CScopedLock lock(*this);
    if (!pSound->m_bInLoopList)
        m_lLoops.AddHead(pSound);
    pSound->m_bInLoopList = TRUE;
}

void CSoundMixer::RemoveFromLoops(CSound* pSound)
{
    CScopedLock lock(*this);
    if (pSound->m_bInLoopList)
        RemoveFrom(m_lLoops, pSound);
    pSound->m_bInLoopList = FALSE;
}

void CSoundMixer::SetChannelVolume(int nChannel, int nPercent)
{
    CScopedLock lock(*this);
    CSoundChannel* pChannel = GetChannel(nChannel);
    if (pChannel == nullptr)
        return;
    // CSoundChannel ignores values out of range, so they are clamped first: 130 becomes 100, which
    // a maximum of 80 turns into an effective 80.
    pChannel->SetVolume(nPercent < 0 ? 0 : nPercent > 100 ? 100 : nPercent);
    // Refresh can end voices and so change m_lVoices, hence the copy; the FindVoice test below
    // passes over sounds that have lost their voice meanwhile.
    std::vector<CSound*> aSounds;
    for (POSITION pos = m_lVoices.GetHeadPosition(); pos != nullptr;) {
        auto* pVoice = (CVoice*)m_lVoices.GetNext(pos);
        if (pVoice->m_pSound != nullptr && pVoice->m_pSound->m_nChannel == nChannel)
            aSounds.push_back(pVoice->m_pSound);
    }
    for (CSound* pSound : aSounds)
        if (FindVoice(pSound) != nullptr)
            pSound->Refresh();
}

int CSoundMixer::GetChannelVolume(int nChannel) const
{
    CScopedLock lock(*this);
    CSoundChannel* pChannel = GetChannel(nChannel);
    return pChannel != nullptr ? pChannel->m_nVolume : 0;
}

void CSoundMixer::SetChannelMode(int nChannel, int nMode)
{
    CScopedLock lock(*this);
    CSoundChannel* pChannel = GetChannel(nChannel);
    if (pChannel != nullptr)
        pChannel->SetMode(nMode);
}

// The position is stored before RefreshAll, so the sounds are worked out against the new place.
// Without a 3D listener the stored coordinates are all that changes.
void CSoundMixer::SetListenPosition(int x, int y, int z)
{
    {
        CScopedLock lock(*this);
        m_nListenX = x;
        m_nListenY = y;
        m_nListenZ = z;
        if (m_pListener != nullptr)
            m_pListener->SetPosition((float)x, (float)y, (float)z, DS3D_IMMEDIATE);
    }
    RefreshAll();
}

void CSoundMixer::SetPanRange(int nWidth)
{
    CScopedLock lock(*this);
    // A zero width would divide by zero in every pan.
    m_nPanWidth = nWidth > 0 ? nWidth : 1;
}

void CSoundMixer::SetCurrentArea(intptr_t nArea)
{
    {
        CScopedLock lock(*this);
        m_nCurrentArea = nArea;
        // Which voices are foreign depends on the area, so a remembered room floor must lapse even
        // though no voice has changed.
        ++m_nVoiceEdits;
    }
    UpdateSoundList();
}

// A thread that already holds the lock just counts one deeper. Otherwise the section is recorded
// as in EnterSoundSection, so an ordinary Unlock releases it; each TRUE needs one.
BOOL CSoundMixer::TryLock() const
{
    if (s_nThreadHolds > 0) {
        ++s_nThreadHolds;
        return TRUE;
    }
    CCriticalSection* pSection =
        g_pSarnic != nullptr && !g_pSarnic->m_bThreadsStopped ? &g_pSarnic->m_csSound : nullptr;
    if (pSection != nullptr && !pSection->TryLock())
        return FALSE;
    s_nThreadHolds = 1;
    t_pSoundHeld = pSection;
    return TRUE;
}

// The counter rises even while the mixer is not initialised. Channel queues depend on the sound
// effects flag and the stream refill on the music flag, so either can run without the other.
void CSoundMixer::ServiceStep()
{
    ++m_nServiceCount;
    if (!m_bInitialized)
        return;
    ServiceChannelQueues();
    if ((m_dwFlags & CSOUNDMIXER_MUSIC) && m_bMusicInitialized) {
        // Taken before the library is entered, which keeps the lock order of mixer first, library
        // second.
        CScopedLock lock(*this);
        sound_service();
    }
}

