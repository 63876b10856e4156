// Wave resources from loose files: both RIFF chunk orders, refused waves, and compressed
// waves read through a decoder that the test puts in place.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "sarnic/sound/Acm.h"
#include "sarnic/res/CDimm.h"
#include "sarnic/sound/CResWave.h"
#include "sarnic/app/CSarnic.h"
#include "fixtures/AcmWriter.h"
#include "support/OverrideFolder.h"
#include "support/TestApplication.h"
#include "fixtures/WaveWriter.h"

namespace fs = std::filesystem;
using fixtures::WaveFault;

namespace {

// A stand-in decoder: the stream is "TDEC" and the PCM bytes as they are, handed out in
// pieces of at most 100 bytes so that the reader has to loop.
struct CTestDecoder {
    // Kept from the open call, because the read call gets just the decoder pointer and must go on
    // pulling from the same stream.
    AcmReadCallback pfnRead;
    void* pContext;
};

// Reading the mark uses up its four bytes, so the next read starts at the first PCM byte. A short
// read or another mark gives null before anything is allocated. The three int outputs stay
// unwritten.
void* TestOpenStream(AcmReadCallback pfnRead, void* pContext, int*, int*, int*)
{
    char szMagic[4] = {};
    if (pfnRead(pContext, szMagic, 4) != 4 || std::memcmp(szMagic, "TDEC", 4) != 0)
        return nullptr;
    // Ownership goes to the caller as a void pointer; TestCloseStream casts it back to the same
    // type to delete it.
    return new CTestDecoder{pfnRead, pContext};
}

int TestReadSamples(void* pDecoder, BYTE* pDest, int nBytes)
{
    auto* p = (CTestDecoder*)pDecoder;
    // A request for 250 bytes takes at least three calls, of 100, 100 and 50 at most. The
    // callback's own count is passed back, so a short source shows up as a short read.
    return p->pfnRead(p->pContext, pDest, nBytes < 100 ? nBytes : 100);
}

void TestCloseStream(void* pDecoder)
{
    delete (CTestDecoder*)pDecoder;
}

const AcmDecoderCalls s_testDecoder = {TestOpenStream, TestReadSamples, TestCloseStream};

// Tests call AddFile for every wave, then Load once, then Get by the name without its extension.
// The files lie in the folder of a test application that is new for each test.
class CWaveFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The application comes first, since the override folder is built from its path and its
        // cDimm.
        m_pApp = std::make_unique<CTestApplication>();
        m_pFolder = std::make_unique<COverrideFolder>(m_pApp->Folder().Path(), m_pApp->App().cDimm);
    }
    void TearDown() override { AcmSetDecoder(nullptr); }

    void AddFile(const std::string& sName, const fixtures::Bytes& data)
    {
        ASSERT_TRUE(m_pFolder->Add(sName + ".WAV", data));
    }
    void Load() { ASSERT_TRUE(m_pFolder->Load()); }

    CResWave* Get(const std::string& sName)
    {
        CRes* pRes = m_pApp->App().cDimm.GetResObject(CResRef(sName.c_str()), SARNIC_RESTYPE_WAV, FALSE);
        // The cast gives null both when no resource was found and when the object is of another
        // class, so one check covers both.
        auto* pWave = dynamic_cast<CResWave*>(pRes);
        EXPECT_NE(pWave, nullptr) << sName;
        return pWave;
    }

    // Members are destroyed in reverse order, so the folder goes before the application whose
    // cDimm it was given. Keep this order of declaration.
    std::unique_ptr<CTestApplication> m_pApp;
    std::unique_ptr<COverrideFolder> m_pFolder;
};

fixtures::Bytes TestStream(const fixtures::Bytes& samples)
{
    fixtures::Bytes stream = {'T', 'D', 'E', 'C'};
    stream.insert(stream.end(), samples.begin(), samples.end());
    return stream;
}

} // namespace

TEST_F(CWaveFixture, RiffWavesParseInEitherChunkOrder)
{
    struct Case {
        const char* pszName;
        WaveFault fault;
        uint16_t nChannels;
    };
    const Case aCases[] = {
        {"FMTFIRST", WaveFault::None, 1},
        {"DATAFRST", WaveFault::DataBeforeFormat, 2},
        {"PADDED", WaveFault::OddChunkPadded, 1},
    };
    for (const Case& c : aCases) {
        fixtures::WaveSine sine;
        sine.nChannels = c.nChannels;
        AddFile(c.pszName, fixtures::WriteRiffWave(sine, c.fault));
    }
    Load();
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        // Set up just as when the file was written, so the samples made here are the ones expected
        // back.
        fixtures::WaveSine sine;
        sine.nChannels = c.nChannels;
        fixtures::Bytes samples = fixtures::MakeSineSamples(sine);
        CResWave* pWave = Get(c.pszName);
        // The format and the data length are asked for between Demand and Release; after the
        // Release below they are null and 0 again.
        ASSERT_NE(pWave->Demand(), nullptr);
        const WAVEFORMATEX* pFormat = pWave->GetWaveFormat();
        ASSERT_NE(pFormat, nullptr);
        EXPECT_FALSE(pWave->IsCompressed());
        EXPECT_EQ(pFormat->wFormatTag, CRESWAVE_FORMAT_PCM);
        EXPECT_EQ(pFormat->nChannels, c.nChannels);
        EXPECT_EQ(pFormat->nSamplesPerSec, sine.nRate);
        // Samples have 16 bits, so a frame takes two bytes per channel: 2 for the mono waves, 4
        // for DATAFRST.
        EXPECT_EQ(pFormat->nBlockAlign, c.nChannels * 2);
        EXPECT_EQ(pFormat->wBitsPerSample, 16);
        ASSERT_EQ(pWave->GetDataLength(), samples.size());
        std::vector<BYTE> out(samples.size());
        // The 0 does not mean failure here: the buffer is still filled, as the next check shows.
        // ReadData takes no size, so the buffer must hold GetDataLength bytes beforehand.
        EXPECT_EQ(pWave->ReadData(out.data()), 0u); // plain waves report no count
        EXPECT_EQ(out, samples);
        pWave->Release();
        EXPECT_EQ(pWave->GetWaveFormat(), nullptr);
        EXPECT_EQ(pWave->GetDataLength(), 0u);
    }
}

TEST_F(CWaveFixture, BrokenWavesGiveNullAndKeepTheDemand)
{
    fixtures::WaveSine sine;
    fixtures::Bytes stream = TestStream(fixtures::MakeSineSamples(sine));
    fixtures::Bytes other = fixtures::WriteRiffWave(sine);
    // Changes the first four bytes and nothing else, so the signature alone is what gets this wave
    // refused.
    std::memcpy(other.data(), "RIFX", 4);
    struct Case {
        const char* pszName;
        fixtures::Bytes data;
    };
    const Case aCases[] = {
        {"SHORTFMT", fixtures::WriteRiffWave(sine, WaveFault::ShortFormat)},
        {"NOFMT", fixtures::WriteRiffWave(sine, WaveFault::NoFormat)},
        {"NODATA", fixtures::WriteRiffWave(sine, WaveFault::NoData)},
        {"PASTEND", fixtures::WriteRiffWave(sine, WaveFault::ChunkPastEnd)},
        {"RIFFCUT", fixtures::WriteRiffWave(sine, WaveFault::Truncated)},
        {"OTHERSIG", other},
        {"WAVCVER", fixtures::WriteWavcWave(sine, stream, WaveFault::BadVersion)},
        {"WAVCPAST", fixtures::WriteWavcWave(sine, stream, WaveFault::StreamPastEnd)},
        {"WAVCCUT", fixtures::WriteWavcWave(sine, stream, WaveFault::Truncated)},
    };
    for (const Case& c : aCases)
        AddFile(c.pszName, c.data);
    Load();
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        CResWave* pWave = Get(c.pszName);
        EXPECT_EQ(pWave->Demand(), nullptr);
        // A Demand that returned null still counts, so the caller owes a Release for it just as
        // after a success; the count is back at 0 once that is done.
        EXPECT_EQ(pWave->GetDemands(), 1);
        EXPECT_EQ(pWave->GetWaveFormat(), nullptr);
        EXPECT_EQ(pWave->GetDataLength(), 0u);
        // Filled with a marker value so that a single byte written by ReadData on a refused wave
        // would show.
        std::vector<BYTE> out(16, 0xAB);
        EXPECT_EQ(pWave->ReadData(out.data()), 0u);
        EXPECT_EQ(out, std::vector<BYTE>(16, 0xAB));
        pWave->Release();
        EXPECT_EQ(pWave->GetDemands(), 0);
    }
}

TEST_F(CWaveFixture, CompressedWavesReadThroughTheDecoder)
{
    fixtures::WaveSine sine;
    sine.nChannels = 2;
    fixtures::Bytes samples = fixtures::MakeSineSamples(sine);
    fixtures::Bytes half(samples.begin(), samples.begin() + (long)samples.size() / 2);
    AddFile("WHOLE", fixtures::WriteWavcWave(sine, TestStream(samples)));
    // The header describes the full sine while the stream holds half of its samples, so the length
    // reported and the bytes decoded differ.
    AddFile("SHORT", fixtures::WriteWavcWave(sine, TestStream(half)));
    AddFile("NOTDEC", fixtures::WriteWavcWave(sine, samples));
    // Left out of the table below, because its stream has no TDEC mark; it is read at the end with
    // the built-in decoder.
    AddFile("ACM", fixtures::WriteWavcWave(sine, fixtures::WriteLosslessAcm(fixtures::SamplesFromBytes(samples), 2,
                                                                            (uint16_t)sine.nRate, 256)));
    Load();
    AcmSetDecoder(&s_testDecoder);
    struct Case {
        const char* pszName;
        size_t nExpected;
    };
    const Case aCases[] = {
        {"WHOLE", samples.size()},
        {"SHORT", half.size()},  // the stream ends early: only what was decoded
        {"NOTDEC", 0},           // the decoder refuses the stream
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        CResWave* pWave = Get(c.pszName);
        // Demand succeeds for NOTDEC as well: a stream the decoder refuses shows up in ReadData,
        // not here.
        ASSERT_NE(pWave->Demand(), nullptr);
        EXPECT_TRUE(pWave->IsCompressed());
        const WAVEFORMATEX* pFormat = pWave->GetWaveFormat();
        ASSERT_NE(pFormat, nullptr);
        EXPECT_EQ(pFormat->wFormatTag, CRESWAVE_FORMAT_PCM);
        EXPECT_EQ(pFormat->nChannels, 2);
        // The format describes the decoded samples: two channels of two bytes make 4 bytes a
        // frame, and so 4 times the rate per second.
        EXPECT_EQ(pFormat->nBlockAlign, 4);
        EXPECT_EQ(pFormat->nAvgBytesPerSec, 4 * sine.nRate);
        EXPECT_EQ(pFormat->cbSize, 0);
        // The full length is reported for SHORT and NOTDEC too, so the count from ReadData is what
        // tells how much of the buffer holds samples.
        ASSERT_EQ(pWave->GetDataLength(), samples.size());
        std::vector<BYTE> out(samples.size(), 0);
        EXPECT_EQ(pWave->ReadData(out.data()), c.nExpected);
        // Compares just the decoded part; with 0 expected the range is empty and the check holds
        // by itself.
        EXPECT_TRUE(std::equal(out.begin(), out.begin() + (long)c.nExpected, samples.begin()));
        pWave->Release();
    }
    // The built-in decoder refuses a stream that is no compressed audio, and decodes one
    // that is to the very samples.
    AcmSetDecoder(nullptr);
    CResWave* pWave = Get("WHOLE");
    ASSERT_NE(pWave->Demand(), nullptr);
    std::vector<BYTE> out(samples.size());
    EXPECT_EQ(pWave->ReadData(out.data()), 0u);
    pWave->Release();
    pWave = Get("ACM");
    ASSERT_NE(pWave->Demand(), nullptr);
    // The buffer from the WHOLE read is used again; it already has the right size, as both waves
    // are made from the same samples.
    EXPECT_EQ(pWave->ReadData(out.data()), samples.size());
    EXPECT_EQ(fixtures::Bytes(out.begin(), out.end()), samples);
    pWave->Release();
}
