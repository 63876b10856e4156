// CGameAIBase.h — the base of every object that runs scripts (creatures, containers, doors,
// trigger regions, the area's and the game's script objects): its seven script levels, the
// queue of actions waiting to run and the one running now, the trigger events not yet seen
// by its scripts, its script timers, the objects it remembers for the object selectors, its
// sight and shout ranges and terrain tables, and the effects handed to it. Everything runs
// on the update thread, with the object held exclusively by its caller; other objects are
// changed only through game messages.
#pragma once
#include "platform/CPtrList.h"
#include "platform/WinTypes.h"
#include "Tarsen/objects/CGameObject.h"
#include "Tarsen/scripts/CAIObjectType.h"
#include "Tarsen/scripts/CScriptAction.h"
#include "sarnic/res/CResRef.h"

class CGameEffect;
class CGameSprite;
class CGameVariableArray;
class CItem;
class CSpell;
class COrvGame;
class CResRef;
class CScript;
class CScriptResponse;
class CScriptTrigger;
class CVariable;

constexpr int CGAMEAIBASE_REMEMBERED_OBJECTS = 15;
constexpr int CGAMEAIBASE_SCRIPT_NAME_LENGTH = 32;
constexpr int CGAMEAIBASE_TERRAIN_CODES = 16;   // one cost byte per search-map terrain code
constexpr BYTE CGAMEAIBASE_TERRAIN_BLOCKED = 0xFF;
constexpr BYTE CGAMEAIBASE_TERRAIN_PASSABLE = 5;
constexpr int CGAMEAIBASE_SCRIPT_LEVELS = 7;
// Steps of one update's instant chain at most: the "Instant" list is data, and an action of
// it that does not end must not hold the update thread.
constexpr int CGAMEAIBASE_MAX_INSTANT_STEPS = 64;

// One script timer: the seconds left and the id its expiry trigger carries.
struct CGameAIBaseTimer {
    LONG m_nSecondsLeft = 0;
    BYTE m_nTimerId = 0;
};

class CGameAIBase : public CGameObject {
public:
    // Roles of the remembered objects that the selectors' special objects read.
    static constexpr int REMEMBERED_LAST_ATTACKER = 0;  // trigger 0x0002
    static constexpr int REMEMBERED_NEVER_SET = 11;     // keeps the fresh selector
    static constexpr int REMEMBERED_LAST_MATCHED = 12;  // the object of the last matched 2, 3 or 0x40A8

    // Action statuses, what ExecuteAction answers.
    static constexpr SHORT ACTION_STATUS_COMPLETED = -1;
    static constexpr SHORT ACTION_STATUS_FAILED = -2;  // handled as completed
    static constexpr SHORT ACTION_STATUS_ABORTED = -3; // handled as completed
    static constexpr SHORT ACTION_STATUS_RUNNING = 0;  // scripts wait while it is the last status
    static constexpr SHORT ACTION_STATUS_PREEMPTIBLE = 1; // gives way to a newly applied response
    static constexpr SHORT ACTION_STATUS_IDLE = 2;     // no action

    // Action ids the scripted objects themselves give a meaning to.
    static constexpr SHORT ACTION_NONE = 0;
    static constexpr SHORT ACTION_NOOP_1 = 1;
    static constexpr SHORT ACTION_NOOP_36 = 36;      // also: evaluation goes on with the next block
    static constexpr SHORT ACTION_TAKE_NEXT = 178;
    static constexpr SHORT ACTION_NOOP_234 = 234;
    static constexpr SHORT ACTION_NOOP_246 = 246;
    static constexpr SHORT ACTION_SET_VARIABLE = 30;
    static constexpr SHORT ACTION_START_TIMER = 61;
    static constexpr SHORT ACTION_WAIT_SECONDS = 63;
    static constexpr SHORT ACTION_WAIT_TICKS = 83;
    static constexpr SHORT ACTION_ADD_TO_VARIABLE = 109;
    static constexpr SHORT ACTION_SET_TIMER_VARIABLE = 115;
    static constexpr SHORT ACTION_WAIT_SECONDS_2 = 205;
    static constexpr SHORT ACTION_START_TIMER_RANDOM = 232;
    static constexpr SHORT ACTION_SET_ONCE_AND_ADD = 243;
    static constexpr SHORT ACTION_VARIABLE_BIT_OPERATION = 247;
    static constexpr SHORT ACTION_VARIABLES_BIT_OPERATION = 248;
    static constexpr SHORT ACTION_WAIT_RANDOM_TICKS = 285;
    static constexpr SHORT ACTION_SET_VARIABLE_RANDOM = 306;
    static constexpr SHORT ACTION_SET_TIMER_VARIABLE_RANDOM = 307;
    static constexpr SHORT ACTION_SET_TIMER_VARIABLE_ONCE = 308;
    static constexpr SHORT ACTION_MAX = 325;
    // Script and order actions, creature creation, sounds, and the actions on the area's
    // doors, containers, regions, spawn points and statics.
    static constexpr SHORT ACTION_CREATE_CREATURE = 7;
    static constexpr SHORT ACTION_RAISE_TRIGGER_6 = 16;
    static constexpr SHORT ACTION_PLAY_SOUND = 26;
    static constexpr SHORT ACTION_SET_SCRIPT = 60;
    static constexpr SHORT ACTION_SEND_NUMBER_TRIGGER = 62;
    static constexpr SHORT ACTION_SHOUT = 106;
    static constexpr SHORT ACTION_RUN_SCENE_SCRIPT = 120;
    static constexpr SHORT ACTION_IDLE_AREA_OBJECTS = 123;
    static constexpr SHORT ACTION_CLEAR_TARGET_ACTIONS = 133;
    static constexpr SHORT ACTION_OPEN_DOOR = 143;
    static constexpr SHORT ACTION_CLOSE_DOOR = 144;
    static constexpr SHORT ACTION_ADD_PARTY_EXPERIENCE_FROM_VARIABLE = 165;
    static constexpr SHORT ACTION_SET_TILED_OBJECT_STATE = 172;
    static constexpr SHORT ACTION_SET_TRIGGER_REGION_ACTIVE = 177;
    static constexpr SHORT ACTION_LOCK = 195;
    static constexpr SHORT ACTION_UNLOCK = 196;
    static constexpr SHORT ACTION_REVEAL_DOOR = 201;
    static constexpr SHORT ACTION_ENABLE_SPAWN_POINT = 209;
    static constexpr SHORT ACTION_DISABLE_SPAWN_POINT = 210;
    static constexpr SHORT ACTION_FIRE_SPAWN_POINT = 211;
    static constexpr SHORT ACTION_SHOUT_TO_AREA = 212;
    static constexpr SHORT ACTION_CLEAR_STATIC_FLAG = 213;
    static constexpr SHORT ACTION_SET_STATIC_FLAG = 214;
    static constexpr SHORT ACTION_CREATE_CREATURE_AT_OBJECT = 227;
    static constexpr SHORT ACTION_CREATE_CREATURE_EXACT = 228;
    static constexpr SHORT ACTION_SET_RUNNING_LEVEL_SCRIPT = 252;
    static constexpr SHORT ACTION_PLAY_SOUND_AT_POINT = 320;
    // Spells, items and gold, game flow and the dispatcher's own actions.
    static constexpr SHORT ACTION_UNEXPLORE_AREA = 64;
    static constexpr SHORT ACTION_SET_WEATHER = 67;
    static constexpr SHORT ACTION_START_CUTSCENE_MODE = 121;
    static constexpr SHORT ACTION_REEQUIP_FLAGGED_MEMBERS = 268;
    static constexpr SHORT ACTION_REEQUIP_TARGET = 270;
    static constexpr SHORT ACTION_END_CUTSCENE_MODE = 122;
    static constexpr SHORT ACTION_DEACTIVATE_OBJECT = 125;
    static constexpr SHORT ACTION_ACTIVATE_OBJECT = 126;
    static constexpr SHORT ACTION_MARK_SEARCH_MAP = 233;
    static constexpr SHORT ACTION_SET_BASE_STAT = 242;
    static constexpr SHORT ACTION_LEAVE_HIDING = 293;
    static constexpr SHORT ACTION_SET_VISUAL_RANGE = 259;
    static constexpr SHORT ACTION_PLAY_CASTING_EFFECTS = 289;
    static constexpr SHORT ACTION_LAUNCH_PROJECTILE_AT_POINT = 290;
    static constexpr SHORT ACTION_LAUNCH_PROJECTILE_AT_OBJECT = 291;
    static constexpr SHORT ACTION_MOVE_ITEM_BY_NAME = 294;
    static constexpr SHORT ACTION_SHOW_FLOATING_STRING = 241;
    static constexpr SHORT ACTION_JUMP_TARGET_TO_POINT = 260;
    static constexpr SHORT ACTION_SET_DOOR_FLAGS = 288;
    static constexpr SHORT ACTION_KILL_CREATURE_IN_VIEW = 68;
    static constexpr SHORT ACTION_KILL_CREATURE = 131;
    static constexpr SHORT ACTION_GIVE_PARTY_EXPERIENCE = 164;
    static constexpr SHORT ACTION_SET_MASTER_AREA = 185;
    static constexpr SHORT ACTION_GIVE_TABLE_EXPERIENCE = 238;
    static constexpr SHORT ACTION_EXPORT_FLAGGED_MEMBERS = 267;
    static constexpr SHORT ACTION_HIDE_INTERFACE = 273;
    static constexpr SHORT ACTION_SHOW_INTERFACE = 274;
    static constexpr SHORT ACTION_APPLY_EFFECT_93 = 280;
    static constexpr SHORT ACTION_KILL_CREATURE_KIND_8 = 292;
    static constexpr SHORT ACTION_RESTORE_TARGET_FACING = 298;
    static constexpr SHORT ACTION_GIVE_PARTY_EXPERIENCE_SCALED = 315;
    static constexpr SHORT ACTION_EXPLORE_AREA = 65;
    static constexpr SHORT ACTION_CREATE_ITEM = 82;
    static constexpr SHORT ACTION_CAST_SPELL_AT_OBJECT = 113;
    static constexpr SHORT ACTION_CAST_SPELL_AT_POINT = 114;
    static constexpr SHORT ACTION_TAKE_PARTY_ITEM = 116;
    static constexpr SHORT ACTION_TAKE_PARTY_GOLD = 117;
    static constexpr SHORT ACTION_GIVE_GOLD_TO_PARTY = 118;
    static constexpr SHORT ACTION_CREATE_ITEM_ON_TARGET = 140;
    static constexpr SHORT ACTION_GIVE_PARTY_GOLD_FROM_VARIABLE = 141;
    static constexpr SHORT ACTION_TARGET_SPEAKS_STRING = 151;
    static constexpr SHORT ACTION_SET_TARGET_EA = 153;
    static constexpr SHORT ACTION_SET_TARGET_GENERAL = 154;
    static constexpr SHORT ACTION_SET_TARGET_RACE = 155;
    static constexpr SHORT ACTION_SET_TARGET_CLASS = 156;
    static constexpr SHORT ACTION_SET_TARGET_SPECIFIC = 157;
    static constexpr SHORT ACTION_SET_TARGET_GENDER = 158;
    static constexpr SHORT ACTION_SET_TARGET_ALIGNMENT = 159;
    static constexpr SHORT ACTION_APPLY_SPELL_TO_TARGET = 160;
    static constexpr SHORT ACTION_START_CHAPTER = 161;
    static constexpr SHORT ACTION_SET_REPUTATION = 162;
    static constexpr SHORT ACTION_CHANGE_REPUTATION = 163;
    static constexpr SHORT ACTION_STOP_VIEW_FOLLOWING = 136;
    static constexpr SHORT ACTION_PLAY_MOVIE = 167;
    static constexpr SHORT ACTION_DESTROY_OWN_ITEM = 169;
    static constexpr SHORT ACTION_REVEAL_WORLD_MAP_AREA = 170;
    static constexpr SHORT ACTION_ADD_PARTY_GOLD = 171;
    static constexpr SHORT ACTION_ADD_JOURNAL_ENTRY = 173;
    static constexpr SHORT ACTION_CAST_SPELL_AT_OBJECT_AT_ONCE = 181;
    static constexpr SHORT ACTION_MULTIPLAYER_SYNC = 183;
    static constexpr SHORT ACTION_SET_AREA_SONG = 187;
    static constexpr SHORT ACTION_TAKE_PARTY_ITEM_ALL = 188;
    static constexpr SHORT ACTION_CLIENT_REQUEST = 189;
    static constexpr SHORT ACTION_FINAL_SAVE = 190;
    static constexpr SHORT ACTION_TAKE_PARTY_ITEM_NEAR = 193;
    static constexpr SHORT ACTION_MOVE_TARGET_TO_AREA = 197;
    static constexpr SHORT ACTION_SHOW_CHAPTER_SCREEN = 199;
    static constexpr SHORT ACTION_SPEAK_SOUND_SET_ENTRY = 132;
    static constexpr SHORT ACTION_SYNC_ALL_PLAYERS = 186;
    static constexpr SHORT ACTION_BECOME_FAMILIAR = 216;
    static constexpr SHORT ACTION_STOP_BEING_FAMILIAR = 217;
    static constexpr SHORT ACTION_REST_PARTY = 230;
    static constexpr SHORT ACTION_REST_IF_ALLOWED = 258;
    static constexpr SHORT ACTION_SYNC_ALL_PLAYERS_FLAGGED = 265;
    static constexpr SHORT ACTION_AUTOSAVE = 275;
    static constexpr SHORT ACTION_SHAKE_SCREEN = 297;
    static constexpr SHORT ACTION_SET_AREA_FLAG_40 = 301;
    static constexpr SHORT ACTION_SET_AREA_PERCENTAGES = 303;
    static constexpr SHORT ACTION_END_GAME = 314;
    static constexpr SHORT ACTION_RAISE_TARGET_FEAT = 316;
    static constexpr SHORT ACTION_FADE_SCREEN_ON = 202;
    static constexpr SHORT ACTION_FADE_SCREEN_OFF = 203;
    static constexpr SHORT ACTION_TAKE_PARTY_ITEM_COUNT = 204;
    static constexpr SHORT ACTION_ANNOUNCE_SELF = 218;
    static constexpr SHORT ACTION_TAKE_LISTED_PARTY_ITEMS = 220;
    static constexpr SHORT ACTION_TAKE_LISTED_PARTY_ITEMS_LIMITED = 226;
    static constexpr SHORT ACTION_SET_TARGET_SEQUENCE = 235;
    static constexpr SHORT ACTION_REMOVE_JOURNAL_ENTRY = 244;
    static constexpr SHORT ACTION_FINISH_JOURNAL_ENTRY = 245;
    static constexpr SHORT ACTION_FADE_SCREEN_255 = 253;
    static constexpr SHORT ACTION_SET_HIT_POINTS = 254;
    static constexpr SHORT ACTION_DISPLAY_STRING = 266;
    static constexpr SHORT ACTION_CLOSE_GAME_TO_JOINING = 271;
    static constexpr SHORT ACTION_REOPEN_GAME_TO_JOINING = 272;
    static constexpr SHORT ACTION_REMEMBER_TARGET_A = 281;
    static constexpr SHORT ACTION_SET_NAMED_GAME_ENTRY = 282;
    static constexpr SHORT ACTION_SET_TARGET_FLAG_2000 = 283;
    static constexpr SHORT ACTION_RENAME_TARGET = 284;
    static constexpr SHORT ACTION_SET_AREA_FLAG_2 = 286;
    static constexpr SHORT ACTION_SCALE_HIT_POINTS = 287;
    static constexpr SHORT ACTION_MOVE_TARGET_ITEMS_TO_OBJECT = 295;
    static constexpr SHORT ACTION_SET_STORE_VALUES = 296;
    static constexpr SHORT ACTION_HEAL_TARGET = 304;
    static constexpr SHORT ACTION_REMEMBER_TARGET_B = 305;
    static constexpr SHORT ACTION_SET_TARGET_SECOND_NAME = 312;
    static constexpr SHORT ACTION_SET_TARGET_NAME = 313;
    static constexpr SHORT ACTION_SET_TARGET_RECORD_FLAGS = 318;
    static constexpr SHORT ACTION_WAIT_WHILE_TARGET_STATE = 323;
    static constexpr SHORT ACTION_SET_AREA_MUSIC_ENTRY = 324;
    static constexpr SHORT ACTION_CHANGE_AREA_FLAGS = 325;
    // The view actions and the simulated clicks.
    static constexpr SHORT ACTION_MOVE_VIEW_TO_POINT = 49;
    static constexpr SHORT ACTION_MOVE_VIEW_TO_OBJECT = 50;
    static constexpr SHORT ACTION_LEFT_CLICK_POINT = 51;
    static constexpr SHORT ACTION_LEFT_CLICK_OBJECT = 52;
    static constexpr SHORT ACTION_RIGHT_CLICK_POINT = 53;
    static constexpr SHORT ACTION_RIGHT_CLICK_OBJECT = 54;
    static constexpr SHORT ACTION_DOUBLE_CLICK_POINT = 55;
    static constexpr SHORT ACTION_DOUBLE_CLICK_OBJECT = 56;
    static constexpr SHORT ACTION_RIGHT_DOUBLE_CLICK_POINT = 57;
    static constexpr SHORT ACTION_RIGHT_DOUBLE_CLICK_OBJECT = 58;
    static constexpr SHORT ACTION_SCROLL_VIEW_TO_POINT = 59;
    static constexpr SHORT ACTION_MOVE_VIEW_TO_POINT_AND_WAIT = 264;
    // Their button patterns.
    static constexpr BYTE CLICK_LEFT = 0;         // left down, up
    static constexpr BYTE CLICK_RIGHT = 1;        // right down, up
    static constexpr BYTE CLICK_DOUBLE = 2;       // left down, up, double click, up
    static constexpr BYTE CLICK_RIGHT_DOUBLE = 3; // right down, up, double click, up

    // Operations of the variable bit actions.
    static constexpr LONG BIT_AND = 1;
    static constexpr LONG BIT_OR = 2;
    static constexpr LONG BIT_XOR = 3;

    // Triggers the base raises or takes in.
    static constexpr SHORT TRIGGER_ATTACKED_BY = 0x0002;
    static constexpr SHORT TRIGGER_HIT_BY = 0x0020;
    static constexpr SHORT TRIGGER_TIMER_EXPIRED = 0x0022;
    static constexpr SHORT TRIGGER_CREATED = 0x0036;  // every object's first evaluation sees it
    static constexpr SHORT TRIGGER_RAISED_6 = 6;
    static constexpr SHORT TRIGGER_NUMBER = 36;
    static constexpr SHORT TRIGGER_SHOUT = 47;
    static constexpr SHORT TRIGGER_DOOR_OPENED = 82;
    static constexpr SHORT TRIGGER_DOOR_CLOSED = 83;
    static constexpr SHORT TRIGGER_LOCK_CHANGED = 87;

    // The script rhythm: one chance in SCRIPT_RHYTHM updates; a busy object evaluates anyway
    // after IDLE_EVALUATIONS skipped chances, and EVALUATION_COOLDOWN chances after an event.
    static constexpr SHORT SCRIPT_RHYTHM = 16;
    static constexpr SHORT IDLE_EVALUATIONS = 120;
    static constexpr SHORT EVALUATION_COOLDOWN = 5;
    static constexpr SHORT SCRIPT_LEVEL_LAST = 6; // the area's and the game's own script
    static constexpr BYTE REACTION_BASE = 10;
    static constexpr SHORT REACTION_WINDOW = 900; // in units of 4 ticks: once an hour of game time

    // Type TYPE_AIBASE; every remembered object the none selector but index 11, which is the
    // fresh one; an empty script name; one pending trigger 0x0036.
    CGameAIBase();
    // Destroys the pending triggers, the queued actions, the timers and the seven scripts.
    ~CGameAIBase() override;

    // Leaves the area, deletes its id from the object table and destroys the object; inside
    // an area's pass over its objects both wait for the pass's end. The caller holds it
    // exclusively and must not touch it afterwards.
    void RemoveFromArea() override;
    // Its timers count down by deltaTime / 15 seconds; it stays (TRUE).
    BOOL CompressTime(DWORD nDeltaTime) override;

    // With bKeepSome = 1 keeps the queued actions of ids 31, 95, 113, 114, 160, 181, 191 and
    // 192 in their order, otherwise empties the queue; an empty queue clears the response
    // markers. The actions left, or -1 when none.
    virtual SHORT ClearActions(BOOL bKeepSome);
    // The base keeps no target; creatures do.
    virtual void SetTarget(CGameObject* pTarget) {}
    virtual void InsertAction(const CScriptAction& action);
    // Takes ownership. The base keeps no effects and destroys it; creatures keep theirs.
    virtual void AddEffect(CGameEffect* pEffect, BYTE nList, BOOL bNoSave, BOOL bImmediateApply);
    // Empties queue and pending triggers (taking the triggers in first) and the current action.
    virtual void ClearAI(BOOL bFlag);
    // One step of the current action and what follows from its status.
    virtual void ProcessCurrentAction();
    // One tick of the current action: its status, also stored as the last action status.
    virtual SHORT ExecuteAction();
    virtual void AddAction(const CScriptAction& action);
    // The per-tick AI: rhythm, evaluation, the next action and the instant chain.
    virtual void UpdateScripts();
    // Installs a copy; unless its id is in "NoDecode", its selectors are resolved now.
    virtual void SetCurrentAction(const CScriptAction& action);
    // Levels 0-6 take ownership of the script, destroying the old one; others change nothing.
    virtual void SetScript(SHORT nLevel, CScript* pScript);
    // The area's sight range times 32 pixels; 0 outside an area.
    virtual SHORT GetVisualRange();
    // Sixteen cost bytes; 0xFF blocks. The first for walking lines of sight, the second
    // for what can be seen across.
    virtual const BYTE* GetTerrainTable();
    virtual const BYTE* GetVisibleTerrainTable();
    // The creature the trigger's selector names, held shared into pSprite (null for none or
    // for a creature that still has the default type). Returns 0.
    virtual LONG ResolveTriggerSprite(CScriptTrigger& trigger, CGameSprite*& pSprite);
    // The area's sight range times 48 pixels: how far a shout carries; 0 outside an area.
    virtual SHORT GetShoutRange();
    // Takes in every pending trigger not yet taken: last triggers, remembered objects (here
    // and, by message, where the object is controlled), the hourly reaction-base message.
    virtual void ProcessPendingTriggers();
    // Creatures pause the game by reason bits; the base does nothing.
    virtual void AutoPauseEvent(DWORD dwReason) {}
    // Whether searches made for this object count invisible objects; the base always does.
    virtual BOOL CanSeeInvisible() { return TRUE; }

    // The next action to run, this object's own; actions for other actors are handed to them
    // on the way (or dropped when they are gone). The empty action when the queue runs out.
    void GetNextAction(CScriptAction& action);
    // One script pass over the levels against the pending triggers.
    void EvaluateScripts();
    // Installs a response: its actions join the queue (after clearing it with bClearFirst),
    // unless bCheckSame and that block of that level is the one running.
    void ApplyResponse(const CScriptResponse* pResponse, BOOL bCheckSame, BOOL bClearFirst);
    // Every timer loses the seconds; one below 1 raises trigger 0x0022 with its id and goes.
    void AdvanceTimers(LONG nSeconds);
    // Starts (or restarts) the timer with the seconds.
    void StartTimer(BYTE nTimerId, LONG nSeconds);
    void ClearTriggers();
    // Appends a copy to the pending triggers.
    void AddTrigger(const CScriptTrigger& trigger);
    BOOL CanSee(CGameObject* pObject, BOOL bCountInactive);
    // The object the selector names, held shared (the caller releases it); null when none,
    // protected against this object, of the wrong type (0 any, 1 any scripted) or, for some
    // creatures, too far. The result is the object's target.
    CGameObject* AcquireTarget(const CAIObjectType& selector, BYTE nType);
    // The same with the current action's second selector, with and without the type test.
    CGameObject* GetTargetShareOfType(BYTE nType) { return AcquireTarget(m_curAction.m_object2, nType); }
    CGameObject* GetTargetShare() { return AcquireTarget(m_curAction.m_object2, 0); }
    // "SP" + "PR"/"WI"/"IN" by the thousands digit + the last three digits, else "MARW" and
    // the digits; 0 means the current spell; empty when that is 0 too.
    void SpellIdToResRef(LONG nSpellId, CResRef& resRef);
    // The creature's reaction to this object: the reaction base adjusted by its charisma and
    // reputation (the party's for a party-side creature), less 4 for a hated race; 8 bits.
    BYTE GetReaction(CGameSprite* pCreature);
    // Whether the spell may be cast at the object: any object but a dead creature, which only
    // the spells of names 12117, 25765 and 32393 may target when its first ability aims at
    // the living (target kind 1). A creature and a spell without a first ability: FALSE.
    BOOL CanTargetWithSpell(CSpell* pSpell, CGameObject* pObject);
    // Whether a party member carries the item, in its slots or in a bag.
    BOOL PartyHasItem(const CResRef& item);
    // Queues a copy of the effect to every party member this machine controls; the effect
    // stays the caller's.
    void AddEffectToParty(const CGameEffect* pEffect);
    // Casts the spell at once, without casting time: at the object (none: FAILED) or at the
    // point. COMPLETED when the projectile was fired; FAILED for a missing spell or when no
    // ability suits the caster's level.
    SHORT CastSpellNow(const CResRef& spell, CGameObject* pTarget);
    SHORT CastSpellNowAtPoint(const CResRef& spell, const POINT& pt);
    // Puts count copies of the item with the object: TRUE when every one was placed. The
    // object takes ownership of what it placed; an item it answered FALSE for stays the
    // caller's, unless bDropIfNoRoom put it on the ground pile (or, for an object that can hold
    // nothing, destroyed it). bAlreadyHeld: the caller holds the object through the table.
    BOOL GiveItem(CItem* pItem, BOOL bAlreadyHeld, BOOL bDropIfNoRoom, DWORD nCount, BOOL bFeedback);
    // Puts the item into the ground pile under the object, which takes it; the object-table
    // result of giving the pile back, -1 (the item the caller's) when there is no pile.
    LONG DropItem(CItem* pItem);
    void SetLastActionStatus(SHORT nStatus) { m_lastActionStatus = nStatus; }
    void SetRememberedObject12(const CAIObjectType& type) { m_rememberedObjects[12] = type; }
    void SetRememberedObject13(const CAIObjectType& type) { m_rememberedObjects[13] = type; }
    void SetRememberedObject14(const CAIObjectType& type) { m_rememberedObjects[14] = type; }

    // Status triggers (CGameAIBase_Triggers*.cpp): the answer for ids 0x400A-0x40F7 on a
    // private copy of the trigger, every share taken released; 0 for an id without a handler.
    using CGameObject::EvaluateTrigger;
    LONG EvaluateTrigger(const CScriptTrigger& trigger, SHORT nTriggerId, LONG nParam1) override;

    // The address of the 32-character script name, read and written in place.
    char* GetScriptName() { return m_scriptName; }
    // The name as text, at most 32 characters.
    CString GetScriptNameText() const;
    DWORD GetScriptFlags() const { return m_scriptFlags; }
    CScript* GetScript(int nLevel) const
    {
        return nLevel >= 0 && nLevel < CGAMEAIBASE_SCRIPT_LEVELS ? m_scripts[nLevel] : nullptr;
    }
    const CScriptAction& GetCurrentAction() const { return m_curAction; }
    const CPtrList& GetActionQueue() const { return m_actionQueue; }     // of CScriptAction*
    const CPtrList& GetPendingTriggers() const { return m_pendingTriggers; } // of CScriptTrigger*
    const CPtrList& GetTimers() const { return m_timers; }               // of CGameAIBaseTimer*

    CAIObjectType m_rememberedObjects[CGAMEAIBASE_REMEMBERED_OBJECTS];
    // 1 once a peer has marked the object as its own; a hosting machine's traps then leave it
    // to that peer.
    LONG m_nPeerSetMark = 0;
    LONG m_lastTriggerValue = 0; // the parameter of the last trigger 0x0002 or 0x0020
    DWORD m_updateCounter = 0;   // updates in which scripts could run
    SHORT m_curResponseNum = -1;    // the response whose actions run: its number,
    SHORT m_curResponseSetNum = -1; // its block
    SHORT m_curScriptNum = -1;      // and its level
    BOOL m_interrupt = FALSE;       // a new response waits to take over
    SHORT m_actionTicks = 0;        // ticks in the current action
    DWORD m_scriptEvaluations = 0;  // script chances taken
    SHORT m_idleEvaluations = 0;    // chances skipped while busy
    SHORT m_evaluationCooldown = 0; // evaluations still to make at once after an event
    BOOL m_scriptsSuspended = FALSE;
    BOOL m_forceEvaluation = TRUE;   // the next update takes a chance, even paused
    BOOL m_forceEvaluation2 = FALSE; // the next running update takes a chance
    BOOL m_regionPassFlag = FALSE;   // creatures: trigger regions pass over it
    LONG m_random = 0;               // 0..32,766, drawn every update
    LONG m_curSpellId = 0;
    DWORD m_scriptFlags = 0;
    BYTE m_reactionBase = REACTION_BASE;
    SHORT m_lastActionStatus = ACTION_STATUS_COMPLETED;
    BYTE m_viewMoveAnnounced = 0;
    BYTE m_savedJoinSetting = 1;
    BYTE m_joinSettingSaves = 0;
    char m_scriptName[CGAMEAIBASE_SCRIPT_NAME_LENGTH];

protected:
    // The game of the application; null outside one.
    static COrvGame* Game();
    // For the script objects' factories: the script of the resource at level 6, then the
    // object enters the object table. FALSE when the table refuses it.
    BOOL EnterWithScript(const CResRef& script);
    // The object's script chance comes on this update.
    BOOL IsScriptChance() const;
    // Installs the next queued action when none is current.
    void InstallNextIfIdle();
    // The current action runs, then each instant one that follows, within the step limit.
    void RunActionChain(BOOL bInstantFirst);
    // The queued actions and the pending triggers, emptied.
    void DestroyQueue();
    void DestroyPendingTriggers();
    // Sets remembered object nIndex when the selector differs, here and by message.
    void Remember(int nIndex, const CAIObjectType& type, SHORT nTriggerId);

    // Variable actions (30, 306; 109; 115, 307, 308; 243; 247; 248): each completes, but an
    // unknown bit operation fails.
    SHORT SetVariableAction();
    SHORT AddToVariableAction();
    SHORT SetTimerVariableAction();
    SHORT SetOnceAndAddAction();
    SHORT VariableBitOperationAction();
    SHORT VariablesBitOperationAction();
    // Waits (63, 205; 83, 285): preemptible until their last tick. Timers (61, 232).
    SHORT WaitSecondsAction();
    SHORT WaitTicksAction();
    SHORT StartTimerAction();
    // The table a scope names for this object: "GLOBAL", "LOCALS" (a creature's own),
    // "MYAREA" (replaced in sScope by the area's resource name) or a loaded area's name;
    // null when it names none.
    CGameVariableArray* GetScopeTable(CString& sScope);
    // The current action's first string as scope (its first six characters) and the name
    // from nNameAt, upper-cased; FALSE when the name is empty.
    BOOL ScopeOfAction(CString& sScope, CString& sName, int nNameAt);
    // The value of a variable by the scope rules; 0 when the table or the variable is missing.
    LONG ReadScopedValue(const CString& sScope, const CString& sName);
    // The variable becomes value (operation) operand, made from 0 when missing, and announced.
    SHORT ApplyBitOperationTo(const CString& sScope, const CString& sName, LONG nOperand, LONG nOperation);
    // Announces the variable's new value to every machine.
    void SendVariable(const CString& sScope, const CString& sName, LONG nValue);
    // 165: the party gains the value of variable s1 of scope s2 (0 when it names nothing).
    SHORT AddPartyExperienceFromVariableAction();

    // Script and order actions (60, 252; 62; 106, 212; 120; 133; 123). A target is null
    // when there is none.
    SHORT SetScriptAction();
    SHORT SendNumberTriggerAction(CGameObject* pTarget);
    SHORT ShoutAction();
    SHORT RunSceneScriptAction();
    SHORT ClearTargetActionsAction(CGameObject* pTarget);
    SHORT IdleAreaObjectsAction();
    // Creature creation (7, 228; 227): the creature of resource s1 joins this object's area.
    SHORT CreateCreatureAction();
    SHORT CreateCreatureAtObjectAction(CGameObject* pTarget);
    // Sounds (26, 320): wave s1 at the point, or at this object with bUsePoint FALSE; a host
    // also has the peers play it.
    SHORT PlaySoundAction(LONG x, LONG y, BOOL bUsePoint);
    // The actions on area objects (16, 143, 144, 172, 177, 195, 196, 201, 209-211, 213, 214):
    // the target of the kind the dispatcher asked for, null when none.
    SHORT RaiseTrigger6Action(CGameObject* pTarget);
    SHORT OpenCloseDoorAction(CGameObject* pTarget);
    SHORT SetTiledObjectStateAction(CGameObject* pTarget);
    SHORT SetTriggerRegionActiveAction(CGameObject* pTarget);
    SHORT LockAction(CGameObject* pTarget);
    SHORT RevealDoorAction(CGameObject* pTarget);
    SHORT SpawnPointAction(CGameObject* pTarget);
    SHORT StaticFlagAction(CGameObject* pTarget);

    // The view actions and the simulated clicks (49, 264; 50; 59; 51-58), in
    // CGameAIBase_View.cpp. View positions are the viewport's top-left world pixel.
    // Announces a jump of the visible area's view to (x, y), clamped as the viewport clamps;
    // 264 waits, running, until the view shows it.
    SHORT MoveViewTo(LONG x, LONG y, LONG nSpeed);
    SHORT MoveViewToPointAction();
    SHORT MoveViewToObjectAction(CGameObject* pTarget);
    // One step of this object's area's view towards (x, y): completed when it arrived or
    // cannot move any further, else preemptible.
    SHORT ScrollViewStep(LONG x, LONG y, LONG nSpeed);
    SHORT ScrollViewAction();
    SHORT LeftClickPointAction();
    SHORT LeftClickObjectAction(CGameObject* pTarget);
    SHORT RightClickPointAction();
    SHORT RightClickObjectAction(CGameObject* pTarget);
    SHORT DoubleClickPointAction();
    SHORT DoubleClickObjectAction(CGameObject* pTarget);
    SHORT RightDoubleClickPointAction();
    SHORT RightDoubleClickObjectAction(CGameObject* pTarget);
    // A click's scroll step, then, once it arrived, the presses of the pattern
    // (CLICK_*) at the point.
    SHORT ScrollAndClick(const POINT& pt, BYTE nButtons);

public:
    // Plays the wave fire-and-forget on channel 2 of the area at the point. FALSE when the
    // wave cannot be had.
    static BOOL PlaySoundAt(const CResRef& resRef, CGameArea* pArea, const POINT& pt);

protected:
    // The dispatcher's target form: the current action's second selector held shared as a
    // target of the type (0 any, 1 any scripted), the handler's status, the hold released.
    SHORT RunOnTarget(BYTE nType, SHORT (CGameAIBase::*pHandler)(CGameObject*));
    // Queues a trigger of the id carrying this object's selector and the value to the target.
    void SendTrigger(SHORT nTriggerId, LONG nValue, LONG nTargetId);

    // The status-trigger groups, each answering the ids of its file; the copy is theirs.
    LONG EvaluateSelectorTrigger(CScriptTrigger& trigger);
    LONG EvaluateCreatureTrigger(CScriptTrigger& trigger);
    LONG EvaluateObjectTrigger(CScriptTrigger& trigger);
    // The world's read only their id and first value, and the trigger for what else they need.
    LONG EvaluateWorldTrigger(const CScriptTrigger& trigger, SHORT nId, LONG nP1);
    LONG EvaluatePartyTrigger(CScriptTrigger& trigger);
    LONG EvaluateVariableTrigger(CScriptTrigger& trigger);
    LONG EvaluateItemTrigger(CScriptTrigger& trigger);
    LONG EvaluateSightTrigger(CScriptTrigger& trigger);
    // Remembers a seen object as object 8 (here and by message), with a party member
    // bringing the update countdown to 32.
    void RememberSeen(CGameObject* pObject);
    // The number of objects of the selector in sight around this object.
    LONG CountInSight(const CAIObjectType& type);

    // The actions of spells, items and gold, game flow and the dispatcher's own ids; FALSE
    // for an id that none of them has, the status untouched.
    BOOL ExecuteActionsII(SHORT& nStatus);
    BOOL ExecuteInlineAction(SHORT& nStatus);
    // The inline ids that tell the game, the area or the peers; FALSE for any other id.
    BOOL ExecuteInlineGameAction(SHORT& nStatus);
    // 316 on the target: the feat one rank up when it may be taken, as a level-up would.
    void RaiseFeat(CGameSprite* pSprite, LONG nFeat);
    // Spell actions (113 and 181, 114, 160).
    SHORT CastSpellAtObjectAction(CGameObject* pTarget);
    SHORT CastSpellAtPointAction();
    SHORT ApplySpellToTargetAction(CGameObject* pTarget);
    enum class CastMode { AtObject, AtObjectAtOnce, AtPoint };
    SHORT CastSpellByAction(CGameObject* pTarget, const POINT& ptTarget, CastMode mode);
    SHORT CastSpellNowAt(const CResRef& spell, CGameObject* pTarget, const POINT& ptTarget);
    SHORT CastingTimeStep(CSpell& spell, int nAbility, CGameObject* pTarget, const POINT& ptTarget);
    CResRef ActionSpellName();
    int ActionCasterLevel();
    // Item and gold actions (82; 116, 188, 193, 204; 117; 118, 171; 141; 140; 169; 220, 226).
    SHORT CreateItemAction();
    SHORT TakePartyItemAction();
    SHORT TakePartyGoldAction();
    SHORT GiveGoldToPartyAction();
    SHORT GivePartyGoldFromVariableAction();
    SHORT CreateItemOnTargetAction(CGameObject* pTarget);
    SHORT DestroyOwnItemAction();
    SHORT TakeListedPartyItemsAction();
    // One copy placed as GiveItem places it.
    BOOL GiveOneItem(CItem* pItem, BOOL bAlreadyHeld, BOOL bDropIfNoRoom, BOOL bFeedback);
    // Takes gold from a creature actor, at most what it has; the amount it gave.
    DWORD TakeOwnGold(DWORD nAmount);
    void SendPartyGold(LONG nAmount);
    // Game-flow actions (151; 161; 167; 170; 183; 187, 324; 189; 190; 197; 202, 203, 253).
    SHORT TargetSpeaksStringAction(CGameObject* pTarget);
    SHORT StartChapterAction();
    SHORT PlayMovieAction();
    SHORT RevealWorldMapAreaAction();
    SHORT MultiplayerSyncAction();
    SHORT AreaMusicAction();
    SHORT ClientRequestAction();
    SHORT FinalSaveAction();
    SHORT MoveTargetToAreaAction(CGameObject* pTarget);
    SHORT FadeScreenAction();
    // 284: the target's script name changes in the name tables, announced once.
    void RenameTarget(CGameAIBase* pTarget);
    // 68, 131, 292: the death effect for the creature (FALSE: it is left alone).
    BOOL KillTarget(CGameSprite* pSprite);
    // 267: every flagged party member as a character file s1 + its number.
    void ExportFlaggedMembers();

    CScript* m_scripts[CGAMEAIBASE_SCRIPT_LEVELS] = {};
    CPtrList m_actionQueue{10};     // of CScriptAction*, owned, head first
    CPtrList m_pendingTriggers{10}; // of CScriptTrigger*, owned
    CPtrList m_timers{10};          // of CGameAIBaseTimer*, owned
    CScriptAction m_curAction;      // id 0: none
};

// The variable of that name in the loaded area the scope names, else in the game's global
// table; null when neither holds it. Scope and name are upper-cased; "LOCALS" and "MYAREA"
// are area names here.
CVariable* GetScopedVariable(const CString& sScope, const CString& sName);
// "scope:name" split at the first colon, both upper-cased; without a colon the scope is
// empty and the whole text is the name.
void SplitScopedName(const CString& sText, CString& sScope, CString& sName);

// What the debug dumps of doors and containers share: who and where, then the lock and the
// trap. pszKind names the class; sKindLine, when not empty, comes before the lock.
struct CLockedObjectDump {
    const char* pszKind = "";
    CString sKindLine;
    CResRef area;
    POINT pos{0, 0};
    BOOL bLocked = FALSE;
    LONG nLockDifficulty = 0;
    CResRef key;
    BOOL bTrapped = FALSE;
    BOOL bTrapDetected = FALSE;
    BOOL bResetTrap = FALSE;
    LONG nTrapDetection = 0;
    LONG nTrapRemoval = 0;
    CResRef trapScript;
    POINT trapLaunch{0, 0};
};

// Writes the shared lines to the world screen's message log; FALSE when there is no world
// screen to write to.
BOOL WriteLockedObjectDump(const CString& sMessage, const CLockedObjectDump& dump);
