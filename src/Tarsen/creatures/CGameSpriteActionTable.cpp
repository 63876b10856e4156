// The creature's dispatch table, built once from rows of ids that share a handling. Every id
// of 0-322 that no row names stays with the scripted object's dispatch.
#include "Tarsen/creatures/CGameSpriteActionTable.h"

#include <array>
#include <initializer_list>

#include "Tarsen/creatures/CGameSprite.h"

namespace {

using Table = std::array<CGameSpriteActionTable::Entry, CGAMESPRITEACTIONTABLE_LAST + 1>;
using K = CGameSpriteActionTable;

// Writes one and the same entry at each id of the row. The ids index the array directly and
// unchecked, so each must lie in 0-322.
void SetRow(Table& table, std::initializer_list<int> anIds, BYTE nKind, BYTE nTarget, K::Handler pHandler,
            const char* pszHandler)
{
    // The whole entry is replaced, so an id named in two rows would keep only the later one: its
    // kind, target, handler and name together.
    for (int nId : anIds)
        table[nId] = CGameSpriteActionTable::Entry{nKind, nTarget, pHandler, pszHandler};
}

// The name comes before the target, so a row that looks up a target but reaches no named handler
// has to spell out the empty name, as id 5 does with "" and TARGET_CREATURE.
void Inline(Table& t, std::initializer_list<int> ids, K::Handler p, const char* psz = "", BYTE nTarget = K::TARGET_NONE)
{
    SetRow(t, ids, K::KIND_INLINE, nTarget, p, psz);
}

// Unlike Inline, the name has no default here, so a handler row can't be written without one.
void Handler(Table& t, std::initializer_list<int> ids, K::Handler p, const char* psz, BYTE nTarget = K::TARGET_NONE)
{
    SetRow(t, ids, K::KIND_HANDLER, nTarget, p, psz);
}

// Rows run in order of their first id, which makes it easier to see whether an id is already
// taken. Every member named here must fit K::Handler, returning SHORT and taking one CGameObject
// pointer, even when its row asks for no target.
Table BuildActionTable()
{
    using S = CGameSprite;
    // The empty braces give each slot the member defaults of Entry: KIND_BASE, TARGET_NONE, a null
    // handler and an empty name. Ids that no row names, such as 2, 4 and 7, stay that way.
    Table t{};
    Inline(t, {0}, &S::ActionEmpty);
    Inline(t, {1, 36, 127}, &S::ActionNothing);
    // Id 105 reaches the same Attack but with TARGET_CREATURE_MARKED, so it needs a row of its
    // own. Ids can share a row only when kind, target, handler and name all agree.
    Handler(t, {3, 98}, &S::Attack, "Attack", K::TARGET_ATTACK);
    Inline(t, {5}, &S::ActionTargetFails, "", K::TARGET_CREATURE);
    Inline(t, {6, 12}, &S::ActionNotSupported);
    Inline(t, {8}, &S::ActionDialogTarget, "Dialog", K::TARGET_CREATURE);
    Inline(t, {9}, &S::ActionDropItem, "DropItemFromSlot");
    Handler(t, {10}, &S::MakeEnemy, "MakeEnemy");
    Inline(t, {11}, &S::ActionEquipItem);
    Handler(t, {13}, &S::StartSearching, "StartSearching");
    Inline(t, {14}, &S::ActionTrackTarget);
    // The cast states the wanted signature outright, so an overload of GiveItem with other
    // parameters can't be picked.
    Handler(t, {15}, static_cast<K::Handler>(&S::GiveItem), "GiveItem", K::TARGET_CREATURE);
    Handler(t, {17}, &S::AlertNearby, "AlertNearby");
    Inline(t, {18}, &S::ActionHide, "Hide");
    Handler(t, {19}, &S::JoinParty, "JoinParty");
    Inline(t, {20}, &S::ActionTargetDone, "", K::TARGET_CREATURE);
    Handler(t, {21}, &S::LeaveParty, "LeaveParty");
    // For inline rows the name may differ from the member in pHandler. Id 22 goes through
    // ActionMoveToObject with no target looked up first, while 180, 208 and 263 point straight at
    // MoveToObjectForAction and have a scripted object looked up for them.
    Inline(t, {22}, &S::ActionMoveToObject, "MoveToObjectForAction");
    Inline(t, {23, 90, 207, 261}, &S::ActionMove, "MoveToPoint");
    Handler(t, {24}, &S::Panic, "Panic");
    Handler(t, {25}, &S::PickPocket, "PickPocket", K::TARGET_CREATURE);
    Inline(t, {27}, &S::ActionGuardPoint, "GuardPoint");
    Handler(t, {28}, &S::RemoveTraps, "RemoveTraps", K::TARGET_SCRIPTED);
    Handler(t, {29, 184}, &S::FleeFromObject, "FleeFromObject", K::TARGET_CREATURE);
    Handler(t, {31, 191}, &S::CastSpellAtObject, "CastSpellAtObject", K::TARGET_SCRIPTED);
    Handler(t, {33}, &S::StartTurningUndead, "StartTurningUndead");
    Handler(t, {34}, &S::UseItemOnObject, "UseItemOnObject", K::TARGET_SCRIPTED);
    Inline(t, {38}, &S::ActionPlayAttackSequences, "PlayAttackSequences");
    Handler(t, {39}, &S::PlaySequenceUntilEnd, "PlaySequenceUntilEnd");
    Handler(t, {40}, &S::PlaySequenceForSteps, "PlaySequenceForSteps");
    Inline(t, {47}, &S::ActionFollowTracked, "FollowAtOffset");
    Inline(t, {48}, &S::ActionJumpToPoint, "JumpToPoint");
    Inline(t, {69}, &S::ActionDebugKey);
    Handler(t, {84, 206}, &S::FaceDirection, "FaceDirection");
    Handler(t, {85, 130}, &S::Wander, "Wander");
    Inline(t, {86}, &S::ActionSetInterruptible);
    Handler(t, {87}, &S::ProtectObject, "ProtectObject", K::TARGET_SCRIPTED);
    Inline(t, {88}, &S::ActionFormationMove);
    Handler(t, {89}, &S::MoveWithinRangeOfPoint, "MoveWithinRangeOfPoint");
    Handler(t, {91}, &S::TravelToWorldMap, "TravelToWorldMap");
    Inline(t, {92}, &S::ActionSelectWeapon, "SelectWeapon");
    Handler(t, {93}, &S::UseTransitionRegion, "UseTransitionRegion");
    // The only row with TARGET_OPPONENT.
    Handler(t, {94}, &S::AttackOpponents, "AttackOpponents", K::TARGET_OPPONENT);
    Handler(t, {95, 192}, &S::CastSpellAtPoint, "CastSpellAtPoint");
    Handler(t, {96}, &S::Rest, "Rest");
    Handler(t, {97}, &S::UseItemAtPoint, "UseItemAtPoint");
    Inline(t, {99}, &S::ActionWaitSignal);
    Handler(t, {100}, &S::RandomWalk, "RandomWalk");
    Inline(t, {101}, &S::ActionArcWalk);
    Inline(t, {102, 103, 104}, &S::ActionEffect23, "", K::TARGET_CREATURE);
    Handler(t, {105}, &S::Attack, "Attack", K::TARGET_CREATURE_MARKED);
    Inline(t, {107}, &S::ActionStepByOffset);
    Handler(t, {108, 176}, &S::EscapeArea, "EscapeArea");
    Handler(t, {110}, &S::MoveToArea, "MoveToArea");
    Inline(t, {111}, &S::ActionLeaveGame, "CheckSpecialDialog");
    Handler(t, {112}, &S::OpenContainer, "OpenContainer");
    Inline(t, {119}, &S::ActionDropAllItems, "DropAllItems");
    Handler(t, {124}, &S::Berserk, "Berserk");
    Inline(t, {128, 129}, &S::ActionFormChange);
    Handler(t, {134}, &S::AttackReevaluate, "AttackReevaluate");
    Inline(t, {135}, &S::ActionTrackView);
    Handler(t, {137, 198}, &S::StartDialogWith, "StartDialogWith", K::TARGET_CREATURE);
    Handler(t, {138}, &S::SetDialogResRef, "SetDialogResRef");
    Handler(t, {139}, &S::ForceDialog, "ForceDialog", K::TARGET_CREATURE);
    Handler(t, {142}, &S::UseDoor, "UseDoor");
    Handler(t, {145}, &S::PickLock, "PickLock", K::TARGET_SCRIPTED);
    Inline(t, {146}, &S::ActionEffect53);
    Handler(t, {147}, &S::RemoveSpellAction, "RemoveSpellAction");
    Handler(t, {148}, &S::ForceLock, "ForceLock", K::TARGET_SCRIPTED);
    Handler(t, {149}, &S::SelectBestWeapon, "SelectBestWeapon");
    Handler(t, {150}, &S::OpenStore, "OpenStore", K::TARGET_CREATURE);
    Inline(t, {152}, &S::ActionCopySelector);
    Inline(t, {166}, &S::ActionSetTalkCount);
    Handler(t, {168}, &S::StartDialogDirect, "StartDialogDirect", K::TARGET_CREATURE);
    Handler(t, {174}, &S::SelectRangedWeapon, "SelectRangedWeapon");
    Inline(t, {175}, &S::ActionPostDialogFile);
    Inline(t, {179}, &S::ActionStopToFace);
    Handler(t, {180, 208, 263}, &S::MoveToObjectForAction, "MoveToObjectForAction", K::TARGET_SCRIPTED);
    Inline(t, {182}, &S::ActionUncontrollable);
    Handler(t, {194, 219}, &S::ChangeIntoCreature, "ChangeIntoCreature");
    Handler(t, {200}, &S::WanderNearKin, "WanderNearKin");
    Handler(t, {215}, &S::FollowInFormation, "FollowInFormation", K::TARGET_CREATURE);
    Inline(t, {221}, &S::ActionSetActionLevel);
    Inline(t, {222}, &S::ActionAddActionLevel);
    Inline(t, {223}, &S::ActionTakeAllItems);
    Handler(t, {224}, &S::GivePartyAllItems, "GivePartyAllItems");
    Inline(t, {225}, &S::ActionMoveToAreaAtPoint, "MoveToAreaAtPoint");
    Handler(t, {229}, &S::FaceObject, "FaceObject", K::TARGET_SCRIPTED);
    Inline(t, {231}, &S::ActionRandomWait);
    Inline(t, {236}, &S::ActionSaveLocation);
    Handler(t, {237, 262, 302}, &S::ReturnToSavedLocation, "ReturnToSavedLocation");
    Inline(t, {239}, &S::ActionSetLocalCounter, "", K::TARGET_CREATURE);
    Inline(t, {240}, &S::ActionAddLocalCounter, "", K::TARGET_CREATURE);
    Inline(t, {249}, &S::ActionSetSavedLocation);
    Handler(t, {250}, &S::RunAwayFrom, "RunAwayFrom", K::TARGET_CREATURE);
    Inline(t, {255}, &S::ActionWeaponForDistance, "", K::TARGET_CREATURE);
    Inline(t, {256}, &S::ActionDialogDistance);
    Handler(t, {257}, &S::ForceHide, "ForceHide", K::TARGET_CREATURE);
    Inline(t, {269}, &S::ActionRememberPoint);
    Handler(t, {276}, &S::StartBardSong, "StartBardSong");
    Inline(t, {277}, &S::ActionTurn);
    // Carries the same name as id 174, but as an inline entry with its own member, so the name
    // alone doesn't identify an entry.
    Inline(t, {299}, &S::ActionRangedIfUnarmed, "SelectRangedWeapon");
    // Id 300 is inline and names JumpToPoint, as 48 and 317 do; 237, 262 and 302 are handler rows
    // for ReturnToSavedLocation.
    Inline(t, {300}, &S::ActionReturnToSavedLocation, "JumpToPoint");
    Inline(t, {301}, &S::ActionAreaFlag);
    Inline(t, {309}, &S::ActionChooseSpellIfKnown);
    Inline(t, {310}, &S::ActionScriptFlags);
    Inline(t, {311}, &S::ActionWaitCastingTime);
    Inline(t, {317}, &S::ActionJumpToTracked, "JumpToPoint");
    Inline(t, {319}, &S::ActionChooseSpell);
    Inline(t, {321}, &S::ActionPickSpellFromList);
    // 322 is the last slot of the array. A row for a higher id needs CGAMESPRITEACTIONTABLE_LAST
    // raised first, which also widens the range that Get accepts.
    Inline(t, {322}, &S::ActionCopyHitPoints, "", K::TARGET_CREATURE);
    return t;
}

} // namespace

// The reference is to static storage, so it stays valid between calls and may be kept. The id is
// taken as a LONG and tested at full width, so a large value isn't cut down to one that looks
// valid.
const CGameSpriteActionTable::Entry& CGameSpriteActionTable::Get(LONG nActionId)
{
    // Built on the first call, whatever id that call passes, and constant from then on.
    static const Table s_table = BuildActionTable();
    static const Entry s_base{};
    // Both ends are tested before indexing: 322 passes, while -1 and 323 get s_base. A negative id
    // would otherwise turn into a huge unsigned index.
    if (nActionId < 0 || nActionId > CGAMESPRITEACTIONTABLE_LAST)
        return s_base;
    // An id in range may still give a base entry, as 2 does. Its pHandler is null, so nKind has to
    // be looked at before calling through it.
    return s_table[nActionId];
}
