// COrvGame.h — the game object: the party, the loaded areas, the rule tables and the
// game's options. For now it holds the options the application reads and writes.
#pragma once
#include "WinTypes.h"

// The game's options that the settings file keeps.
struct CGameOptions {
    int m_nTooltips = 30;
    int m_bTranslucentShadows = 1;
    int m_nVolumeMovie = 85;
    int m_nVolumeMusic = 100;
    int m_nVolumeVoices = 100;
    int m_nVolumeAmbients = 100;
    int m_nVolumeSFX = 100;
    int m_bShadedSelectionBox = 0;
    int m_bDisplayMovieSubtitles = 0;
    int m_bEnvironmentalAudio = 0;
};

class COrvGame {
public:
    COrvGame() = default;
    ~COrvGame() = default;

    void Destroy() {}
    // Hands the volume options to the sound mixer's channels.
    void ApplySoundVolumes(BOOL bAll) {}

    CGameOptions m_cOptions;
};
