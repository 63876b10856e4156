// COrvGame.h — the game object: the party, the loaded areas, the rule tables and the
// game's options. For now it holds the options the application reads and writes.
#pragma once
#include "Tarsen/game/CGameVariableArray.h"
#include "sarnic/res/CResRef.h"
#include "Tarsen/rules/CRuleTables.h"
#include "platform/WinTypes.h"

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
    int m_bHotkeysOnTooltips = 1; // "Hotkeys On Tooltips"
};

class COrvGame {
public:
    COrvGame() = default;
    ~COrvGame() = default;

    void Destroy() {}
    // Hands the volume options to the sound mixer's channels.
    void ApplySoundVolumes(BOOL bAll) {}
    // Starts the path-search thread; the path search comes with the areas.
    void StartSearchThread() {}

    CGameOptions m_cOptions;

    // The global variables (scope GLOBAL).
    CGameVariableArray* GetVariables() { return &m_cVariables; }
    // The value of the global "CHAPTER"; 0 when there is none.
    LONG GetChapter();
    // The party slot 0-5 of an object, -1 when it is not in the party.
    SHORT GetPartySlot(LONG nObjectId) const;
    // Asks the slot's portrait on the active screen's portrait panel to redraw.
    void RefreshPortrait(SHORT nSlot, BOOL bFlag);

    CRuleTables m_cRuleTables;
    CGameVariableArray m_cVariables;
    WORD m_nCharacters = 0;            // party members
    LONG m_aCharacterIds[6] = {-1, -1, -1, -1, -1, -1}; // object id of each party slot
    BYTE m_nCursorState = 4;           // 4: the ordinary pointer; 101 while a tooltip is forced
    CResRef m_sLoadingArea;            // the area being loaded, named before the loading screen shows
    BOOL m_bAreaVisible = FALSE;       // an area is the visible one
};
