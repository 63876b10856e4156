// The older 0x7000 groups against their whole member table, read from the lines M of
// MonsterFamilyTables.txt: every member digit of every group, whatever its middle digit.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>

#include "Tarsen/animations/CGameAnimationType7000A.h"
#include "Tarsen/animations/CGameAnimationType7000B.h"
#include "support/AnimationFixture.h"
#include "support/MonsterTables.h"

#ifdef VKR2_SOURCE_DIR

namespace {

// Builds animations through CGameAnimationType::Create and holds their answers against rows of
// text fields. SetUp reads the rows and registers the palette bitmaps they name, and Load follows
// once those resources exist. The test then indexes the rows by group and member digit and walks
// the 256 pairs. A pair without a row must belong to CGameAnimationType7000A; a pair with one must
// yield a CGameAnimationType7000B whose values equal the fields.
const BYTE OLDER_GROUP_COLORS[7] = {10, 11, 12, 13, 14, 15, 16};

// The table writes "-" where a member has no text, while the animation answers with an empty
// CString, so the dash is mapped before comparing.
CString OlderGroupText(const std::string& s)
{
    return s == "-" ? CString() : CString(s.c_str());
}

} // namespace

class CGameAnimationType7000BTest : public CAnimationFixture {
protected:
    // A fatal failure here keeps the test body from running, so an empty table cannot pass as a
    // loop with nothing to check.
    void SetUp() override
    {
        CAnimationFixture::SetUp();
        m_aLines = MonsterTableLines::Read('M');
        ASSERT_FALSE(m_aLines.empty());
        // Several lines may name the same palette; the set registers each name once.
        std::set<std::string> asPalettes;
        for (const auto& w : m_aLines)
            if (w[13] != "-")
                asPalettes.insert(w[13]);
        for (const std::string& sName : asPalettes) {
            fixtures::BmpLayout layout;
            // One pixel is enough, since the test compares the bitmap's name and not its picture.
            layout.grid = fixtures::PixelGrid{1, 1, 1, {0}};
            layout.aPalette = fixtures::RampPalette();
            ASSERT_TRUE(m_world.Resources().Add(sName + ".BMP", fixtures::WriteBmp(layout)));
        }
        // The bitmaps have to be registered before this call, so it stays last.
        Load();
    }
    // The index in the test points into this vector, so it must not grow or be reassigned after
    // SetUp.
    std::vector<std::vector<std::string>> m_aLines;
};

TEST_F(CGameAnimationType7000BTest, MembersFollowTheTable)
{
    // (group, member digit) -> its line; "xx" names every digit.
    std::map<std::pair<int, int>, const std::vector<std::string>*> aNamed;
    // A later line replaces an earlier one for the same pair, so a line for a single digit
    // overrides an "xx" line only when it comes after it.
    for (const auto& w : m_aLines) {
        const int n = MonsterTableLines::Hex(w[0]);
        if (w[1] == "xx")
            for (int d = 0; d < 16; ++d)
                aNamed[{n, d}] = &w;
        else
            aNamed[{n, MonsterTableLines::Hex(w[1])}] = &w;
    }
    // The two classes must split the pairs without gap or overlap. With group 3 and digit 5 the id
    // asked about is 0x7305.
    for (int n = 0; n < 16; ++n)
        for (int d = 0; d < 16; ++d) {
            const auto it = aNamed.find({n, d});
            // Every digit the older class draws is in its table, and no other.
            EXPECT_EQ(!CGameAnimationType7000A::IsType((WORD)(0x7000 | n << 8 | d)), it != aNamed.end())
                << std::hex << n << " " << d;
            if (it == aNamed.end())
                continue;
            const std::vector<std::string>& w = *it->second;
            // The middle digit must not matter: group 3 and digit 5 give 0x7305, 0x7375 and
            // 0x73F5, all held against the same line.
            for (int x : {0x0, 0x7, 0xF}) {
                const WORD nId = (WORD)(0x7000 | n << 8 | x << 4 | d);
                SCOPED_TRACE(::testing::Message() << std::hex << nId);
                std::unique_ptr<CGameAnimationType> p(CGameAnimationType::Create(nId, OLDER_GROUP_COLORS, 0));
                // The cast proves that Create chose this class. It yields null for another one,
                // and the assertion then leaves the test before pB is used.
                auto* pB = dynamic_cast<CGameAnimationType7000B*>(p.get());
                ASSERT_NE(pB, nullptr);
                EXPECT_EQ(pB->m_prefix, CString(w[2].c_str()));
                // One field serves both the current and the default scale, as a new animation has
                // not had its scale changed.
                EXPECT_EQ(p->GetMoveScale(), MonsterTableLines::Int(w[3]));
                EXPECT_EQ(p->GetMoveScaleDefault(), MonsterTableLines::Int(w[3]));
                EXPECT_EQ(p->GetBoundingBox()->right, MonsterTableLines::Int(w[4]));
                EXPECT_EQ(p->GetPersonalSpace(), MonsterTableLines::Int(w[5]));
                EXPECT_EQ(p->GetFallSound(), OlderGroupText(w[6]));
                EXPECT_EQ(p->GetBloodColor(), MonsterTableLines::Int(w[7]));
                EXPECT_EQ(p->GetGoreColor(), MonsterTableLines::Int(w[8]));
                EXPECT_EQ(p->GetFootstepInterval(), MonsterTableLines::Int(w[9]));
                // BOOL is an integer, so it is reduced to true or false before it meets the result
                // of the text comparison.
                EXPECT_EQ(p->IsFalseColored() != FALSE, w[10] == "1");
                EXPECT_EQ(p->IsAffectedByLighting() != FALSE, w[11] == "1");
                EXPECT_EQ(pB->m_translucent != FALSE, w[12] == "1");
                EXPECT_EQ(pB->m_hasPaletteBitmap != FALSE, w[13] != "-");
                // The bitmap's name is read only when the flag is set; the line above has already
                // compared the flag with the dash.
                if (pB->m_hasPaletteBitmap)
                    EXPECT_EQ(pB->m_paletteBitmap.m_cResBitmap.GetResRef().FormatResRef(), OlderGroupText(w[13]));
            }
        }
}

#endif
