// The character animation effect on a creature of an area: which animation it gives, that a
// pass finding it shown leaves it alone, what an item-made instance gives back, and that a
// permanent one is the creature's own across a save.
#include "Tarsen/effects/CGameEffectCharacterAnimation.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "Tarsen/animations/CGameAnimationType.h"
#include "Tarsen/creatures/CGameSprite.h"
#include "Tarsen/creatures/CGameSpriteEquipLog.h"
#include "Tarsen/rules/CItem.h"
#include "support/EffectWorld.h"

namespace {

// None of the expected animations has this id, so a creature still showing it was not changed.
constexpr WORD START_ANIMATION = 0x6100;

// Returns a raw pointer; each caller passes it on to AddEffect.
CGameEffect* Animation(LONG nParam1, BYTE nTiming)
{
    return CEffectWorld::Make(437, nParam1, 0, nTiming);
}

// Starts from the creature's present type so that only race and gender change. The animation is
// replaced after that, using the colour bytes of the base statistics, so each case begins with
// START_ANIMATION whatever the creature had before.
void Dress(CGameSprite* pSprite, BYTE nRace, BYTE nGender)
{
    CAIObjectType type(pSprite->GetAIType());
    type.m_nRace = nRace;
    type.m_nGender = nGender;
    pSprite->SetTypeAI(type, TRUE, TRUE);
    pSprite->m_animation.reset(
        CGameAnimationType::Create(START_ANIMATION, pSprite->m_baseStats.m_aBytes + CCreatureFileBaseStats::COLORS, 0));
}

// Gives 0 for a creature without an animation. No case expects 0, so a missing object fails the
// comparison instead of being dereferenced.
WORD Shown(const CGameSprite* pSprite)
{
    return pSprite->m_animation != nullptr ? pSprite->m_animation->m_id : 0;
}

} // namespace

TEST(CGameEffectCharacterAnimation, GivesTheAnimationOfRaceAndGenderOrParam1)
{
    struct Case {
        BYTE nRace;
        BYTE nGender;
        LONG nParam1;
        WORD nExpected;
    };
    // A param1 other than 0 wins: race 5 with gender 2 gives 0x6013, but 0x6500 when param1 says
    // so. With param1 at 0, the rows of gender 2 lie from 0x6010 up and those of gender 1 below
    // that. Gender 3 with race 5 falls back to 0x6000.
    const Case aCases[] = {
        {5, 2, 0, 0x6013}, {5, 2, 0x6500, 0x6500}, {2, 1, 0, 0x6001}, {6, 2, 0, 0x6012},
        {7, 1, 0, 0x6005}, {1, 2, 0, 0x6010},      {5, 3, 0, 0x6000},
    };
    for (const Case& c : aCases) {
        // The casts print the bytes as numbers; a stream would otherwise show them as characters.
        SCOPED_TRACE(testing::Message() << (int)c.nRace << "/" << (int)c.nGender << " " << c.nParam1);
        CEffectWorld w;
        Dress(w.pTarget, c.nRace, c.nGender);
        w.pTarget->AddEffect(Animation(c.nParam1, CGAMEEFFECT_TIMING_WHILE_EQUIPPED), 2, FALSE, TRUE);
        EXPECT_EQ(Shown(w.pTarget), c.nExpected);
        EXPECT_TRUE(w.pTarget->m_bAnimationChangedByEffect) << "an effect, not the item code";
    }
}

TEST(CGameEffectCharacterAnimation, PassesKeepTheShownAnimationAndAnItemGivesTheOldOneBack)
{
    CEffectWorld w;
    Dress(w.pTarget, 5, 2);
    // Worn armour puts its look on each new animation object, once per replacement.
    constexpr int nArmor = CGameSpriteEquipment::SLOT_ARMOR;
    const std::string sArmorOn = "+" + std::to_string(nArmor);
    // The slot holds a raw pointer, so whatever is in it is deleted before the new item goes in.
    delete w.pTarget->m_equipment.m_items[nArmor];
    w.pTarget->m_equipment.m_items[nArmor] = new CItem(CResRef("CHAIN"), 1, 0, 0, 0, 0);
    std::vector<std::string> aDressed;
    CGameSpriteEquipLog::s_pLines = &aDressed;
    CGameEffect* pEffect = Animation(0, CGAMEEFFECT_TIMING_WHILE_EQUIPPED);
    // Together with the wearer's own id as the source, this marks the change as made by an item.
    // It leaves m_bAnimationChangedByEffect FALSE, where the plain effects of the test above set
    // it.
    pEffect->m_fromItemAppearance = TRUE;
    pEffect->m_sourceId = w.nTarget;
    w.pTarget->AddEffect(pEffect, 2, FALSE, TRUE);
    // Kept to compare the object itself. An animation rebuilt on every pass would have the same
    // id, so the id alone could not show it.
    const CGameAnimationType* pShown = w.pTarget->m_animation.get();
    ASSERT_EQ(Shown(w.pTarget), 0x6013);
    EXPECT_FALSE(w.pTarget->m_bAnimationChangedByEffect) << "the item code's";
    for (int n = 0; n < 3; ++n)
        w.pTarget->ApplyEffectPass();
    EXPECT_EQ(w.pTarget->m_animation.get(), pShown) << "not rebuilt on every pass";
    EXPECT_EQ(std::count(aDressed.begin(), aDressed.end(), sArmorOn), 1);
    ASSERT_EQ(w.pTarget->m_equippedEffects.GetCount(), 1);
    // The effect remembers 0x6100, the animation it replaced; this is what the creature gets back
    // when the effect is removed.
    EXPECT_EQ(static_cast<const CGameEffectCharacterAnimation*>(w.pTarget->m_equippedEffects.GetEffectAt(0))
                  ->m_previousAnimation,
              START_ANIMATION);

    // Removing the effect is what restores the animation. That makes a new object, so the armour
    // line is logged a second time.
    w.pTarget->m_equippedEffects.RemoveAllEffects();
    EXPECT_EQ(Shown(w.pTarget), START_ANIMATION);
    EXPECT_EQ(std::count(aDressed.begin(), aDressed.end(), sArmorOn), 2) << "the old object is dressed again";
    CGameSpriteEquipLog::s_pLines = nullptr;
}

TEST(CGameEffectCharacterAnimation, PermanentChangeSurvivesSaveAndLoad)
{
    CEffectWorld w;
    Dress(w.pTarget, 5, 2);
    // A permanent effect is used up when it is added: it changes the creature and does not stay in
    // the list. The list being empty shows that the saved animation cannot come from an effect run
    // again after loading.
    w.pTarget->AddEffect(Animation(0x6500, CGAMEEFFECT_TIMING_PERMANENT), 1, FALSE, TRUE);
    EXPECT_TRUE(w.pTarget->m_aEffects.IsEmpty());
    EXPECT_EQ(Shown(w.pTarget), 0x6500);

    std::vector<BYTE> aData;
    SHORT nFacing = 0;
    w.pTarget->Marshal(aData, nFacing, TRUE, TRUE);
    BYTE nStatus = 0;
    // The copy is made from the saved bytes alone. The id must be in its base statistics as well
    // as in the animation built from them.
    CGameSprite* pCopy = CGameSprite::Create(aData.data(), (DWORD)aData.size(), FALSE, 0, -1, 0, 0, 0xFFFFFF, 0, 0,
                                             nFacing, nStatus);
    ASSERT_NE(pCopy, nullptr);
    EXPECT_EQ(pCopy->m_baseStats.U16(CCreatureFileBaseStats::ANIMATION_ID), 0x6500);
    EXPECT_EQ(Shown(pCopy), 0x6500);
    EXPECT_TRUE(pCopy->m_aEffects.IsEmpty());
    CGameObject* pObject = nullptr;
    // The copy is taken out of the object array before it is deleted, so the array does not keep a
    // pointer to freed memory.
    w.world.Objects().Delete(pCopy->GetId(), CGameObjectArray::THREAD_ASYNCH, &pObject, -1);
    delete pCopy;
}

TEST(CGameEffectLowHealthBonus, HoldsAtHalfHitPointsAndEndsAbove)
{
    struct Case {
        SHORT nCurrent;
        BOOL bBonus;
    };
    // The limit is included: of 60 hit points, 30 is half and keeps the bonus, while 31 is above
    // it and ends the effect.
    for (const Case& c : {Case{31, FALSE}, Case{30, TRUE}}) {
        SCOPED_TRACE(c.nCurrent);
        CEffectWorld w;
        CGameSprite* pSprite = w.pTarget;
        pSprite->m_baseStats.SetU16(CCreatureFileBaseStats::MAX_HIT_POINTS, 60);
        pSprite->m_nHitPoints = c.nCurrent;
        pSprite->ApplyEffectPass();
        // Read after a pass without the effect, so the comparison below sees only what the effect
        // adds.
        const LONG nWill = pSprite->m_derivedStats.GetStat(11);
        // Drops earlier messages, so a sound found later was sent after the effect was added.
        w.world.ClearMessages();
        pSprite->AddEffect(CEffectWorld::Make(438, 0, 0, 2), 2, FALSE, TRUE);
        pSprite->ApplyEffectPass();
        EXPECT_EQ(pSprite->m_equippedEffects.GetCount(), c.bBonus ? 1 : 0);
        EXPECT_EQ(pSprite->m_derivedStats.GetStat(11), nWill + (c.bBonus ? 1 : 0));
        EXPECT_EQ(pSprite->m_derivedStats.GetStat(50), c.bBonus ? 1 : 0);
        const std::vector<DWORD>& icons = pSprite->m_portraitIcons;
        EXPECT_EQ(std::count(icons.begin(), icons.end(), 138u), c.bBonus ? 1 : 0);
        // The list is checked for being empty first, because front() on an empty vector is
        // undefined. The sound belongs to the ending and is expected only where the bonus is not.
        const bool bSound = !w.Sent("CMessagePlaySound").empty() &&
                            w.Sent("CMessagePlaySound").front().find("EFF_E05") != std::string::npos;
        EXPECT_EQ(bSound, !c.bBonus);
    }
}

TEST(CGameEffectSetStatistic107, SetsTheStatisticEveryPass)
{
    CEffectWorld w;
    w.pTarget->AddEffect(CEffectWorld::Make(439, 0, 77, 2), 2, FALSE, TRUE);
    // The second pass must read 77 again, which shows a value that is set and does not build up
    // from pass to pass.
    for (int n = 0; n < 2; ++n) {
        w.pTarget->ApplyEffectPass();
        EXPECT_EQ(w.pTarget->m_derivedStats.GetStat(107), 77);
    }
}
