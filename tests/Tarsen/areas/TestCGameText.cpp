// Floating text: how long it stays, how it fades and where it is kept inside the view.
#include <gtest/gtest.h>

#include "Tarsen/areas/CGameText.h"
#include "support/TestWorld.h"

TEST(CGameText, StaysByLinesAndLength)
{
    struct Case {
        const char* pszName;
        int nLines;
        WORD nSpeed;
        int nLength;
        DWORD nTicks;
    };
    const Case aCases[] = {
        {"one line at speed 3 is raised", 1, 3, 20, 65},
        {"eight lines at speed 3", 8, 3, 200, 120},
        {"three lines at speed 3 is exactly the shortest", 3, 3, 60, 45},
        {"a long text", 2, 3, 300, 500},
        {"255 characters is not long", 8, 3, 255, 120},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        EXPECT_EQ(CGameText::DisplayTicks(c.nLines, c.nSpeed, c.nLength), c.nTicks);
    }
}

TEST(CGameText, FadesOverItsLastTicksThenGoes)
{
    CTestWorld world;
    CGameArea* pArea = world.AddArea("AR0100", 2000, 1500, true);
    CGameText* pText = new CGameText(pArea, {300, 300}, 3, 30, "Hello   ", -1);
    ASSERT_NE(pText->GetId(), -1);
    const LONG nId = pText->GetId();
    EXPECT_EQ(pText->m_sText, CString("Hello")); // trailing blanks trimmed
    EXPECT_EQ(pText->m_nRemaining, 65u);
    for (int i = 0; i < 35; ++i)
        pText->AIUpdate();
    EXPECT_EQ(pText->m_nRemaining, 30u);
    EXPECT_EQ(pText->m_rgbText, 0xFFFFFFu);
    pText->AIUpdate(); // 29 left: the fade begins
    EXPECT_EQ(pText->m_rgbText, 0x010101u * (29 * 155 / 30 + 100));
    for (int i = 0; i < 29; ++i)
        pText->AIUpdate();
    EXPECT_EQ(pText->m_rgbText, 0x646464u); // grey 100 at the end
    pText->AIUpdate(); // none left: it removes itself
    EXPECT_EQ(world.Get(nId), nullptr);
    world.ExpectNoHolds();
}

TEST(CGameText, LongTextStaysFiveHundredTicks)
{
    CTestWorld world;
    CGameArea* pArea = world.AddArea("AR0100", 2000, 1500, true);
    CGameText* pText = new CGameText(pArea, {300, 300}, 3, 5, CString(std::string(300, 'a').c_str()), -1);
    ASSERT_NE(pText->GetId(), -1);
    EXPECT_EQ(pText->m_nRemaining, 500u);
}

TEST(CGameText, ClampsIntoTheView)
{
    CTestWorld world;
    CGameArea* pArea = world.AddArea("AR0100", 2000, 1500, true);
    CGameText* pText = new CGameText(pArea, {10, 300}, 3, 5, "Hello", -1);
    ASSERT_NE(pText->GetId(), -1);
    const SIZE half = pText->GetHalfBox();
    pText->ClampToViewport({0, 0, 1000, 800});
    EXPECT_EQ(pText->m_pos.x, half.cx);
    pText->m_pos = {995, 900};
    pText->ClampToViewport({0, 0, 1000, 800});
    EXPECT_EQ(pText->m_pos.x, 1000 - half.cx);
    EXPECT_EQ(pText->m_pos.y, 800 - half.cy);
}
