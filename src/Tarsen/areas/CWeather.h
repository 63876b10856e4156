// CWeather.h — rain and snow storms over outdoor areas with the weather flag: when a storm
// starts, its rising, full and falling stages in world-clock ticks, the particle field over
// the view, the rain and wind sounds and the darkened sky. Every change goes to the visible
// area's viewport; in a session the host decides and sends the packed word. Update thread.
#pragma once
#include "Tarsen/areas/CWeatherRain.h"
#include "Tarsen/areas/CWeatherSnow.h"
#include "platform/WinTypes.h"
#include "sarnic/sound/CSound.h"

class CGameArea;

class CWeather {
public:
    static constexpr WORD KIND_NONE = 0;
    static constexpr WORD KIND_RAIN = 1;
    static constexpr WORD KIND_SNOW = 2;
    static constexpr DWORD STAGE_LENGTH = 150;        // ticks, 10 seconds
    static constexpr DWORD DURATION_BASE = 5400;      // the full stage: 6 to 7 minutes
    static constexpr DWORD DURATION_SPREAD = 900;
    static constexpr COLORREF SKY_CLEAR = 0xFFFFFF;
    static constexpr COLORREF SKY_STORM = 0xB4B4B4;
    static constexpr WORD WIND_NONE = 0, WIND_LOW = 16, WIND_MIDDLE = 32, WIND_HIGH = 48;

    CWeather();
    ~CWeather();
    CWeather(const CWeather&) = delete;
    CWeather& operator=(const CWeather&) = delete;

    // Each world update: the stage machine and the particles of a storm, else the check
    // whether one starts.
    void Update();
    void Start(CGameArea* pArea, DWORD nNow, WORD nKind);
    void Stop(CGameArea* pArea, DWORD nNow);
    // Stops the rain or snow at once and forgets every stage and timer (a game given up).
    void ClearWeather();
    void CheckForWeather();
    // When an area has been entered.
    void RestartInArea(CGameArea* pArea);
    // After a load: the stage the clock says, with its timers, density and sounds.
    void Resume();
    void SetStageFromTime(DWORD nNow);
    // The clock jumped by nTicks at once (a rest, travel): a storm goes on in the stage the
    // clock now says, or ends when the jump passed its end; the jump is no progress of a stage.
    void OnTimeCompressed(DWORD nTicks);
    // A client takes the host's word; the host ignores it.
    void SetFromNetwork(CGameArea* pArea, WORD nPacked);
    // With bStop, or outside a weather area, the rain's sounds stop; else they play again.
    void RefreshWeather(BOOL bStop);
    // The share of the area's ambient sound the wind leaves (percent).
    BYTE GetAmbientPercent() const;

    // Bits 0-1 kind, 2-3 stage (0, 4, 8, 12), 6-7 lightning, 8 rising: saved and sent.
    WORD GetPacked() const;
    void SetPacked(WORD nPacked);

    WORD m_nKind = KIND_NONE;
    WORD m_nStage = 0;
    WORD m_nLightning = 0;       // 0, 0x40, 0x80, 0xC0
    BYTE m_bRising = 0;
    BYTE m_bRestartNeeded = 0;
    DWORD m_nStageEnd = 0;
    DWORD m_nStormEnd = 0;
    DWORD m_nDuration = 0;       // ticks of the full stage
    DWORD m_nLastUpdate = 0;
    DWORD m_nNextCheck = 0;
    DWORD m_nProgress = 0;       // ticks spent in the stage
    DWORD m_nRainSoundProgress = 0;
    DWORD m_nWindSoundProgress = 0;
    COLORREF m_rgbSky = SKY_CLEAR;
    CWeatherRain m_cRain;
    CWeatherSnow m_cSnow;
    CSound m_sndRain;
    CSound m_sndWind;
    BYTE m_bWindActive = 0;
    WORD m_nWindLevel = WIND_NONE;
    WORD m_nRainSoundStage = 0;

private:
    void UpdateRain();
    void UpdateSnow();
    // The stage machine both kinds share; bRain adds the sounds.
    void UpdateStages(BOOL bRain);
    DWORD DrawDuration() const;
    void SetDensity(WORD nDensity);
    void SetRainSoundLevel(WORD nStage, DWORD nProgress);
    void SetWindSoundLevel(WORD nCode, DWORD nProgress, BOOL bRestoreAmbient);
    // The timers, density and sounds of the stage, as after a load.
    void SetTimersFromStage(DWORD nNow);
    void CreateField();
    void TellViewport(WORD nStage, WORD nLightning) const;
    void SendPacked() const;
};
