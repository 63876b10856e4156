// One library per program. The voice list (newest first) and the fade list are guarded by the
// library lock; the fade tick runs on the timer's thread (or a test's hand tick) and takes
// the outer lock, then the library lock, as the service pass does, only by trying them. A
// voice being freed is marked first, so a notify handler that frees or replaces voices from
// inside a refill or a fade never leaves the caller holding a freed record: each pass stops
// touching a voice once an event has been sent to it and it may be gone.
#include "sarnic/sound/SoundLib.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>
#include <new>
#include <vector>

#include "platform/CCriticalSectionGuard.h"
#include "platform/Timing.h"
#include "sarnic/sound/CPlayRangeList.h"

namespace {

// sound_error_text indexes this table by result code, so the order of the strings is the numbering
// of the codes. A row added or dropped in the middle shifts every text after it.
const LPCSTR s_aErrorTexts[SOUND_ERROR_CODES] = {
    "sound: No error",
    "sound: SOS driver not loaded",
    "sound: SOS invalid pointer",
    "sound: SOS detect initialized",
    "sound: SOS fail on file open",
    "sound: SOS memory fail",
    "sound: SOS invalid driver ID",
    "sound: SOS no driver found",
    "sound: SOS detection failure",
    "sound: SOS driver loaded",
    "sound: SOS invalid handle",
    "sound: SOS no handles",
    "sound: SOS paused",
    "sound: SOS not paused",
    "sound: SOS invalid data",
    "sound: SOS drv file fail",
    "sound: SOS invalid port",
    "sound: SOS invalid IRQ",
    "sound: SOS invalid DMA",
    "sound: SOS invalid DMA IRQ",
    "sound: no device",
    "sound: not initialized",
    "sound: no sound",
    "sound: function not supported",
    "sound: no buffers available",
    "sound: file not found",
    "sound: already playing",
    "sound: not playing",
    "sound: already paused",
    "sound: not paused",
    "sound: invalid handle",
    "sound: no memory available",
    "sound: unknown error",
};

// One volume ramp, at most one per voice. Records go round between s_aFades and s_aFreeFades and
// are deleted by sound_shutdown, so a finished fade leaves its record for the next sound_fade.
struct CFade {
    SoundVoice* pVoice = nullptr;
    LONG nTarget = 0;
    // Kept for the whole fade: a fade that ends in a pause puts this volume back.
    LONG nStart = 0;
    LONG nCurrent = 0;
    int nEndAction = 0;
    // Signed change in volume per timer tick, negative when fading down.
    LONG nStep = 0;
};

// The public calls nest while holding it (sound_play calls sound_rewind, which calls sound_load,
// and each takes it), so it must let the owning thread enter again.
CCriticalSection s_csLibrary;
// Atomic because sound_create_voice, sound_service_voice and sound_is_initialized read it before
// or without taking the library lock.
std::atomic<BOOL> s_bInitialized{FALSE};
BOOL s_bFadesAllowed = TRUE;
std::atomic<int> s_nLastError{0};
int s_nChunks = 16;
DWORD s_nChunkBytes = 8192;
DWORD s_nRate = 22050;
IDirectSound* s_pDevice = nullptr;
// TRUE when sound_init created the device itself; sound_shutdown releases the device in that case
// alone.
BOOL s_bOwnDevice = FALSE;
IDirectSoundBuffer* s_pPrimary = nullptr;
SoundVoice* s_pVoices = nullptr;
// Holds the fades still under way; a voice listed here must have its entry removed before it is
// deleted, because StepFades follows pVoice.
std::vector<CFade*> s_aFades;      // newest first
std::vector<CFade*> s_aFreeFades;
// The timer's id, 0 while none runs. StopFadeTimer swaps it for 0 in one step, so two callers
// cannot both kill the same timer.
std::atomic<UINT> s_nFadeTimer{0};
// Raised while timeKillEvent runs, so a tick still trying for the locks returns instead of
// spinning.
std::atomic<BOOL> s_bKillingTimer{FALSE};
LONG s_nMasterVolume = SOUND_MAX_VOLUME;
// Failed refill reads in a row. ReadChunk clears it at the next good read and gives up when it
// grows past the voice's chunk count plus one.
int s_nFailedReads = 0;
// Copied into a voice when it is created; a later change does not reach voices that already exist.
SoundFileFunctions s_defaultFunctions{};
SoundRangeSource s_rangeSource{};
SoundOuterLock s_outerLock{};

// Return codes pass through here so that sound_get_last_error agrees with what the last call
// returned. The value belongs to the library, not to one voice.
int Result(int nCode)
{
    s_nLastError = nCode;
    return nCode;
}

// Reads the record, so the pointer must still be live. Where it may be stale, IsLinked has to be
// asked first.
BOOL IsGood(const SoundVoice* pVoice)
{
    return pVoice != nullptr && !pVoice->bBeingFreed;
}

// With no range source installed, song, section and new bytes are all 0, and a read is then
// recorded whole.
int RangeSong() { return s_rangeSource.pfnSong != nullptr ? s_rangeSource.pfnSong() : 0; }
int RangeSection() { return s_rangeSource.pfnSection != nullptr ? s_rangeSource.pfnSection() : 0; }
int RangeNewBytes()
{
    return s_rangeSource.pfnNewSectionBytes != nullptr ? s_rangeSource.pfnNewSectionBytes() : 0;
}

// Records nBytes at ring offset nAt as read just now; a section that began during the read
// takes the tail, from its offset 0.
void RecordRange(SoundVoice* pVoice, int nSong, int nSection, LONG nAt, LONG nBytes)
{
    if (nBytes <= 0)
        return;
    // Example: 8192 bytes read, 3000 of them new. The first 5192 go to the song and section seen
    // before the read, at the running section offset. The last 3000 go to the current ones from
    // offset 0, and the running offset becomes 3000. The minimum keeps the head from getting a
    // negative length.
    int nNew = std::min<int>(RangeNewBytes(), (int)nBytes);
    if (nNew > 0) {
        pVoice->pRanges->Insert(nSong, nSection, nAt, nBytes - nNew, pVoice->nSectionOffset);
        pVoice->pRanges->Insert(RangeSong(), RangeSection(), nAt + nBytes - nNew, nNew, 0);
        pVoice->nSectionOffset = nNew;
    } else {
        // No section began in this read, so the whole block continues the current one and the
        // running offset moves on by its length.
        pVoice->pRanges->Insert(RangeSong(), RangeSection(), nAt, nBytes, pVoice->nSectionOffset);
        pVoice->nSectionOffset += nBytes;
    }
}

// A read that reports more than asked is a failure; the caller decides what it means.
int ReadSource(SoundVoice* pVoice, void* pDest, int nBytes)
{
    // A missing read function or an empty request counts as a read of nothing, not as a failure.
    if (pVoice->functions.pfnRead == nullptr || nBytes <= 0)
        return 0;
    return pVoice->functions.pfnRead(pVoice->nHandle, pDest, nBytes);
}

// TRUE means a handler ran, and it may have freed the voice. The caller has to check IsLinked
// before it touches the record again.
BOOL Notify(SoundVoice* pVoice, int nEvent)
{
    // Taken into a local because the member may be cleared before the call.
    SoundNotify pfnNotify = pVoice->pfnNotify;
    if (pfnNotify == nullptr)
        return FALSE;
    // Cleared before the handler runs: if the handler frees the voice, sound_free_voice sends this
    // event too and must find nobody to call.
    if (nEvent == SOUND_EVENT_END)
        pVoice->pfnNotify = nullptr; // sent once
    pfnNotify(pVoice->pNotifyArgument, nEvent);
    return TRUE;
}

// Compares addresses and never reads through pVoice, so a pointer to a deleted voice may be
// passed.
BOOL IsLinked(const SoundVoice* pVoice)
{
    for (SoundVoice* p = s_pVoices; p != nullptr; p = p->pNext)
        if (p == pVoice)
            return TRUE;
    return FALSE;
}

HRESULT LockBuffer(SoundVoice* pVoice, DWORD dwOffset, DWORD dwBytes, void** ppFirst, DWORD* pnFirst, void** ppSecond,
                   DWORD* pnSecond)
{
    HRESULT hr = pVoice->pBuffer->Lock(dwOffset, dwBytes, ppFirst, pnFirst, ppSecond, pnSecond, 0);
    // A lost buffer refuses the lock until it is restored. There is one second try, and its result
    // is what the caller sees.
    if (hr == DSERR_BUFFERLOST) {
        pVoice->pBuffer->Restore();
        hr = pVoice->pBuffer->Lock(dwOffset, dwBytes, ppFirst, pnFirst, ppSecond, pnSecond, 0);
    }
    return hr;
}

// Turns a buffer level in hundredths of a decibel back into a voice volume, undoing the master
// scaling. With a master volume of 32767, -1000 gives 32767 / 2 = 16383, and each further -1000
// halves it again.
LONG VolumeOfDb(LONG nDb)
{
    if (nDb <= DSBVOLUME_MIN)
        return 0;
    double dVolume = 32767.0 / std::pow(2.0, -(double)nDb / 1000.0);
    // The lower bound of 1 keeps a master volume of 0 from dividing by zero.
    return (LONG)(dVolume * 32767.0 / (double)std::max<LONG>(1, s_nMasterVolume));
}

void ApplyVolume(SoundVoice* pVoice, LONG nVolume)
{
    // The voice keeps the unscaled volume; the master volume enters only on the way to the buffer.
    // A voice without a buffer just remembers the value, and sound_play applies it later.
    pVoice->nVolume = nVolume;
    if (pVoice->pBuffer != nullptr)
        pVoice->pBuffer->SetVolume(sound_volume_to_db((LONG)((int64_t)nVolume * s_nMasterVolume / SOUND_MAX_VOLUME)));
}

void RemoveFade(SoundVoice* pVoice)
{
    // Must run before the voice is deleted, or the next tick would step a fade with a dangling
    // pVoice. StepFades works on a copy of the list and notices the removal by looking the record
    // up again.
    for (size_t i = 0; i < s_aFades.size(); ++i) {
        if (s_aFades[i]->pVoice == pVoice) {
            s_aFreeFades.push_back(s_aFades[i]);
            s_aFades.erase(s_aFades.begin() + (long)i);
            break;
        }
    }
    pVoice->dwState &= ~SOUND_STATE_FADING;
}

void StopFadeTimer()
{
    // The exchange hands the id to one caller; a second call finds 0 and does nothing, so this can
    // be called at any time.
    UINT nTimer = s_nFadeTimer.exchange(0);
    if (nTimer == 0)
        return;
    s_bKillingTimer = TRUE;
    timeKillEvent(nTimer);
    s_bKillingTimer = FALSE;
}

void FadeTick(UINT, UINT, DWORD_PTR, DWORD_PTR, DWORD_PTR);

// Fills nBytes at pDest for sound_load: short data completed with zeros, or repeated on a
// looping voice; nothing or a failed read gives zeros.
void FillLoad(SoundVoice* pVoice, BYTE* pDest, DWORD nAmount)
{
    // Taken before the read, because the read itself may carry the source into its next section;
    // the bytes before that change belong to these values.
    int nSong = RangeSong(), nSection = RangeSection();
    int nRead = ReadSource(pVoice, pDest, (int)nAmount);
    // A count that cannot be right makes the whole block silent, and no range is recorded for it.
    if (nRead < 0 || (DWORD)nRead > nAmount) {
        memset(pDest, 0, nAmount);
        return;
    }
    // A load fills the ring from its start, hence ring offset 0.
    RecordRange(pVoice, nSong, nSection, 0, nRead);
    if ((DWORD)nRead == nAmount)
        return;
    // The ring flag alone does not mean a loop: sound_load sets it on streamed voices that play
    // once, together with SOUND_PLAY_STOP_AT_LENGTH.
    BOOL bRepeat = (pVoice->dwPlayFlags & SOUND_PLAY_RING) && !(pVoice->dwPlayFlags & SOUND_PLAY_STOP_AT_LENGTH);
    // A source that gave nothing cannot be repeated: silence instead of a loop without end.
    if (!bRepeat || nRead == 0) {
        memset(pDest + nRead, 0, nAmount - (DWORD)nRead);
        return;
    }
    // With 3 bytes read and 8 wanted, bytes 3 to 7 are copied from 0, 1, 2, 0, 1.
    for (DWORD n = (DWORD)nRead; n < nAmount; ++n)
        pDest[n] = pDest[n % (DWORD)nRead];
}

// Reads one chunk for a refill; FALSE when the refill must end: bFailing when the reads keep
// failing (the caller unlocks, then tells the owner), bGone when a loop event freed the voice.
BOOL ReadChunk(SoundVoice* pVoice, int nChunk, BOOL& bFailing, BOOL& bGone)
{
    // On TRUE, pChunk holds a complete chunk for Refill to copy, whether music, silence or a mix.
    // Runs under the library lock, with the ring region already locked.
    DWORD nChunkBytes = pVoice->nChunkBytes;
    BYTE* pDest = pVoice->pChunk;
    // Once a stream that plays once has run dry, the source is no longer asked. Silence follows
    // until sound_rewind or sound_set_position clears the flag.
    if (pVoice->dwPlayFlags & SOUND_PLAY_EXHAUSTED) {
        memset(pDest, 0, nChunkBytes);
        // Silence holds no music: the lap-old range it covers goes.
        pVoice->pRanges->Insert(-1, -1, (LONG)(nChunk * nChunkBytes), (LONG)nChunkBytes, 0);
        return TRUE;
    }
    DWORD nAsk = nChunkBytes;
    // A negative end position means none is set. Otherwise the read stops there: with the end at
    // 20000, the source at 16384 and chunks of 8192 bytes, 3616 are asked for.
    if (pVoice->nEndPosition >= 0 && pVoice->functions.pfnTell != nullptr) {
        LONG nLeft = pVoice->nEndPosition - pVoice->functions.pfnTell(pVoice->nHandle);
        nAsk = (DWORD)std::max<LONG>(0, std::min<LONG>(nLeft, (LONG)nChunkBytes));
    }
    int nSong = RangeSong(), nSection = RangeSection();
    int nRead = ReadSource(pVoice, pDest, (int)nAsk);
    if (nRead < 0 || (DWORD)nRead > nAsk) {
        // A ring of 16 chunks puts up with 17 failures in a row; the 18th ends the refill.
        if (++s_nFailedReads > pVoice->nChunks + 1) {
            bFailing = TRUE;
            return FALSE;
        }
        // The chunk counts as full: what the source wrote stays, no more.
        pVoice->pRanges->Insert(-1, -1, (LONG)(nChunk * nChunkBytes), (LONG)nChunkBytes, 0);
        return TRUE;
    }
    s_nFailedReads = 0;
    RecordRange(pVoice, nSong, nSection, (LONG)(nChunk * nChunkBytes), nRead);
    DWORD nGot = (DWORD)nRead;
    BOOL bLoops = (pVoice->dwPlayFlags & SOUND_PLAY_RING) && !(pVoice->dwPlayFlags & SOUND_PLAY_STOP_AT_LENGTH);
    // The source came up short and there is nothing to go back to: the tail is silence, and the
    // flag turns all later chunks silent as well.
    if (nGot < nChunkBytes && !bLoops) {
        memset(pDest + nGot, 0, nChunkBytes - nGot);
        pVoice->dwPlayFlags |= SOUND_PLAY_EXHAUSTED;
        return TRUE;
    }
    // A loop shorter than what is missing takes several passes. With 8192 wanted, 3000 read and a
    // loop from 0 to 2000, the passes add 2000, 2000 and 1192 bytes.
    while (nGot < nChunkBytes && pVoice->functions.pfnSeek != nullptr) {
        BOOL bLastPass = FALSE;
        // A count of -1 loops without end and is not counted down. Otherwise each return takes one
        // off; when none is left the loop settings are dropped, and later chunks are read as for a
        // voice that plays once.
        if (pVoice->nLoopCount != -1) {
            if (pVoice->nLoopCount < 1) {
                pVoice->dwPlayFlags &= ~SOUND_PLAY_RING;
                pVoice->nLoopStart = 0;
                pVoice->nLoopCount = 0;
                pVoice->nEndPosition = -1;
                bLastPass = TRUE;
            } else {
                --pVoice->nLoopCount;
            }
        }
        pVoice->functions.pfnSeek(pVoice->nHandle, pVoice->nLoopStart, 0);
        // The next bytes come from the loop start, so the offset written to the play ranges has to
        // start there too.
        pVoice->nSectionOffset = pVoice->nLoopStart;
        // A handler that freed the voice took pChunk and the buffer with it, so nothing of the
        // voice may be read after this, not even to unlock the region.
        if (Notify(pVoice, SOUND_EVENT_LOOPED) && !IsLinked(pVoice)) {
            bGone = TRUE;
            return FALSE;
        }
        DWORD nWant = nChunkBytes - nGot;
        if (pVoice->nEndPosition >= 0)
            nWant = (DWORD)std::max<LONG>(0, std::min<LONG>(pVoice->nEndPosition - pVoice->nLoopStart, (LONG)nWant));
        int nMore = nWant == 0 ? 0 : ReadSource(pVoice, pDest + nGot, (int)nWant);
        // A failed read inside a loop counts as nothing read; the rest of the chunk becomes
        // silence, and the failure count stays as it is.
        if (nMore < 0 || (DWORD)nMore > nWant)
            nMore = 0;
        RecordRange(pVoice, RangeSong(), RangeSection(), (LONG)(nChunk * nChunkBytes + nGot), nMore);
        nGot += (DWORD)nMore;
        if (bLastPass || (DWORD)nMore < nWant)
            break;
    }
    if (nGot < nChunkBytes)
        memset(pDest + nGot, 0, nChunkBytes - nGot);
    return TRUE;
}

// The refill of a playing streamed voice; TRUE when the voice may have been freed by an event.
BOOL Refill(SoundVoice* pVoice)
{
    CCriticalSectionGuard guard(s_csLibrary);
    // A voice marked SOUND_PLAY_END gets no more data; sound_service_voice ends it on its next
    // pass.
    if (pVoice->pBuffer == nullptr || (pVoice->dwPlayFlags & SOUND_PLAY_END) || pVoice->bBeingFreed ||
        pVoice->pChunk == nullptr)
        return FALSE;
    DWORD dwPlay = 0;
    if (pVoice->pBuffer->GetCurrentPosition(&dwPlay, nullptr) < 0)
        return FALSE;
    // The play cursor runs round the ring, so a negative difference means it wrapped. In a ring of
    // 131072 bytes, going from 130000 to 1000 gives -129000 + 131072 = 2072. A whole lap between
    // two calls cannot be seen, so the service pass must come round more often than that.
    int64_t nProgress = (int64_t)dwPlay - (int64_t)pVoice->dwLastPlayCursor;
    if (nProgress < 0)
        nProgress += pVoice->nBufferBytes;
    int64_t nPlayed = (int64_t)pVoice->nBytesPlayed + nProgress;
    // This ring loops in the device although the music plays once, so the end has to be found
    // here. An endless voice ends when its source has run dry, others when as many bytes have
    // played as the source is long.
    if (pVoice->dwPlayFlags & SOUND_PLAY_STOP_AT_LENGTH) {
        if (pVoice->dwMode & SOUND_MODE_ENDLESS) {
            if (pVoice->dwPlayFlags & SOUND_PLAY_EXHAUSTED)
                pVoice->dwPlayFlags |= SOUND_PLAY_END;
        } else if (nPlayed >= pVoice->nDataLength) {
            pVoice->dwPlayFlags |= SOUND_PLAY_END | SOUND_PLAY_EXHAUSTED;
        }
    }
    pVoice->dwLastPlayCursor = dwPlay;
    // Keeps the count within the source length across loops: with a length of 100000, 230000
    // becomes 30000.
    if (pVoice->nDataLength > 0)
        while (nPlayed > pVoice->nDataLength)
            nPlayed -= pVoice->nDataLength;
    pVoice->nBytesPlayed = (LONG)nPlayed;

    // The chunk under the cursor is being played, so refilling goes up to it and leaves it out.
    int nCursorChunk = (int)(dwPlay / pVoice->nChunkBytes);
    int nWrite = pVoice->nWriteChunk;
    if (nCursorChunk == nWrite)
        return FALSE;
    // Chunks played since the last refill, counted round the ring. With 16 chunks, next write 14
    // and cursor in chunk 3, that is 3 - 14 + 16 = 5: chunks 14, 15, 0, 1 and 2.
    int nChunks = nCursorChunk - nWrite + (nWrite >= nCursorChunk ? pVoice->nChunks : 0);
    nChunks = std::min(nChunks, pVoice->nChunks);
    // Too little to do yet: the write position stays, and the chunks add up until a later pass.
    if (nChunks < pVoice->nMinimumChunks)
        return FALSE;
    void* pFirst = nullptr;
    void* pSecond = nullptr;
    DWORD nFirst = 0, nSecond = 0;
    // A region that passes the end of the ring comes back in two parts. In the example above, with
    // chunks of 8192 bytes, 16384 bytes lie at the end of the ring and 24576 at its start.
    if (LockBuffer(pVoice, (DWORD)nWrite * pVoice->nChunkBytes, (DWORD)nChunks * pVoice->nChunkBytes, &pFirst, &nFirst,
                   &pSecond, &nSecond) < 0)
        return FALSE;
    DWORD nLocked = nFirst + nSecond;
    // A lock that gave less than asked is cut down to the whole chunks it can hold.
    if (nLocked < (DWORD)nChunks * pVoice->nChunkBytes) {
        nChunks = (int)(nLocked / pVoice->nChunkBytes);
        if (nChunks < pVoice->nMinimumChunks) {
            pVoice->pBuffer->Unlock(pFirst, nFirst, pSecond, nSecond);
            return FALSE;
        }
    }
    for (int i = 0; i < nChunks; ++i) {
        BOOL bFailing = FALSE, bGone = FALSE;
        // The chunk number wraps so that the play ranges are recorded at true ring offsets, while
        // the copy below counts from the start of the locked region.
        if (!ReadChunk(pVoice, (nWrite + i) % pVoice->nChunks, bFailing, bGone)) {
            if (bGone)
                return TRUE; // the region belonged to a buffer that may be released already
            // Unlocked before the owner is told, because its handler may release the buffer. The
            // write chunk has not moved, so the next pass tries the same chunks again.
            pVoice->pBuffer->Unlock(pFirst, nFirst, pSecond, nSecond);
            // The owner may free this voice or start another in its place.
            return bFailing && Notify(pVoice, SOUND_EVENT_READS_FAILING);
        }
        DWORD nAt = (DWORD)i * pVoice->nChunkBytes;
        // A chunk that lies across the two parts is copied in two pieces. With a first part of
        // 10000 bytes, the second 8192-byte chunk puts 1808 there and 6384 at the start of the
        // other part.
        for (DWORD n = 0; n < pVoice->nChunkBytes;) {
            DWORD nOffset = nAt + n;
            BYTE* pDest = nOffset < nFirst ? (BYTE*)pFirst + nOffset : (BYTE*)pSecond + (nOffset - nFirst);
            DWORD nRoom = nOffset < nFirst ? nFirst - nOffset : nLocked - nOffset;
            DWORD nCopy = std::min(nRoom, pVoice->nChunkBytes - n);
            memcpy(pDest, pVoice->pChunk + n, nCopy);
            n += nCopy;
        }
    }
    pVoice->pBuffer->Unlock(pFirst, nFirst, pSecond, nSecond);
    pVoice->nWriteChunk = nCursorChunk;
    return FALSE;
}

// A fade that is done: its end action; the voice is listed for its event unless that freed it.
void FinishFade(CFade* pFade, std::vector<SoundVoice*>& aNotify)
{
    // StepFades has already taken the fade out of the active list, so freeing the voice below
    // finds no fade to remove.
    SoundVoice* pVoice = pFade->pVoice;
    BOOL bFreed = FALSE;
    // The end action counts only for a fade down to 0. With another target the voice plays on at
    // that volume, whatever action was given.
    if (pFade->nTarget == 0 && pFade->nEndAction == SOUND_FADE_PAUSE) {
        if (pVoice->pBuffer != nullptr && (pVoice->dwState & SOUND_STATE_PLAYING) && !(pVoice->dwState & SOUND_STATE_PAUSED)) {
            // The cursor is noted while the buffer still plays, before Stop.
            pVoice->pBuffer->GetCurrentPosition(&pVoice->dwPausedPosition, nullptr);
            pVoice->dwState |= SOUND_STATE_PAUSED;
            pVoice->pBuffer->Stop();
            pVoice->dwState &= ~SOUND_STATE_PLAYING;
        }
        // Back to the volume the fade began with; left at 0, the voice would still be silent when
        // it plays again.
        ApplyVolume(pVoice, pFade->nStart);
    } else if (pFade->nTarget == 0 && pFade->nEndAction == SOUND_FADE_STOP) {
        if (pVoice->dwMode & SOUND_MODE_FREE_AT_END) {
            pVoice->dwState &= ~SOUND_STATE_FADING;
            // The record is deleted by this call, so bFreed keeps everything below away from it.
            sound_free_voice(pVoice);
            bFreed = TRUE;
        } else {
            sound_stop(pVoice);
            pFade->nStart = pFade->nCurrent = pFade->nTarget;
            pFade->nStep = 0;
            ApplyVolume(pVoice, pFade->nTarget);
        }
    } else {
        // The last step lands on the target itself, not one step short of it.
        ApplyVolume(pVoice, pFade->nTarget);
    }
    if (!bFreed) {
        pVoice->dwState &= ~SOUND_STATE_FADING;
        // Only listed here, not told: a handler could change the fade list while StepFades is
        // still going through it.
        aNotify.push_back(pVoice);
    }
}

// Steps every fade once; the caller holds the library lock.
void StepFades()
{
    // The loop runs over a copy, since finishing one fade can free a voice and take other entries
    // out of s_aFades. The lookup at the top of the loop skips entries that have gone.
    std::vector<SoundVoice*> aNotify;
    std::vector<CFade*> aFades = s_aFades;
    for (CFade* pFade : aFades) {
        if (std::find(s_aFades.begin(), s_aFades.end(), pFade) == s_aFades.end())
            continue;
        LONG nNext = pFade->nCurrent + pFade->nStep;
        // Done when the next step reaches or passes the target, tested by direction. Fading from
        // 1000 to 0 in steps of -300 gives 700, 400 and 100; the next would be -200, so the fade
        // finishes at 0. A fade already at its target is done on its first tick.
        BOOL bDone = pFade->nTarget < pFade->nCurrent ? pFade->nTarget >= nNext : nNext >= pFade->nTarget;
        if (!bDone) {
            pFade->nCurrent = nNext;
            ApplyVolume(pFade->pVoice, nNext);
            continue;
        }
        // Removed before FinishFade runs: otherwise sound_free_voice would find it too, and the
        // record would land on the free list twice.
        s_aFades.erase(std::find(s_aFades.begin(), s_aFades.end(), pFade));
        s_aFreeFades.push_back(pFade);
        FinishFade(pFade, aNotify);
    }
    // Events go out after the list is settled: a handler may start fades or free voices.
    for (SoundVoice* pVoice : aNotify)
        if (IsLinked(pVoice) && IsGood(pVoice))
            Notify(pVoice, SOUND_EVENT_FADE_DONE);
    // The timer runs only while there are fades; sound_fade starts it again. A handler called
    // above may have added one, so the test comes after the events.
    if (s_aFades.empty())
        StopFadeTimer();
}

void FadeTick(UINT, UINT, DWORD_PTR, DWORD_PTR, DWORD_PTR)
{
    // Neither lock is waited for. If the library lock is busy the outer one is given back before
    // the sleep, so a thread that holds the first and wants the second can go on.
    for (;;) {
        // Asked on each round, with no lock held, so that a thread stopping the timer never waits
        // for a tick that waits for it.
        if (s_bKillingTimer)
            return;
        BOOL bOuter = s_outerLock.pfnTryLock == nullptr || s_outerLock.pfnTryLock(s_outerLock.pArgument);
        if (bOuter) {
            if (s_csLibrary.TryLock())
                break;
            if (s_outerLock.pfnUnlock != nullptr)
                s_outerLock.pfnUnlock(s_outerLock.pArgument);
        }
        Sleep(1);
    }
    StepFades();
    // Released in the reverse of the order in which they were taken.
    s_csLibrary.Unlock();
    if (s_outerLock.pfnUnlock != nullptr)
        s_outerLock.pfnUnlock(s_outerLock.pArgument);
}

// Does nothing to a voice that is no longer linked, since its pointers are null and it is not the
// head. sound_free_voice may therefore repeat it after sound_shutdown has already unlinked the
// voice.
void UnlinkVoice(SoundVoice* pVoice)
{
    if (pVoice->pPrevious != nullptr)
        pVoice->pPrevious->pNext = pVoice->pNext;
    else if (s_pVoices == pVoice)
        s_pVoices = pVoice->pNext;
    if (pVoice->pNext != nullptr)
        pVoice->pNext->pPrevious = pVoice->pPrevious;
    pVoice->pNext = pVoice->pPrevious = nullptr;
}

} // namespace

// The section file table takes this same lock. Voices call their file functions while holding it,
// so sharing one lock leaves no second one to take in the wrong order.
CCriticalSection& sound_library_lock()
{
    return s_csLibrary;
}

int sound_init(HWND hWnd, IDirectSound* pDevice, int nChunks, int nChunkBytes, int nRate,
               const SoundOuterLock* pOuterLock)
{
    CCriticalSectionGuard guard(s_csLibrary);
    // Tested before anything is stored. The chunk size is a divisor throughout, so it must not be
    // 0.
    if (nChunks < 1 || nChunkBytes < 1 || nRate < 1)
        return Result(SOUND_ERR_UNKNOWN);
    s_nChunks = nChunks;
    s_nChunkBytes = (DWORD)nChunkBytes;
    s_nRate = (DWORD)nRate;
    s_outerLock = pOuterLock != nullptr ? *pOuterLock : SoundOuterLock{};
    // A device passed in stays the caller's: it is not released at shutdown, and no primary buffer
    // is made or given a format.
    if (pDevice != nullptr) {
        s_pDevice = pDevice;
        s_bOwnDevice = FALSE;
    } else {
        if (DirectSoundCreate(nullptr, &s_pDevice, nullptr) < 0 || s_pDevice == nullptr) {
            s_pDevice = nullptr;
            return Result(8);
        }
        s_bOwnDevice = TRUE;
        // DirectSound wants a primary buffer described with size 0 and no format; the format is
        // set afterwards.
        DSBUFFERDESC desc{20, DSBCAPS_PRIMARYBUFFER, 0, 0, nullptr};
        // DirectSound needs the priority level before it lets a program set the primary buffer's
        // format.
        if (s_pDevice->SetCooperativeLevel(hWnd, DSSCL_PRIORITY) < 0 ||
            s_pDevice->CreateSoundBuffer(&desc, &s_pPrimary, nullptr) < 0) {
            s_pDevice->Release();
            s_pDevice = nullptr;
            s_pPrimary = nullptr;
            return Result(SOUND_ERR_UNKNOWN);
        }
        DSCAPS caps;
        WAVEFORMATEX format{};
        format.wFormatTag = WAVE_FORMAT_PCM;
        // If the capabilities cannot be read, the format falls back to mono and 8 bits. Stereo
        // with 16 bits at 22050 gives 4 bytes per frame and 88200 bytes per second.
        BOOL bCaps = s_pDevice->GetCaps(&caps) >= 0;
        format.nChannels = bCaps && (caps.dwFlags & DSCAPS_PRIMARYSTEREO) ? 2 : 1;
        format.wBitsPerSample = bCaps && (caps.dwFlags & DSCAPS_PRIMARY16BIT) ? 16 : 8;
        format.nSamplesPerSec = s_nRate;
        format.nBlockAlign = (WORD)(format.nChannels * format.wBitsPerSample / 8);
        format.nAvgBytesPerSec = format.nBlockAlign * s_nRate;
        if (s_pPrimary->SetFormat(&format) < 0) {
            s_pPrimary->Release();
            s_pDevice->Release();
            s_pPrimary = nullptr;
            s_pDevice = nullptr;
            return Result(SOUND_ERR_UNKNOWN);
        }
    }
    s_nMasterVolume = SOUND_MAX_VOLUME;
    s_nFailedReads = 0;
    s_bFadesAllowed = TRUE;
    // Set last, when the device and the settings are in place, because sound_create_voice tests it
    // before it takes the lock.
    s_bInitialized = TRUE;
    return Result(SOUND_OK);
}

int sound_shutdown()
{
    // The timer goes first and outside the library lock: a tick waiting for it gives up.
    StopFadeTimer();
    CCriticalSectionGuard guard(s_csLibrary);
    // The head is read afresh on each round, since an end handler may free or create voices
    // meanwhile.
    while (s_pVoices != nullptr) {
        SoundVoice* pVoice = s_pVoices;
        sound_free_voice(pVoice);
        // sound_free_voice refuses a voice already marked, and without this the loop would meet
        // the same head for ever. The pointer is only compared, so it does not matter if the
        // record is gone.
        if (s_pVoices == pVoice) // a voice already being freed further up the stack
            UnlinkVoice(pVoice);
    }
    // A handler called while the voices were freed may have started a fade, and with it a new
    // timer.
    StopFadeTimer();
    for (CFade* pFade : s_aFades)
        delete pFade;
    for (CFade* pFade : s_aFreeFades)
        delete pFade;
    s_aFades.clear();
    s_aFreeFades.clear();
    if (s_bOwnDevice) {
        if (s_pPrimary != nullptr)
            s_pPrimary->Release();
        if (s_pDevice != nullptr)
            s_pDevice->Release();
    }
    s_pPrimary = nullptr;
    s_pDevice = nullptr;
    s_bOwnDevice = FALSE;
    s_bInitialized = FALSE;
    s_outerLock = SoundOuterLock{};
    return Result(SOUND_OK);
}

BOOL sound_is_initialized() { return s_bInitialized; }
int sound_get_last_error() { return s_nLastError; }

LPCSTR sound_error_text(int nCode)
{
    // Codes outside the table get the text for an unknown error.
    return s_aErrorTexts[nCode >= 0 && nCode < SOUND_ERROR_CODES ? nCode : SOUND_ERR_UNKNOWN];
}

void sound_set_range_source(const SoundRangeSource* pSource)
{
    CCriticalSectionGuard guard(s_csLibrary);
    // The structure is copied, so the caller's may go away. Null takes the source out, and the
    // range queries then answer 0.
    s_rangeSource = pSource != nullptr ? *pSource : SoundRangeSource{};
}

void sound_allow_fades(BOOL bAllow)
{
    CCriticalSectionGuard guard(s_csLibrary);
    // Refuses new fades; those already running go on to their end.
    s_bFadesAllowed = bAllow;
}

SoundVoice* sound_create_voice(DWORD dwMode, DWORD dwCreation)
{
    if (!s_bInitialized) {
        Result(SOUND_ERR_NOT_INITIALIZED);
        return nullptr;
    }
    SoundVoice* pVoice = new (std::nothrow) SoundVoice;
    CPlayRangeList* pRanges = new (std::nothrow) CPlayRangeList;
    // Both are allocated before the lock is taken. If either failed the other is given back, and
    // deleting a null pointer does nothing.
    if (pVoice == nullptr || pRanges == nullptr) {
        delete pVoice;
        delete pRanges;
        Result(SOUND_ERR_NO_MEMORY);
        return nullptr;
    }
    dwCreation |= SOUND_CREATE_VOLUME;
    CCriticalSectionGuard guard(s_csLibrary);
    pVoice->pRanges = pRanges;
    pVoice->functions = s_defaultFunctions;
    pVoice->dwMode = dwMode;
    // Creation flags and play flags share this one word, so a bit used by one set must not mean
    // something else in the other.
    pVoice->dwPlayFlags = dwCreation;
    pVoice->nChunks = s_nChunks;
    pVoice->nChunkBytes = s_nChunkBytes;
    pVoice->nBufferBytes = (DWORD)s_nChunks * s_nChunkBytes;
    WAVEFORMATEX& format = pVoice->format;
    format.wFormatTag = WAVE_FORMAT_PCM;
    format.nChannels = 1;
    format.nSamplesPerSec = s_nRate;
    format.wBitsPerSample = (dwCreation & SOUND_CREATE_16BIT) ? 16 : 8;
    format.nBlockAlign = (WORD)(format.wBitsPerSample / 8);
    format.nAvgBytesPerSec = format.nBlockAlign * s_nRate;
    pVoice->desc.dwSize = 20;
    // Volume control is always asked for, since volumes and fades go through SetVolume and
    // GetVolume; pan and frequency only if the caller wants them.
    pVoice->desc.dwFlags = DSBCAPS_GETCURRENTPOSITION2 | DSBCAPS_CTRLVOLUME |
                           ((dwCreation & SOUND_CREATE_PAN) ? DSBCAPS_CTRLPAN : 0) |
                           ((dwCreation & SOUND_CREATE_FREQUENCY) ? DSBCAPS_CTRLFREQUENCY : 0);
    // Points into the voice itself: a sound_set_format before the buffer exists is picked up at
    // its creation, and the record must not be copied or moved.
    pVoice->desc.lpwfxFormat = &pVoice->format;
    if (dwMode & SOUND_MODE_LOOP) {
        pVoice->nLoopCount = -1;
        pVoice->dwPlayFlags |= SOUND_PLAY_RING;
    }
    // Put in at the head, where a service pass already under way, working from its own copy of the
    // list, does not visit it.
    pVoice->pNext = s_pVoices;
    if (s_pVoices != nullptr)
        s_pVoices->pPrevious = pVoice;
    s_pVoices = pVoice;
    Result(SOUND_OK);
    return pVoice;
}

int sound_set_chunks(SoundVoice* pVoice, int nChunks, int nChunkBytes)
{
    CCriticalSectionGuard guard(s_csLibrary);
    // Refused once there is a buffer, because its size and that of pChunk come from these numbers.
    if (!IsGood(pVoice) || nChunks < 1 || nChunkBytes < 1 || pVoice->pBuffer != nullptr)
        return Result(SOUND_ERR_NO_SOUND);
    pVoice->nChunks = nChunks;
    pVoice->nChunkBytes = (DWORD)nChunkBytes;
    pVoice->nBufferBytes = (DWORD)nChunks * (DWORD)nChunkBytes;
    return Result(SOUND_OK);
}

int sound_set_format(SoundVoice* pVoice, int nFormat)
{
    CCriticalSectionGuard guard(s_csLibrary);
    if (!IsGood(pVoice))
        return Result(SOUND_ERR_NO_SOUND);
    // Only format 3 changes anything, switching to two channels; other values are accepted and
    // ignored. With 16 bits a frame is 16 / 4 = 4 bytes.
    if (nFormat == 3) {
        WAVEFORMATEX& format = pVoice->format;
        format.nChannels = 2;
        format.nBlockAlign = (WORD)(format.wBitsPerSample / 4);
        format.nAvgBytesPerSec = format.nBlockAlign * format.nSamplesPerSec;
    }
    return Result(SOUND_OK);
}

int sound_set_file_functions(SoundVoice* pVoice, const SoundFileFunctions* pFunctions)
{
    CCriticalSectionGuard guard(s_csLibrary);
    if (!IsGood(pVoice))
        return Result(SOUND_ERR_NO_SOUND);
    // Null members keep the function the voice already has, so a caller can replace a single one;
    // a function cannot be removed this way.
    if (pFunctions != nullptr) {
        SoundFileFunctions& f = pVoice->functions;
        f.pfnOpen = pFunctions->pfnOpen != nullptr ? pFunctions->pfnOpen : f.pfnOpen;
        f.pfnClose = pFunctions->pfnClose != nullptr ? pFunctions->pfnClose : f.pfnClose;
        f.pfnRead = pFunctions->pfnRead != nullptr ? pFunctions->pfnRead : f.pfnRead;
        f.pfnWrite = pFunctions->pfnWrite != nullptr ? pFunctions->pfnWrite : f.pfnWrite;
        f.pfnSeek = pFunctions->pfnSeek != nullptr ? pFunctions->pfnSeek : f.pfnSeek;
        f.pfnTell = pFunctions->pfnTell != nullptr ? pFunctions->pfnTell : f.pfnTell;
        f.pfnLength = pFunctions->pfnLength != nullptr ? pFunctions->pfnLength : f.pfnLength;
    }
    return Result(SOUND_OK);
}

int sound_set_notify(SoundVoice* pVoice, SoundNotify pfnNotify, void* pArgument)
{
    CCriticalSectionGuard guard(s_csLibrary);
    if (!IsGood(pVoice))
        return Result(SOUND_ERR_NO_SOUND);
    // A null handler turns the events off.
    pVoice->pfnNotify = pfnNotify;
    pVoice->pNotifyArgument = pArgument;
    return Result(SOUND_OK);
}

void sound_set_default_file_functions(const SoundFileFunctions* pFunctions)
{
    CCriticalSectionGuard guard(s_csLibrary);
    s_defaultFunctions = pFunctions != nullptr ? *pFunctions : SoundFileFunctions{};
}

int sound_open(SoundVoice* pVoice, LPCSTR pszName)
{
    CCriticalSectionGuard guard(s_csLibrary);
    if (!IsGood(pVoice))
        return Result(SOUND_ERR_NO_SOUND);
    if (pVoice->functions.pfnOpen == nullptr || pszName == nullptr)
        return Result(SOUND_ERR_FILE_NOT_FOUND);
    // 0x8000 has the value of SECTIONFILE_BINARY; with no other bit set, section_file_open opens
    // for reading in binary mode.
    pVoice->nHandle = pVoice->functions.pfnOpen(pszName, 0x8000);
    if (pVoice->nHandle < 0)
        return Result(SOUND_ERR_FILE_NOT_FOUND);
    return sound_load(pVoice);
}

// Fills the buffer from wherever the source stands, so a caller that wants another place seeks
// first, as sound_rewind and sound_set_position do. The first load creates the buffer; later ones
// reuse it.
int sound_load(SoundVoice* pVoice)
{
    CCriticalSectionGuard guard(s_csLibrary);
    if (!IsGood(pVoice))
        return Result(SOUND_ERR_NO_SOUND);
    pVoice->nDataLength = pVoice->functions.pfnLength != nullptr ? pVoice->functions.pfnLength(pVoice->nHandle) : 0;
    if (pVoice->nDataLength < 0)
        pVoice->nDataLength = 0;
    DWORD nAmount;
    if (pVoice->dwMode & SOUND_MODE_STREAMED) {
        // The ring has to loop in the device even when the music plays once; the second flag tells
        // Refill to end the voice at the length of its data.
        if (!(pVoice->dwPlayFlags & SOUND_PLAY_RING))
            pVoice->dwPlayFlags |= SOUND_PLAY_RING | SOUND_PLAY_STOP_AT_LENGTH;
        nAmount = pVoice->nBufferBytes;
        // A stream that fits in the ring is rounded up to whole chunks: 20000 bytes in chunks of
        // 8192 make 3 chunks, 24576 bytes. The added part is filled by FillLoad.
        if ((DWORD)pVoice->nDataLength <= nAmount)
            nAmount = (DWORD)((pVoice->nDataLength + pVoice->nChunkBytes - 1) / pVoice->nChunkBytes * pVoice->nChunkBytes);
    } else {
        pVoice->dwMode = (pVoice->dwMode | SOUND_MODE_LOADED) & ~SOUND_MODE_STREAMED;
        nAmount = (DWORD)pVoice->nDataLength;
    }
    // Cut to whole frames; the lower bound of 1 avoids a division by zero.
    nAmount -= nAmount % std::max<WORD>(1, pVoice->format.nBlockAlign);
    // An existing buffer cannot grow, so a reload takes no more than it holds.
    if (pVoice->pBuffer != nullptr)
        nAmount = std::min(nAmount, pVoice->nBufferBytes);
    if (nAmount == 0)
        return Result(SOUND_ERR_NO_SOUND);
    std::vector<BYTE> aData;
    // The size depends on what the length function reported, so a failed allocation becomes an
    // error code instead of leaving as an exception.
    try {
        aData.resize(nAmount);
    } catch (const std::bad_alloc&) {
        return Result(SOUND_ERR_NO_MEMORY);
    }
    // The source is read into memory first, so the buffer stays locked only for the copy.
    FillLoad(pVoice, aData.data(), nAmount);
    if (pVoice->pBuffer == nullptr) {
        // The ring is what was loaded: a short stream gets a short ring.
        pVoice->desc.dwBufferBytes = nAmount;
        if (pVoice->dwMode & SOUND_MODE_STREAMED) {
            // Refill wraps at this count, so it must match the ring actually created: 24576 bytes
            // make 3 chunks, whatever number was configured.
            pVoice->nChunks = (int)(nAmount / pVoice->nChunkBytes);
            pVoice->nBufferBytes = nAmount;
        } else {
            pVoice->nBufferBytes = nAmount;
        }
        if (s_pDevice == nullptr || s_pDevice->CreateSoundBuffer(&pVoice->desc, &pVoice->pBuffer, nullptr) < 0) {
            // Null marks the voice as having no sound, which the other calls test for.
            pVoice->pBuffer = nullptr;
            return Result(SOUND_ERR_UNKNOWN);
        }
    }
    void* pFirst = nullptr;
    void* pSecond = nullptr;
    DWORD nFirst = 0, nSecond = 0;
    // Loaded bytes start the ring, where the play-range list and the play cursor expect them.
    if (LockBuffer(pVoice, 0, nAmount, &pFirst, &nFirst, &pSecond, &nSecond) < 0)
        return Result(SOUND_ERR_UNKNOWN);
    memcpy(pFirst, aData.data(), std::min(nFirst, nAmount));
    if (pSecond != nullptr && nFirst < nAmount)
        memcpy(pSecond, aData.data() + nFirst, std::min(nSecond, nAmount - nFirst));
    if (pVoice->pBuffer->Unlock(pFirst, nFirst, pSecond, nSecond) < 0)
        return Result(SOUND_ERR_UNKNOWN);
    // All the data is in the buffer now, so the source is closed. The handle becomes -1 so that
    // sound_free_voice does not close it a second time.
    if (pVoice->dwMode & SOUND_MODE_LOADED) {
        if (pVoice->functions.pfnClose != nullptr && pVoice->nHandle >= 0)
            pVoice->functions.pfnClose(pVoice->nHandle);
        pVoice->nHandle = -1;
    } else if (pVoice->pChunk == nullptr) {
        // Allocated once and kept until the voice is freed. The chunk size can no longer change by
        // now, as sound_set_chunks refuses a voice with a buffer.
        pVoice->pChunk = new (std::nothrow) BYTE[pVoice->nChunkBytes];
        if (pVoice->pChunk == nullptr)
            return Result(SOUND_ERR_NO_MEMORY);
    }
    return Result(SOUND_OK);
}

int sound_play(SoundVoice* pVoice, LONG nPosition)
{
    CCriticalSectionGuard guard(s_csLibrary);
    if (!IsGood(pVoice) || pVoice->pBuffer == nullptr)
        return Result(SOUND_ERR_NO_SOUND);
    if (nPosition < 0)
        nPosition = 0;
    // Playing starts from a rewind, which for a stream means reading the ring again; a later start
    // offset then loads it once more from there.
    int nResult = sound_rewind(pVoice);
    if (nResult == SOUND_OK && nPosition > 0)
        nResult = sound_set_position(pVoice, nPosition);
    if (nResult != SOUND_OK)
        return Result(nResult);
    // The volume may have been set before there was a buffer to take it.
    ApplyVolume(pVoice, pVoice->nVolume);
    if (pVoice->pBuffer->Play(0, 0, (pVoice->dwPlayFlags & SOUND_PLAY_RING) ? DSBPLAY_LOOPING : 0) < 0)
        return Result(SOUND_ERR_UNKNOWN);
    DWORD dwPlay = 0;
    pVoice->pBuffer->GetCurrentPosition(&dwPlay, nullptr);
    // The ring has just been filled whole, so the chunk under the cursor is the first to go stale
    // and the first to be refilled.
    pVoice->nWriteChunk = (int)(dwPlay / pVoice->nChunkBytes);
    pVoice->dwLastPlayCursor = dwPlay;
    pVoice->dwState |= SOUND_STATE_PLAYING;
    pVoice->dwState &= ~SOUND_STATE_PAUSED;
    return Result(SOUND_OK);
}

int sound_stop(SoundVoice* pVoice)
{
    CCriticalSectionGuard guard(s_csLibrary);
    if (!IsGood(pVoice) || pVoice->pBuffer == nullptr)
        return Result(SOUND_ERR_NO_SOUND);
    // No event goes out for a stop, and the voice stays in the list, ready for another sound_play.
    if (!(pVoice->dwState & SOUND_STATE_PLAYING))
        return Result(SOUND_ERR_NOT_PLAYING);
    pVoice->pBuffer->Stop();
    pVoice->dwState &= ~SOUND_STATE_PLAYING;
    return Result(SOUND_OK);
}

int sound_rewind(SoundVoice* pVoice)
{
    CCriticalSectionGuard guard(s_csLibrary);
    if (!IsGood(pVoice) || pVoice->pBuffer == nullptr)
        return Result(SOUND_ERR_NO_SOUND);
    pVoice->dwState &= ~SOUND_STATE_ENDED;
    // A loaded sound is still whole in its buffer, so moving the cursor is enough.
    if (!(pVoice->dwMode & SOUND_MODE_STREAMED)) {
        pVoice->pBuffer->SetCurrentPosition(0);
        return Result(SOUND_OK);
    }
    if (pVoice->functions.pfnSeek != nullptr)
        pVoice->functions.pfnSeek(pVoice->nHandle, 0, 0);
    // Left set, these would make Refill return at once, or ReadChunk go on giving silence.
    pVoice->dwPlayFlags &= ~(SOUND_PLAY_END | SOUND_PLAY_EXHAUSTED);
    pVoice->nWriteChunk = 0;
    pVoice->dwLastPlayCursor = 0;
    pVoice->nBytesPlayed = 0;
    pVoice->nSectionOffset = 0;
    // The old ranges describe ring contents that the load below overwrites.
    pVoice->pRanges->Clear();
    pVoice->pBuffer->SetCurrentPosition(0);
    return sound_load(pVoice);
}

int sound_set_position(SoundVoice* pVoice, LONG nOffset)
{
    CCriticalSectionGuard guard(s_csLibrary);
    if (!IsGood(pVoice) || pVoice->pBuffer == nullptr)
        return Result(SOUND_ERR_NO_SOUND);
    if (nOffset < 0)
        nOffset = 0;
    if (!(pVoice->dwMode & SOUND_MODE_STREAMED)) {
        pVoice->pBuffer->SetCurrentPosition((DWORD)nOffset);
        return Result(SOUND_OK);
    }
    // A stream restarts at the chunk boundary at or below the offset: 20000 with chunks of 8192
    // bytes becomes 16384.
    LONG nAligned = (LONG)((DWORD)nOffset / pVoice->nChunkBytes * pVoice->nChunkBytes);
    if (pVoice->functions.pfnSeek != nullptr)
        pVoice->functions.pfnSeek(pVoice->nHandle, nAligned, 0);
    // The reload fills the ring from its start, where the cursor is put: writing goes on from there.
    pVoice->nWriteChunk = 0;
    pVoice->dwLastPlayCursor = 0;
    pVoice->dwPlayFlags &= ~(SOUND_PLAY_END | SOUND_PLAY_EXHAUSTED);
    pVoice->nBytesPlayed = nOffset;
    pVoice->pRanges->Clear();
    // Set before the load, which records its first range from this offset.
    pVoice->nSectionOffset = nAligned;
    int nResult = sound_load(pVoice);
    pVoice->pBuffer->SetCurrentPosition(0);
    return Result(nResult);
}

// The offset within the buffer, which for a stream is a place in the ring, not in the music.
// Errors come back through the same value; sound_get_last_error tells the two apart.
LONG sound_get_position(SoundVoice* pVoice)
{
    CCriticalSectionGuard guard(s_csLibrary);
    if (!IsGood(pVoice) || pVoice->pBuffer == nullptr)
        return Result(SOUND_ERR_NO_SOUND);
    DWORD dwPlay = 0;
    if (pVoice->pBuffer->GetCurrentPosition(&dwPlay, nullptr) < 0)
        return Result(SOUND_ERR_UNKNOWN);
    Result(SOUND_OK);
    return (LONG)dwPlay;
}

BOOL sound_is_playing(SoundVoice* pVoice)
{
    if (!IsGood(pVoice)) {
        Result(SOUND_ERR_NO_SOUND);
        return FALSE;
    }
    // This is the library's own state: a sound that has run out counts as playing until a service
    // pass notices.
    return (pVoice->dwState & SOUND_STATE_PLAYING) != 0;
}

BOOL sound_is_paused(SoundVoice* pVoice)
{
    if (!IsGood(pVoice)) {
        Result(SOUND_ERR_NO_SOUND);
        return FALSE;
    }
    return (pVoice->dwState & SOUND_STATE_PAUSED) != 0;
}

int sound_set_volume(SoundVoice* pVoice, LONG nVolume)
{
    CCriticalSectionGuard guard(s_csLibrary);
    if (!IsGood(pVoice))
        return Result(SOUND_ERR_NO_SOUND);
    // While a fade runs this lasts until its next tick, which goes on from the fade's own current
    // value.
    ApplyVolume(pVoice, std::max<LONG>(0, std::min<LONG>(nVolume, SOUND_MAX_VOLUME)));
    return Result(SOUND_OK);
}

LONG sound_volume_to_db(LONG nVolume)
{
    if (nVolume > SOUND_MAX_VOLUME)
        nVolume = SOUND_MAX_VOLUME;
    // Handled first, because the formula below would divide by zero.
    if (nVolume <= 0)
        return DSBVOLUME_MIN;
    // Each halving of the volume costs 1000: 32767 gives 0, 16384 gives -999 after truncation, and
    // a volume of 1 comes out near -15000 and is held at DSBVOLUME_MIN.
    double dDb = -1000.0 * std::log2(32767.0 / (double)nVolume);
    LONG nDb = (LONG)dDb; // toward zero
    return std::max<LONG>(DSBVOLUME_MIN, std::min<LONG>(nDb, 0));
}

int sound_fade(SoundVoice* pVoice, int nTime, LONG nTarget, int nEndAction)
{
    CCriticalSectionGuard guard(s_csLibrary);
    if (!s_bInitialized || !s_bFadesAllowed)
        return Result(SOUND_ERR_NOT_INITIALIZED);
    if (!IsGood(pVoice))
        return Result(SOUND_ERR_NO_SOUND);
    nTarget = std::max<LONG>(0, std::min<LONG>(nTarget, SOUND_MAX_VOLUME));
    CFade* pFade = nullptr;
    // A voice already fading has its record aimed at the new target, so two fades never pull at
    // one voice.
    if (pVoice->dwState & SOUND_STATE_FADING) {
        for (CFade* p : s_aFades)
            if (p->pVoice == pVoice)
                pFade = p;
    }
    if (pFade == nullptr) {
        if (!s_aFreeFades.empty()) {
            pFade = s_aFreeFades.back();
            s_aFreeFades.pop_back();
        } else if ((pFade = new (std::nothrow) CFade) == nullptr) {
            return Result(SOUND_ERR_NO_MEMORY);
        }
        s_aFades.insert(s_aFades.begin(), pFade);
    }
    LONG nStart = pVoice->nVolume;
    LONG nDb = 0;
    // The buffer's real level is taken when it differs clearly from the stored volume. Differences
    // up to 20 are let pass, since the conversion to decibels and back rounds.
    if (pVoice->pBuffer != nullptr && pVoice->pBuffer->GetVolume(&nDb) >= 0) {
        LONG nActual = VolumeOfDb(nDb);
        if (std::abs(nActual - nStart) > 20)
            nStart = nActual;
    }
    pFade->pVoice = pVoice;
    pFade->nTarget = nTarget;
    pFade->nStart = nStart;
    pFade->nCurrent = nStart;
    pFade->nEndAction = nEndAction;
    if (nTime > 0) {
        // Truncated toward zero, so the steps may not add up to the full distance; StepFades keeps
        // going until the target is reached and sets it exactly.
        pFade->nStep = (LONG)((int64_t)(nTarget - nStart) * 1000 / ((int64_t)nTime * (int64_t)SOUND_FADE_PERIOD));
        // A distance shorter than the ticks would step by 0 and never arrive.
        if (pFade->nStep == 0 && nTarget != nStart)
            pFade->nStep = nTarget > nStart ? 1 : -1;
    } else {
        // No time: the first tick lands on the target (there is nothing to divide by).
        pFade->nStep = nTarget - nStart;
    }
    pVoice->dwState |= SOUND_STATE_FADING;
    // A voice that is not playing is started from the beginning, so a fade can also bring a sound
    // in.
    if (!(pVoice->dwState & SOUND_STATE_PLAYING))
        sound_play(pVoice, 0);
    // One timer serves all the fades, so only the first of them starts it.
    if (s_nFadeTimer == 0) {
        UINT nTimer = timeSetEvent(SOUND_FADE_PERIOD, 10, FadeTick, 0, TIME_PERIODIC);
        if (nTimer == 0)
            return Result(SOUND_ERR_UNKNOWN);
        s_nFadeTimer = nTimer;
    }
    return Result(SOUND_OK);
}

int sound_fade_to(SoundVoice* pVoice, int nTime, LONG nTarget)
{
    return sound_fade(pVoice, nTime, nTarget, SOUND_FADE_KEEP);
}

int sound_fade_pause(SoundVoice* pVoice, int nTime, LONG nTarget)
{
    // The pause follows only when nTarget is 0.
    return sound_fade(pVoice, nTime, nTarget, SOUND_FADE_PAUSE);
}

int sound_free_voice(SoundVoice* pVoice)
{
    CCriticalSectionGuard guard(s_csLibrary);
    // Linked first: a voice freed already is only compared, never read.
    if (!IsLinked(pVoice) || !IsGood(pVoice))
        return Result(SOUND_ERR_NO_SOUND);
    // Marked before any callback runs: a handler that frees this voice again or calls sound_play
    // on it is turned away by IsGood.
    pVoice->bBeingFreed = TRUE;
    if (pVoice->nHandle >= 0 && pVoice->functions.pfnClose != nullptr)
        pVoice->functions.pfnClose(pVoice->nHandle);
    pVoice->nHandle = -1;
    // Goes before the event, so no tick can meet the voice half torn down.
    RemoveFade(pVoice);
    // Reaches the owner only if this event has not been sent before, since Notify drops the
    // handler after the first time.
    Notify(pVoice, SOUND_EVENT_END);
    if (pVoice->pBuffer != nullptr)
        pVoice->pBuffer->Release();
    pVoice->pBuffer = nullptr;
    // Called once the buffer is released, while the voice is still linked and marked; it gets its
    // own argument, not the voice.
    if (pVoice->pfnFreeHook != nullptr)
        pVoice->pfnFreeHook(pVoice->pFreeArgument);
    delete[] pVoice->pChunk;
    delete pVoice->pRanges;
    UnlinkVoice(pVoice);
    delete pVoice;
    return Result(SOUND_OK);
}

int sound_service()
{
    CCriticalSectionGuard guard(s_csLibrary);
    if (!s_bInitialized)
        return Result(SOUND_ERR_NOT_INITIALIZED);
    // A pass may free the voice it services and start others (at the head, not visited).
    std::vector<SoundVoice*> aVoices;
    // The copy stays valid to walk whatever the handlers do to the list, and each entry is checked
    // again before use.
    for (SoundVoice* p = s_pVoices; p != nullptr; p = p->pNext)
        aVoices.push_back(p);
    for (SoundVoice* pVoice : aVoices)
        if (IsLinked(pVoice) && IsGood(pVoice))
            sound_service_voice(pVoice);
    return Result(SOUND_OK);
}

int sound_service_voice(SoundVoice* pVoice)
{
    if (!s_bInitialized)
        return Result(SOUND_ERR_NOT_INITIALIZED);
    CCriticalSectionGuard guard(s_csLibrary);
    // Reads the voice at once, so a caller with a pointer that may be stale has to check it first,
    // as sound_service does.
    if (!IsGood(pVoice) || pVoice->pBuffer == nullptr)
        return Result(SOUND_ERR_NO_SOUND);
    if (!(pVoice->dwState & SOUND_STATE_PLAYING) || (pVoice->dwState & SOUND_STATE_PAUSED))
        return Result(SOUND_ERR_NOT_PLAYING);
    DWORD dwStatus = 0;
    if ((pVoice->dwState & SOUND_STATE_ENDED) || pVoice->pBuffer->GetStatus(&dwStatus) < 0)
        return Result(SOUND_ERR_UNKNOWN);
    // While the device plays and no end is marked, the only work is the refill. A loaded sound
    // that has run out stops by itself and so falls through to the ending below.
    if (!(pVoice->dwPlayFlags & SOUND_PLAY_END) && (dwStatus & (DSBSTATUS_PLAYING | DSBSTATUS_LOOPING))) {
        if (pVoice->dwMode & SOUND_MODE_STREAMED)
            Refill(pVoice);
        return Result(SOUND_OK);
    }
    // The handler may have freed the voice, and then nothing of it may be touched.
    if (Notify(pVoice, SOUND_EVENT_END) && !(IsLinked(pVoice) && IsGood(pVoice)))
        return Result(SOUND_OK);
    // Freeing does not repeat the event, as Notify has dropped the handler.
    if (pVoice->dwMode & SOUND_MODE_FREE_AT_END)
        return sound_free_voice(pVoice);
    // Keeps later passes from ending the voice again; sound_rewind clears it.
    pVoice->dwState |= SOUND_STATE_ENDED;
    pVoice->pBuffer->Stop();
    pVoice->dwState &= ~SOUND_STATE_PLAYING;
    return Result(SOUND_OK);
}

const CPlayRangeList* sound_get_ranges(SoundVoice* pVoice)
{
    // The list stays the voice's own and is deleted with it. Refills change it under the library
    // lock.
    return IsGood(pVoice) ? pVoice->pRanges : nullptr;
}

int sound_voice_count()
{
    CCriticalSectionGuard guard(s_csLibrary);
    int n = 0;
    for (SoundVoice* p = s_pVoices; p != nullptr; p = p->pNext)
        ++n;
    return n;
}

int sound_fade_count()
{
    CCriticalSectionGuard guard(s_csLibrary);
    // Counts the fades under way, not the spare records kept for reuse.
    return (int)s_aFades.size();
}

BOOL sound_fade_timer_running()
{
    return s_nFadeTimer != 0;
}
