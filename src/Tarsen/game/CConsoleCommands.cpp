// The console's commands. Characters are changed under exclusive access, let go before the
// next one is taken; items go into backpacks through the party's inventory, so a member
// another player controls is asked through its player and every peer learns the new
// backpack. A name that no resource of its type carries is answered with "Error File".
#include "Tarsen/game/CConsoleCommands.h"

#include <algorithm>
#include <iterator>

#include "Include/TarsenGlobals.h"
#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/animations/CGameAnimationType.h"
#include "Tarsen/areas/CGameArea.h"
#include "Tarsen/areas/CSpawnCreature.h"
#include "Tarsen/creatures/CGameSprite.h"
#include "Tarsen/game/COrvGame.h"
#include "Tarsen/objects/CGameObjectArray.h"
#include "Tarsen/rules/CItem.h"
#include "Tarsen/rules/CSpell.h"
#include "Tarsen/screens/world/CScreenWorld.h"
#include "Tarsen/scripts/CScriptAction.h"
#include "Tarsen/ui/CUIManager.h"
#include "Tarsen/TarsenScreens.h"
#include "platform/Log.h"

namespace {

// Carries out the commands that the parser has chosen, each as a static call that keeps no state
// of its own. A command first looks up the game, area or world screen it needs and returns when
// that is missing; those that take a resource name then check it with ResourceExists before
// anything is built from it. Spells reach the selected characters through ForEachSelected,
// variables are found through ScopeVariables, and answers go out through PrintMessage. Jumping and
// starting a chapter do not act directly but hand a CScriptAction to the characters.
constexpr SHORT ACTION_JUMP_TO_POINT = 48;
constexpr SHORT ACTION_START_CHAPTER = 161;
constexpr WORD INVENTORY_FIRST_FREE_BACKPACK = 0x7FFF;
constexpr LPCSTR CREATURE_QUORL = "QUORL";
constexpr LPCSTR CREATURE_QUORL2 = "QUORL2";

// Ties a typed class word to the class number that AddClassSpells expects. The words are in
// capitals because the parser raises the line before it gets here.
struct CClassWord {
    LPCSTR pszWord;
    BYTE nClass;
};

const CClassWord s_aClassWords[] = {
    {"BARD", 2}, {"CLERIC", 3}, {"DRUID", 4}, {"PALADIN", 7}, {"RANGER", 8}, {"SORCERER", 10}, {"WIZARD", 11},
};

constexpr BYTE CLASS_BARD = 2;
constexpr BYTE CLASS_CLERIC = 3;
constexpr BYTE CLASS_SORCERER = 10;
constexpr BYTE CLASS_WIZARD = 11;

COrvGame* ConsoleGame()
{
    return g_pTarsenSarnic != nullptr ? g_pTarsenSarnic->GetObjectGame() : nullptr;
}

void ShowMissingFile(const CString& sName)
{
    CConsoleCommands::PrintMessage(CString("Error File ") + sName + " does not exist\n");
}

// Calls the function with each selected creature held exclusively, one at a time; a
// character that cannot be had is passed over.
template <class CALL> void ForEachSelected(COrvGame& game, CALL call)
{
    // The function gets a reference that is good only during its call: the object is let go right
    // after it, so nothing may keep the reference. Each successful GetDenyWaiting is paired with
    // one FreeDeny, also when the object turns out to be no sprite and the call is skipped;
    // leaving the loop body in between would keep the object locked.
    CGameObjectArray& objects = game.GetObjectArray();
    for (LONG nId : game.GetGroup()->GetMemberIds()) {
        CGameObject* pObject = nullptr;
        if (objects.GetDenyWaiting(nId, CGameObjectArray::THREAD_ASYNCH, &pObject) != CGameObjectArray::SUCCESS)
            continue;
        if (pObject->GetObjectType() == CGameObject::TYPE_SPRITE)
            call(*static_cast<CGameSprite*>(pObject));
        objects.FreeDeny(nId, CGameObjectArray::THREAD_ASYNCH, -1);
    }
}

// The variable table of a scope: the game's for "GLOBAL", else the loaded area of that
// name's; null for an area that is not loaded.
CGameVariableArray* ScopeVariables(COrvGame& game, const CString& sScope, CGameArea** ppArea)
{
    *ppArea = nullptr;
    // For "GLOBAL" the area stays null although a table is returned. Callers must therefore judge
    // success by the table and use the area only to learn which scope was found.
    if (sScope == CCONSOLECOMMANDS_GLOBAL)
        return game.GetVariables();
    *ppArea = sScope.IsEmpty() ? nullptr : game.GetArea(CResRef(sScope));
    return *ppArea != nullptr ? (*ppArea)->GetVariables() : nullptr;
}

// The first casting class the character has a level in; 0 for none.
BYTE OwnCastingClass(CGameSprite& sprite)
{
    // The order is that of the game's caster list, so a character with levels in two casting
    // classes gets the one listed first, whatever the levels are.
    for (int i = 0; i < CORVGAME_SPELL_CASTERS; ++i) {
        const BYTE nClass = COrvGame::GetSpellCasterClass(i);
        if (sprite.m_derivedStats.GetClassLevel(nClass) > 0)
            return nClass;
    }
    return 0;
}

} // namespace

void CConsoleCommands::PrintMessage(const CString& sText)
{
    // Without a world screen the text is dropped, so commands may call this without a test of
    // their own.
    if (ScreenOf<CScreenWorld>() != nullptr)
        ScreenOf<CScreenWorld>()->DisplayTextDefault(CString(), sText, -1, FALSE);
}

BOOL CConsoleCommands::ResourceExists(const CString& sName, WORD nType)
{
    // A name longer than a resource name can be is refused here, before a CResRef is made from it.
    // The type is part of the search: an item's name is not found when a spell is asked for.
    if (sName.IsEmpty() || sName.GetLength() > CRESREF_LENGTH || g_pTarsenSarnic == nullptr)
        return FALSE;
    return g_pSarnic->cDimm.m_cKeyTable.Find(CResRef(sName), nType) != nullptr;
}

void CConsoleCommands::GivePotionKit()
{
    // Each call looks for room afresh, so the three items may end up with different members, and
    // each gives its own message.
    CreateItem("POTN08", 5, 0, 0);
    CreateItem("POTN20", 5, 0, 0);
    CreateItem("SCRLPET", 1, 0, 0);
}

void CConsoleCommands::JumpToCursor()
{
    COrvGame* pGame = ConsoleGame();
    CGameArea* pArea = pGame != nullptr ? pGame->GetVisibleArea() : nullptr;
    if (pArea == nullptr)
        return;
    // The pointer position is in screen coordinates, while the action needs a point of the area;
    // the conversion uses the current scroll position of the visible area.
    const POINT pt = pArea->m_cViewport.ScreenToWorld(CUIManager::GetPointerPosition());
    pGame->GetGroup()->OrderAll(CScriptAction(ACTION_JUMP_TO_POINT, pt, 0, 0), FALSE, nullptr);
}

void CConsoleCommands::AddFixedGold()
{
    AddGold(CCONSOLECOMMANDS_FIXED_GOLD);
}

void CConsoleCommands::AddGold(LONG nAmount)
{
    COrvGame* pGame = ConsoleGame();
    if (pGame == nullptr)
        return;
    if (ScreenOf<CScreenWorld>() == nullptr)
        return;
    ScreenOf<CScreenWorld>()->AddGold(nAmount);
    LogPrintf("Console: %ld gold for the party\n", (long)nAmount);
    // The line answers in the message window, as the variable check does: the gold a session
    // adds on every machine arrives later, so the answer names the amount, not the sum.
    CString sText;
    // The sign is always printed, which tells giving from taking: 500 shows as "+500 gold for the
    // party" and -20 as "-20 gold for the party".
    sText.Format("%+ld gold for the party", (long)nAmount);
    PrintMessage(sText);
}

void CConsoleCommands::AddSpells(const CString& sName, LONG nCount)
{
    COrvGame* pGame = ConsoleGame();
    if (pGame == nullptr)
        return;
    // A negative count becomes 0 before the cast; cast directly, -1 would turn into 4294967295
    // uses.
    const DWORD nUses = (DWORD)std::max<LONG>(nCount, 0);
    // "ALL" and the class words are tried before the resource search, so a spell resource with one
    // of these names cannot be reached from the console.
    if (sName == "ALL") {
        for (int i = 0; i < CORVGAME_SPELL_CASTERS; ++i)
            AddClassSpells(COrvGame::GetSpellCasterClass(i), nCount);
        return;
    }
    for (const CClassWord& word : s_aClassWords) {
        if (sName == word.pszWord) {
            AddClassSpells(word.nClass, nCount);
            return;
        }
    }
    if (!ResourceExists(sName, TARSEN_RESTYPE_SPL)) {
        ShowMissingFile(sName);
        return;
    }
    const CResRef spellRef(sName);
    CSpell spell(spellRef);
    const WORD nType = spell.GetSpellType();
    // The list is a property of the spell and is found once for all characters; the class is
    // chosen inside the loop, because for spell type 4 it depends on the character.
    const int nList = pGame->GetSpellListType(spellRef);
    ForEachSelected(*pGame, [&](CGameSprite& sprite) {
        const BYTE nClass = nType == 1 ? CLASS_WIZARD : nType == 2 ? CLASS_CLERIC : nType == 4 ? OwnCastingClass(sprite) : 0;
        switch (nList) {
        case 1: {
            const int nLevel = pGame->GetSpellLevel(spellRef, nClass, 0);
            // A level outside the range means that the class has no place for this spell; the
            // character is passed over without a message.
            if (nLevel >= 0 && nLevel < CSPELLLIST_MAX_LEVELS)
                sprite.AddSpell(nClass, (DWORD)nLevel, spellRef, nUses, nUses, 0);
            break;
        }
        case 2:
            sprite.AddInnateSpell(spellRef, nUses, nUses, 0);
            break;
        case 3:
            sprite.AddSong(spellRef, nUses, nUses, 0);
            break;
        case 4:
            // AddShape takes no count here. The uses go into a pool instead, which is first
            // enlarged and then filled by the same number.
            sprite.AddShape(spellRef, 0);
            sprite.AddShapeUses(nUses);
            sprite.m_shapes.RestorePool(nUses, FALSE);
            break;
        default:
            break;
        }
    });
}

void CConsoleCommands::AddClassSpells(BYTE nClass, LONG nCount)
{
    COrvGame* pGame = ConsoleGame();
    // The class number is turned into a row of the spell level tables. The test below keeps a
    // class without such a row from indexing outside them.
    const int nCaster = COrvGame::GetSpellCasterIndex(nClass);
    if (pGame == nullptr || nCaster < 0 || nCaster >= CORVGAME_SPELL_CASTERS)
        return;
    const DWORD nUses = (DWORD)std::max<LONG>(nCount, 0);
    const CSpellLevelTable& table = pGame->m_aCasterSpellLevels[nCaster];
    ForEachSelected(*pGame, [&](CGameSprite& sprite) {
        for (DWORD nLevel = 0; nLevel < CSPELLLIST_MAX_LEVELS; ++nLevel) {
            // Walks the game's own table of the class, level by level, and adds each listed spell
            // whether or not the character has a level in that class. All levels are done under
            // one hold of the character.
            const CResRefLookup& level = table.m_aLevels[nLevel];
            for (DWORD n = 0; n < level.GetCount(); ++n) {
                const CResRef spell = pGame->m_spells.GetResRef(level.GetPair(n).nMasterIndex);
                sprite.AddSpell(nClass, nLevel, spell, nUses, nUses, 0);
            }
            // For these two classes the uses also belong to the level as a whole, so its pool has
            // to grow with the spells. The maximum is raised before the refill, and it adds up
            // over repeated commands: a maximum of 3 becomes 13 after a count of 10, and 23 after
            // another.
            if (nClass != CLASS_BARD && nClass != CLASS_SORCERER)
                continue;
            if (CSpellListLevel* pPool = sprite.GetSpellListLevel(nClass, nLevel)) {
                pPool->m_nPoolMax += nUses;
                pPool->RestorePool(nUses, FALSE);
            }
        }
    });
}

void CConsoleCommands::CheckVariable(const CString& sName, const CString& sScope)
{
    COrvGame* pGame = ConsoleGame();
    if (pGame == nullptr)
        return;
    CGameArea* pArea = nullptr;
    CGameVariableArray* pVariables = ScopeVariables(*pGame, sScope, &pArea);
    if (pVariables == nullptr) {
        PrintMessage("Need to be in area specified when checking local!");
        return;
    }
    // The answer names the scope that was really read: "GLOBAL" when no area came back, else the
    // area's own resource name. A missing variable is reported with the scope as it was typed.
    CString sScopeName = CCONSOLECOMMANDS_GLOBAL;
    if (pArea != nullptr)
        pArea->m_resRef.GetResRefStr(sScopeName);
    CVariable* pVariable = pVariables->Find(sName);
    if (pVariable == nullptr) {
        PrintMessage(CString("No variable called ") + sScope + "::" + sName);
        return;
    }
    CString sText;
    sText.Format("%s::%s = %ld", sScopeName.GetString(), sName.GetString(), (long)pVariable->m_intValue);
    PrintMessage(sText);
}

void CConsoleCommands::SetVariable(const CString& sName, const CString& sScope, LONG nValue)
{
    COrvGame* pGame = ConsoleGame();
    if (pGame == nullptr)
        return;
    CGameArea* pArea = nullptr;
    CGameVariableArray* pVariables = ScopeVariables(*pGame, sScope, &pArea);
    if (pVariables == nullptr)
        return;
    // An existing variable is changed in place, and one that is missing is created, so a mistyped
    // name makes a new variable. No message is given in any case; checking the same name and scope
    // shows the result.
    if (CVariable* pVariable = pVariables->Find(sName)) {
        pVariable->m_intValue = nValue;
        return;
    }
    CVariable variable;
    variable.SetName(sName);
    variable.m_intValue = nValue;
    pVariables->Add(&variable);
}

void CConsoleCommands::CreateItem(const CString& sName, WORD nCount1, WORD nCount2, WORD nCount3)
{
    COrvGame* pGame = ConsoleGame();
    if (pGame == nullptr)
        return;
    if (!ResourceExists(sName, TARSEN_RESTYPE_ITM)) {
        ShowMissingFile(sName);
        return;
    }
    // Members are tried in party order. One without a free slot is passed over before an item is
    // made for them.
    for (SHORT nPosition = 0; nPosition < CORVGAME_MAXCHARACTERS; ++nPosition) {
        if (pGame->GetFirstFreeBackpackSlot(nPosition) < 0)
            continue;
        // A new item is made for each attempt, because one that was not taken is deleted below.
        // The call that follows clears pItem when the item has been taken, and that is the only
        // sign of success used here.
        CItem* pItem = new CItem(CResRef(sName), nCount1, nCount2, nCount3, 0, 0);
        LONG nOut = -1;
        pGame->TakeItemFromCharacter(nPosition, pItem, INVENTORY_FIRST_FREE_BACKPACK, nOut, std::max<WORD>(nCount1, 1),
                                     FALSE, FALSE);
        // What the backpack did not take is ours to drop.
        const BOOL bPlaced = pItem == nullptr;
        delete pItem;
        if (bPlaced) {
            // Answered as the gold command is, so that a typed line never passes unseen.
            LogPrintf("Console: created %s\n", sName.GetString());
            PrintMessage(CString("Created ") + sName);
            return;
        }
    }
    // Reached only when no member took the item, so the line is answered in this case too.
    PrintMessage(CString("No room for ") + sName + " in the party's backpacks");
}

void CConsoleCommands::SetDebugKeys(LONG nValue)
{
    if (ScreenOf<CScreenWorld>() != nullptr)
        ScreenOf<CScreenWorld>()->m_bDebugKeys = (DWORD)nValue;
}

void CConsoleCommands::ExploreArea()
{
    COrvGame* pGame = ConsoleGame();
    // Only the area on view is changed; other loaded areas keep what was explored.
    if (CGameArea* pArea = pGame != nullptr ? pGame->GetVisibleArea() : nullptr)
        pArea->m_visibility.SetAllTilesExplored();
}

void CConsoleCommands::MoveToArea(const CString& sName)
{
    COrvGame* pGame = ConsoleGame();
    if (pGame == nullptr)
        return;
    // The test asks whether the area exists as a resource, not whether it is loaded, so the
    // selection can be sent to an area that is not in memory yet.
    if (!ResourceExists(sName, TARSEN_RESTYPE_ARE)) {
        ShowMissingFile(sName);
        return;
    }
    if (CScreenWorld* pWorld = ScreenOf<CScreenWorld>())
        pWorld->OrderSelectionToArea(sName);
}

void CConsoleCommands::SetExperience(LONG nValue)
{
    if (ConsoleGame() != nullptr && ScreenOf<CScreenWorld>() != nullptr)
        ScreenOf<CScreenWorld>()->SetSelectionValue(nValue);
}

void CConsoleCommands::StartChapter(LONG nChapter)
{
    COrvGame* pGame = ConsoleGame();
    if (pGame == nullptr)
        return;
    const LONG nLeader = pGame->GetActiveLeader();
    CGameObjectArray& objects = pGame->GetObjectArray();
    CGameObject* pObject = nullptr;
    // Shared access is enough to queue an action on the leader. It is let go on the one path
    // below, also when the object is not of the kind that takes actions.
    if (objects.GetShare(nLeader, CGameObjectArray::THREAD_ASYNCH, &pObject, -1) != CGameObjectArray::SUCCESS)
        return;
    // A second value of 0 makes the action take the chapter after the current one.
    if (CGameAIBase* pActor = dynamic_cast<CGameAIBase*>(pObject))
        pActor->InsertAction(CScriptAction(ACTION_START_CHAPTER, POINT{-1, -1}, nChapter, nChapter == -1 ? 0 : 1));
    objects.FreeShare(nLeader, CGameObjectArray::THREAD_ASYNCH, -1);
}

void CConsoleCommands::CreateQuorl()
{
    CreateCreature(CREATURE_QUORL);
}

void CConsoleCommands::CreateQuorl2()
{
    CreateCreature(CREATURE_QUORL2);
}

void CConsoleCommands::CreateCreature(const CString& sName)
{
    COrvGame* pGame = ConsoleGame();
    if (pGame == nullptr)
        return;
    if (!ResourceExists(sName, TARSEN_RESTYPE_CRE)) {
        ShowMissingFile(sName);
        return;
    }
    CGameArea* pArea = pGame->GetVisibleArea();
    if (pArea == nullptr)
        return;
    LONG x = 0, y = 0;
    pArea->m_cViewport.GetViewPosition(x, y);
    const RECT& rView = pArea->m_cViewport.GetViewportRect();
    // Half the size of the view is added to its scroll position. A view 800 wide and 600 high at
    // (1000, 400) gives (1400, 700). Only the size of the rectangle is used, so its place on the
    // screen does not shift the result.
    const POINT ptCentre{x + (rView.right - rView.left) / 2, y + (rView.bottom - rView.top) / 2};
    CGameSprite* pSprite = CSpawnCreature::Make(CResRef(sName), 0, -1, 0, 0, 0xFFFFFF, POINT{-1, -1}, 0);
    if (pSprite == nullptr)
        return;
    pSprite->m_resRef = CResRef(sName);
    CString sScriptName = pSprite->GetScriptNameText();
    sScriptName.TrimLeft();
    sScriptName.TrimRight();
    // The trimmed copy serves only to tell a blank name from a real one. The name is entered in
    // the area's table as the creature carries it, so that it can be looked up there.
    if (!sScriptName.IsEmpty())
        pArea->GetObjectNameTable()->SetValue(pSprite->GetScriptNameText(), pSprite->GetId());
    // The search works in cells, so the point is divided by the cell size and the answer
    // multiplied back. The creature thus stands at the corner of an open cell near the centre of
    // the view, not exactly at the centre. Its own terrain table and size decide what counts as
    // open.
    const POINT cell = pArea->m_search.GetNearestOpenSquare(
        POINT{ptCentre.x / CGAMEAREA_CELL_WIDTH, ptCentre.y / CGAMEAREA_CELL_HEIGHT}, pSprite->GetTerrainTable(),
        pSprite->GetPersonalSpace(), -1);
    pSprite->AddToArea(pArea, POINT{cell.x * CGAMEAREA_CELL_WIDTH, cell.y * CGAMEAREA_CELL_HEIGHT}, 0,
                       CGameObject::LIST_FRONT);
}
