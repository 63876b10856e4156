// A party member's spell lists from arbitrary bytes (its classes, the remembered tab and level,
// entries of any list, level, master index and counts, and the pools) through the spellbook's
// tabs, slots and known rows, a memorise and an unmemorise click, a page of the known list and
// one render of the screen's panels.
#include <cstddef>
#include <cstdint>
#include <string>

#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/creatures/CGameSprite.h"
#include "Tarsen/game/COrvGame.h"
#include "Tarsen/screens/spellbook/CScreenSpellbook.h"
#include "fixtures/ByteAppend.h"
#include "sarnic/core/CByteReader.h"
#include "support/TestPaths.h"
#include "support/TestWorld.h"
#include "support/UIFixture.h"

namespace {

constexpr int FUZZSPELLBOOK_SPELLS = 8;
constexpr int FUZZSPELLBOOK_MAX_ENTRIES = 64;

// The world, screen and party member that all inputs share. The rule tables are handed to the
// world before the creature is added, and the creature joins the party before the screen is
// initialised.
struct CFuzzSpellbook {
    CFuzzSpellbook()
    {
        std::string sPanels;
        fixtures::ReadTextFile(VKR2_SOURCE_DIR + "/tools/sample/archives/GUISPL08.panels", sPanels);
        world.Resources().Add("GUISPL.SNU", PanelFileBytes(sPanels));
        CRuleTableSet tables = world.Rules();
        // Spells 0 to 7 get a row, named SPWI100 to SPWI107. Entries take their spell number from
        // a whole byte, so 8 to 255 have no row here.
        for (int n = 0; n < FUZZSPELLBOOK_SPELLS; ++n)
            tables.Row("LISTSPLL", std::to_string(n), {"1", "1", "1", "1", "1", "1", "1", "SPWI10" + std::to_string(n)});
        tables.Columns("MxSplWiz", {"1", "2"}).Row("MxSplWiz", "1", {"3", "1"});
        tables.Columns("MxSplClr", {"1", "2"}).Row("MxSplClr", "1", {"2", "0"});
        world.UseRules(tables);
        nId = world.AddCreature(world.AddArea("AR0100", 2000, 1500, true), {200, 300});
        world.AddPartyMember(nId);
        world.App().m_pScreenSpellbook = &book;
        book.OnInitialize();
    }
    CTestWorld world;
    CScreenSpellbook book;
    LONG nId = -1;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t nSize)
{
    static CFuzzSpellbook* s_pFuzz = new CFuzzSpellbook;
    CGameSprite& sprite = *s_pFuzz->world.Creature(s_pFuzz->nId);
    // The sprite persists between runs, so the last input's entries are cleared first.
    for (CSpellList& list : sprite.m_spells)
        list.Clear();
    sprite.m_domainSpells.Clear();
    CByteReader rd(pData, (DWORD)nSize);
    CAIObjectType type = sprite.GetAIType();
    type.m_dwClassMask = rd.ReadU32();
    sprite.SetAIType(type, FALSE);
    // Bit nClass - 1 of the mask becomes that class's level, 1 or 0: a mask of 5 gives classes 1
    // and 3 one level each and sets the others to 0.
    for (BYTE nClass = 1; nClass <= 11; ++nClass)
        sprite.m_derivedStats.SetClassLevel(nClass, (type.m_dwClassMask >> (nClass - 1)) & 1);
    // The tab and the level are stored unchecked, so the screen may find any value from 0 to 255
    // in them.
    sprite.m_nSpellbookClassTab = rd.ReadU8();
    sprite.m_nSpellbookLevel = rd.ReadU8();
    for (int n = 0; n < FUZZSPELLBOOK_MAX_ENTRIES && !rd.Failed(); ++n) {
        const BYTE nList = rd.ReadU8();
        const BYTE nLevel = rd.ReadU8();
        const DWORD nSpell = rd.ReadU8();
        const DWORD nMax = rd.ReadU8();
        const DWORD nRemaining = rd.ReadU8();
        const DWORD nPool = rd.ReadU8();
        // An entry takes six bytes after a six-byte header. One cut short is dropped: 20 bytes
        // give two entries, and the last two bytes are unused.
        if (rd.Failed())
            break;
        // The low three bits pick the list and the upper five are passed on as Add's last
        // argument: 23 gives the domain list (23 % 8 is 7) and 2.
        CSpellList& list = nList % 8 == 7 ? sprite.m_domainSpells : sprite.m_spells[nList % 8];
        list.Add(nSpell, nLevel, nMax, nRemaining, nList >> 3);
        // Add is given any level, but GetLevel only one below the maximum. Halving rounds down, so
        // a pool of 9 has 4 left and the rest never exceeds the maximum.
        if (nLevel < CSPELLLIST_MAX_LEVELS) {
            list.GetLevel(nLevel).m_nPoolMax = nPool;
            list.GetLevel(nLevel).m_nPool = nPool / 2;
        }
    }
    CScreenSpellbook& book = s_pFuzz->book;
    book.SelectCharacter(0);
    book.UpdateCanMemorize();
    book.OnSpellClick(CSCREENSPELLBOOK_FIRST_KNOWN_ICON + (nSize % CSCREENSPELLBOOK_KNOWN_ROWS));
    // The bound ends the run even if the flash does not stop by itself.
    for (int n = 0; n < 20 && book.m_bFlashRunning; ++n)
        book.FlashTick();
    // The pending refresh runs before the slot is clicked, so that click follows the completed
    // memorise step.
    book.RunPendingRefresh();
    book.OnSpellClick(CSCREENSPELLBOOK_FIRST_SLOT + (nSize % 3));
    if (book.GetTopPopup() != nullptr)
        book.OnErrorButtonClick(0);
    for (int n = 0; n < 20 && book.m_bFlashRunning; ++n)
        book.FlashTick();
    book.RunPendingRefresh();
    book.OnTabButtonClick(CSCREENSPELLBOOK_FIRST_TAB + (DWORD)(nSize % 6));
    book.PageKnownDown(0xFFFFFFFF);
    // The size sets both arguments, from -20 to 279 and from -1 to 5, so negative values are tried
    // too.
    book.DragKnownThumb((LONG)(nSize % 300) - 20, (LONG)(nSize % 7) - 1);
    book.m_cUIManager.Render();
    return 0;
}
