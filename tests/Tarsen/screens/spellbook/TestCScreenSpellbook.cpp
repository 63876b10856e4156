// The spellbook screen over the sample set's "GUISPL08" layout: the class tabs and their pages,
// each member's tab and level, the memorisation rules, the flash that locks input, the known
// list's scrolling and the keys.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/creatures/CGameSprite.h"
#include "Tarsen/game/COrvGame.h"
#include "Tarsen/objects/CGamePermission.h"
#include "Tarsen/screens/spellbook/CScreenSpellbook.h"
#include "Tarsen/screens/world/CScreenWorld.h"
#include "Tarsen/screens/spellbook/CUIControlButtonSpellbookSpell.h"
#include "Tarsen/ui/CUIControlButtonSpellbookIcon.h"
#include "Tarsen/ui/CUIControlLabel.h"
#include "Tarsen/screens/spellbook/CUIControlScrollBarSpellbook.h"
#include "Tarsen/ui/CUIPanel.h"
#include "fixtures/ByteAppend.h"
#include "fixtures/GameFileWriter.h"
#include "platform/DirectDrawTest.h"
#include "platform/Profile.h"
#include "platform/Rect.h"
#include "platform/VirtualKeys.h"
#include "platform/Window.h"
#include "sarnic/video/CVidMode.h"
#include "sarnic/video/CVideo.h"
#include "support/FontFixture.h"
#include "support/PartyFixture.h"
#include "support/TestPaths.h"
#include "support/UIFixture.h"
#include "support/TestDisplay.h"

namespace {

constexpr BYTE BARD = 2, CLERIC = 3, DRUID = 4, PALADIN = 7, RANGER = 8, SORCERER = 10, WIZARD = 11;
constexpr DWORD CLASS_BIT(BYTE nClass)
{
    // Class ids count from 1, so the bit is one lower than the id: WIZARD, 11, is bit 10 or 0x400.
    // Class 0 has no bit; a creature without spell classes is given the mask 0 instead.
    return 1u << (nClass - 1);
}
constexpr int SPELLS = 30; // SPWI100 .. SPWI129, master indices 0-29

std::string SpellName(int n)
{
    return "SPWI1" + std::string(n < 10 ? "0" : "") + std::to_string(n);
}

// The screen on a world with "GUISPL" loaded, 30 wizard spells in the master list (SPWI100
// with an icon whose "C" and "B" variants exist), FLASH of three frames, and rule tables that
// give a generalist wizard of level 1 one spell of level 1, a cleric one of level 1 and none of
// level 2.
struct CSpellbook {
    // bBrokenFlash: FLASH is a cell file cut short, whose frames cannot be read.
    explicit CSpellbook(CTestWorld& world, std::vector<DWORD> aClassMasks, bool bBrokenFlash = false)
        : m_world(world)
    {
        // The order matters: resources and rule tables go into the world first, then the
        // creatures. OnInitialize runs last, when the panel file and the application's pointers to
        // the screens are in place.
        std::string sPanels;
        EXPECT_TRUE(fixtures::ReadTextFile(VKR2_SOURCE_DIR + "/tools/sample/archives/GUISPL08.panels", sPanels));
        EXPECT_TRUE(world.Resources().Add("GUISPL.SNU", PanelFileBytes(sPanels)));
        for (const char* pszCell : {"GUIBUTT.BAM", "GUISBAR.BAM", "SPWI100C.BAM", "SPWI100B.BAM"})
            EXPECT_TRUE(world.Resources().Add(pszCell, SolidCell(1, 6, 20, 20, 0, 0, {0x808080, 0xA0A0A0, 0x404040})));
        // The small icon's geometry also in its companion, as the sample's icons have it.
        fixtures::BamLayout geometry;
        // Geometry only: six frames of 20 by 20 without pixels, matching the frames of
        // SPWI100C.BAM. The centring of an icon reads its size from here.
        geometry.sSignature = "BAH ";
        geometry.aFrames.assign(6, fixtures::BamFrame{20, 20, 0, 0, {}, false});
        geometry.aCycles = {{0, 1, 2, 3, 4, 5}};
        EXPECT_TRUE(world.Resources().Add("SPWI100C.BAH", fixtures::WriteBam(geometry)));
        fixtures::Bytes aFlash = SolidCell(1, 3, 30, 30, 15, 15, {0xFFFFFF, 0xFFFF00, 0xFF0000});
        if (bBrokenFlash)
            aFlash.resize(12);
        EXPECT_TRUE(world.Resources().Add("FLASH.BAM", aFlash));
        const fixtures::FontFiles font = TestFontFiles();
        EXPECT_TRUE(world.Resources().Add("NORMAL.BAM", font.bam));
        EXPECT_TRUE(world.Resources().Add("NORMAL.BAH", font.bah));
        // Only SPWI100 gets a spell file. The other 29 spells are just names in the master list,
        // which is enough for counting and scrolling; tests that look at an icon use spell 0.
        fixtures::AbilityFile spell;
        spell.bSpell = true;
        spell.spell.nLevel = 1;
        spell.spell.sIcon = "SPWI100A";
        EXPECT_TRUE(world.Resources().Add("SPWI100.SPL", fixtures::WriteAbilityFile(spell)));
        CRuleTableSet tables = world.Rules();
        // Row n names SPWI1nn, so a spell's master index agrees with its name and with the numbers
        // given to Learn(). The domain test adds its spells by this index.
        for (int n = 0; n < SPELLS; ++n)
            tables.Row("LISTSPLL", std::to_string(n), {"1", "1", "1", "1", "1", "1", "1", SpellName(n)});
        for (const char* pszTable : {"MxSplWiz", "MxSplClr", "MxSplBrd", "MxSplSor", "MxSplDrd", "MxSplPal", "MxSplRgr"})
            tables.Columns(pszTable, {"1", "2"}).Row(pszTable, "1", {"1", "0"});
        world.UseRules(tables);
        CGameArea* pArea = world.AddArea("AR0100", 2000, 1500, true);
        // Members stand in a row 60 apart, at x 200, 260 and so on, and each gets level 1 in every
        // class of its mask. Member(n) follows the order of the masks.
        for (size_t i = 0; i < aClassMasks.size(); ++i) {
            CAIObjectType type(2, 2, 1);
            type.m_dwClassMask = aClassMasks[i];
            const LONG nId = world.AddCreature(pArea, POINT{200 + 60 * (LONG)i, 300}, type);
            CGameSprite* pSprite = world.Creature(nId);
            pSprite->m_derivedStats.m_nKit = 0x4000; // no specialist's extra spell
            for (BYTE nClass = 1; nClass <= 11; ++nClass)
                if (aClassMasks[i] & CLASS_BIT(nClass))
                    pSprite->m_derivedStats.SetClassLevel(nClass, 1);
            world.AddPartyMember(nId);
            m_aIds.push_back(nId);
        }
        App().m_pScreenSpellbook = &book;
        App().m_pScreenWorld = &screenWorld;
        book.OnInitialize();
    }
    ~CSpellbook()
    {
        // The world outlives this helper, so the application must drop its pointers to the two
        // screens before they are destroyed. Once Open() has run, the active engine is one of
        // them.
        App().m_pActiveEngine = nullptr;
        App().m_pScreenSpellbook = nullptr;
        App().m_pScreenWorld = nullptr;
    }
    CTarsenSarnic& App() { return m_world.App(); }
    CGameSprite& Member(int n) { return *m_world.Creature(m_aIds[(size_t)n]); }
    CUIPanel* Main() { return book.m_cUIManager.GetPanel(CSCREENSPELLBOOK_MAIN_PANEL); }
    std::string Label(DWORD nId)
    {
        auto* pLabel = dynamic_cast<CUIControlLabel*>(Main()->GetControl(nId));
        return pLabel != nullptr ? std::string(pLabel->m_sText.GetString()) : "<none>";
    }
    CUIControlButtonSpellbookSpell* Spell(DWORD nId)
    {
        return dynamic_cast<CUIControlButtonSpellbookSpell*>(Main()->GetControl(nId));
    }
    void Click(DWORD nId)
    {
        auto* pButton = dynamic_cast<CUIControlButton*>(Main()->GetControl(nId));
        ASSERT_NE(pButton, nullptr) << nId;
        pButton->OnLButtonClick(0, 0);
    }
    void Key(BYTE nKey)
    {
        book.GetCapturedKeyFlags()[0] = nKey;
        book.OnKeyDown(1);
    }
    void Open(int nMember = 0)
    {
        book.SelectCharacter(nMember);
        App().SelectEngine(&book);
    }
    // The main thread's frames, then the update thread's refresh they asked for.
    void FinishFlash()
    {
        // The tick count is bounded, so a flash that does not end fails a test instead of hanging
        // it. The ticks only ask for a refresh; labels and slots show the result after
        // RunPendingRefresh.
        for (int n = 0; n < 20 && book.m_bFlashRunning; ++n)
            book.FlashTick();
        book.RunPendingRefresh();
    }
    DWORD TopPanel() { return book.GetTopPopup() != nullptr ? book.GetTopPopup()->m_nID : (DWORD)-1; }
    // Known spells SPWIfirst.. at a level of a class list.
    void Learn(int nMember, BYTE nClass, DWORD nLevel, int nFirst, int nCount, DWORD nMax = 0, DWORD nLeft = 0)
    {
        // Levels count from 0, so nLevel 0 is spell level 1. With nMax and nLeft at 0 a spell is
        // known but not memorised; nMax counts its memorised copies and nLeft those still to be
        // cast.
        for (int n = nFirst; n < nFirst + nCount; ++n)
            EXPECT_TRUE(Member(nMember).AddSpell(nClass, nLevel, CResRef(SpellName(n).c_str()), nMax, nLeft, 0));
    }

    CTestWorld& m_world;
    std::vector<LONG> m_aIds;
    CScreenSpellbook book;
    CScreenWorld screenWorld;
};

// The world's application on a headless 32-bit display, mode 0 current, for what a screen
// draws. Ok() tells whether it opened.
struct CSpellbookDisplay {
    // Tests declare this after the world and before the spellbook, so the display is open when the
    // screen is built and closes after the screen is gone. The injections are reset at both ends
    // so that none carries over between tests.
    explicit CSpellbookDisplay(CSarnic& app) : m_app(app)
    {
        DDResetInjections();
        m_hWnd = OpenTestDisplay(app, "SpellbookDisplayWindow", 32, m_bOpen);
    }
    ~CSpellbookDisplay()
    {
        CloseTestDisplay(m_app);
        // The application lives on in the world, so it is left without a pointer to the closed
        // display's mode.
        m_app.cVideo.m_pCurrentMode = nullptr;
        DDResetInjections();
    }
    BOOL Ok() const { return m_bOpen; }

    CSarnic& m_app;
    HWND m_hWnd = nullptr;
    BOOL m_bOpen = FALSE;
};

const DWORD EVERY_CASTER = CLASS_BIT(BARD) | CLASS_BIT(CLERIC) | CLASS_BIT(DRUID) | CLASS_BIT(PALADIN) |
                           CLASS_BIT(RANGER) | CLASS_BIT(SORCERER) | CLASS_BIT(WIZARD);

} // namespace

TEST(CScreenSpellbook, TabsFollowTheCasterOrderWithTheDomainAfterTheCleric)
{
    CTestWorld world;
    CSpellbook s(world, {EVERY_CASTER});
    s.Learn(0, WIZARD, 0, 0, 1);
    s.Open();
    // Seven caster classes and one domain tab make eight, which is two pages of four.
    ASSERT_EQ(s.book.m_nClassTabs, 8);
    const std::vector<int> aTabs(s.book.m_aClassTabs, s.book.m_aClassTabs + 8);
    EXPECT_EQ(aTabs, (std::vector<int>{BARD, CLERIC, CSCREENSPELLBOOK_DOMAIN_PLACEHOLDER, DRUID, PALADIN, RANGER,
                                       SORCERER, WIZARD}));
    EXPECT_EQ(s.book.m_nDomainTab, 2);

    // The second page: 93 forward from the first page, stopping at the last tab; 92 back.
    const struct {
        // A page step is four tabs: 0 goes to 4 and 7 goes back to 3. From 5 there is no page
        // ahead and from 2 none behind, so nothing changes. A tab button counts from the first tab
        // of its page: button 1 on the second page is tab 4 + 1 = 5.
        const char* pszName;
        BYTE nFrom;
        DWORD nButton;
        BYTE nTo;
    } aCases[] = {
        {"forward from 0", 0, CSCREENSPELLBOOK_TAB_NEXT, 4},
        {"forward from 3 stops at the last", 3, CSCREENSPELLBOOK_TAB_NEXT, 7},
        {"forward on the second page", 5, CSCREENSPELLBOOK_TAB_NEXT, 5},
        {"back from 7", 7, CSCREENSPELLBOOK_TAB_PREVIOUS, 3},
        {"back on the first page", 2, CSCREENSPELLBOOK_TAB_PREVIOUS, 2},
        {"a first-page button on the second page", 6, CSCREENSPELLBOOK_FIRST_TAB + 1, 5},
    };
    for (const auto& c : aCases) {
        SCOPED_TRACE(c.pszName);
        s.book.SetClassTab(c.nFrom);
        s.Click(c.nButton);
        EXPECT_EQ(s.book.m_nCurrentClassTab, c.nTo);
    }
}

TEST(CScreenSpellbook, ATabPastTheCountOnlyRefreshesAndEachMemberKeepsItsTabAndLevel)
{
    CTestWorld world;
    CSpellbook s(world, {CLASS_BIT(CLERIC), CLASS_BIT(WIZARD)});
    s.Learn(0, CLERIC, 0, 0, 1);
    s.Learn(1, WIZARD, 0, 0, 1);
    s.Open(0);
    ASSERT_EQ(s.book.m_nClassTabs, 2); // the cleric's and its domain
    s.Click(CSCREENSPELLBOOK_FIRST_TAB + 1);
    s.Click(CSCREENSPELLBOOK_FIRST_LEVEL + 2);
    EXPECT_EQ(s.book.m_nCurrentClassTab, 1);
    // This member has two tabs, so the fourth button has none behind it and the tab stays at 1.
    s.Click(CSCREENSPELLBOOK_FIRST_TAB + 3);
    EXPECT_EQ(s.book.m_nCurrentClassTab, 1);

    s.book.SelectCharacter(1);
    EXPECT_EQ(s.book.m_nCurrentClassTab, 0);
    EXPECT_EQ(s.book.m_nCurrentLevel, 0);
    s.book.SelectCharacter(0);
    EXPECT_EQ(s.book.m_nCurrentClassTab, 1);
    EXPECT_EQ(s.book.m_nCurrentLevel, 2);

    // Bytes a creature's data may hold are checked before they pick a list.
    s.Member(0).m_nSpellbookClassTab = 200;
    s.Member(0).m_nSpellbookLevel = 200;
    // Selecting another member and coming back makes the screen read the stored bytes again.
    // Leaving member 0 does not write the screen's tab and level over the 200s: the result would
    // then be 1 and 2, not 0 and 0.
    s.book.SelectCharacter(1);
    s.book.SelectCharacter(0);
    EXPECT_EQ(s.book.m_nCurrentClassTab, 0);
    EXPECT_EQ(s.book.m_nCurrentLevel, 0);
    s.book.SetCurrentLevel(9);
    s.book.SetCurrentLevel(-1);
    EXPECT_EQ(s.book.m_nCurrentLevel, 0);
}

TEST(CScreenSpellbook, MemorisesWithinTheFreeSlotsAndFlashesIntoTheSlot)
{
    CTestWorld world;
    CSpellbook s(world, {CLASS_BIT(WIZARD)});
    s.Learn(0, WIZARD, 0, 0, 2);
    s.Open();
    // The rule table gives a level 1 wizard one spell of level 1, and neither known spell is
    // memorised yet: 1 - 0 = 1.
    EXPECT_EQ(s.Label(CSCREENSPELLBOOK_FREE_LABEL), "1");
    s.Click(CSCREENSPELLBOOK_FIRST_KNOWN_ICON);
    // List 6 is the wizard's, the seventh in the caster order that starts with the bard at 0. The
    // memorised count changes at the click itself; the flash only delays what the panel shows.
    EXPECT_EQ(s.Member(0).m_spells[6].m_aLevels[0].m_List[0].m_nMax, 1u);
    ASSERT_TRUE(s.book.m_bFlashMemorizing);
    EXPECT_EQ(s.book.m_pFlashTarget, s.Main()->GetControl(CSCREENSPELLBOOK_FIRST_KNOWN_ICON));
    EXPECT_EQ(s.book.m_pFlashDestination, s.Main()->GetControl(CSCREENSPELLBOOK_FIRST_SLOT));

    // While it flashes, keys and clicks change nothing.
    s.Key(VK_NUMPAD0 + 3);
    s.book.OnSpellClick(CSCREENSPELLBOOK_FIRST_SLOT);
    EXPECT_EQ(s.book.m_nCurrentLevel, 0);
    EXPECT_EQ(s.book.m_nMemorizedSlots, 1);
    // The flash runs over the clicked icon first and then over the slot, with m_pFlashTarget
    // naming the one whose turn it is.
    s.book.FlashTick();
    s.book.FlashTick();
    s.book.FlashTick(); // the source's three frames, then the slot's turn
    EXPECT_EQ(s.book.m_pFlashTarget, s.Main()->GetControl(CSCREENSPELLBOOK_FIRST_SLOT));
    s.FinishFlash();
    EXPECT_FALSE(s.book.IsFlashing());
    EXPECT_EQ(s.Spell(CSCREENSPELLBOOK_FIRST_SLOT)->m_cResSpell, CResRef("SPWI100"));
    EXPECT_EQ(s.Spell(CSCREENSPELLBOOK_FIRST_SLOT)->m_cResIcon, CResRef("SPWI100C"));
    // The label reads copies left over copies memorised: one is memorised but cannot be cast yet,
    // hence 0/1.
    EXPECT_EQ(s.Label(CSCREENSPELLBOOK_FIRST_SLOT_LABEL), "0/1");
    EXPECT_EQ(s.Label(CSCREENSPELLBOOK_FREE_LABEL), "0");

    // No free slot: nothing changes and nothing flashes.
    s.Click(CSCREENSPELLBOOK_FIRST_KNOWN_NAME + 1);
    EXPECT_EQ(s.Member(0).m_spells[6].m_aLevels[0].m_List[1].m_nMax, 0u);
    EXPECT_FALSE(s.book.IsFlashing());

    // After the flash, input works again.
    s.Key(VK_NUMPAD0 + 5);
    EXPECT_EQ(s.book.m_nCurrentLevel, 4);
}

// A known spell's row: its icon button draws the icon, its name button only carries the spell
// (the row's label lies over it), and both describe it on a right click.
TEST(CScreenSpellbook, AKnownSpellsIconIsDrawnBesideItsNameNotUnderIt)
{
    CTestWorld world;
    CSpellbook s(world, {CLASS_BIT(WIZARD)});
    s.Learn(0, WIZARD, 0, 0, 1);
    s.Open();
    const struct {
        DWORD nId;
        CResRef icon;
    } aCases[] = {{CSCREENSPELLBOOK_FIRST_KNOWN_ICON, CResRef("SPWI100C")}, {CSCREENSPELLBOOK_FIRST_KNOWN_NAME, CResRef()}};
    for (const auto& c : aCases) {
        SCOPED_TRACE(c.nId);
        CUIControlButtonSpellbookSpell* pButton = s.Spell(c.nId);
        ASSERT_NE(pButton, nullptr);
        EXPECT_EQ(pButton->m_cResSpell, CResRef("SPWI100"));
        EXPECT_EQ(pButton->m_cResIcon, c.icon);
        pButton->OnRButtonClick(0, 0);
        EXPECT_EQ(s.TopPanel(), CSCREENSPELLBOOK_DESCRIPTION_PANEL);
        s.book.OnPopupCancel();
        EXPECT_EQ(s.TopPanel(), (DWORD)-1);
    }
}

// A memorised spell's icon stands in the middle of its slot, its size read from the icon's
// companion geometry.
TEST(CScreenSpellbook, AMemorisedSpellsIconIsDrawnInTheMiddleOfItsSlot)
{
    CTestWorld world;
    CSpellbookDisplay display(world.App());
    if (!display.Ok())
        GTEST_SKIP() << "no headless display";
    CSpellbook s(world, {CLASS_BIT(WIZARD)});
    s.Learn(0, WIZARD, 0, 0, 1);
    s.Open();
    s.Click(CSCREENSPELLBOOK_FIRST_KNOWN_ICON);
    s.FinishFlash();
    CUIControlButtonSpellbookSpell* pSlot = s.Spell(CSCREENSPELLBOOK_FIRST_SLOT);
    ASSERT_NE(pSlot, nullptr);
    ASSERT_EQ(pSlot->m_cResIcon, CResRef("SPWI100C"));
    RECT r;
    pSlot->GetScreenRect(r);
    IDirectDrawSurface* pBack = world.App().cVideo.m_pCurrentMode->GetSurface(CVIDORV_SURFACE_BACK);
    ASSERT_NE(pBack, nullptr);
    auto pixel = [&](LONG x, LONG y) {
        // A pixel is four bytes, lowest colour byte first, and the mask drops the fourth. Rows are
        // found through the pitch, which may be wider than the visible row.
        const BYTE* q = DDGetMemoryForTest(pBack) + (size_t)y * DDGetPitchForTest(pBack) + (size_t)x * 4;
        return ((DWORD)q[0] | (DWORD)q[1] << 8 | (DWORD)q[2] << 16) & 0xFFFFFF;
    };
    // The slot is blanked first, so a pixel the icon does not cover reads 0 and not what was drawn
    // there before. It goes row by row, since the bytes between one row's end and the next row's
    // start are not the slot's.
    for (LONG y = r.top; y < r.bottom; ++y)
        std::memset(DDGetMemoryForTest(pBack) + (size_t)y * DDGetPitchForTest(pBack) + (size_t)r.left * 4, 0,
                    (size_t)(r.right - r.left) * 4);
    BOOL bReported = FALSE;
    CUIControlButtonSpellbookIcon::DrawCentredIcon(*world.App().cVideo.m_pCurrentMode, r, r, r.right - r.left,
                                                   r.bottom - r.top, pSlot->m_cResIcon, bReported);
    EXPECT_FALSE(bReported);
    // The 20-pixel icon in the 40-pixel slot covers its middle 20 pixels each way.
    const LONG nLeft = r.left + (r.right - r.left - 20) / 2, nTop = r.top + (r.bottom - r.top - 20) / 2;
    EXPECT_EQ(pixel(nLeft, nTop), 0x808080u) << "the icon's top left corner";
    EXPECT_EQ(pixel(nLeft + 19, nTop + 19), 0x808080u) << "the icon's bottom right corner";
    EXPECT_EQ(pixel(nLeft - 1, nTop - 1), 0u) << "before the icon";
    EXPECT_EQ(pixel(nLeft + 20, nTop + 20), 0u) << "past the icon";
}

TEST(CScreenSpellbook, UnmemorisingAsksWhileEveryCopyIsUnused)
{
    CTestWorld world;
    CSpellbook s(world, {CLASS_BIT(WIZARD)});
    s.Learn(0, WIZARD, 0, 0, 1, 2, 2);
    s.Open();
    // Two copies of one spell share one slot.
    ASSERT_EQ(s.book.m_nMemorizedSlots, 1);
    s.Click(CSCREENSPELLBOOK_FIRST_SLOT);
    EXPECT_EQ(s.TopPanel(), CSCREENSPELLBOOK_MESSAGE2_PANEL);
    EXPECT_EQ(s.book.m_nErrorState, CSCREENSPELLBOOK_STATE_UNMEMORIZE);
    s.book.OnErrorButtonClick(1); // keep it
    EXPECT_EQ(s.Member(0).m_spells[6].m_aLevels[0].m_List[0].m_nMax, 2u);

    // One copy is cast without the screen's knowledge, leaving 1 of 2, so its data and panel are
    // updated by hand. The next click takes the spent copy away without a question, and 1/2
    // becomes 1/1.
    ASSERT_TRUE(s.Member(0).ExpendSpell(WIZARD, 0, CResRef("SPWI100"), 1, FALSE));
    s.book.UpdateCharacter();
    s.book.UpdateMainPanel();
    s.Click(CSCREENSPELLBOOK_FIRST_SLOT);
    EXPECT_EQ(s.TopPanel(), (DWORD)-1);
    EXPECT_EQ(s.Member(0).m_spells[6].m_aLevels[0].m_List[0].m_nMax, 1u);
    EXPECT_TRUE(s.book.m_bFlashUnmemorizing);
    s.FinishFlash();
    EXPECT_EQ(s.Label(CSCREENSPELLBOOK_FIRST_SLOT_LABEL), "1/1");
}

TEST(CScreenSpellbook, FreeSlotsAndSlotsByClass)
{
    // Bards and sorcerers cast from a pool, shown as left over maximum, 2/3, and use no slots. The
    // wizard has two spells memorised against one a day, and 1 - 2 is shown as 0.
    const struct {
        const char* pszName;
        DWORD dwClasses;
        BYTE nClass;    // the list the spells go to (0: none)
        DWORD nLevel;
        BYTE nTab;
        std::string sFree;
        // Only zero or not zero counts here: 1 means that both memorised spells appear in slots.
        int nMemorizedSlots;
    } aCases[] = {
        {"a bard's pool", CLASS_BIT(BARD), BARD, 0, 0, "2/3", 0},
        {"a sorcerer's pool", CLASS_BIT(SORCERER), SORCERER, 0, 0, "2/3", 0},
        {"a wizard", CLASS_BIT(WIZARD), WIZARD, 0, 0, "0", 1},
        {"no spell classes", 0, 0, 0, 0, " ", 0},
    };
    for (const auto& c : aCases) {
        SCOPED_TRACE(c.pszName);
        CTestWorld world;
        CSpellbook s(world, {c.dwClasses});
        if (c.nClass != 0) {
            s.Learn(0, c.nClass, c.nLevel, 0, 2, 1, 1);
            // The pool is set before Open(), which fills the labels. The wizard's level gets one
            // too, but its free count takes no notice of it.
            CSpellListLevel* pLevel = s.Member(0).GetSpellListLevel(c.nClass, c.nLevel);
            pLevel->m_nPool = 2;
            pLevel->m_nPoolMax = 3;
        }
        s.Open();
        EXPECT_EQ(s.Label(CSCREENSPELLBOOK_FREE_LABEL), c.sFree);
        int nShownSlots = 0;
        for (int n = 0; n < CSCREENSPELLBOOK_SLOTS; ++n)
            nShownSlots += s.Spell(CSCREENSPELLBOOK_FIRST_SLOT + (DWORD)n)->m_cResSpell.IsEmpty() ? 0 : 1;
        EXPECT_EQ(nShownSlots, c.nMemorizedSlots == 0 ? 0 : 2);
        if (c.nClass == 0)
            EXPECT_EQ(s.book.m_nClassTabs, 0);
    }
}

TEST(CScreenSpellbook, TheDomainHoldsOneSpellAtALevelWithClericSpells)
{
    CTestWorld world;
    CSpellbook s(world, {CLASS_BIT(CLERIC)});
    for (DWORD nLevel : {0u, 1u})
        for (int n = 0; n < 2; ++n)
            EXPECT_TRUE(s.Member(0).m_domainSpells.Add((DWORD)n, nLevel, 0, 0, 0));
    s.Open();
    s.Click(CSCREENSPELLBOOK_FIRST_TAB + 1);
    ASSERT_TRUE(s.book.IsDomainTab());
    // The flash must be finished before the second click. Otherwise the input lock would refuse
    // that click, and the rule of one domain spell a level would not be tried.
    s.Click(CSCREENSPELLBOOK_FIRST_KNOWN_ICON);
    s.FinishFlash();
    s.Click(CSCREENSPELLBOOK_FIRST_KNOWN_ICON + 1);
    s.FinishFlash();
    const CSpellListLevel& first = s.Member(0).m_domainSpells.GetLevel(0);
    EXPECT_EQ(first.m_List[0].m_nMax + first.m_List[1].m_nMax, 1u);

    // The cleric's table row is 1 and 0, so level 2 gives no spells a day, and the domain spell
    // that goes with them is refused too, though none is memorised there yet.
    s.Click(CSCREENSPELLBOOK_FIRST_LEVEL + 1); // level 2: the cleric has no spells a day
    s.Click(CSCREENSPELLBOOK_FIRST_KNOWN_ICON);
    EXPECT_EQ(s.Member(0).m_domainSpells.GetLevel(1).m_List[0].m_nMax, 0u);
    EXPECT_EQ(s.Label(CSCREENSPELLBOOK_FREE_LABEL), "0");
}

TEST(CScreenSpellbook, ALongLevelShowsTheMemorisedAmongItsFirst24)
{
    CTestWorld world;
    CSpellbook s(world, {CLASS_BIT(WIZARD)});
    s.Learn(0, WIZARD, 0, 0, SPELLS);
    CSpellListLevel* pLevel = s.Member(0).GetSpellListLevel(WIZARD, 0);
    // The copies are written straight into the list, past the rules that would allow only one.
    // Indices 3 and 23 are among the first 24 and are shown; 24 and 29 lie beyond and are not.
    for (int n : {3, 23, 24, 29}) {
        pLevel->m_List[(size_t)n].m_nMax = 1;
        pLevel->m_List[(size_t)n].m_nRemaining = 1;
    }
    // The level keeps a total of its own, which must match the four remaining copies set above.
    pLevel->m_nRemainingTotal = 4;
    s.Open();
    EXPECT_EQ(s.book.m_nMemorizedSlots, 2);
    EXPECT_EQ(s.Spell(CSCREENSPELLBOOK_FIRST_SLOT)->m_cResSpell, CResRef("SPWI103"));
    // Slots are filled without gaps: index 23 stands in the second slot, and the third is empty.
    EXPECT_EQ(s.Spell(CSCREENSPELLBOOK_FIRST_SLOT + 1)->m_cResSpell, CResRef("SPWI123"));
    EXPECT_TRUE(s.Spell(CSCREENSPELLBOOK_FIRST_SLOT + 2)->m_cResSpell.IsEmpty());
    EXPECT_EQ(s.book.m_nKnownSpells, SPELLS);
}

TEST(CScreenSpellbook, TheKnownListScrollsWithinItsRows)
{
    CTestWorld world;
    CSpellbook s(world, {CLASS_BIT(WIZARD)});
    // Ten spells at the first level are more than the eight rows, so the last top is 10 - 8 = 2.
    // The eight at the second level fill the rows exactly and leave nothing to scroll.
    s.Learn(0, WIZARD, 0, 0, 10);
    s.Learn(0, WIZARD, 1, 10, 8);
    s.Open();
    auto* pBar = dynamic_cast<CUIControlScrollBarSpellbook*>(s.Main()->GetControl(CSCREENSPELLBOOK_SCROLLBAR));
    ASSERT_NE(pBar, nullptr);
    pBar->OnScrollUp();
    EXPECT_EQ(s.book.m_nTopKnownSpell, 0);
    s.Key(VK_NEXT);
    EXPECT_EQ(s.book.m_nTopKnownSpell, 2);
    EXPECT_EQ(s.book.m_aKnownSpells[0], CResRef("SPWI102"));
    pBar->OnScrollDown();
    EXPECT_EQ(s.book.m_nTopKnownSpell, 2);
    pBar->OnPageUp(1);
    EXPECT_EQ(s.book.m_nTopKnownSpell, 1);
    // A thumb position only has a meaning relative to the track's length, so a length of 0 must
    // lead to the top and not to a division.
    s.book.DragKnownThumb(40, 0); // a track without length
    EXPECT_EQ(s.book.m_nTopKnownSpell, 0);
    s.book.DragKnownThumb(100, 100);
    EXPECT_EQ(s.book.m_nTopKnownSpell, 2);

    s.Click(CSCREENSPELLBOOK_FIRST_LEVEL + 1); // eight spells in eight rows
    s.Key(VK_NEXT);
    s.book.DragKnownThumb(100, 100);
    EXPECT_EQ(s.book.m_nTopKnownSpell, 0);

    // A right click on an empty slot opens nothing; on a known spell the description.
    s.Spell(CSCREENSPELLBOOK_FIRST_SLOT)->OnRButtonClick(0, 0);
    EXPECT_EQ(s.TopPanel(), (DWORD)-1);
    s.Spell(CSCREENSPELLBOOK_FIRST_KNOWN_ICON)->OnRButtonClick(0, 0);
    EXPECT_EQ(s.TopPanel(), CSCREENSPELLBOOK_DESCRIPTION_PANEL);
}

TEST(CScreenSpellbook, KeysPickLevelsAndEscClosesTheDescriptionFirst)
{
    CTestWorld world;
    CSpellbook s(world, {CLASS_BIT(WIZARD)});
    s.Learn(0, WIZARD, 0, 0, 1);
    s.Open();
    s.Key(VK_NUMPAD0 + 5);
    EXPECT_EQ(s.book.m_nCurrentLevel, 4);
    // The known spell is of level 1, so the screen goes back there; at level 5 the right click
    // below would meet an empty row.
    s.Click(CSCREENSPELLBOOK_FIRST_LEVEL);

    // The key map's "Spellbook" entry does nothing here.
    world.Game().LoadKeymap();
    const BYTE nSpellbookKey = world.Game().m_aKeymap[5];
    // A key code of 0 would let the check that follows pass without any key having been pressed.
    ASSERT_NE(nSpellbookKey, 0);
    s.Key(nSpellbookKey);
    EXPECT_EQ(world.App().GetActiveEngine(), &s.book);

    s.Spell(CSCREENSPELLBOOK_FIRST_KNOWN_ICON)->OnRButtonClick(0, 0);
    ASSERT_EQ(s.TopPanel(), CSCREENSPELLBOOK_DESCRIPTION_PANEL);
    // The first Esc closes the pop-up and goes no further; the second, with no pop-up open, leaves
    // for the world screen.
    s.Key(VK_ESCAPE);
    EXPECT_EQ(s.TopPanel(), (DWORD)-1);
    EXPECT_EQ(world.App().GetActiveEngine(), &s.book);
    s.Key(VK_ESCAPE);
    EXPECT_EQ(world.App().GetActiveEngine(), &s.screenWorld);
}

TEST(CScreenSpellbook, RestRefusedShowsTheOneButtonMessage)
{
    CTestWorld world;
    CSpellbook s(world, {CLASS_BIT(WIZARD), CLASS_BIT(WIZARD)});
    s.Learn(0, WIZARD, 0, 0, 1);
    s.Open();
    // Two members far apart may not rest.
    s.Member(1).m_pos = POINT{1900, 1400};
    s.book.OnRestButton();
    EXPECT_EQ(s.TopPanel(), CSCREENSPELLBOOK_MESSAGE1_PANEL);
    EXPECT_EQ(s.book.m_nErrorState, CSCREENSPELLBOOK_STATE_MESSAGE);
    s.Key(VK_RETURN);
    EXPECT_EQ(s.TopPanel(), (DWORD)-1);
}

TEST(CScreenSpellbook, AClientChangesAnotherPlayersMemberOnlyWithThePermission)
{
    CTestWorld world;
    CSpellbook s(world, {CLASS_BIT(WIZARD)});
    s.Learn(0, WIZARD, 0, 0, 1);
    world.SetMode(CTestWorld::Mode::Client);
    // The member now belongs to the host while the session is seen from the client, so the client
    // needs a permission to change it.
    s.Member(0).m_remotePlayerId = (LONG)CTestWorld::HOST_PLAYER;
    s.book.m_nSelectedCharacter = 0;
    CMultiplayerSettings& settings = world.Game().m_cMultiplayerSettings;
    // Permission sets are looked up by the player's location in the session, so the id is turned
    // into a location first.
    CGamePermission* pPermissions = settings.GetPermissionSet(world.Network().FindPlayerLocationByID(CTestWorld::CLIENT_PLAYER, FALSE));
    if (pPermissions == nullptr || !s.Member(0).IsControllable())
        GTEST_SKIP() << "the session gives the client no permission set of its own";
    // Refusal comes first and then the grant, which shows that the answer follows the permission.
    // UpdateCanMemorize is called again after each change, because m_bCanMemorize is a stored
    // result.
    for (BYTE bAllowed : {0, 1}) {
        SCOPED_TRACE((int)bAllowed);
        // The player's own set, and the default set that a slot not yet shown answers with.
        pPermissions->SetPermission(6, bAllowed);
        settings.GetPermissionSet(-1)->SetPermission(6, bAllowed);
        s.book.UpdateCanMemorize();
        EXPECT_EQ(s.book.m_bCanMemorize, (BOOL)bAllowed);
    }
}

TEST(CScreenSpellbook, AFlashThatCannotBeDrawnIsSaidOnceAndTheSpellStillLands)
{
    CTestWorld world;
    CSpellbookDisplay display(world.App());
    if (!display.Ok())
        GTEST_SKIP() << "no headless display";
    CSpellbook s(world, {CLASS_BIT(WIZARD)}, true);
    s.Learn(0, WIZARD, 0, 0, 2);
    s.Open();
    s.Click(CSCREENSPELLBOOK_FIRST_KNOWN_ICON);
    ASSERT_TRUE(s.book.IsFlashing());
    CUIControlBase* pSource = s.Main()->GetControl(CSCREENSPELLBOOK_FIRST_KNOWN_ICON);
    RECT rClip;
    pSource->GetScreenRect(rClip);
    testing::internal::CaptureStderr();
    s.book.DrawFlash(pSource, rClip);
    s.book.DrawFlash(pSource, rClip);
    const std::string sLog = testing::internal::GetCapturedStderr();
    // Equal first and last positions mean at most one message. They are also equal when there is
    // none, so the next check asks that one exists.
    EXPECT_EQ(sLog.find("FLASH (type 1000) cannot be drawn"), sLog.rfind("FLASH (type 1000) cannot be drawn"))
        << "said once a flash: " << sLog;
    EXPECT_NE(sLog.find("FLASH (type 1000) cannot be drawn"), std::string::npos) << sLog;
    // Without frames the flash ends on its next ticks, and the spell is in its slot.
    s.FinishFlash();
    EXPECT_FALSE(s.book.IsFlashing());
    EXPECT_EQ(s.Spell(CSCREENSPELLBOOK_FIRST_SLOT)->m_cResSpell, CResRef("SPWI100"));
    s.Key(VK_NUMPAD0 + 2);
    EXPECT_EQ(s.book.m_nCurrentLevel, 1) << "input is taken again";
}
