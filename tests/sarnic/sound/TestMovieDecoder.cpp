// The block-movie decoder: audio deltas, the motion tables, every opcode and variant in 8-bit,
// half-height and 16-bit frames, block-map composition, the copies to the display, palette
// changes, and every fault the stream writer makes. Expected blocks are written out here from
// the format's tables; colours are letters ('A' = 65, ...) so that a block reads as its picture.
// Streams are handed over in exactly sized heap copies and the frames carry guard bytes, so
// that under AddressSanitizer a read or write outside either fails the test.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "fixtures/MovieStreamWriter.h"
#include "sarnic/sound/MovieDecoder.h"
#include "sarnic/sound/MovieDecoder_Local.h"

using fixtures::Bytes;
using fixtures::MovieStreams;

namespace {

// Guard bytes surround both frames, 64 in front and 64 behind. The value 0xEE differs from the
// blank '.' and from the letters used as colours, so a stray write of either kind changes a guard
// byte.
constexpr BYTE TESTMOVIE_GUARD = 0xEE;
constexpr size_t TESTMOVIE_GUARD_BYTES = 64;
constexpr BYTE TESTMOVIE_BLANK = '.';

// A stream in a heap block of exactly its size.
class CExactStream {
public:
    explicit CExactStream(const Bytes& bytes) : m_nSize((DWORD)bytes.size())
    {
        // An empty stream allocates nothing, so Get() returns a null pointer with size 0. The size
        // is set in the initializer list and is right on both paths.
        if (!bytes.empty()) {
            m_pData.reset(new BYTE[bytes.size()]);
            std::memcpy(m_pData.get(), bytes.data(), bytes.size());
        }
    }
    // The result points into this object's buffer and owns nothing, so the CExactStream has to
    // outlive the decoder call that uses the view.
    MovieStream Get() const { return MovieStream{m_pData.get(), m_nSize}; }

private:
    std::unique_ptr<BYTE[]> m_pData;
    DWORD m_nSize;
};

// Two frames of nBlocksX × nBlocksY blocks between guard bytes. Blank frames hold '.';
// patterned ones a value that changes with every pixel, so that a copy shows where it came from.
class CMovieFrames {
public:
    // All sizes come from the block counts: 6 × 6 blocks of one byte give a pitch of 48 and 48
    // lines, and two-byte pixels double the pitch. nLineScale multiplies the buffer lines, not the
    // pitch. The state is set up on pointers into the two vectors, so each object is built in
    // place; a copy's state would still refer to the first object's buffers.
    CMovieFrames(int nBlocksX, int nBlocksY, bool bPatterned, int nPixelBytes = 1, BYTE nLineScale = 1)
        : m_nPixelBytes(nPixelBytes), m_nPitch(nBlocksX * 8 * nPixelBytes), m_nLines(nBlocksY * 8 * nLineScale),
          m_current((size_t)m_nPitch * m_nLines + 2 * TESTMOVIE_GUARD_BYTES, TESTMOVIE_GUARD),
          m_second(m_current.size(), TESTMOVIE_GUARD)
    {
        for (int y = 0; y < m_nLines; ++y)
            for (int x = 0; x < m_nPitch; ++x) {
                // x counts bytes here, so in a 16-bit frame the two halves of a pixel get
                // different values. The frames use different factors, which tells a copy from the
                // wrong one apart: at byte (16, 16) the current frame holds 112 + 208 = 320,
                // stored as 64, and the second holds 80 + 176 + 100 = 356, stored as 100.
                Current()[y * m_nPitch + x] = bPatterned ? (BYTE)(x * 7 + y * 13) : TESTMOVIE_BLANK;
                Second()[y * m_nPitch + x] = bPatterned ? (BYTE)(x * 5 + y * 11 + 100) : TESTMOVIE_BLANK;
            }
        // A blank 16-bit pixel must be the word 0x002E, so its high byte is cleared. With '.' in
        // both bytes it would be 0x2E2E and would not compare equal to a letter value.
        if (nPixelBytes == 2 && !bPatterned)
            for (int i = 0; i < m_nPitch * m_nLines; i += 2)
                Current()[i + 1] = Second()[i + 1] = 0;
        const char* pszReason = nullptr;
        // The pitch is passed as the width too, so the whole line counts as picture, and the byte
        // count leaves out the guards. A failure here is only recorded and the test goes on.
        EXPECT_TRUE(MovieSetUpState(state, Current(), Second(), (DWORD)(m_nPitch * m_nLines), (DWORD)m_nPitch,
                                    (DWORD)m_nPitch, (DWORD)m_nLines, nLineScale, &pszReason));
        // 16-bit colours: the pixel is the word without its flag bit.
        for (int i = 0; i < 256; ++i) {
            // These tables stand in for a display's colour conversion. For the stream word 0x8042
            // the low entry is 0x0042 and the high entry for 0x80 is 0, so the flag disappears and
            // the pixel reads as 'B'.
            state.aColourLow[i] = (WORD)i;
            state.aColourHigh[i] = (WORD)((i & 0x7F) << 8);
        }
    }

    BYTE* Current() { return m_current.data() + TESTMOVIE_GUARD_BYTES; }
    BYTE* Second() { return m_second.data() + TESTMOVIE_GUARD_BYTES; }
    int Pitch() const { return m_nPitch; }

    // The pixel at (x, y) of a frame, a byte or a 16-bit word.
    unsigned Pixel(bool bSecond, int x, int y)
    {
        // There is no bounds check, so callers keep (x, y) inside the frame. A 16-bit pixel is put
        // together low byte first, and x is scaled by the pixel size while y steps by the pitch in
        // bytes.
        const BYTE* p = (bSecond ? Second() : Current()) + y * m_nPitch + x * m_nPixelBytes;
        return m_nPixelBytes == 1 ? p[0] : (unsigned)(p[0] | (p[1] << 8));
    }
    // nLines rows of 8 pixels of the current frame from pixel (x, y), as letters.
    std::vector<std::string> Rows(int x, int y, int nLines)
    {
        // Each pixel is narrowed to a char, so a 16-bit pixel shows its low byte. That is enough
        // for letter colours, whose high byte is 0, and lets 8-bit and 16-bit results share the
        // same expected pictures.
        std::vector<std::string> rows;
        for (int j = 0; j < nLines; ++j) {
            std::string s;
            for (int i = 0; i < 8; ++i)
                s += (char)Pixel(false, x + i, y + j);
            rows.push_back(s);
        }
        return rows;
    }
    bool GuardsIntact() const
    {
        // Index i walks the leading guard forward and size - 1 - i walks the trailing one
        // backward, so one loop covers both ends of both frames.
        for (const std::vector<BYTE>* p : {&m_current, &m_second})
            for (size_t i = 0; i < TESTMOVIE_GUARD_BYTES; ++i)
                if ((*p)[i] != TESTMOVIE_GUARD || (*p)[p->size() - 1 - i] != TESTMOVIE_GUARD)
                    return false;
        return true;
    }

    // Public so that a test can change single settings after setup, such as the display, the
    // translation table or bWideBlocks.
    MovieDecoderState state;

private:
    // Members are initialized in the order they are declared. Pitch and lines must come before
    // m_current, whose size they give, and m_current before m_second, which takes its size from
    // it.
    int m_nPixelBytes;
    int m_nPitch;
    int m_nLines;
    std::vector<BYTE> m_current;
    std::vector<BYTE> m_second;
};

MovieStreams TestMovieWrite(const std::string& sText)
{
    // A text the writer rejects fails the test with the writer's own message, but the streams are
    // still returned, so the calling test runs on with whatever they hold.
    MovieStreams streams;
    std::string sError;
    EXPECT_TRUE(fixtures::WriteMovieStreams(sText, streams, &sError)) << sError;
    return streams;
}

enum class TestMovieForm { Full, Half, Colour16 };

MovieDecodeReport TestMovieDecode(TestMovieForm form, CMovieFrames& frames, const MovieStreams& streams, int nBlockX,
                             int nBlockY, int nWidth, int nHeight)
{
    // Both streams are copied to exactly sized blocks for each call, so reading one byte past the
    // map or the data leaves the allocation. The block position and the size are in blocks, not
    // pixels.
    CExactStream map(streams.map), data(streams.data);
    switch (form) {
    case TestMovieForm::Full:
        return MovieDecodeBlocks(frames.state, map.Get(), data.Get(), nBlockX, nBlockY, nWidth, nHeight);
    case TestMovieForm::Half:
        return MovieDecodeBlocksHalf(frames.state, map.Get(), data.Get(), nBlockX, nBlockY, nWidth, nHeight);
    default:
        return MovieDecodeBlocks16(frames.state, map.Get(), data.Get(), nBlockX, nBlockY, nWidth, nHeight);
    }
}

std::vector<std::string> TestMovieUniform(char c, int nLines = 8)
{
    return std::vector<std::string>((size_t)nLines, std::string(8, c));
}

} // namespace

TEST(MovieDecoder, AudioDeltasAddModulo65536)
{
    // The output starts from nPrevious and each byte adds its table step modulo 65536. Byte 255
    // adds 65535, which is one step down, so 1, 1, 255 from 0 gives 1, 2, 1. From 65000, byte 126
    // adds 60055 and the sum 125055 is kept as 59519 rather than held at the top.
    struct Case {
        const char* pszName;
        std::vector<BYTE> input;
        WORD nPrevious;
        std::vector<WORD> expected;
    };
    const Case aCases[] = {
        {"small steps and back", {1, 1, 255}, 0, {1, 2, 1}},
        {"byte 128 adds 1", {128}, 0, {1}},
        {"byte 127 from 0 wraps", {127}, 0, {65535}},
        {"the table's first steps", {43, 44, 45}, 0, {43, 90, 141}},
        {"no clamping past the top", {126}, 65000, {(WORD)(65000 + 60055)}},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        std::vector<WORD> out(c.input.size());
        // The return value is the predictor for the next call and equals the last sample written.
        // Each case has at least one input byte, which expected.back() below relies on.
        const WORD nLast = MovieDecodeAudioMono(out.data(), c.input.data(), (DWORD)c.input.size(), c.nPrevious);
        EXPECT_EQ(out, c.expected);
        EXPECT_EQ(nLast, c.expected.back());
    }
    // Every listed step, and its mirror as the negative step.
    const WORD aListed[85] = {
        47,    51,    56,    61,    66,    72,    79,    86,    94,    102,   112,   122,   133,   145,   158,
        173,   189,   206,   225,   245,   267,   292,   318,   348,   379,   414,   452,   493,   538,   587,
        640,   699,   763,   832,   908,   991,   1081,  1180,  1288,  1405,  1534,  1673,  1826,  1993,  2175,
        2373,  2590,  2826,  3084,  3365,  3672,  4008,  4373,  4772,  5208,  5683,  6202,  6767,  7385,  8059,
        8794,  9597,  10472, 11428, 12471, 13609, 14851, 16206, 17685, 19298, 21060, 22981, 25078, 27367, 29864,
        32589, 35563, 38808, 42350, 46214, 50431, 55033, 60055, 65535, 1};
    for (int i = 0; i < 44; ++i)
        EXPECT_EQ(MovieAudioDelta((BYTE)i), i);
    for (int i = 44; i <= 128; ++i)
        EXPECT_EQ(MovieAudioDelta((BYTE)i), aListed[i - 44]) << "byte " << i;
    // Bytes 129 to 255 are the negated steps of 127 down to 1. Byte 129 mirrors 127 and adds 65536
    // - 65535 = 1, the same as byte 128. Byte 128 would be its own mirror, so it is left to the
    // table above.
    for (int i = 1; i <= 127; ++i)
        EXPECT_EQ(MovieAudioDelta((BYTE)(256 - i)), (WORD)(65536 - MovieAudioDelta((BYTE)i))) << "byte " << 256 - i;
}

TEST(MovieDecoder, StereoAudioKeepsTwoPredictors)
{
    // Samples are interleaved left, right. Left gets 1, 1, 127 and goes 10, 11, 12, 11; right gets
    // 128, 255, 2 and goes 1000, 1001, 1000, 1002. One shared predictor would mix the two and miss
    // every value after the first.
    const BYTE aInput[] = {1, 128, 1, 255, 127, 2};
    WORD aOut[6];
    // Left from 10, right from 1000.
    const DWORD nLast = MovieDecodeAudioStereo(aOut, aInput, 3, 10u | (1000u << 16));
    const WORD aExpected[6] = {11, 1001, 12, 1000, 11, 1002};
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(aOut[i], aExpected[i]) << "sample " << i;
    EXPECT_EQ(nLast, 11u | (1002u << 16));
    // The next call goes on from the packed predictors.
    const BYTE aMore[] = {1, 1};
    EXPECT_EQ(MovieDecodeAudioStereo(aOut, aMore, 1, nLast), 12u | (1003u << 16));
}

TEST(MovieDecoder, MotionTables)
{
    struct Case {
        bool bNear;
        BYTE b;
        int x, y;
    };
    // Near bytes below 56 give x = 8 + b % 7 and y = b / 7, so 55 is (14, 7). From 56 on, n = b -
    // 56 gives x = -14 + n % 29 and y = 8 + n / 29: 255 has n = 199 = 6 × 29 + 25, which is (11,
    // 14). A short byte holds x + 8 in its low four bits and y + 8 in its high four, so 0x0F is
    // (7, -8).
    const Case aCases[] = {
        {true, 0, 8, 0},    {true, 6, 14, 0},  {true, 7, 8, 1},      {true, 55, 14, 7},
        {true, 56, -14, 8}, {true, 84, 14, 8}, {true, 85, -14, 9},   {true, 255, 11, 14},
        {false, 0, -8, -8}, {false, 0x88, 0, 0}, {false, 0xFF, 7, 7}, {false, 0x0F, 7, -8},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(std::string(c.bNear ? "near " : "short ") + std::to_string(c.b));
        const MovieMotion m = c.bNear ? MovieNearMotion(c.b) : MovieShortMotion(c.b);
        EXPECT_EQ(m.x, c.x);
        EXPECT_EQ(m.y, c.y);
    }
}

TEST(MovieDecoder, SetUpChecksSizes)
{
    std::vector<BYTE> a(1024), b(1024);
    struct Case {
        const char* pszName;
        DWORD nBytes, nPitch, nWidth, nLines;
        BYTE nScale;
        bool bOk;
    };
    // nLines counts buffer lines, so 32 lines at pitch 32 fill the 1024 bytes at line scale 2 as
    // well; 33 lines would need 1056. The pitch-zero case also has width zero, so it is refused
    // for the pitch itself and not because the width exceeds it. Only scales 1 and 2 are accepted.
    const Case aCases[] = {
        {"fits exactly", 1024, 32, 32, 32, 1, true},
        {"line scale 2", 1024, 32, 24, 32, 2, true},
        {"lines past the buffer", 1024, 32, 32, 33, 1, false},
        {"width past the pitch", 1024, 32, 33, 8, 1, false},
        {"pitch zero", 1024, 0, 0, 8, 1, false},
        {"line scale 3", 1024, 32, 32, 8, 3, false},
        {"line scale 0", 1024, 32, 32, 8, 0, false},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        MovieDecoderState state;
        const char* pszReason = nullptr;
        EXPECT_EQ(MovieSetUpState(state, a.data(), b.data(), c.nBytes, c.nPitch, c.nWidth, c.nLines, c.nScale,
                                  &pszReason) == TRUE,
                  c.bOk);
        // The reason is set exactly when setup fails, so the caller can rely on a message after
        // FALSE and on an untouched null after TRUE.
        EXPECT_EQ(pszReason == nullptr, c.bOk);
        if (!c.bOk) {
            // A refused setup leaves no frame pointer behind, and the derived values below are
            // only checked for an accepted one.
            EXPECT_EQ(state.pCurrent, nullptr);
            continue;
        }
        // The step to the next block row covers eight block lines times the line scale: 32 × 8 × 2
        // = 512 for the second case. The span from a block's first line to its last is 7 pitches
        // and does not depend on the scale.
        EXPECT_EQ(state.nBlockRowStride, c.nPitch * 8 * c.nScale);
        EXPECT_EQ(state.nBlockSpan, c.nPitch * 7);
        // The table is indexed by a vertical motion byte read as signed: 255 means -1 and gives
        // -32 at pitch 32, and 128 means -128 and gives -4096. Entry 128 catches a table built
        // with unsigned rows.
        EXPECT_EQ(state.aRowOffsets[1], (int32_t)c.nPitch);
        EXPECT_EQ(state.aRowOffsets[255], -(int32_t)c.nPitch);
        EXPECT_EQ(state.aRowOffsets[128], -128 * (int32_t)c.nPitch);
        EXPECT_EQ(state.pfnPalette, &MovieSetPaletteRange);
    }
}

// Each case draws its block at (2, 2) of a blank 6 × 6-block frame, beside a block of 'Z'
// that shows the opcode took exactly its bytes.
TEST(MovieDecoder, PatternOpcodesDrawTheirBlocks)
{
    struct Case {
        const char* pszName;
        const char* pszBlock;
        // The expected picture, top line first. For opcode 9 the two colour pairs choose the cell:
        // both ascending gives single pixels, only the second descending 2 × 2 squares, only the
        // first descending cells two wide, both descending cells two lines high. Quadrant groups
        // of opcodes 8 and 10 go top left, bottom left, top right, bottom right. When the first
        // pair descends, the first pair of the second group decides between left and right halves
        // and top and bottom halves.
        std::vector<std::string> rows;
    };
    // In 8-bit frames the order of the colours picks the variant. Opcode 7 with first colour <=
    // second reads eight row bytes, and otherwise two bytes of 2 × 2 squares; equal colours fall
    // on the row side. Bits are taken lowest first and a set bit selects the second colour, so
    // 0x01 is "BAAAAAAA". Two-bit codes also start at the low end: 0xE4 gives codes 0, 1, 2, 3 and
    // reads "ABCD", while 0x1B gives them reversed.
    const Case aCases[] = {
        {"1 keeps the block", "block 1", TestMovieUniform('.')},
        {"7 rows", "block 7 c65 c66 0x01 0x80 0xFF 0x00 0x0F 0xF0 0x55 0xAA",
         {"BAAAAAAA", "AAAAAAAB", "BBBBBBBB", "AAAAAAAA", "BBBBAAAA", "AAAABBBB", "BABABABA", "ABABABAB"}},
        {"7 equal colours take the row form", "block 7 c65 c65 0xFF*8", TestMovieUniform('A')},
        {"7 squares", "block 7 c66 c65 0x01 0x80",
         {"AABBBBBB", "AABBBBBB", "BBBBBBBB", "BBBBBBBB", "BBBBBBBB", "BBBBBBBB", "BBBBBBAA", "BBBBBBAA"}},
        {"8 quadrants", "block 8 c65 c66 0x01 0x00 c67 c68 0xFF 0xFF c69 c70 0x00 0x00 c71 c72 0x00 0x80",
         {"BAAAEEEE", "AAAAEEEE", "AAAAEEEE", "AAAAEEEE", "DDDDGGGG", "DDDDGGGG", "DDDDGGGG", "DDDDGGGH"}},
        {"8 left and right", "block 8 c66 c65 0x01 0 0 0 c67 c68 0 0 0 0x80",
         {"ABBBCCCC", "BBBBCCCC", "BBBBCCCC", "BBBBCCCC", "BBBBCCCC", "BBBBCCCC", "BBBBCCCC", "BBBBCCCD"}},
        {"8 top and bottom", "block 8 c66 c65 0x01 0 0 0 c68 c67 0 0 0 0x80",
         {"ABBBBBBB", "BBBBBBBB", "BBBBBBBB", "BBBBBBBB", "DDDDDDDD", "DDDDDDDD", "DDDDDDDD", "DDDDDDDC"}},
        {"9 pixels", "block 9 c65 c66 c67 c68 0xE4 0xE4 0*12 0xFF 0xFF",
         {"ABCDABCD", "AAAAAAAA", "AAAAAAAA", "AAAAAAAA", "AAAAAAAA", "AAAAAAAA", "AAAAAAAA", "DDDDDDDD"}},
        {"9 squares", "block 9 c65 c66 c68 c67 0xE4 0 0 0x1B",
         {"AABBDDCC", "AABBDDCC", "AAAAAAAA", "AAAAAAAA", "AAAAAAAA", "AAAAAAAA", "CCDDBBAA", "CCDDBBAA"}},
        {"9 pairs", "block 9 c66 c65 c67 c68 0xE4 0*6 0xFF",
         {"BBAACCDD", "BBBBBBBB", "BBBBBBBB", "BBBBBBBB", "BBBBBBBB", "BBBBBBBB", "BBBBBBBB", "DDDDDDDD"}},
        {"9 bands", "block 9 c66 c65 c68 c67 0xE4 0xE4 0 0 0 0 0xFF 0xFF",
         {"BADCBADC", "BADCBADC", "BBBBBBBB", "BBBBBBBB", "BBBBBBBB", "BBBBBBBB", "CCCCCCCC", "CCCCCCCC"}},
        {"10 quadrants",
         "block 10 c65 c66 c67 c68 0xE4 0 0 0 c69 c70 c71 c72 0xFF*4 c73 c74 c75 c76 0*4 c77 c78 c79 c80 0x1B 0 0 0",
         {"ABCDIIII", "AAAAIIII", "AAAAIIII", "AAAAIIII", "HHHHPONM", "HHHHMMMM", "HHHHMMMM", "HHHHMMMM"}},
        {"10 left and right", "block 10 c66 c65 c67 c68 0xE4 0*7 c69 c70 c71 c72 0*7 0xFF",
         {"BACDEEEE", "BBBBEEEE", "BBBBEEEE", "BBBBEEEE", "BBBBEEEE", "BBBBEEEE", "BBBBEEEE", "BBBBHHHH"}},
        {"10 top and bottom", "block 10 c66 c65 c67 c68 0xE4 0xE4 0*6 c70 c69 c71 c72 0*6 0xFF 0xFF",
         {"BACDBACD", "BBBBBBBB", "BBBBBBBB", "BBBBBBBB", "FFFFFFFF", "FFFFFFFF", "FFFFFFFF", "HHHHHHHH"}},
        {"11 pixels", "block 11 c65 c66 c67 c68 c69 c70 c71 c72 c65*56",
         {"ABCDEFGH", "AAAAAAAA", "AAAAAAAA", "AAAAAAAA", "AAAAAAAA", "AAAAAAAA", "AAAAAAAA", "AAAAAAAA"}},
        {"12 squares", "block 12 c65 c66 c67 c68 c69*11 c70",
         {"AABBCCDD", "AABBCCDD", "EEEEEEEE", "EEEEEEEE", "EEEEEEEE", "EEEEEEEE", "EEEEEEFF", "EEEEEEFF"}},
        {"13 quadrants", "block 13 c65 c66 c67 c68",
         {"AAAABBBB", "AAAABBBB", "AAAABBBB", "AAAABBBB", "CCCCDDDD", "CCCCDDDD", "CCCCDDDD", "CCCCDDDD"}},
        {"14 one colour", "block 14 c65", TestMovieUniform('A')},
        {"15 chequer", "block 15 c65 c66",
         {"ABABABAB", "BABABABA", "ABABABAB", "BABABABA", "ABABABAB", "BABABABA", "ABABABAB", "BABABABA"}},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        CMovieFrames frames(6, 6, false);
        // The second block needs a single colour byte. If the opcode before it took one byte too
        // few or too many, this block would read a different byte and not come out as 'Z'.
        const MovieStreams streams = TestMovieWrite(std::string(c.pszBlock) + "\nblock 14 c90\n");
        const MovieDecodeReport report = TestMovieDecode(TestMovieForm::Full, frames, streams, 2, 2, 2, 1);
        EXPECT_TRUE(report.Clean()) << (report.pszReason ? report.pszReason : "");
        // Block (2, 2) starts at pixel (16, 16), and the 'Z' block beside it at (24, 16). The
        // block on the left at (8, 16) must stay blank, which shows that nothing was drawn outside
        // the two blocks asked for.
        EXPECT_EQ(frames.Rows(16, 16, 8), c.rows);
        EXPECT_EQ(frames.Rows(24, 16, 8), TestMovieUniform('Z'));
        EXPECT_EQ(frames.Rows(8, 16, 8), TestMovieUniform('.'));
        EXPECT_TRUE(frames.GuardsIntact());
    }
}

// Copies into block (2, 2) of a patterned frame: the block must equal the source frame at
// the offset the tables give.
TEST(MovieDecoder, CopyOpcodesTakeTheirSource)
{
    struct Case {
        const char* pszName;
        const char* pszBlock;
        bool bSecond;
        int dx, dy;
    };
    // dx and dy are relative to the block being drawn. Opcodes 2 and 3 read the current frame with
    // a near offset, 3 with both signs turned; 0, 4 and 5 read the second frame. Byte 55 is (14,
    // 7) for opcode 2 and (-14, -7) for opcode 3. A near offset is at least 8 in x or in y, so its
    // source does not overlap the block it fills.
    const Case aCases[] = {
        {"0 the second frame's block", "block 0", true, 0, 0},
        {"2 near 0", "block 2 0", false, 8, 0},
        {"2 near 55", "block 2 55", false, 14, 7},
        {"2 near 56", "block 2 56", false, -14, 8},
        {"2 near 255", "block 2 255", false, 11, 14},
        {"3 near 0 negated", "block 3 0", false, -8, 0},
        {"3 near 55 negated", "block 3 55", false, -14, -7},
        {"4 short 0", "block 4 0", true, -8, -8},
        {"4 short 0x88", "block 4 0x88", true, 0, 0},
        {"5 signed offset", "block 5 -3 5", true, -3, 5},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        CMovieFrames frames(6, 6, true);
        // Decoding overwrites part of the frame, so the expected pixels come from a second object
        // with the same pattern. The block after the copy is kept by opcode 1, so it cannot
        // disturb the result.
        CMovieFrames before(6, 6, true);
        const MovieStreams streams = TestMovieWrite(std::string(c.pszBlock) + "\nblock 1\n");
        EXPECT_TRUE(TestMovieDecode(TestMovieForm::Full, frames, streams, 2, 2, 2, 1).Clean());
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 8; ++x)
                ASSERT_EQ(frames.Pixel(false, 16 + x, 16 + y), before.Pixel(c.bSecond, 16 + x + c.dx, 16 + y + c.dy))
                    << "pixel " << x << "," << y;
        EXPECT_TRUE(frames.GuardsIntact());
    }
}

TEST(MovieDecoder, SkipLeavesPairsAndReadsNoMapBytes)
{
    // Four blocks a row: the map byte 0x16 keeps this pair and two more (row 0 and the first
    // pair of row 1); the next map byte serves the last pair.
    CMovieFrames frames(4, 2, false);
    const MovieStreams streams = TestMovieWrite("skip 1\nblock 14 c65\nblock 14 c66\n");
    // Pins the writer's encoding before the decoder is judged. Two map bytes have to serve eight
    // blocks, so a decoder that fetched one for each skipped pair would run out of map and the
    // report would not be clean.
    ASSERT_EQ(streams.map, (Bytes{0x16, 0xEE}));
    const MovieDecodeReport report = TestMovieDecode(TestMovieForm::Full, frames, streams, 0, 0, 4, 2);
    EXPECT_TRUE(report.Clean());
    // Blocks are numbered along the rows, so block 5 is at pixel (8, 8). The skip carries on from
    // the end of row 0 into row 1, and the first data byte belongs to block 6 at (16, 8), since
    // kept blocks use no data.
    for (int b = 0; b < 6; ++b)
        EXPECT_EQ(frames.Rows(8 * (b % 4), 8 * (b / 4), 8), TestMovieUniform('.')) << "block " << b;
    EXPECT_EQ(frames.Rows(16, 8, 8), TestMovieUniform('A'));
    EXPECT_EQ(frames.Rows(24, 8, 8), TestMovieUniform('B'));
}

TEST(MovieDecoder, HalfHeightKeepsEvenRowsAndHalvesMotion)
{
    struct Case {
        const char* pszName;
        const char* pszBlock;
        std::vector<std::string> rows;
    };
    const Case aCases[] = {
        {"7 rows", "block 7 c65 c66 0x01 0x80 0xFF 0x00 0x0F 0xF0 0x55 0xAA",
         {"BAAAAAAA", "BBBBBBBB", "BBBBAAAA", "BABABABA"}},
        {"12 one line a square row", "block 12 c65 c66 c67 c68 c69*11 c70",
         {"AABBCCDD", "EEEEEEEE", "EEEEEEEE", "EEEEEEFF"}},
        {"15 still alternates", "block 15 c65 c66", {"ABABABAB", "BABABABA", "ABABABAB", "BABABABA"}},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        CMovieFrames frames(6, 6, false);
        const MovieStreams streams = TestMovieWrite(std::string(c.pszBlock) + "\nblock 14 c90\n");
        EXPECT_TRUE(TestMovieDecode(TestMovieForm::Half, frames, streams, 2, 2, 2, 1).Clean());
        // Block row 2 of a half-height frame starts on line 8 and has 4 lines.
        EXPECT_EQ(frames.Rows(16, 8, 4), c.rows);
        EXPECT_EQ(frames.Rows(24, 8, 4), TestMovieUniform('Z', 4));
        // The four lines below the block belong to block row 3. They stay blank unless the decoder
        // still draws eight lines.
        EXPECT_EQ(frames.Rows(16, 12, 4), TestMovieUniform('.', 4));
    }
    struct Motion {
        const char* pszName;
        int y, nHalved;
    };
    // The vertical offset is halved toward zero. An odd negative value tells the roundings apart:
    // -3 / 2 is -1, while an arithmetic shift right would give -2. The horizontal offset of 2 is
    // not halved, hence source column 18.
    for (const Motion& m : {Motion{"-3 becomes -1", -3, -1}, Motion{"3 becomes 1", 3, 1}, Motion{"-8 becomes -4", -8, -4}}) {
        SCOPED_TRACE(m.pszName);
        CMovieFrames frames(6, 6, true);
        CMovieFrames before(6, 6, true);
        const MovieStreams streams = TestMovieWrite("block 5 2 " + std::to_string(m.y) + "\nblock 1\n");
        EXPECT_TRUE(TestMovieDecode(TestMovieForm::Half, frames, streams, 2, 2, 2, 1).Clean());
        for (int y = 0; y < 4; ++y)
            for (int x = 0; x < 8; ++x)
                ASSERT_EQ(frames.Pixel(false, 16 + x, 8 + y), before.Pixel(true, 18 + x, 8 + y + m.nHalved));
    }
}

TEST(MovieDecoder, ColourFramesTakeFlagsAndTheVectorStream)
{
    // In 16-bit frames bit 15 of a colour picks the variant and the order no longer matters: c66
    // c65 without the flag takes rows, where in 8-bit it would take squares. Opcode 9 looks at the
    // first and third colours, and the split of opcode 8 depends on the flag of the second group's
    // first colour.
    struct Case {
        const char* pszName;
        const char* pszBlock;
        std::vector<std::string> rows;
    };
    // The pixel is the colour word less bit 15, so flagged colours read as their letters.
    const Case aCases[] = {
        {"7 without the flag takes rows", "block 7 c66 c65 0x01 0x80 0xFF 0x00 0x0F 0xF0 0x55 0xAA",
         {"ABBBBBBB", "BBBBBBBA", "AAAAAAAA", "BBBBBBBB", "AAAABBBB", "BBBBAAAA", "ABABABAB", "BABABABA"}},
        {"7 with the flag takes squares", "block 7 c0x8042 c65 0x01 0x80",
         {"AABBBBBB", "AABBBBBB", "BBBBBBBB", "BBBBBBBB", "BBBBBBBB", "BBBBBBBB", "BBBBBBAA", "BBBBBBAA"}},
        {"9 flag on the third colour", "block 9 c65 c66 c0x8044 c67 0xE4 0 0 0x1B",
         {"AABBDDCC", "AABBDDCC", "AAAAAAAA", "AAAAAAAA", "AAAAAAAA", "AAAAAAAA", "CCDDBBAA", "CCDDBBAA"}},
        {"8 second group flagged: top and bottom", "block 8 c0x8042 c65 0x01 0 0 0 c0x8044 c67 0 0 0 0x80",
         {"ABBBBBBB", "BBBBBBBB", "BBBBBBBB", "BBBBBBBB", "DDDDDDDD", "DDDDDDDD", "DDDDDDDD", "DDDDDDDC"}},
        {"8 second group plain: left and right", "block 8 c0x8042 c65 0x01 0 0 0 c68 c67 0 0 0 0x80",
         {"ABBBDDDD", "BBBBDDDD", "BBBBDDDD", "BBBBDDDD", "BBBBDDDD", "BBBBDDDD", "BBBBDDDD", "BBBBDDDC"}},
        {"10 flagged halves", "block 10 c0x8042 c65 c67 c68 0xE4 0*7 c69 c70 c71 c72 0*7 0xFF",
         {"BACDEEEE", "BBBBEEEE", "BBBBEEEE", "BBBBEEEE", "BBBBEEEE", "BBBBEEEE", "BBBBEEEE", "BBBBHHHH"}},
        {"13 words", "block 13 c65 c66 c67 c68",
         {"AAAABBBB", "AAAABBBB", "AAAABBBB", "AAAABBBB", "CCCCDDDD", "CCCCDDDD", "CCCCDDDD", "CCCCDDDD"}},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        // Two bytes a pixel double the pitch to 96, but block and pixel positions stay the same as
        // in the 8-bit cases.
        CMovieFrames frames(6, 6, false, 2);
        const MovieStreams streams = TestMovieWrite(std::string("depth 16\n") + c.pszBlock + "\nblock 14 c90\n");
        const MovieDecodeReport report = TestMovieDecode(TestMovieForm::Colour16, frames, streams, 2, 2, 2, 1);
        EXPECT_TRUE(report.Clean()) << (report.pszReason ? report.pszReason : "");
        EXPECT_EQ(frames.Rows(16, 16, 8), c.rows);
        EXPECT_EQ(frames.Rows(24, 16, 8), TestMovieUniform('Z'));
    }
    // Opcode 2 takes its byte from the vector stream, 6 copies from the current frame, 15 is refused.
    CMovieFrames frames(6, 6, true, 2);
    CMovieFrames before(6, 6, true, 2);
    const MovieStreams streams = TestMovieWrite("depth 16\nblock 2 0\nblock 6 5 -3\nblock 15\nblock 14 c90\n");
    // Opcode 2's byte has to be in the vector stream. With it among the data, the colour words
    // would be shifted and the decoder's source for motion bytes would go unchecked.
    ASSERT_EQ(streams.vectors, (Bytes{0}));
    ASSERT_EQ(streams.data[0] | (streams.data[1] << 8), 2 + 4); // k: after opcode 6's offset and a colour
    const MovieDecodeReport report = TestMovieDecode(TestMovieForm::Colour16, frames, streams, 2, 2, 4, 1);
    // An unknown opcode is counted and the pass goes on. It takes no data, so its block keeps the
    // old pixels and the 'Z' that follows still finds its colour.
    EXPECT_EQ(report.nRefused, 1u);
    EXPECT_FALSE(report.bStopped);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x) {
            // Near byte 0 is (8, 0), so this block copies its right neighbour before that one is
            // drawn.
            ASSERT_EQ(frames.Pixel(false, 16 + x, 16 + y), before.Pixel(false, 24 + x, 16 + y));
            // Here source and target overlap: (29, 16) is the source of pixel (0, 3) and also the
            // target of pixel (5, 0). The expected value is the old one, so the copy must read it
            // before overwriting it; plain line-by-line copying from the top would pick up the new
            // pixel.
            ASSERT_EQ(frames.Pixel(false, 24 + x, 16 + y), before.Pixel(false, 29 + x, 13 + y));
            ASSERT_EQ(frames.Pixel(false, 32 + x, 16 + y), before.Pixel(false, 32 + x, 16 + y));
            ASSERT_EQ(frames.Pixel(false, 40 + x, 16 + y), (unsigned)'Z');
        }
}

TEST(MovieDecoder, ChangeMaskWordsEndAtTheirLowestOne)
{
    struct Case {
        const char* pszName;
        std::vector<WORD> words;
        std::string bits;
    };
    // Bits are read from bit 15 down, and the lowest set bit only marks the end. In 0xC000 the end
    // mark is bit 14, which leaves one 1; in 0xAAAB it is bit 0, which leaves fifteen bits. A zero
    // word has no end mark and yields nothing, so reading moves on to the next word.
    const Case aCases[] = {
        {"0x8000 holds none", {0x8000}, ""},
        {"0xC000 holds one 1", {0xC000}, "1"},
        {"0x4000 holds one 0", {0x4000}, "0"},
        {"0x8000 then 0xC000", {0x8000, 0xC000}, "1"},
        {"fifteen bits", {0xAAAB}, "101010101010101"},
        {"zero holds none", {0x0000, 0xC000}, "1"},
        {"0x0001 holds fifteen 0s", {0x0001}, "000000000000000"},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        Bytes bytes;
        for (WORD w : c.words)
            fixtures::AppendU16(bytes, w);
        CExactStream stream(bytes);
        moviedecoder::MovieMaskBits bits(stream.Get());
        std::string s;
        // Next() returns false when the stream is used up, which separates the end from a 0 bit.
        // The words 0x8000 and 0x0000 are passed over inside it and do not end the loop.
        for (bool bBit = false; bits.Next(bBit);)
            s += bBit ? '1' : '0';
        EXPECT_EQ(s, c.bits);
    }
}

TEST(MovieDecoder, ComposesRawBlocksThenCopies)
{
    // Three blocks of row 1: a raw block, a copy of it from the current frame (pass 2 runs
    // after every raw block is in) and a copy from the second frame one block row up.
    CMovieFrames frames(4, 4, true);
    CMovieFrames before(4, 4, true);
    // Word 0 means a raw block. Other words are pixel offsets around a bias, 0x4000 for the
    // current frame and 0xC000 for the second. 0x4000 - 8 is therefore one block to the left, and
    // 0xC000 - 32 × 8 is eight lines up at a pitch of 32.
    const MovieStreams streams = TestMovieWrite("word 0 " + std::to_string(0x4000 - 8) + " " +
                                              std::to_string(0xC000 - 32 * 8) + "\nraw 1*32 2*32\n");
    CExactStream map(streams.ComposerStream());
    EXPECT_TRUE(MovieComposeBlocks(frames.state, map.Get(), 1, 1, 3, 1).Clean());
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x) {
            // The 64 raw bytes are 32 ones and 32 twos, so the first four lines hold 1 and the
            // last four 2. The middle block must show the same split; the old pattern there would
            // mean it was copied before the raw block arrived.
            const unsigned nRaw = y < 4 ? 1 : 2;
            ASSERT_EQ(frames.Pixel(false, 8 + x, 8 + y), nRaw);
            ASSERT_EQ(frames.Pixel(false, 16 + x, 8 + y), nRaw);
            ASSERT_EQ(frames.Pixel(false, 24 + x, 8 + y), before.Pixel(true, 24 + x, y));
        }
    EXPECT_TRUE(frames.GuardsIntact());

    // Wide blocks: 16 bytes a line, offsets in 2-byte pixels.
    CMovieFrames wide(4, 2, true);
    // Switched on after setup, over the same byte buffer. A wide block takes 16 × 8 = 128 raw
    // bytes, and an offset of -8 pixels is -16 bytes, again one block to the left. The 32-byte
    // line therefore holds two blocks, both of them 7.
    wide.state.bWideBlocks = TRUE;
    const MovieStreams wideStreams = TestMovieWrite("word 0 " + std::to_string(0x4000 - 8) + "\nraw 7*128\n");
    CExactStream wideMap(wideStreams.ComposerStream());
    EXPECT_TRUE(MovieComposeBlocks(wide.state, wideMap.Get(), 0, 1, 2, 1).Clean());
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 32; ++x)
            ASSERT_EQ(wide.Pixel(false, x, 8 + y), 7u);
}

TEST(MovieDecoder, MaskedCompositionUsesWordsOfMarkedBlocks)
{
    CMovieFrames frames(4, 1, false);
    // Blocks 0 and 2 marked: two words; the unmarked blocks keep what they hold.
    const MovieStreams streams = TestMovieWrite("mask 1 0 1 0\nword 0 0\nraw 65*64\nraw 66*64\n");
    CExactStream mask(streams.mask), map(streams.words), data(streams.raw);
    EXPECT_TRUE(MovieComposeBlocksMasked(frames.state, mask.Get(), map.Get(), data.Get(), 0, 0, 4, 1).Clean());
    EXPECT_EQ(frames.Rows(0, 0, 8), TestMovieUniform('A'));
    EXPECT_EQ(frames.Rows(8, 0, 8), TestMovieUniform('.'));
    EXPECT_EQ(frames.Rows(16, 0, 8), TestMovieUniform('B'));
    EXPECT_EQ(frames.Rows(24, 0, 8), TestMovieUniform('.'));

    // A first word 0x8000 marks nothing: the one block's bit comes from 0xC000.
    CMovieFrames edge(1, 1, false);
    // The block's bit is in the second mask word. Taking 0x8000 for a bit or for the end of the
    // mask would shift the marks or stop the pass.
    const MovieStreams edgeStreams = TestMovieWrite("maskword 0x8000 0xC000\nword 0\nraw 67*64\n");
    CExactStream edgeMask(edgeStreams.mask), edgeMap(edgeStreams.words), edgeData(edgeStreams.raw);
    EXPECT_TRUE(
        MovieComposeBlocksMasked(edge.state, edgeMask.Get(), edgeMap.Get(), edgeData.Get(), 0, 0, 1, 1).Clean());
    EXPECT_EQ(edge.Rows(0, 0, 8), TestMovieUniform('C'));
}

TEST(MovieDecoder, LineScaleRepeatsCompositionAndCopiesOneLineLower)
{
    // Line scale 2: block lines two buffer lines apart; field 0 on even lines, field 1 on odd.
    CMovieFrames frames(2, 1, false, 1, 2);
    // The stream has a set of words for each field, and the raw blocks follow in the same order:
    // the 'A' block fills the even lines of block 0 and the 'B' block the odd ones.
    const MovieStreams streams = TestMovieWrite("word 0 1\nword 0 1\nraw 65*64\nraw 66*64\n");
    CExactStream map(streams.ComposerStream());
    // Word 1 copies from the current frame at pixel offset 1 - 0x4000: outside, so refused.
    const MovieDecodeReport report = MovieComposeBlocks(frames.state, map.Get(), 0, 0, 2, 1);
    // Word 1 occurs once in each field, and 1 - 0x4000 = -16383 lies far before the frame, so two
    // copies are refused. The raw blocks still arrive, and block 1 stays blank over its 16 lines.
    EXPECT_EQ(report.nRefused, 2u);
    for (int y = 0; y < 16; ++y)
        EXPECT_EQ(frames.Rows(0, y, 1)[0], std::string(8, y % 2 == 0 ? 'A' : 'B')) << "line " << y;
    EXPECT_EQ(frames.Rows(8, 0, 16), TestMovieUniform('.', 16));

    // The changed-block copy shows both fields of the marked block, at the display's origin
    // rounded down to 4 bytes.
    std::vector<BYTE> display(64 * 40, 0);
    frames.state.display.pBase = display.data();
    frames.state.display.nPitch = 64;
    frames.state.display.nBytes = (DWORD)display.size();
    const MovieStreams maskStreams = TestMovieWrite("mask 1 0\n");
    CExactStream mask(maskStreams.mask);
    EXPECT_TRUE(MovieShowChangedBlocks(frames.state, 0, 0, 0, 2, 1, mask.Get(), 7, 3).Clean());
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 64; ++x) {
            const bool bInside = x >= 4 && x < 12 && y >= 3 && y < 19;
            const BYTE nExpected = !bInside ? 0 : (y - 3) % 2 == 0 ? 'A' : 'B';
            ASSERT_EQ(display[(size_t)(y * 64 + x)], nExpected) << x << "," << y;
        }
}

TEST(MovieDecoder, ChangedBlocksCopyRunsOfMarkedBlocks)
{
    struct Case {
        const char* pszName;
        bool bWide;
        bool bSecond;
    };
    for (const Case& c : {Case{"8 bytes wide", false, false}, Case{"16 bytes wide, second frame", true, true}}) {
        SCOPED_TRACE(c.pszName);
        const int nBlockBytes = c.bWide ? 16 : 8;
        CMovieFrames frames(c.bWide ? 8 : 4, 2, true);
        std::vector<BYTE> display(80 * 20, 0);
        // The 80 × 20 display is larger than the 64 × 16 or 32 × 16 bytes of the frame, so a run
        // that goes on too far shows up as non-zero bytes beside or below it.
        frames.state.display = MovieDisplay{display.data(), 80, (DWORD)display.size(), 0, 4, nullptr};
        // Row 1 of the frame: blocks 0 and 1 (one strip) and 3.
        const MovieStreams streams = TestMovieWrite("mask 1 1 0 1\n");
        CExactStream mask(streams.mask);
        const auto report = c.bWide ? MovieShowChangedBlocksWide(frames.state, 1, 0, 1, 4, 1, mask.Get(), 0, 0)
                                    : MovieShowChangedBlocks(frames.state, 0, 0, 1, 4, 1, mask.Get(), 0, 0);
        EXPECT_TRUE(report.Clean());
        for (int y = 0; y < 20; ++y)
            for (int x = 0; x < 80; ++x) {
                const int nBlock = x / nBlockBytes;
                const bool bMarked = y >= 8 && y < 16 && (nBlock == 0 || nBlock == 1 || nBlock == 3);
                // The frame is read only for marked blocks. Display columns and lines beyond the
                // frame take the 0, so Pixel() is not called with a position outside it.
                const unsigned nExpected = bMarked ? frames.Pixel(c.bSecond, x, y) : 0;
                ASSERT_EQ(display[(size_t)(y * 80 + x)], nExpected) << x << "," << y;
            }
    }
}

TEST(MovieDecoder, ShowRectCopiesFieldsAndTranslations)
{
    CMovieFrames frames(8, 4, true); // 64 × 32: two 32-pixel fields side by side
    std::vector<BYTE> display(100 * 80, 0);
    frames.state.display = MovieDisplay{display.data(), 100, (DWORD)display.size(), 0, 4, nullptr};
    struct Case {
        const char* pszName;
        DWORD nSourceX, nSourceY, nFlags;
        int nDisplayX, nDisplayY, nLineStep; // where source (x, y) lands
    };
    const Case aCases[] = {
        {"plain", 4, 2, 0, 10 + 4, 5 + 2, 1},
        {"first field", 4, 2, 2, 10 + 4, 5 + 4, 2},
        {"second field moves left, one line lower", 36, 2, 1, 10 + 36 - 32, 5 + 4 + 1, 2},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        std::fill(display.begin(), display.end(), 0);
        EXPECT_TRUE(MovieShowRect(frames.state, frames.Current(), 64 * 32, 64, c.nSourceX, c.nSourceY, 12, 6, 10, 5,
                                  c.nFlags)
                        .Clean());
        int nCopied = 0;
        for (int j = 0; j < 6; ++j)
            for (int i = 0; i < 12; ++i) {
                ASSERT_EQ(display[(size_t)((c.nDisplayY + j * c.nLineStep) * 100 + c.nDisplayX + i)],
                          frames.Pixel(false, (int)c.nSourceX + i, (int)c.nSourceY + j));
                ++nCopied;
            }
        size_t nNonZero = 0;
        for (BYTE b : display)
            nNonZero += b != 0;
        // The patterns in these cases sum to 54 to 196 or to 278 to 420 before reduction, so none
        // of the 72 copied bytes is zero. They already account for 72 non-zero bytes, and one more
        // anywhere else exceeds the limit.
        EXPECT_LE(nNonZero, (size_t)nCopied); // nothing outside the rectangle
    }
    // Translated: each index becomes its 16-bit entry; display x counts pixels.
    for (int i = 0; i < 256; ++i)
        frames.state.aTranslation[i] = (WORD)(0x1000 + i);
    std::fill(display.begin(), display.end(), 0);
    EXPECT_TRUE(MovieShowRectTranslated(frames.state, frames.Current(), 64 * 32, 64, 0, 0, 4, 2, 3, 1, 0).Clean());
    for (int j = 0; j < 2; ++j)
        for (int i = 0; i < 4; ++i) {
            // The pitch stays in bytes while x is doubled for the 16-bit pixels: the first pixel
            // at (3, 1) is at 100 + 6 = 106, low byte first.
            const size_t n = (size_t)((1 + j) * 100 + 2 * (3 + i));
            ASSERT_EQ(display[n] | (display[n + 1] << 8), 0x1000 + (int)frames.Pixel(false, i, j));
        }
    // A rectangle past the display or the source is refused whole.
    std::fill(display.begin(), display.end(), 0);
    EXPECT_EQ(MovieShowRect(frames.state, frames.Current(), 64 * 32, 64, 0, 0, 64, 32, 50, 0, 0).nRefused, 1u);
    EXPECT_EQ(MovieShowRect(frames.state, frames.Current(), 64 * 32, 64, 0, 30, 8, 4, 0, 0, 0).nRefused, 1u);
    EXPECT_EQ(MovieShowRect(frames.state, frames.Current(), 64 * 32, 64, 0, 0, 8, 4, 0, 79, 0).nRefused, 1u);
    for (BYTE b : display)
        ASSERT_EQ(b, 0);
}

TEST(MovieDecoder, PaletteChangesAndRanges)
{
    CMovieFrames frames(1, 1, false);
    // Filling with 9 makes an entry that was not named recognisable. Entries 1 and 16 are checked
    // for this, next to the changed 0 and 15, and 255 covers the last three bytes of the palette.
    std::memset(frames.state.aPalette, 9, sizeof(frames.state.aPalette));
    const MovieStreams streams = TestMovieWrite("colour 0 1 2 3\ncolour 9 4 5 6\ncolour 15 7 8 9\ncolour 255 10 11 12\n");
    CExactStream changes(streams.palette);
    EXPECT_TRUE(MovieApplyPaletteChanges(frames.state, changes.Get()).Clean());
    struct Entry {
        int e;
        BYTE r, g, b;
    };
    for (const Entry& x : {Entry{0, 1, 2, 3}, Entry{1, 9, 9, 9}, Entry{9, 4, 5, 6}, Entry{15, 7, 8, 9},
                           Entry{16, 9, 9, 9}, Entry{255, 10, 11, 12}}) {
        EXPECT_EQ(frames.state.aPalette[3 * x.e], x.r) << "entry " << x.e;
        EXPECT_EQ(frames.state.aPalette[3 * x.e + 1], x.g) << "entry " << x.e;
        EXPECT_EQ(frames.state.aPalette[3 * x.e + 2], x.b) << "entry " << x.e;
    }
    // Cut short inside the last colour: stopped, and nothing read past the end.
    Bytes cut = streams.palette;
    // The missing byte is the blue of entry 255, the last colour. The exact-sized copy ends right
    // there, so reading a full three bytes would leave the allocation.
    cut.pop_back();
    CExactStream short_(cut);
    EXPECT_TRUE(MovieApplyPaletteChanges(frames.state, short_.Get()).bStopped);

    // The default callback writes the display's colours, cut at entry 255.
    struct Range {
        const char* pszName;
        int nFirst, nCount, nWritten;
    };
    // The range is cut at the end of the palette: from 250 only entries 250 to 255 exist, so 10
    // becomes 6. A start of 256 and a count of 0 both write nothing.
    for (const Range& r : {Range{"250 and 10 write 6", 250, 10, 6}, Range{"whole", 0, 256, 256},
                           Range{"first 256 writes none", 256, 4, 0}, Range{"count 0", 3, 0, 0}}) {
        SCOPED_TRACE(r.pszName);
        // The 16 extra bytes lie after entry 255 and must stay zero, so a range that is not cut is
        // caught even where only one entry too many is written.
        std::vector<BYTE> colours(MOVIEDECODER_PALETTE_BYTES + 16, 0);
        frames.state.display.pColours = colours.data();
        frames.state.pfnPalette(frames.state, frames.state.aPalette, r.nFirst, r.nCount);
        // Every palette entry is non-zero: an entry that matches was written.
        int nWritten = 0;
        for (int e = 0; e < 256; ++e) {
            const bool bWritten = std::memcmp(&colours[(size_t)(3 * e)], &frames.state.aPalette[3 * e], 3) == 0;
            nWritten += bWritten;
            EXPECT_EQ(bWritten, e >= r.nFirst && e < r.nFirst + r.nWritten) << "entry " << e;
        }
        EXPECT_EQ(nWritten, r.nWritten);
        for (size_t i = MOVIEDECODER_PALETTE_BYTES; i < colours.size(); ++i)
            ASSERT_EQ(colours[i], 0);
    }
}

// Every fault the writer makes: the frames' guard bytes stay, the streams are read only
// inside their exact-sized copies, and the report names the fault.
TEST(MovieDecoder, RefusesEveryWriterFault)
{
    struct Case {
        const char* pszName;
        const char* pszText;
        int nWidth, nHeight; // blocks decoded
        bool bStopped;
        DWORD nRefused;
    };
    // Two kinds of outcome are told apart. Data, map or vectors running out, or a skip past the
    // end, stops the pass, since nothing after that point can be placed. An offset outside the
    // frame costs only that block: it is counted and decoding goes on.
    const Case aBlockCases[] = {
        {"short-data", "fault short-data\nblock 14 c65\nblock 11 c66*64\n", 2, 1, true, 0},
        {"short-data, 16-bit", "fault short-data\ndepth 16\nblock 14 c65\nblock 12 c66*16\n", 2, 1, true, 0},
        {"offset-outside", "fault offset-outside\nblock 14 c65\nblock 14 c66\n", 2, 1, false, 1},
        {"offset-outside, 16-bit", "fault offset-outside\ndepth 16\nblock 14 c65\nblock 14 c66\n", 2, 1, false, 1},
        {"skip-past-end", "fault skip-past-end\nblock 14 c65\nblock 14 c66\nblock 14 c67\nblock 14 c68\n", 4, 1,
         true, 0},
        {"k-outside", "fault k-outside\ndepth 16\nblock 2 0\nblock 14 c66\n", 2, 1, true, 0},
        {"map shorter than the frame", "block 14 c65\nblock 14 c66\n", 4, 2, true, 0},
    };
    for (const Case& c : aBlockCases) {
        for (TestMovieForm form : {TestMovieForm::Full, TestMovieForm::Half}) {
            const bool b16 = std::string(c.pszText).find("depth 16") != std::string::npos;
            // The half-height decoder reads 8-bit streams, so a 16-bit case runs once, with its
            // own decoder chosen below, and is passed over in the second round.
            if (b16 && form == TestMovieForm::Half)
                continue;
            SCOPED_TRACE(std::string(c.pszName) + (form == TestMovieForm::Half ? ", half" : ""));
            // The frame is one block row high, yet the last case asks for two. Its map covers just
            // the first two blocks, so the pass has to stop within row 0.
            CMovieFrames frames(4, 1, false, b16 ? 2 : 1);
            const MovieStreams streams = TestMovieWrite(c.pszText);
            const MovieDecodeReport report =
                TestMovieDecode(b16 ? TestMovieForm::Colour16 : form, frames, streams, 0, 0, c.nWidth, c.nHeight);
            EXPECT_EQ(report.bStopped == TRUE, c.bStopped);
            EXPECT_EQ(report.nRefused, c.nRefused);
            // A reason is given for a refused block as well as for a stopped pass.
            EXPECT_NE(report.pszReason, nullptr);
            EXPECT_TRUE(frames.GuardsIntact());
        }
    }
    // The composer's and the changed-block copy's faults.
    CMovieFrames frames(2, 1, true);
    std::vector<BYTE> display(16 * 8, 0);
    frames.state.display = MovieDisplay{display.data(), 16, (DWORD)display.size(), 0, 4, nullptr};
    // Word 5 is an offset of 5 - 0x4000 = -16379 pixels, outside the frame. Word 0 beside it is a
    // normal raw block, so exactly one refusal is expected.
    const MovieStreams outside = TestMovieWrite("fault offset-outside\nword 5 0\nraw 1*64\n");
    CExactStream outsideMap(outside.ComposerStream());
    const MovieDecodeReport composed = MovieComposeBlocks(frames.state, outsideMap.Get(), 0, 0, 2, 1);
    EXPECT_EQ(composed.nRefused, 1u);
    EXPECT_NE(composed.pszReason, nullptr);

    const MovieStreams shortMask = TestMovieWrite("fault short-mask\nmask 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1\nmask 1\n"
                                                "word 0 0x4000*15\nraw 1*64\n");
    // Two bytes are one mask word, and one word holds at most fifteen bits. The sixteenth mark
    // from the text is therefore missing, which the checks below depend on.
    ASSERT_EQ(shortMask.mask.size(), 2u);
    CExactStream mask(shortMask.mask), map(shortMask.words), data(shortMask.raw);
    // Sixteen blocks, fifteen bits: the pass ends at the sixteenth.
    CMovieFrames wideFrame(16, 1, false);
    std::vector<BYTE> wideDisplay(128 * 8, 0);
    wideFrame.state.display = MovieDisplay{wideDisplay.data(), 128, (DWORD)wideDisplay.size(), 0, 4, nullptr};
    // The elements of the list are evaluated from left to right, so the frame is composed before
    // it is shown. Both calls read the same short mask.
    for (const MovieDecodeReport& report :
         {MovieComposeBlocksMasked(wideFrame.state, mask.Get(), map.Get(), data.Get(), 0, 0, 16, 1),
          MovieShowChangedBlocks(wideFrame.state, 0, 0, 0, 16, 1, mask.Get(), 0, 0)}) {
        EXPECT_TRUE(report.bStopped);
        ASSERT_NE(report.pszReason, nullptr);
        // The map has a word for each of the sixteen blocks, so a reason that names anything but
        // the mask would point to the wrong stream.
        EXPECT_NE(std::string(report.pszReason).find("mask"), std::string::npos);
    }
    const MovieStreams rawShort = TestMovieWrite("word 0 0\nraw 1*64\n");
    CExactStream rawShortMap(rawShort.ComposerStream());
    // Both words ask for a raw block but there are pixels for only one, so the pass stops at the
    // second block.
    EXPECT_TRUE(MovieComposeBlocks(frames.state, rawShortMap.Get(), 0, 0, 2, 1).bStopped);
    EXPECT_TRUE(frames.GuardsIntact());
    EXPECT_TRUE(wideFrame.GuardsIntact());
}

TEST(MovieDecoder, RandomFramesStayInsideTheirBuffers)
{
    // Frames of every opcode from the writer, decoded over several frame sizes: no fault on
    // the frame they were made for, guards intact on the smaller ones.
    for (int nDepth : {8, 16}) {
        SCOPED_TRACE(nDepth);
        const MovieStreams streams = fixtures::WriteRandomMovieFrame(10, 8, nDepth, 7);
        ASSERT_EQ(streams.nBlocks, 80);
        CMovieFrames frames(10, 8, true, nDepth / 8);
        const MovieDecodeReport report =
            TestMovieDecode(nDepth == 16 ? TestMovieForm::Colour16 : TestMovieForm::Full, frames, streams, 0, 0, 10, 8);
        EXPECT_TRUE(report.Clean()) << (report.pszReason ? report.pszReason : "");
        // The decoder is still asked for 10 × 8 blocks, in a frame of 4 × 2. The report is ignored
        // because refusals are expected; what counts is that the guards survive.
        CMovieFrames small(4, 2, true, nDepth / 8);
        TestMovieDecode(nDepth == 16 ? TestMovieForm::Colour16 : TestMovieForm::Full, small, streams, 0, 0, 10, 8);
        EXPECT_TRUE(small.GuardsIntact());
        if (nDepth == 8) {
            CMovieFrames half(10, 8, true);
            // The 10 × 8 frame holds twice the lines that half-height output fills. The stream was
            // written for full height, so only the guards are checked here and not the report.
            TestMovieDecode(TestMovieForm::Half, half, streams, 0, 0, 10, 8);
            EXPECT_TRUE(half.GuardsIntact());
        }
    }
}
