// Geometry tables: the frame geometry of a cell set, kept after the last release.
#include <gtest/gtest.h>

#include "sarnic/res/CResBAH.h"
#include "sarnic/app/CSarnic.h"
#include "support/ImageFixture.h"
#include "fixtures/ImageWriter.h"

namespace {

// Two frames and two cycles. Cycle 0 lists frame 1 before frame 0, so an index within a cycle
// cannot be mistaken for a frame number. The single entry of cycle 1, 0xFFFF, stands for no frame.
fixtures::BamLayout Geometry()
{
    fixtures::BamLayout layout;
    layout.sSignature = "BAH ";
    layout.aFrames = {{10, 20, 5, 18, {}, true}, {7, 3, -2, 1, {}, true}};
    layout.aCycles = {{1, 0}, {0xFFFF}};
    return layout;
}

class CResBAHTest : public CImageFixture {};

} // namespace

TEST_F(CResBAHTest, GeometryStaysAfterTheLastRelease)
{
    AddFile("SHAPE.BAH", fixtures::WriteBam(Geometry()));
    Load();
    CResBAH* pBah = Get<CResBAH>("SHAPE", SARNIC_RESTYPE_BAH);
    ASSERT_NE(pBah->Demand(), nullptr);
    pBah->Release();
    // Even after this dump, which leaves the object unparsed, the cycle count and frames must
    // still be available.
    pBah->Dump(TRUE);
    EXPECT_FALSE(pBah->IsParsed());
    EXPECT_EQ(pBah->GetCycleCount(), 2);
    struct Case { const char* pszName; int nCycle, nFrame; BOOL bDouble; int nWidth, nHeight, nCenterX, nCenterY; };
    // Cycle 0, entry 1 leads to frame 0, which is 10 by 20 with its centre at 5, 18. Doubling
    // applies to the centre as well as the size, giving 20, 40, 10 and 36. A width of -1 marks the
    // cases that expect null, among them indices past the tables.
    const Case aCases[] = {
        {"first entry", 0, 0, FALSE, 7, 3, -2, 1},
        {"second entry", 0, 1, FALSE, 10, 20, 5, 18},
        {"doubled", 0, 1, TRUE, 20, 40, 10, 36},
        {"no-frame entry", 1, 0, FALSE, -1, 0, 0, 0},
        {"frame past its cycle", 1, 1, FALSE, -1, 0, 0, 0},
        {"cycle past the table", 5, 0, TRUE, -1, 0, 0, 0},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        const CCellFrame* pFrame = pBah->GetFrame(c.nCycle, c.nFrame, c.bDouble);
        if (c.nWidth < 0) {
            EXPECT_EQ(pFrame, nullptr);
            continue;
        }
        ASSERT_NE(pFrame, nullptr);
        EXPECT_EQ(pFrame->nWidth, c.nWidth);
        EXPECT_EQ(pFrame->nHeight, c.nHeight);
        EXPECT_EQ(pFrame->nCenterX, c.nCenterX);
        EXPECT_EQ(pFrame->nCenterY, c.nCenterY);
    }
    // The kept geometry goes away through this call, not through a release or a dump.
    pBah->ClearTables();
    EXPECT_EQ(pBah->GetFrame(0, 0, FALSE), nullptr);
}

// Three ways to be refused: a BAM signature under the BAH type, a cycle reaching past the lookup
// table, and a lookup entry naming a frame that does not exist. A refused Demand is not counted,
// so no Release follows it.
TEST_F(CResBAHTest, DamagedTablesDemandAsMissing)
{
    fixtures::BamLayout cells = Geometry();
    cells.sSignature = "BAM ";
    fixtures::BamLayout past = Geometry();
    past.fault = fixtures::BamFault::CyclePastLookup;
    fixtures::BamLayout lookup = Geometry();
    lookup.fault = fixtures::BamFault::LookupPastFrames;
    AddFile("CELLS.BAH", fixtures::WriteBam(cells));
    AddFile("PAST.BAH", fixtures::WriteBam(past));
    AddFile("LOOKUP.BAH", fixtures::WriteBam(lookup));
    Load();
    for (const char* pszName : {"CELLS", "PAST", "LOOKUP"}) {
        SCOPED_TRACE(pszName);
        CResBAH* pBah = Get<CResBAH>(pszName, SARNIC_RESTYPE_BAH);
        EXPECT_EQ(pBah->Demand(), nullptr);
        EXPECT_EQ(pBah->GetDemands(), 0);
        EXPECT_EQ(pBah->GetFrame(0, 0, FALSE), nullptr);
    }
}
