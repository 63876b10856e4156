// The wyverns and tanar'ri drawn in pieces (0x10xx and 0x11xx) against their whole member
// table, read from the lines P of MonsterFamilyTables.txt: every id of both groups.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "Tarsen/animations/CGameAnimationType1000B.h"
#include "support/AnimationFixture.h"
#include "support/MonsterTables.h"

#ifdef VKR2_SOURCE_DIR

class CGameAnimationType1000BTest : public CAnimationFixture {};

TEST_F(CGameAnimationType1000BTest, MembersFollowTheTable)
{
    Load();
    const auto aLines = MonsterTableLines::Read('P');
    ASSERT_EQ(aLines.size(), 3u);
    for (DWORD nId = 0x1000; nId <= 0x11FF; ++nId) {
        SCOPED_TRACE(::testing::Message() << std::hex << nId);
        // The line of the id's group that names its last digit, else the group's other line.
        const std::vector<std::string>* pLine = nullptr;
        for (const auto& w : aLines) {
            if (MonsterTableLines::Hex(w[0]) != (int)(nId >> 8))
                continue;
            if (w[1] == "*" ? pLine == nullptr : MonsterTableLines::Hex(w[1]) == (int)(nId & 0xF))
                pLine = &w;
        }
        ASSERT_NE(pLine, nullptr);
        const std::vector<std::string>& w = *pLine;
        std::unique_ptr<CGameAnimationType> p(CGameAnimationType::Create((WORD)nId, nullptr, 0));
        auto* pB = dynamic_cast<CGameAnimationType1000B*>(p.get());
        ASSERT_NE(pB, nullptr);
        EXPECT_EQ(pB->m_prefix, CString(w[2].c_str()));
        EXPECT_EQ(p->GetMoveScale(), MonsterTableLines::Int(w[3]));
        EXPECT_EQ(p->GetBoundingBox()->left, -MonsterTableLines::Int(w[4]));
        EXPECT_EQ(p->GetBoundingBox()->right, MonsterTableLines::Int(w[4]));
        EXPECT_EQ(p->GetBoundingBox()->top, -MonsterTableLines::Int(w[5]));
        EXPECT_EQ(p->GetBoundingBox()->bottom, MonsterTableLines::Int(w[5]));
        EXPECT_EQ(p->GetPersonalSpace(), MonsterTableLines::Int(w[6]));
        EXPECT_EQ(pB->m_pieceCount, MonsterTableLines::Int(w[7]));
        EXPECT_EQ(pB->m_useExtendCells != FALSE, w[8] == "1");
        EXPECT_EQ(pB->m_altAttackLayout != FALSE, w[9] == "1");
        EXPECT_EQ(p->GetPathSmooth(), MonsterTableLines::Int(w[10]));
        EXPECT_EQ(p->GetFootstepInterval(), MonsterTableLines::Int(w[11]));
        EXPECT_EQ(p->GetFallSound(), CString(w[12].c_str()));
        EXPECT_FALSE(p->IsFalseColored());
    }
}

#endif
