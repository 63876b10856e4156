// Loads and refills a voice whose data source answers from the fuzzed bytes: each read
// reports a count taken from the input (short, zero, negative or more than asked) and the
// first bytes choose the voice's mode, its length and how far the play cursor moves.
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "sarnic/sound/SoundLib.h"
#include "support/StreamBufferDouble.h"

namespace {

const uint8_t* s_pData = nullptr;
size_t s_nSize = 0, s_nAt = 0;

uint8_t Next()
{
    return s_nAt < s_nSize ? s_pData[s_nAt++] : 0;
}

int Open(LPCSTR, int) { return 7; }
int Read(int, void* pBuffer, int nBytes)
{
    int nReport = (int)(int8_t)Next() * 97;
    std::memset(pBuffer, Next(), (size_t)std::max(0, std::min(nBytes, nReport)));
    return nReport;
}
LONG Seek(int, LONG nOffset, int) { return nOffset; }
LONG Tell(int) { return (LONG)s_nAt; }
LONG s_nLength = 0;
LONG Length(int) { return s_nLength; }

void Notify(void*, int) {}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t nSize)
{
    static CTestSoundDevice s_device;
    static bool s_bInit = false;
    if (!s_bInit) {
        sound_init(nullptr, &s_device, 4, 256, 22050);
        s_bInit = true;
    }
    s_pData = pData;
    s_nSize = nSize;
    s_nAt = 0;
    DWORD dwMode = Next() & (SOUND_MODE_STREAMED | SOUND_MODE_LOOP | SOUND_MODE_ENDLESS | SOUND_MODE_FREE_AT_END);
    s_nLength = (LONG)(Next() << 8 | Next());
    const SoundFileFunctions functions = {Open, nullptr, Read, nullptr, Seek, Tell, Length};
    SoundVoice* pVoice = sound_create_voice(dwMode, Next() & SOUND_CREATE_16BIT);
    sound_set_file_functions(pVoice, &functions);
    sound_set_notify(pVoice, Notify, nullptr);
    if (sound_open(pVoice, "fuzz") == SOUND_OK && sound_play(pVoice, (LONG)Next() * 64) == SOUND_OK &&
        !s_device.m_aBuffers.empty()) {
        CTestStreamBuffer* pBuffer = s_device.m_aBuffers.back();
        // A voice that frees itself at its end releases its buffer with it.
        int nReleased = CTestStreamBuffer::s_nReleased;
        for (int i = 0; i < 12 && s_nAt < s_nSize && CTestStreamBuffer::s_nReleased == nReleased; ++i) {
            pBuffer->m_dwCursor = (DWORD)(Next() * 4) % (DWORD)pBuffer->m_aBytes.size();
            sound_service();
        }
    }
    // The voice may have freed itself at its end; freeing a voice already gone is refused.
    sound_free_voice(pVoice);
    s_device.m_aBuffers.clear();
    return 0;
}
