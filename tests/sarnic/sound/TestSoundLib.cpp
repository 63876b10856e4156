// The stream voice library on a buffer double whose play cursor the test moves: loads,
// refills of exactly the chunks played, repeats, failing sources, and fades ticked by hand.
#include <gtest/gtest.h>

#include <vector>

#include "platform/TimingTest.h"
#include "sarnic/sound/SoundLib.h"
#include "support/StreamBufferDouble.h"

namespace {

// The ring is 16 chunks of 8192 bytes, 131072 in all; sound_init is given both numbers, and the
// expected offsets below are built from them.
constexpr int CHUNKS = 16;
constexpr int CHUNK = 8192;

// The data source: byte i of the data is (i * 7 + i / 251) & 0xFF, of s_nLength bytes.
LONG s_nLength = 1 << 30;
// One read position serves every voice, and SourceOpen does not reset it. A test that opens a
// second voice has to set it back to 0 first.
LONG s_nPosition = 0;
int s_nReads = 0;
bool s_bOverReport = false;

// The i / 251 term tells chunks apart. 7 * 8192 is a multiple of 256, so i * 7 alone would make
// every chunk identical; with the term, byte 0 is 0 and byte 8192 is 32, and a refill from the
// wrong chunk shows.
BYTE SourceByte(LONG i)
{
    return (BYTE)((i * 7 + i / 251) & 0xFF);
}

int SourceOpen(LPCSTR, int) { return 1; }
int SourceClose(int) { return 0; }
// Gives fewer bytes near the end of the data and 0 at it. When over-reporting it claims one byte
// more than asked, leaving the buffer and the position untouched; the call is still counted.
int SourceRead(int, void* pBuffer, int nBytes)
{
    ++s_nReads;
    if (s_bOverReport)
        return nBytes + 1;
    int n = (int)std::min<LONG>(nBytes, s_nLength - s_nPosition);
    for (int i = 0; i < n; ++i)
        ((BYTE*)pBuffer)[i] = SourceByte(s_nPosition + i);
    s_nPosition += n;
    return n;
}
// The origin argument is ignored: each offset counts from the start of the data and is cut at its
// length.
LONG SourceSeek(int, LONG nOffset, int) { return s_nPosition = std::min(nOffset, s_nLength); }
LONG SourceTell(int) { return s_nPosition; }
LONG SourceLength(int) { return s_nLength; }

const SoundFileFunctions s_source = {SourceOpen, SourceClose, SourceRead, nullptr, SourceSeek, SourceTell, SourceLength};

// The voice holds a plain pointer to this log, so the log must outlive it. In the fixture it does:
// sound_shutdown runs in TearDown, before the members are destroyed.
struct CEventLog {
    std::vector<int> aEvents;
    static void Notify(void* pArgument, int nEvent) { ((CEventLog*)pArgument)->aEvents.push_back(nEvent); }
};

class CSoundLibFixture : public ::testing::Test {
protected:
    // The source's state is static and outlasts a test, so it is reset here. Hand ticks are
    // switched on before sound_init and off only after sound_shutdown, which keeps the library on
    // one kind of timer throughout.
    void SetUp() override
    {
        s_nLength = 1 << 30;
        s_nPosition = 0;
        s_nReads = 0;
        s_bOverReport = false;
        TimingUseHandTicks(TRUE);
        ASSERT_EQ(sound_init(nullptr, &m_device, CHUNKS, CHUNK, 22050), 0);
    }
    void TearDown() override
    {
        sound_shutdown();
        TimingUseHandTicks(FALSE);
        // Shutting down must leave no timer behind, even after a test that faded.
        EXPECT_EQ(TimingHandTimers(), 0);
    }
    // The source has to be set before sound_open, because opening already fills the ring from it.
    // Any change to s_nLength or s_nPosition meant for the first fill must therefore come before
    // this call.
    SoundVoice* Open(DWORD dwMode)
    {
        SoundVoice* pVoice = sound_create_voice(dwMode, SOUND_CREATE_16BIT);
        EXPECT_NE(pVoice, nullptr);
        sound_set_file_functions(pVoice, &s_source);
        sound_set_notify(pVoice, CEventLog::Notify, &m_events);
        EXPECT_EQ(sound_open(pVoice, "source"), 0);
        return pVoice;
    }
    // The buffer the device made last, so fetch it right after Open and before another voice is
    // opened.
    CTestStreamBuffer* Buffer() { return m_device.m_aBuffers.back(); }

    CTestSoundDevice m_device;
    CEventLog m_events;
};

} // namespace

TEST_F(CSoundLibFixture, PlaysFromTheStartAndRefillsExactlyThePlayedChunks)
{
    SoundVoice* pVoice = Open(SOUND_MODE_STREAMED);
    CTestStreamBuffer* pBuffer = Buffer();
    // A cursor left in mid-ring shows that playing rewinds to 0. The ring then loops, since it is
    // refilled behind the cursor.
    pBuffer->m_dwCursor = 5000;
    ASSERT_EQ(sound_play(pVoice, -1), 0);
    EXPECT_EQ(pBuffer->m_dwCursor, 0u);
    EXPECT_TRUE(pBuffer->m_bLooping);
    ASSERT_EQ(pBuffer->m_aBytes.size(), (size_t)CHUNKS * CHUNK);
    for (LONG i = 0; i < CHUNKS * CHUNK; ++i)
        ASSERT_EQ(pBuffer->m_aBytes[(size_t)i], SourceByte(i)) << i;

    struct Step {
        DWORD dwCursor;
        DWORD dwLockOffset, dwLockBytes; // 0 bytes: no refill
    };
    // The steps depend on each other, as each refill begins where the last one ended. After the
    // cursor reaches chunk 3 the next refill starts there: chunks 3 to 14 are 12 chunks. From
    // chunk 15 to a cursor in chunk 2, chunks 15, 0 and 1 have been played, which makes 3.
    const Step aSteps[] = {
        {100, 0, 0},                                  // inside the first chunk: nothing played whole
        {3 * CHUNK + 10, 0, 3 * CHUNK},               // chunks 0..2
        {3 * CHUNK + 4000, 0, 0},
        {15 * CHUNK, 3 * CHUNK, 12 * CHUNK},
        {2 * CHUNK + 1, 15 * CHUNK, 3 * CHUNK},       // across the wrap
    };
    // The source offset the next refill must start from; the first fill has already used up one
    // whole ring, 131072 bytes.
    LONG nData = CHUNKS * CHUNK;
    for (const Step& step : aSteps) {
        SCOPED_TRACE(step.dwCursor);
        pBuffer->m_aLocks.clear();
        pBuffer->m_dwCursor = step.dwCursor;
        EXPECT_EQ(sound_service(), 0);
        if (step.dwLockBytes == 0) {
            EXPECT_TRUE(pBuffer->m_aLocks.empty());
            continue;
        }
        ASSERT_EQ(pBuffer->m_aLocks.size(), 1u);
        EXPECT_EQ(pBuffer->m_aLocks[0].dwOffset, step.dwLockOffset);
        EXPECT_EQ(pBuffer->m_aLocks[0].dwBytes, step.dwLockBytes);
        // The data goes on where the ring left off, chunk after chunk.
        for (DWORD n = 0; n < step.dwLockBytes; n += 997) {
            // For the refill across the wrap the offset runs past the ring's end, and the modulo
            // brings it back to the start.
            DWORD nAt = (step.dwLockOffset + n) % (CHUNKS * CHUNK);
            ASSERT_EQ(pBuffer->m_aBytes[nAt], SourceByte(nData + (LONG)n)) << n;
        }
        nData += (LONG)step.dwLockBytes;
    }
    // Freeing a voice sends its end event; freeing it again is answered with an error.
    EXPECT_EQ(sound_free_voice(pVoice), 0);
    EXPECT_EQ(m_events.aEvents, std::vector<int>{SOUND_EVENT_END});
    EXPECT_EQ(sound_free_voice(pVoice), SOUND_ERR_NO_SOUND);
}

TEST_F(CSoundLibFixture, ShortDataRepeatsOnlyOnALoopingRing)
{
    // Set before Open so that the ring is sized from it: 1000 bytes round up to one chunk. The
    // looping voice fills 8192 bytes with eight whole copies and 192 bytes of a ninth, while the
    // plain one has 1000 bytes and then zeros.
    s_nLength = 1000;
    SoundVoice* pLoop = Open(SOUND_MODE_STREAMED | SOUND_MODE_LOOP);
    CTestStreamBuffer* pLooped = Buffer();
    ASSERT_EQ(pLooped->m_aBytes.size(), (size_t)CHUNK); // the data rounded up to a chunk
    for (LONG i = 0; i < CHUNK; ++i)
        ASSERT_EQ(pLooped->m_aBytes[(size_t)i], SourceByte(i % 1000)) << i;
    s_nPosition = 0;
    SoundVoice* pOnce = Open(SOUND_MODE_STREAMED);
    CTestStreamBuffer* pPlain = Buffer();
    for (LONG i = 0; i < CHUNK; ++i)
        ASSERT_EQ(pPlain->m_aBytes[(size_t)i], i < 1000 ? SourceByte(i) : 0) << i;
    // A source that gives nothing: silence, not a loop without end.
    s_nLength = 0;
    s_nPosition = 0;
    // Built by hand because the Open helper expects sound_open to succeed. The voice still exists
    // after the failed open and has to be freed for the count to come down to 0.
    SoundVoice* pEmpty = sound_create_voice(SOUND_MODE_STREAMED | SOUND_MODE_LOOP, SOUND_CREATE_16BIT);
    sound_set_file_functions(pEmpty, &s_source);
    sound_set_chunks(pEmpty, 2, 64);
    s_nLength = 0;
    EXPECT_EQ(sound_open(pEmpty, "x"), SOUND_ERR_NO_SOUND); // nothing to load
    sound_free_voice(pLoop);
    sound_free_voice(pOnce);
    sound_free_voice(pEmpty);
    EXPECT_EQ(sound_voice_count(), 0);
}

TEST_F(CSoundLibFixture, ASourceThatKeepsOverReportingIsReportedOnce)
{
    SoundVoice* pVoice = Open(SOUND_MODE_STREAMED);
    CTestStreamBuffer* pBuffer = Buffer();
    ASSERT_EQ(sound_play(pVoice, 0), 0);
    // Switched on only after the voice is open and playing, so the first fill succeeds and the
    // counts below cover the refills alone.
    s_bOverReport = true;
    s_nReads = 0;
    pBuffer->m_aLocks.clear();
    pBuffer->m_nUnlocks = 0;
    // One chunk a service: the 18th failed read in a row is the one reported.
    for (int i = 1; i <= 20 && m_events.aEvents.empty(); ++i) {
        // Moves the cursor on by exactly one chunk, so each service has one chunk to refill and
        // makes one read. At i = 16 it wraps to 0, and the event is due at i = 18, in chunk 2; the
        // limit of 20 ends the loop if it never comes.
        pBuffer->m_dwCursor = (DWORD)(i % CHUNKS) * CHUNK;
        sound_service();
    }
    EXPECT_EQ(s_nReads, CHUNKS + 2);
    EXPECT_EQ(m_events.aEvents, std::vector<int>{SOUND_EVENT_READS_FAILING});
    // Every refill gave its region back, the failing one too, before the event went out.
    EXPECT_EQ(pBuffer->m_aLocks.size(), (size_t)CHUNKS + 2);
    EXPECT_EQ(pBuffer->m_nUnlocks, (int)CHUNKS + 2);
    sound_free_voice(pVoice);
}

TEST_F(CSoundLibFixture, FadesStepByHandTicks)
{
    SoundVoice* pVoice = Open(SOUND_MODE_STREAMED);
    ASSERT_EQ(sound_play(pVoice, 0), 0);
    struct Case {
        const char* pszName;
        LONG nFrom, nTarget;
        int nTime, nEndAction;
        int nTicks;
        bool bPaused;
        LONG nVolumeAfter;
    };
    // The tick counts fit 25 units of time a tick: 5000 gives 200 and 500 gives 20. Going up,
    // 32767 over 60 ticks is 546 a tick, which reaches 32760, so a 61st tick covers the last 7.
    // From 100 to 150 a 200th of the distance would be less than 1, so the volume moves by 1 and
    // arrives after 50 ticks.
    const Case aCases[] = {
        {"5000 takes 200 ticks", 20000, 0, 5000, SOUND_FADE_KEEP, 200, false, 0},
        {"to the current volume", 12000, 12000, 5000, SOUND_FADE_KEEP, 1, false, 12000},
        {"up", 0, 32767, 1500, SOUND_FADE_KEEP, 61, false, 32767},
        {"time 0 lands at once", 30000, 100, 0, SOUND_FADE_KEEP, 1, false, 100},
        {"negative time lands at once", 30000, 5, -3, SOUND_FADE_KEEP, 1, false, 5},
        {"a distance shorter than the ticks", 100, 150, 5000, SOUND_FADE_KEEP, 50, false, 150},
        {"pause at 0 keeps the start volume", 16000, 0, 500, SOUND_FADE_PAUSE, 20, true, 16000},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        if (sound_is_paused(pVoice))
            sound_play(pVoice, 0);
        sound_set_volume(pVoice, c.nFrom);
        m_events.aEvents.clear();
        ASSERT_EQ(sound_fade(pVoice, c.nTime, c.nTarget, c.nEndAction), 0);
        EXPECT_TRUE(sound_fade_timer_running());
        int nTicks = 0;
        // The limit keeps a fade that never finishes from hanging the test; the tick count then
        // fails instead.
        while (sound_fade_count() > 0 && nTicks < 10000) {
            ASSERT_EQ(TimingTickByHand(), 1);
            ++nTicks;
        }
        EXPECT_EQ(nTicks, c.nTicks);
        // The timer ran only while the fade did.
        EXPECT_FALSE(sound_fade_timer_running());
        EXPECT_EQ(TimingHandTimers(), 0);
        EXPECT_EQ(m_events.aEvents, std::vector<int>{SOUND_EVENT_FADE_DONE});
        // After a fade that ends in a pause this is the volume from before the fade, so the voice
        // is not left silent when it is played again.
        EXPECT_EQ(pVoice->nVolume, c.nVolumeAfter);
        EXPECT_EQ(sound_is_paused(pVoice) == TRUE, c.bPaused);
        EXPECT_EQ(sound_is_playing(pVoice) == TRUE, !c.bPaused);
    }
    sound_free_voice(pVoice);
}

// No fixture here, so the library is not initialized and the calls at the end can check for that
// error.
TEST(SoundLib, VolumesAndErrorsAsTheLibraryNamesThem)
{
    struct Case {
        LONG nVolume, nDb;
    };
    // Each halving of the volume costs 1000: 16383 gives -1000 and 8191 gives -2000. Volume 1 is
    // about 15 halvings down and is held at the floor of -10000, as are 0 and negative values;
    // anything above 32767 counts as full.
    const Case aCases[] = {{32767, 0}, {40000, 0}, {16383, -1000}, {8191, -2000}, {1, -10000}, {0, -10000}, {-5, -10000}};
    for (const Case& c : aCases)
        EXPECT_EQ(sound_volume_to_db(c.nVolume), c.nDb) << c.nVolume;
    EXPECT_STREQ(sound_error_text(0), "sound: No error");
    EXPECT_STREQ(sound_error_text(22), "sound: no sound");
    EXPECT_STREQ(sound_error_text(32), "sound: unknown error");
    EXPECT_STREQ(sound_error_text(99), "sound: unknown error");
    EXPECT_EQ(sound_create_voice(SOUND_MODE_STREAMED, 0), nullptr);
    EXPECT_EQ(sound_get_last_error(), SOUND_ERR_NOT_INITIALIZED);
    EXPECT_EQ(sound_service(), SOUND_ERR_NOT_INITIALIZED);
    // A null voice is reported as no sound even though the library is not initialized either.
    EXPECT_EQ(sound_play(nullptr, 0), SOUND_ERR_NO_SOUND);
}
