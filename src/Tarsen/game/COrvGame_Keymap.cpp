// The key map: two parallel arrays of 372 entries (the key code and the Ctrl flag), kept in
// ".\\Keymap.ini". Commands 0..52 are read from [Keymap] with their defaults; spells 53..196
// from "Priest Spells" and 197..369 from "Wizard Spells" by the spell's name, without
// defaults. Every entry SetKey changes is written back to its own section, so a spell key
// survives a restart as a command key does; a spell without a key has no line.
#include "Tarsen/game/COrvGame.h"

#include <cstring>

#include "platform/Profile.h"
#include "sarnic/core/SnUtil.h"

namespace {

constexpr LPCSTR KEYMAP_FILE = ".\\Keymap.ini";
constexpr LPCSTR KEYMAP_SECTION_COMMANDS = "Keymap";
constexpr LPCSTR KEYMAP_SECTION_PRIEST = "Priest Spells";
constexpr LPCSTR KEYMAP_SECTION_WIZARD = "Wizard Spells";
// The read buffer holds this many bytes with the terminator; a longer value is cut off there. Only
// an optional prefix and one character are used, so the cut loses nothing that counts.
constexpr int KEYMAP_VALUE_CHARACTERS = 128;
// Must equal the length of the prefix text: it is both the number of characters compared and the
// distance skipped to reach the key character.
constexpr int KEYMAP_PREFIX_CHARACTERS = 5; // "CTRL-"

// One command: the name its line has in the key map file, and the default as that file would spell
// it. An empty default means the command starts without a key.
struct CKeymapCommand {
    LPCSTR pszName;
    LPCSTR pszDefault;
};

// The position in the table is the entry number, so Journal is entry 3. The names are also the
// lookup keys in the file: renaming one makes a player's saved line for it go unread.
const CKeymapCommand s_aKeymapCommands[CORVGAME_KEYMAP_COMMANDS] = {
    {"Inventory", "I"},
    {"Character Record", "R"},
    {"Return to Game", "G"},
    {"Journal", "J"},
    {"Map", "M"},
    {"Spellbook", "S"},
    {"Options", "O"},
    {"Character Arbitration", "C"},
    {"Guard / Protect", ""},
    {"Turn Undead", ""},
    {"Battle Song", ""},
    {"Cast Spell", ""},
    {"Use Item", ""},
    {"Dialog", "D"},
    {"Thieving", ""},
    {"Stealth", ""},
    {"Trap Detection", ""},
    {"Group Stop", ""},
    {"Group Attack", ""},
    {"Special Abilities", "V"},
    {"Equip Melee Weapon", ""},
    {"Equip Range Weapon", ""},
    {"Quick Load", "L"},
    {"Hide Interface", "H"},
    {"Chat Window", "T"},
    {"Location", "X"},
    {"Quick Save", "Q"},
    {"Toggle AI", "A"},
    {"Toggle Interface", "Y"},
    {"Rest", "Z"},
    {"Toggle Portrait HP", "."},
    {"Formation", "F"},
    {"Multiselect 1-2", "7"},
    {"Multiselect 3-4", "8"},
    {"Multiselect 5-6", "9"},
    {"Multiselect 1-3", "0"},
    {"Multiselect 4-6", "-"},
    {"Multiselect All", "="},
    {"Quick Spell Slot1", ""},
    {"Quick Spell Slot2", ""},
    {"Quick Spell Slot3", ""},
    {"Quick Weapon Slot1", ""},
    {"Quick Weapon Slot2", ""},
    {"Quick Weapon Slot3", ""},
    {"Quick Weapon Slot4", ""},
    {"Quick Item Slot1", ""},
    {"Quick Item Slot2", ""},
    {"Quick Item Slot3", ""},
    {"Quick Formation Slot1", ""},
    {"Quick Formation Slot2", ""},
    {"Quick Formation Slot3", ""},
    {"Quick Formation Slot4", ""},
    {"Quick Formation Slot5", ""},
};

// Indexed by the entry number less the number of commands. The declared size must match the names
// listed: one name too many does not compile, while one too few leaves a null pointer at the end
// for GetKeymapName to return. Inserting a name shifts the entry number of those after it, but not
// their lines in the file, which go by name.
const LPCSTR s_aKeymapPriestSpells[CORVGAME_KEYMAP_FIRST_WIZARD - CORVGAME_KEYMAP_COMMANDS] = {
    "SPPR101", "SPPR102", "SPPR103", "SPPR105", "SPPR106", "SPPR107", "SPPR108", "SPPR109", "SPPR110",
    "SPPR111", "SPPR112", "SPPR113", "SPPR114", "SPPR115", "SPPR116", "SPPR117", "SPPR201", "SPPR202",
    "SPPR203", "SPPR204", "SPPR205", "SPPR206", "SPPR207", "SPPR208", "SPPR210", "SPPR211", "SPPR212",
    "SPPR213", "SPPR214", "SPPR215", "SPPR216", "SPPR217", "SPPR218", "SPPR219", "SPPR220", "SPPR221",
    "SPPR222", "SPPR301", "SPPR302", "SPPR303", "SPPR304", "SPPR305", "SPPR306", "SPPR307", "SPPR308",
    "SPPR309", "SPPR310", "SPPR311", "SPPR312", "SPPR313", "SPPR314", "SPPR315", "SPPR316", "SPPR318",
    "SPPR319", "SPPR320", "SPPR322", "SPPR323", "SPPR324", "SPPR325", "SPPR326", "SPPR327", "SPPR328",
    "SPPR401", "SPPR402", "SPPR403", "SPPR404", "SPPR405", "SPPR406", "SPPR407", "SPPR408", "SPPR409",
    "SPPR410", "SPPR411", "SPPR414", "SPPR415", "SPPR416", "SPPR417", "SPPR418", "SPPR420", "SPPR422",
    "SPPR423", "SPPR424", "SPPR425", "SPPR426", "SPPR427", "SPPR428", "SPPR429", "SPPR501", "SPPR502",
    "SPPR503", "SPPR504", "SPPR507", "SPPR508", "SPPR510", "SPPR511", "SPPR512", "SPPR513", "SPPR514",
    "SPPR515", "SPPR516", "SPPR517", "SPPR518", "SPPR519", "SPPR520", "SPPR521", "SPPR522", "SPPR523",
    "SPPR524", "SPPR602", "SPPR605", "SPPR606", "SPPR607", "SPPR608", "SPPR609", "SPPR610", "SPPR611",
    "SPPR612", "SPPR613", "SPPR614", "SPPR615", "SPPR616", "SPPR702", "SPPR704", "SPPR705", "SPPR707",
    "SPPR709", "SPPR712", "SPPR714", "SPPR715", "SPPR716", "SPPR717", "SPPR718", "SPPR719", "SPPR720",
    "SPPR721", "SPPR722", "SPPR723", "SPPR724", "SPPR725", "SPPR726", "SPPR727", "SPPR728", "SPPR729",
};

// Same scheme as the priest table, counted from the first wizard entry: entry 200 is index 3,
// SPWI104.
const LPCSTR s_aKeymapWizardSpells[CORVGAME_KEYMAP_SPELLS_END - CORVGAME_KEYMAP_FIRST_WIZARD] = {
    "SPWI101", "SPWI102", "SPWI103", "SPWI104", "SPWI105", "SPWI107", "SPWI108", "SPWI112", "SPWI113",
    "SPWI114", "SPWI115", "SPWI116", "SPWI117", "SPWI118", "SPWI119", "SPWI120", "SPWI121", "SPWI122",
    "SPWI201", "SPWI203", "SPWI205", "SPWI206", "SPWI207", "SPWI209", "SPWI210", "SPWI211", "SPWI212",
    "SPWI213", "SPWI214", "SPWI215", "SPWI217", "SPWI218", "SPWI219", "SPWI220", "SPWI221", "SPWI222",
    "SPWI223", "SPWI224", "SPWI225", "SPWI226", "SPWI227", "SPWI228", "SPWI302", "SPWI303", "SPWI304",
    "SPWI305", "SPWI306", "SPWI308", "SPWI309", "SPWI310", "SPWI311", "SPWI312", "SPWI313", "SPWI314",
    "SPWI316", "SPWI317", "SPWI318", "SPWI319", "SPWI320", "SPWI321", "SPWI322", "SPWI323", "SPWI401",
    "SPWI402", "SPWI404", "SPWI405", "SPWI406", "SPWI407", "SPWI408", "SPWI410", "SPWI411", "SPWI412",
    "SPWI413", "SPWI414", "SPWI417", "SPWI418", "SPWI419", "SPWI420", "SPWI421", "SPWI422", "SPWI423",
    "SPWI424", "SPWI425", "SPWI426", "SPWI427", "SPWI428", "SPWI501", "SPWI503", "SPWI504", "SPWI505",
    "SPWI507", "SPWI508", "SPWI509", "SPWI510", "SPWI511", "SPWI512", "SPWI513", "SPWI514", "SPWI515",
    "SPWI516", "SPWI517", "SPWI518", "SPWI519", "SPWI520", "SPWI521", "SPWI522", "SPWI523", "SPWI524",
    "SPWI525", "SPWI526", "SPWI601", "SPWI603", "SPWI605", "SPWI606", "SPWI607", "SPWI608", "SPWI609",
    "SPWI610", "SPWI611", "SPWI612", "SPWI613", "SPWI614", "SPWI615", "SPWI616", "SPWI617", "SPWI618",
    "SPWI619", "SPWI620", "SPWI621", "SPWI622", "SPWI623", "SPWI624", "SPWI626", "SPWI627", "SPWI628",
    "SPWI629", "SPWI630", "SPWI702", "SPWI703", "SPWI704", "SPWI705", "SPWI706", "SPWI707", "SPWI708",
    "SPWI709", "SPWI710", "SPWI711", "SPWI712", "SPWI713", "SPWI714", "SPWI715", "SPWI716", "SPWI717",
    "SPWI718", "SPWI719", "SPWI802", "SPWI803", "SPWI804", "SPWI805", "SPWI806", "SPWI807", "SPWI808",
    "SPWI809", "SPWI810", "SPWI902", "SPWI903", "SPWI905", "SPWI906", "SPWI907", "SPWI908", "SPWI909",
    "SPWI910", "SPWI911",

};

// The eleven punctuation keys: the character in the file and the key code it stands for.
const char s_aKeymapPunctuation[] = ";=,-./`[\\]'";
// Parallel to the character string: the index found in one is used in the other, so both must keep
// the same order. The dot is at index 4 and so is 190.
const BYTE s_aKeymapPunctuationCodes[] = {186, 187, 188, 189, 190, 191, 192, 219, 220, 221, 222};
// The 1 taken off is the string's terminator. The escaped backslash counts as one character, which
// gives 11 on both sides.
static_assert(sizeof(s_aKeymapPunctuation) - 1 == sizeof(s_aKeymapPunctuationCodes), "one code per character");

// Returns the index shared by both punctuation tables, not a key code; -1 if the character is not
// in the table.
int FindPunctuation(char c)
{
    for (int i = 0; i < (int)sizeof(s_aKeymapPunctuationCodes); ++i)
        if (s_aKeymapPunctuation[i] == c && c != 0)
            return i;
    return -1;
}

// The reverse search, by key code. It returns the same shared index, or -1 for letters, digits and
// 0.
int FindPunctuationCode(LONG nKey)
{
    for (int i = 0; i < (int)sizeof(s_aKeymapPunctuationCodes); ++i)
        if (s_aKeymapPunctuationCodes[i] == nKey)
            return i;
    return -1;
}

} // namespace

// Picks the table by range and subtracts the range's first entry: 60 becomes priest index 60 - 53
// = 7, SPPR109. A negative entry, or one past the spells, gives an empty string instead of a null
// pointer.
LPCSTR COrvGame::GetKeymapName(int nEntry)
{
    if (nEntry >= 0 && nEntry < CORVGAME_KEYMAP_COMMANDS)
        return s_aKeymapCommands[nEntry].pszName;
    if (nEntry >= CORVGAME_KEYMAP_COMMANDS && nEntry < CORVGAME_KEYMAP_FIRST_WIZARD)
        return s_aKeymapPriestSpells[nEntry - CORVGAME_KEYMAP_COMMANDS];
    if (nEntry >= CORVGAME_KEYMAP_FIRST_WIZARD && nEntry < CORVGAME_KEYMAP_SPELLS_END)
        return s_aKeymapWizardSpells[nEntry - CORVGAME_KEYMAP_FIRST_WIZARD];
    return "";
}

// Does no range check: a negative entry falls under the commands and one past the spells under the
// wizard section. LoadKeymap and SetKey stop before the nameless entries, and both pair this with
// GetKeymapName, so a key is read from the line it was written to.
LPCSTR COrvGame::GetKeymapSection(int nEntry)
{
    if (nEntry < CORVGAME_KEYMAP_COMMANDS)
        return KEYMAP_SECTION_COMMANDS;
    return nEntry < CORVGAME_KEYMAP_FIRST_WIZARD ? KEYMAP_SECTION_PRIEST : KEYMAP_SECTION_WIZARD;
}

// Three kinds of result: a key code, 0 for no key, and -1 for a character that has no code here.
// 'a' and 'A' both give 65, ';' gives 186 and '!' gives -1.
LONG COrvGame::KeyToVirtualKey(char cKey)
{
    if (cKey >= 'a' && cKey <= 'z')
        return cKey - 'a' + 'A';
    if ((cKey >= 'A' && cKey <= 'Z') || (cKey >= '0' && cKey <= '9'))
        return cKey;
    const int nPunctuation = FindPunctuation(cKey);
    if (nPunctuation >= 0)
        return s_aKeymapPunctuationCodes[nPunctuation];
    return cKey == 0 ? 0 : -1;
}

// Letters and digits have codes equal to their characters, so only punctuation needs the table:
// 190 gives the dot. Code 97 is not taken for a lower case 'a' and gives -1. A letter that went
// through KeyToVirtualKey comes back in upper case.
LONG COrvGame::VirtualKeyToKey(LONG nKey)
{
    if ((nKey >= 'A' && nKey <= 'Z') || (nKey >= '0' && nKey <= '9'))
        return nKey;
    const int nPunctuation = FindPunctuationCode(nKey);
    if (nPunctuation >= 0)
        return (unsigned char)s_aKeymapPunctuation[nPunctuation];
    return nKey == 0 ? 0 : -1;
}

void COrvGame::LoadKeymap()
{
    // Both arrays must be cleared first. SetKeyFromString leaves an entry alone when its text is
    // empty, and it sets the Ctrl flag but never clears it, so bindings from an earlier load would
    // otherwise remain.
    memset(m_aKeymap, 0, sizeof(m_aKeymap));
    memset(m_aKeymapCtrl, 0, sizeof(m_aKeymapCtrl));
    char szValue[KEYMAP_VALUE_CHARACTERS];
    for (int i = 0; i < CORVGAME_KEYMAP_SIZE; ++i) {
        // Entries 370 and 371 have no name and read no key.
        if (i >= CORVGAME_KEYMAP_SPELLS_END)
            break;
        // The default applies only when the file has no line for the command. A line with nothing
        // after the equals sign reads as empty, so a command the player cleared stays cleared.
        const LPCSTR pszDefault = i < CORVGAME_KEYMAP_COMMANDS ? s_aKeymapCommands[i].pszDefault : "";
        GetPrivateProfileStringA(GetKeymapSection(i), GetKeymapName(i), pszDefault, szValue, sizeof(szValue),
                                 KEYMAP_FILE);
        SetKeyFromString(szValue, i);
    }
}

// Parses an optional Ctrl prefix and then a single character; whatever follows is ignored.
// "Ctrl-m" sets the flag and stores 77, the code of 'M'. Empty text changes nothing.
void COrvGame::SetKeyFromString(const CString& sText, int nEntry)
{
    if (nEntry < 0 || nEntry >= CORVGAME_KEYMAP_SIZE || sText.IsEmpty())
        return;
    LPCSTR pszText = sText.GetString();
    // Just these three spellings count. With another mix, such as "cTRL-m", the text is taken as
    // the plain key 'C'. Text shorter than the prefix fails the comparison, so the pointer never
    // moves past its end.
    if (strncmp(pszText, "CTRL-", KEYMAP_PREFIX_CHARACTERS) == 0 ||
        strncmp(pszText, "ctrl-", KEYMAP_PREFIX_CHARACTERS) == 0 ||
        strncmp(pszText, "Ctrl-", KEYMAP_PREFIX_CHARACTERS) == 0) {
        pszText += KEYMAP_PREFIX_CHARACTERS;
        m_aKeymapCtrl[nEntry] = 1;
    }
    // After a bare "CTRL-" this is the terminator, and the entry gets key 0 with the Ctrl flag
    // set. SetKey writes that same text for this state, so it survives a reload.
    const char c = pszText[0];
    BYTE nKey = (BYTE)c;
    if (c >= 'a' && c <= 'z')
        nKey = (BYTE)(c - 'a' + 'A');
    else if (FindPunctuation(c) >= 0)
        nKey = s_aKeymapPunctuationCodes[FindPunctuation(c)];
    m_aKeymap[nEntry] = nKey;
}

// Updates the arrays and the file in one call. SetKey(3, 190, 1) stores dot with Ctrl for Journal
// and writes "CTRL-." under [Keymap].
void COrvGame::SetKey(int nEntry, BYTE nKey, BYTE bCtrl)
{
    if (nEntry < 0 || nEntry >= CORVGAME_KEYMAP_SIZE)
        return;
    m_aKeymap[nEntry] = nKey;
    m_aKeymapCtrl[nEntry] = bCtrl;
    // The last two entries are kept in memory only: they have no name to write a line under.
    if (nEntry >= CORVGAME_KEYMAP_SPELLS_END)
        return;
    const int nPunctuation = FindPunctuationCode(nKey);
    // Turns the key code back into the character SetKeyFromString expects, so 186 is written as a
    // semicolon. Letters and digits need no lookup.
    const char c = nPunctuation >= 0 ? s_aKeymapPunctuation[nPunctuation] : (char)nKey;
    CString sValue;
    if (c != 0)
        sValue.Format("%s%c", bCtrl != 0 ? "CTRL-" : "", c);
    else
        sValue = bCtrl != 0 ? "CTRL-" : "";
    // A spell without a key has no line: the key map screen's Done sets all 372 entries, and
    // 317 empty spell lines would bury the commands in the file. A spell key the player clears
    // loses its line, so that it does not come back at the next start.
    const BOOL bNoSpellKey = nEntry >= CORVGAME_KEYMAP_COMMANDS && sValue.IsEmpty();
    // A null value deletes the line, while an empty string keeps the line with no value. Commands
    // need the empty line: if it were deleted, LoadKeymap would fall back to the default and the
    // cleared key would return.
    WritePrivateProfileStringA(GetKeymapSection(nEntry), GetKeymapName(nEntry), bNoSpellKey ? nullptr : sValue.GetString(),
                               KEYMAP_FILE);
}

// Reads the built-in table only, not the file or the current keys. Toggle Portrait HP gives 190;
// spells and commands with an empty default give 0.
BYTE COrvGame::GetDefaultKey(int nEntry) const
{
    SN_ASSERT(nEntry >= 0 && nEntry < CORVGAME_KEYMAP_SIZE, "index >= 0 && index < CORVGAME_KEYMAP_SIZE");
    if (nEntry >= CORVGAME_KEYMAP_COMMANDS)
        return 0;
    const LONG nKey = KeyToVirtualKey(s_aKeymapCommands[nEntry].pszDefault[0]);
    // The -1 for an unknown character does not fit a BYTE and becomes 255, which is distinct from
    // 0, no key. The defaults now in the table all have a code.
    return nKey == -1 ? 255 : (BYTE)nKey;
}
