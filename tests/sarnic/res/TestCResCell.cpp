// Cell sets: frame geometry through the lookup table, run-length frames, copied tables and
// doubled frames in the video object's shared buffer.
#include <gtest/gtest.h>

#include <atomic>
#include <random>
#include <thread>
#include <vector>

#include "sarnic/res/CResCell.h"
#include "sarnic/app/CSarnic.h"
#include "support/ImageFixture.h"
#include "fixtures/ImageWriter.h"

namespace {

// Writes small cell sets with known pixels, loads them as resources and compares what the cell
// hands out with plain arrays computed here. Access follows one path: Demand brings in and parses
// the data, GetFrame finds a frame by cycle and position, GetFrameData gives its pixels, and
// Release ends the use. Doubled frames are built in a buffer of the video object that all cells
// share, so their pixels are checked before another frame is asked for. The doubling decoder is
// also run on its own against a slow reference.
constexpr BYTE TRANSPARENT = 7;

// A frame drawn as a diagonal band of transparent pixels over a gradient.
fixtures::BamFrame DrawFrame(int nWidth, int nHeight, int nCenterX, int nCenterY, bool bRunLength)
{
    fixtures::BamFrame frame{nWidth, nHeight, nCenterX, nCenterY, {}, bRunLength};
    // The gradient cannot collide with the transparent value 7: the lowest opaque pixel is at 1, 0
    // with 10 + 1 = 11. The centre has no influence on the pixels, which lets later tests draw
    // their reference with centre 0, 0.
    for (int y = 0; y < nHeight; ++y)
        for (int x = 0; x < nWidth; ++x)
            frame.aPixels.push_back((x + y) % 4 == 0 ? TRANSPARENT : (BYTE)(10 + x + 3 * y));
    return frame;
}

// The layout most tests share; their expected numbers rest on it. Frame 1 is plain and has a
// negative centre, the other two are run-length coded.
fixtures::BamLayout ThreeFrames()
{
    fixtures::BamLayout layout;
    layout.nTransparent = TRANSPARENT;
    layout.aPalette = fixtures::RampPalette();
    layout.aFrames = {DrawFrame(5, 4, 2, 3, true), DrawFrame(8, 2, -1, 0, false), DrawFrame(3, 6, 0, 6, true)};
    // The two cycles have 2 + 3 = 5 lookup entries. Frame 0 belongs to both, and 0xFFFF is an
    // entry without a frame.
    layout.aCycles = {{0, 1}, {2, 0xFFFF, 0}};
    return layout;
}

// The reference: every pixel of the plain frame as a 2 x 2 block.
std::vector<BYTE> DoubleReference(const std::vector<BYTE>& aPixels, int nWidth, int nHeight)
{
    // Twice the width times twice the height, hence the factor 4.
    std::vector<BYTE> out((size_t)nWidth * nHeight * 4);
    // Halving both coordinates finds the source pixel. With width 4, output pixel x 5, y 3 is at 3
    // * 8 + 5 = 29 and comes from 1 * 4 + 2 = 6.
    for (int y = 0; y < 2 * nHeight; ++y)
        for (int x = 0; x < 2 * nWidth; ++x)
            out[(size_t)y * 2 * nWidth + x] = aPixels[(size_t)(y / 2) * nWidth + x / 2];
    return out;
}

// Adds nothing to the image fixture; a type of its own gives these tests their own suite name.
class CResCellTest : public CImageFixture {};

} // namespace

TEST_F(CResCellTest, FrameGeometryThroughTheLookupTable)
{
    AddFile("CELLS.BAM", fixtures::WriteBam(ThreeFrames()));
    Load();
    CResCell* pCell = Get<CResCell>("CELLS", SARNIC_RESTYPE_BAM);
    ASSERT_NE(pCell->Demand(), nullptr);
    EXPECT_EQ(pCell->GetCycleCount(), 2);
    EXPECT_EQ(pCell->GetCycleFrames(1), 3);
    EXPECT_EQ(pCell->GetLookupCount(), 5u);
    EXPECT_EQ(pCell->GetPaletteColors(), 256);
    struct Case { const char* pszName; int nCycle, nFrame, nWidth, nHeight, nCenterX, nCenterY; };
    // A width of -1 marks a row where no frame may come back. Frame 2 of cycle 0 is such a row
    // although the lookup table has five entries: the position has to be checked against the
    // cycle's own length, not just against the table.
    const Case aCases[] = {
        {"first frame", 0, 0, 5, 4, 2, 3},
        {"plain frame", 0, 1, 8, 2, -1, 0},
        {"second cycle", 1, 0, 3, 6, 0, 6},
        {"no-frame entry", 1, 1, -1, 0, 0, 0},
        {"frame shared by cycles", 1, 2, 5, 4, 2, 3},
        {"frame past its cycle", 0, 2, -1, 0, 0, 0},
        {"cycle past the table", 2, 0, -1, 0, 0, 0},
        {"negative indices", -1, -1, -1, 0, 0, 0},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        const CCellFrame* pFrame = pCell->GetFrame(c.nCycle, c.nFrame, FALSE);
        if (c.nWidth < 0) {
            EXPECT_EQ(pFrame, nullptr);
            continue;
        }
        ASSERT_NE(pFrame, nullptr);
        EXPECT_EQ(pFrame->nWidth, c.nWidth);
        EXPECT_EQ(pFrame->nHeight, c.nHeight);
        EXPECT_EQ(pFrame->nCenterX, c.nCenterX);
        EXPECT_EQ(pFrame->nCenterY, c.nCenterY);
        // Doubling applies to the centre as well, sign included: -1 becomes -2.
        const CCellFrame* pDoubled = pCell->GetFrame(c.nCycle, c.nFrame, TRUE);
        ASSERT_NE(pDoubled, nullptr);
        EXPECT_EQ(pDoubled->nWidth, 2 * c.nWidth);
        EXPECT_EQ(pDoubled->nHeight, 2 * c.nHeight);
        EXPECT_EQ(pDoubled->nCenterX, 2 * c.nCenterX);
        EXPECT_EQ(pDoubled->nCenterY, 2 * c.nCenterY);
    }
    const CCellFrame* pPlain = pCell->GetFrame(0, 1, FALSE);
    EXPECT_FALSE(pCell->IsFrameCompressed(pPlain, FALSE));
    EXPECT_TRUE(pCell->IsFrameCompressed(pCell->GetFrame(0, 0, FALSE), FALSE));
    // Doubled pixels are handed out already expanded, so the run-length frame of the line before
    // counts as uncompressed here.
    EXPECT_FALSE(pCell->IsFrameCompressed(pCell->GetFrame(0, 0, FALSE), TRUE));
    const BYTE* pPixels = pCell->GetFrameData(pPlain, FALSE);
    ASSERT_NE(pPixels, nullptr);
    // 8 x 2 = 16 pixels, stored plain and therefore readable straight from the frame data.
    EXPECT_EQ(std::vector<BYTE>(pPixels, pPixels + 16), DrawFrame(8, 2, 0, 0, false).aPixels);
    pCell->Release();
}

TEST_F(CResCellTest, RunCrossingARowEndGoesOnInTheNextRow)
{
    // Row 0 ends in two transparent pixels and row 1 starts with three: one run of five.
    fixtures::BamLayout layout;
    layout.nTransparent = TRANSPARENT;
    layout.aPalette = fixtures::RampPalette();
    // The rows are 1 2 T T, then T T T 3, then 4 5 6 T, with T for the transparent value.
    fixtures::BamFrame frame{4, 3, 0, 0, {1, 2, TRANSPARENT, TRANSPARENT, TRANSPARENT, TRANSPARENT, TRANSPARENT, 3, 4, 5, 6, TRANSPARENT}, true};
    layout.aFrames = {frame};
    layout.aCycles = {{0}};
    fixtures::Bytes encoded = fixtures::EncodeRunLength(frame.aPixels, TRANSPARENT);
    // A run is stored as the transparent value and its length less one: five pixels give 7, 4 and
    // the single last one 7, 0. This check makes sure that the data really hold one run across the
    // row end. A decoder that dropped the rest of the run there would start row 1 with 3.
    EXPECT_EQ(encoded, (fixtures::Bytes{1, 2, TRANSPARENT, 4, 3, 4, 5, 6, TRANSPARENT, 0}));
    AddFile("RUN.BAM", fixtures::WriteBam(layout));
    Load();
    CResCell* pCell = Get<CResCell>("RUN", SARNIC_RESTYPE_BAM);
    ASSERT_NE(pCell->Demand(), nullptr);
    const BYTE* pDoubled = pCell->GetFrameData(pCell->GetFrame(0, 0, TRUE), TRUE);
    ASSERT_NE(pDoubled, nullptr);
    // 8 x 6 = 48 bytes, the 4 x 3 frame doubled.
    EXPECT_EQ(std::vector<BYTE>(pDoubled, pDoubled + 48), DoubleReference(frame.aPixels, 4, 3));
    pCell->Release();
}

TEST_F(CResCellTest, DoubledDecodingMatchesTheReference)
{
    // The fixed seed gives the same 40 images on every run, so a failing case number can be
    // reproduced.
    std::mt19937 random(1234);
    for (int nCase = 0; nCase < 40; ++nCase) {
        SCOPED_TRACE(nCase);
        int nWidth = 1 + (int)(random() % 40), nHeight = 1 + (int)(random() % 30);
        std::vector<BYTE> aPixels((size_t)nWidth * nHeight);
        // Long transparent stretches, so that runs of every length and over row ends occur.
        for (BYTE& nPixel : aPixels)
            nPixel = random() % 3 == 0 ? (BYTE)(random() % 256) : TRANSPARENT;
        // Cases 0, 4, 8 and so on go in as plain pixels, ten of the 40; the others are run-length
        // coded.
        bool bPlain = nCase % 4 == 0;
        fixtures::Bytes source = bPlain ? fixtures::Bytes(aPixels) : fixtures::EncodeRunLength(aPixels, TRANSPARENT);
        // Filled with 0xEE beforehand, so that pixels the decoder leaves out do not pass for
        // transparent ones.
        std::vector<BYTE> out((size_t)nWidth * nHeight * 4, 0xEE);
        ASSERT_TRUE(CResCell::DecodeDoubled(source.data(), source.size(), nWidth, nHeight, bPlain, TRANSPARENT, out.data()));
        EXPECT_EQ(out, DoubleReference(aPixels, nWidth, nHeight));
    }
    // Cut data leave the rest transparent and read nothing past their end; a short plain
    // frame is refused.
    std::vector<BYTE> aPixels(20, 9);
    std::vector<BYTE> out(80, 0xEE);
    // The buffer holds 20 bytes but the length passed is 5, which is just row 0 of the 5 x 4
    // frame.
    ASSERT_TRUE(CResCell::DecodeDoubled(aPixels.data(), 5, 5, 4, FALSE, TRANSPARENT, out.data()));
    // Row 0 becomes two output rows of ten 9s, bytes 0 to 19; the other 60 bytes have to be
    // transparent.
    std::vector<BYTE> want(80, TRANSPARENT);
    for (int x = 0; x < 10; ++x)
        want[(size_t)x] = want[(size_t)x + 10] = 9;
    EXPECT_EQ(out, want);
    // One byte short of the 20 that a plain 5 x 4 frame needs, which is enough for a refusal. The
    // run-length case above accepts far less.
    EXPECT_FALSE(CResCell::DecodeDoubled(aPixels.data(), 19, 5, 4, TRUE, TRANSPARENT, out.data()));
}

TEST_F(CResCellTest, CopiedTablesOutliveTheLastRelease)
{
    AddFile("CELLS.BAM", fixtures::WriteBam(ThreeFrames()));
    Load();
    struct Case { const char* pszName; BOOL bCopyTables; bool bKept; };
    const Case aCases[] = {{"copy tables", TRUE, true}, {"tables from a BAH", FALSE, false}};
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        CResCell* pCell = Get<CResCell>("CELLS", SARNIC_RESTYPE_BAM);
        // Set before Demand, because the tables are set up when the data are parsed.
        pCell->m_bCopyTables = c.bCopyTables;
        ASSERT_NE(pCell->Demand(), nullptr);
        pCell->Release();
        pCell->Dump(TRUE); // the data go as eviction would take them
        // Holds in both cases: even with copied tables the cell no longer counts as parsed and has
        // no palette, though its frame geometry may still be there.
        EXPECT_FALSE(pCell->IsParsed());
        EXPECT_EQ(pCell->GetPalette(), nullptr);
        // Position 0 of cycle 1 is frame 2, 3 x 6 pixels, hence the width 3 and the doubled height
        // 12 below.
        const CCellFrame* pFrame = pCell->GetFrame(1, 0, FALSE);
        EXPECT_EQ(pFrame != nullptr, c.bKept);
        if (pFrame != nullptr) {
            EXPECT_EQ(pFrame->nWidth, 3);
            EXPECT_EQ(pCell->GetFrame(1, 0, TRUE)->nHeight, 12);
        }
        EXPECT_EQ(pCell->GetFrameData(pFrame, FALSE), nullptr); // the pixels went with the data
        // Copied tables survive the dump, so they are cleared by hand before the object is given
        // back and the next case begins.
        pCell->ClearTables();
        Dimm().ReleaseResObject(pCell);
    }
}

TEST_F(CResCellTest, DoubledFrameIsBuiltOncePerFrame)
{
    AddFile("CELLS.BAM", fixtures::WriteBam(ThreeFrames()));
    // The same content under a second name: frame 0 of both cells is alike in number and size, so
    // telling the two apart takes the cell as well as the frame.
    AddFile("OTHER.BAM", fixtures::WriteBam(ThreeFrames()));
    Load();
    CResCell* pCell = Get<CResCell>("CELLS", SARNIC_RESTYPE_BAM);
    CResCell* pOther = Get<CResCell>("OTHER", SARNIC_RESTYPE_BAM);
    ASSERT_NE(pCell->Demand(), nullptr);
    ASSERT_NE(pOther->Demand(), nullptr);
    // The const is cast away to plant a mark in the shared buffer.
    BYTE* pFirst = (BYTE*)pCell->GetFrameData(pCell->GetFrame(0, 0, TRUE), TRUE);
    ASSERT_NE(pFirst, nullptr);
    EXPECT_EQ(pFirst, m_pApp->App().cVideo.m_doubleSizeData);
    pFirst[0] = 0xAB; // a rebuild would overwrite the mark
    EXPECT_EQ(pCell->GetFrameData(pCell->GetFrame(0, 0, TRUE), TRUE), pFirst);
    EXPECT_EQ(pFirst[0], 0xAB);
    // The same frame of another cell, or another frame, is built anew.
    const BYTE* pOtherData = pOther->GetFrameData(pOther->GetFrame(0, 0, TRUE), TRUE);
    ASSERT_NE(pOtherData, nullptr);
    EXPECT_EQ(pOtherData[0], TRANSPARENT); // the mark is gone: pixel 0, 0 of the band
    // Output x 2 comes from source x 1, which is 10 + 1 = 11.
    EXPECT_EQ(pOtherData[2], 11);
    const BYTE* pPlain = pCell->GetFrameData(pCell->GetFrame(0, 1, TRUE), TRUE);
    ASSERT_NE(pPlain, nullptr);
    // 16 x 4 = 64 bytes. The first cell is asked again after the other one has been built, now for
    // its plain frame.
    EXPECT_EQ(std::vector<BYTE>(pPlain, pPlain + 64), DoubleReference(DrawFrame(8, 2, 0, 0, false).aPixels, 8, 2));
    pCell->Release();
    pOther->Release();
}

TEST_F(CResCellTest, CompressedVariantReadsAsThePlainOne)
{
    // Wraps the finished file as a whole; it is then demanded under the same resource type as a
    // plain one.
    AddFile("PACKED.BAM", fixtures::CompressImage(fixtures::WriteBam(ThreeFrames())));
    Load();
    CResCell* pCell = Get<CResCell>("PACKED", SARNIC_RESTYPE_BAM);
    ASSERT_NE(pCell->Demand(), nullptr);
    const CCellFrame* pFrame = pCell->GetFrame(1, 0, TRUE);
    ASSERT_NE(pFrame, nullptr);
    const BYTE* pData = pCell->GetFrameData(pFrame, TRUE);
    ASSERT_NE(pData, nullptr);
    // Frame 2 doubled is 6 x 12 = 72 bytes. Its run-length coding lies inside the wrapped file, so
    // both layers have to be undone.
    EXPECT_EQ(std::vector<BYTE>(pData, pData + 72), DoubleReference(DrawFrame(3, 6, 0, 0, true).aPixels, 3, 6));
    pCell->Release();
}

TEST_F(CResCellTest, DamagedCellSetsDemandAsMissing)
{
    struct Case { const char* pszName; fixtures::Bytes data; };
    // Each call starts from a fresh layout, so a case carries its own fault and nothing from the
    // one before.
    auto withFault = [](fixtures::BamFault fault) {
        fixtures::BamLayout layout = ThreeFrames();
        layout.fault = fault;
        return fixtures::WriteBam(layout);
    };
    fixtures::BamLayout geometry = ThreeFrames();
    // The content is otherwise sound. The signature of a geometry table has to be refused when the
    // resource is demanded as a cell set.
    geometry.sSignature = "BAH ";
    fixtures::Bytes truncated = fixtures::WriteBam(ThreeFrames());
    truncated.resize(20);
    const Case aCases[] = {
        {"frame-table-past-end", withFault(fixtures::BamFault::FrameTablePastEnd)},
        {"cycle-past-lookup", withFault(fixtures::BamFault::CyclePastLookup)},
        {"lookup-past-frames", withFault(fixtures::BamFault::LookupPastFrames)},
        {"pixels-past-end", withFault(fixtures::BamFault::PixelsPastEnd)},
        {"geometry-table-signature", fixtures::WriteBam(geometry)},
        {"header-cut-short", truncated},
    };
    // Numbers the files BAD0 to BAD5. The second loop starts again from 0 and walks the table in
    // the same order, which ties each name to its case.
    int n = 0;
    for (const Case& c : aCases)
        AddFile("BAD" + std::to_string(n++) + ".BAM", c.data);
    Load();
    n = 0;
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        CResCell* pCell = Get<CResCell>(("BAD" + std::to_string(n++)).c_str(), SARNIC_RESTYPE_BAM);
        EXPECT_EQ(pCell->Demand(), nullptr);
        // A failed demand counts nothing, so no Release follows it.
        EXPECT_EQ(pCell->GetDemands(), 0);
        EXPECT_FALSE(pCell->IsParsed());
        // Asking an unparsed cell for a frame gives null, so a caller that overlooked the failed
        // demand gets no stale geometry.
        EXPECT_EQ(pCell->GetFrame(0, 0, FALSE), nullptr);
    }
}

TEST_F(CResCellTest, SeveralThreadsDemandOneCell)
{
    AddFile("CELLS.BAM", fixtures::WriteBam(ThreeFrames()));
    Load();
    CResCell* pCell = Get<CResCell>("CELLS", SARNIC_RESTYPE_BAM);
    // Both threads add to this counter, hence the atomic; it is judged after they have been
    // joined.
    std::atomic<int> nBad{0};
    auto worker = [&] {
        for (int n = 0; n < 300; ++n) {
            // A failed demand is skipped without a Release, since it took no reference.
            if (pCell->Demand() == nullptr) {
                ++nBad;
                continue;
            }
            // Undoubled pixels come from the cell's own data and do not pass through the shared
            // buffer for doubled frames.
            const CCellFrame* pFrame = pCell->GetFrame(1, 0, FALSE);
            if (pFrame == nullptr || pFrame->nWidth != 3 || pCell->GetFrameData(pFrame, FALSE) == nullptr)
                ++nBad;
            pCell->Release();
        }
    };
    std::thread first(worker), second(worker);
    first.join();
    second.join();
    EXPECT_EQ(nBad, 0);
    // All 600 demands are paired with their releases, so a lost update of the count would leave it
    // off zero.
    EXPECT_EQ(pCell->GetDemands(), 0);
}
