// CConsoleCommandParser.h — the game's developer console: one line typed on the world
// screen's text line, "object:command(arguments)", is parsed and its command run through
// CConsoleCommands. A parser is made for one line and dropped after it. Update thread.
#pragma once
#include <vector>

#include "platform/CString.h"
#include "platform/WinTypes.h"

// The fifteen commands, in the order of the stored command words.
enum CConsoleCommand : LONG {
    CCONSOLECOMMAND_NONE = -1,
    CCONSOLECOMMAND_WRONG_PARAMETERS = -2,
    CCONSOLECOMMAND_GIVE_POTION_KIT = 0,
    CCONSOLECOMMAND_JUMP_TO_CURSOR,
    CCONSOLECOMMAND_ADD_FIXED_GOLD,
    CCONSOLECOMMAND_ADD_GOLD,
    CCONSOLECOMMAND_ADD_SPELLS,
    CCONSOLECOMMAND_CHECK_VARIABLE,
    CCONSOLECOMMAND_CREATE_ITEM,
    CCONSOLECOMMAND_SET_DEBUG_KEYS,
    CCONSOLECOMMAND_EXPLORE_AREA,
    CCONSOLECOMMAND_MOVE_TO_AREA,
    CCONSOLECOMMAND_SET_EXPERIENCE,
    CCONSOLECOMMAND_SET_VARIABLE,
    CCONSOLECOMMAND_START_CHAPTER,
    CCONSOLECOMMAND_CREATE_QUORL,
    CCONSOLECOMMAND_CREATE_QUORL2,
    CCONSOLECOMMAND_COUNT
};

constexpr LPCSTR CCONSOLECOMMANDPARSER_NICE_TRY = "Nice try cheater!";
constexpr LPCSTR CCONSOLECOMMANDPARSER_NOT_FOUND = "Command not found : ";
constexpr LPCSTR CCONSOLECOMMANDPARSER_WRONG_PARAMETERS =
    "Wrong Parameters : Check the parameter list.  Strings must be in quotes.  Make sure to enclose parameters in () "
    "and seperate parameters with a comma.";
constexpr LPCSTR CCONSOLECOMMANDPARSER_HOST_ONLY = "Console commands run on the host of the session only.";
// The ")" must stand at one of the first 129 places of the argument text.
constexpr int CCONSOLECOMMANDPARSER_LAST_CLOSE = 128;
// A typed line is outside input: more arguments, or a longer string, is a reading error.
constexpr int CCONSOLECOMMANDPARSER_MAX_NUMBERS = 8;
constexpr int CCONSOLECOMMANDPARSER_MAX_STRINGS = 8;
constexpr int CCONSOLECOMMANDPARSER_MAX_STRING_BYTES = 128;

class CConsoleCommandParser {
public:
    // Parses the line and runs its command; every outcome is a message in the world screen's
    // message window. Nothing runs unless the "Cheats" option is on, nor on a client of a
    // session (the host runs the commands every machine must follow).
    void Parse(const CString& sLine);

    // The word encoding of the console: a byte's code. Typed words are compared by their
    // codes with the stored codes, which are all the console keeps of its words.
    static BYTE EncodeByte(BYTE nByte);
    // The stored codes of the object word (nIndex -1) or of command word nIndex; null past them.
    static const BYTE* GetStoredWord(int nIndex, int* pnLength);

    LONG m_nCommand = CCONSOLECOMMAND_NONE; // or WRONG_PARAMETERS
    CString m_sCommandWord;                 // as typed, upper case
    LONG m_nNumbers = 0;
    LONG m_nStrings = 0;
    std::vector<LONG> m_anNumbers;          // in the order typed, held within 32 bits
    std::vector<CString> m_asStrings;       // quotes removed, upper case

private:
    static BOOL MatchesStored(const CString& sWord, int nIndex);
    // Steps 6 to 9 of a line: FALSE on a reading error.
    BOOL ReadArguments(CString sText);
    BOOL ArgumentsFit(LONG nCommand) const;
    void Run();
};
