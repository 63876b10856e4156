// The sample's art: its fireball is seen at night, every character creation makes has a body
// that lies only dying, dead and asleep, and the wolf has one too.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "Tarsen/animations/CGameAnimationType.h"
#include "Tarsen/creatures/CGameSprite.h"
#include "Tarsen/objects/CGameObjectArray.h"
#include "Tarsen/screens/createchar/CScreenCreateChar.h"
#include "sarnic/video/CVidCell.h"
#include "sarnic/video/CVidPalette.h"
#include "support/FileBytes.h"
#include "support/OverrideFolder.h"
#include "support/TestPaths.h"
#include "support/TestWorld.h"
#include "support/VideoFixture.h"

// The fireball's burst, its ring and the patches it leaves blend in by their own brightness (the
// cells' brightness-weighted blend), so a dim frame all but vanishes over the town's dark night
// ground. Each of the sample's cells, drawn over that ground, shows its first frame and its
// brightest frame plainly.
TEST(VKR2, TheSampleFireballShowsOverTheNightGround)
{
    CVideoFixture video(32);
    ASSERT_TRUE(video.Ok());
    COverrideFolder folder = video.Override();
    const char* const apszCells[] = {"FirebaX", "FirebaR", "FirebaA"};
    for (const char* pszCell : apszCells)
        for (const char* pszType : {".BAM", ".BAH"}) {
            const std::string sFile = std::string(pszCell) + pszType;
            const std::string sData = ReadFileBytes(VKR2_BINARY_DIR + "/tests/sample/override/" + sFile);
            ASSERT_FALSE(sData.empty()) << sFile;
            ASSERT_TRUE(folder.Add(sFile, fixtures::Bytes(sData.begin(), sData.end())));
        }
    ASSERT_TRUE(folder.Load());
    const CVidPaletteFormat format = CVidPalette::GetScreenFormat(32);
    // The town's ground at night as the screen shows it (AR0100N under the night's light).
    const BYTE aGround[3] = {15, 19, 54};
    const DWORD dwGround = ((DWORD)aGround[0] << format.nRedShift) | ((DWORD)aGround[1] << format.nGreenShift) |
                           ((DWORD)aGround[2] << format.nBlueShift);
    const BOOL bTranslucent = g_bTranslucentBlts;
    g_bTranslucentBlts = TRUE;
    for (const char* pszCell : apszCells) {
        SCOPED_TRACE(pszCell);
        CVidCell cell(CResRef(pszCell), FALSE);
        ASSERT_TRUE(cell.SequenceSet(0));
        const int nFrames = cell.GetSequenceLength(0, FALSE);
        ASSERT_GT(nFrames, 0);
        // The brightest channel at the frame's centre, drawn over the ground.
        std::vector<int> aShown;
        for (int f = 0; f < nFrames; ++f) {
            ASSERT_TRUE(cell.FrameSet((SHORT)f));
            constexpr int SIDE = 128, PITCH = SIDE * 4;
            std::vector<DWORD> aBits((size_t)SIDE * SIDE, dwGround);
            ASSERT_TRUE(cell.FXRender((BYTE*)aBits.data(), PITCH, SIDE / 2, SIDE / 2, CVIDCELL_BLENDBRIGHT, 0));
            const DWORD dwShown = aBits[(size_t)(SIDE / 2) * SIDE + SIDE / 2];
            aShown.push_back(std::max({(int)(dwShown >> format.nRedShift) & 0xFF,
                                       (int)(dwShown >> format.nGreenShift) & 0xFF,
                                       (int)(dwShown >> format.nBlueShift) & 0xFF}));
        }
        EXPECT_GE(aShown.front(), 70) << "the first frame";
        EXPECT_GE(*std::max_element(aShown.begin(), aShown.end()), 180) << "the brightest frame";
    }
    g_bTranslucentBlts = bTranslucent;
}

// Every race, sex and class that character creation offers takes a character figure whose body
// the sample draws: the game finds the cell of its standing body in the sample, for the elf,
// half-elf, dwarf, halfling, gnome and half-orc as for the human.
TEST(VKR2, EveryCreatedCharacterHasABodyInTheSample)
{
    CTestWorld world;
    ASSERT_TRUE(world.UseSampleData());
    const char* const apszRaces[] = {"human", "elf", "half-elf", "dwarf", "halfling", "gnome", "half-orc"};
    for (BYTE nRace = 1; nRace <= 7; ++nRace)
        for (BYTE nGender = 1; nGender <= 2; ++nGender)
            for (BYTE nClass = 1; nClass <= 11; ++nClass) {
                SCOPED_TRACE(::testing::Message() << apszRaces[nRace - 1] << (nGender == 1 ? " man" : " woman")
                                                  << " of class " << (int)nClass);
                const WORD nId = CScreenCreateChar::GetAnimationId(nGender, nRace, nClass);
                std::unique_ptr<CGameAnimationType> pAnimation(CGameAnimationType::Create(nId, nullptr, 0));
                ASSERT_NE(pAnimation, nullptr);
                CString sBody, sWeapon, sShield, sHelmet;
                ASSERT_TRUE(pAnimation->GetLayerResRefs(sBody, sWeapon, sShield, sHelmet));
                EXPECT_FALSE(sBody.IsEmpty()) << std::hex << nId;
            }
}

// The sample's wolf, which the town's spawn point and the wolves' summoning bring, lives and has
// a body the game finds in the sample for whatever it does: standing, walking, biting, dying.
TEST(VKR2, TheSampleWolfHasHitPointsAndABodyInEverySequence)
{
    CTestWorld world;
    ASSERT_TRUE(world.UseSampleData());
    CGameSprite* pWolf = CGameSprite::CreateFromResource(CResRef("WOLF"), 100, 100, 0);
    ASSERT_NE(pWolf, nullptr);
    EXPECT_GT(pWolf->m_baseStats.U16(CCreatureFileBaseStats::MAX_HIT_POINTS), 0);
    EXPECT_GT(pWolf->m_nHitPoints, 0);
    ASSERT_NE(pWolf->m_animation, nullptr);
    for (WORD nSequence : {CGameAnimationType::SEQ_READY, CGameAnimationType::SEQ_WALK,
                           CGameAnimationType::SEQ_SLASH, CGameAnimationType::SEQ_DIE,
                           CGameAnimationType::SEQ_TWITCH}) {
        SCOPED_TRACE(nSequence);
        pWolf->m_animation->SetSequence(nSequence);
        RECT rFrame{};
        POINT ptCenter{};
        pWolf->m_animation->GetCurrentFrameRect(rFrame, ptCenter, 0);
        EXPECT_GT(rFrame.right - rFrame.left, 0);
        EXPECT_GT(rFrame.bottom - rFrame.top, 0);
    }
    CGameObject* pObject = nullptr;
    world.Objects().Delete(pWolf->GetId(), CGameObjectArray::THREAD_ASYNCH, &pObject, -1);
    delete pWolf;
}

// A character's figure lies on its side only dying, dead and asleep, in every facing: Aria and
// the figures of every race creation makes stand while they wait, walk, take a blow and fidget
// (a fidget that lay down one facing in nine had Aria drop to the ground now and then in town),
// and the dead of every race lie where they fell.
TEST(VKR2, TheSamplesCharactersLieOnlyDyingDeadAndAsleep)
{
    CTestWorld world;
    ASSERT_TRUE(world.UseSampleData());
    std::vector<WORD> aIds = {0x6110};
    for (BYTE nRace = 1; nRace <= 7; ++nRace)
        for (BYTE nGender = 1; nGender <= 2; ++nGender)
            for (BYTE nClass = 1; nClass <= 11; ++nClass)
                aIds.push_back(CScreenCreateChar::GetAnimationId(nGender, nRace, nClass));
    std::sort(aIds.begin(), aIds.end());
    aIds.erase(std::unique(aIds.begin(), aIds.end()), aIds.end());
    struct Case {
        WORD nSequence;
        bool bLies;
        int nTries; // a fidget picks one of three groups by chance
    };
    const Case aCases[] = {
        {CGameAnimationType::SEQ_READY, false, 1},  {CGameAnimationType::SEQ_WALK, false, 1},
        {CGameAnimationType::SEQ_DAMAGE, false, 1}, {CGameAnimationType::SEQ_AWAKE, false, 1},
        {CGameAnimationType::SEQ_TURN, false, 40},  {CGameAnimationType::SEQ_DIE, true, 1},
        {CGameAnimationType::SEQ_TWITCH, true, 1},  {CGameAnimationType::SEQ_SLEEP, true, 1},
    };
    for (WORD nId : aIds) {
        std::unique_ptr<CGameAnimationType> pAnimation(CGameAnimationType::Create(nId, nullptr, 0));
        ASSERT_NE(pAnimation, nullptr) << std::hex << nId;
        for (const Case& c : aCases)
            for (int nTry = 0; nTry < c.nTries; ++nTry)
                for (WORD nDirection = 0; nDirection < 16; ++nDirection) {
                    SCOPED_TRACE(::testing::Message() << "animation " << std::hex << nId << std::dec << ", sequence "
                                                      << c.nSequence << ", facing " << nDirection);
                    pAnimation->SetSequence(c.nSequence);
                    pAnimation->SetDirection(nDirection);
                    RECT rFrame{};
                    POINT ptCenter{};
                    pAnimation->GetCurrentFrameRect(rFrame, ptCenter, 0);
                    const LONG nWidth = rFrame.right - rFrame.left, nHeight = rFrame.bottom - rFrame.top;
                    ASSERT_GT(nWidth, 0);
                    EXPECT_EQ(nWidth > nHeight, c.bLies) << nWidth << " x " << nHeight;
                }
    }
}
