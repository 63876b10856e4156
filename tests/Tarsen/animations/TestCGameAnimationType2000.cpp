// The armed monsters of 0x2xxx against their whole member table, read from the lines G of
// MonsterFamilyTables.txt: every figure digit, whatever the low byte.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "Tarsen/animations/CGameAnimationType2000.h"
#include "support/AnimationFixture.h"
#include "support/MonsterTables.h"

#ifdef VKR2_SOURCE_DIR

namespace {

// The table writes a dash for an empty name, so "-" becomes an empty CString before it is compared
// with a member of the figure.
CString FigureText(const std::string& s)
{
    return s == "-" ? CString() : CString(s.c_str());
}

} // namespace

class CGameAnimationType2000Test : public CAnimationFixture {};

TEST_F(CGameAnimationType2000Test, FiguresFollowTheTable)
{
    Load();
    const auto aLines = MonsterTableLines::Read('G');
    ASSERT_EQ(aLines.size(), 5u);
    const BYTE aColors[7] = {0, 1, 2, 3, 4, 5, 6};
    // All 16 figure digits are tried, though the table has only five lines. A "*" line is taken
    // only while nothing has been chosen, and a line with the exact digit replaces whatever was
    // chosen. The result is therefore the same wherever "*" stands among the lines.
    for (int n = 0; n < 16; ++n) {
        const std::vector<std::string>* pLine = nullptr;
        for (const auto& w : aLines)
            if (w[0] == "*" ? pLine == nullptr : MonsterTableLines::Hex(w[0]) == n)
                pLine = &w;
        ASSERT_NE(pLine, nullptr);
        const std::vector<std::string>& w = *pLine;
        for (WORD nLow : {0x00, 0x01, 0x5A, 0xFF}) {
            // The shift binds tighter than the ORs: digit 10 with low byte 0x5A gives 0x2A00 |
            // 0x5A, so 0x2A5A.
            const WORD nId = (WORD)(0x2000 | n << 8 | nLow);
            SCOPED_TRACE(::testing::Message() << std::hex << nId);
            std::unique_ptr<CGameAnimationType> p(CGameAnimationType::Create(nId, aColors, 0));
            auto* pFigure = dynamic_cast<CGameAnimationType2000*>(p.get());
            ASSERT_NE(pFigure, nullptr);
            EXPECT_EQ(pFigure->m_prefix, FigureText(w[1]));
            EXPECT_EQ(p->GetMoveScale(), MonsterTableLines::Int(w[2]));
            EXPECT_EQ(p->GetMoveScaleDefault(), MonsterTableLines::Int(w[2]));
            EXPECT_EQ(p->GetFootstepInterval(), MonsterTableLines::Int(w[3]));
            EXPECT_EQ(pFigure->m_weaponCodes[0], FigureText(w[4]));
            EXPECT_EQ(pFigure->m_weaponCodes[1], FigureText(w[5]));
            EXPECT_EQ(p->IsFalseColored() != FALSE, w[6] == "1");
            EXPECT_EQ(p->IsChild() != FALSE, w[7] == "1");
            // A second attack takes the shot's place: the shot plays as Ready.
            EXPECT_EQ(p->SetSequence(CGameAnimationType::SEQ_SHOOT) == CGameAnimationType::SEQ_READY, w[8] == "1");
            EXPECT_EQ(p->GetBoundingBox()->right, MonsterTableLines::Int(w[9]));
            EXPECT_EQ(p->GetPersonalSpace(), MonsterTableLines::Int(w[10]));
            EXPECT_EQ(p->GetFallSound(), CString(w[11].c_str()));
            // Only a "1" is checked, as a silent step on terrain 1. For another value the test
            // makes no claim about the step sound.
            if (w[12] == "1")
                EXPECT_TRUE(p->GetWalkingSound(1).IsEmpty());
            CString sName;
            // The range name is the one value here that depends on the low byte: the table's name
            // for 0x00, an empty string for 0x01, 0x5A and 0xFF.
            EXPECT_EQ(p->GetRangeResRef(sName, 0), nLow == 0 ? FigureText(w[13]) : CString());
        }
    }
}

#endif
