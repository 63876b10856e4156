/*
 * Ties each settings key to the integer member that holds its value, so construction and loading
 * work from one table instead of naming options one by one. The constructor walks the table and
 * gives a new object its starting values; GetGameOptionKeys hands the same rows to the game
 * object, which reads the settings file by them. A row carries two defaults because a fresh object
 * and a file that lacks the key may need different values.
 */
#include "Tarsen/game/CGameOptions.h"

#include "sarnic/core/SnSettings.h"

namespace {

using C = CGameOptions;

// In the order they are read. Only "GUI Feedback Level", "Duplicate Floating Text" and
// "Hotkeys On Tooltips" have another value when the key is missing than a new game has.
constexpr int OPTION_KEEP_MIN = 1, OPTION_KEEP_MAX = 0; // nMin > nMax: every value is kept
// An out-of-range value is replaced, not clamped: a "Mouse Scroll Speed" of 60 becomes 28, not 50.
// "GUI Feedback Level" shows all the cases: 3 in a new object, 5 when the key is missing, 2 kept
// when the file says 2, and 5 when it says 9. In rows that keep every value the last column is a
// filler. "Brell 2000" must stay ahead of "Quibblotron", whose value is read only while that
// switch is on.
const CGameOptions::CGameOptionKey s_aGameOptionKeys[] = {
    {"Tiles Precache Percent", &C::m_nTilesPrecachePercent, 100, 100, 0, 100, 100},
    {"Duplicate Floating Text", &C::m_bDuplicateFloatingText, 0, 1, OPTION_KEEP_MIN, OPTION_KEEP_MAX, 0},
    {SN_KEY_TRANSLUCENT_BLTS, &C::m_bTranslucentBlts, 1, 1, OPTION_KEEP_MIN, OPTION_KEEP_MAX, 0},
    {SN_KEY_MAXIMUM_HP, &C::m_bMaxHP, 0, 0, OPTION_KEEP_MIN, OPTION_KEEP_MAX, 0},
    {"Pause On Trap", &C::m_bPauseOnTrap, 0, 0, OPTION_KEEP_MIN, OPTION_KEEP_MAX, 0},
    {"Environmental Audio", &C::m_bEnvironmentalAudio, 1, 1, OPTION_KEEP_MIN, OPTION_KEEP_MAX, 0},
    {"Cheats", &C::m_bCheats, 0, 0, OPTION_KEEP_MIN, OPTION_KEEP_MAX, 0},
    {"Brell 2000", &C::m_bHiddenSwitch, 0, 0, OPTION_KEEP_MIN, OPTION_KEEP_MAX, 0},
    {"Quibblotron", &C::m_nHiddenValue, 1, 1, OPTION_KEEP_MIN, OPTION_KEEP_MAX, 0},
    {"Footsteps", &C::m_bFootsteps, 1, 1, OPTION_KEEP_MIN, OPTION_KEEP_MAX, 0},
    {"Mouse Scroll Speed", &C::m_nMouseScrollSpeed, 28, 28, 6, 50, 28},
    {"GUI Feedback Level", &C::m_nGuiFeedbackLevel, 3, 5, 1, 5, 5},
    {"Locator Feedback Level", &C::m_nLocatorFeedbackLevel, 3, 3, 1, 5, 3},
    {"Bored Timeout", &C::m_nBoredTimeout, 3000, 3000, 1, 3000, 3000},
    {"Always Dither", &C::m_bAlwaysDither, 1, 1, OPTION_KEEP_MIN, OPTION_KEEP_MAX, 0},
    {"Subtitles", &C::m_bSubtitles, 0, 0, OPTION_KEEP_MIN, OPTION_KEEP_MAX, 0},
    {"Keyboard Scroll Speed", &C::m_nKeyboardScrollSpeed, 36, 36, 18, 150, 36},
    {"Command Sounds Frequency", &C::m_nCommandSoundsFrequency, 2, 2, 1, 3, 2},
    {"Selection Sounds Frequency", &C::m_nSelectionSoundsFrequency, 3, 3, 1, 3, 3},
    {"Effect Text Level", &C::m_nEffectTextLevel, 62, 62, OPTION_KEEP_MIN, OPTION_KEEP_MAX, 0},
    {"Darkvision", &C::m_bDarkvision, 0, 0, OPTION_KEEP_MIN, OPTION_KEEP_MAX, 0},
    {"Weather", &C::m_bWeather, 1, 1, OPTION_KEEP_MIN, OPTION_KEEP_MAX, 0},
    {"Tutorial State", &C::m_nTutorialState, 1, 1, 0, 1, 1},
    {"Attack Sounds", &C::m_bAttackSounds, 1, 1, 0, 1, 1},
    {"Auto Pause State", &C::m_nAutoPauseState, 0, 0, OPTION_KEEP_MIN, OPTION_KEEP_MAX, 0},
    {"Auto Pause Center", &C::m_bAutoPauseCenter, 1, 1, OPTION_KEEP_MIN, OPTION_KEEP_MAX, 0},
    {"Difficulty Level", &C::m_nDifficultyLevel, 3, 3, 1, 5, 3},
    {"Quick Item Mapping", &C::m_bQuickItemMapping, 1, 1, 0, 1, 1},
    {"Terrain Hugging", &C::m_bTerrainHugging, 0, 0, OPTION_KEEP_MIN, OPTION_KEEP_MAX, 0},
    {"Show Character HP", &C::m_bShowCharacterHP, 0, 0, OPTION_KEEP_MIN, OPTION_KEEP_MAX, 0},
    {"Gravity Is Down", &C::m_bGravityIsDown, 0, 0, OPTION_KEEP_MIN, OPTION_KEEP_MAX, 0},
    {"Show Quest XP", &C::m_bShowQuestXP, 0, 0, OPTION_KEEP_MIN, OPTION_KEEP_MAX, 0},
    {"Static Animations", &C::m_bStaticAnimations, 1, 1, OPTION_KEEP_MIN, OPTION_KEEP_MAX, 0},
    {"Critical Hit Screen Shake", &C::m_bCriticalHitScreenShake, 1, 1, OPTION_KEEP_MIN, OPTION_KEEP_MAX, 0},
    {"Suppress Extra Difficulty Damage", &C::m_bSuppressExtraDifficultyDamage, 0, 0, OPTION_KEEP_MIN, OPTION_KEEP_MAX, 0},
    {"DefaultCharGenPointsPool", &C::m_nDefaultCharGenPointsPool, 16, 16, 10, 108, 16},
    {"DefaultCharGenPoints", &C::m_nDefaultCharGenPoints, 10, 10, 3, 18, 10},
    {"Hotkeys On Tooltips", &C::m_bHotkeysOnTooltips, 0, 1, OPTION_KEEP_MIN, OPTION_KEEP_MAX, 0},
    {"All Screen Shake", &C::m_bAllScreenShake, 1, 1, OPTION_KEEP_MIN, OPTION_KEEP_MAX, 0},
    {"Old Portrait Health", &C::m_bOldPortraitHealth, 0, 0, OPTION_KEEP_MIN, OPTION_KEEP_MAX, 0},
    {"Hit Point Bar Sequence", &C::m_nHitPointBarSequence, 0, 0, 0, 5, 0},
};

} // namespace

CGameOptions::CGameOptions()
{
    // The game options declared without an initialiser hold indeterminate values until this loop,
    // so a new one needs a row above or an initialiser in the class. Members that have both, such
    // as m_nHiddenValue, end up with the table's value, since initialisers run first.
    for (const CGameOptionKey& key : s_aGameOptionKeys)
        this->*key.pMember = key.nAtConstruction;
}

const CGameOptions::CGameOptionKey* CGameOptions::GetGameOptionKeys(int& nKeys)
{
    // Taken from the array itself, so an added row reaches callers without a count to update.
    nKeys = (int)(sizeof(s_aGameOptionKeys) / sizeof(s_aGameOptionKeys[0]));
    // Static storage: the caller reads nKeys rows from here and must not free them.
    return s_aGameOptionKeys;
}
