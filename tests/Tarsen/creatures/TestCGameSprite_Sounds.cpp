// The animation's frame sounds read from a "sounds" table in the override folder, hostile
// entries included, and the footstep picked for the ground under the creature.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Tarsen/areas/CGameArea.h"
#include "Tarsen/creatures/CGameSprite.h"
#include "fixtures/WaveWriter.h"
#include "sarnic/res/CMemINI.h"
#include "support/TestWorld.h"
#include "support/WalkingAnimation.h"

namespace {

std::string ManyNames(int nCount)
{
    std::string s;
    // The comma goes before each name but the first, so the list has no empty entry at either end.
    for (int i = 0; i < nCount; ++i)
        s += (i == 0 ? "" : ",") + std::string("N") + std::to_string(i);
    return s;
}

std::string SoundTableText()
{
    // Each section holds its own kind of input, such as blank names, more frames than names, or
    // text where a number belongs, so a case can choose its input by section name alone.
    return "[TWO]\r\natt1 = AT1A, AT1B\r\natt1frame = 3\r\n"
           "[BLANK]\r\natt1 =  ,AT1C,\r\n"
           "[NOATT1]\r\natt2 = AT2A\r\ndamage = DMG1\r\n"
           "[FRAMES]\r\ndeath = DTH1\r\ndeathframe = 1,2,3\r\n"
           "[NUMBERS]\r\nfidget = FID1, FID2, FID3\r\nfidgetframe = abc, 7q, -2\r\n"
           "[MANY]\r\nselected = " + ManyNames(300) + "\r\n"
           "[EMPTY]\r\n"
           "[ALL]\r\natt1 = A1\r\natt4 = A4\r\natt4frame = 9\r\nbtlcry = B\r\nfall = F\r\nfallframe = 2\r\n";
}

using Pairs = std::vector<std::pair<std::string, LONG>>;

Pairs PairsOf(const CGameSprite& sprite, int nList)
{
    Pairs aPairs;
    for (const CGameSprite::CAnimationSound& sound : sprite.m_animationSoundLists[nList])
        aPairs.emplace_back(sound.sName.GetString(), sound.nFrame);
    return aPairs;
}

TEST(CGameSprite, LoadAnimationSoundsFromTheSoundTable)
{
    CTestWorld world;
    const std::string sText = SoundTableText();
    ASSERT_TRUE(world.Resources().Add("SOUNDS.INI", fixtures::Bytes(sText.begin(), sText.end())));
    ASSERT_TRUE(world.Resources().Load());
    CMemINI table;
    ASSERT_GT(table.Load(CResRef("SOUNDS")), 0);

    struct Case {
        const char* pszSection;
        int nList;
        Pairs expected;
        std::vector<int> aFlags; // the flags set
    };
    // MANY has no frame key, so its 300 names are all expected with frame 0, and none may be cut
    // off.
    Pairs many;
    for (int i = 0; i < 300; ++i)
        many.emplace_back("N" + std::to_string(i), 0);
    // Frames pair with names by position: a missing one is 0, extra ones are dropped, and text is
    // read up to its first non-digit, so "7q" is 7 and "abc" is 0. Without att1 the other attack
    // lists stay empty, which is why att2 of NOATT1 is not loaded. Lists 0 to 3 share flag 0, and
    // a later list n has flag n - 3, as with fall, list 9 and flag 6.
    const Case aCases[] = {
        {"TWO", 0, {{"AT1A", 3}, {"AT1B", 0}}, {0}},
        {"BLANK", 0, {{"AT1C", 0}}, {0}},
        {"NOATT1", 1, {}, {2}},
        {"NOATT1", 5, {{"DMG1", 0}}, {2}},
        {"FRAMES", 6, {{"DTH1", 1}}, {3}},
        {"NUMBERS", 7, {{"FID1", 0}, {"FID2", 7}, {"FID3", -2}}, {4}},
        {"MANY", 8, many, {5}},
        {"EMPTY", 0, {}, {}},
        {"MISSING", 0, {}, {}},
        {"ALL", 3, {{"A4", 9}}, {0, 1, 6}},
        {"ALL", 9, {{"F", 2}}, {0, 1, 6}},
    };
    // One creature serves all the cases, so each load must first clear what the last one left:
    // EMPTY expects no flags right after MANY has set flag 5.
    CGameSprite sprite;
    // The creature owns the animation after reset. The plain pointer is kept only to switch its
    // section between loads.
    CWalkingAnimation* pAnimation = new CWalkingAnimation;
    sprite.m_animation.reset(pAnimation);
    for (const Case& c : aCases) {
        pAnimation->m_sSection = c.pszSection;
        sprite.LoadAnimationSounds(table);
        EXPECT_EQ(PairsOf(sprite, c.nList), c.expected) << c.pszSection << " list " << c.nList;
        std::vector<int> aFlags;
        for (int i = 0; i < CGameSprite::ANIMATION_SOUND_KINDS; ++i)
            if (sprite.m_animationSoundEnabled[i] != 0)
                aFlags.push_back(i);
        EXPECT_EQ(aFlags, c.aFlags) << c.pszSection;
    }
}

TEST(CGameSprite, ParseAnimationSoundListIgnoresOtherKeys)
{
    CGameSprite sprite;
    sprite.ParseAnimationSoundList(CMemINIEntry("walk", "W1"), nullptr);
    // Keys match in any case. Called directly, the parser takes att2 without att1, so that
    // condition belongs to LoadAnimationSounds. The null second argument stands for a missing
    // frame key.
    sprite.ParseAnimationSoundList(CMemINIEntry("ATT2", "X1,X2"), nullptr);
    for (int i = 0; i < CGameSprite::ANIMATION_SOUND_LISTS; ++i)
        EXPECT_EQ(sprite.m_animationSoundLists[i].size(), i == 1 ? 2u : 0u) << i;
}

TEST(CGameSprite, TheGameReadsTheSoundTableAtStart)
{
    CTestWorld world;
    const std::string sText = SoundTableText();
    ASSERT_TRUE(world.Resources().Add("SOUNDS.INI", fixtures::Bytes(sText.begin(), sText.end())));
    world.UseRules(world.Rules()); // the folder read, and the game object made anew over it
    EXPECT_NE(world.Game().m_soundTable.FindSection("TWO"), nullptr);
    // The section is written [ALL], so finding it as "all" shows that the lookup ignores case.
    EXPECT_NE(world.Game().m_soundTable.FindSection("all"), nullptr);
}

TEST(CGameSprite, UpdateWalkingSoundFollowsTheTerrain)
{
    CTestWorld world;
    // Both sounds must exist as resources, or the footstep would end up without a name, as at the
    // end of this test.
    for (const char* pszName : {"FS_DIRT", "FS_NONE"}) {
        fixtures::WaveSine sine;
        ASSERT_TRUE(world.Resources().Add(std::string(pszName) + ".WAV", fixtures::WriteRiffWave(sine)));
    }
    ASSERT_TRUE(world.Resources().Load());
    CGameArea* pArea = world.AddArea("AR0100", 1600, 1200);
    CGameSprite* pSprite = world.Creature(world.AddCreature(pArea, POINT{58, 66}));
    CWalkingAnimation* pAnimation = new CWalkingAnimation;
    pSprite->m_animation.reset(pAnimation);
    // The creature's point (58, 66) lies in cell 58 / 16 = 3, 66 / 12 = 5. The code is read from
    // the map, so the test does not depend on which terrain is there.
    const BYTE nCode = pArea->m_search.GetTerrainCode(3, 5);
    // The other codes stay blank, so only the right terrain code can give FS_DIRT.
    pAnimation->m_asSteps.assign(16, "");
    pAnimation->m_asSteps[nCode] = "FS_DIRT";
    // Both start away from 0 so that their reset by the update can be seen.
    pSprite->m_nFootstepStep = 5;
    pSprite->m_nFootstepIndex = 1;
    pSprite->UpdateWalkingSound();
    CSound& sound = pSprite->m_footstepSounds[0];
    EXPECT_EQ(sound.GetResRef(), CResRef("FS_DIRT"));
    EXPECT_TRUE(sound.m_cResHelper.IsKeepRequested()); // loaded ahead of the first step
    CResWave* pDirt = sound.m_cResHelper.GetRes();
    ASSERT_NE(pDirt, nullptr);
    EXPECT_EQ(pSprite->m_nFootstepStep, 0u);
    EXPECT_EQ(pSprite->m_nFootstepIndex, 0);
    // The same ground again asks for nothing new.
    pSprite->UpdateWalkingSound();
    EXPECT_EQ(sound.m_cResHelper.GetRes(), pDirt);
    EXPECT_TRUE(sound.m_cResHelper.IsKeepRequested());
    // Off the map the ground reads as code 0.
    pAnimation->m_asSteps[0] = "FS_NONE";
    // x = -50 is left of the map, so there is no cell to read and step name 0 is used.
    pSprite->JumpToPoint(POINT{-50, 66});
    pSprite->UpdateWalkingSound();
    EXPECT_EQ(sound.GetResRef(), CResRef("FS_NONE"));
    EXPECT_TRUE(sound.m_cResHelper.IsKeepRequested());
    // A name the game lacks leaves the sound without name or resource.
    pAnimation->m_asSteps[0] = "FS_GONE";
    // FS_GONE was never added. The sound still holds FS_NONE from the update before, so the failed
    // lookup has to drop that resource and not keep playing it.
    pSprite->UpdateWalkingSound();
    EXPECT_TRUE(sound.GetResRef().IsEmpty());
    EXPECT_EQ(sound.m_cResHelper.GetRes(), nullptr);
}

} // namespace
