// The effect and immunity messages: the effect frame field by field, batches of them, and the
// immunity and melee-hit lists, each marshalled to the writer's bytes, read back on a client
// under its own ids, and refused when a peer's frame is hostile.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Tarsen/creatures/CGameSprite.h"
#include "Tarsen/effects/CGameEffect.h"
#include "Tarsen/messages/CMessageAddEffect.h"
#include "Tarsen/messages/CMessageAddEffects.h"
#include "Tarsen/messages/CMessageAddMeleeHitSpell.h"
#include "Tarsen/messages/CMessageAddProjectileImmunities.h"
#include "Tarsen/messages/CMessageAddWeaponImmunities.h"
#include "Tarsen/messages/CMessageFactory.h"
#include "Tarsen/messages/CMessageSetBaseStat.h"
#include "Tarsen/messages/CMessageSetSpellLevelImmunity.h"
#include "Tarsen/rules/CSpell.h"
#include "sarnic/core/CByteReader.h"
#include "support/ActionWorld.h"
#include "support/FrameReadBack.h"
#include "support/MessageFrames.h"
#include "support/RecordingEffect.h"
#include "support/TestPeers.h"

namespace {
namespace EffectMessageTests {

// Frames name an object by a pair, the controlling player's id and that player's own id for the
// object. The tests here share host creatures, so the pairs of real objects start with the host's
// player id. A test selects a machine with peers.On, marshals or describes a frame in the host's
// ids, selects the client, and reads the frame back under the client's ids. The selection decides
// whose object table resolves the pairs, so it has to come before the marshalling or reading it is
// meant for.
constexpr LONG EFFECTS_HOST = (LONG)CTestWorld::HOST_PLAYER;

// Takes the host's id of the object, index 0 of what AddSharedCreature returns, and not the
// client's at index 1. "No object" does not go through here: the tests write it out as "pair 0
// -1".
std::string EffectsPair(LONG nObject)
{
    return "pair " + std::to_string(EFFECTS_HOST) + " " + std::to_string(nObject) + "\n";
}

// An effect with every field of the frame set apart.
// bTakes: a window of 0..100, no level bounds and no saving throw, so the target's intake takes
// the effect whatever it rolls.
CGameEffect* FullEffect(WORD nOpcode, LONG nSourceId, bool bTakes = false)
{
    // The values differ from one another where they can, so two fields swapped on the wire show up
    // in the byte comparison. FullDescription repeats these values as text; a change here needs
    // the same change there.
    ITEM_EFFECT record;
    CGameEffect::ClearItemEffect(&record, nOpcode);
    record.targetType = 2;
    record.spellLevel = 3;
    record.effectAmount = -5;
    record.dwFlags = 0x1234;
    record.durationType = 1;
    record.resistFlags = 0x07; // the dispel and resistance bits stay behind
    record.duration = 60;
    record.probabilityUpper = bTakes ? 100 : 80;
    record.probabilityLower = bTakes ? 0 : 10;
    // Copies four letters and no terminator, so the rest of the name field is whatever
    // ClearItemEffect left in it. The clearing has to come first.
    std::memcpy(record.res, "ACID", 4);
    // These two reach the effect as its level bounds: 4 is read back as m_maxLevel and 6 as
    // m_minLevel. With bTakes both are 0, which stands for no bounds.
    record.numDice = bTakes ? 0 : 4;
    record.diceSize = bTakes ? 0 : 6;
    record.savingThrow = bTakes ? 0 : 1;
    record.savingThrowBonus = -2;
    record.special = 9;
    CGameEffect* pEffect = CGameEffect::CreateFromItemEffect(&record, POINT{100, 110}, nSourceId, POINT{200, 210});
    pEffect->m_resource2 = "SPWI105";
    // Wider than a byte on purpose. The frame ends with one byte for this word, so 0x105 is sent
    // as 5 and the client reads 5.
    pEffect->m_nStateWord = 0x105;
    return pEffect;
}

// The text form of FullEffect's frame, in wire order, for WrittenFrame to turn into bytes. bTakes
// must match the flag given to FullEffect when the two are compared. The source pair is a
// parameter so that a test can name a creature, a container, nobody or an object the reader does
// not know. The points 100,110 and 200,210 lie on either side of that pair.
std::string FullDescription(WORD nOpcode, LONG nTarget, const std::string& sSourcePair, bool bTakes = false)
{
    return "subtype 1\n" + EffectsPair(nTarget) + "u16 " + std::to_string(nOpcode) +
           "\nu8 2\nu8 3\ns32 -5\nu32 0x1234\nu16 0x0401\nu32 60\n" +
           (bTakes ? "u8 100\nu8 0\n" : "u8 80\nu8 10\n") + "name8 ACID\nname8 SPWI105\n" +
           (bTakes ? "s32 0\ns32 0\nu32 0\n" : "s32 4\ns32 6\nu32 1\n") + "s32 -2\ns32 9\ns32 100\ns32 110\n" +
           sSourcePair + "s32 200\ns32 210\nu8 5\n";
}

// What the target's intake applied, copied as it arrived.
const std::vector<std::unique_ptr<CGameEffect>>& s_apApplied = CRecordingEffect::s_apApplied;
using AppliedEffects = CRecordedEffects;

// Reads a frame as the currently selected machine would: byte 2, the subtype, picks the class, and
// that class unmarshals the whole frame. A refused frame gives null without failing the test here,
// so callers assert on the result before they run it. The frame must have at least three bytes.
std::unique_ptr<CMessage> Received(const std::vector<BYTE>& aFrame)
{
    std::unique_ptr<CMessage> pMessage(CMessageFactory::Create(aFrame[2]));
    EXPECT_NE(pMessage, nullptr);
    if (pMessage != nullptr && !pMessage->Unmarshal(aFrame.data(), (DWORD)aFrame.size()))
        pMessage.reset();
    return pMessage;
}

} // namespace EffectMessageTests
} // namespace

using namespace EffectMessageTests;

TEST(CMessage_Effects, EffectFrameCarriesEveryFieldAndReadsBackOnAClient)
{
    CTestPeers peers;
    const std::vector<LONG> aTarget = peers.AddSharedCreature(peers.Host());
    const std::vector<LONG> aSource = peers.AddSharedCreature(peers.Host(), POINT{300, 300});
    peers.On(peers.Host());
    // The message is given the host's ids. Marshalling turns target and source into pairs, which
    // is why the two creatures are distinct: a mix-up of the two would change the bytes.
    CMessageAddEffect sent(FullEffect(20, aSource[0]), aTarget[0], aSource[0]);
    const std::vector<BYTE> aFrame = MarshalFrame(sent);
    // 3 bytes of header, 8 of target pair and 81 of effect make 92. Without the header an effect
    // takes 89 bytes, the element size the batch tests count with.
    EXPECT_EQ(aFrame.size(), 92u);
    EXPECT_EQ(aFrame, WrittenFrame(FullDescription(20, aTarget[0], EffectsPair(aSource[0]))));

    peers.On(peers.Client());
    CMessageAddEffect back;
    ASSERT_TRUE(back.Unmarshal(aFrame.data(), (DWORD)aFrame.size())) << back.GetRefusal();
    // Index 1 is the client's own id for the creature the host knows as index 0.
    EXPECT_EQ(back.m_targetId, aTarget[1]);
    ASSERT_NE(back.m_pEffect, nullptr);
    const CGameEffect& e = *back.m_pEffect;
    EXPECT_EQ(e.m_sourceId, aSource[1]);
    // durationType 1 went into the record; on the wire and in the effect read back, the timing is
    // 0x0401.
    EXPECT_EQ(e.m_timing, 0x0401u);
    EXPECT_EQ(e.m_flags, 0u) << "the dispel bits are not carried";
    EXPECT_EQ(e.m_maxLevel, 4);
    EXPECT_EQ(e.m_minLevel, 6);
    EXPECT_TRUE(e.m_resource == "ACID") << "a short name arrives zero-filled and compares equal";
    EXPECT_TRUE(e.m_resource2 == "SPWI105");
    EXPECT_EQ(e.m_nStateWord, 5u);
    EXPECT_EQ(e.m_targetX, 200);
    // Marshalling the read-back message on the client must turn its local ids into the host's
    // pairs again. Equal bytes also show that what the frame leaves out, such as the upper byte of
    // the state word, does not matter to a second trip.
    EXPECT_EQ(MarshalFrame(back), aFrame);
    peers.Host().ExpectNoHolds();
    peers.Client().ExpectNoHolds();
}

TEST(CMessage_Effects, CasterLevelIsTakenFromTheSourceWhenTheEffectRuns)
{
    CTestPeers peers;
    AppliedEffects applied;
    const std::vector<LONG> aTarget = peers.AddSharedCreature(peers.Host());
    const std::vector<LONG> aSource = peers.AddSharedCreature(peers.Host(), POINT{300, 300});
    peers.On(peers.Client());
    CGameSprite* pCaster = peers.Client().Creature(aSource[1]);
    pCaster->m_feats.set(64);
    // Gives the caster a penetration bonus of its own. The expected value is twice what
    // GetFeatValue reports for this feat, read through the sprite instead of being written as a
    // number.
    pCaster->m_aFeatValues[64] = 3;
    const LONG nPenetration = 2 * pCaster->GetFeatValue(64);
    // With a bonus of 0 the creature row would expect the same as the container and none rows, and
    // could not show that the bonus comes from the caster.
    ASSERT_GT(nPenetration, 0);
    CSpell spell(CResRef("SPWI105"));
    const DWORD nLevel = (DWORD)pCaster->GetCasterLevel(&spell, 0, 0);
    const LONG nContainer = peers.Client().AddContainer(peers.Client().Game().m_apArea[0], POINT{50, 50});
    CGameObject* pContainer = peers.Client().Get(nContainer);
    // AddSharedCreature makes creatures only, so the container's mapping is set up by hand in both
    // directions: the object carries its remote pair, and the table leads from that pair to the
    // local id. The second row's "0x4444" resolves through the table entry.
    pContainer->m_remotePlayerId = EFFECTS_HOST;
    pContainer->m_remoteObjectId = 0x4444;
    peers.Client().Game().GetRemoteObjectArray().AddLocal(EFFECTS_HOST, 0x4444, nContainer);

    // sSourcePair is what the frame says, in the host's ids; nSourceId is what the client must
    // make of it. The level and bonus are not in the frame, so they can only come from the
    // client's own object.
    struct Case {
        const char* pszName;
        std::string sSourcePair;
        LONG nSourceId;
        DWORD nCasterLevel;
        LONG nPenetration;
    };
    const Case aCases[] = {
        {"a creature", EffectsPair(aSource[0]), aSource[1], nLevel, nPenetration},
        {"a container counts level 1", "pair " + std::to_string(EFFECTS_HOST) + " 0x4444\n", nContainer, 1, 0},
        {"the none pair", "pair 0 -1\n", -1, 1, 0},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        // bTakes is needed here: with the 10..80 window or the saving throw, a roll could keep the
        // effect from being applied and leave nothing to check.
        std::unique_ptr<CMessage> pMessage = Received(WrittenFrame(FullDescription(20, aTarget[0], c.sSourcePair, true)));
        ASSERT_NE(pMessage, nullptr);
        peers.Client().ExpectNoHolds(); // nothing is touched before the run
        pMessage->Run();
        ASSERT_FALSE(s_apApplied.empty());
        // One recorder spans all the rows, so the list grows with each run and the last entry
        // belongs to this row.
        const CGameEffect& e = *s_apApplied.back();
        EXPECT_EQ(e.m_sourceId, c.nSourceId);
        EXPECT_EQ(e.m_casterLevel, c.nCasterLevel);
        EXPECT_EQ(e.m_penetrationBonus, c.nPenetration);
    }
    peers.Client().ExpectNoHolds();
}

TEST(CMessage_Effects, HostileEffectFramesAreRefused)
{
    CTestPeers peers;
    const LONG nTarget = peers.AddSharedCreature(peers.Host())[0];
    using Fault = fixtures::GameMessageFault;
    const std::string sGood = FullDescription(20, nTarget, "pair 0 -1\n");
    // The first four rows are whole frames with one bad value, sent without a fault. The last
    // three start from a good description and let WrittenFrame spoil the pair or the length, so
    // only the fault can be the reason for refusal.
    const std::vector<CRefusedFrameRow> aCases = {
        {"unmapped-source", FullDescription(20, nTarget, "pair 0x7777 0x7777\n"), Fault::None},
        {"unknown-opcode", FullDescription(300, nTarget, "pair 0 -1\n"), Fault::None},
        {"unknown-opcode past the table", FullDescription(458, nTarget, "pair 0 -1\n"), Fault::None},
        {"a name with a dot", "subtype 1\n" + EffectsPair(nTarget) + "u16 20\nu8 2\nu8 3\ns32 -5\nu32 0\nu16 1\nu32 0\nu8 0\n"
                                  "u8 0\nname8 A.B\nname8 -\ns32 0\ns32 0\nu32 0\ns32 0\ns32 0\ns32 0\ns32 0\n"
                                  "pair 0 -1\ns32 0\ns32 0\nu8 0\n", Fault::None},
        {"unmapped target", sGood, Fault::UnmappedPair},
        {"truncated", sGood, Fault::Truncated},
        {"trailing", sGood, Fault::TrailingBytes},
    };
    peers.On(peers.Client());
    for (const CRefusedFrameRow& c : aCases) {
        SCOPED_TRACE(c.pszName);
        const std::vector<BYTE> aFrame = WrittenFrame(c.sFrame, c.fault);
        CMessageAddEffect message;
        EXPECT_FALSE(message.Unmarshal(aFrame.data(), (DWORD)aFrame.size()));
        EXPECT_NE(message.GetRefusal(), nullptr);
        // A refusal must leave no half-read effect in the message, whichever field caused it.
        EXPECT_EQ(message.m_pEffect, nullptr);
    }
    peers.Client().ExpectNoHolds();
}

TEST(CMessage_Effects, BatchesCarryTheirEffectsInOrder)
{
    CTestPeers peers;
    AppliedEffects applied;
    const std::vector<LONG> aTarget = peers.AddSharedCreature(peers.Host());
    peers.On(peers.Host());
    std::vector<CMessageAddEffect*> apMessages;
    // Three different opcodes let the client's list show the order as well as the number. bTakes
    // keeps the rolls out of it, so exactly three effects must be applied.
    for (WORD nOpcode : {20, 41, 235})
        apMessages.push_back(new CMessageAddEffect(FullEffect(nOpcode, -1, true), aTarget[0], aTarget[0]));
    CMessageAddEffects sent(apMessages, aTarget[0], aTarget[0]);
    const std::vector<BYTE> aFrame = MarshalFrame(sent);
    // A batch has 16 bytes before its elements: header 3, target pair 8, count 1 at offset 11,
    // element size 4 at offset 12. Three elements give 16 + 3 * 89 = 283, and an empty batch is
    // the 16 bytes alone.
    ASSERT_EQ(aFrame.size(), 283u);
    EXPECT_EQ(aFrame[11], 3);
    EXPECT_EQ(CByteReader::U32At(&aFrame[12]), 89u);
    CMessageAddEffects empty({}, aTarget[0], aTarget[0]);
    EXPECT_EQ(MarshalFrame(empty).size(), 16u);

    peers.On(peers.Client());
    std::unique_ptr<CMessage> pBack = Received(aFrame);
    ASSERT_NE(pBack, nullptr);
    EXPECT_EQ(static_cast<CMessageAddEffects*>(pBack.get())->m_apMessages.size(), 3u);
    pBack->Run();
    ASSERT_EQ(s_apApplied.size(), 3u);
    EXPECT_EQ(s_apApplied[0]->m_opcode, 20u);
    EXPECT_EQ(s_apApplied[1]->m_opcode, 41u);
    EXPECT_EQ(s_apApplied[2]->m_opcode, 235u);

    // An element that is refused is left out; the others still run.
    std::vector<BYTE> aOneBad = aFrame;
    // The second element starts at 16 + 89 = 105, and its 8-byte target pair comes before the
    // opcode, so the opcode is at 113 and 114. The third element is still found at 16 + 2 * 89 =
    // 194, because elements have a fixed size.
    aOneBad[16 + 89 + 8] = 0xFF; // the second element's opcode: 0xFFFF, no effect
    aOneBad[16 + 89 + 9] = 0xFF;
    pBack = Received(aOneBad);
    ASSERT_NE(pBack, nullptr);
    EXPECT_EQ(static_cast<CMessageAddEffects*>(pBack.get())->m_apMessages.size(), 2u);
    peers.Client().ExpectNoHolds();
}

TEST(CMessage_Effects, HostileBatchesAreRefused)
{
    CTestPeers peers;
    const LONG nTarget = peers.AddSharedCreature(peers.Host())[0];
    peers.On(peers.Host());
    CMessageAddEffects sent({new CMessageAddEffect(FullEffect(20, -1), nTarget, nTarget),
                             new CMessageAddEffect(FullEffect(20, -1), nTarget, nTarget)},
                            nTarget, nTarget);
    const std::vector<BYTE> aGood = MarshalFrame(sent);
    // The spoilers below write to fixed offsets, so the layout is checked first. The whole frame
    // is 194 bytes.
    ASSERT_EQ(aGood.size(), 16u + 2 * 89);
    struct Case {
        const char* pszName;
        std::function<void(std::vector<BYTE>&)> spoil;
    };
    // Unlike a bad element, a bad frame layout refuses the whole batch. The huge size is
    // 0x40000000; times the two elements it is 0x80000000, which is negative in a signed 32-bit
    // sum. A count of 3 would need 283 bytes where there are 194. Cutting to 11 bytes ends the
    // frame right after the target pair, before the count.
    const Case aCases[] = {
        {"element-size-88", [](std::vector<BYTE>& a) { a[12] = 88; }},
        {"element-size-huge", [](std::vector<BYTE>& a) { a[12] = 0; a[13] = 0; a[14] = 0; a[15] = 0x40; }},
        {"n-past-end", [](std::vector<BYTE>& a) { a[11] = 3; }},
        {"a byte short", [](std::vector<BYTE>& a) { a.pop_back(); }},
        {"a byte over", [](std::vector<BYTE>& a) { a.push_back(0); }},
        {"no count", [](std::vector<BYTE>& a) { a.resize(11); }},
    };
    peers.On(peers.Client());
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        std::vector<BYTE> aFrame = aGood;
        c.spoil(aFrame);
        CMessageAddEffects message;
        EXPECT_FALSE(message.Unmarshal(aFrame.data(), (DWORD)aFrame.size()));
        // No elements may remain from a refused batch, even where the first one was readable
        // before the fault was met.
        EXPECT_TRUE(message.m_apMessages.empty());
    }
    peers.Client().ExpectNoHolds();
}

TEST(CMessage_Effects, ImmunityListsReplaceTheCreaturesLists)
{
    CTestPeers peers;
    const std::vector<LONG> aIds = peers.AddSharedCreature(peers.Host());
    peers.On(peers.Host());
    CGameSprite* pHost = peers.Host().Creature(aIds[0]);
    CWeaponIdentification weapon;
    weapon.m_itemType = 20;
    weapon.m_itemFlags = 0x10;
    weapon.m_itemFlagMask = 0x12;
    weapon.m_attributes = 2;
    pHost->m_derivedStats.m_cImmunitiesWeapon.AddTail(weapon);
    pHost->m_derivedStats.m_cImmunitiesProjectile.AddTail(77);
    pHost->m_derivedStats.m_cImmunitiesProjectile.AddTail(78);
    // Only level 3 is set, so the expected frame has its single 1 in the fourth of ten values.
    pHost->m_derivedStats.m_cImmunitiesSpellLevel.m_aValues[3] = 1;

    CMessageAddWeaponImmunities weapons(pHost, aIds[0], aIds[0]);
    CMessageAddProjectileImmunities projectiles(pHost, aIds[0], aIds[0]);
    CMessageSetSpellLevelImmunity levels(pHost, aIds[0], aIds[0]);
    const std::vector<BYTE> aWeapons = MarshalFrame(weapons);
    const std::vector<BYTE> aProjectiles = MarshalFrame(projectiles);
    const std::vector<BYTE> aLevels = MarshalFrame(levels);
    // The s32 before a list is its length in bytes and not in entries. One weapon record is 2 + 3
    // * 4 = 14 bytes; two projectile ids are 8.
    EXPECT_EQ(aWeapons, WrittenFrame("subtype 102\n" + EffectsPair(aIds[0]) + "s32 14\nu16 20\nu32 0x10\nu32 0x12\nu32 2\n"));
    EXPECT_EQ(aProjectiles, WrittenFrame("subtype 104\n" + EffectsPair(aIds[0]) + "s32 8\nu32 77\nu32 78\n"));
    EXPECT_EQ(aLevels, WrittenFrame("subtype 118\n" + EffectsPair(aIds[0]) +
                                    "u32 0\nu32 0\nu32 0\nu32 1\nu32 0\nu32 0\nu32 0\nu32 0\nu32 0\nu32 0\n"));
    // Without a sprite the list is empty but the frame is still written: header 3, pair 8 and a
    // list length 4 make 15.
    CMessageAddWeaponImmunities none(nullptr, aIds[0], aIds[0]);
    EXPECT_EQ(MarshalFrame(none).size(), 15u);

    peers.On(peers.Client());
    CGameSprite* pCopy = peers.Client().Creature(aIds[1]);
    // Every level starts switched on at the client, so the mask checked below shows that the
    // message also switches levels off instead of only adding its own.
    pCopy->m_derivedStats.m_cImmunitiesSpellLevel.m_aValues.fill(1);
    for (int nRun = 0; nRun < 2; ++nRun) {
        for (const std::vector<BYTE>* pFrame : {&aWeapons, &aProjectiles, &aLevels}) {
            std::unique_ptr<CMessage> pMessage = Received(*pFrame);
            ASSERT_NE(pMessage, nullptr);
            pMessage->Run();
        }
    }
    // Run twice, the lists hold the controller's list once: it sends the whole list.
    ASSERT_EQ(pCopy->m_derivedStats.m_cImmunitiesWeapon.GetCount(), 1);
    EXPECT_EQ(pCopy->m_derivedStats.m_cImmunitiesWeapon.GetAt(0).m_attributes, 2u);
    ASSERT_EQ(pCopy->m_derivedStats.m_cImmunitiesProjectile.GetCount(), 2);
    EXPECT_TRUE(pCopy->m_derivedStats.m_cImmunitiesProjectile.OnList(78));
    // Level 3 is bit 2 of the mask, which is therefore 4. The levels filled with 1 above have gone
    // from it.
    EXPECT_EQ(pCopy->m_derivedStats.m_cImmunitiesSpellLevel.GetMask(), 1u << 2);

    // All flags 0 clear every level.
    std::unique_ptr<CMessage> pClear = Received(WrittenFrame(
        "subtype 118\n" + EffectsPair(aIds[0]) + "u32 0\nu32 0\nu32 0\nu32 0\nu32 0\nu32 0\nu32 0\nu32 0\nu32 0\nu32 0\n"));
    ASSERT_NE(pClear, nullptr);
    pClear->Run();
    EXPECT_EQ(pCopy->m_derivedStats.m_cImmunitiesSpellLevel.GetMask(), 0u);
    // Index 0 is checked by its value as well as through the mask, where level 3 sits at bit 2.
    EXPECT_EQ(pCopy->m_derivedStats.m_cImmunitiesSpellLevel.m_aValues[0], 0u);
    peers.Client().ExpectNoHolds();
}

TEST(CMessage_Effects, HostileImmunityFramesAreRefused)
{
    CTestPeers peers;
    const LONG nTarget = peers.AddSharedCreature(peers.Host())[0];
    using Fault = fixtures::GameMessageFault;
    // The list rows supply as many bytes as their length says, 13 and 6, so that only the record
    // size can refuse them: neither is a multiple of 14 or 4. "list past the end" announces 8
    // bytes and has 4. "levels short" has two of the ten values, and "melee-hit short" lacks the
    // last coordinate.
    const std::vector<CRefusedFrameRow> aCases = {
        {"list-not-multiple of 14", "subtype 102\n" + EffectsPair(nTarget) + "s32 13\nu32 0\nu32 0\nu32 0\nu8 0\n", Fault::None},
        {"list-not-multiple of 4", "subtype 104\n" + EffectsPair(nTarget) + "s32 6\nu32 0\nu16 0\n", Fault::None},
        {"list past the end", "subtype 104\n" + EffectsPair(nTarget) + "s32 8\nu32 1\n", Fault::None},
        {"negative list", "subtype 104\n" + EffectsPair(nTarget) + "s32 -4\n", Fault::None},
        {"bytes after the list", "subtype 104\n" + EffectsPair(nTarget) + "s32 4\nu32 1\n", Fault::TrailingBytes},
        {"levels short", "subtype 118\n" + EffectsPair(nTarget) + "u32 0\nu32 0\n", Fault::None},
        {"levels for no one here", "subtype 118\n" + EffectsPair(nTarget) +
                                       "u32 0\nu32 0\nu32 0\nu32 0\nu32 0\nu32 0\nu32 0\nu32 0\nu32 0\nu32 0\n",
         Fault::UnmappedPair},
        {"melee-hit name with a dot", "subtype 117\n" + EffectsPair(nTarget) + "name8 A.B\nname8 SPWI\ns32 1\ns32 2\ns32 3\n",
         Fault::None},
        {"melee-hit short", "subtype 117\n" + EffectsPair(nTarget) + "name8 A\nname8 SPWI\ns32 1\ns32 2\n", Fault::None},
    };
    peers.On(peers.Client());
    ExpectRowsRefused(aCases);
    peers.Client().ExpectNoHolds();
}

TEST(CMessage_Effects, MeleeHitSpellsAppendUpToTheirLimitAndOnlyFromTheController)
{
    CTestPeers peers;
    const std::vector<LONG> aIds = peers.AddSharedCreature(peers.Host());
    peers.On(peers.Host());
    CMessageAddMeleeHitSpell sent(CResRef("EFFSRC"), CResRef("SPWI101"), 7, POINT{40, 50}, aIds[0], aIds[0]);
    const std::vector<BYTE> aFrame = MarshalFrame(sent);
    EXPECT_EQ(aFrame, WrittenFrame("subtype 117\n" + EffectsPair(aIds[0]) + "name8 EFFSRC\nname8 SPWI101\ns32 7\ns32 40\ns32 50\n"));
    // Header 3, pair 8, two names of 8 and three numbers of 4 make 39.
    EXPECT_EQ(aFrame.size(), 39u);

    peers.On(peers.Client());
    std::unique_ptr<CMessage> pBack = Received(aFrame);
    ASSERT_NE(pBack, nullptr);
    EXPECT_TRUE(pBack->MayRunFrom(CTestWorld::HOST_PLAYER));
    // The creature is the host's, so the client's own player id is not an admitted sender for it,
    // even on the client's machine.
    EXPECT_FALSE(pBack->MayRunFrom(peers.Client().Network().m_nLocalPlayerId)) << "only the controller gives them";
    CGameSprite* pCopy = peers.Client().Creature(aIds[1]);
    // The same message is run again and again, and each run appends an equal entry until the
    // limit. The three runs beyond it must neither add an entry nor push out an earlier one.
    for (size_t n = 0; n < CMESSAGEADDMELEEHITSPELL_LIMIT + 3; ++n)
        pBack->Run();
    ASSERT_EQ(pCopy->m_meleeHitSpells.size(), CMESSAGEADDMELEEHITSPELL_LIMIT);
    EXPECT_TRUE(pCopy->m_meleeHitSpells[0].m_spell == "SPWI101");
    EXPECT_EQ(pCopy->m_meleeHitSpells[0].m_nLevel, 7);
    EXPECT_EQ(pCopy->m_meleeHitSpells[0].m_pt.y, 50);
    peers.Client().ExpectNoHolds();
}

TEST(CMessage_Effects, BaseStatisticsAddOrSetOnlyFromTheControllerAndOnlyForSettableIds)
{
    CTestPeers peers;
    const std::vector<LONG> aIds = peers.AddSharedCreature(peers.Host());
    peers.On(peers.Host());
    CMessageSetBaseStat sent(36, 4, CMESSAGESETBASESTAT_MODE_ADD, aIds[0], aIds[0]);
    const std::vector<BYTE> aFrame = MarshalFrame(sent);
    // The add mode goes out as 1. Header 3, pair 8, id 2, value 4 and mode 1 make 18 bytes.
    EXPECT_EQ(aFrame, WrittenFrame("subtype 116\n" + EffectsPair(aIds[0]) + "s16 36\ns32 4\nu8 1\n"));
    EXPECT_EQ(aFrame.size(), 18u);

    peers.On(peers.Client());
    CGameSprite* pCopy = peers.Client().Creature(aIds[1]);
    struct Case {
        const char* pszName;
        BYTE nMode;
        LONG nValue;
        LONG nExpected;
    };
    // The rows build on each other and must keep this order. Mode 0 sets 10 whatever the copy
    // held, mode 1 adds 4 to reach 14, and mode 2 sets 7, where adding would have given 21.
    const Case aCases[] = {
        {"mode 0 sets", 0, 10, 10},
        {"mode 1 adds", 1, 4, 14},
        {"mode 2 sets", 2, 7, 7},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        std::unique_ptr<CMessage> pBack = Received(WrittenFrame("subtype 116\n" + EffectsPair(aIds[0]) + "s16 36\ns32 " +
                                                                std::to_string(c.nValue) + "\nu8 " +
                                                                std::to_string(c.nMode) + "\n"));
        ASSERT_NE(pBack, nullptr);
        EXPECT_TRUE(pBack->MayRunFrom(CTestWorld::HOST_PLAYER));
        EXPECT_FALSE(pBack->MayRunFrom(peers.Client().Network().m_nLocalPlayerId)) << "only the controller sets them";
        pBack->Run();
        EXPECT_EQ(pCopy->m_derivedStats.GetStat(36), c.nExpected);
    }

    using Fault = fixtures::GameMessageFault;
    // The first two rows differ from an accepted frame only in the id: 34 is not settable, and -1
    // lies outside the table. The last two use the settable id 36, so the refusal there comes from
    // the fault.
    const struct {
        const char* pszName;
        std::string sFrame;
        Fault fault;
    } aRefused[] = {
        {"an id no script may set", "subtype 116\n" + EffectsPair(aIds[0]) + "s16 34\ns32 1\nu8 0\n", Fault::None},
        {"an id past the table", "subtype 116\n" + EffectsPair(aIds[0]) + "s16 -1\ns32 1\nu8 0\n", Fault::None},
        {"truncated", "subtype 116\n" + EffectsPair(aIds[0]) + "s16 36\ns32 1\nu8 0\n", Fault::Truncated},
        {"unmapped", "subtype 116\n" + EffectsPair(aIds[0]) + "s16 36\ns32 1\nu8 0\n", Fault::UnmappedPair},
    };
    for (const auto& c : aRefused) {
        SCOPED_TRACE(c.pszName);
        const std::vector<BYTE> aBad = WrittenFrame(c.sFrame, c.fault);
        CMessageSetBaseStat message;
        EXPECT_FALSE(message.Unmarshal(aBad.data(), (DWORD)aBad.size()));
        EXPECT_NE(message.GetRefusal(), nullptr);
    }
    peers.Client().ExpectNoHolds();
}

TEST(CMessage_Effects, TheBaseStatisticActionTellsThePeersOnlyInASession)
{
    // The same action runs in a fresh world for each mode. The statistic must change locally in
    // both; only the host may send a message about it.
    for (CTestWorld::Mode mode : {CTestWorld::Mode::SinglePlayer, CTestWorld::Mode::Host}) {
        const bool bSession = mode == CTestWorld::Mode::Host;
        SCOPED_TRACE(bSession ? "hosting" : "alone");
        CActionWorld w(mode);
        const LONG nId = w.world.AddCreature(w.pArea, {100, 100});
        // The three numbers are the statistic, the value and the mode, as the recorded text "stat
        // 36 value 12 mode 0" shows.
        CScriptAction action = CActionWorld::Action(CGameAIBase::ACTION_SET_BASE_STAT, "", 36, 12, 0);
        w.Run(nId, CActionWorld::Aim(action, nId));
        EXPECT_EQ(w.world.Creature(nId)->m_derivedStats.GetStat(36), 12);
        const std::vector<std::string> asSent = w.Sent("CMessageSetBaseStat");
        // Asserted and not just expected, because the text check that follows reads the first
        // entry.
        ASSERT_EQ(asSent.size(), bSession ? 1u : 0u);
        if (bSession)
            EXPECT_NE(asSent[0].find("stat 36 value 12 mode 0"), std::string::npos) << asSent[0];
    }
}
