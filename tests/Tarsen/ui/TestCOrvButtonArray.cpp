// The action bar: the types each state gives for its leader, the stack of states to return to,
// and what the fill makes of the leader's quick slots and statistics, the quick spells by
// whether the leader can cast them as their class.
#include <gtest/gtest.h>

#include <functional>
#include <utility>
#include <vector>

#include "Tarsen/creatures/CGameSprite.h"
#include "Tarsen/effects/CGameEffect.h"
#include "Tarsen/game/COrvGame.h"
#include "Tarsen/ui/COrvButtonArray.h"
#include "Tarsen/ui/CUIControlBase.h"
#include "Tarsen/ui/CUIManager.h"
#include "Tarsen/ui/CUIPanel.h"
#include "fixtures/GameFileWriter.h"
#include "support/PartyFixture.h"
#include "support/RuleTableSet.h"
#include "support/WorldScreenFixture.h"

namespace {

using Types = std::vector<LONG>;

Types TypesOf(const COrvButtonArray& bar)
{
    return Types(std::begin(bar.m_aButtonTypes), std::end(bar.m_aButtonTypes));
}

// A world with the world screen's bar and a party of one selected player character.
struct CBarWorld {
    // fnResources adds to the override folder before the world screen loads it; fnWorld may
    // load it itself with rule tables (CTestWorld::UseRules), before the party is made.
    explicit CBarWorld(const std::function<void(COverrideApplication&)>& fnResources = nullptr,
                       const std::function<void(CTestWorld&)>& fnWorld = nullptr)
        : bResourcesAdded(Prepare(fnResources, fnWorld))
    {
    }
    bool Prepare(const std::function<void(COverrideApplication&)>& fnResources,
                 const std::function<void(CTestWorld&)>& fnWorld)
    {
        if (fnResources)
            fnResources(world.Resources());
        if (fnWorld)
            fnWorld(world);
        return fnResources || fnWorld;
    }
    CTestWorld world;
    bool bResourcesAdded;
    std::vector<LONG> aIds = AddParty(world, 1);
    CWorldScreenFixture fixture{world};
    COrvButtonArray& bar = world.Game().m_cButtonArray;
    CGameSprite& Leader() { return *world.Creature(aIds[0]); }
    void Select()
    {
        world.Game().SelectCharacter(aIds[0], TRUE);
        world.Game().UpdateActionBar();
    }
    CUIControlBase& Control(int nButton) { return *fixture.m_screen.m_cUIManager.GetPanel(1)->GetControl(6 + nButton); }
};

// The spells of the quick-spell tests and the master list the game reads at its start:
// WIZSPELL a first-level wizard spell of type 1, PRISPELL a first-level cleric spell of type 2
// (columns bard, cleric, druid, paladin, ranger, sorcerer, wizard, then the resource).
void UseQuickSpells(CTestWorld& world)
{
    for (const auto& [pszName, nType] : {std::pair<const char*, uint16_t>{"WIZSPELL.SPL", 1}, {"PRISPELL.SPL", 2}}) {
        fixtures::AbilityFile spell;
        spell.bSpell = true;
        spell.spell.nType = nType;
        EXPECT_TRUE(world.Resources().Add(pszName, fixtures::WriteAbilityFile(spell)));
    }
    CRuleTableSet tables = world.Rules();
    tables.Row("LISTSPLL", "0", {"0", "0", "0", "0", "0", "0", "1", "WIZSPELL"})
        .Row("LISTSPLL", "1", {"0", "1", "0", "0", "0", "0", "0", "PRISPELL"});
    world.UseRules(tables);
}

CQuickButtonData ListEntry(int n)
{
    CQuickButtonData entry;
    entry.m_nCount = (SHORT)n;
    entry.m_abilityId.m_nToolTip = 1000 + n;
    return entry;
}

} // namespace

TEST(COrvButtonArray, StatesGiveTheirTypesForTheLeader)
{
    struct Case {
        const char* pszName;
        LONG nState;
        BOOL bCaster; // the leader is a wizard with a spell
        Types types;
    };
    const Case aCases[] = {
        {"nothing", 0, FALSE, Types(12, 100)},
        {"past the table", 124, FALSE, Types(12, 100)},
        {"group", 110, FALSE, {7, 8, 15, 16, 17, 18, 19, 20, 100, 100, 100, 100}},
        {"thief", 115, FALSE, {11, 4, 12, 119, 13, 100, 100, 100, 100, 100, 100, 100}},
        {"customise, no caster", 117, FALSE, {35, 37, 38, 39, 100, 100, 100, 100, 100, 100, 41, 42}},
        {"customise, caster", 117, TRUE, {35, 36, 37, 38, 39, 100, 100, 100, 100, 100, 41, 42}},
        {"class buttons", 118, TRUE, {56, 100, 100, 100, 100, 100, 100, 100, 100, 100, 100, 100}},
        {"quick weapons", 121, FALSE, {60, 61, 100, 62, 63, 100, 64, 65, 100, 66, 67, 100}},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        CBarWorld w;
        if (c.bCaster) {
            w.Leader().m_typeAI.m_dwClassMask = 1u << (11 - 1); // a wizard
            w.Leader().m_spells[6].Add(0, 0, 1, 1, 0);
        }
        w.Select();
        EXPECT_TRUE(w.bar.SetState(c.nState, FALSE));
        EXPECT_EQ(TypesOf(w.bar), c.types);
    }
}

TEST(COrvButtonArray, CharacterBarTakesTheCustomButtonsAndWeaponSet)
{
    CBarWorld w;
    const DWORD aCustom[9] = {5, 3, 70, 71, 73, 81, 90, 91, 10}; // custom slot 4 shows quick spell 3
    std::copy(std::begin(aCustom), std::end(aCustom), w.Leader().m_quickSpellClasses);
    w.Leader().m_selectedWeaponSet = 2;
    w.Leader().m_quickSpells[3].m_icon = CResRef("SPELL3");
    w.Select();
    EXPECT_EQ(w.bar.m_nState, COrvButtonArray::STATE_CHARACTER);
    EXPECT_EQ(TypesOf(w.bar), (Types{7, 64, 65, 5, 3, 70, 71, 73, 81, 90, 91, 10}));
    EXPECT_EQ(w.bar.m_aButtons[7].m_iconResRef, CResRef("SPELL3"));
}

TEST(COrvButtonArray, SelectionGivesTheBarOfItsKind)
{
    struct Case {
        const char* pszName;
        int nSelected;
        BYTE nAllegiance;
        LONG nState;
    };
    const Case aCases[] = {
        {"none", 0, 2, 0},
        {"one player character", 1, 2, 114},
        {"one other creature", 1, 4, 110},
        {"two", 2, 2, 110},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        CTestWorld world;
        const std::vector<LONG> aIds = AddParty(world, 2);
        CWorldScreenFixture fixture(world);
        for (LONG nId : aIds)
            world.Creature(nId)->m_typeAI.m_nEnemyAlly = c.nAllegiance;
        for (int i = 0; i < c.nSelected; ++i)
            world.Game().SelectCharacter(aIds[i], TRUE);
        world.Game().m_cButtonArray.SetPressedType(60);
        world.Game().UpdateActionBar();
        EXPECT_EQ(world.Game().m_cButtonArray.m_nState, c.nState);
        EXPECT_EQ(world.Game().m_cButtonArray.m_nPressedType, CORVBUTTONARRAY_BUTTON_NONE);
    }
}

TEST(COrvButtonArray, NoLeaderLeavesTheButtonsAsTheyWere)
{
    CBarWorld w;
    w.Select();
    const BOOL bVisible = w.bar.m_aButtons[1].m_bVisible;
    ASSERT_TRUE(bVisible);
    w.world.Game().UnselectAll();
    w.world.Game().UpdateActionBar();
    EXPECT_EQ(TypesOf(w.bar), Types(12, 100));
    EXPECT_FALSE(w.bar.UpdateButtons());
    EXPECT_TRUE(w.bar.m_aButtons[1].m_bVisible);
}

TEST(COrvButtonArray, StackKeepsOneEntryPerDifferentState)
{
    CBarWorld w;
    w.Select();
    w.bar.SetState(114, TRUE); // re-entering the current state
    EXPECT_TRUE(w.bar.m_aStateStack.empty());
    w.bar.SetState(115, TRUE);
    w.bar.SetState(115, TRUE);
    EXPECT_EQ(w.bar.m_aStateStack, (std::vector<LONG>{114}));
    w.bar.SetState(121, TRUE);
    w.bar.SetState(116, TRUE);
    EXPECT_EQ(w.bar.m_aStateStack, (std::vector<LONG>{114, 115, 121}));
    w.bar.ReturnFromState(FALSE);
    EXPECT_EQ(w.bar.m_nState, 121);
    w.bar.ReturnFromState(TRUE);
    EXPECT_EQ(w.bar.m_nState, 114);
    EXPECT_TRUE(w.bar.m_aStateStack.empty());
    // Going back with nothing kept changes nothing.
    w.bar.SetState(115, FALSE);
    EXPECT_TRUE(w.bar.PopState());
    w.bar.ReturnFromState(TRUE);
    EXPECT_EQ(w.bar.m_nState, 115);
    // State 0 is never kept, and the stack stops at its cap.
    w.bar.SetState(0, FALSE);
    w.bar.SetState(115, TRUE);
    EXPECT_TRUE(w.bar.m_aStateStack.empty());
    for (size_t i = 0; i < CORVBUTTONARRAY_MAX_STACK + 4; ++i)
        w.bar.SetState(i % 2 == 0 ? 116 : 115, TRUE);
    EXPECT_EQ(w.bar.m_aStateStack.size(), CORVBUTTONARRAY_MAX_STACK);
}

TEST(COrvButtonArray, OnlyARefreshThatChangesNothingKeepsTheWorldsTooltip)
{
    // The leader's status pass refreshes the bar every few ticks: a refresh that took the
    // tooltip each time left the bar's buttons without any tooltip the player could read.
    struct Case {
        const char* pszName;
        std::function<void(COrvButtonArray&)> fnChange;
        bool bKept;
    };
    const Case aCases[] = {
        {"refresh of an unchanged bar", [](COrvButtonArray& bar) { bar.RefreshState(); }, true},
        {"refresh whose types changed",
         [](COrvButtonArray& bar) {
             bar.m_aButtonTypes[0] = 999;
             bar.RefreshState();
         },
         false},
        {"the same state set again", [](COrvButtonArray& bar) { bar.SetState(bar.m_nState, FALSE); }, false},
        {"another state", [](COrvButtonArray& bar) { bar.SetState(115, TRUE); }, false},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        CBarWorld w;
        w.Select();
        CEngine engine;
        engine.pVidMode = w.world.App().cVideo.GetVidMode(0);
        ASSERT_NE(engine.pVidMode, nullptr);
        w.world.App().m_pActiveEngine = &engine;
        CUIManager& manager = w.fixture.m_screen.m_cUIManager;
        manager.m_nHoverCount = 40;
        c.fnChange(w.bar);
        EXPECT_EQ(manager.m_nHoverCount, c.bKept ? 40 : 0);
        w.world.App().m_pActiveEngine = nullptr;
    }
}

TEST(COrvButtonArray, ListsScrollPastTwelveEntries)
{
    struct Case {
        const char* pszName;
        int nEntries;
        LONG nOffset;
        Types types;
        int nFirstShown; // the entry on the first entry button
        int nFirstButton;
        int nLastVisible;
    };
    const Case aCases[] = {
        {"twelve", 12, 0, {21, 22, 23, 24, 25, 26, 27, 28, 29, 30, 31, 32}, 0, 0, 11},
        {"thirteen from 3", 13, 3, {33, 21, 22, 23, 24, 25, 26, 27, 28, 29, 30, 34}, 3, 1, 10},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        CBarWorld w;
        w.Select();
        for (int n = 0; n < c.nEntries; ++n)
            w.bar.m_aButtonList.push_back(ListEntry(n));
        w.bar.m_bHasButtonList = TRUE;
        w.bar.m_nState = 106;
        w.bar.m_nScrollOffset = c.nOffset;
        // Refill the types from the kept list, as a scroll click does.
        for (int i = 0; i < 12; ++i)
            w.bar.m_aButtonTypes[i] = c.types[(size_t)i];
        EXPECT_TRUE(w.bar.UpdateButtons());
        EXPECT_EQ(w.bar.m_aButtons[c.nFirstButton].m_nCount, c.nFirstShown);
        EXPECT_EQ(w.Control(c.nFirstButton).m_nToolTip, (DWORD)(1000 + c.nFirstShown));
        EXPECT_TRUE(w.bar.m_aButtons[c.nLastVisible].m_bVisible);
        EXPECT_EQ(w.bar.m_aButtons[c.nLastVisible].m_nCount, c.nFirstShown + c.nLastVisible - c.nFirstButton);
    }
    // The state itself lays out the types by the list it builds: none here, so 21..32.
    CBarWorld w;
    w.Select();
    w.bar.SetState(106, TRUE);
    EXPECT_EQ(TypesOf(w.bar), (Types{21, 22, 23, 24, 25, 26, 27, 28, 29, 30, 31, 32}));
}

TEST(COrvButtonArray, FillShowsSlotsCountsAndReasons)
{
    CBarWorld w(nullptr, UseQuickSpells);
    // Types chosen per button through the custom slots: 3 cast spell, 80 quick item 0,
    // 70..73 quick spells 0..3 with uses, 16 quick formation 0, 17 quick formation 1, 100 empty.
    const DWORD aCustom[9] = {3, 80, 70, 71, 72, 73, 16, 17, 100};
    std::copy(std::begin(aCustom), std::end(aCustom), w.Leader().m_quickSpellClasses);
    for (int n = 0; n < 4; ++n) {
        w.Leader().m_quickSpells[n].m_icon = CResRef("SPELL");
        w.Leader().m_quickSpells[n].m_nCount = 1;
        w.Leader().m_quickSpells[n].m_abilityId.m_res = CResRef("WIZSPELL");
        w.Leader().m_quickSpells[n].m_abilityId.m_nClass = 11;
    }
    w.Leader().m_derivedStats.m_nINT = 16;
    w.Leader().m_derivedStatsSnapshot = w.Leader().m_derivedStats;
    w.Leader().m_typeAI.m_dwClassMask = 1u << (11 - 1); // a wizard
    w.Leader().m_spells[6].Add(0, 0, 1, 1, 0);
    w.Leader().m_quickItems[0].m_nCount = 0;
    w.world.Game().m_aFormationSlots[0] = 11;
    w.world.Game().m_aFormationSlots[1] = 0xFFFF;
    w.Select();
    const COrvButtonArrayButton* b = w.bar.m_aButtons;
    // The empty quick weapon of set 0 and its off-hand.
    EXPECT_EQ(b[1].m_iconResRef, CResRef("STONWEAP"));
    EXPECT_EQ(b[2].m_iconResRef, CResRef("STONSHIL"));
    EXPECT_TRUE(b[1].m_bSelected);
    // A quick item without uses is greyed and says why.
    EXPECT_TRUE(b[4].m_bDisabled);
    EXPECT_EQ(w.Control(4).m_nToolTip, 37449u);
    // The first three enabled quick spells get the second keys 38..40, the fourth none.
    const WORD aSecond[] = {38, 39, 40, 0xFFFF};
    for (int n = 0; n < 4; ++n) {
        SCOPED_TRACE(n);
        EXPECT_FALSE(b[5 + n].m_bDisabled);
        EXPECT_EQ(w.Control(5 + n).m_nKeyMap2, aSecond[n]);
    }
    EXPECT_EQ(b[9].m_iconResRef, CResRef("FORMB"));
    EXPECT_EQ(b[10].m_iconResRef, CResRef("STONFORM"));
    EXPECT_FALSE(b[11].m_bVisible);
    EXPECT_EQ(w.Control(11).m_nToolTip, 40976u);
    EXPECT_EQ(w.bar.FindButton(80), CORVBUTTONARRAY_NOT_FOUND);
    EXPECT_EQ(w.bar.FindButton(71), 6);

    // Without a casting class "Cast Spell" is greyed with its reason.
    w.Leader().m_typeAI.m_dwClassMask = 1u; // a fighter
    w.Leader().m_spells[6].Clear();
    w.bar.RefreshState();
    EXPECT_TRUE(b[3].m_bDisabled);
    EXPECT_EQ(w.Control(3).m_nToolTip, 37450u);
}

TEST(COrvButtonArray, QuickSpellsOfADisabledSpellTypeAreGreyed)
{
    // The flags a disable-spell-type effect sets in the leader's effect pass: 0 wizard spells,
    // 1 priest spells, 2 innate abilities (the special-abilities button).
    struct Case {
        const char* pszName;
        DWORD nSelector;
        bool bWizard, bPriest, bAbilities;
    };
    const Case aCases[] = {
        {"wizard", 2, true, false, false},
        {"priest", 3, false, true, false},
        {"innate", 4, false, false, true},
        {"every type", 0, true, true, true},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        CBarWorld w(nullptr, UseQuickSpells);
        const DWORD aCustom[9] = {3, 80, 70, 71, 10, 100, 100, 100, 100};
        std::copy(std::begin(aCustom), std::end(aCustom), w.Leader().m_quickSpellClasses);
        // Each castable as its class: the wizard's by intelligence, the priest's by wisdom.
        const char* apszSpells[] = {"WIZSPELL", "PRISPELL"};
        const BYTE anClasses[] = {11, 3};
        for (int n = 0; n < 2; ++n) {
            w.Leader().m_quickSpells[n].m_icon = CResRef("SPELL");
            w.Leader().m_quickSpells[n].m_nCount = 1;
            w.Leader().m_quickSpells[n].m_abilityId.m_res = CResRef(apszSpells[n]);
            w.Leader().m_quickSpells[n].m_abilityId.m_nClass = anClasses[n];
        }
        ITEM_EFFECT record;
        CGameEffect::ClearItemEffect(&record, 145);
        record.targetType = 2;
        record.dwFlags = c.nSelector;
        record.durationType = 1;
        CGameEffect* pLock = CGameEffect::CreateFromItemEffect(&record, w.Leader().m_pos, -1, w.Leader().m_pos);
        ASSERT_NE(pLock, nullptr);
        w.Leader().AddEffect(pLock, 1, TRUE, FALSE);
        w.Leader().ApplyEffectPass();
        w.Leader().m_derivedStats.m_nINT = w.Leader().m_derivedStats.m_nWIS = 16;
        w.Leader().m_derivedStatsSnapshot = w.Leader().m_derivedStats;
        w.Leader().m_typeAI.m_dwClassMask = 1u << (11 - 1); // a wizard with a spell to cast
        w.Leader().m_spells[6].Add(0, 0, 1, 1, 0);
        w.Leader().m_shapes.m_nPool = 1; // and a special ability
        w.Select();
        const COrvButtonArrayButton* b = w.bar.m_aButtons;
        const Types aTypes = TypesOf(w.bar);
        ASSERT_EQ(Types(aTypes.begin() + 5, aTypes.begin() + 8), (Types{70, 71, 10}));
        EXPECT_EQ(b[5].m_bDisabled != 0, c.bWizard);
        EXPECT_EQ(b[6].m_bDisabled != 0, c.bPriest);
        EXPECT_EQ(b[7].m_bDisabled != 0, c.bAbilities);
    }
}

TEST(COrvButtonArray, OutsideValuesAreRefused)
{
    CBarWorld w;
    const DWORD aCustom[9] = {1, 2, 3, 4, 5, 6, 7, 8, 9};
    EXPECT_FALSE(w.bar.SetCustomButtonsChecked(nullptr, 9));
    EXPECT_FALSE(w.bar.SetCustomButtonsChecked(aCustom, 8));
    EXPECT_TRUE(w.bar.SetCustomButtonsChecked(aCustom, 9));
    EXPECT_EQ(w.bar.m_aCustomButtons[8], 9);
    EXPECT_FALSE(w.bar.SetWeaponSetIndexChecked(4));
    EXPECT_TRUE(w.bar.SetWeaponSetIndexChecked(3));
    EXPECT_EQ(w.bar.m_nWeaponSet, 3);
    // A song index past the master list shows no song.
    w.Leader().m_typeAI.m_dwClassMask = 1u << (2 - 1); // a bard
    w.Leader().m_nModalState = 1;
    w.Leader().m_nCurrentSong = 250;
    const DWORD aSong[9] = {2, 110, 100, 100, 100, 100, 100, 100, 100};
    std::copy(std::begin(aSong), std::end(aSong), w.Leader().m_quickSpellClasses);
    w.Select();
    EXPECT_FALSE(w.bar.m_aButtons[3].m_bPressedLook);
    EXPECT_FALSE(w.bar.m_aButtons[4].m_bPressedLook);
}

TEST(COrvButtonArray, StealthWaitsOutItsDelay)
{
    CBarWorld w;
    w.Select();
    w.Leader().m_nHideRetryDelay = 2;
    w.bar.m_aButtonTypes[5] = 11; // the stealth button
    w.bar.UpdateButtons();
    EXPECT_TRUE(w.bar.m_aButtons[5].m_bDisabled) << "while the delay runs";
    w.Leader().m_nHideRetryDelay = 0;
    w.bar.UpdateButtons();
    EXPECT_FALSE(w.bar.m_aButtons[5].m_bDisabled);
}

TEST(COrvButtonArray, AQuickSpellIsGreyedWhenItsClassCannotCastIt)
{
    // Quick spell 0 on the bar's third button; the class's name follows the spell's name in
    // the tooltip when the class cannot cast it.
    struct Case {
        const char* pszName;
        const char* pszSpell;
        BYTE nClass;
        BYTE nIntelligence;
        bool bDisabled;
    };
    const Case aCases[] = {
        {"a wizard's spell as a wizard", "WIZSPELL", 11, 16, false},
        {"first level wants 11 intelligence", "WIZSPELL", 11, 10, true},
        {"a wizard's spell as a cleric", "WIZSPELL", 3, 16, true},
        {"a spell that cannot be had", "NOSPELL", 11, 16, true},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        CBarWorld w(nullptr, UseQuickSpells);
        const DWORD aCustom[9] = {3, 80, 70, 100, 100, 100, 100, 100, 100};
        std::copy(std::begin(aCustom), std::end(aCustom), w.Leader().m_quickSpellClasses);
        CQuickButtonData& quick = w.Leader().m_quickSpells[0];
        quick.m_icon = CResRef("SPELL");
        quick.m_nCount = 1;
        quick.m_nName = 7001;
        quick.m_abilityId.m_res = CResRef(c.pszSpell);
        quick.m_abilityId.m_nClass = c.nClass;
        quick.m_abilityId.m_nLabel = 7002;
        w.Leader().m_derivedStats.m_nINT = c.nIntelligence;
        w.Leader().m_derivedStats.m_nWIS = 16;
        w.Leader().m_derivedStatsSnapshot = w.Leader().m_derivedStats;
        w.Leader().m_typeAI.m_dwClassMask = 1u << (11 - 1);
        w.Leader().m_spells[6].Add(0, 0, 1, 1, 0);
        w.Select();
        ASSERT_EQ(TypesOf(w.bar)[5], 70);
        EXPECT_EQ(w.bar.m_aButtons[5].m_bDisabled != 0, c.bDisabled);
        EXPECT_EQ(w.Control(5).m_nToolTip, 7001u);
        EXPECT_EQ(w.Control(5).m_nToolTipSuffix, c.bDisabled ? 7002u : CUICONTROL_NO_STRREF);
    }
}
