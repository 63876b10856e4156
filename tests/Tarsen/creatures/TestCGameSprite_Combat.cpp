// Combat: the to-hit roll and its pieces, the damage effect, the approach and walk actions and
// the attack round with its timing tables. Draws come from the engine's generator: a case
// that needs given d20s finds a seed whose first draws give them.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/animations/CGameAnimationType.h"
#include "Tarsen/creatures/CGameSprite.h"
#include "Tarsen/effects/CGameEffect.h"
#include "Tarsen/game/COrvGame.h"
#include "Tarsen/projectiles/CProjectile.h"
#include "Tarsen/rules/CItem.h"
#include "fixtures/GameFileWriter.h"
#include "fixtures/ImageWriter.h"
#include "platform/Random.h"
#include "sarnic/core/SnUtil.h"
#include "support/ActionWorld.h"
#include "support/TestPaths.h"
#include "support/RoundTimings.h"

namespace {

// The item of the sample's items.txt line "item <name> ...", written by the sample's writer;
// nothing when the line is missing.
fixtures::Bytes SampleItem(const std::string& sName)
{
    // A file that cannot be opened makes the first getline fail, so the result is the same empty
    // bytes as for a name that is not listed.
    std::ifstream items(VKR2_SOURCE_DIR + "/tools/sample/items.txt");
    std::string sLine;
    while (std::getline(items, sLine)) {
        // The list is made anew for each line, so the size check sees the files of this line
        // alone.
        std::vector<std::pair<std::string, fixtures::Bytes>> aFiles;
        // The prefix test anchors at position 0 and ends in a space, so WOLFBITE does not match a
        // longer name that begins with it. The line must parse into exactly one file, or the
        // search goes on.
        if (sLine.rfind("item " + sName + " ", 0) == 0 && fixtures::ParseGameFiles(sLine + "\n", aFiles, nullptr) &&
            aFiles.size() == 1)
            return aFiles[0].second;
    }
    return {};
}

// Builds the bytes of an item with a single ability. Its damage type and flags default to those of
// a plain melee weapon, so a call names just what differs: Weapon(20, 1, 2, 6) is an item of type
// 20 that deals 2d6.
fixtures::Bytes Weapon(uint16_t nType, uint8_t nAbilityType, uint8_t nCount, uint8_t nSides, uint16_t nDamageType = 2,
                       uint32_t dwFlags = 1, uint32_t dwItemFlags = 0, uint16_t nProjectile = 0, uint8_t nLauncher = 0)
{
    fixtures::AbilityFile file;
    file.item.nType = nType;
    file.item.sIcon = "ICON";
    file.dwFlags = dwItemFlags;
    file.aAbilityEffects = {0};
    fixtures::AbilityRecord ability;
    ability.nType = nAbilityType;
    ability.nLocation = 1;
    // Ability type 2 gets a range of 20 and every other type 1, so the bow, whose ability is type
    // 4, has range 1 here and the arrow 20.
    ability.nRange = nAbilityType == 2 ? 20 : 1;
    ability.nDiceCount = nCount;
    ability.nDiceSides = nSides;
    ability.nDamageType = nDamageType;
    ability.dwFlags = dwFlags;
    ability.nItemProjectile = nProjectile;
    ability.nLauncher = nLauncher;
    file.aAbilities = {ability};
    return fixtures::WriteAbilityFile(file);
}

// An attacker and a target one cell apart, with a stock of items to wield. Tests change the two
// creatures directly, then call the attacker's methods or run actions on it. The attacker starts
// with the 2d6 sword, one attack a round and statistics of 10, which add nothing to a roll or a
// blow.
struct CCombatWorld {
    CActionWorld actions;
    // A reference into actions, so it has to stay declared after it: members are initialised in
    // the order of their declaration.
    CTestWorld& world = actions.world;
    LONG nAttacker = -1, nTarget = -1;
    CGameSprite* pAttacker = nullptr;
    CGameSprite* pTarget = nullptr;

    // The order matters: the files are added, then loaded, and creatures and items come after
    // that. The checks are EXPECT because the fatal ASSERT forms return from the function and
    // cannot be used in a constructor.
    CCombatWorld()
    {
        EXPECT_TRUE(world.Resources().Add("SWORD2D6.ITM", Weapon(20, 1, 2, 6)));
        EXPECT_TRUE(world.Resources().Add("AXE1D8.ITM", Weapon(21, 1, 1, 8, 3)));
        EXPECT_TRUE(world.Resources().Add("GREAT.ITM", Weapon(22, 1, 1, 8, 2, 1, 0x2)));
        EXPECT_TRUE(world.Resources().Add("NODICE.ITM", Weapon(20, 1, 0, 0)));
        fixtures::AbilityFile bonus;
        bonus.item.nType = 20;
        bonus.aAbilityEffects = {0};
        fixtures::AbilityRecord record;
        record.nDamageBonus = 3;
        record.dwFlags = 1;
        bonus.aAbilities = {record};
        EXPECT_TRUE(world.Resources().Add("BONUS3.ITM", fixtures::WriteAbilityFile(bonus)));
        // The record is used again for SLOW, so the bonus of 3 must be taken out. BONUS3 is not
        // touched by this, as its bytes are already written.
        record.nDamageBonus = 0;
        record.nRange = 1;
        record.nSpeed = 12;
        bonus.aAbilities = {record};
        EXPECT_TRUE(world.Resources().Add("SLOW.ITM", fixtures::WriteAbilityFile(bonus)));
        EXPECT_TRUE(world.Resources().Add("BOW.ITM", Weapon(15, 4, 0, 0)));
        // A ranged ability of 1d6 with damage type 4, no flags, projectile 304 and launcher 1. The
        // sneak attack cases wield it without the bow.
        EXPECT_TRUE(world.Resources().Add("ARROW.ITM", Weapon(5, 2, 1, 6, 4, 0, 0, 304, 1)));
        EXPECT_TRUE(world.Resources().Add("00FIST.ITM", Weapon(28, 1, 1, 2)));
        EXPECT_TRUE(world.Resources().Add("WOLFBITE.ITM", SampleItem("WOLFBITE")));
        // All five names get the same timing table, so a test's tick numbers do not depend on
        // which of the five is read.
        for (int n = 1; n <= 5; ++n)
            EXPECT_TRUE(world.Resources().Add("RNDBASE" + std::to_string(n) + ".BMP", RoundTimingTable()));
        EXPECT_TRUE(world.Resources().Load());
        // The two stand 16 units apart in x, which is one search cell. Both get the same type, so
        // a test that needs them to be opponents changes the type of one.
        nAttacker = world.AddCreature(actions.pArea, {400, 300}, CAIObjectType(255, 2, 1));
        nTarget = world.AddCreature(actions.pArea, {416, 300}, CAIObjectType(255, 2, 1));
        pAttacker = world.Creature(nAttacker);
        pTarget = world.Creature(nTarget);
        for (CGameSprite* p : {pAttacker, pTarget}) {
            // A statistic of 10 has modifier 0 (16 gives 3 and 6 gives -2 in the damage cases), so
            // an armour class can be compared with the bare d20.
            p->m_derivedStats.m_nSTR = p->m_derivedStats.m_nDEX = p->m_derivedStats.m_nWIS = 10;
            p->m_derivedStats.m_nCHR = p->m_derivedStats.m_nCON = 10;
            p->m_derivedStats.m_nNumberOfAttacks = 1;
            p->m_nHitPoints = 50;
            Put(p, CGameSpriteEquipment::SLOT_FIST, "00FIST");
        }
        Wield("SWORD2D6");
    }
    static void Put(CGameSprite* p, int nSlot, const char* pszItem)
    {
        // The slot owns its item, so the old one is deleted before the pointer is replaced.
        // Deleting an empty slot's null pointer does nothing, and a null name leaves the slot
        // empty. A pointer taken from Held() before this call dangles afterwards if it was the
        // item of this slot.
        delete p->m_equipment.m_items[nSlot];
        p->m_equipment.m_items[nSlot] = pszItem != nullptr ? new CItem(CResRef(pszItem), 0, 0, 0, 0, 0) : nullptr;
    }
    void Wield(const char* pszItem, int nSlot = CGameSpriteEquipment::SLOT_WEAPON)
    {
        // Fills the slot and selects it together, so Held() and the attack code see the new item
        // at once. The ability index goes back to 0, the one ability that the items built here
        // have.
        Put(pAttacker, nSlot, pszItem);
        pAttacker->m_equipment.m_selectedWeapon = (BYTE)nSlot;
        pAttacker->m_equipment.m_selectedWeaponAbility = 0;
    }
    CItem* Held() { return pAttacker->m_equipment.m_items[pAttacker->m_equipment.m_selectedWeapon]; }
    // The target's armour class made nArmor.
    void SetArmor(int nArmor) { pTarget->m_derivedStats.m_nArmorClass += (SHORT)(nArmor - pTarget->GetArmorClass()); }
    std::vector<std::string> Sent(const std::string& sClass) const { return actions.Sent(sClass); }
};

// Seeds the generator so that the next draws satisfy the predicate, which draws them itself.
void SeedFor(const std::function<bool()>& fnDraws)
{
    // The predicate uses up the draws it tests, so the seed that passes is set a second time to
    // rewind the generator. The predicate has to make the same calls in the same order as the code
    // under test, and nothing may draw between this call and that code.
    for (UINT nSeed = 1; nSeed < 2000000; ++nSeed) {
        CrtSrand(nSeed);
        if (fnDraws()) {
            CrtSrand(nSeed);
            return;
        }
    }
    // This does not stop the test: it goes on with the generator wherever the last predicate left
    // it.
    ADD_FAILURE() << "no seed gives the draws";
}

void SeedD20s(std::vector<int> aRolls, int nLuck = 0)
{
    // SnRandom counts from 0, so 1 is added to compare with the face of the die. A seed is dropped
    // at its first wrong roll. Two given rolls fit about one seed in 400, far inside the search
    // limit, and an empty list accepts the first seed.
    SeedFor([&] {
        for (int nRoll : aRolls)
            if (SnRandom(20, nLuck) + 1 != nRoll)
                return false;
        return true;
    });
}

} // namespace

TEST(CGameSprite_ToHit, RollDecidesHitsAndCriticals)
{
    // One roll against a fixed armour class. In aRolls the first number is the d20 to hit and the
    // second, where there is one, the d20 that confirms a critical. A null fnSetUp leaves the
    // world as built.
    struct Case {
        const char* pszName;
        std::vector<int> aRolls;
        int nArmor;
        std::function<void(CCombatWorld&)> fnSetUp;
        bool bHit;
        int nCritical;
        bool bFeedback;
    };
    const Case aCases[] = {
        {"roll 20 hits any armour", {20}, 100, nullptr, true, 0, true},
        {"roll 19 misses high armour", {19}, 100, nullptr, false, 0, true},
        {"bonus 0 meets armour 15 with 15", {15}, 15, nullptr, true, 0, true},
        {"one below", {14}, 15, nullptr, false, 0, true},
        {"helpless target: hit, no line, no critical", {}, 100,
         [](CCombatWorld& w) { w.pTarget->m_derivedStats.m_generalState |= 0x20; }, true, 0, false},
        {"roll 19, range +1, confirmed: a miss becomes a critical", {19, 20}, 20,
         [](CCombatWorld& w) { w.pAttacker->m_derivedStats.m_nCriticalRangeBonus = 1; }, true, 1, true},
        {"roll 1 misses after a confirmed critical", {1, 20}, 10,
         [](CCombatWorld& w) { w.pAttacker->m_derivedStats.m_nCriticalRangeBonus = 19; }, false, 1, true},
        {"override 12, two attacks, flag bit 0: base 27", {2}, 29,
         [](CCombatWorld& w) {
             // With a base of 27 a roll of 2 makes 29 and just meets armour 29. The next case has
             // the same set-up against armour 30 and falls one short, so the pair pins the base to
             // exactly 27.
             w.pAttacker->m_baseStats.SetU8(CCreatureFileBaseStats::BASE_ATTACK, 12);
             w.pAttacker->m_derivedStats.m_nNumberOfAttacks = 2;
             w.pAttacker->m_baseStats.SetU8(CCreatureFileBaseStats::STRENGTHENED, 1);
         },
         true, 0, true},
        {"base 27 misses 30 with roll 2", {2}, 30,
         [](CCombatWorld& w) {
             w.pAttacker->m_baseStats.SetU8(CCreatureFileBaseStats::BASE_ATTACK, 12);
             w.pAttacker->m_derivedStats.m_nNumberOfAttacks = 2;
             w.pAttacker->m_baseStats.SetU8(CCreatureFileBaseStats::STRENGTHENED, 1);
         },
         false, 0, true},
        {"difficulty 5 gives +9 against the party", {5}, 14,
         [](CCombatWorld& w) {
             // The bonus looks at the target's allegiance, here changed from 255 to 2. Then 5 + 9
             // = 14 meets armour 14. The next case leaves the target at 255, and the same roll of
             // 5 misses.
             w.pTarget->SetTypeAI(CAIObjectType(2, 2, 1), TRUE, TRUE);
             w.world.Game().m_cOptions.m_nDifficultyLevel = 5;
         },
         true, 0, true},
        {"difficulty 5 not against a monster", {5}, 14,
         [](CCombatWorld& w) { w.world.Game().m_cOptions.m_nDifficultyLevel = 5; }, false, 0, true},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        // A new world for each case, so no statistic, option or type set by one case reaches the
        // next.
        CCombatWorld w;
        if (c.fnSetUp)
            c.fnSetUp(w);
        // SetArmor adds the gap between the wanted and the present armour class, so it has to
        // follow the set-up, which may change what GetArmorClass returns. The seeding comes last,
        // because a draw made after it would shift the rolls.
        w.SetArmor(c.nArmor);
        SeedD20s(c.aRolls);
        // The counter is compared for a change and not for a value: it tells whether the roll
        // showed a line. The helpless target is the case that must show none.
        const DWORD nShown = w.pAttacker->m_nRollFeedbackShown;
        int nCritical = 0;
        // The comparison with TRUE turns the BOOL into a bool that can be compared with the
        // expected value.
        EXPECT_EQ(w.pAttacker->RollToHit(w.pTarget, w.Held(), 0, &nCritical, FALSE, 1) == TRUE, c.bHit);
        EXPECT_EQ(nCritical, c.nCritical);
        EXPECT_EQ(w.pAttacker->m_nRollFeedbackShown != nShown, c.bFeedback);
    }
}

TEST(CGameSprite_ToHit, LuckFiveRollsSixToTwenty)
{
    CCombatWorld w;
    w.pAttacker->m_derivedStats.m_nLuck = 5;
    w.SetArmor(6); // every roll of 6 or more hits with bonus 0
    // The seed just makes the run repeatable. Without luck a quarter of the rolls, 1 to 5, would
    // fall below armour 6, so 200 hits in a row can only come from a raised low end.
    CrtSrand(7);
    for (int i = 0; i < 200; ++i) {
        int nCritical = 0;
        EXPECT_TRUE(w.pAttacker->RollToHit(w.pTarget, w.Held(), 0, &nCritical, FALSE, 1));
    }
}

TEST(CGameSprite_ToHit, BonusPiecesFollowTheirTables)
{
    CCombatWorld w;
    // Proficiency: a party member without the weapon's feat, the 0x10000 ability, a monster.
    w.world.AddPartyMember(w.nAttacker);
    CItem* pSword = w.Held();
    // Demand makes the item's data available for the calls below and is paired with the Release
    // after them. It is an ASSERT because those calls make no sense without the data.
    ASSERT_TRUE(pSword->Demand());
    // A raw ability record of 56 bytes with type 1 and the rest zero. The flags start at byte 38,
    // low byte first, so byte 40 holds bits 16 to 23 and a 1 there is 0x10000.
    BYTE aAbility[56] = {1};
    EXPECT_EQ(w.pAttacker->GetProficiencyAttackBonus(pSword, aAbility), -4);
    aAbility[40] = 0x01; // flags 0x10000
    EXPECT_EQ(w.pAttacker->GetProficiencyAttackBonus(pSword, aAbility), 0);
    pSword->Release();
    // A second world is needed because the first attacker has joined the party, and the penalty of
    // -4 is for party members.
    CCombatWorld monster;
    EXPECT_EQ(monster.pAttacker->GetProficiencyAttackBonus(monster.Held(), aAbility), 0); // "WSPECIAL" row 0

    struct Level {
        uint16_t nType;
        int nFeat;
    };
    // Pairs of item type and feat number. Several types share a feat: 17, 22 and 44 all lead to
    // feat 54, and 16 and 19 to feat 57.
    const Level aLevels[] = {{15, 39}, {16, 57}, {19, 57}, {17, 54}, {22, 54}, {44, 54}, {18, 55}, {24, 55}, {20, 43},
                             {21, 42}, {23, 40}, {25, 38}, {26, 56}, {27, 53}, {29, 44}, {30, 44}, {57, 41}, {69, 18}};
    for (const Level& level : aLevels) {
        SCOPED_TRACE(level.nType);
        // Each type gets its own world because the item file TYPED is written with that type
        // before the resources are loaded.
        CTestWorld world;
        ASSERT_TRUE(world.Resources().Add("TYPED.ITM", Weapon(level.nType, 1, 1, 4)));
        ASSERT_TRUE(world.Resources().Load());
        CGameSprite* p = world.Creature(world.AddCreature(world.AddArea("AR0001"), POINT{50, 50}));
        CItem item(CResRef("TYPED"), 0, 0, 0, 0, 0);
        // Without the feat the level must be 0. This check comes first so that the next one proves
        // the level comes from this feat and not from something the creature had before.
        EXPECT_EQ(p->GetWeaponProficiencyLevel(&item), 0);
        p->SetFeat((DWORD)level.nFeat, 2);
        // Compared with what GetFeatValue reports and not with the 2 that was set, so the test
        // holds the two methods to the same answer.
        EXPECT_EQ(p->GetWeaponProficiencyLevel(&item), p->GetFeatValue((DWORD)level.nFeat));
    }

    // The racial bonus counts once for a gold dwarf against race 166.
    w.pAttacker->SetTypeAI([] { CAIObjectType t(255, 2, 1); t.m_nRace = 4; t.m_nSubRace = 1; return t; }(), TRUE, TRUE);
    // The attacker has race 4 and subrace 1, and the target here race 166. The expected 1 would be
    // 2 if the race and the subrace each brought the bonus.
    CAIObjectType umber(255, 2, 1);
    umber.m_nRace = 166;
    w.pTarget->SetTypeAI(umber, TRUE, TRUE);
    EXPECT_EQ(w.pAttacker->GetRacialAttackBonus(w.pTarget), 1);
}

TEST(CGameSprite_ToHit, BaneCodesAgainstTheirTargets)
{
    auto target = [](BYTE nRace, BYTE nAlignment) {
        CAIObjectType t(255, 2, 1);
        t.m_nRace = nRace;
        t.m_nAlignment = nAlignment;
        return t;
    };
    struct Case {
        const char* pszName;
        BYTE nRace, nAlignment;
        int nBonus;
    };
    // A code is ZZ, a target character and a digit. A letter names a race and a digit an
    // alignment. The last digit is itself a code: 7 gives 3, 3 gives -2 and 9 gives 5. Case does
    // not matter and further characters are ignored, as zze7x shows. An unknown target character,
    // a last character that is no digit, a missing prefix or a short name gives 0.
    const Case aCases[] = {
        {"ZZE7", 160, 0x11, 3}, {"ZZE7", 1, 0x11, 0},  {"zze7x", 160, 0, 3}, {"ZZ33", 1, 0x21, -2},
        {"ZZ33", 1, 0x22, 0},   {"ZZ09", 1, 0x13, 5},  {"ZZ69", 1, 0x11, 0}, {"ZZ#5", 160, 0x11, 0},
        {"ZZEX", 160, 0, 0},    {"SWORD", 160, 0, 0}, {"ZZ", 160, 0, 0},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        EXPECT_EQ(CGameSprite::GetBaneBonus(c.pszName, target(c.nRace, c.nAlignment)), c.nBonus);
    }
    // The letter map, each letter its race.
    const BYTE aRaces[26] = {156, 157, 164, 152, 160, 161, 165, 153, 168, 167, 166, 155, 2,
                             4,   6,   5,   3,   1,   116, 150, 108, 159, 162, 117, 113, 115};
    // Index i stands for the letter i places after A: i = 4 is E, race 160, the same pair as in
    // the table above. The digit 9 makes every match worth 5.
    for (int i = 0; i < 26; ++i) {
        const CString sName = CString("ZZ") + (char)('A' + i) + "9";
        EXPECT_EQ(CGameSprite::GetBaneBonus(sName, target(aRaces[i], 0)), 5) << (char)('A' + i);
    }
}

TEST(CGameSprite_Damage, DamageEffectCarriesTheBlow)
{
    struct Case {
        const char* pszName;
        const char* pszWeapon;
        int nStrength;
        bool bOffHand;
        std::function<void(CCombatWorld&)> fnSetUp;
        LONG nAmount;
    };
    // Spell state 64 makes every weapon die show its highest face, so the cases can expect exact
    // amounts without a seed.
    auto maximise = [](CCombatWorld& w) { w.pAttacker->m_derivedStats.SetSpellState(64, TRUE); };
    // The strength modifier counts in full in one hand, by half in the off hand when positive and
    // one and a half times with two hands, cut to whole numbers. The axe's 8 with modifier 3 makes
    // 8 + 1 = 9 in the off hand, and the great weapon's 8 makes 8 + 4 = 12. A penalty is not
    // halved: 8 - 2 = 6. The weapon without dice deals 3 + 3 = 6.
    const Case aCases[] = {
        {"2d6 maximised", "SWORD2D6", 10, false, maximise, 12},
        {"off hand, modifier 3 adds 1", "AXE1D8", 16, true, maximise, 9},
        {"off hand, modifier -2 adds -2", "AXE1D8", 6, true, maximise, 6},
        {"two-handed, modifier 3 adds 4", "GREAT", 16, false, maximise, 12},
        {"dice 0 deal the ability's bonus", "BONUS3", 16, false, nullptr, 6},
        {"dice 0 without bonus deal 0", "NODICE", 10, false, nullptr, 0},
        {"dice above 0 deal at least 1", "AXE1D8", 10, false,
         [](CCombatWorld& w) { w.pAttacker->m_derivedStats.m_nDamageModifier = -20; }, 1},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        CCombatWorld w;
        if (c.bOffHand) {
            // The off-hand cases keep the sword in the main hand and put the weapon under test in
            // the other slot. Held() would then return the sword, which is why the weapon is
            // fetched by its slot below.
            w.Wield("SWORD2D6");
            CCombatWorld::Put(w.pAttacker, w.pAttacker->GetOffHandSlot(), c.pszWeapon);
        } else {
            w.Wield(c.pszWeapon);
        }
        w.pAttacker->m_derivedStats.m_nSTR = (SHORT)c.nStrength;
        if (c.fnSetUp)
            c.fnSetUp(w);
        CItem* pWeapon = c.bOffHand ? w.pAttacker->m_equipment.m_items[w.pAttacker->GetOffHandSlot()] : w.Held();
        // The caller owns the returned effect; it is never added to a creature here, so the
        // pointer frees it at the end of the case. The fourth argument is FALSE for a blow that is
        // not critical, and the last one tells an off-hand blow.
        std::unique_ptr<CGameEffect> pEffect(w.pAttacker->CreateDamageEffect(
            pWeapon, nullptr, 0, FALSE, w.pTarget->GetAIType(), 0, 8, w.pTarget, c.bOffHand));
        ASSERT_NE(pEffect, nullptr);
        EXPECT_EQ(pEffect->m_opcode, 12u);
        EXPECT_EQ(pEffect->m_param1, c.nAmount);
        EXPECT_EQ(pEffect->m_sourceId, w.nAttacker);
    }
}

TEST(CGameSprite_Damage, SneakAttackComesFromBehindAfterTheMultiplier)
{
    // Each case is a critical blow by a creature with sneak attack dice. They differ in the
    // facing, in whether the target is helpless and in whether the weapon is ranged.
    struct Case {
        const char* pszName;
        SHORT nFacing;
        bool bHelpless;
        bool bRanged;
        bool bSneaked;
    };
    // The facing is set against the constant 14 in the call below. Counted round 16 directions, 1
    // lies 3 steps past 14 and is sneaked. Facing 11 is not, unless the target is helpless, in
    // which case the facing does not matter.
    const Case aCases[] = {
        {"facing 1, difference 3", 1, false, false, true},
        {"facing 11", 11, false, false, false},
        {"facing 11, helpless", 11, true, false, true},
        {"ranged never", 1, false, true, false},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        CCombatWorld w;
        w.pAttacker->SetTypeAI(CAIObjectType(2, 2, 1), TRUE, TRUE);
        // Level 5 in class 9 is worth the 3d6 of sneak damage that the bounds below allow for.
        w.pAttacker->m_derivedStats.SetClassLevel(9, 5);
        w.pAttacker->m_derivedStats.SetSpellState(64, TRUE);
        if (c.bHelpless)
            w.pTarget->m_derivedStats.m_generalState |= 0x20;
        // The arrow goes into the weapon slot itself, so that Held() passes it as the item that
        // deals the damage.
        if (c.bRanged)
            w.Wield("ARROW");
        std::unique_ptr<CGameEffect> pEffect(w.pAttacker->CreateDamageEffect(
            w.Held(), nullptr, 0, TRUE, w.pTarget->GetAIType(), c.nFacing, 14, w.pTarget, FALSE));
        ASSERT_NE(pEffect, nullptr);
        // The arrow's highest roll of 6 trebled is 18 and the sword's 12 doubled is 24. A sneak
        // attack with the sword therefore has to lie between 27 and 42.
        const LONG nBase = c.bRanged ? 6 * 3 : 12 * 2; // maximised dice times the critical multiplier
        if (c.bSneaked) {
            EXPECT_GE(pEffect->m_param1, nBase + 3); // 3d6 after the multiplier
            EXPECT_LE(pEffect->m_param1, nBase + 18);
        } else {
            EXPECT_EQ(pEffect->m_param1, nBase);
        }
    }
}

namespace {

// An effect giving a bonus against objects whose one field (2 allegiance, 3 General, 4 race,
// 8 alignment) holds the value: opcode 178 to hit, 179 to damage.
struct TypeBonus {
    WORD nOpcode;
    DWORD nField;
    LONG nValue;
    LONG nAmount;
};

// The bonuses laid on the attacker as permanent effects and one effect pass run; the pass
// rebuilds the derived statistics, so the world's own values are put back after it.
void GiveTypeBonuses(CCombatWorld& w, const std::vector<TypeBonus>& aBonuses)
{
    // Effects are added in the order of the list, and that order counts: the tests that use this
    // expect the first matching bonus alone to apply.
    for (const TypeBonus& bonus : aBonuses) {
        ITEM_EFFECT record;
        // Has to come before the fields are filled, as it resets the whole record and sets the
        // opcode.
        CGameEffect::ClearItemEffect(&record, bonus.nOpcode);
        record.targetType = 2;
        record.effectAmount = bonus.nValue;
        record.dwFlags = bonus.nField;
        record.durationType = 1;
        CGameEffect* pEffect = CGameEffect::CreateFromItemEffect(&record, w.pAttacker->m_pos, -1, w.pAttacker->m_pos);
        // In a helper a fatal check leaves the helper alone, and the calling test goes on.
        ASSERT_NE(pEffect, nullptr);
        pEffect->m_param3 = bonus.nAmount; // the field only effect files fill
        w.pAttacker->AddEffect(pEffect, 1, TRUE, FALSE);
    }
    // Whatever a test wrote into the derived statistics before this point is lost, so callers set
    // armour and spell states after this function and not before. With an empty list the pass
    // still runs, which is how a test sees the result of removing effects.
    w.pAttacker->ApplyEffectPass();
    CDerivedStats& stats = w.pAttacker->m_derivedStats;
    stats.m_nSTR = stats.m_nDEX = stats.m_nWIS = stats.m_nCHR = stats.m_nCON = 10;
    stats.m_nNumberOfAttacks = 1;
    // The snapshot is copied from the restored figures, so both sets hold the same values. A test
    // that changes a statistic afterwards and needs both to agree has to copy again.
    w.pAttacker->m_derivedStatsSnapshot = stats;
}

// The combat world's target, of race 1 and General 2, made lawful evil.
void MakeTargetLawfulEvil(CCombatWorld& w)
{
    CAIObjectType type(255, 2, 1);
    type.m_nAlignment = 0x13;
    w.pTarget->SetTypeAI(type, TRUE, TRUE);
}

} // namespace

TEST(CGameSprite_ToHit, TheFirstBonusAgainstTheTargetsKindCountsOnTheRoll)
{
    struct Case {
        const char* pszName;
        std::vector<TypeBonus> aBonuses;
        bool bHit; // a roll of 12 against armour 15
    };
    // The roll of 12 needs 3 more to reach 15. In the fourth case the first match gives 12 + 2 =
    // 14, a miss, while the sum of both bonuses would have hit. In the fifth the first bonus does
    // not match and is passed over, so the second one brings 12 + 3 = 15.
    const Case aCases[] = {
        {"no bonus", {}, false},
        {"+3 against its race", {{178, 4, 1, 3}}, true},
        {"+3 against another race", {{178, 4, 2, 3}}, false},
        {"+2 against its race and +1 against lawful evil: the first that matches alone, short", {{178, 4, 1, 2}, {178, 8, 0x13, 1}}, false},
        {"+1 against another alignment, then +3 against its race: the first that matches", {{178, 8, 0x11, 1}, {178, 4, 1, 3}}, true},
        {"a damage bonus does not help the roll", {{179, 4, 1, 3}}, false},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        CCombatWorld w;
        MakeTargetLawfulEvil(w);
        // Before SetArmor, because the effect pass inside rebuilds the statistics that the armour
        // class is read from.
        GiveTypeBonuses(w, c.aBonuses);
        w.SetArmor(15);
        SeedD20s({12});
        int nCritical = 0;
        EXPECT_EQ(w.pAttacker->RollToHit(w.pTarget, w.Held(), 0, &nCritical, FALSE, 1) == TRUE, c.bHit);
    }
    // The bonus lives with its effect: the pass after its removal leaves the roll as it was.
    CCombatWorld w;
    MakeTargetLawfulEvil(w);
    GiveTypeBonuses(w, {{178, 4, 1, 3}});
    // Removing the effects is not enough by itself: the bonus sits in the derived statistics until
    // a pass rebuilds them, which the call with no bonuses does.
    w.pAttacker->m_aEffects.RemoveAllEffects();
    GiveTypeBonuses(w, {});
    w.SetArmor(15);
    SeedD20s({12});
    int nCritical = 0;
    EXPECT_FALSE(w.pAttacker->RollToHit(w.pTarget, w.Held(), 0, &nCritical, FALSE, 1));
}

TEST(CGameSprite_Damage, TheFirstBonusAgainstTheTargetsKindAddsToTheBlow)
{
    struct Case {
        const char* pszName;
        std::vector<TypeBonus> aBonuses;
        LONG nAmount; // 2d6 maximised: 12
    };
    // 12 + 5 = 17 when the first bonus matches; adding the second as well would make 19. The
    // penalty of 20 would take 12 to -8, and the floor of 1 for a weapon with dice holds it.
    const Case aCases[] = {
        {"no bonus", {}, 12},
        {"+5 against its General", {{179, 3, 2, 5}}, 17},
        {"+5 against another General", {{179, 3, 4, 5}}, 12},
        {"+5 against its General and +2 against lawful evil: the first that matches", {{179, 3, 2, 5}, {179, 8, 0x13, 2}}, 17},
        {"a to-hit bonus adds no damage", {{178, 3, 2, 5}}, 12},
        {"a negative bonus never takes the blow below its floor", {{179, 3, 2, -20}}, 1},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        CCombatWorld w;
        MakeTargetLawfulEvil(w);
        GiveTypeBonuses(w, c.aBonuses);
        // Set after the bonuses, since their effect pass would have dropped it, and then copied to
        // the snapshot as well.
        w.pAttacker->m_derivedStats.SetSpellState(64, TRUE);
        w.pAttacker->m_derivedStatsSnapshot = w.pAttacker->m_derivedStats;
        std::unique_ptr<CGameEffect> pEffect(w.pAttacker->CreateDamageEffect(
            w.Held(), nullptr, 0, FALSE, w.pTarget->GetAIType(), 0, 8, w.pTarget, FALSE));
        ASSERT_NE(pEffect, nullptr);
        EXPECT_EQ(pEffect->m_param1, c.nAmount);
    }
}

TEST(CGameSprite_Damage, DamageTypeFollowsTheWeakerResistance)
{
    CCombatWorld w;
    struct Case {
        WORD nType;
        SHORT nSlashing, nCrushing, nPiercing;
        DWORD dwFlags;
    };
    // Types 6, 7 and 8 let the weapon choose between two kinds of damage. Type 8 takes slashing,
    // 0x1000000, at 10 against 20 and also at 20 against 20, but crushing, 0, at 30 against 20.
    // Type 6 takes crushing at 10 against 20, and type 7 piercing, 0x100000, at 5 against 10. The
    // other types have one answer whatever the resistances are.
    const Case aCases[] = {
        {8, 10, 20, 0, 0x1000000}, {8, 20, 20, 0, 0x1000000}, {8, 30, 20, 0, 0}, {1, 0, 0, 0, 0x100000},
        {2, 0, 0, 0, 0},           {3, 0, 0, 0, 0x1000000},   {4, 0, 0, 0, 0x2000000}, {5, 0, 0, 0, 0x8000000},
        {9, 0, 0, 0, 0x4000000},   {6, 0, 10, 20, 0},         {7, 10, 0, 5, 0x100000}, {10, 0, 0, 0, 0},
    };
    // One world serves all cases because each writes all three resistances, leaving nothing of the
    // case before.
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.nType);
        // Statistics 21-23 are resistances 7-9 of the record (14-24).
        w.pTarget->m_derivedStats.m_aResistances[7] = c.nSlashing;
        w.pTarget->m_derivedStats.m_aResistances[8] = c.nCrushing;
        w.pTarget->m_derivedStats.m_aResistances[9] = c.nPiercing;
        EXPECT_EQ(CGameSprite::GetDamageTypeFlags(c.nType, w.pTarget), c.dwFlags);
    }
    // No target is not the same as a target without resistances: type 8 gives crushing here,
    // although equal resistances give slashing.
    EXPECT_EQ(CGameSprite::GetDamageTypeFlags(8, nullptr), 0u);
    EXPECT_EQ(CGameSprite::GetDamageTypeFlags(6, nullptr), 0x100000u);
}

TEST(CGameSprite_Approach, ReachAndWalkStatuses)
{
    // The statuses used here are -1 for done, 0 for still going and 1 for still going but open to
    // interruption; a failed action returns -2.
    struct Case {
        const char* pszName;
        SHORT nAction;
        LONG nTargetX;
        SHORT nStatus;
    };
    // Personal space 3 each: reach ((3 - 1) >> 1) + ((3 - 1) >> 1) = 2 cells.
    const Case aCases[] = {
        {"two cells away arrives", 180 + 0, 400 + 32, 1},
        {"208 two cells away arrives", 208, 432, -1},
        {"180 within w + 4 keeps running", 180, 400 + 16 * 5, 1},
        {"208 three cells away walks", 208, 400 + 48, 0},
        {"263 far away walks, interruptible", 263, 400 + 16 * 40, 1},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        CCombatWorld w;
        // The attacker stays at x = 400 and a cell is 16 units wide, so 432 is 2 cells away, just
        // in reach, and 448 is 3 cells away and out of it.
        w.pTarget->m_pos = POINT{c.nTargetX, 300};
        CScriptAction action = CActionWorld::Action(c.nAction);
        CActionWorld::Aim(action, w.nTarget);
        EXPECT_EQ(w.actions.Run(w.nAttacker, action), c.nStatus);
    }
}

TEST(CGameSprite_Approach, WalkRetriesThenFails)
{
    CCombatWorld w;
    CScriptAction walk = CActionWorld::Action(90, "", 0, 0);
    walk.m_ptTarget = POINT{800, 300};
    // Already in the goal cell: done at once.
    CScriptAction here = walk;
    here.m_ptTarget = POINT{405, 305};
    EXPECT_EQ(w.actions.Run(w.nAttacker, here), -1);
    // Each blocked attempt queues the wait (83, 1..8) in front of a new walk carrying the count.
    for (int nTry = 1; nTry <= 5; ++nTry) {
        SCOPED_TRACE(nTry);
        // The blocked state is built by hand: the walk is past its first tick, has no path and
        // waits for no search. ExecuteAction is called directly so that no other step sets up a
        // path in between.
        w.pAttacker->SetCurrentAction(walk);
        w.pAttacker->m_actionTicks = 1;
        w.pAttacker->ClearPath();
        w.pAttacker->CancelSearchRequest();
        const SHORT nStatus = w.pAttacker->ExecuteAction();
        // Four attempts are followed by a retry and the fifth gives up with -2. It queues nothing
        // to look at, so the loop ends here.
        if (nTry == 5) {
            EXPECT_EQ(nStatus, -2);
            break;
        }
        EXPECT_EQ(nStatus, -1);
        const CPtrList& queue = w.pAttacker->GetActionQueue();
        // Fatal, because the head and the entry after it are read below without any check.
        ASSERT_GE(queue.GetCount(), 2);
        const CScriptAction* pWait = static_cast<const CScriptAction*>(queue.GetHead());
        EXPECT_EQ(pWait->m_nActionId, 83);
        EXPECT_GE(pWait->m_nParam1, 1);
        EXPECT_LE(pWait->m_nParam1, 8);
        POSITION pos = queue.GetHeadPosition();
        queue.GetNext(pos);
        const CScriptAction* pNext = static_cast<const CScriptAction*>(queue.GetAt(pos));
        EXPECT_EQ(pNext->m_nActionId, 90);
        EXPECT_EQ(pNext->m_nParam2, nTry);
        // The walk is copied out before ClearActions empties the queue that pNext points into. The
        // copy carries the count in m_nParam2 to the next attempt; starting again from the first
        // walk would keep the count at 1.
        walk = *pNext;
        w.pAttacker->ClearActions(FALSE);
    }
}

TEST(CGameSprite_Approach, JumpAfterStepsAndMoveRestriction)
{
    CCombatWorld w;
    CScriptAction jump = CActionWorld::Action(261, "", 5);
    jump.m_ptTarget = POINT{800, 600};
    SHORT nStatus = w.actions.Run(w.nAttacker, jump);
    // Run made the first step and the loop makes up to four more, 5 in all, the number given to
    // the action. The creature must still stand at x = 400 before each further step.
    for (int nStep = 2; nStep <= 5 && nStatus != -1; ++nStep) {
        EXPECT_EQ(w.pAttacker->m_pos.x, 400) << nStep;
        nStatus = w.actions.Tick(w.nAttacker);
    }
    EXPECT_EQ(nStatus, -1);
    EXPECT_EQ(w.pAttacker->m_pos.x, 800);

    // With this statistic at 2 the creature may not move: the walk fails at once and the feedback
    // code 15 tells the player's side of it.
    w.pAttacker->m_derivedStats.m_aStats71[0] = 2;
    CScriptAction walk = CActionWorld::Action(23);
    walk.m_ptTarget = POINT{100, 100};
    EXPECT_EQ(w.actions.Run(w.nAttacker, walk), -2);
    EXPECT_EQ(w.pAttacker->m_nLastRollFeedback, 15);
}

TEST(CGameSprite_Approach, ChasersAskForPathsAtMostOnceInEightSteps)
{
    CCombatWorld w;
    w.pTarget->m_pos = POINT{1200, 900};
    CScriptAction chase = CActionWorld::Action(208);
    CActionWorld::Aim(chase, w.nTarget);
    w.pAttacker->SetCurrentAction(chase);
    int nRequests = 0;
    for (int nStep = 0; nStep < 50; ++nStep) {
        w.pAttacker->CancelSearchRequest(); // as if each search were served and walked at once
        w.pAttacker->m_bPathRequested = FALSE;
        // The counter is read before the step. A request is counted when the step changes it and
        // its old value was a multiple of 8.
        const SHORT nRepath = w.pAttacker->m_nRepathSteps;
        w.pTarget->m_pos.x += 16; // the target keeps moving
        EXPECT_EQ(w.pAttacker->MoveToObjectForAction(w.pTarget), 0);
        nRequests += w.pAttacker->m_nRepathSteps != nRepath && nRepath % 8 == 0 ? 1 : 0;
    }
    // If the counter rises by 1 each step, its old values 0, 8, 16, 24, 32, 40 and 48 make 7
    // requests in 50 steps, which is 50 / 8 + 1 in whole numbers. The lower bound keeps a chase
    // that never asks from passing.
    EXPECT_LE(nRequests, 50 / 8 + 1);
    EXPECT_GE(nRequests, 1);
}

TEST(CGameSprite_Combat, TimingTableCodesAreReadOnce)
{
    // Not named again, but needed: it loads the RNDBASE tables that the animation reads its codes
    // from.
    CCombatWorld w;
    CGameAnimationType animation(0x5000);
    // The arguments are the number of attacks, the speed offset and the tick of the round. Codes
    // 10 and 11 begin swings 1 and 2, and 9 is the moment of the blow. An offset of 11 lies past
    // the highest, 10, and gives no code.
    EXPECT_EQ(animation.GetAttackFrameCode(2, 0, 10), 10);
    EXPECT_EQ(animation.GetAttackFrameCode(2, 0, 15), 9);
    EXPECT_EQ(animation.GetAttackFrameCode(2, 0, 30), 11);
    EXPECT_EQ(animation.GetAttackFrameCode(6, 0, 10), 0); // six attacks: no swing
    EXPECT_EQ(animation.GetAttackFrameCode(2, 11, 10), 0);
    EXPECT_EQ(animation.GetAttackFrameCode(2, 0, 101), 15);
}

TEST(CGameSprite_Combat, RoundQueuesTheBlowsMessages)
{
    CCombatWorld w;
    w.pAttacker->m_animation.reset(new CGameAnimationType(0x5000));
    w.pAttacker->m_derivedStats.m_nNumberOfAttacks = 2;
    w.pTarget->m_derivedStats.m_generalState |= 0x20; // every blow hits
    CScriptAction attack = CActionWorld::Action(3);
    CActionWorld::Aim(attack, w.nTarget);
    w.world.ClearMessages();
    w.actions.Run(w.nAttacker, attack);
    std::vector<int> aBlowTicks;
    // The clock is advanced by hand before each tick. A blow shows as a growth in the number of
    // effect messages, and the tick at which it happened is noted.
    for (int i = 0; i < 99; ++i) {
        w.pAttacker->AdvanceRoundClock();
        const size_t nBefore = w.Sent("CMessageAddEffect").size();
        w.actions.Tick(w.nAttacker);
        if (w.Sent("CMessageAddEffect").size() > nBefore)
            aBlowTicks.push_back(w.pAttacker->m_nAttackRoundTick);
    }
    // The swings begin at ticks 10 and 30, and each blow follows 5 ticks later.
    EXPECT_EQ(aBlowTicks, (std::vector<int>{15, 35}));
    EXPECT_FALSE(w.Sent("CMessageSetAttackSequence").empty());
    EXPECT_FALSE(w.Sent("CMessageSetLastAttacker").empty());
    EXPECT_FALSE(w.Sent("CMessageAddTrigger").empty());
}

TEST(CGameSprite_Combat, SixAttacksGiveNoSwing)
{
    CCombatWorld w;
    w.pAttacker->m_animation.reset(new CGameAnimationType(0x5000));
    w.pAttacker->m_derivedStats.m_nNumberOfAttacks = 6;
    // At -100 armour stops almost no roll, so the absence of effect messages means that no blow
    // was struck and not that the blows missed.
    w.SetArmor(-100);
    CScriptAction attack = CActionWorld::Action(3);
    CActionWorld::Aim(attack, w.nTarget);
    w.world.ClearMessages();
    w.actions.Run(w.nAttacker, attack);
    for (int i = 0; i < 99; ++i) {
        w.pAttacker->AdvanceRoundClock();
        w.actions.Tick(w.nAttacker);
    }
    EXPECT_TRUE(w.Sent("CMessageAddEffect").empty());
}

TEST(CGameSprite_Combat, SpeedOffsetClampsAndFeatsShortenIt)
{
    struct Case {
        const char* pszName;
        int nReduction, nLuck, nMonk;
        bool bFeat;
        int nLow, nHigh;
    };
    // With a reduction of 2 the offset lies between 7 and 10. Luck 6 pins it to the low end, 7,
    // and the monk's feat takes 3 more: 7 - 3 = 4.
    const Case aCases[] = {
        {"12 less 2 clamps to 10", 2, 0, 0, false, 7, 10},
        {"luck 6 removes the random part", 2, 6, 0, false, 7, 7},
        {"monk 12 with feat 32 is 3 less", 2, 6, 12, true, 4, 4},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        CCombatWorld w;
        w.Wield("SLOW"); // speed factor 12
        w.pAttacker->m_derivedStats.m_aStats77[1] = (SHORT)c.nReduction;
        w.pAttacker->m_derivedStats.m_nLuck = (SHORT)c.nLuck;
        if (c.nMonk > 0) {
            CAIObjectType monk(255, 2, 1);
            // The class is set in two places that have to agree: bit 5 of the mask stands for
            // class 6, whose level is set below.
            monk.m_dwClassMask = 1u << 5;
            w.pAttacker->SetTypeAI(monk, TRUE, TRUE);
            w.pAttacker->m_derivedStats.SetClassLevel(6, (BYTE)c.nMonk);
        }
        if (c.bFeat)
            w.pAttacker->SetFeat(32, 1);
        for (int nRound = 0; nRound < 20; ++nRound) {
            // From -1 the step begins a new round and works the offset out again. Twenty rounds
            // give the random part a chance to leave the allowed range.
            w.pAttacker->m_nAttackRoundTick = -1;
            w.pAttacker->AttackRoundStep(w.pTarget);
            EXPECT_GE(w.pAttacker->m_nAttackSpeedOffset, c.nLow);
            EXPECT_LE(w.pAttacker->m_nAttackSpeedOffset, c.nHigh);
        }
    }
}

TEST(CGameSprite_Combat, SwingCodesSetTheSwingFlags)
{
    CCombatWorld w;
    w.pAttacker->m_animation.reset(new CGameAnimationType(0x5000));
    w.pAttacker->m_derivedStats.m_nNumberOfAttacks = 2;
    w.pAttacker->m_nAttackRoundTick = 30; // code 11: swing 2, the off hand's
    w.pAttacker->AttackRoundStep(w.pTarget);
    EXPECT_EQ(w.pAttacker->m_nAttackCount, 2);
    EXPECT_TRUE(w.pAttacker->m_bSwinging);
    EXPECT_EQ(w.pAttacker->m_bSwingStrikes, 1);
    EXPECT_TRUE(w.pAttacker->m_bOffHandSwing);
    // The flags of the first step are still set here, so the second step has to clear them
    // actively. Code 12 asks for a third swing, one more than the two attacks allow.
    w.pAttacker->m_nAttackCount = 0;
    w.pAttacker->m_nAttackRoundTick = 50; // code 12: swing 3 of 2
    w.pAttacker->AttackRoundStep(w.pTarget);
    EXPECT_FALSE(w.pAttacker->m_bSwinging);
    EXPECT_EQ(w.pAttacker->m_bSwingStrikes, 0);
    EXPECT_FALSE(w.pAttacker->m_bOffHandSwing);
}

TEST(CGameSprite_Combat, AttackEndsOnTargetStates)
{
    {
        SCOPED_TRACE("fists against a sleeper by a non-monk");
        CCombatWorld w;
        // Selects the fist that the world put into its slot. With state bit 0x1 on the target the
        // attack ends as done, and the round tick of -2 shows that no round is running.
        w.pAttacker->m_equipment.m_selectedWeapon = CGameSpriteEquipment::SLOT_FIST;
        w.pTarget->m_derivedStats.m_generalState |= 0x1;
        CScriptAction attack = CActionWorld::Action(3);
        CActionWorld::Aim(attack, w.nTarget);
        EXPECT_EQ(w.actions.Run(w.nAttacker, attack), -1);
        EXPECT_EQ(w.pAttacker->m_nAttackRoundTick, -2);
    }
    {
        SCOPED_TRACE("a dead target leads to the nearest opponent");
        CCombatWorld w;
        // This creature stands at x = 408, between the attacker and the dead target at 416, so it
        // is the nearest.
        const LONG nOther = w.world.AddCreature(w.actions.pArea, {408, 300}, CAIObjectType(255, 2, 1));
        // The attacker's allegiance becomes 2, which makes the creatures of allegiance 255 its
        // opponents. The area is then revealed so that the search can find them.
        w.pAttacker->SetTypeAI(CAIObjectType(2, 2, 1), TRUE, TRUE);
        w.world.Reveal(w.actions.pArea);
        w.pTarget->m_derivedStats.m_generalState |= CGAMESPRITE_STATE_DEAD;
        CScriptAction attack = CActionWorld::Action(3);
        CActionWorld::Aim(attack, w.nTarget);
        // The old attack is done, not failed, and the new one waits in the queue aimed at the
        // other creature.
        EXPECT_EQ(w.actions.Run(w.nAttacker, attack), -1);
        const CPtrList& queue = w.pAttacker->GetActionQueue();
        ASSERT_EQ(queue.GetCount(), 1);
        const CScriptAction* pNext = static_cast<const CScriptAction*>(queue.GetHead());
        EXPECT_EQ(pNext->m_nActionId, 3);
        EXPECT_EQ(pNext->m_object2.m_nInstance, nOther);
    }
}

TEST(CGameSprite_Combat, BattleCryOfPartyMembersComesOneTimeInSix)
{
    int nCries = 0;
    for (UINT nSeed = 1; nSeed <= 60; ++nSeed) {
        CCombatWorld w;
        w.world.AddPartyMember(w.nAttacker);
        // Seeded after the world is built, so draws made while building it do not matter. The 60
        // seeds give 60 separate attacks.
        CrtSrand(nSeed);
        CScriptAction attack = CActionWorld::Action(3);
        CActionWorld::Aim(attack, w.nTarget);
        w.world.ClearMessages();
        w.actions.Run(w.nAttacker, attack);
        nCries += (int)w.Sent("CMessagePlaySoundSet").size();
    }
    // One in six of 60 is 10. The bounds accept 3 to 24, wide enough for the spread of the draws
    // but far from never and from each time.
    EXPECT_GT(nCries, 2);
    EXPECT_LT(nCries, 25);
    // A creature outside the party cries at every attack, so one run without a seed is enough.
    // Action 98 attacks without the cry.
    CCombatWorld monster;
    CScriptAction attack = CActionWorld::Action(3);
    CActionWorld::Aim(attack, monster.nTarget);
    monster.world.ClearMessages();
    monster.actions.Run(monster.nAttacker, attack);
    EXPECT_EQ(monster.Sent("CMessagePlaySoundSet").size(), 1u);
    CScriptAction quiet = CActionWorld::Action(98);
    CActionWorld::Aim(quiet, monster.nTarget);
    monster.world.ClearMessages();
    monster.actions.Run(monster.nAttacker, quiet);
    EXPECT_TRUE(monster.Sent("CMessagePlaySoundSet").empty());
}

TEST(CGameSprite_Damage, ResistanceAdjustsOnlyDamageOfAKnownType)
{
    struct Case {
        const char* pszName;
        DWORD dwOpcode, dwType;
        int nModifierIndex, nModifier, nAmount, nDice, nSides, nExpected;
    };
    // The percentage is taken of the amount plus the mean of the dice, while only the amount is
    // changed. 2d6 has a mean of 7, so 50 percent of 17, cut to 8, turns 10 into 18 or, when
    // negative, into 2. Without dice 20 percent of 10 gives 12.
    const Case aCases[] = {
        {"+50 fire on 10 with 2d6", 12, 0x00080000, 0, 50, 10, 2, 6, 18},
        {"-50 fire on 10 with 2d6", 12, 0x00080000, 0, -50, 10, 2, 6, 2},
        {"magic and its drain share a modifier", 12, 0x10000000, 4, 100, 5, 0, 0, 10},
        {"a plain blow is blunt", 12, 0x00000000, 8, 20, 10, 0, 0, 12},
        {"missile blunt is blunt", 12, 0x08000000, 8, 20, 10, 0, 0, 12},
        {"an unknown type passes", 12, 0x00800000, 0, 50, 10, 0, 0, 10},
        {"another opcode passes", 17, 0x00080000, 0, 50, 10, 0, 0, 10},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        CCombatWorld w;
        w.pAttacker->m_derivedStats.m_aDamageModifiers[c.nModifierIndex] = (SHORT)c.nModifier;
        ITEM_EFFECT record;
        CGameEffect::ClearItemEffect(&record, (WORD)c.dwOpcode);
        record.dwFlags = c.dwType;
        record.effectAmount = c.nAmount;
        record.numDice = c.nDice;
        record.diceSize = c.nSides;
        std::unique_ptr<CGameEffect> pEffect(CGameEffect::CreateFromItemEffect(&record, {0, 0}, -1, {0, 0}));
        w.pAttacker->AdjustDamageForResistance(pEffect.get());
        EXPECT_EQ(pEffect->m_param1, c.nExpected);
    }
}

TEST(CGameSprite_Combat, BlowWithStateNinetyOneRemovesItsOpcode446Effects)
{
    CCombatWorld w;
    w.pAttacker->m_animation.reset(new CGameAnimationType(0x5000));
    w.pAttacker->m_derivedStats.SetSpellState(91, TRUE);
    // The blow at tick 15 belongs to a swing that must already have begun, so the step at tick 10
    // has to run first. The messages are cleared between the two, which leaves those of the blow
    // alone.
    w.pAttacker->m_nAttackRoundTick = 10; // swing 1 begins
    w.pAttacker->AttackRoundStep(w.pTarget);
    w.world.ClearMessages();
    w.pAttacker->m_nAttackRoundTick = 15; // its blow
    w.pAttacker->AttackRoundStep(w.pTarget);
    // The space at the end keeps the number of this creature from matching a longer number that
    // starts with the same digits.
    const std::string sSelf = "CMessageAddEffect target " + std::to_string(w.nAttacker) + " ";
    int nRemovals = 0;
    for (const std::string& s : w.Sent("CMessageAddEffect"))
        nRemovals += s.rfind(sSelf, 0) == 0 && s.find("opcode 276") != std::string::npos;
    EXPECT_EQ(nRemovals, 1);
    // The effect built directly: the second parameter holds the opcode to remove, and 7 is the
    // source it was given.
    std::unique_ptr<CGameEffect> pRemove(CGameEffect::RemoveEffectsOfOpcode({3, 4}, 7, 446, 0));
    EXPECT_EQ(pRemove->m_param2, 446u);
    EXPECT_EQ(pRemove->m_targetType, 2u);
    EXPECT_EQ(pRemove->GetTimingMode(), 1u);
    EXPECT_EQ(pRemove->m_sourceId, 7);
}

TEST(CGameSprite_Combat, LostTargetClearsTheMarkAndExclusiveSwitchHitsOthers)
{
    {
        SCOPED_TRACE("a dead marked target loses its mark; another keeps it");
        CCombatWorld w;
        COrvGame* pGame = &w.world.Game();
        // The mark is first put on the attacker, which is not the target of this attack, so losing
        // the target must leave it alone. Only after it is moved to the real target does the same
        // attack clear the id and the point to -1.
        pGame->m_nMarkedAttackTargetId = w.nAttacker;
        pGame->m_ptMarkedAttackTarget = POINT{1, 2};
        w.pTarget->m_derivedStats.m_generalState |= CGAMESPRITE_STATE_DEAD;
        CScriptAction attack = CActionWorld::Action(3);
        CActionWorld::Aim(attack, w.nTarget);
        w.actions.Run(w.nAttacker, attack);
        EXPECT_EQ(pGame->m_nMarkedAttackTargetId, w.nAttacker);
        pGame->m_nMarkedAttackTargetId = w.nTarget;
        w.actions.Run(w.nAttacker, attack);
        EXPECT_EQ(pGame->m_nMarkedAttackTargetId, -1);
        EXPECT_EQ(pGame->m_ptMarkedAttackTarget.x, -1);
    }
    {
        SCOPED_TRACE("the exclusive switch: a roll of 1 hits all but the exclusive object");
        CCombatWorld w;
        COrvGame* pGame = &w.world.Game();
        pGame->m_bExclusiveObject = TRUE;
        // The target is not the exclusive object at first, so a roll of 1 hits even armour 100.
        // Once it is, the ordinary rules apply and the same roll misses.
        pGame->m_nExclusiveObjectId = w.nAttacker;
        w.SetArmor(100);
        int nCritical = 0;
        SeedD20s({1});
        EXPECT_TRUE(w.pAttacker->RollToHit(w.pTarget, w.Held(), 0, &nCritical, FALSE, 1));
        pGame->m_nExclusiveObjectId = w.nTarget;
        // The first roll used up its draws, so the generator has to be seeded again.
        SeedD20s({1});
        EXPECT_FALSE(w.pAttacker->RollToHit(w.pTarget, w.Held(), 0, &nCritical, FALSE, 1));
    }
}

TEST(CGameSprite_ToHit, ConcealedMissNamesTheTarget)
{
    CCombatWorld w;
    w.pAttacker->m_derivedStats.m_generalState |= 0x40000; // cannot see: 50 in 100 lost
    // The low armour class set next lets the d20 hit, which leaves the concealment draw to cause
    // the miss.
    w.SetArmor(-100);
    w.pTarget->m_sName = "Grask";
    CTlkTable& tlk = w.world.App().m_tlkTable;
    // Emptied first, so a name found at the end can only come from this roll.
    tlk.SetToken("TARGETNAME", "");
    // The d20, then the concealment draw that loses the blow.
    SeedFor([] { return SnRandom(20, 0) < 18 && SnRandom(100, 0) < 50; });
    int nCritical = 0;
    EXPECT_FALSE(w.pAttacker->RollToHit(w.pTarget, w.Held(), 0, &nCritical, FALSE, 1));
    CString sLine("<TARGETNAME>");
    tlk.ResolveTokens(sLine);
    EXPECT_STREQ(sLine.GetString(), "Grask");
}

TEST(CGameSprite_Combat, WeaponThatCannotBeReadGivesNoBlow)
{
    CCombatWorld w;
    w.Wield("NOFILE"); // no file names it: it cannot be demanded
    w.pAttacker->m_animation.reset(new CGameAnimationType(0x5000));
    w.pAttacker->m_nAttackRoundTick = -1;
    EXPECT_EQ(w.pAttacker->AttackRoundStep(w.pTarget), -2);
    BYTE aAbility[56] = {};
    w.pAttacker->CopySelectedAbility(aAbility); // the built-in record measures its reach
    // Byte 0 is the ability type, 1 for melee, and byte 14 the range, so the creature still has a
    // reach of one cell.
    EXPECT_EQ(aAbility[0], 1);
    EXPECT_EQ(aAbility[14], 1);
}

TEST(CGameSprite_Combat, RoundClockCountsOncePerAIStep)
{
    CCombatWorld w;
    w.pAttacker->m_animation.reset(new CGameAnimationType(0x5000));
    CScriptAction swing = CActionWorld::Action(38);
    w.pAttacker->SetCurrentAction(swing);
    w.pAttacker->m_actionTicks = 1; // past the first step, which starts the round
    w.pAttacker->m_nAttackRoundTick = 5;
    for (int i = 0; i < 3; ++i)
        w.pAttacker->RunActionStep(FALSE);
    // Three steps take the count from 5 to 8. Counting twice in a step would give 11.
    EXPECT_EQ(w.pAttacker->m_nAttackRoundTick, 8);
}

TEST(CGameSprite_Combat, FleeingCreatureStrikesAnOpponentInReach)
{
    struct Case {
        const char* pszName;
        SHORT nAction;
        bool bStateTwenty, bStrikes;
    };
    const Case aCases[] = {
        {"flight strikes", 29, false, true},
        {"flight spares state bit 20", 29, true, false},
        {"running away strikes it all the same", 250, true, true},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        CCombatWorld w;
        w.pAttacker->m_animation.reset(new CGameAnimationType(0x5000));
        w.pAttacker->SetTypeAI(CAIObjectType(2, 2, 1), TRUE, TRUE);
        // The attacker, now of allegiance 2, has the target as an opponent, and the area is
        // revealed so that it can be seen.
        w.world.Reveal(w.actions.pArea);
        if (c.bStateTwenty)
            w.pTarget->m_derivedStats.SetSpellState(20, TRUE);
        CScriptAction flee = CActionWorld::Action(c.nAction);
        flee.m_nParam1 = 50;
        CActionWorld::Aim(flee, w.nTarget);
        w.actions.Run(w.nAttacker, flee);
        // A tick of -2 means that no round is running, so any other value shows that the fleeing
        // creature began to strike.
        EXPECT_EQ(w.pAttacker->m_nAttackRoundTick != -2, c.bStrikes);
    }
}

// The sample's wolf bites with WOLFBITE: the blow's round carries the poison to the bitten
// character, whose updates then take 1 hit point a second for the 6 seconds and end it.
TEST(CGameSprite_Combat, TheWolfsBitePoisonsForSixSeconds)
{
    CCombatWorld w;
    w.Wield("WOLFBITE");
    w.pAttacker->m_animation.reset(new CGameAnimationType(0x5000));
    w.pTarget->m_derivedStats.m_generalState |= 0x20; // every blow hits
    // The maximum is set to match the 50 hit points the world gave the target.
    w.pTarget->m_baseStats.SetU16(CCreatureFileBaseStats::MAX_HIT_POINTS, 50);
    w.world.SetClock(1000);
    CScriptAction attack = CActionWorld::Action(3);
    CActionWorld::Aim(attack, w.nTarget);
    w.actions.Run(w.nAttacker, attack);
    // Ends as soon as an effect stays on the target, or after 20 steps if none does, which the
    // ASSERT below then reports.
    for (int i = 0; i < 20 && w.pTarget->m_aEffects.IsEmpty(); ++i) {
        w.pAttacker->AdvanceRoundClock();
        w.actions.Tick(w.nAttacker);
        // The blow sends its effects as messages, so they reach the target only when pumped. The
        // second pump delivers what the area's update sent in turn.
        w.world.Pump();
        w.actions.pArea->AIUpdate();
        w.world.Pump();
    }
    ASSERT_FALSE(w.pTarget->m_aEffects.IsEmpty()) << "the bite landed";
    // The first blow is the bite's own damage; from here on only the poison strikes.
    w.pAttacker->m_bSwinging = FALSE;
    // An empty action replaces the attack, so no second bite adds damage to the seconds being
    // counted.
    w.actions.Run(w.nAttacker, CScriptAction());
    w.pTarget->m_derivedStats.m_generalState &= ~0x20u;
    const DWORD nStart = w.world.Game().m_worldTime.m_gameTime;
    std::vector<SHORT> aSeconds;
    // There are 15 ticks to a second, so the samples fall at ticks 15, 30, 45, 60, 75 and 90. The
    // last 10 ticks run past the end of the poison, so its removal can be checked after the loop.
    for (DWORD n = 1; n <= 100; ++n) {
        w.world.SetClock(nStart + n);
        w.pTarget->m_bEffectsChanged = TRUE;
        w.pTarget->RebuildAnimation();
        w.pTarget->AdvanceTimedLists(1);
        if (n % 15 == 0)
            aSeconds.push_back(w.pTarget->m_nHitPoints);
        if (n == 45)
            EXPECT_TRUE(w.pTarget->HasPortraitIcon(6));
    }
    ASSERT_EQ(aSeconds.size(), 6u);
    // Neighbouring samples are compared, not fixed totals, because the hit points left by the
    // bite's own damage are not known beforehand.
    for (size_t i = 1; i < aSeconds.size(); ++i)
        EXPECT_EQ(aSeconds[i - 1] - aSeconds[i], 1) << "second " << i + 1;
    EXPECT_FALSE(w.pTarget->HasPortraitIcon(6)) << "the poison has gone";
    EXPECT_EQ(w.pTarget->m_derivedStats.m_generalState & 0x4000, 0u);
}
