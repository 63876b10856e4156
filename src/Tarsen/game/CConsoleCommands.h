// CConsoleCommands.h — the developer console's commands, run by CConsoleCommandParser once a
// line has named one with the arguments it takes. Each answers in the world screen's message
// window. Update thread; characters are reached through the object table and let go at once.
#pragma once
#include "platform/CString.h"
#include "platform/WinTypes.h"

constexpr LONG CCONSOLECOMMANDS_FIXED_GOLD = 500;
constexpr LONG CCONSOLECOMMANDS_DEFAULT_SPELL_COUNT = 10;
constexpr LPCSTR CCONSOLECOMMANDS_GLOBAL = "GLOBAL";

class CConsoleCommands {
public:
    // "potn08" and "potn20" five each and "scrlpet" once, as CreateItem gives them.
    static void GivePotionKit();
    // The selection jumps to the area point under the pointer.
    static void JumpToCursor();
    static void AddFixedGold();
    // A negative amount takes gold; the party's gold stays within its bounds.
    static void AddGold(LONG nAmount);
    // "ALL", a class word (BARD, CLERIC, DRUID, PALADIN, RANGER, SORCERER, WIZARD) or a spell
    // name, given to every selected character nCount times.
    static void AddSpells(const CString& sName, LONG nCount);
    static void CheckVariable(const CString& sName, const CString& sScope);
    // Into the first free backpack slot of the first member with room, through the party's
    // inventory so that peers follow; nothing and no message when no one has room.
    static void CreateItem(const CString& sName, WORD nCount1, WORD nCount2, WORD nCount3);
    static void SetDebugKeys(LONG nValue);
    static void ExploreArea();
    static void MoveToArea(const CString& sName);
    static void SetExperience(LONG nValue);
    // An area scope that is not loaded changes nothing, silently.
    static void SetVariable(const CString& sName, const CString& sScope, LONG nValue);
    // -1: the chapter after the current one.
    static void StartChapter(LONG nChapter);
    static void CreateQuorl();
    static void CreateQuorl2();

    // The answer in the world screen's message window, with no speaker.
    static void PrintMessage(const CString& sText);

private:
    static BOOL ResourceExists(const CString& sName, WORD nType);
    static void CreateCreature(const CString& sName);
    static void AddClassSpells(BYTE nClass, LONG nCount);
};
