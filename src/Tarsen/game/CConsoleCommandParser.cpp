// The console keeps its words only as codes: each byte b becomes ((b + 0x2B) * 0x5D) & 0xFF,
// and a typed word matches when its codes equal a stored word's, byte for byte and in length.
// The multiplier is odd, so the code of a byte is unique; the codes hide the words from a
// reader of the program, they give no permission: the "Cheats" option and the host rule do.
#include "Tarsen/game/CConsoleCommandParser.h"

#include <climits>
#include <cstdint>
#include <iterator>

#include "Include/TarsenGlobals.h"
#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/game/CConsoleCommands.h"
#include "Tarsen/game/COrvGame.h"
#include "platform/Log.h"
#include "platform/System.h"
#include "sarnic/core/SnUtil.h"

namespace {

// Takes one typed line through a fixed chain of gates: the cheat option and host rule, the object
// word before ":", the command word before "(", the arguments, and last the rule for their counts.
// A line that fails a gate gets a message and runs nothing. ReadArguments fills the lists and
// counts, ArgumentsFit checks the counts and Run hands the values to CConsoleCommands, so these
// three must stay in that order. The word table and the rule table are both indexed by
// CConsoleCommand: a new command needs a row at the same place in each, and a case in Run.
constexpr BYTE WORD_ADD = 0x2B;
constexpr BYTE WORD_MULTIPLY = 0x5D;

// The length is stored because a word may fill all twelve codes, which leaves no room for an end
// mark. In a shorter word the remaining codes are zero and are not compared.
struct CStoredWord {
    BYTE aCodes[12];
    int nLength;
};

const CStoredWord s_objectWord = {{0xC6, 0x3C, 0x69, 0xF5, 0x24, 0xF6}, 6};

// In the order of CConsoleCommand.
const CStoredWord s_aCommandWords[CCONSOLECOMMAND_COUNT] = {
    {{0xAF, 0x52, 0x23, 0x24, 0x52, 0xF5, 0xDE, 0x24, 0x23}, 9},
    {{0x81, 0x80, 0x98, 0xAF}, 4},
    {{0x6A, 0x52, 0x3B, 0x53, 0x69, 0x80, 0xC6, 0xC7}, 8},
    {{0x3C, 0x53, 0x53, 0x6A, 0x52, 0x3B, 0x53}, 7},
    {{0x3C, 0x53, 0x53, 0xC6, 0xAF, 0xB0, 0x3B, 0x3B, 0xC6}, 9},
    {{0xF6, 0xC7, 0xB0, 0xF6, 0xDE, 0xDD, 0x3C, 0x69}, 8},
    {{0xF6, 0x69, 0xB0, 0x3C, 0x23, 0xB0, 0x24, 0x23, 0xB0, 0x98}, 10},
    {{0x53, 0xB0, 0x99, 0x80, 0x6A, 0xDE, 0xB0, 0xF4, 0xC6}, 9},
    {{0xB0, 0x97, 0xAF, 0x3B, 0x52, 0x69, 0xB0, 0x3C, 0x69, 0xB0, 0x3C}, 11},
    {{0x98, 0x52, 0xDD, 0xB0, 0x23, 0x52, 0x3C, 0x69, 0xB0, 0x3C}, 10},
    {{0xC6, 0xB0, 0x23, 0x97, 0xAF}, 5},
    {{0xC6, 0xB0, 0x23, 0xDD, 0x3C, 0x69}, 6},
    {{0xC6, 0x23, 0x3C, 0x69, 0x23, 0xF6, 0xC7, 0x3C, 0xAF, 0x23, 0xB0, 0x69}, 12},
    {{0x0C, 0x80, 0x52, 0x69, 0x3B}, 5},
    {{0x0C, 0x80, 0x52, 0x69, 0x3B, 0xC9}, 6},
};

// Allowed argument counts: strings exactly, numbers from a minimum to a maximum; a command
// that takes any count ignores what was read.
struct CArgumentRule {
    // When set, the three counts below are not looked at.
    bool bAny;
    LONG nStrings;
    LONG nMinNumbers;
    LONG nMaxNumbers;
};

const CArgumentRule s_aArgumentRules[CCONSOLECOMMAND_COUNT] = {
    {true, 0, 0, 0},  // give the potion kit
    {true, 0, 0, 0},  // jump to the pointer
    {true, 0, 0, 0},  // 500 gold
    {false, 0, 1, 1}, // gold
    {false, 1, 0, 1}, // spells
    {false, 2, 0, 0}, // check a variable
    {false, 1, 0, 3}, // create an item
    {true, 0, 0, 0},  // debug keys
    {true, 0, 0, 0},  // explore the area
    {false, 1, 0, 0}, // move to an area
    {false, 0, 1, 1}, // experience
    {false, 2, 1, 1}, // set a variable
    {false, 0, 0, 1}, // start a chapter
    {true, 0, 0, 0},  // Quorl
    {true, 0, 0, 0},  // Quorl2
};

void Show(LPCSTR pszText)
{
    CConsoleCommands::PrintMessage(CString(pszText));
}

// Only the single bytes a-z change: the trail byte of a double-byte character is never
// taken for a letter.
CString UpperCase(const CString& sLine)
{
    CString sUpper(sLine);
    const int nLength = sUpper.GetLength();
    for (int i = 0; i < nLength; ++i) {
        const BYTE nByte = (BYTE)sUpper.GetAt(i);
        // The extra step passes over the trail byte, which can have the same value as a letter
        // a-z; raising it would turn the character into a different one. A lead byte at the very
        // end just ends the loop.
        if (IsDBCSLeadByte(nByte)) {
            ++i;
            continue;
        }
        if (nByte >= 'a' && nByte <= 'z')
            sUpper.SetAt(i, (char)(nByte - 'a' + 'A'));
    }
    return sUpper;
}

// Leading digits after an optional "-", held within 32 bits.
LONG ReadNumber(const CString& sToken)
{
    const int nLength = sToken.GetLength();
    int i = 0;
    // A lone "-" has no digits and gives 0. Reading stops at the first character that is no digit,
    // so "12AB" gives 12.
    const bool bNegative = nLength > 0 && sToken.GetAt(0) == '-';
    if (bNegative)
        ++i;
    int64_t nValue = 0;
    for (; i < nLength && sToken.GetAt(i) >= '0' && sToken.GetAt(i) <= '9'; ++i) {
        nValue = nValue * 10 + (sToken.GetAt(i) - '0');
        // Held after each digit, so that a long run of digits cannot overflow the 64-bit value.
        // The limit is 2147483648, one above INT_MAX, to let "-2147483648" keep its value; without
        // a minus sign the same digits come down to 2147483647 below.
        if (nValue > (int64_t)INT_MAX + 1)
            nValue = (int64_t)INT_MAX + 1;
    }
    if (bNegative)
        nValue = -nValue;
    if (nValue > INT_MAX)
        nValue = INT_MAX;
    return (LONG)nValue;
}

} // namespace

BYTE CConsoleCommandParser::EncodeByte(BYTE nByte)
{
    // The inner cast wraps the sum to a byte and the outer one keeps the low byte of the product:
    // 0xE0 + 0x2B is 0x10B, wrapped to 0x0B; times 0x5D that is 0x3FF, kept as 0xFF. The stored
    // tables hold results of this formula, so a change to either constant means encoding every
    // word again.
    return (BYTE)((BYTE)(nByte + WORD_ADD) * WORD_MULTIPLY);
}

const BYTE* CConsoleCommandParser::GetStoredWord(int nIndex, int* pnLength)
{
    // An index outside the table gives null and a length of 0 rather than a read past the rows.
    const CStoredWord* pWord = nIndex == -1                                   ? &s_objectWord
                               : nIndex >= 0 && nIndex < CCONSOLECOMMAND_COUNT ? &s_aCommandWords[nIndex]
                                                                               : nullptr;
    if (pnLength != nullptr)
        *pnLength = pWord != nullptr ? pWord->nLength : 0;
    return pWord != nullptr ? pWord->aCodes : nullptr;
}

BOOL CConsoleCommandParser::MatchesStored(const CString& sWord, int nIndex)
{
    int nLength = 0;
    const BYTE* pCodes = GetStoredWord(nIndex, &nLength);
    // Equal lengths keep a mere beginning of a word from matching, and keep the loop below inside
    // both the typed word and the stored codes.
    if (pCodes == nullptr || sWord.GetLength() != nLength)
        return FALSE;
    for (int i = 0; i < nLength; ++i)
        if (EncodeByte((BYTE)sWord.GetAt(i)) != pCodes[i])
            return FALSE;
    return TRUE;
}

void CConsoleCommandParser::Parse(const CString& sLine)
{
    if (sLine.IsEmpty())
        return;
    COrvGame* pGame = Game();
    if (pGame == nullptr || !pGame->m_cOptions.m_bCheats) {
        Show(CCONSOLECOMMANDPARSER_NICE_TRY);
        return;
    }
    // A client's command would change its own copy of the game behind the host's back.
    const CNetwork& network = g_pTarsenSarnic->cNetwork;
    if (network.GetSessionOpen() && !network.GetSessionHosting()) {
        Show(CCONSOLECOMMANDPARSER_HOST_ONLY);
        return;
    }
    // The whole line is raised, arguments included: a name typed as "potn08" reaches its command
    // as POTN08, and the commands need to compare with capitals only.
    const CString sUpper = UpperCase(sLine);
    const int nColon = SnFindChar(sUpper, ':');
    // A line with no colon, or with nothing before it, is answered like a wrong object word.
    // Blanks are not trimmed here, so one in front of the word makes the lengths differ and the
    // match fail.
    if (nColon <= 0 || !MatchesStored(sUpper.Left(nColon), -1)) {
        Show(CCONSOLECOMMANDPARSER_NICE_TRY);
        return;
    }
    const CString sCommand = sUpper.Mid(nColon + 1);
    const int nOpen = SnFindChar(sCommand, '(');
    if (nOpen <= 0) {
        Show(CCONSOLECOMMANDPARSER_NOT_FOUND);
        return;
    }
    m_sCommandWord = sCommand.Left(nOpen);
    LONG nFound = CCONSOLECOMMAND_NONE;
    for (int i = 0; i < CCONSOLECOMMAND_COUNT && nFound == CCONSOLECOMMAND_NONE; ++i)
        if (MatchesStored(m_sCommandWord, i))
            nFound = i;
    if (nFound == CCONSOLECOMMAND_NONE)
        Show(CString(CCONSOLECOMMANDPARSER_NOT_FOUND) + m_sCommandWord);
    // The arguments are read even when the word was not found. A line wrong in both respects
    // therefore gets both messages and ends as WRONG_PARAMETERS; an unknown word with readable
    // arguments leaves m_nCommand at NONE.
    if (!ReadArguments(sCommand.Mid(nOpen + 1))) {
        m_nCommand = CCONSOLECOMMAND_WRONG_PARAMETERS;
        Show(CCONSOLECOMMANDPARSER_WRONG_PARAMETERS);
        return;
    }
    if (nFound == CCONSOLECOMMAND_NONE)
        return;
    // Must come after the return for NONE, since the rule table is indexed by this value and -1
    // would lie before its first row.
    if (!ArgumentsFit(nFound)) {
        m_nCommand = CCONSOLECOMMAND_WRONG_PARAMETERS;
        Show(CCONSOLECOMMANDPARSER_WRONG_PARAMETERS);
        return;
    }
    m_nCommand = nFound;
    LogPrintf("Console: %s with %ld numbers and %ld strings\n", m_sCommandWord.GetString(), (long)m_nNumbers,
              (long)m_nStrings);
    Run();
}

// Cuts the text after "(" into tokens and sorts them by their first character into numbers and
// strings. The two lists are separate, so the order between a number and a string is lost: ("X",5)
// and (5,"X") read alike. After FALSE the lists may still hold what was read before the error.
BOOL CConsoleCommandParser::ReadArguments(CString sText)
{
    SnTrimLeadingSpace(sText);
    SnTrimTrailingSpace(sText);
    const int nClose = SnFindChar(sText, ')');
    if (nClose < 0 || nClose > CCONSOLECOMMANDPARSER_LAST_CLOSE)
        return FALSE;
    while (!sText.IsEmpty()) {
        // A comma ends a token even between quotes: "A,B" is cut to "A, which lacks its closing
        // quote, and the reading fails.
        const int nEnd = SnFindOneOf(sText, ",)");
        CString sToken;
        if (nEnd < 0) {
            sToken = sText;
            sText.Empty();
        } else {
            sToken = sText.Left(nEnd);
            sText = sText.Mid(nEnd + 1);
            SnTrimLeadingSpace(sText);
        }
        SnTrimTrailingSpace(sToken);
        // Empty tokens are skipped and not counted, so (5,,7) reads as the two numbers 5 and 7,
        // and () as no arguments at all.
        if (sToken.IsEmpty())
            continue;
        const char chFirst = sToken.GetAt(0);
        const int nLength = sToken.GetLength();
        // Two quotes with nothing between them pass this test and count as one empty string.
        if (chFirst == '"' && nLength >= 2) {
            if (sToken.GetAt(nLength - 1) != '"' || nLength - 2 > CCONSOLECOMMANDPARSER_MAX_STRING_BYTES ||
                m_nStrings >= CCONSOLECOMMANDPARSER_MAX_STRINGS)
                return FALSE;
            m_asStrings.push_back(sToken.Mid(1, nLength - 2));
            ++m_nStrings;
        } else if ((chFirst >= '0' && chFirst <= '9') || chFirst == '-') {
            if (m_nNumbers >= CCONSOLECOMMANDPARSER_MAX_NUMBERS)
                return FALSE;
            m_anNumbers.push_back(ReadNumber(sToken));
            ++m_nNumbers;
        } else {
            // A word, or a lone quote: what was read so far stands.
            break;
        }
    }
    return TRUE;
}

BOOL CConsoleCommandParser::ArgumentsFit(LONG nCommand) const
{
    const CArgumentRule& rule = s_aArgumentRules[nCommand];
    // Creating an item, for example, takes one string and up to three numbers: ("X",5) fits, while
    // ("X",1,2,3,4) and (5) do not.
    return rule.bAny || (m_nStrings == rule.nStrings && m_nNumbers >= rule.nMinNumbers &&
                         m_nNumbers <= rule.nMaxNumbers);
}

void CConsoleCommandParser::Run()
{
    // Arguments that were left out read as 0 or as an empty string, so that no case below indexes
    // an empty list.
    const LONG nFirst = m_nNumbers > 0 ? m_anNumbers[0] : 0;
    const CString sFirst = m_nStrings > 0 ? m_asStrings[0] : CString();
    const CString sSecond = m_nStrings > 1 ? m_asStrings[1] : CString();
    switch (m_nCommand) {
    case CCONSOLECOMMAND_GIVE_POTION_KIT:
        CConsoleCommands::GivePotionKit();
        break;
    case CCONSOLECOMMAND_JUMP_TO_CURSOR:
        CConsoleCommands::JumpToCursor();
        break;
    case CCONSOLECOMMAND_ADD_FIXED_GOLD:
        CConsoleCommands::AddFixedGold();
        break;
    case CCONSOLECOMMAND_ADD_GOLD:
        CConsoleCommands::AddGold(nFirst);
        break;
    case CCONSOLECOMMAND_ADD_SPELLS:
        // The number of arguments is tested, not the value: a count left out becomes 10, but a
        // typed 0 stays 0.
        CConsoleCommands::AddSpells(sFirst, m_nNumbers > 0 ? nFirst : CCONSOLECOMMANDS_DEFAULT_SPELL_COUNT);
        break;
    case CCONSOLECOMMAND_CHECK_VARIABLE:
        CConsoleCommands::CheckVariable(sFirst, sSecond);
        break;
    case CCONSOLECOMMAND_CREATE_ITEM:
        CConsoleCommands::CreateItem(sFirst, (WORD)(m_nNumbers > 0 ? m_anNumbers[0] : 1),
                                     (WORD)(m_nNumbers > 1 ? m_anNumbers[1] : 0),
                                     (WORD)(m_nNumbers > 2 ? m_anNumbers[2] : 0));
        break;
    case CCONSOLECOMMAND_SET_DEBUG_KEYS:
        // This command's rule accepts any arguments, yet a single number is used, 0 included. With
        // none or several the value is 1.
        CConsoleCommands::SetDebugKeys(m_nNumbers == 1 ? nFirst : 1);
        break;
    case CCONSOLECOMMAND_EXPLORE_AREA:
        CConsoleCommands::ExploreArea();
        break;
    case CCONSOLECOMMAND_MOVE_TO_AREA:
        CConsoleCommands::MoveToArea(sFirst);
        break;
    case CCONSOLECOMMAND_SET_EXPERIENCE:
        CConsoleCommands::SetExperience(nFirst);
        break;
    case CCONSOLECOMMAND_SET_VARIABLE:
        CConsoleCommands::SetVariable(sFirst, sSecond, nFirst);
        break;
    case CCONSOLECOMMAND_START_CHAPTER:
        // -1 asks for the chapter after the current one, so a typed -1 does the same as no
        // argument.
        CConsoleCommands::StartChapter(m_nNumbers > 0 ? nFirst : -1);
        break;
    case CCONSOLECOMMAND_CREATE_QUORL:
        CConsoleCommands::CreateQuorl();
        break;
    case CCONSOLECOMMAND_CREATE_QUORL2:
        CConsoleCommands::CreateQuorl2();
        break;
    default:
        break;
    }
}
