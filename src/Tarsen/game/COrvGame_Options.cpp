// The game's options on the settings file: read at every game reset, written at every save
// and when the options screen closes. The keys, their defaults and ranges are the option
// table's (CGameOptions.cpp); what a few keys do beyond storing their value is here.
#include "Tarsen/game/COrvGame.h"

#include <cstring>

#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/game/CGameVariableArray.h"
#include "Tarsen/game/CVariable.h"
#include "platform/CProfileBatch.h"
#include "platform/Profile.h"
#include "sarnic/core/SnSettings.h"
#include "sarnic/video/CVidCell.h"

namespace {

LPCSTR OptionsIniFile()
{
    return g_pTarsenSarnic != nullptr ? g_pTarsenSarnic->GetIniFileName() : ".\\Velkara2.ini";
}

BOOL OptionsSessionOpen()
{
    return g_pTarsenSarnic != nullptr && g_pTarsenSarnic->cNetwork.GetSessionOpen();
}

BOOL OptionsHosting()
{
    return OptionsSessionOpen() && g_pTarsenSarnic->cNetwork.GetSessionHosting();
}

void WriteOptionValue(LPCSTR pszSection, LPCSTR pszKey, LONG nValue, LPCSTR pszIni)
{
    CString sValue;
    sValue.Format("%d", (int)nValue);
    WritePrivateProfileStringA(pszSection, pszKey, sValue, pszIni);
}

} // namespace

LONG COrvGame::GetDifficultyModifier(LONG nDifficulty)
{
    switch (nDifficulty) {
    case 1: return -50;
    case 2: return -25;
    case 4: return 50;
    case 5: return 100;
    default: return 0;
    }
}

void COrvGame::LoadOptions()
{
    LPCSTR pszIni = OptionsIniFile();
    CGameOptions& options = m_cOptions;
    int nKeys = 0;
    const CGameOptions::CGameOptionKey* pKeys = CGameOptions::GetGameOptionKeys(nKeys);
    for (int i = 0; i < nKeys; ++i) {
        const CGameOptions::CGameOptionKey& key = pKeys[i];
        // The hidden value is neither read nor kept while its switch is off.
        if (key.pMember == &CGameOptions::m_nHiddenValue && options.m_bHiddenSwitch == 0) {
            options.m_nHiddenValue = 0;
            continue;
        }
        // A whole integer: a byte's worth of it would let 300 pass as 44.
        int nValue = (int)GetPrivateProfileIntA(SN_SECTION_GAME_OPTIONS, key.pszKey, key.nWhenMissing, pszIni);
        if (key.nMin <= key.nMax && (nValue < key.nMin || nValue > key.nMax))
            nValue = key.nReplacement;
        options.*key.pMember = nValue;
    }
    options.m_nPauseOnTrapValue = 0;
    // The message layer's wait for a client is an option of play too: read with the others.
    if (g_pTarsenSarnic != nullptr)
        g_pTarsenSarnic->m_cTarsenMessage.ReadClientTimeout();
    g_bTranslucentBlts = options.m_bTranslucentBlts != 0;
    options.m_bShowQuestXP = options.m_bShowQuestXP != 0 ? 1 : 0;
    options.m_bShowCharacterHP = options.m_bShowCharacterHP != 0 ? 1 : 0;
    options.m_bGravityIsDown = options.m_bGravityIsDown != 0 ? 1 : 0;
    options.m_bSuppressExtraDifficultyDamage = 0;
    options.m_bAllScreenShake = options.m_bAllScreenShake == 1 ? 1 : 0;
    // The difficulty is held to 1..5 on every machine: a client keeps its own as the wish it
    // sends, and the host's settings bring the one in force.
    if (OptionsHosting() || !OptionsSessionOpen()) {
        options.m_nDifficultyMultiplier = GetDifficultyModifier(options.m_nDifficultyLevel);
        options.m_nDifficultyMultiplierCopy = options.m_nDifficultyMultiplier;
        m_nRequestedDifficulty = -1;
    } else {
        m_nRequestedDifficulty = options.m_nDifficultyLevel;
    }
    // A client's hardest mode is the host's: it asks for it whenever its options are read,
    // and takes the host's answer in its receive pass.
    if (!OptionsHosting() && g_pTarsenSarnic != nullptr)
        g_pTarsenSarnic->m_cTarsenMessage.SendNightmareModeRequest(0);
}

void COrvGame::SaveOptions()
{
    CProfileBatch batch(OptionsIniFile());
    SaveOptions(batch);
    batch.Commit();
}

void COrvGame::SaveOptions(CProfileBatch& batch)
{
    const CGameOptions& options = m_cOptions;
    auto write = [&batch](LPCSTR pszKey, LONG nValue) { batch.WriteInt(SN_SECTION_GAME_OPTIONS, pszKey, (int)nValue); };
    write("Footsteps", options.m_bFootsteps);
    // A client never writes the hidden pair: it holds the host's values.
    if (options.m_bHiddenSwitch != 0 && (!OptionsSessionOpen() || OptionsHosting())) {
        write("Brell 2000", options.m_bHiddenSwitch);
        write("Quibblotron", options.m_nHiddenValue);
    }
    write("Mouse Scroll Speed", options.m_nMouseScrollSpeed);
    write("GUI Feedback Level", options.m_nGuiFeedbackLevel);
    write("Locator Feedback Level", options.m_nLocatorFeedbackLevel);
    write("Bored Timeout", options.m_nBoredTimeout);
    write("Always Dither", options.m_bAlwaysDither);
    write("Subtitles", options.m_bSubtitles);
    write("Keyboard Scroll Speed", options.m_nKeyboardScrollSpeed);
    write("Command Sounds Frequency", options.m_nCommandSoundsFrequency);
    write("Selection Sounds Frequency", options.m_nSelectionSoundsFrequency);
    write("Effect Text Level", options.m_nEffectTextLevel);
    write("Darkvision", options.m_bDarkvision);
    write("Weather", options.m_bWeather);
    write("Tutorial State", options.m_nTutorialState);
    write("Attack Sounds", options.m_bAttackSounds);
    write("Auto Pause State", options.m_nAutoPauseState);
    write("Auto Pause Center", options.m_bAutoPauseCenter);
    write("Difficulty Level", m_nRequestedDifficulty != -1 ? m_nRequestedDifficulty : options.m_nDifficultyLevel);
    write("Quick Item Mapping", options.m_bQuickItemMapping);
    write("Environmental Audio", options.m_bEnvironmentalAudio);
    write("Terrain Hugging", options.m_bTerrainHugging);
    write("Static Animations", options.m_bStaticAnimations);
    write(SN_KEY_TRANSLUCENT_BLTS, options.m_bTranslucentBlts);
    write(SN_KEY_MAXIMUM_HP, options.m_bMaxHP);
    write("Pause On Trap", options.m_bPauseOnTrap);
    write("Show Character HP", options.m_bShowCharacterHP);
    write("Show Quest XP", options.m_bShowQuestXP);
    batch.WriteInt(SN_SECTION_PROGRAM_OPTIONS, SN_KEY_DOUBLE_BYTE_CHARACTER_SUPPORT,
                   g_pTarsenSarnic != nullptr ? g_pTarsenSarnic->m_bDoubleByte : 0);
    write("Critical Hit Screen Shake", options.m_bCriticalHitScreenShake);
    write("Hotkeys On Tooltips", options.m_bHotkeysOnTooltips);
    write("Duplicate Floating Text", options.m_bDuplicateFloatingText);
    write("Tiles Precache Percent", options.m_nTilesPrecachePercent);
    write("Suppress Extra Difficulty Damage", 0);
    write("All Screen Shake", options.m_bAllScreenShake);
    write("Hit Point Bar Sequence", options.m_nHitPointBarSequence);
}

void COrvGame::LoadMultiplayerPermissions()
{
    if (!OptionsHosting())
        return;
    LPCSTR pszIni = OptionsIniFile();
    char szPermissions[CORVGAME_PERMISSION_TEXT] = {};
    GetPrivateProfileStringA(SN_SECTION_MULTIPLAYER, SN_KEY_DEFAULT_PERMISSIONS, "", szPermissions,
                             sizeof(szPermissions), pszIni);
    // Into the set as written: the setter's leader rule would turn every flag on at '1' in 6.
    if (strlen(szPermissions) == CGamePermission::TOTAL_PERMISSIONS)
        for (int i = 0; i < CGamePermission::TOTAL_PERMISSIONS; ++i)
            m_cMultiplayerSettings.GetPermissionSet(CMULTIPLAYERSETTINGS_DEFAULT_PERMISSIONS)
                ->SetPermission(i, szPermissions[i] == '1' ? 1 : 0);
    m_cMultiplayerSettings.SetRestrictStores(
        GetPrivateProfileIntA(SN_SECTION_MULTIPLAYER, SN_KEY_RESTRICT_STORES, 0, pszIni) != 0);
    m_cMultiplayerSettings.SetImportingBitField(
        (BYTE)GetPrivateProfileIntA(SN_SECTION_MULTIPLAYER, SN_KEY_IMPORT_CHARACTER, 7, pszIni));
}

void COrvGame::SaveMultiplayerPermissions()
{
    if (!OptionsHosting())
        return;
    LPCSTR pszIni = OptionsIniFile();
    char szPermissions[CGamePermission::TOTAL_PERMISSIONS + 1] = {};
    const CGamePermission* pDefaults = m_cMultiplayerSettings.GetPermissionSet(CMULTIPLAYERSETTINGS_DEFAULT_PERMISSIONS);
    for (int i = 0; i < CGamePermission::TOTAL_PERMISSIONS; ++i)
        szPermissions[i] = (char)('0' + (pDefaults->GetPermission(i) != 0 ? 1 : 0));
    WritePrivateProfileStringA(SN_SECTION_MULTIPLAYER, SN_KEY_DEFAULT_PERMISSIONS, szPermissions, pszIni);
    WriteOptionValue(SN_SECTION_MULTIPLAYER, SN_KEY_RESTRICT_STORES, m_cMultiplayerSettings.GetRestrictStores(),
                     pszIni);
    WriteOptionValue(SN_SECTION_MULTIPLAYER, SN_KEY_IMPORT_CHARACTER,
                     m_cMultiplayerSettings.GetImportingBitField(), pszIni);
}

void COrvGame::SetChapterVariable(LONG nChapter)
{
    if (CVariable* pVariable = m_cVariables.Find("CHAPTER"))
        pVariable->m_intValue = nChapter;
}
