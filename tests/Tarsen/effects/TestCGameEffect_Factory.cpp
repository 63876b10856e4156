/*
 * Checks the factory that turns an item record into an effect object: which opcodes give an
 * object, of which class, with which start values, and how the others are refused. MadeEffect
 * sends a cleared record through CreateFromItemEffect, and the tests compare the result with lists
 * of opcodes kept here. One test walks the opcodes 0 to 600 and counts built, refused and
 * unassigned ones; others pin the exact class with typeid, the values changed after construction
 * and the refusal messages. Because the lists and the totals mirror the catalogue, a change to its
 * rows has to be made here too.
 */
#include "Tarsen/effects/CGameEffect.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <typeinfo>
#include <utility>
#include <vector>

#include "Tarsen/effects/CGameEffectAnimationChange.h"
#include "Tarsen/effects/CGameEffectAttackNearestEnemy.h"
#include "Tarsen/effects/CGameEffectChangeFactory.h"
#include "Tarsen/effects/CGameEffectCharacterAnimation.h"
#include "Tarsen/effects/CGameEffectCreateItem.h"
#include "Tarsen/effects/CGameEffectDeath.h"
#include "Tarsen/effects/CGameEffectDefrost.h"
#include "Tarsen/effects/CGameEffectDestroyItem.h"
#include "Tarsen/effects/CGameEffectFamiliarDeath.h"
#include "Tarsen/effects/CGameEffectFamiliarPresent.h"
#include "Tarsen/effects/CGameEffectHeal.h"
#include "Tarsen/effects/CGameEffectHitPoints.h"
#include "Tarsen/effects/CGameEffectKnock.h"
#include "Tarsen/effects/CGameEffectLowHealthBonus.h"
#include "Tarsen/effects/CGameEffectModifier.h"
#include "Tarsen/effects/CGameEffectMoveToArea.h"
#include "Tarsen/effects/CGameEffectMovementRate.h"
#include "Tarsen/effects/CGameEffectPetrification.h"
#include "Tarsen/effects/CGameEffectPlain.h"
#include "Tarsen/effects/CGameEffectPolymorph.h"
#include "Tarsen/effects/CGameEffectRemoveCreature.h"
#include "Tarsen/effects/CGameEffectRemoveCurse.h"
#include "Tarsen/effects/CGameEffectReplaceItem.h"
#include "Tarsen/effects/CGameEffectReplaceSelf.h"
#include "Tarsen/effects/CGameEffectSetLocalVariable.h"
#include "Tarsen/effects/CGameEffectSetStatistic107.h"
#include "Tarsen/effects/CGameEffectSpellResistance.h"
#include "Tarsen/effects/CGameEffectStatisticSetter.h"
#include "Tarsen/effects/CGameEffectSummonFamiliar.h"
#include "Tarsen/effects/CGameEffectTeleport.h"
#include "Tarsen/effects/CGameEffectUnsupported.h"
#include "Tarsen/effects/VelkaraCGameEffectSummon.h"

namespace {

// Takes the record by reference that is not const because the factory may write to it, as it does
// for opcode 36. Null is a proper result for an opcode that is refused or unassigned.
std::unique_ptr<CGameEffect> MadeEffect(ITEM_EFFECT& record)
{
    return std::unique_ptr<CGameEffect>(CGameEffect::CreateFromItemEffect(&record, POINT{-1, -1}, -1, POINT{-1, -1}));
}

// For these opcodes the two dice fields of a record really are dice. For the others the same
// fields hold level bounds, so a 5 in numDice ends up as the maximum level.
const std::set<DWORD> s_effectDicePlacement = {12, 17, 18, 67, 218, 241, 247, 255, 256, 264, 265, 281, 293, 294, 295, 410, 411, 449};
// A part of the list above: the opcodes whose effect also answers yes to UsesDice. Eight take
// their dice from the record but answer no: 247, 256, 264, 265, 293, 294, 295 and 449.
const std::set<DWORD> s_effectDiceBack = {12, 17, 18, 67, 218, 241, 255, 281, 410, 411};

} // namespace

// Every row of the catalogue against what it builds: unassigned and refused rows nothing, the
// rest their class with their placement. The rows listed here have a class of their own; every
// other row still builds the shared class and moves out of it when its family lands.
TEST(CGameEffect_Factory, EveryRowBuildsItsClassWithItsPlacement)
{
    // This set and the four after it only excuse rows from the check for the shared class at the
    // end of the loop; they do not prove which class such a row gets. A row moved to a class of
    // its own must be entered in one of them, unless the modifier table or the change factory
    // already knows it.
    const std::set<DWORD> aOwnClasses = {7,  8,  9,  12,  13,  14,  17,  18,  50,  51,  52, 53,
                                         67, 276, 410, 411, 420, 428, 437, 438, 439};
    // The condition, control, poison and identity effects (CGameEffectConditionFactory).
    const std::set<DWORD> aConditionClasses = {2,   3,   4,   5,   11,  16,  20,  24,  25,  38,  39,  40,  42,  45,
                                               46,  47,  48,  56,  57,  62,  63,  64,  65,  69,  70,  71,  72,  74,
                                               75,  76,  77,  78,  79,  80,  81,  82,  96,  98,  103, 107, 109, 116,
                                               119, 128, 129, 130, 131, 132, 133, 136, 153, 154, 157, 158, 159, 160,
                                               161, 162, 163, 164, 236, 285, 412, 424, 425, 435, 440, 445};
    const std::set<DWORD> aImmunityClasses = {32,  41,  43,  55,  58,  68,  83,  100, 101, 102, 110, 111,
                                              112, 117, 120, 144, 145, 146, 147, 148, 169, 171, 172, 177,
                                              178, 179, 180, 181, 182, 183, 206, 208, 218, 290};
    // The display, visual, control and turning effects (CGameEffectVisualFactory).
    const std::set<DWORD> aVisualClasses = {66, 138, 139, 140, 141, 142, 152, 170, 174, 232, 233, 235, 263, 280};
    // The conditional list and the named spell states (CGameEffectSpellStateFactory).
    const std::set<DWORD> aSpellStateClasses = {238, 239, 241, 244, 247, 249, 254, 255, 256, 261, 264, 265, 267, 268,
                                                 269, 270, 271, 272, 273, 274, 275, 281, 282, 283, 284, 287, 288,
                                                 292, 294, 295, 296, 400, 401, 402, 403, 405, 407, 408, 409, 413,
                                                 414, 416, 417, 418, 422, 430, 433, 434, 436, 443, 446, 447, 448,
                                                 449, 451, 452, 453, 454, 455, 456, 457,
                                                 258, 260, 266, 279, 286, 291, 293, 429,
                                                 // the named states with steps of their own
                                                 278, 404, 406, 415, 419, 421, 423, 426, 427, 431, 432, 444, 450};
    // Each opcode lands in exactly one of the three counts, so together they must make 601.
    int nBuilt = 0, nRefused = 0, nUnassigned = 0;
    // Goes well past 457, the highest opcode in the lists, to show that numbers beyond the
    // catalogue are turned down and not built.
    for (DWORD nOpcode = 0; nOpcode <= 600; ++nOpcode) {
        SCOPED_TRACE(nOpcode);
        ITEM_EFFECT record;
        CGameEffect::ClearItemEffect(&record, (WORD)nOpcode);
        // Both fields are nonzero, so the place where the 5 arrives shows how the factory read the
        // record.
        record.numDice = 5;
        record.diceSize = 2;
        const std::unique_ptr<CGameEffect> pEffect = MadeEffect(record);
        // 36 and 37 are built as opcode 35, so what they give is measured by row 35 and not by
        // their own number.
        const bool bConverted = nOpcode == 36 || nOpcode == 37;
        if (pEffect == nullptr) {
            EXPECT_EQ(CGameEffect::GetClassName(nOpcode), nullptr);
            EXPECT_FALSE(CGameEffect::IsKnownOpcode(nOpcode));
            // Null has two reasons, told apart by the text: an unassigned number starts with the
            // "Unknown effect id" prefix, and any other text means a row that is refused by name.
            // The prefix has two spaces after the colon, and both are part of the match.
            const CString sText = CGameEffect::GetRefusalText(nOpcode);
            if (sText.Find("Unknown effect id:  ") == 0)
                ++nUnassigned;
            else
                ++nRefused;
            continue;
        }
        ++nBuilt;
        const DWORD nRow = bConverted ? 35 : nOpcode;
        EXPECT_EQ(pEffect->m_opcode, nRow);
        EXPECT_TRUE(CGameEffect::IsKnownOpcode(nOpcode));
        EXPECT_NE(CGameEffect::GetClassName(nRow), nullptr);
        const bool bDice = s_effectDicePlacement.count(nRow) != 0;
        // The 5 may arrive in one place only. Opcode 12 gets 5 dice and a maximum level of 0,
        // while opcode 20 gets no dice and a maximum level of 5.
        EXPECT_EQ(pEffect->m_diceCount, bDice ? 5 : 0);
        EXPECT_EQ(pEffect->m_maxLevel, bDice ? 0 : 5);
        EXPECT_EQ(pEffect->UsesDice() != FALSE, s_effectDiceBack.count(nRow) != 0);
        // What none of the lists and neither of the two table lookups claims has to be on the
        // shared class, so a new class that was not entered here makes this fail.
        if (aOwnClasses.count(nRow) == 0 && aConditionClasses.count(nRow) == 0 && aImmunityClasses.count(nRow) == 0 &&
            aVisualClasses.count(nRow) == 0 && aSpellStateClasses.count(nRow) == 0 &&
            !CGameEffectModifier::HasRow(nRow) && !CGameEffectChangeFactory::HasOpcode(nRow)) {
            EXPECT_NE(dynamic_cast<CGameEffectPlain*>(pEffect.get()), nullptr) << CGameEffect::GetClassName(nRow);
        }
    }
    // 331 rows build under their own number, and the two converted ones come on top, 333 in all.
    EXPECT_EQ(nBuilt, 331 + 2) << "36 and 37 build 35";
    EXPECT_EQ(nRefused, 24);
    // The remainder of the 601 numbers walked: 601 less 333 less 24 is 244.
    EXPECT_EQ(nUnassigned, 601 - 333 - 24);
}

// The class an effect was made as (a plain typeid of *p is an evaluated call).
static const std::type_info& DynamicType(const CGameEffect& effect)
{
    // Gives the exact class, so an object of a derived class does not compare equal, whereas the
    // dynamic_cast in the catalogue test would accept it.
    return typeid(effect);
}

TEST(CGameEffect_Factory, FamiliesGetTheirClassesAndStartValues)
{
    ITEM_EFFECT record;
    for (WORD nOpcode : {13, 420, 428}) {
        CGameEffect::ClearItemEffect(&record, nOpcode);
        const std::unique_ptr<CGameEffect> p = MadeEffect(record);
        // An ASSERT and not an EXPECT, because it leaves the test on a mismatch; the static_cast
        // after it is only valid for this very class. The other casts in this test are guarded in
        // the same way.
        ASSERT_EQ(DynamicType(*p), typeid(CGameEffectDeath));
        EXPECT_FALSE(static_cast<CGameEffectDeath&>(*p).m_forced);
    }
    CGameEffect::ClearItemEffect(&record, 53);
    std::unique_ptr<CGameEffect> p = MadeEffect(record);
    ASSERT_EQ(DynamicType(*p), typeid(CGameEffectAnimationChange));
    // -1 stands for no earlier animation, as 0 could be taken for a real number.
    EXPECT_EQ(static_cast<CGameEffectAnimationChange&>(*p).m_previousAnimation, -1);
    CGameEffect::ClearItemEffect(&record, 437);
    p = MadeEffect(record);
    ASSERT_EQ(DynamicType(*p), typeid(CGameEffectCharacterAnimation));
    EXPECT_EQ(static_cast<CGameEffectCharacterAnimation&>(*p).m_previousAnimation, -1);
    // The statistic modifiers are rows of one class; the hit-point effects have their own.
    for (WORD nOpcode : {0, 1, 6, 22, 23, 30, 31, 44, 60, 73, 99, 104, 108, 297, 298}) {
        CGameEffect::ClearItemEffect(&record, nOpcode);
        p = MadeEffect(record);
        EXPECT_EQ(DynamicType(*p), typeid(CGameEffectModifier)) << nOpcode;
    }
    // Opcode 97 is listed with the shared class on purpose; the other five each have a class to
    // themselves.
    const std::vector<std::pair<WORD, const std::type_info*>> aOwn = {
        {14, &typeid(CGameEffectDefrost)},          {17, &typeid(CGameEffectHeal)},
        {18, &typeid(CGameEffectHitPoints)},        {438, &typeid(CGameEffectLowHealthBonus)},
        {439, &typeid(CGameEffectSetStatistic107)}, {97, &typeid(CGameEffectPlain)},
    };
    for (const auto& [nOpcode, pType] : aOwn) {
        CGameEffect::ClearItemEffect(&record, nOpcode);
        p = MadeEffect(record);
        EXPECT_EQ(DynamicType(*p), *pType) << nOpcode;
    }
    // Three opcodes share the summoning class and differ in the mode they start with: 67 gives 0,
    // 410 gives 1 and 411 gives 2.
    for (auto [nOpcode, nMode] : {std::pair<WORD, LONG>{67, 0}, {410, 1}, {411, 2}}) {
        CGameEffect::ClearItemEffect(&record, nOpcode);
        p = MadeEffect(record);
        ASSERT_EQ(DynamicType(*p), typeid(VelkaraCGameEffectSummon));
        EXPECT_EQ(static_cast<VelkaraCGameEffectSummon&>(*p).m_nAllegianceMode, nMode);
        EXPECT_EQ(static_cast<VelkaraCGameEffectSummon&>(*p).m_nSummonerId, -1);
    }
}

TEST(CGameEffect_Factory, AdjustmentsAfterConstruction)
{
    // The inputs go into the record and the wanted values are read from the finished effect, so a
    // row shows what the factory changed between the two.
    struct Case {
        const char* pszName;
        WORD nOpcode;
        LONG nSpecial;
        DWORD nParam2;
        BYTE nResist;
        LONG nWantSpecial;
        DWORD nWantParam2;
        DWORD nWantFlags;
    };
    // A special of 0 on damage becomes -1, while a 3 given on purpose is kept. 428 and 425 replace
    // whatever second parameter they are given, 7 by 0x800 and 9 by 1. For 402 a resistance value
    // of 0x1 comes out as 3, which has bit 0x2 in it as well.
    const Case aCases[] = {
        {"damage with special 0", 12, 0, 0, 0, -1, 0, 0},
        {"damage with special 3", 12, 3, 0, 0, 3, 0, 0},
        {"death 428 forces its param2", 428, 0, 7, 0, 0, 0x800, 0},
        {"charm 425 forces param2 1", 425, 0, 9, 0, 0, 1, 0},
        {"402 ignores resistance", 402, 0, 0, 0x1, 0, 0, 3},
        {"36 becomes 35 silently", 36, 0, 0, 0, 0, 0, 0},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        ITEM_EFFECT record;
        // Starts each row from a clean record, as the factory may have rewritten the one before.
        CGameEffect::ClearItemEffect(&record, c.nOpcode);
        record.special = c.nSpecial;
        record.dwFlags = c.nParam2;
        record.resistFlags = c.nResist;
        const std::unique_ptr<CGameEffect> p = MadeEffect(record);
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(p->m_special, c.nWantSpecial);
        EXPECT_EQ(p->m_param2, c.nWantParam2);
        EXPECT_EQ(p->m_flags, c.nWantFlags);
        // Only this row looks back at the record: the opcode is replaced in the caller's own data,
        // so a record used a second time arrives as 35 from the start.
        if (c.nOpcode == 36) {
            EXPECT_EQ(record.effectID, 35) << "the caller's record says 35 from then on";
        }
    }
}

TEST(CGameEffect_Factory, RefusalsAreReportedOncePerOpcode)
{
    // Numbers without a row, inside or beyond the range in use, share one text that ends in the
    // number.
    EXPECT_EQ(CGameEffect::GetRefusalText(300), CString("Unknown effect id:  300"));
    EXPECT_EQ(CGameEffect::GetRefusalText(500), CString("Unknown effect id:  500"));
    // A row that is refused by name reports its class instead of its number.
    EXPECT_EQ(CGameEffect::GetRefusalText(84),
              CString("CGameEffectResistMagicFire game effect not supported in Velkara II (-tkv)"));
    // 457 is an opcode that can be built, so there is nothing to report.
    EXPECT_TRUE(CGameEffect::GetRefusalText(457).IsEmpty());
    ::testing::internal::CaptureStderr();
    // Nine attempts, three for each opcode, so a report that came with every attempt would be
    // counted three times.
    for (int i = 0; i < 3; ++i)
        for (WORD nOpcode : {300, 500, 84}) {
            ITEM_EFFECT record;
            CGameEffect::ClearItemEffect(&record, nOpcode);
            EXPECT_EQ(MadeEffect(record), nullptr);
        }
    const std::string sLog = ::testing::internal::GetCapturedStderr();
    // Another test may have reported them already in this run; never more than once.
    for (const char* psz : {"Unknown effect id:  300", "Unknown effect id:  500", "CGameEffectResistMagicFire"}) {
        size_t nCount = 0;
        // Resumes one character after the last find, so that every occurrence in the log is
        // counted and not just the first.
        for (size_t n = sLog.find(psz); n != std::string::npos; n = sLog.find(psz, n + 1))
            ++nCount;
        // At most one, and none is allowed too, because the report is made once for the whole run
        // and not once for each test.
        EXPECT_LE(nCount, 1u) << psz;
    }
}

// The shared do-nothing class is for the opcodes without behaviour of their own; the rows of
// families still to come keep it until they land, and that list only shrinks.
TEST(CGameEffect_Factory, OnlyOpcodesWithoutBehaviourKeepTheSharedClass)
{
    // These have to be on the shared class: getting a class of their own fails the test, and so
    // does being refused.
    const std::set<DWORD> aNoBehaviour = {113, 114, 118, 121, 197, 198, 199, 200, 202,
                                          203, 207, 214, 215, 216, 220, 221, 222, 224};
    // Permission to be on the shared class, not a duty. A listed opcode that has moved to its own
    // class still passes, so entries can be taken out after the move.
    const std::set<DWORD> aStillToCome = {
        97, 258, 260, 266, 278, 279, 286, 291, 293, 404, 406, 415, 419, 421, 423, 426, 427, 429, 431, 432, 444, 450};
    for (DWORD nOpcode = 0; nOpcode < CGAMEEFFECT_OPCODE_COUNT; ++nOpcode) {
        SCOPED_TRACE(nOpcode);
        ITEM_EFFECT record;
        CGameEffect::ClearItemEffect(&record, (WORD)nOpcode);
        const std::unique_ptr<CGameEffect> pEffect = MadeEffect(record);
        // A refused opcode gives null and counts as not plain. The test for null must come first,
        // since DynamicType needs an object to refer to.
        const bool bPlain = pEffect != nullptr && DynamicType(*pEffect) == typeid(CGameEffectPlain);
        if (aNoBehaviour.count(nOpcode) != 0) {
            EXPECT_TRUE(bPlain);
        } else if (bPlain) {
            // Reached only by shared-class rows outside the first list, so a row that slips back
            // to the shared class is noticed here by its number.
            EXPECT_EQ(aStillToCome.count(nOpcode), 1u) << "a row on the shared class that has a class of its own";
        }
    }
}

TEST(CGameEffect_Factory, ItemMovementShapeAndSetterOpcodesGetTheirClasses)
{
    // Several opcodes share a class, such as 125, 149 and 150 for CGameEffectKnock, or 126, 176
    // and 441 for CGameEffectMovementRate. The five at the end do build an object, of
    // CGameEffectUnsupported, and are not refused with null.
    const std::vector<std::pair<WORD, const std::type_info*>> aRows = {
        {26, &typeid(CGameEffectRemoveCurse)},          {122, &typeid(CGameEffectCreateItem)},
        {123, &typeid(CGameEffectDestroyItem)},         {143, &typeid(CGameEffectReplaceItem)},
        {124, &typeid(CGameEffectTeleport)},            {125, &typeid(CGameEffectKnock)},
        {149, &typeid(CGameEffectKnock)},               {150, &typeid(CGameEffectKnock)},
        {126, &typeid(CGameEffectMovementRate)},        {176, &typeid(CGameEffectMovementRate)},
        {441, &typeid(CGameEffectMovementRate)},        {186, &typeid(CGameEffectMoveToArea)},
        {442, &typeid(CGameEffectAttackNearestEnemy)},  {134, &typeid(CGameEffectPetrification)},
        {135, &typeid(CGameEffectPolymorph)},           {151, &typeid(CGameEffectReplaceSelf)},
        {192, &typeid(CGameEffectSummonFamiliar)},      {195, &typeid(CGameEffectFamiliarDeath)},
        {196, &typeid(CGameEffectFamiliarPresent)},     {165, &typeid(CGameEffectStatisticSetter)},
        {166, &typeid(CGameEffectSpellResistance)},     {167, &typeid(CGameEffectStatisticSetter)},
        {168, &typeid(CGameEffectRemoveCreature)},      {173, &typeid(CGameEffectStatisticSetter)},
        {184, &typeid(CGameEffectStatisticSetter)},     {187, &typeid(CGameEffectSetLocalVariable)},
        {188, &typeid(CGameEffectStatisticSetter)},     {189, &typeid(CGameEffectStatisticSetter)},
        {190, &typeid(CGameEffectStatisticSetter)},     {191, &typeid(CGameEffectStatisticSetter)},
        {193, &typeid(CGameEffectStatisticSetter)},     {175, &typeid(CGameEffectUnsupported)},
        {185, &typeid(CGameEffectUnsupported)},         {194, &typeid(CGameEffectUnsupported)},
        {201, &typeid(CGameEffectUnsupported)},         {231, &typeid(CGameEffectUnsupported)},
    };
    for (const auto& [nOpcode, pType] : aRows) {
        SCOPED_TRACE(nOpcode);
        ITEM_EFFECT record;
        CGameEffect::ClearItemEffect(&record, nOpcode);
        const std::unique_ptr<CGameEffect> p = MadeEffect(record);
        // Ends the test on null, as the lines below use the object without asking again.
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(DynamicType(*p), *pType);
        EXPECT_EQ(p->m_opcode, nOpcode) << "a shared class keeps its record's opcode";
        // The copy is a new object that the caller has to own. Its class is compared too, because
        // a class that left Copy to its base would give back an effect with another behaviour.
        const std::unique_ptr<CGameEffect> pCopy(p->Copy());
        EXPECT_EQ(DynamicType(*pCopy), *pType);
    }
}
