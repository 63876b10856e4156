#include "Tarsen/game/CGameOptions.h"

#include "platform/Profile.h"
#include "sarnic/core/SnSettings.h"

namespace {

using C = CGameOptions;

// Only "GUI Feedback Level" has another value when the key is missing than a new game has.
const CGameOptions::CGameOptionKey s_aGameOptionKeys[] = {
    {"Mouse Scroll Speed", &C::m_nMouseScrollSpeed, 28, 28},
    {"Subtitles", &C::m_bSubtitles, 0, 0},
    {"GUI Feedback Level", &C::m_nGuiFeedbackLevel, 3, 5},
    {"Locator Feedback Level", &C::m_nLocatorFeedbackLevel, 3, 3},
    {"Footsteps", &C::m_bFootsteps, 1, 1},
    {"Bored Timeout", &C::m_nBoredTimeout, 3000, 3000},
    {"Command Sounds Frequency", &C::m_nCommandSoundsFrequency, 2, 2},
    {"Selection Sounds Frequency", &C::m_nSelectionSoundsFrequency, 3, 3},
    {"Always Dither", &C::m_bAlwaysDither, 1, 1},
    {"Keyboard Scroll Speed", &C::m_nKeyboardScrollSpeed, 36, 36},
    {"Effect Text Level", &C::m_nEffectTextLevel, 62, 62},
    {"Tutorial State", &C::m_nTutorialState, 1, 1},
    {"Attack Sounds", &C::m_bAttackSounds, 1, 1},
    {"Auto Pause State", &C::m_nAutoPauseState, 0, 0},
    {"Auto Pause Center", &C::m_bAutoPauseCenter, 1, 1},
    {"Difficulty Level", &C::m_nDifficultyLevel, 3, 3},
    {"Darkvision", &C::m_bDarkvision, 0, 0},
    {"Quick Item Mapping", &C::m_bQuickItemMapping, 1, 1},
    {"Weather", &C::m_bWeather, 1, 1},
    {"Cheats", &C::m_bCheats, 0, 0},
    {"Environmental Audio", &C::m_bEnvironmentalAudio, 1, 1},
    {"Terrain Hugging", &C::m_bTerrainHugging, 0, 0},
    {"Static Animations", &C::m_bStaticAnimations, 1, 1},
    {SN_KEY_TRANSLUCENT_BLTS, &C::m_bTranslucentBlts, 1, 1},
    {SN_KEY_MAXIMUM_HP, &C::m_bMaxHP, 0, 0},
    {"Pause On Trap", &C::m_bPauseOnTrap, 0, 0},
    {"Critical Hit Screen Shake", &C::m_bCriticalHitScreenShake, 1, 1},
    {"Tiles Precache Percent", &C::m_nTilesPrecachePercent, 100, 100},
    {"DefaultCharGenPointsPool", &C::m_nDefaultCharGenPointsPool, 16, 16},
    {"DefaultCharGenPoints", &C::m_nDefaultCharGenPoints, 10, 10},
    {"All Screen Shake", &C::m_bAllScreenShake, 1, 1},
    {"Old Portrait Health", &C::m_bOldPortraitHealth, 0, 0},
    {"Hit Point Bar Sequence", &C::m_nHitPointBarSequence, 0, 0},
    {"Show Character HP", &C::m_bShowCharacterHP, 0, 0},
    {"Gravity Is Down", &C::m_bGravityIsDown, 0, 0},
};

} // namespace

CGameOptions::CGameOptions()
{
    for (const CGameOptionKey& key : s_aGameOptionKeys)
        this->*key.pMember = key.nAtConstruction;
}

const CGameOptions::CGameOptionKey* CGameOptions::GetGameOptionKeys(int& nKeys)
{
    nKeys = (int)(sizeof(s_aGameOptionKeys) / sizeof(s_aGameOptionKeys[0]));
    return s_aGameOptionKeys;
}

void CGameOptions::ReadGameOptions(LPCSTR pszIniFile)
{
    for (const CGameOptionKey& key : s_aGameOptionKeys)
        this->*key.pMember = (int)GetPrivateProfileIntA(SN_SECTION_GAME_OPTIONS, key.pszKey, key.nWhenMissing, pszIniFile);
}
