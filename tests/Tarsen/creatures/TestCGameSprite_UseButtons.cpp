// Using action-bar buttons: the target type decides between targeting and an action queued at
// once on the user; a special ability of kind 5 picked at a target is cast at once; quick
// weapons select their weapon before attack targeting; the cleric's prepared spell turns into
// its "SPONCAST" spell and spends one use.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Tarsen/creatures/CGameSprite.h"
#include "Tarsen/game/COrvGame.h"
#include "Tarsen/rules/CItem.h"
#include "Tarsen/scripts/CScriptAction.h"
#include "fixtures/GameFileWriter.h"
#include "support/ItemEffectWorld.h"
#include "support/TestWorld.h"

namespace {

// A spell with one ability and no effects, which is enough for the button tests: they read the
// target type and do not look at what the spell does.
fixtures::Bytes UseButtonsSpellFile(uint8_t nTarget)
{
    fixtures::AbilityFile file;
    file.bSpell = true;
    fixtures::AbilityRecord ability;
    ability.nMinLevel = 1;
    ability.nLocation = 2;
    ability.nTarget = nTarget;
    ability.sIcon = "ICONSP";
    file.aAbilities = {ability};
    // One entry for each ability, giving its number of effects. It has to agree with the effects
    // put into the file, none here and one in the file below.
    file.aAbilityEffects = {0};
    return fixtures::WriteAbilityFile(file);
}

// One ability of one effect on its target, fired as projectile 12.
fixtures::Bytes FiredSpellFile()
{
    fixtures::AbilityFile file;
    file.bSpell = true;
    fixtures::AbilityRecord ability;
    ability.nMinLevel = 1;
    ability.nProjectile = 12;
    file.aAbilities = {ability};
    file.aAbilityEffects = {1};
    fixtures::EffectRecord effect;
    effect.nOpcode = 100;
    effect.nTarget = 2;
    file.aEffects.push_back(effect);
    return fixtures::WriteAbilityFile(file);
}

// A creature with a fist in slot 10, and the spells, weapons and rule tables its buttons refer to.
// Tests fill the quick slots or build a button, call one of the use methods and then read the
// pointer mode, the cursor and the queue.
struct CUseWorld {
    CTestWorld world;
    CGameArea* pArea = nullptr;
    CGameSprite* pSprite = nullptr;

    CUseWorld()
    {
        EXPECT_TRUE(world.Resources().Add("SPPR301.SPL", UseButtonsSpellFile(5)));
        EXPECT_TRUE(world.Resources().Add("SPPR201.SPL", UseButtonsSpellFile(5)));
        EXPECT_TRUE(world.Resources().Add("SPCURE2.SPL", UseButtonsSpellFile(1)));
        EXPECT_TRUE(world.Resources().Add("SPHARM2.SPL", UseButtonsSpellFile(1)));
        EXPECT_TRUE(world.Resources().Add("SPIN500.SPL", FiredSpellFile()));
        EXPECT_TRUE(world.Resources().Add("SWORD.ITM", itemworld::WeaponAbilityFile(20)));
        EXPECT_TRUE(world.Resources().Add("AXE.ITM", itemworld::WeaponAbilityFile(21)));
        EXPECT_TRUE(world.Resources().Add("00FIST.ITM", itemworld::WeaponAbilityFile(28)));
        CRuleTableSet tables = world.Rules();
        // SPPR301, SPPR201, SPCURE2 and SPHARM2 have both a row here and a spell file. The level 1
        // and level 3 names in SPONCAST have neither, which is what the spontaneous cast needs to
        // fall back from SPCURE3 to SPCURE2.
        tables.Row("LISTSPLL", "0", {"0", "3", "0", "0", "0", "0", "0", "SPPR301"})
            .Row("LISTSPLL", "1", {"0", "2", "0", "0", "0", "0", "0", "SPPR201"})
            .Row("LISTSPLL", "2", {"0", "2", "0", "0", "0", "0", "0", "SPCURE2"})
            .Row("LISTSPLL", "3", {"0", "2", "0", "0", "0", "0", "0", "SPHARM2"})
            .Columns("SPONCAST", {"GOOD", "EVIL"})
            .Set("SPONCAST", "GOOD", "1", "SPCURE1")
            .Set("SPONCAST", "EVIL", "1", "SPHARM1")
            .Set("SPONCAST", "GOOD", "2", "SPCURE2")
            .Set("SPONCAST", "EVIL", "2", "SPHARM2")
            .Set("SPONCAST", "GOOD", "3", "SPCURE3")
            .Set("SPONCAST", "EVIL", "3", "SPHARM3")
            // A cleric of level 3 casts up to level 2, one of level 5 up to level 3.
            .Set("MXSPLCLR", "1", "3", "2")
            .Set("MXSPLCLR", "2", "3", "1")
            .Set("MXSPLCLR", "3", "3", "0")
            .Set("MXSPLCLR", "1", "5", "3")
            .Set("MXSPLCLR", "2", "5", "2")
            .Set("MXSPLCLR", "3", "5", "1");
        world.UseRules(tables);
        pArea = world.AddArea("AR0001");
        pSprite = world.Creature(world.AddCreature(pArea, {50, 50}));
        pSprite->m_bGlobal = 1;
        Put(10, "00FIST");
    }
    void Put(int nSlot, const char* pszItem)
    {
        // The equipment holds owning raw pointers, so the old item is deleted before the slot is
        // overwritten; an empty slot is null and deleting that does nothing.
        delete pSprite->m_equipment.m_items[nSlot];
        pSprite->m_equipment.m_items[nSlot] = new CItem(CResRef(pszItem), 1, 0, 0, 0, 0);
    }
    // "<id> <string> <p1> <p2> <p3>" of each queued action.
    std::string Queue() const
    {
        std::string s;
        const CPtrList& queue = pSprite->GetActionQueue();
        for (POSITION pos = queue.GetHeadPosition(); pos != nullptr;) {
            // The list stores untyped pointers, so the cast relies on the queue holding script
            // actions.
            const CScriptAction* pAction = static_cast<const CScriptAction*>(queue.GetNext(pos));
            s += (s.empty() ? "" : "; ") + std::to_string(pAction->m_nActionId) + " " +
                 std::string(pAction->m_sParam1.GetString()) + " " + std::to_string(pAction->m_nParam1) + " " +
                 std::to_string(pAction->m_nParam2) + " " + std::to_string(pAction->m_nParam3);
        }
        return s;
    }
};

// Fills in the spell fields and the item fields alike, so the same button serves every way of
// using it. The numbers come back in the queued action: 515 is 2 * 256 + 3, the kit index above a
// byte of 3, and 15 and 1 are the item's slot and ability. Class and level are both 3, so the
// expected texts cannot tell those two apart.
CQuickButtonData Button(SHORT nKind, SHORT nTarget)
{
    CQuickButtonData button;
    button.m_abilityId.m_nKind = nKind;
    button.m_abilityId.m_nTargetType = nTarget;
    button.m_abilityId.m_res = CResRef("SPPR301");
    button.m_abilityId.m_nClass = 3;
    button.m_abilityId.m_nLevel = 3;
    button.m_abilityId.m_nKitIndex = 2;
    button.m_abilityId.m_nItemSlot = 15;
    button.m_abilityId.m_nItemAbility = 1;
    return button;
}

} // namespace

TEST(CGameSprite_UseButtons, TargetTypeChoosesTargetingOrAnActionOnTheUser)
{
    enum class Use { QuickSpell, Item, Spell, Special };
    struct Case {
        const char* pszName;
        Use use;
        SHORT nKind;
        SHORT nTarget;
        BOOL bNoAction;
        WORD nPointerMode;
        BYTE nCursor;
        const char* pszQueue;
    };
    // Target types 1 and 3 wait for an object, in pointer mode 2, and type 4 waits for a point, in
    // mode 1. Types 5 and 6 need no pick and act on the user at once, unless bNoAction holds the
    // action back. Type 2 leads to neither. Cursor 255 goes with the cases that do not start
    // targeting.
    const Case aCases[] = {
        {"a quick spell on an object", Use::QuickSpell, 1, 1, FALSE, 2, 20, ""},
        {"a quick spell on any object", Use::QuickSpell, 1, 3, FALSE, 2, 20, ""},
        {"a quick spell on a point", Use::QuickSpell, 1, 4, FALSE, 1, 20, ""},
        {"a quick spell on the caster", Use::QuickSpell, 1, 5, FALSE, 0, 255, "31 SPPR301 0 515 3"},
        {"a quick spell on the caster, no action", Use::QuickSpell, 1, 5, TRUE, 0, 255, ""},
        {"an item on the user", Use::Item, 2, 5, FALSE, 0, 255, "34  15 1 0"},
        {"an item on a point", Use::Item, 2, 4, FALSE, 1, 20, ""},
        {"a spell button on the caster", Use::Spell, 1, 5, FALSE, 0, 255, "31 SPPR301 0 515 3"},
        {"a special ability of kind 3", Use::Special, 3, 5, FALSE, 0, 255, "191 SPPR301 0 515 3"},
        {"a special ability of kind 4", Use::Special, 4, 6, FALSE, 0, 255, "113 SPPR301 0 515 3"},
        {"a special ability of kind 4, no action", Use::Special, 4, 6, TRUE, 0, 255, ""},
        {"a button the action bar cannot use", Use::Spell, 1, 2, FALSE, 0, 255, ""},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        CUseWorld w;
        COrvGame& game = w.world.Game();
        // Action 3 stands in the queue beforehand, so each case shows whether the use clears older
        // orders or leaves them.
        w.pSprite->AddAction(CScriptAction(3, POINT{1, 1}, 0, 0)); // an older order to be dropped
        const CQuickButtonData button = Button(c.nKind, c.nTarget);
        switch (c.use) {
        case Use::QuickSpell:
            // UseQuickButton finds the button by its slot, so it must be stored first; the other
            // three are handed the button itself.
            w.pSprite->m_quickSpells[4] = button;
            w.pSprite->UseQuickButton(4, 2, c.bNoAction);
            break;
        case Use::Item: w.pSprite->UseItemButton(button, c.bNoAction); break;
        case Use::Spell: w.pSprite->UseSpellButton(button, c.bNoAction); break;
        case Use::Special: w.pSprite->UseSpecialButton(button, c.bNoAction); break;
        }
        // The button becomes the current one in all cases, even where nothing is queued and no
        // targeting starts.
        EXPECT_TRUE(w.pSprite->m_currentButton.Matches(button));
        EXPECT_EQ(game.m_nPointerMode, c.nPointerMode);
        EXPECT_EQ(game.m_nChosenCursor, c.nCursor);
        const std::string sQueue = w.Queue();
        // An empty text in the table means that no action is expected. The queue is then not
        // empty: it still holds the older order.
        if (*c.pszQueue != '\0') {
            EXPECT_EQ(sQueue, c.pszQueue) << "the older order is dropped";
            EXPECT_EQ(w.pSprite->m_nOrderCountdown, 75);
            // Acting on the user leaves no target chosen in the game.
            EXPECT_EQ(game.m_aTargetIds[0], -1);
        } else {
            EXPECT_EQ(sQueue, "3  0 0 0") << "nothing queued, nothing dropped";
        }
    }
}

// The pick of an object or a point for a special ability of kind 5: the spell is cast at
// once, with no order queued and the older one kept; a target gone meanwhile takes nothing.
TEST(CGameSprite_UseButtons, KindFiveIsCastAtTheTargetAtOnce)
{
    enum class Pick { Object, Point, GoneObject };
    struct Case {
        const char* pszName;
        Pick pick;
        bool bFired;
    };
    const Case aCases[] = {
        {"at an object", Pick::Object, true},
        {"at a point", Pick::Point, true},
        {"at an object that is gone", Pick::GoneObject, false},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        CUseWorld w;
        const LONG nTarget = w.world.AddCreature(w.pArea, {200, 100});
        // A copy of the object's type, tied to that one creature by its id. It is taken before the
        // deletion below, so it can still name a creature that no longer exists.
        CAIObjectType target = w.world.Get(nTarget)->GetAIType();
        target.m_nInstance = nTarget;
        if (c.pick == Pick::GoneObject) {
            CGameObject* pGone = nullptr;
            // Delete takes the object out of the array and hands it back through pGone, which
            // leaves the caller to free it.
            ASSERT_EQ(w.world.Objects().Delete(nTarget, CGameObjectArray::THREAD_ASYNCH, &pGone, -1),
                      CGameObjectArray::SUCCESS);
            delete pGone;
        }
        w.pSprite->AddAction(CScriptAction(3, POINT{1, 1}, 0, 0));
        // Target type 4 goes with a point and 1 with an object, to match the method called below.
        CQuickButtonData button = Button(CQuickSlotRef::KIND_SPECIAL_5, c.pick == Pick::Point ? 4 : 1);
        button.m_abilityId.m_res = CResRef("SPIN500");
        w.pSprite->m_currentButton = button;
        // Drops what the setup logged, so the projectiles found afterwards come from this cast.
        w.world.ClearMessages();
        // The call returns true for the vanished target as well: the pick is used up, although
        // nothing is fired.
        EXPECT_TRUE(c.pick == Pick::Point ? w.pSprite->UseCurrentButtonAt(POINT{400, 300})
                                          : w.pSprite->UseCurrentButtonOn(target));
        std::vector<std::string> asFired;
        for (const std::string& sMessage : w.world.Messages())
            if (sMessage.rfind("CMessageFireProjectile ", 0) == 0)
                asFired.push_back(sMessage);
        if (!c.bFired) {
            EXPECT_TRUE(asFired.empty());
        } else {
            ASSERT_EQ(asFired.size(), 1u);
            // The spell file says 12 and the message says 11, so the number in the file is one
            // higher than the projectile fired. The space after it keeps 110 and the like from
            // matching.
            EXPECT_NE(asFired[0].find("projectile 11 "), std::string::npos) << asFired[0];
            const std::string sAim = c.pick == Pick::Point ? "point 400,300" : "object " + std::to_string(nTarget);
            EXPECT_NE(asFired[0].find(sAim), std::string::npos) << asFired[0];
        }
        EXPECT_EQ(w.Queue(), "3  0 0 0") << "nothing queued, nothing dropped";
        w.world.ExpectNoHolds();
    }
}

TEST(CGameSprite_UseButtons, QuickWeaponSelectsItsWeaponBeforeAttackTargeting)
{
    CUseWorld w;
    COrvGame& game = w.world.Game();
    CGameSprite* pSprite = w.pSprite;

    // No weapon on the button: nothing at all.
    pSprite->OnQuickWeaponButton(0);
    EXPECT_EQ(game.m_nPointerMode, 0);

    w.Put(45, "AXE");
    // The button refers to the weapon by slot and ability, not by item. It therefore keeps
    // pointing at slot 45 after the axe has been taken out further down.
    pSprite->m_quickWeapons[2].m_abilityId.m_nKind = CQuickSlotRef::KIND_ITEM;
    pSprite->m_quickWeapons[2].m_abilityId.m_nItemSlot = 45;
    pSprite->m_quickWeapons[2].m_abilityId.m_nItemAbility = 0;
    pSprite->OnQuickWeaponButton(2);
    EXPECT_EQ(pSprite->m_equipment.m_selectedWeapon, 45);
    EXPECT_EQ(game.m_nPointerMode, 2);
    EXPECT_EQ(game.m_nChosenCursor, 12);

    // A selection that does not take (the slot emptied meanwhile) keeps the pointer mode.
    game.m_nPointerMode = 0;
    delete pSprite->m_equipment.m_items[45];
    // The slot must be null after the delete, or the equipment would keep a pointer to a freed
    // item.
    pSprite->m_equipment.m_items[45] = nullptr;
    pSprite->OnQuickWeaponButton(2);
    EXPECT_EQ(game.m_nPointerMode, 0);

    // The override slot goes straight to attack targeting, the selection untouched.
    w.Put(42, "SWORD");
    // Set to a known slot other than 45, so that a change of the selection would show.
    pSprite->m_equipment.m_selectedWeapon = 10;
    pSprite->OnQuickWeaponButton(2);
    EXPECT_EQ(game.m_nPointerMode, 2);
    EXPECT_EQ(game.m_nChosenCursor, 12);
    EXPECT_EQ(pSprite->m_equipment.m_selectedWeapon, 10);
}

TEST(CGameSprite_UseButtons, SpontaneousCastTakesTheRowOfTheAllowedLevelAndSpendsOneUse)
{
    struct Case {
        const char* pszName;
        BYTE nAlignment;
        BYTE nClericLevel;
        const char* pszCast;
    };
    // At cleric level 3 the table allows spells up to level 2, so the level 3 spell SPPR301 is
    // exchanged for the level 2 entry: SPHARM2 or SPCURE2, depending on the column. At level 5 row
    // 3 is allowed, but SPCURE3 does not exist as a spell, so the search goes down to row 2.
    const Case aCases[] = {
        {"alignment 35 reads the second column", 35, 3, "SPHARM2"},
        {"alignment 34 reads the first column", 34, 3, "SPCURE2"},
        {"a level whose spell is missing gives way to the one below", 34, 5, "SPCURE2"},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        CUseWorld w;
        CGameSprite* pSprite = w.pSprite;
        CAIObjectType type(pSprite->GetAIType());
        type.m_nAlignment = c.nAlignment;
        pSprite->SetAIType(type);
        pSprite->m_derivedStats.SetClassLevel(3, c.nClericLevel);
        pSprite->m_derivedStats.m_nWIS = 18;
        // The spell list counts its levels from 0, so index 2 is spell level 3. The spell starts
        // with two uses, both of them left.
        ASSERT_TRUE(pSprite->AddSpell(3, 2, CResRef("SPPR301"), 2, 2, 0));
        CQuickButtonData prepared;
        pSprite->BuildSpellButton(CResRef("SPPR301"), 1, prepared, 3, 3, 0);
        // The later checks for 1 mean something only if the button starts from 2.
        ASSERT_EQ(prepared.m_nCount, 2);
        pSprite->m_quickSpells[0] = prepared;
        // Two slots apart from each other, so that updating just the first match would be noticed.
        pSprite->m_quickSpells[6] = prepared;
        // The argument is the local button and not one of the slots, so the slots have to be found
        // by the spell they hold.
        pSprite->CastSpontaneously(&prepared);
        EXPECT_EQ(w.pSprite->m_currentButton.m_abilityId.m_res, CResRef(c.pszCast));
        EXPECT_EQ(w.pSprite->m_currentButton.m_abilityId.m_nKind, CQuickSlotRef::KIND_SPECIAL_3);
        EXPECT_EQ(pSprite->m_quickSpells[0].m_nCount, 1) << "every quick button of the spell shows one less";
        EXPECT_EQ(pSprite->m_quickSpells[6].m_nCount, 1);
        DWORD nId = 0;
        // The spell list is searched by the spell's number in the game's spell table, so the name
        // is turned into that number first.
        ASSERT_TRUE(w.world.Game().m_spells.Find(CResRef("SPPR301"), &nId));
        const CSpellListLevel* pLevel = pSprite->GetSpellListLevel(3, 2);
        DWORD nIndex = 0;
        ASSERT_TRUE(pLevel->Find(nId, &nIndex));
        // The uses left are kept in the list separately from the counts on the buttons, and both
        // have to go from 2 to 1.
        EXPECT_EQ(pLevel->GetAt(nIndex).m_nRemaining, 1u) << "one use of the prepared spell is spent";
    }
}
