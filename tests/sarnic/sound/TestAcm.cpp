// The compressed-audio decoder: blocks worked by hand, every column code, faulty and cut
// streams, and agreement with a literal bit-by-bit reading of the format on random streams.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <random>
#include <vector>

#include "fixtures/AcmWriter.h"
#include "fixtures/WaveWriter.h"
#include "sarnic/sound/Acm.h"

using fixtures::AcmBlock;
using fixtures::AcmColumn;
using fixtures::AcmHeader;
using fixtures::Bytes;

namespace {

struct CMemoryStream {
    const Bytes* pData;
    size_t nPosition = 0;
};

int ReadMemory(void* pContext, void* pDest, int nBytes)
{
    auto* p = (CMemoryStream*)pContext;
    size_t nLeft = p->pData->size() - p->nPosition;
    size_t nCopy = (size_t)nBytes < nLeft ? (size_t)nBytes : nLeft;
    if (nCopy > 0)
        std::memcpy(pDest, p->pData->data() + p->nPosition, nCopy);
    p->nPosition += nCopy;
    return (int)nCopy;
}

// Reads nChunk bytes a call until a read comes back short: the end, or a failed block.
std::vector<int16_t> DecodeAll(const Bytes& stream, int nChunk = 4096)
{
    CMemoryStream memory{&stream};
    AcmStream* pStream = acm_open(ReadMemory, &memory, nullptr, nullptr, nullptr);
    EXPECT_NE(pStream, nullptr);
    Bytes pcm;
    std::vector<BYTE> buffer((size_t)nChunk);
    for (int nGot = nChunk; pStream != nullptr && nGot == nChunk;) {
        nGot = acm_read(pStream, buffer.data(), nChunk);
        pcm.insert(pcm.end(), buffer.begin(), buffer.begin() + nGot);
    }
    acm_close(pStream);
    return fixtures::SamplesFromBytes(pcm);
}

AcmHeader Header(int nLevel, int nRows, uint32_t nSamples)
{
    AcmHeader header;
    header.nLevel = nLevel;
    header.nRows = nRows;
    header.nSamples = nSamples;
    return header;
}

AcmBlock Block(int nPower, int16_t nScale, std::vector<AcmColumn> aColumns)
{
    return AcmBlock{nPower, nScale, std::move(aColumns)};
}

// The format read literally: one bit at a time, group digits by division, the transform
// column by column with its state in the widths the format gives.
class CReferenceDecoder {
public:
    explicit CReferenceDecoder(const Bytes& stream) : m_stream(stream) {}

    std::vector<int16_t> Decode()
    {
        std::vector<int16_t> aOut;
        if (Bits(24) != 0x032897 || Bits(8) != 1)
            return aOut;
        uint32_t nRemaining = Bits(16);
        nRemaining |= Bits(16) << 16;
        Bits(16);
        Bits(16);
        int L = (int)Bits(4), R = (int)Bits(12), C = 1 << L;
        int S = 2048 / C < 3 ? 1 : 2048 / C - 2;
        std::vector<int16_t> aState16(L > 0 ? (size_t)C : 0);
        std::vector<int32_t> aState32(L > 0 ? (size_t)C - 2 : 0);
        std::vector<int32_t> aAmplitude(65536, 0);
        int32_t* A = aAmplitude.data() + 32768;
        while (nRemaining > 0) {
            int P = (int)Bits(4);
            int V = (int16_t)Bits(16);
            for (int i = 0; i < (1 << P); ++i)
                A[i] = (int16_t)(i * V);
            for (int i = 1; i <= (1 << P); ++i)
                A[-i] = (int16_t)(-i * V);
            std::vector<int32_t> aBlock((size_t)C * R, 0);
            for (int c = 0; c < C; ++c)
                if (!Column(aBlock, A, (int)Bits(5), c, C, R))
                    return aOut;
            if (L > 0)
                Transform(aBlock, aState16, aState32, C, R, S);
            uint32_t nTake = nRemaining < (uint32_t)(C * R) ? nRemaining : (uint32_t)(C * R);
            for (uint32_t i = 0; i < nTake; ++i)
                aOut.push_back((int16_t)(aBlock[i] >> L));
            nRemaining -= nTake;
        }
        return aOut;
    }

private:
    uint32_t Bit()
    {
        size_t nByte = m_nBit / 8;
        uint32_t nValue = nByte < m_stream.size() ? (m_stream[nByte] >> (m_nBit % 8)) & 1 : 0;
        ++m_nBit;
        return nValue;
    }
    uint32_t Bits(int n)
    {
        uint32_t v = 0;
        for (int i = 0; i < n; ++i)
            v |= Bit() << i;
        return v;
    }

    bool Column(std::vector<int32_t>& aBlock, const int32_t* A, int nCode, int c, int C, int R)
    {
        int r = 0;
        auto put = [&](int32_t v) {
            if (r < R)
                aBlock[(size_t)c + (size_t)r * C] = v;
            ++r;
        };
        static const int four[4] = {-3, -2, 2, 3};
        static const int eight[8] = {-4, -3, -2, -1, 1, 2, 3, 4};
        // The value of a code after its leading zero bits: kind 0 (codes 17 and 18) one of
        // +-1, 1 one of +-1 and +-2, 2 one of those or of the four, 3 one of the eight.
        auto putSmall = [&](int nKind) {
            if (nKind == 0) {
                put(Bit() ? A[1] : A[-1]);
            } else if (nKind == 1) {
                uint32_t b1 = Bit(), b2 = Bit();
                put(b2 ? (b1 ? A[2] : A[1]) : (b1 ? A[-1] : A[-2]));
            } else if (nKind == 2) {
                if (Bit() == 0)
                    put(Bit() ? A[1] : A[-1]);
                else
                    put(A[four[Bits(2)]]);
            } else {
                put(A[eight[Bits(3)]]);
            }
        };
        while (r < R) {
            if (nCode == 0) {
                put(0);
            } else if (nCode >= 3 && nCode <= 16) {
                put(A[(int)Bits(nCode) - (1 << (nCode - 1))]);
            } else if (nCode == 17 || nCode == 20 || nCode == 23 || nCode == 26) {
                if (Bit() == 0) {
                    put(0);
                    put(0);
                } else if (Bit() == 0) {
                    put(0);
                } else {
                    putSmall((nCode - 17) / 3);
                }
            } else if (nCode == 18 || nCode == 21 || nCode == 24 || nCode == 27) {
                if (Bit() == 0)
                    put(0);
                else
                    putSmall((nCode - 18) / 3);
            } else if (nCode == 19 || nCode == 22 || nCode == 29) {
                int nBase = nCode == 19 ? 3 : nCode == 22 ? 5 : 11;
                int nDigits = nCode == 29 ? 2 : 3;
                int nBias = nCode == 19 ? 1 : nCode == 22 ? 2 : 5;
                int v = (int)Bits(nCode == 19 ? 5 : 7);
                int nGroups = nDigits == 3 ? nBase * nBase * nBase : nBase * nBase;
                for (int d = 0; d < nDigits; ++d) {
                    int nDigit = v < nGroups ? v % nBase : 0;
                    v /= nBase;
                    put(A[nDigit - nBias]);
                }
            } else {
                return false;
            }
        }
        return true;
    }

    static void Step(std::vector<int32_t>& aBlock, size_t nAt, int32_t* pS0, int32_t* pS1, int H, int N)
    {
        for (int c = 0; c < H; ++c) {
            int32_t s0 = pS0[c], s1 = pS1[c];
            for (int r = 0; r < N; r += 2) {
                int32_t& y0 = aBlock[nAt + c + (size_t)r * H];
                int32_t& y1 = aBlock[nAt + c + (size_t)(r + 1) * H];
                int32_t x0 = y0, x1 = y1;
                y0 = (int32_t)((uint32_t)s0 + 2u * (uint32_t)s1 + (uint32_t)x0);
                y1 = (int32_t)(2u * (uint32_t)x0 - (uint32_t)s1 - (uint32_t)x1);
                s0 = x0;
                s1 = x1;
            }
            pS0[c] = s0;
            pS1[c] = s1;
        }
    }

    static void Transform(std::vector<int32_t>& aBlock, std::vector<int16_t>& aState16,
                          std::vector<int32_t>& aState32, int C, int R, int S)
    {
        size_t p = 0;
        for (int nLeft = R; nLeft > 0; nLeft -= S, p += (size_t)S * C) {
            int n = nLeft < S ? nLeft : S;
            int H = C / 2, N = 2 * n;
            std::vector<int32_t> s0(H), s1(H);
            for (int c = 0; c < H; ++c) {
                s0[c] = aState16[2 * c];
                s1[c] = aState16[2 * c + 1];
            }
            Step(aBlock, p, s0.data(), s1.data(), H, N);
            for (int c = 0; c < H; ++c) {
                aState16[2 * c] = (int16_t)s0[c];
                aState16[2 * c + 1] = (int16_t)s1[c];
            }
            for (int k = 0; k < N; ++k)
                aBlock[p + (size_t)k * H] += 1;
            size_t nState = 0;
            while (H / 2 >= 1) {
                H /= 2;
                N *= 2;
                std::vector<int32_t> t0(H), t1(H);
                for (int c = 0; c < H; ++c) {
                    t0[c] = aState32[nState + 2 * c];
                    t1[c] = aState32[nState + 2 * c + 1];
                }
                Step(aBlock, p, t0.data(), t1.data(), H, N);
                for (int c = 0; c < H; ++c) {
                    aState32[nState + 2 * c] = t0[c];
                    aState32[nState + 2 * c + 1] = t1[c];
                }
                nState += 2 * (size_t)H;
            }
        }
    }

    const Bytes& m_stream;
    size_t m_nBit = 0;
};

std::vector<int16_t> ReferenceDecode(const Bytes& stream)
{
    return CReferenceDecoder(stream).Decode();
}

// Indices each filling code can express.
int RandomIndex(std::mt19937& random, int nCode)
{
    int nReach = nCode >= 3 && nCode <= 16 ? 1 << (nCode - 1)
                 : nCode <= 19             ? 1
                 : nCode <= 22             ? 2
                 : nCode <= 24             ? 3
                 : nCode <= 27             ? 4
                                           : 5;
    int nHigh = nCode >= 3 && nCode <= 16 ? nReach - 1 : nReach;
    int v = std::uniform_int_distribution<int>(-nReach, nHigh)(random);
    // Zeros are common in real streams and exercise the short forms.
    return std::uniform_int_distribution<int>(0, 2)(random) == 0 ? 0 : v;
}

} // namespace

// Every code that fills a column, at level 0 where the samples are the amplitudes: seven
// rows, so the two-row forms meet the column's end.
TEST(Acm, EveryFillingCodeGivesItsAmplitudes)
{
    struct CCase {
        int nCode;
        std::vector<int> aIndices;
    };
    const CCase aCases[] = {
        {0, {0, 0, 0, 0, 0, 0, 0}},       {3, {-4, 3, 0, 1, -1, 2, -3}},
        {5, {-16, 15, 0, 7, -9, 1, 0}},   {9, {-256, 255, 100, 0, 0, -1, 1}},
        {16, {-32768, 32767, 0, 1, -1, 2, 3}},
        {17, {0, 0, 1, -1, 0, 1, 0}},     {18, {1, 0, -1, 0, 0, 1, -1}},
        {19, {-1, 0, 1, 1, 1, -1, 0}},    {20, {0, 0, 2, -2, 0, 1, -1}},
        {21, {2, -2, 1, -1, 0, 0, 2}},    {22, {-2, -1, 0, 1, 2, 2, -2}},
        {23, {0, 0, 3, -3, 2, -2, 1}},    {24, {-1, 0, 3, -3, 2, -2, 1}},
        {26, {4, -4, 0, 0, 3, -1, 0}},    {27, {-4, 4, 0, 1, -2, 3, -3}},
        {29, {-5, 5, 0, -1, 4, -4, 3}},
    };
    constexpr int16_t nScale = 3;
    for (const CCase& c : aCases) {
        SCOPED_TRACE(c.nCode);
        Bytes stream = fixtures::WriteAcmStream(Header(0, 7, 7), {Block(15, nScale, {{c.nCode, c.aIndices, {}}})});
        std::vector<int16_t> aWant;
        for (int nIndex : c.aIndices)
            aWant.push_back((int16_t)(nIndex * nScale));
        EXPECT_EQ(DecodeAll(stream), aWant);
    }
}

// Bit patterns written out by hand, not by the encoder: the grouped codes' numbers past
// their last group read as the lowest digit, and a two-zero form at the last row stops.
TEST(Acm, HandWrittenBitPatterns)
{
    struct CCase {
        int nCode;
        int nRows;
        std::vector<std::pair<uint32_t, int>> aBits;
        std::vector<int16_t> aWant; // in units of the scale
    };
    const CCase aCases[] = {
        {19, 3, {{5, 5}}, {1, 0, -1}},           // 5 = 2 + 1*3: digits 2, 1, 0
        {19, 3, {{27, 5}}, {-1, -1, -1}},        // past 26
        {22, 3, {{125, 7}}, {-2, -2, -2}},       // past 124
        {22, 2, {{4 + 5 * 3, 7}}, {2, 1}},       // the third digit falls past the column
        {29, 2, {{3 + 11 * 7, 7}}, {-2, 2}},
        {29, 2, {{121, 7}}, {-5, -5}},
        {17, 3, {{0b111, 3}, {0b011, 3}, {0, 1}}, {1, -1, 0}},
        {23, 2, {{0b11111, 5}, {0b00111, 5}}, {3, -3}},
        {26, 1, {{0, 1}}, {0}},                  // two zeros asked of one row
        {27, 2, {{0b1111, 4}, {0b0001, 4}}, {4, -4}},
    };
    for (const CCase& c : aCases) {
        SCOPED_TRACE(c.nCode);
        AcmColumn column{c.nCode, {}, c.aBits};
        Bytes stream = fixtures::WriteAcmStream(Header(0, c.nRows, (uint32_t)c.nRows), {Block(4, 7, {column})});
        std::vector<int16_t> aWant;
        for (int16_t v : c.aWant)
            aWant.push_back((int16_t)(v * 7));
        EXPECT_EQ(DecodeAll(stream), aWant);
    }
}

// Level 1, two rows, worked through the transform by hand: the pairs (4, -4) and (8, 12)
// become 4, 12, 4, 8, each plus 1 and halved; the second block starts from the state the
// first left, (8, 12).
TEST(Acm, LevelOneTransformCarriesItsState)
{
    AcmBlock block = Block(3, 4, {{5, {1, 2}, {}}, {5, {-1, 3}, {}}});
    Bytes stream = fixtures::WriteAcmStream(Header(1, 2, 8), {block, block});
    EXPECT_EQ(DecodeAll(stream), (std::vector<int16_t>{2, 6, 2, 4, 18, 0, 2, 4}));
}

// The amplitude table: products wrap in 16 bits, -2^P exists and 2^P does not, and entries
// a narrow table never wrote read 0.
TEST(Acm, AmplitudeTableEdges)
{
    Bytes stream = fixtures::WriteAcmStream(Header(0, 4, 4), {Block(1, (int16_t)0x8000, {{3, {1, -1, -2, 0}, {}}})});
    EXPECT_EQ(DecodeAll(stream), (std::vector<int16_t>{-32768, -32768, 0, 0}));
    stream = fixtures::WriteAcmStream(Header(0, 4, 4), {Block(2, 3, {{4, {-4, 3, 4, -5}, {}}})});
    EXPECT_EQ(DecodeAll(stream), (std::vector<int16_t>{-12, 9, 0, 0}));
}

// Each block reads the table of its own power and scale, whichever the block before it had:
// a new scale at the same power, then a wider power at the same scale.
TEST(Acm, EachBlockReadsTheTableOfItsOwnPowerAndScale)
{
    Bytes stream = fixtures::WriteAcmStream(Header(0, 4, 12), {Block(2, 3, {{4, {-4, 3, 1, 0}, {}}}),
                                                               Block(2, 5, {{4, {-4, 3, 1, 0}, {}}}),
                                                               Block(3, 5, {{4, {7, -8, 4, -5}, {}}})});
    EXPECT_EQ(DecodeAll(stream), (std::vector<int16_t>{-12, 9, 3, 0, -20, 15, 5, 0, 35, -40, 20, -25}));
}

// A code that cannot be decoded ends the read at its block; the next read goes on with the
// block after it.
TEST(Acm, FailingCodesStopAtTheirBlock)
{
    for (int nCode : {1, 2, 25, 28, 30, 31}) {
        SCOPED_TRACE(nCode);
        AcmBlock good = Block(4, 1, {{5, {1, 2}, {}}});
        Bytes stream = fixtures::WriteAcmStream(Header(0, 2, 4), {good, Block(4, 1, {{nCode, {}, {}}}), good});
        CMemoryStream memory{&stream};
        AcmStream* pStream = acm_open(ReadMemory, &memory, nullptr, nullptr, nullptr);
        ASSERT_NE(pStream, nullptr);
        BYTE out[16] = {};
        EXPECT_EQ(acm_read(pStream, out, 16), 4);
        EXPECT_EQ(acm_read(pStream, out, 16), 4);
        EXPECT_EQ(fixtures::SamplesFromBytes(Bytes(out, out + 4)), (std::vector<int16_t>{1, 2}));
        EXPECT_EQ(acm_read(pStream, out, 16), 0);
        acm_close(pStream);
    }
}

TEST(Acm, RefusedHeadersGiveZeros)
{
    struct CCase {
        const char* pszName;
        AcmHeader header;
    };
    AcmHeader wrongLow = Header(0, 4, 4), wrongHigh = Header(0, 4, 4);
    wrongLow.nSignature = 0x01032898;
    wrongHigh.nSignature = 0x02032897;
    const CCase aCases[] = {
        {"signature", wrongLow},
        {"signature version", wrongHigh},
        {"no rows", Header(0, 0, 4)},
        {"block past a million samples", Header(15, 33, 4)},
    };
    for (const CCase& c : aCases) {
        SCOPED_TRACE(c.pszName);
        Bytes stream = fixtures::WriteAcmStream(c.header, {});
        CMemoryStream memory{&stream};
        int nChannels = 9, nRate = 9, nSamples = 9;
        EXPECT_EQ(acm_open(ReadMemory, &memory, &nChannels, &nRate, &nSamples), nullptr);
        EXPECT_EQ(nChannels + nRate + nSamples, 0);
    }
    Bytes empty;
    CMemoryStream memory{&empty};
    EXPECT_EQ(acm_open(ReadMemory, &memory, nullptr, nullptr, nullptr), nullptr);
    // The largest block allowed opens.
    Bytes largest = fixtures::WriteAcmStream(Header(15, 32, 4), {});
    CMemoryStream largestMemory{&largest};
    AcmStream* pStream = acm_open(ReadMemory, &largestMemory, nullptr, nullptr, nullptr);
    EXPECT_NE(pStream, nullptr);
    acm_close(pStream);
}

// Whatever is asked, whole samples come out; the last block gives only the samples left;
// a stream cut short goes on as zero bits to its stated length.
TEST(Acm, ShortBlocksOddCountsAndCutStreams)
{
    std::vector<int16_t> aSamples = {5, -6, 7, -8, 9, -10, 11, -12, 13, 300};
    Bytes stream = fixtures::WriteLosslessAcm(aSamples, 1, 22050, 4);
    CMemoryStream memory{&stream};
    int nChannels = 0, nRate = 0, nSamples = 0;
    AcmStream* pStream = acm_open(ReadMemory, &memory, &nChannels, &nRate, &nSamples);
    ASSERT_NE(pStream, nullptr);
    EXPECT_EQ(nChannels, 1);
    EXPECT_EQ(nRate, 22050);
    EXPECT_EQ(nSamples, 10);
    BYTE out[64] = {};
    EXPECT_EQ(acm_read(pStream, out, 5), 4);
    EXPECT_EQ(acm_read(pStream, out + 4, 1), 0);
    EXPECT_EQ(acm_read(pStream, out + 4, 64), 16);
    EXPECT_EQ(acm_read(pStream, out, 64), 0);
    acm_close(pStream);
    EXPECT_EQ(DecodeAll(stream, 6), aSamples);

    fixtures::WaveSine sine;
    sine.nFrames = 2000;
    std::vector<int16_t> aTone = fixtures::SamplesFromBytes(fixtures::MakeSineSamples(sine));
    Bytes whole = fixtures::WriteLosslessAcm(aTone, 1, 22050, 100);
    Bytes cut(whole.begin(), whole.begin() + (std::ptrdiff_t)whole.size() / 2);
    std::vector<int16_t> aGot = DecodeAll(cut);
    ASSERT_EQ(aGot.size(), aTone.size());
    size_t nIntact = aTone.size() / 4; // well before the cut
    EXPECT_TRUE(std::equal(aTone.begin(), aTone.begin() + (std::ptrdiff_t)nIntact, aGot.begin()));
    // Past the cut every block reads as table size 0, scale 0, code 0.
    EXPECT_TRUE(std::all_of(aGot.end() - 300, aGot.end(), [](int16_t v) { return v == 0; }));
}

TEST(Acm, LosslessWriterRoundTripsStereo)
{
    fixtures::WaveSine sine;
    sine.nChannels = 2;
    sine.nFrames = 3001;
    sine.nAmplitude = 32767;
    Bytes pcm = fixtures::MakeSineSamples(sine);
    std::vector<int16_t> aSamples = fixtures::SamplesFromBytes(pcm);
    aSamples[17] = -32768;
    EXPECT_EQ(DecodeAll(fixtures::WriteLosslessAcm(aSamples, 2, 22050, 512), 1000), aSamples);
}

// Random streams of every code that fills (and now and then one that fails) at levels 0
// to 10, against the literal reading: the tables, the bit buffer and the row-by-row
// transform must not change a single sample.
TEST(Acm, AgreesWithLiteralReadingOnRandomStreams)
{
    std::mt19937 random(1234);
    const int aFilling[] = {0, 3, 4, 5, 7, 9, 12, 16, 17, 18, 19, 20, 21, 22, 23, 24, 26, 27, 29};
    for (int nLevel = 0; nLevel <= 10; ++nLevel) {
        for (int nTrial = 0; nTrial < 3; ++nTrial) {
            SCOPED_TRACE(testing::Message() << "level " << nLevel << " trial " << nTrial);
            int nColumns = 1 << nLevel;
            int nRows = std::uniform_int_distribution<int>(1, nLevel >= 9 ? 5 : 40)(random);
            int nBlocks = std::uniform_int_distribution<int>(1, 4)(random);
            std::vector<AcmBlock> aBlocks;
            for (int b = 0; b < nBlocks; ++b) {
                AcmBlock block;
                block.nPower = std::uniform_int_distribution<int>(0, 15)(random);
                block.nScale = (int16_t)std::uniform_int_distribution<int>(-32768, 32767)(random);
                for (int c = 0; c < nColumns; ++c) {
                    AcmColumn column;
                    column.nCode = aFilling[std::uniform_int_distribution<int>(0, 18)(random)];
                    if (nTrial == 2 && b == nBlocks - 1 && c == nColumns / 2)
                        column.nCode = 25;
                    for (int r = 0; r < nRows; ++r)
                        column.aIndices.push_back(RandomIndex(random, column.nCode));
                    block.aColumns.push_back(std::move(column));
                }
                aBlocks.push_back(std::move(block));
            }
            uint32_t nSamples = (uint32_t)(nColumns * nRows * nBlocks) - (nTrial == 1 ? 3u : 0u);
            Bytes stream = fixtures::WriteAcmStream(Header(nLevel, nRows, nSamples), aBlocks);
            std::vector<int16_t> aWant = ReferenceDecode(stream);
            EXPECT_EQ(DecodeAll(stream, 998), aWant);
            if (nTrial != 2) {
                EXPECT_EQ(aWant.size(), nSamples);
            }
        }
    }
}
