/*
 * Checks a static lookup from action id to handling against a list written out by hand. The list
 * comes in two halves: rows of ids that the creature deals with itself, and ids that must come
 * back as KIND_BASE. The first test walks both halves and puts each id into one shared set, which
 * shows that the halves neither overlap nor leave a gap. The second test asks for ids below and
 * above the table and expects the base kind there too. Both tests only read the lookup, so their
 * order does not matter.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "Tarsen/creatures/CGameSpriteActionTable.h"

namespace {

using T = CGameSpriteActionTable;

// One expected result shared by a group of ids. The same handler name may stand in more than one
// row when the kind or the target differs: "Attack" is listed for 3 and 98 with TARGET_ATTACK, and
// for 105 with TARGET_CREATURE_MARKED.
struct ActionTableRow {
    std::vector<int> anIds;
    BYTE nKind;
    BYTE nTarget;
    // Compared by content. An empty text here means the table must hold an empty string as well,
    // since EXPECT_STREQ treats a null pointer and "" as different.
    const char* pszHandler;
};

// The creature's handling of each id, row by row as the game gives it.
const std::vector<ActionTableRow>& ExpectedRows()
{
    // Static, so the list is built on the first call and the returned reference stays valid after
    // the function ends.
    static const std::vector<ActionTableRow> s_rows = {
        {{0, 1, 36, 127, 6, 12, 11, 14, 69, 86, 88, 99, 101, 107, 128, 129, 135, 146, 152, 166, 175, 179, 182, 221,
          222, 223, 231, 236, 249, 256, 269, 277, 301, 309, 310, 311, 319, 321},
         T::KIND_INLINE, T::TARGET_NONE, ""},
        {{5, 20, 102, 103, 104, 239, 240, 255, 322}, T::KIND_INLINE, T::TARGET_CREATURE, ""},
        {{8}, T::KIND_INLINE, T::TARGET_CREATURE, "Dialog"},
        {{9}, T::KIND_INLINE, T::TARGET_NONE, "DropItemFromSlot"},
        {{18}, T::KIND_INLINE, T::TARGET_NONE, "Hide"},
        {{22}, T::KIND_INLINE, T::TARGET_NONE, "MoveToObjectForAction"},
        {{23, 90, 207, 261}, T::KIND_INLINE, T::TARGET_NONE, "MoveToPoint"},
        {{27}, T::KIND_INLINE, T::TARGET_NONE, "GuardPoint"},
        {{38}, T::KIND_INLINE, T::TARGET_NONE, "PlayAttackSequences"},
        {{47}, T::KIND_INLINE, T::TARGET_NONE, "FollowAtOffset"},
        {{48, 300, 317}, T::KIND_INLINE, T::TARGET_NONE, "JumpToPoint"},
        {{92}, T::KIND_INLINE, T::TARGET_NONE, "SelectWeapon"},
        {{111}, T::KIND_INLINE, T::TARGET_NONE, "CheckSpecialDialog"},
        {{119}, T::KIND_INLINE, T::TARGET_NONE, "DropAllItems"},
        {{225}, T::KIND_INLINE, T::TARGET_NONE, "MoveToAreaAtPoint"},
        {{299}, T::KIND_INLINE, T::TARGET_NONE, "SelectRangedWeapon"},
        {{3, 98}, T::KIND_HANDLER, T::TARGET_ATTACK, "Attack"},
        {{105}, T::KIND_HANDLER, T::TARGET_CREATURE_MARKED, "Attack"},
        {{94}, T::KIND_HANDLER, T::TARGET_OPPONENT, "AttackOpponents"},
        {{10}, T::KIND_HANDLER, T::TARGET_NONE, "MakeEnemy"},
        {{13}, T::KIND_HANDLER, T::TARGET_NONE, "StartSearching"},
        {{17}, T::KIND_HANDLER, T::TARGET_NONE, "AlertNearby"},
        {{19}, T::KIND_HANDLER, T::TARGET_NONE, "JoinParty"},
        {{21}, T::KIND_HANDLER, T::TARGET_NONE, "LeaveParty"},
        {{24}, T::KIND_HANDLER, T::TARGET_NONE, "Panic"},
        {{33}, T::KIND_HANDLER, T::TARGET_NONE, "StartTurningUndead"},
        {{39}, T::KIND_HANDLER, T::TARGET_NONE, "PlaySequenceUntilEnd"},
        {{40}, T::KIND_HANDLER, T::TARGET_NONE, "PlaySequenceForSteps"},
        {{84, 206}, T::KIND_HANDLER, T::TARGET_NONE, "FaceDirection"},
        {{85, 130}, T::KIND_HANDLER, T::TARGET_NONE, "Wander"},
        {{89}, T::KIND_HANDLER, T::TARGET_NONE, "MoveWithinRangeOfPoint"},
        {{91}, T::KIND_HANDLER, T::TARGET_NONE, "TravelToWorldMap"},
        {{93}, T::KIND_HANDLER, T::TARGET_NONE, "UseTransitionRegion"},
        {{95, 192}, T::KIND_HANDLER, T::TARGET_NONE, "CastSpellAtPoint"},
        {{96}, T::KIND_HANDLER, T::TARGET_NONE, "Rest"},
        {{97}, T::KIND_HANDLER, T::TARGET_NONE, "UseItemAtPoint"},
        {{100}, T::KIND_HANDLER, T::TARGET_NONE, "RandomWalk"},
        {{108, 176}, T::KIND_HANDLER, T::TARGET_NONE, "EscapeArea"},
        {{110}, T::KIND_HANDLER, T::TARGET_NONE, "MoveToArea"},
        {{112}, T::KIND_HANDLER, T::TARGET_NONE, "OpenContainer"},
        {{124}, T::KIND_HANDLER, T::TARGET_NONE, "Berserk"},
        {{134}, T::KIND_HANDLER, T::TARGET_NONE, "AttackReevaluate"},
        {{138}, T::KIND_HANDLER, T::TARGET_NONE, "SetDialogResRef"},
        {{142}, T::KIND_HANDLER, T::TARGET_NONE, "UseDoor"},
        {{147}, T::KIND_HANDLER, T::TARGET_NONE, "RemoveSpellAction"},
        {{149}, T::KIND_HANDLER, T::TARGET_NONE, "SelectBestWeapon"},
        {{174}, T::KIND_HANDLER, T::TARGET_NONE, "SelectRangedWeapon"},
        {{194, 219}, T::KIND_HANDLER, T::TARGET_NONE, "ChangeIntoCreature"},
        {{200}, T::KIND_HANDLER, T::TARGET_NONE, "WanderNearKin"},
        {{224}, T::KIND_HANDLER, T::TARGET_NONE, "GivePartyAllItems"},
        {{237, 262, 302}, T::KIND_HANDLER, T::TARGET_NONE, "ReturnToSavedLocation"},
        {{276}, T::KIND_HANDLER, T::TARGET_NONE, "StartBardSong"},
        {{15}, T::KIND_HANDLER, T::TARGET_CREATURE, "GiveItem"},
        {{25}, T::KIND_HANDLER, T::TARGET_CREATURE, "PickPocket"},
        {{29, 184}, T::KIND_HANDLER, T::TARGET_CREATURE, "FleeFromObject"},
        {{137, 198}, T::KIND_HANDLER, T::TARGET_CREATURE, "StartDialogWith"},
        {{139}, T::KIND_HANDLER, T::TARGET_CREATURE, "ForceDialog"},
        {{150}, T::KIND_HANDLER, T::TARGET_CREATURE, "OpenStore"},
        {{168}, T::KIND_HANDLER, T::TARGET_CREATURE, "StartDialogDirect"},
        {{215}, T::KIND_HANDLER, T::TARGET_CREATURE, "FollowInFormation"},
        {{250}, T::KIND_HANDLER, T::TARGET_CREATURE, "RunAwayFrom"},
        {{257}, T::KIND_HANDLER, T::TARGET_CREATURE, "ForceHide"},
        {{28}, T::KIND_HANDLER, T::TARGET_SCRIPTED, "RemoveTraps"},
        {{31, 191}, T::KIND_HANDLER, T::TARGET_SCRIPTED, "CastSpellAtObject"},
        {{34}, T::KIND_HANDLER, T::TARGET_SCRIPTED, "UseItemOnObject"},
        {{87}, T::KIND_HANDLER, T::TARGET_SCRIPTED, "ProtectObject"},
        {{145}, T::KIND_HANDLER, T::TARGET_SCRIPTED, "PickLock"},
        {{148}, T::KIND_HANDLER, T::TARGET_SCRIPTED, "ForceLock"},
        {{180, 208, 263}, T::KIND_HANDLER, T::TARGET_SCRIPTED, "MoveToObjectForAction"},
        {{229}, T::KIND_HANDLER, T::TARGET_SCRIPTED, "FaceObject"},
    };
    return s_rows;
}

// The ids the creature leaves to the scripted object, as listed.
std::vector<int> ExpectedBaseIds()
{
    // The ids that stand alone come first; the runs of neighbouring ids are appended below. An id
    // added to a row above has to be taken out of this list or its range, or the test reports it
    // as a duplicate.
    std::vector<int> an = {2,   4,   7,   16,  26,  30,  32,  35,  37,  106, 109, 125, 126, 136, 140, 141, 143,
                           144, 151, 167, 177, 178, 181, 183, 193, 199, 220, 230, 238, 318, 320};
    // Both ends belong to the range: {41, 46} adds the six ids 41 to 46. To take one id out of the
    // middle, split its pair in two.
    const int aRanges[][2] = {{41, 46},   {49, 68},   {70, 83},   {113, 118}, {120, 123}, {131, 133},
                              {153, 165}, {169, 173}, {185, 190}, {195, 197}, {201, 205}, {209, 214},
                              {216, 218}, {226, 228}, {232, 235}, {241, 248}, {251, 254}, {258, 260},
                              {264, 268}, {270, 275}, {278, 298}, {303, 308}, {312, 316}};
    for (const auto& range : aRanges)
        for (int n = range[0]; n <= range[1]; ++n)
            an.push_back(n);
    return an;
}

} // namespace

// Rows are checked in full, base ids only for their kind. A new table id must be added to one of
// the two lists, or the count at the end no longer fits.
TEST(CGameSpriteActionTable, EveryIdMatchesItsHandling)
{
    // Filled by both loops, so an id that stands in a row and in the base list is caught as well
    // as one listed twice in the same place.
    std::set<int> seen;
    for (const ActionTableRow& row : ExpectedRows()) {
        for (int nId : row.anIds) {
            // Names the id in a failure message, because the expectations below are the same lines
            // for each id.
            SCOPED_TRACE("action " + std::to_string(nId));
            // insert() returns false in its second value when the id was already there.
            EXPECT_TRUE(seen.insert(nId).second);
            const T::Entry& entry = T::Get(nId);
            EXPECT_EQ(entry.nKind, row.nKind);
            EXPECT_EQ(entry.nTarget, row.nTarget);
            EXPECT_STREQ(entry.pszHandler, row.pszHandler);
            // Inline ids need a handler pointer too, even those whose handler name is empty.
            EXPECT_NE(entry.pHandler, nullptr);
        }
    }
    for (int nId : ExpectedBaseIds()) {
        SCOPED_TRACE("base action " + std::to_string(nId));
        EXPECT_TRUE(seen.insert(nId).second);
        EXPECT_EQ(T::Get(nId).nKind, T::KIND_BASE);
    }
    // The rows and the base list together name each id of the table once.
    EXPECT_EQ(seen.size(), (size_t)CGAMESPRITEACTIONTABLE_LAST + 1);
    // Together with the count this rules out gaps: no listed id is negative, so LAST + 1 different
    // ids with LAST as the largest can only be 0 to LAST. The largest id listed is 322, which
    // calls for 323 ids in the set.
    EXPECT_EQ(*seen.rbegin(), CGAMESPRITEACTIONTABLE_LAST);
}

TEST(CGameSpriteActionTable, IdsOutsideTheTableGoToTheBase)
{
    // 323 is the first id past the end and -1 the first below the start; 32767 and -32768 are the
    // limits of a 16-bit id. An index taken without a range check would read outside the table for
    // these.
    for (LONG nId : {323L, 324L, 325L, 1000L, 32767L, -1L, -32768L}) {
        SCOPED_TRACE(nId);
        EXPECT_EQ(T::Get(nId).nKind, T::KIND_BASE);
        // There is no handler to call here, so a caller has to look at the kind before it uses
        // pHandler.
        EXPECT_EQ(T::Get(nId).pHandler, nullptr);
    }
}
