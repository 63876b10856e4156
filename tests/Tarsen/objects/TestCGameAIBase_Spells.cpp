// Spells cast by scripted objects: the ability by caster level, a creature's casting time,
// where each effect goes by its target kind, and the projectile's shared number.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>

#include "Tarsen/creatures/CGameSprite.h"
#include "Tarsen/effects/CGameEffect.h"
#include "fixtures/GameFileWriter.h"
#include "support/ActionWorld.h"

namespace {

// A spell of abilities for the minimum levels, each of one effect of opcode 100 + its index
// and projectile 11 + its index, cast at speed nSpeed.
fixtures::Bytes LevelledSpell(const std::vector<uint16_t>& aMinLevels, uint16_t nSpeed = 0, uint8_t nFirstTarget = 0)
{
    // For {1, 5, 10} this gives abilities with projectiles 11, 12 and 13 and opcodes 100, 101 and
    // 102, so a fired projectile number tells which ability was chosen.
    fixtures::AbilityFile file;
    file.bSpell = true;
    for (size_t n = 0; n < aMinLevels.size(); ++n) {
        fixtures::AbilityRecord ability;
        // Only the first ability takes the given target kind; the others keep 0.
        ability.nTarget = n == 0 ? nFirstTarget : 0;
        ability.nMinLevel = aMinLevels[n];
        ability.nCastingSpeed = nSpeed;
        ability.nProjectile = (uint16_t)(11 + n);
        file.aAbilities.push_back(ability);
        // The effects of all abilities lie in one list in ability order, and this count says how
        // many of them belong to the ability, so both lists must grow together.
        file.aAbilityEffects.push_back(1);
        fixtures::EffectRecord effect;
        effect.nOpcode = (uint16_t)(100 + n);
        // Kind 2 is the cast's target: such an effect travels in the projectile instead of being
        // sent at once.
        effect.nTarget = 2;
        file.aEffects.push_back(effect);
    }
    return fixtures::WriteAbilityFile(file);
}

// One ability whose effects have the target kinds 1 to 9, opcode 200 + kind each.
fixtures::Bytes KindsSpell(uint16_t nProjectile = 5)
{
    fixtures::AbilityFile file;
    file.bSpell = true;
    fixtures::AbilityRecord ability;
    ability.nProjectile = nProjectile;
    file.aAbilities = {ability};
    // Must equal the number of effects the loop below adds. Kind 9 is included to show that an
    // unknown kind is dropped.
    file.aAbilityEffects = {9};
    for (uint8_t nKind = 1; nKind <= 9; ++nKind) {
        fixtures::EffectRecord effect;
        effect.nOpcode = (uint16_t)(200 + nKind);
        effect.nTarget = nKind;
        file.aEffects.push_back(effect);
    }
    return fixtures::WriteAbilityFile(file);
}

// The projectile number each fire message names, in order: the stored type it carries plus 1.
std::vector<int> FiredTypes(const CActionWorld& w)
{
    std::vector<int> aTypes;
    // The 11 skips the word and its space, and stoi stops at the first character that is no digit.
    // A message with projectile 11 becomes 12, the number the spell file was written with.
    for (const std::string& s : w.Sent("CMessageFireProjectile"))
        aTypes.push_back(std::stoi(s.substr(s.find("projectile ") + 11)) + 1);
    return aTypes;
}

// Effect messages by opcode.
std::map<int, int> EffectsByOpcode(const CActionWorld& w)
{
    // An opcode that was never sent has no entry, so comparing whole maps also finds effects that
    // went where they should not.
    std::map<int, int> mapCounts;
    for (const std::string& s : w.Sent("CMessageAddEffect"))
        ++mapCounts[std::stoi(s.substr(s.find("opcode ") + 7))];
    return mapCounts;
}

} // namespace

TEST(CGameAIBase_Spells, TheAbilityIsTheLastWithinTheCasterLevel)
{
    CActionWorld w;
    // At level 7 the minimums 1 and 5 are reached and 10 is not, so the second ability with
    // projectile 12 is cast; at 10 the minimum itself is enough for the third.
    ASSERT_TRUE(w.world.Resources().Add("LEVELS.SPL", LevelledSpell({1, 5, 10})));
    ASSERT_TRUE(w.world.Resources().Add("HIGH.SPL", LevelledSpell({3, 5})));
    ASSERT_TRUE(w.world.Resources().Load());
    // A plain object has no level of its own, so the caster level comes from the action, and it
    // casts in the first run without a casting time.
    const LONG nDoor = w.world.Place(new CGameAIBase, w.pArea, {100, 100}, CAIObjectType::INACTIVE);
    const LONG nTarget = w.world.AddCreature(w.pArea, {200, 100});
    struct Case { const char* pszName; const char* pszSpell; LONG nLevel; SHORT nStatus; int nProjectile; };
    const Case aCases[] = {
        {"level 7 takes the second", "LEVELS", 7, CGameAIBase::ACTION_STATUS_COMPLETED, 12},
        {"level 10 takes the third", "LEVELS", 10, CGameAIBase::ACTION_STATUS_COMPLETED, 13},
        {"level 0 counts as 1", "LEVELS", 0, CGameAIBase::ACTION_STATUS_COMPLETED, 11},
        {"the first needs 3", "HIGH", 1, CGameAIBase::ACTION_STATUS_FAILED, -1},
        {"a missing spell", "NOSUCH", 5, CGameAIBase::ACTION_STATUS_FAILED, -1},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        w.world.ClearMessages();
        CScriptAction action = CActionWorld::Action(CGameAIBase::ACTION_CAST_SPELL_AT_OBJECT, c.pszSpell, c.nLevel);
        EXPECT_EQ(w.Run(nDoor, CActionWorld::Aim(action, nTarget)), c.nStatus);
        // A failed cast must send no fire message at all, so the expected list is empty for those
        // rows.
        EXPECT_EQ(FiredTypes(w), c.nProjectile < 0 ? std::vector<int>{} : std::vector<int>{c.nProjectile});
        // Checked inside the loop so that the failing rows, too, are shown to give back what they
        // took hold of.
        w.world.ExpectNoHolds();
    }
    // The immediate casts: an object that is no creature casts at level 1.
    CGameAIBase* pDoor = w.world.Get<CGameAIBase>(nDoor);
    w.world.ClearMessages();
    EXPECT_EQ(pDoor->CastSpellNow(CResRef("LEVELS"), w.world.Get(nTarget)), CGameAIBase::ACTION_STATUS_COMPLETED);
    // Fails because level 1 is below the 3 that the first ability of HIGH needs; the same level is
    // enough for LEVELS above.
    EXPECT_EQ(pDoor->CastSpellNowAtPoint(CResRef("HIGH"), POINT{50, 50}), CGameAIBase::ACTION_STATUS_FAILED);
    EXPECT_EQ(pDoor->CastSpellNow(CResRef("LEVELS"), nullptr), CGameAIBase::ACTION_STATUS_FAILED);
    // One entry for three casts: the two that failed fired nothing, and level 1 chose the first
    // ability.
    EXPECT_EQ(FiredTypes(w), std::vector<int>{11});
    w.world.ExpectNoHolds();
}

TEST(CGameAIBase_Spells, ACreatureCastsAfterItsCastingTime)
{
    CActionWorld w;
    // The speeds 3 and 0 are the one difference between the two spells. Speed 3 takes 30 ticks
    // here, speed 0 none.
    ASSERT_TRUE(w.world.Resources().Add("SLOW.SPL", LevelledSpell({1}, 3)));
    ASSERT_TRUE(w.world.Resources().Add("QUICK.SPL", LevelledSpell({1}, 0)));
    ASSERT_TRUE(w.world.Resources().Load());
    const LONG nCaster = w.world.AddCreature(w.pArea, {100, 100});
    const LONG nTarget = w.world.AddCreature(w.pArea, {200, 100});
    CGameSprite* pCaster = w.world.Creature(nCaster);
    CScriptAction action = CActionWorld::Action(CGameAIBase::ACTION_CAST_SPELL_AT_OBJECT, "SLOW", 1);
    CActionWorld::Aim(action, nTarget);
    // Gives the first running status. The loop then checks 30 of them, this one and 29 from Tick,
    // and the thirtieth Tick brings the completion.
    SHORT nStatus = w.Run(nCaster, action);
    for (int nTick = 0; nTick < 30; ++nTick) {
        SCOPED_TRACE(nTick);
        EXPECT_EQ(nStatus, CGameAIBase::ACTION_STATUS_RUNNING);
        // The sequence is set by a message, so it must be delivered before the creature can show
        // it.
        w.world.Pump();
        // The casting sequence 3 shows for nTick 0 to 25, and sequence 2 takes over for the last
        // four ticks, before the projectile leaves.
        EXPECT_EQ(pCaster->m_nAttackSequence, nTick <= 25 ? 3 : 2);
        EXPECT_TRUE(FiredTypes(w).empty());
        nStatus = w.Tick(nCaster);
    }
    EXPECT_EQ(nStatus, CGameAIBase::ACTION_STATUS_COMPLETED);
    EXPECT_EQ(FiredTypes(w), std::vector<int>{11});
    // The cast began with its preparation sound; a spell without casting graphics has no
    // release sound to follow it.
    CString sPrepared;
    // Only the prefix is compared, so the test does not depend on which preparation sound was
    // chosen.
    pCaster->m_castingPrepared.GetResRefStr(sPrepared);
    EXPECT_EQ(std::string(sPrepared.GetString()).substr(0, 4), "PRE_");
    EXPECT_EQ(pCaster->m_nLastRollFeedback, 5);
    // Two sequence messages in all: the creature already showed each after the first.
    EXPECT_EQ(w.Sent("CMessageSetAttackSequence").size(), 2u);

    w.world.ClearMessages();
    // The action keeps its target and id from the first cast; with no casting time the very first
    // run completes and fires.
    action.m_sParam1 = "QUICK";
    EXPECT_EQ(w.Run(nCaster, action), CGameAIBase::ACTION_STATUS_COMPLETED);
    EXPECT_EQ(FiredTypes(w), std::vector<int>{11});
    w.world.Pump();
    w.world.ExpectNoHolds();
}

TEST(CGameAIBase_Spells, AtOnceSkipsTheCastingTimeAndTheTargetCheck)
{
    CActionWorld w;
    // The first ability aims at the living: a dead creature is no target for 113.
    ASSERT_TRUE(w.world.Resources().Add("LIVING.SPL", LevelledSpell({1}, 5, 1)));
    ASSERT_TRUE(w.world.Resources().Load());
    const LONG nCaster = w.world.AddCreature(w.pArea, {100, 100});
    const LONG nDead = w.world.AddCreature(w.pArea, {200, 100});
    // The flag is added to the state already there, so the creature differs from a living one in
    // nothing else.
    w.world.Creature(nDead)->m_derivedStateFlags |= CGAMESPRITE_STATE_DEAD;
    CScriptAction action = CActionWorld::Action(CGameAIBase::ACTION_CAST_SPELL_AT_OBJECT, "LIVING", 1);
    EXPECT_EQ(w.Run(nCaster, CActionWorld::Aim(action, nDead)), CGameAIBase::ACTION_STATUS_FAILED);
    // Spell, level and target stay as they were. The same dead target is now accepted, and the
    // spell's speed of 5 is passed over, as the first run already completes.
    action.m_nActionId = CGameAIBase::ACTION_CAST_SPELL_AT_OBJECT_AT_ONCE;
    EXPECT_EQ(w.Run(nCaster, action), CGameAIBase::ACTION_STATUS_COMPLETED);
    // Both casts are covered by this one entry, so the refused one fired nothing.
    EXPECT_EQ(FiredTypes(w), std::vector<int>{11});
    EXPECT_TRUE(w.world.Creature(nCaster)->m_castingPrepared.IsEmpty()) << "a cast at once has no presentation";
    // A general-3 object never casts, and says it is done.
    w.world.ClearMessages();
    CGameSprite* pCaster = w.world.Creature(nCaster);
    CAIObjectType type(pCaster->GetAIType());
    // Changed in a copy of the creature's type and set back, so its other fields stay the same.
    type.m_nGeneral = 3;
    pCaster->SetAIType(type);
    EXPECT_EQ(w.Run(nCaster, action), CGameAIBase::ACTION_STATUS_COMPLETED);
    EXPECT_TRUE(FiredTypes(w).empty());
    w.world.ExpectNoHolds();
}

TEST(CGameAIBase_Spells, EffectsGoWhereTheirTargetKindSays)
{
    CActionWorld w;
    ASSERT_TRUE(w.world.Resources().Add("KINDS.SPL", KindsSpell()));
    ASSERT_TRUE(w.world.Resources().Load());
    const LONG nCaster = w.world.AddCreature(w.pArea, {100, 100}, CAIObjectType(2, 2, 1));
    const LONG nMember = w.world.AddCreature(w.pArea, {120, 100}, CAIObjectType(2, 2, 1));
    // The target and the next creature share a side, and the last belongs to neither side. That
    // makes the counts differ by kind: 2 for a side or the party, 5 for everyone, 4 without the
    // caster.
    const LONG nTarget = w.world.AddCreature(w.pArea, {300, 100}, CAIObjectType(255, 2, 1));
    w.world.AddCreature(w.pArea, {320, 100}, CAIObjectType(255, 2, 1));
    w.world.AddCreature(w.pArea, {340, 100}, CAIObjectType(128, 2, 1));
    w.world.AddPartyMember(nCaster);
    w.world.AddPartyMember(nMember);
    // mapEffects is what is sent as messages, nCarried the opcode the projectile carries instead.
    // -1 means that no projectile may appear at all, and then 202 is found among the messages.
    struct Case { const char* pszName; SHORT nAction; std::map<int, int> mapEffects; int nCarried; };
    const Case aCases[] = {
        // kind 1 the caster, 3 the party, 4 everyone, 5 the party here, 6 the caster's side,
        // 7 the target's side, 8 all but the caster; 9 is no kind and goes nowhere.
        {"at an object", CGameAIBase::ACTION_CAST_SPELL_AT_OBJECT_AT_ONCE,
         {{201, 1}, {203, 2}, {204, 5}, {205, 2}, {206, 2}, {207, 2}, {208, 4}}, 202},
        {"at a point: kind 7 goes nowhere", CGameAIBase::ACTION_CAST_SPELL_AT_POINT,
         {{201, 1}, {203, 2}, {204, 5}, {205, 2}, {206, 2}, {208, 4}}, 202},
        {"applied: kind 2 to the target", CGameAIBase::ACTION_APPLY_SPELL_TO_TARGET,
         {{201, 1}, {202, 1}, {203, 2}, {204, 5}, {205, 2}, {206, 2}, {207, 2}, {208, 4}}, -1},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        w.world.ClearMessages();
        // The world is shared by the cases and earlier projectiles may still be in it, so the
        // check is on the growth of the list.
        const size_t nProjectilesBefore = w.Projectiles().size();
        CScriptAction action = CActionWorld::Action(c.nAction, "KINDS", 1);
        // Used by the cast at a point. No creature is aimed at there, so kind 7 has no target
        // whose side it could take.
        action.m_ptTarget = {400, 300};
        EXPECT_EQ(w.Run(nCaster, CActionWorld::Aim(action, nTarget)), CGameAIBase::ACTION_STATUS_COMPLETED);
        EXPECT_EQ(EffectsByOpcode(w), c.mapEffects);
        const std::vector<CProjectile*> apProjectiles = w.Projectiles();
        if (c.nCarried < 0) {
            EXPECT_EQ(apProjectiles.size(), nProjectilesBefore);
        } else {
            ASSERT_EQ(apProjectiles.size(), nProjectilesBefore + 1);
            const CProjectile* pFired = apProjectiles.back();
            // The other kinds were sent when the spell was cast; carrying them as well would apply
            // them a second time on impact.
            ASSERT_EQ(pFired->m_aEffects.size(), 1u);
            EXPECT_EQ(pFired->m_aEffects[0]->m_opcode, (DWORD)c.nCarried);
            EXPECT_EQ(pFired->m_aEffects[0]->m_sourceId, nCaster);
        }
        // Delivered after the checks, so the counts above are those of the cast itself and not of
        // what its messages set off.
        w.world.Pump();
        w.world.ExpectNoHolds();
    }
}

TEST(CGameAIBase_Spells, TheSharedNumberTravelsInProjectileAndMessage)
{
    CActionWorld w;
    // A number above those of the other tests, to go through the same writing and casting path;
    // the file's number is one higher than the stored type.
    ASSERT_TRUE(w.world.Resources().Add("SHARED.SPL", KindsSpell(305))); // stored as 304
    ASSERT_TRUE(w.world.Resources().Load());
    const LONG nCaster = w.world.Place(new CGameAIBase, w.pArea, {100, 100}, CAIObjectType::INACTIVE);
    // Projectiles of earlier casts, by address, so that the new one is found without relying on
    // the order of the list.
    std::vector<CProjectile*> apSeen;
    for (int nCast = 0; nCast < 3; ++nCast) {
        w.world.ClearMessages();
        CScriptAction action = CActionWorld::Action(CGameAIBase::ACTION_CAST_SPELL_AT_POINT, "SHARED", 1);
        action.m_ptTarget = {500, 200};
        EXPECT_EQ(w.Run(nCaster, action), CGameAIBase::ACTION_STATUS_COMPLETED);
        const std::vector<std::string> asFired = w.Sent("CMessageFireProjectile");
        ASSERT_EQ(asFired.size(), 1u);
        // The number is read from the message and compared with the projectile's own. Two separate
        // draws would hardly agree three times running, so this shows one draw used for both.
        const LONG nSent = std::stol(asFired[0].substr(asFired[0].find("random ") + 7));
        // The one projectile that was not there before.
        const CProjectile* pFired = nullptr;
        for (CProjectile* p : w.Projectiles())
            if (std::find(apSeen.begin(), apSeen.end(), p) == apSeen.end()) {
                pFired = p;
                apSeen.push_back(p);
            }
        // Stops the test here when no new projectile was made, as the checks below read through
        // the pointer.
        ASSERT_NE(pFired, nullptr);
        EXPECT_EQ(pFired->m_nRandom, nSent);
        EXPECT_GE(nSent, 0);
        EXPECT_LE(nSent, 32767);
        EXPECT_EQ(pFired->m_ptTarget.x, 500);
        // A cast at a point aims at no object, so the projectile has -1 for its target and flies
        // to the action's point.
        EXPECT_EQ(pFired->m_targetId, -1);
    }
    w.world.Pump();
    w.world.ExpectNoHolds();
}
