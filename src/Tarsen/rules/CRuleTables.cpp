// Loading: the 2DA tables and the id lists in the game's order; nothing is conditional,
// both random-treasure tables and every class table load whatever the game's mode. The
// tables are read only after the constructor, so the look-ups take no lock.
// Keys: races, classes with their kits and alignments, as the tables name their rows.
#include "Tarsen/rules/CRuleTables.h"

#include "Tarsen/creatures/CGameSprite.h"
#include "Tarsen/scripts/CAIObjectType.h"
#include "sarnic/core/SnUtil.h"

namespace {

// Turns the numeric codes of a creature (race, subrace, class, kit bits, alignment, reputation)
// into row keys, and reads the rule tables with them. The constructor walks a constant list and
// fills two member arrays, which the look-ups below only read. Kit questions go through one
// constant list of kits: a kit word is first masked to the class's own bits, then matched whole.
// Alignment look-ups split one byte into two nibbles, and the resulting key leads into a table
// cell. Codes outside the known ranges yield an empty key, 0 or FALSE, in some cases with a
// report.
struct CTableName {
    LPCSTR pszName;
    // Chooses the array that nIndex counts in: TRUE for m_aIds, FALSE for m_aTables. The two
    // enumerations both start at 0, so an index means nothing without this flag.
    BOOL bIds;
    int nIndex;
    // Handed on to SetResRef for an id list; the constructor does not read it for a 2DA table.
    BOOL bArray;
};

// The position of a row sets only when it loads, and nIndex sets where it lands. "NoDecode" is the
// fourth row yet fills m_aIds[0], and "Feats", the fifth, fills m_aTables[3]. Rows can therefore
// move without touching the enumerations, but a new enumerator needs a row here.
const CTableName s_aLoadOrder[] = {
    {"RModCHR", FALSE, CRuleTables::TABLE_RMODCHR, FALSE},
    {"RModRep", FALSE, CRuleTables::TABLE_RMODREP, FALSE},
    {"Reputati", FALSE, CRuleTables::TABLE_REPUTATI, FALSE},
    {"NoDecode", TRUE, CRuleTables::IDS_NODECODE, FALSE},
    {"Feats", FALSE, CRuleTables::TABLE_FEATS, FALSE},
    {"Skills", FALSE, CRuleTables::TABLE_SKILLS, FALSE},
    {"SKillRac", FALSE, CRuleTables::TABLE_SKILLRAC, FALSE},
    {"SkillDex", FALSE, CRuleTables::TABLE_SKILLDEX, FALSE},
    {"SkillBrd", FALSE, CRuleTables::TABLE_SKILLBRD, FALSE},
    {"SkillRng", FALSE, CRuleTables::TABLE_SKILLRNG, FALSE},
    {"AbRaceRq", FALSE, CRuleTables::TABLE_ABRACERQ, FALSE},
    {"AbRaceAd", FALSE, CRuleTables::TABLE_ABRACEAD, FALSE},
    {"AbClasRq", FALSE, CRuleTables::TABLE_ABCLASRQ, FALSE},
    {"MoncRate", FALSE, CRuleTables::TABLE_MONCRATE, FALSE},
    {"SavePrs", FALSE, CRuleTables::TABLE_SAVEPRS, FALSE},
    {"SaveWar", FALSE, CRuleTables::TABLE_SAVEWAR, FALSE},
    {"SaveWiz", FALSE, CRuleTables::TABLE_SAVEWIZ, FALSE},
    {"SaveRog", FALSE, CRuleTables::TABLE_SAVEROG, FALSE},
    {"SaveBrd", FALSE, CRuleTables::TABLE_SAVEBRD, FALSE},
    {"SaveMONK", FALSE, CRuleTables::TABLE_SAVEMONK, FALSE},
    {"SaveRace", FALSE, CRuleTables::TABLE_SAVERACE, FALSE},
    {"HPWar", FALSE, CRuleTables::TABLE_HPWAR, FALSE},
    {"HPWiz", FALSE, CRuleTables::TABLE_HPWIZ, FALSE},
    {"HPPrs", FALSE, CRuleTables::TABLE_HPPRS, FALSE},
    {"HPRog", FALSE, CRuleTables::TABLE_HPROG, FALSE},
    {"HPBarb", FALSE, CRuleTables::TABLE_HPBARB, FALSE},
    {"HPMONK", FALSE, CRuleTables::TABLE_HPMONK, FALSE},
    {"StrtGold", FALSE, CRuleTables::TABLE_STRTGOLD, FALSE},
    {"StrtXP", FALSE, CRuleTables::TABLE_STRTXP, FALSE},
    {"THAC0", FALSE, CRuleTables::TABLE_THAC0, FALSE},
    {"MxSplBon", FALSE, CRuleTables::TABLE_MXSPLBON, FALSE},
    {"MxSplBrd", FALSE, CRuleTables::TABLE_MXSPLBRD, FALSE},
    {"MxSplClr", FALSE, CRuleTables::TABLE_MXSPLCLR, FALSE},
    {"MxSplDrd", FALSE, CRuleTables::TABLE_MXSPLDRD, FALSE},
    {"MxSplPal", FALSE, CRuleTables::TABLE_MXSPLPAL, FALSE},
    {"MxSplRgr", FALSE, CRuleTables::TABLE_MXSPLRGR, FALSE},
    {"MxSplSor", FALSE, CRuleTables::TABLE_MXSPLSOR, FALSE},
    {"MxSplWiz", FALSE, CRuleTables::TABLE_MXSPLWIZ, FALSE},
    {"SplSrcKn", FALSE, CRuleTables::TABLE_SPLSRCKN, FALSE},
    {"SplBrdKn", FALSE, CRuleTables::TABLE_SPLBRDKN, FALSE},
    {"MxDrdShp", FALSE, CRuleTables::TABLE_MXDRDSHP, FALSE},
    {"Backstab", FALSE, CRuleTables::TABLE_BACKSTAB, FALSE},
    {"XPLevel", FALSE, CRuleTables::TABLE_XPLEVEL, FALSE},
    {"LayHands", FALSE, CRuleTables::TABLE_LAYHANDS, FALSE},
    {"Instant", TRUE, CRuleTables::IDS_INSTANT, TRUE},
    {"MSummo1", FALSE, CRuleTables::TABLE_MSUMMO1, FALSE},
    {"MSummo2", FALSE, CRuleTables::TABLE_MSUMMO2, FALSE},
    {"MSummo3", FALSE, CRuleTables::TABLE_MSUMMO3, FALSE},
    {"MSummo4", FALSE, CRuleTables::TABLE_MSUMMO4, FALSE},
    {"MSummo5", FALSE, CRuleTables::TABLE_MSUMMO5, FALSE},
    {"MSummo6", FALSE, CRuleTables::TABLE_MSUMMO6, FALSE},
    {"MSummoM", FALSE, CRuleTables::TABLE_MSUMMOM, FALSE},
    {"MSummo7", FALSE, CRuleTables::TABLE_MSUMMO7, FALSE},
    {"ASummo1", FALSE, CRuleTables::TABLE_ASUMMO1, FALSE},
    {"ASummo2", FALSE, CRuleTables::TABLE_ASUMMO2, FALSE},
    {"ASummo3", FALSE, CRuleTables::TABLE_ASUMMO3, FALSE},
    {"SMonste", FALSE, CRuleTables::TABLE_SMONSTE, FALSE},
    {"DSMonst", FALSE, CRuleTables::TABLE_DSMONST, FALSE},
    {"Shades", FALSE, CRuleTables::TABLE_SHADES, FALSE},
    {"ADead", FALSE, CRuleTables::TABLE_ADEAD, FALSE},
    {"ADeadL", FALSE, CRuleTables::TABLE_ADEADL, FALSE},
    {"GInsect", FALSE, CRuleTables::TABLE_GINSECT, FALSE},
    {"CDoom", FALSE, CRuleTables::TABLE_CDOOM, FALSE},
    {"CFElemW", FALSE, CRuleTables::TABLE_CFELEMW, FALSE},
    {"CEElemW", FALSE, CRuleTables::TABLE_CEELEMW, FALSE},
    {"CEElemM", FALSE, CRuleTables::TABLE_CEELEMM, FALSE},
    {"CWElemW", FALSE, CRuleTables::TABLE_CWELEMW, FALSE},
    {"CFElemP", FALSE, CRuleTables::TABLE_CFELEMP, FALSE},
    {"CEElemP", FALSE, CRuleTables::TABLE_CEELEMP, FALSE},
    {"SShadow", FALSE, CRuleTables::TABLE_SSHADOW, FALSE},
    {"IStalke", FALSE, CRuleTables::TABLE_ISTALKE, FALSE},
    {"SLizard", FALSE, CRuleTables::TABLE_SLIZARD, FALSE},
    {"STrolls", FALSE, CRuleTables::TABLE_STROLLS, FALSE},
    {"STRMOD", FALSE, CRuleTables::TABLE_STRMOD, FALSE},
    {"INTOXMOD", FALSE, CRuleTables::TABLE_INTOXMOD, FALSE},
    {"FATIGMOD", FALSE, CRuleTables::TABLE_FATIGMOD, FALSE},
    {"EFFTEXT", FALSE, CRuleTables::TABLE_EFFTEXT, FALSE},
    {"SPELLS", FALSE, CRuleTables::TABLE_SPELLS, FALSE},
    {"TOOLTIP", FALSE, CRuleTables::TABLE_TOOLTIP, FALSE},
    {"STARTARE", FALSE, CRuleTables::TABLE_STARTARE, FALSE},
    {"STARTPOS", FALSE, CRuleTables::TABLE_STARTPOS, FALSE},
    {"SPRKLCLR", FALSE, CRuleTables::TABLE_SPRKLCLR, FALSE},
    {"YEARS", FALSE, CRuleTables::TABLE_YEARS, FALSE},
    {"MONTHS", FALSE, CRuleTables::TABLE_MONTHS, FALSE},
    {"PDIALOG", FALSE, CRuleTables::TABLE_PDIALOG, FALSE},
    {"CHARSND", FALSE, CRuleTables::TABLE_CHARSND, FALSE},
    {"RT_NORM", FALSE, CRuleTables::TABLE_RT_NORM, FALSE},
    {"RT_STRM", FALSE, CRuleTables::TABLE_RT_STRM, FALSE},
    {"INTMOD", FALSE, CRuleTables::TABLE_INTMOD, FALSE},
    {"DONARUMR", FALSE, CRuleTables::TABLE_DONARUMR, FALSE},
    {"CLASWEAP", FALSE, CRuleTables::TABLE_CLASWEAP, FALSE},
    {"AREALINK", FALSE, CRuleTables::TABLE_AREALINK, FALSE},
    {"CACHVALD", FALSE, CRuleTables::TABLE_CACHVALD, FALSE},
    {"ScrpDesc", FALSE, CRuleTables::TABLE_SCRPDESC, FALSE},
    {"StatDesc", FALSE, CRuleTables::TABLE_STATDESC, FALSE},
    {"MastArea", FALSE, CRuleTables::TABLE_MASTAREA, FALSE},
    {"MoviDesc", FALSE, CRuleTables::TABLE_MOVIDESC, FALSE},
    {"SpelDesc", FALSE, CRuleTables::TABLE_SPELDESC, FALSE},
    {"Alignmnt", FALSE, CRuleTables::TABLE_ALIGNMNT, FALSE},
    {"REPMODST", FALSE, CRuleTables::TABLE_REPMODST, FALSE},
    {"repstart", FALSE, CRuleTables::TABLE_REPSTART, FALSE},
    {"WSPECIAL", FALSE, CRuleTables::TABLE_WSPECIAL, FALSE},
    {"WSPATCK", FALSE, CRuleTables::TABLE_WSPATCK, FALSE},
    {"Lore", FALSE, CRuleTables::TABLE_LORE, FALSE},
    {"CHRMODST", FALSE, CRuleTables::TABLE_CHRMODST, FALSE},
    {"RaisDead", FALSE, CRuleTables::TABLE_RAISDEAD, FALSE},
    {"HAPPY", FALSE, CRuleTables::TABLE_HAPPY, FALSE},
    {"RepTxt", FALSE, CRuleTables::TABLE_REPTXT, FALSE},
    {"IntoxCON", FALSE, CRuleTables::TABLE_INTOXCON, FALSE},
    {"CSOUND", FALSE, CRuleTables::TABLE_CSOUND, FALSE},
    {"itemexcl", FALSE, CRuleTables::TABLE_ITEMEXCL, FALSE},
    {"FeatClas", FALSE, CRuleTables::TABLE_FEATCLAS, FALSE},
    {"FeatLvl", FALSE, CRuleTables::TABLE_FEATLVL, FALSE},
    {"SkilCost", FALSE, CRuleTables::TABLE_SKILCOST, FALSE},
    {"SkillPts", FALSE, CRuleTables::TABLE_SKILLPTS, FALSE},
    {"SNDCHANN", FALSE, CRuleTables::TABLE_SNDCHANN, FALSE},
    {"REVERB", FALSE, CRuleTables::TABLE_REVERB, FALSE},
    {"EAXENVIR", TRUE, CRuleTables::IDS_EAXENVIR, FALSE},
    {"CHARSTR", FALSE, CRuleTables::TABLE_CHARSTR, FALSE},
    {"TRACKING", FALSE, CRuleTables::TABLE_TRACKING, FALSE},
    {"KitList", FALSE, CRuleTables::TABLE_KITLIST, FALSE},
    {"SRTable", FALSE, CRuleTables::TABLE_SRTABLE, FALSE},
    {"SRList", FALSE, CRuleTables::TABLE_SRLIST, FALSE},
    {"RaceRsMd", FALSE, CRuleTables::TABLE_RACERSMD, FALSE},
    {"RaceSpAb", FALSE, CRuleTables::TABLE_RACESPAB, FALSE},
    {"EncMod", FALSE, CRuleTables::TABLE_ENCMOD, FALSE},
    {"ClssRsMd", FALSE, CRuleTables::TABLE_CLSSRSMD, FALSE},
    {"QSLOTS", FALSE, CRuleTables::TABLE_QSLOTS, FALSE},
    {"SPONCAST", FALSE, CRuleTables::TABLE_SPONCAST, FALSE},
    {"CLABFI05", FALSE, CRuleTables::TABLE_CLABFI05, FALSE},
    {"CLABBA01", FALSE, CRuleTables::TABLE_CLABBA01, FALSE},
    {"CLABPR01", FALSE, CRuleTables::TABLE_CLABPR01, FALSE},
    {"CLABCL01", FALSE, CRuleTables::TABLE_CLABCL01, FALSE},
    {"CLABCL02", FALSE, CRuleTables::TABLE_CLABCL02, FALSE},
    {"CLABCL03", FALSE, CRuleTables::TABLE_CLABCL03, FALSE},
    {"CLABCL04", FALSE, CRuleTables::TABLE_CLABCL04, FALSE},
    {"CLABCL05", FALSE, CRuleTables::TABLE_CLABCL05, FALSE},
    {"CLABCL06", FALSE, CRuleTables::TABLE_CLABCL06, FALSE},
    {"CLABCL07", FALSE, CRuleTables::TABLE_CLABCL07, FALSE},
    {"CLABCL08", FALSE, CRuleTables::TABLE_CLABCL08, FALSE},
    {"CLABCL09", FALSE, CRuleTables::TABLE_CLABCL09, FALSE},
    {"CLABDR01", FALSE, CRuleTables::TABLE_CLABDR01, FALSE},
    {"CLABFI01", FALSE, CRuleTables::TABLE_CLABFI01, FALSE},
    {"CLABMO01", FALSE, CRuleTables::TABLE_CLABMO01, FALSE},
    {"CLABPA01", FALSE, CRuleTables::TABLE_CLABPA01, FALSE},
    {"CLABRN01", FALSE, CRuleTables::TABLE_CLABRN01, FALSE},
    {"CLABTH01", FALSE, CRuleTables::TABLE_CLABTH01, FALSE},
    {"CLABSR01", FALSE, CRuleTables::TABLE_CLABSR01, FALSE},
    {"CLABMA01", FALSE, CRuleTables::TABLE_CLABMA01, FALSE},
    {"SplAutoP", FALSE, CRuleTables::TABLE_SPLAUTOP, FALSE},
    {"LoadHint", FALSE, CRuleTables::TABLE_LOADHINT, FALSE},
    {"BAATFGT", FALSE, CRuleTables::TABLE_BAATFGT, FALSE},
    {"BAATNFG", FALSE, CRuleTables::TABLE_BAATNFG, FALSE},
    {"BAATMAG", FALSE, CRuleTables::TABLE_BAATMAG, FALSE},
    {"BAATMKU", FALSE, CRuleTables::TABLE_BAATMKU, FALSE},
    {"DLGINST", TRUE, CRuleTables::IDS_DLGINST, TRUE},
    {"SCRINST", TRUE, CRuleTables::IDS_SCRINST, TRUE},
    {"CREHIDEM", FALSE, CRuleTables::TABLE_CREHIDEM, FALSE},
    {"CRELIGHT", FALSE, CRuleTables::TABLE_CRELIGHT, FALSE},
    {"ITEMTEXT", FALSE, CRuleTables::TABLE_ITEMTEXT, FALSE},
    {"ITEMABIL", FALSE, CRuleTables::TABLE_ITEMABIL, FALSE},
    {"TRAPSAVE", FALSE, CRuleTables::TABLE_TRAPSAVE, FALSE},
    {"AREALOAD", FALSE, CRuleTables::TABLE_AREALOAD, FALSE},
    {"Help01", FALSE, CRuleTables::TABLE_HELP01, FALSE},
    {"Help02", FALSE, CRuleTables::TABLE_HELP02, FALSE},
    {"Help03", FALSE, CRuleTables::TABLE_HELP03, FALSE},
    {"Help04", FALSE, CRuleTables::TABLE_HELP04, FALSE},
    {"SVTRIOBJ", TRUE, CRuleTables::IDS_SVTRIOBJ, FALSE},
};

// Stops the build when an enumerator is added without a row or a row without an enumerator. It
// compares totals only, so one index listed twice while another is left out would still pass. The
// casts are there because the two counts belong to different enumeration types.
static_assert(sizeof(s_aLoadOrder) / sizeof(s_aLoadOrder[0]) == (int)CRuleTables::TABLE_COUNT + (int)CRuleTables::IDS_COUNT);

// One kit of one class. Each entry has a bit of its own, from 0x1 to 0x800000, and no two classes
// share one, so a single kit word has room for the bits of every class listed.
struct CKit {
    BYTE nClass;
    DWORD dwBit;
    // Counts from 1 within the class, which leaves 0 free to mean no kit. It is not always in bit
    // order: for class 7, bit 0x2 is kit 3 and bit 0x4 is kit 2.
    BYTE nKit;
    LPCSTR pszKey;
};

// Searched from the front by (class, bit) and by (class, number). Both pairs are unique here and
// have to stay so, because the searches stop at the first match. A bit added here must also be
// added to the class's mask in KitField, or FindKit will never see it.
const CKit s_aKits[] = {
    {7, 0x1, 1, "PALADIN_SORVEL"},       {7, 0x2, 3, "PALADIN_TORVAN"},      {7, 0x4, 2, "PALADIN_ALUVEN"},
    {6, 0x8, 1, "MONK_GREY_CIRCLE"},     {6, 0x10, 2, "MONK_IRON_VEIL"},     {6, 0x20, 3, "MONK_SILENT_TIDE"},
    {11, 0x40, 1, "WIZARD_ABJURER"},     {11, 0x80, 2, "WIZARD_CONJURER"},   {11, 0x100, 3, "WIZARD_DIVINER"},
    {11, 0x200, 4, "WIZARD_ENCHANTER"},  {11, 0x400, 6, "WIZARD_ILLUSIONIST"}, {11, 0x800, 5, "WIZARD_EVOKER"},
    {11, 0x1000, 7, "WIZARD_NECROMANCER"}, {11, 0x2000, 8, "WIZARD_TRANSMUTER"}, {11, 0x4000, 9, "WIZARD"},
    {3, 0x8000, 1, "CLERIC_SORVEL"},     {3, 0x10000, 2, "CLERIC_KESSARIN"}, {3, 0x20000, 3, "CLERIC_MIRETH"},
    {3, 0x40000, 4, "CLERIC_TORVAN"},    {3, 0x80000, 5, "CLERIC_PELLIS"},   {3, 0x100000, 6, "CLERIC_GARROK"},
    {3, 0x200000, 7, "CLERIC_VOSKAR"},   {3, 0x400000, 8, "CLERIC_NIELLO"},  {3, 0x800000, 9, "CLERIC_BRUNDT"},
};

// Indexed by class minus 1, so class 1 is "BARBARIAN" and class 11 is "WIZARD". The order is fixed
// by the class numbers, and CAIOBJECT_CLASS_MAX, the bound used in GetClassString, must not exceed
// these 11 entries.
const LPCSTR s_aClassKeys[] = {"BARBARIAN", "BARD",    "CLERIC", "DRUID",    "FIGHTER", "MONK",
                               "PALADIN",   "RANGER",  "ROGUE",  "SORCERER", "WIZARD"};

// The row is the race minus 1 and the column the subrace, where column 0 is the race itself and is
// filled in every row. A nullptr marks a subrace the race does not have, so it must be tested
// before it is turned into a CString.
const LPCSTR s_aRaceKeys[7][3] = {
    {"HUMAN", "HUMAN_AASIMAR", "HUMAN_TIEFLING"},  {"ELF", "ELF_DROW", "ELF_WILD"},
    {"HALF_ELF", nullptr, nullptr},                {"DWARF", "DWARF_GOLD", "DWARF_GRAY"},
    {"HALFLING", "HALFLING_STRONGHEART", "HALFLING_GHOSTWISE"}, {"GNOME", "GNOME_DEEP", nullptr},
    {"HALF_ORC", nullptr, nullptr},
};

// The kit field of the classes whose kits have row keys; 0 for the others.
DWORD KitField(BYTE nClass)
{
    // Each mask is the sum of that class's bits in s_aKits: 0x8 + 0x10 + 0x20 gives 0x38 for class
    // 6, and the nine bits from 0x8000 to 0x800000 give 0xFF8000 for class 3.
    switch (nClass) {
    case 3:
        return 0xFF8000;
    case 6:
        return 0x38;
    case 7:
        return 0x7;
    case 11:
        return 0x7FC0;
    default:
        return 0;
    }
}

// The kit entry whose bit alone is set in the class's field; null otherwise.
const CKit* FindKit(BYTE nClass, DWORD dwKit)
{
    // Masking drops bits that belong to other classes: for class 7, 0x8001 becomes 0x1 and finds
    // "PALADIN_SORVEL". The comparison below is for equality, so two kits of one class, such as
    // 0x3 for class 7, match nothing.
    DWORD dwMasked = dwKit & KitField(nClass);
    for (const CKit& kit : s_aKits)
        if (kit.nClass == nClass && kit.dwBit == dwMasked)
            return &kit;
    // Also reached when the masked value is 0, since no entry has a zero bit. That covers a
    // character without a kit and every class for which KitField gives 0.
    return nullptr;
}

} // namespace

// These texts are data, not labels: VALUE, for instance, is handed to GetInt as a key in
// GetStartingReputation. Changing a text changes which cell is looked for, while renaming the
// constant does not.
const CString CRuleTables::VALUE = "VALUE";
const CString CRuleTables::SIDES = "SIDES";
const CString CRuleTables::ROLLS = "ROLLS";
const CString CRuleTables::MODIFIER = "MODIFIER";
const CString CRuleTables::MULTIPLIER = "MULTIPLIER";
const CString CRuleTables::BONUS_PER_LEVEL = "BONUS_PER_LEVEL";
const CString CRuleTables::FORTITUDE = "FORTITUDE";
const CString CRuleTables::REFLEX = "REFLEX";
const CString CRuleTables::WILL = "WILL";
const CString CRuleTables::START_AREA = "START_AREA";
const CString CRuleTables::START_XPOS = "START_XPOS";
const CString CRuleTables::START_YPOS = "START_YPOS";
const CString CRuleTables::START_ROT = "START_ROT";
// The text has a leading underscore that the constant's name lacks.
const CString CRuleTables::EXPANSION = "_EXPANSION";
const CString CRuleTables::TITLE = "TITLE";
const CString CRuleTables::DESCRIPTION = "DESCRIPTION";
const CString CRuleTables::CUSTOM = "CUSTOM";
const CString CRuleTables::ENCUMBRANCE_MOD_PERCENT = "ENCUMBRANCE_MOD_PERCENT";
const CString CRuleTables::MIN_STR = "MIN_STR";
const CString CRuleTables::MAX_STR = "MAX_STR";
const CString CRuleTables::MOD_STR = "MOD_STR";
const CString CRuleTables::MIN_DEX = "MIN_DEX";
const CString CRuleTables::MAX_DEX = "MAX_DEX";
const CString CRuleTables::MOD_DEX = "MOD_DEX";
const CString CRuleTables::MIN_CON = "MIN_CON";
const CString CRuleTables::MAX_CON = "MAX_CON";
const CString CRuleTables::MOD_CON = "MOD_CON";
const CString CRuleTables::MIN_INT = "MIN_INT";
const CString CRuleTables::MAX_INT = "MAX_INT";
const CString CRuleTables::MOD_INT = "MOD_INT";
const CString CRuleTables::MIN_WIS = "MIN_WIS";
const CString CRuleTables::MAX_WIS = "MAX_WIS";
const CString CRuleTables::MOD_WIS = "MOD_WIS";
const CString CRuleTables::MIN_CHR = "MIN_CHR";
const CString CRuleTables::MAX_CHR = "MAX_CHR";
const CString CRuleTables::MOD_CHR = "MOD_CHR";
const CString CRuleTables::FIRE = "FIRE";
const CString CRuleTables::COLD = "COLD";
const CString CRuleTables::ELEC = "ELEC";
const CString CRuleTables::ACID = "ACID";
const CString CRuleTables::SPELL = "SPELL";
const CString CRuleTables::MAGIC_FIRE = "MAGIC_FIRE";
const CString CRuleTables::MAGIC_COLD = "MAGIC_COLD";
const CString CRuleTables::SLASHING = "SLASHING";
const CString CRuleTables::BLUDGEONING = "BLUDGEONING";
const CString CRuleTables::PIERCING = "PIERCING";
const CString CRuleTables::SPECIAL_ABILITIES_FILE = "SPECIAL_ABILITIES_FILE";
const CString CRuleTables::STRREF = "STRREF";
const CString CRuleTables::POST_DIALOG_FILE = "POST_DIALOG_FILE";
const CString CRuleTables::JOIN_DIALOG_FILE = "JOIN_DIALOG_FILE";
const CString CRuleTables::DAYS = "DAYS";
const CString CRuleTables::NAME = "NAME";
const CString CRuleTables::STARTTIME = "STARTTIME";
const CString CRuleTables::STARTYEAR = "STARTYEAR";
const CString CRuleTables::NORMALDAYMONTHFORMAT = "NORMALDAYMONTHFORMAT";
const CString CRuleTables::SPECIALDAYMONTHFORMAT = "SPECIALDAYMONTHFORMAT";
const CString CRuleTables::LISTSPLL = "LISTSPLL";
const CString CRuleTables::LISTDOMN = "LISTDOMN";
const CString CRuleTables::LISTINNT = "LISTINNT";
const CString CRuleTables::LISTSONG = "LISTSONG";
const CString CRuleTables::LISTSHAP = "LISTSHAP";
const CString CRuleTables::SPWI110 = "SPWI110";
const CString CRuleTables::FIGHTER = "FIGHTER";
// For the TOKEN_ constants the prefix is only part of the C++ name; the text itself goes without
// it.
const CString CRuleTables::TOKEN_MAGESCHOOL = "MAGESCHOOL";
const CString CRuleTables::TOKEN_FIGHTERTYPE = "FIGHTERTYPE";
const CString CRuleTables::TOKEN_CLASS = "CLASS";
const CString CRuleTables::TOKEN_LEVEL = "LEVEL";
const CString CRuleTables::TOKEN_EXPERIENCE = "EXPERIENCE";
const CString CRuleTables::TOKEN_XPPENALTY = "XPPENALTY";
const CString CRuleTables::TOKEN_CASTSPELL = "CASTSPELL";
// Lower case, unlike the other token names.
const CString CRuleTables::TOKEN_SCRIPT = "script";
const CString CRuleTables::NO_DROP = "no_drop";
// Eight characters: positions 0, 1 and 2 differ, and positions 3 to 7 all hold v.
const CString CRuleTables::GRADES = "lmrvvvvv";

// Each row goes to exactly one of the two arrays, chosen by bIds. The members are already
// constructed, and so empty, when this body starts.
CRuleTables::CRuleTables()
{
    for (const CTableName& table : s_aLoadOrder) {
        if (table.bIds)
            m_aIds[table.nIndex].SetResRef(CResRef(table.pszName), table.bArray);
        else
            m_aTables[table.nIndex].Load(CResRef(table.pszName));
    }
}

// The tables and id lists go with the object, so a reference obtained from GetTable or GetIds must
// not be kept beyond it.
CRuleTables::~CRuleTables() = default;

// Plain decimal without padding: 7 gives "7" and -1 gives "-1".
CString CRuleTables::FormatKey(int n)
{
    CString s;
    s.Format("%d", n);
    return s;
}

// Race 2 with subrace 1 reads row 1, column 1 and gives "ELF_DROW". Race 3 with subrace 1 hits a
// nullptr, is reported and gives an empty string.
CString CRuleTables::GetRaceString(BYTE nRace, BYTE nSubRace) const
{
    // An unknown race is answered silently, while a bad subrace is reported. This test must come
    // first, because race 0 would index row -1 in the next one.
    if (nRace < 1 || nRace > 7)
        return CString();
    // Races and subraces come from creature files: one the tables cannot hold is reported
    // and has no key.
    if (nSubRace > 2 || s_aRaceKeys[nRace - 1][nSubRace] == nullptr) {
        SnReport(__LINE__, __FILE__, "GetRaceString: a subrace the race does not have");
        return CString();
    }
    return s_aRaceKeys[nRace - 1][nSubRace];
}

// Makes the same test as GetRaceString but never reports, so it suits asking about a pair that may
// well not exist. The order of the conditions matters: the range checks must fail before the array
// is indexed. Race 6 has subrace 1 but not 2.
BOOL CRuleTables::IsValidSubrace(BYTE nRace, BYTE nSubRace) const
{
    return nRace >= 1 && nRace <= 7 && nSubRace <= 2 && s_aRaceKeys[nRace - 1][nSubRace] != nullptr;
}

// A recognised kit replaces the class key rather than adding to it. Class 3 with 0x8000 gives
// "CLERIC_SORVEL", and with no kit bit, or with two, it gives "CLERIC". For class 11, bit 0x4000
// gives "WIZARD", the same text as no kit at all.
CString CRuleTables::GetClassString(BYTE nClass, DWORD dwKit) const
{
    // Keeps the index into s_aClassKeys in range; class 0 would otherwise read before the array.
    if (nClass < 1 || nClass > CAIOBJECT_CLASS_MAX)
        return CString();
    if (const CKit* pKit = FindKit(nClass, dwKit))
        return pKit->pszKey;
    return s_aClassKeys[nClass - 1];
}

// The opposite of GetKitMask: class 7 with 0x2 gives 3, and GetKitMask(7, 3) gives 0x2 back. Bits
// of other classes are lost on the round trip, because FindKit masks them away.
BYTE CRuleTables::GetKitIndex(BYTE nClass, DWORD dwKit) const
{
    const CKit* pKit = FindKit(nClass, dwKit);
    return pKit != nullptr ? pKit->nKit : 0;
}

// Returns one bit, not the class's whole field. Kit 0 and unknown pairs give 0, as no entry is
// numbered 0.
DWORD CRuleTables::GetKitMask(BYTE nClass, BYTE nKit) const
{
    for (const CKit& kit : s_aKits)
        if (kit.nClass == nClass && kit.nKit == nKit)
            return kit.dwBit;
    return 0;
}

// Takes no class, so the caller must know that the character is a wizard for the answer to mean
// anything. Bits outside the wizard field are ignored; none set, or more than one such as 0xC0,
// gives 0.
BYTE CRuleTables::GetMageSchool(DWORD dwKit) const
{
    // The school numbers run in bit order, unlike the kit numbers.
    switch (dwKit & 0x7FC0) {
    case 0x40:
        return 1;
    case 0x80:
        return 2;
    case 0x100:
        return 3;
    case 0x200:
        return 4;
    // This case and the next are where the numberings part: 0x400 is school 5 but kit 6 in
    // GetKitIndex, and 0x800 is school 6 but kit 5. The two results must not be exchanged.
    case 0x400:
        return 5;
    case 0x800:
        return 6;
    case 0x1000:
        return 7;
    case 0x2000:
        return 8;
    case 0x4000:
        return 9;
    default:
        return 0;
    }
}

// The high nibble is the lawful, neutral or chaotic side and the low nibble the good, neutral or
// evil side, each from 1 to 3. So 0x12 gives "L_N", 0x21 gives "N_G" and 0x33 gives "C_E".
CString CRuleTables::GetAlignmentString(BYTE nAlignment) const
{
    BYTE nEthics = nAlignment >> 4, nMorals = nAlignment & 0xF;
    // Both nibbles can hold 0 to 15, and each indexes a three-letter literal below, so anything
    // but 1 to 3 has to leave here. An alignment byte of 0 is therefore reported too.
    if (nEthics < 1 || nEthics > 3 || nMorals < 1 || nMorals > 3) {
        SnReport(__LINE__, __FILE__, "GetAlignmentString: not an alignment");
        return CString();
    }
    CString sKey;
    // Subtracting 1 maps the nibbles onto positions 0 to 2 of the literals.
    sKey.Format("%c_%c", "LNC"[nEthics - 1], "GNE"[nMorals - 1]);
    return sKey;
}

// Hands back the table's number as it stands, not reduced to TRUE or FALSE. The key comes from
// GetClassString, so a character with a recognised kit is looked up under the kit's key and not
// under the plain class. An invalid alignment is reported on the way.
int CRuleTables::IsAlignmentAllowed(BYTE nClass, BYTE nAlignment, DWORD dwKit) const
{
    return T(TABLE_ALIGNMNT).GetInt(GetAlignmentString(nAlignment), GetClassString(nClass, dwKit));
}

// The usability bits exclude: one set bit that fits either half of the alignment is enough to
// refuse. With 0x2000 set, 0x13 (lawful evil) is refused and 0x12 (lawful neutral) is not.
BOOL CRuleTables::IsUsableByAlignment(DWORD dwUsability, BYTE nAlignment) const
{
    BYTE nEthics = nAlignment >> 4, nMorals = nAlignment & 0xF;
    // The bits do not follow the order of the nibble values. On the moral side 0x4000 is good,
    // 0x8000 neutral and 0x2000 evil; on the ethical side 0x10000 is lawful, 0x20000 neutral and
    // 0x1000 chaotic. A nibble outside 1 to 3 fits no bit, so such an alignment is never refused
    // on that side, and nothing is reported.
    if (((dwUsability & 0x4000) && nMorals == 1) || ((dwUsability & 0x8000) && nMorals == 2) ||
        ((dwUsability & 0x2000) && nMorals == 3) || ((dwUsability & 0x10000) && nEthics == 1) ||
        ((dwUsability & 0x20000) && nEthics == 2) || ((dwUsability & 0x1000) && nEthics == 3))
        return FALSE;
    return TRUE;
}

BYTE CRuleTables::GetStartingReputation(BYTE nAlignment) const
{
    // The cast keeps only the low eight bits, so the table's values have to lie between 0 and 255.
    return (BYTE)T(TABLE_REPSTART).GetInt(VALUE, GetAlignmentString(nAlignment));
}

// Works on the alignment byte directly and not through GetAlignmentString, so an unknown moral
// nibble is not reported but falls into column 0.
SHORT CRuleTables::GetHappiness(LONG nReputation, BYTE nAlignment) const
{
    const BYTE nMorals = nAlignment & 0xF;
    const int nColumn = nMorals == 2 ? 1 : nMorals == 3 ? 2 : 0;
    // The column is passed first, then the row. Integer division drops the remainder, so
    // reputations 100 to 109 all read row 9. Anything below 10 gives a negative row, which is left
    // to GetInt to answer.
    return (SHORT)T(TABLE_HAPPY).GetInt(nColumn, (int)(nReputation / 10 - 1));
}

// Finds its row just as GetHappiness does, so 150 reads row 14. The event number is used unchecked
// as the column.
LONG CRuleTables::GetReputationEventValue(LONG nReputation, int nEvent) const
{
    return T(TABLE_REPUTATI).GetInt(nEvent, (int)(nReputation / 10 - 1));
}

BOOL CRuleTables::IsRaceInCreatureList(const CAIObjectType& type, const CCreatureFileBaseStats& baseStats) const
{
    return IsRaceByteInCreatureList(type.m_nRace, baseStats);
}

// A race stored behind the end marker counts here, though GetRaceListBonus would not reach it.
// Asking for the marker's own value gives TRUE when a slot holds it.
BOOL CRuleTables::IsRaceByteInCreatureList(BYTE nRace, const CCreatureFileBaseStats& baseStats) const
{
    // All eight are compared: an entry 255 does not end this search.
    for (int n = 0; n < 8; ++n)
        if (baseStats.GetHatedRaces()[n] == nRace)
            return TRUE;
    return FALSE;
}

// The bonus is the distance from the race's slot to the end of the list, so it grows for earlier
// entries as races are appended. With slots 4, 2, 6 and then the marker, the length is 3: race 4
// gets 3, race 2 gets 2 and race 6 gets 1. A full list gives its first race 8.
int CRuleTables::GetRaceListBonus(BYTE nRace, const CCreatureFileBaseStats& baseStats) const
{
    int nLength = 0, nLast = -1;
    // The length test must stand before the read, as a full list has no marker to stop at. The
    // loop runs on after a match because the full length is needed; a repeated race thus counts at
    // its last slot, so 4, 2, 4 gives race 4 a bonus of 1.
    for (; nLength < 8 && baseStats.GetHatedRaces()[nLength] != CGAMESPRITE_RACE_LIST_END; ++nLength)
        if (baseStats.GetHatedRaces()[nLength] == nRace)
            nLast = nLength;
    // The start value -1 tells a race that was not found from one in slot 0.
    return nLast >= 0 ? nLength - nLast : 0;
}

// The type and the stats do not influence the result: all six outputs receive 128 for every
// creature. None of the pointers is tested, so each must point to a writable byte.
void CRuleTables::SetRacialSkillDefaults(const CAIObjectType&, const CDerivedStats&, BYTE* p1, BYTE* p2, BYTE* p3,
                                         BYTE* p4, BYTE* p5, BYTE* p6) const
{
    for (BYTE* p : {p1, p2, p3, p4, p5, p6})
        *p = 128;
}
