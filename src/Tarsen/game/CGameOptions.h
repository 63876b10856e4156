// CGameOptions.h — the game's option values: the program options the application reads from
// "Program Options" and the game options of "Game Options", each game option with its value
// for a new game object and its value when the settings file lacks the key.
#pragma once
#include "platform/WinTypes.h"

class CGameOptions {
public:
    // A game option's key with where it lives, its two defaults and the values it accepts
    // (nMin > nMax: any); a value outside them takes nReplacement. The game object reads
    // them in table order (COrvGame::LoadOptions).
    struct CGameOptionKey {
        LPCSTR pszKey;
        int CGameOptions::*pMember;
        int nAtConstruction;
        int nWhenMissing;
        int nMin;
        int nMax;
        int nReplacement;
    };

    // Every game option at its value for a new game object.
    CGameOptions();

    // The game options' keys, nKeys of them.
    static const CGameOptionKey* GetGameOptionKeys(int& nKeys);

    // Program options, filled by the application.
    int m_nTooltips = 30;
    int m_bTranslucentShadows = 1;
    int m_nVolumeMovie = 85;
    int m_nVolumeMusic = 100;
    int m_nVolumeVoices = 100;
    int m_nVolumeAmbients = 100;
    int m_nVolumeSFX = 100;
    int m_bShadedSelectionBox = 0;
    int m_bDisplayMovieSubtitles = 0;

    // Game options.
    int m_nMouseScrollSpeed;
    int m_bSubtitles;
    int m_nGuiFeedbackLevel;
    int m_nLocatorFeedbackLevel;
    int m_bFootsteps;
    int m_nBoredTimeout;
    int m_nCommandSoundsFrequency;
    int m_nSelectionSoundsFrequency;
    int m_bAlwaysDither;
    int m_nKeyboardScrollSpeed;
    int m_nEffectTextLevel;
    int m_nTutorialState;
    int m_bAttackSounds;
    int m_nAutoPauseState;
    int m_bAutoPauseCenter;
    int m_nDifficultyLevel;
    int m_bDarkvision;
    int m_bQuickItemMapping;
    int m_bWeather;
    int m_bCheats;
    int m_bEnvironmentalAudio;
    int m_bTerrainHugging;
    int m_bStaticAnimations;
    int m_bTranslucentBlts;
    int m_bMaxHP;                 // each level gives its dice's maximum
    int m_bPauseOnTrap;
    int m_bCriticalHitScreenShake;
    int m_nTilesPrecachePercent;
    int m_nDefaultCharGenPointsPool;
    int m_nDefaultCharGenPoints;
    int m_bAllScreenShake;
    int m_bOldPortraitHealth;
    int m_bShowCharacterHP;       // hit points on the portraits
    int m_bGravityIsDown;         // the portrait's health band drains from the top
    int m_nHitPointBarSequence;

    int m_bDuplicateFloatingText;
    int m_bHotkeysOnTooltips;
    int m_bShowQuestXP;
    // A switch that hides a value; the value is read only while the switch is on.
    int m_bHiddenSwitch = 0;  // "Brell 2000"
    int m_nHiddenValue = 1;   // "Quibblotron"

    int m_nDifficultyMultiplier = 0;        // the difficulty's damage modifier
    int m_nDifficultyMultiplierCopy = 0;
    int m_bNightmareMode = 0;               // the hardest mode starts off
    int m_bSuppressExtraDifficultyDamage = 0;
    // Values no key fills. The first is the number option: feedback lines show their
    // numbers unless a caller says otherwise.
    int m_bFeedbackNumbers = 1;
    int m_anUnnamed[2] = {0, 0};
    int m_bUnnamedSwitch = 1;
    int m_nPauseOnTrapValue = 0;
};
