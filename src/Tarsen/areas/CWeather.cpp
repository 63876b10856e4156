/*
 * Runs one rain or snow storm at a time as a state machine over the world clock. Without a storm,
 * Update rolls the visible area's chances on the hour; Start then opens stage 0, and UpdateStages
 * climbs through 4 and 8 to 12 and, with m_bRising cleared, back down to 0, where Stop ends it.
 * m_nStageEnd and m_nStormEnd hold absolute clock values, while m_nProgress counts the ticks
 * inside a stage and drives density, volume and sky. Those timers are not in the packed word, so
 * after SetPacked, RestartInArea has to rebuild them before the stages go on.
 */
#include "Tarsen/areas/CWeather.h"

#include "Include/TarsenGlobals.h"
#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/areas/CGameArea.h"
#include "Tarsen/game/COrvGame.h"
#include "Tarsen/messages/CTarsenMessage.h"
#include "platform/Random.h"
#include "sarnic/video/CVideo.h"

namespace {

constexpr DWORD L = CWeather::STAGE_LENGTH;
constexpr DWORD HOUR = CTimerWorld::TIMESCALE_HOUR_SIZE;
constexpr DWORD DAY = CTimerWorld::TIMESCALE_DAY_SIZE;
const char* const RAIN_SOUND = "Amb_E11";
const char* const WIND_SOUND = "Amb_E02b";
constexpr int WEATHER_SOUND_CHANNEL = 1;

BOOL InSession()
{
    return g_pTarsenSarnic != nullptr && g_pTarsenSarnic->cNetwork.GetSessionOpen();
}

// Outside a session this is false, so single play makes its own weather just as a host does.
BOOL IsClient()
{
    return InSession() && !g_pTarsenSarnic->cNetwork.GetSessionHosting();
}

BOOL WeatherOn()
{
    COrvGame* pGame = Game();
    return pGame != nullptr && pGame->m_cOptions.m_bWeather != 0;
}

CGameArea* VisibleArea()
{
    COrvGame* pGame = Game();
    return pGame != nullptr ? pGame->GetVisibleArea() : nullptr;
}

BOOL IsWeatherArea(const CGameArea* pArea)
{
    return pArea != nullptr && (pArea->GetAreaType() & CGAMEAREA_TYPE_WEATHER) != 0;
}

// Without a game this gives 0, which is never later than m_nLastUpdate, so neither the hourly
// check nor the stages advance.
DWORD Now()
{
    COrvGame* pGame = Game();
    return pGame != nullptr ? pGame->m_worldTime.m_gameTime : 0;
}

BOOL ClockRuns()
{
    COrvGame* pGame = Game();
    return pGame != nullptr && pGame->m_worldTime.m_active != 0;
}

// The view the particles cover: the viewport's logical position and the world screen's
// standard viewport, the whole screen the area is given.
RECT ViewRect(CGameArea* pArea)
{
    LONG x = 0, y = 0;
    pArea->m_cViewport.GetViewPosition(x, y);
    return RECT{x, y, x + (LONG)CVideo::SCREENWIDTH, y + (LONG)CVideo::SCREENHEIGHT};
}

COLORREF Grey(DWORD n)
{
    return RGB(n, n, n);
}

} // namespace

CWeather::CWeather() = default;

CWeather::~CWeather()
{
    m_cRain.Free();
    m_cSnow.Free();
}

// Rising rain in stage 8 with lightning 0x80 packs to 1 + 8 + 0x80 + 0x100 = 0x189.
WORD CWeather::GetPacked() const
{
    return (WORD)((m_nKind & 3) | (m_nStage & 0xC) | (m_nLightning & 0xC0) | (m_bRising != 0 ? 0x100 : 0));
}

void CWeather::SetPacked(WORD nPacked)
{
    // Saves and peers can carry kind 3, which names no weather.
    m_nKind = (nPacked & 3) == 3 ? KIND_NONE : nPacked & 3;
    m_nStage = nPacked & 0xC;
    m_nLightning = nPacked & 0xC0;
    m_bRising = (nPacked & 0x100) != 0;
    m_bRestartNeeded = 1;
}

// A session uses the fixed 5400 ticks; otherwise 0 to 899 random ticks are added, 6299 at most.
DWORD CWeather::DrawDuration() const
{
    return InSession() ? DURATION_BASE : DURATION_BASE + (DWORD)CrtRand() % DURATION_SPREAD;
}

// Whatever is not snow goes to the rain field, so m_nKind must be set before the density is.
void CWeather::SetDensity(WORD nDensity)
{
    if (m_nKind == KIND_SNOW)
        m_cSnow.m_nDensity = nDensity;
    else
        m_cRain.m_nDensity = nDensity;
}

void CWeather::TellViewport(WORD nStage, WORD nLightning) const
{
    CGameArea* pArea = VisibleArea();
    if (IsWeatherArea(pArea))
        pArea->m_cViewport.SetWeatherState(m_rgbSky, m_nKind, nStage, nLightning);
}

// Does nothing outside a session or on a client, so Start and Stop can call it without asking.
void CWeather::SendPacked() const
{
    if (InSession() && g_pTarsenSarnic->cNetwork.GetSessionHosting())
        g_pTarsenSarnic->m_cTarsenMessage.SendWeather(GetPacked());
}

// Allocates only when the current kind has no field yet, so a repeated call keeps the particles.
// Without a visible area none is made, and Update then skips the particle step.
void CWeather::CreateField()
{
    CGameArea* pArea = VisibleArea();
    if (pArea == nullptr)
        return;
    const RECT rView = ViewRect(pArea);
    if (m_nKind == KIND_RAIN && m_cRain.m_pRainDrops == nullptr)
        m_cRain.Create(rView);
    else if (m_nKind == KIND_SNOW && m_cSnow.m_pSnowFlakes == nullptr)
        m_cSnow.Create(rView);
}

void CWeather::Update()
{
    if (m_nKind == KIND_NONE) {
        CheckForWeather();
        return;
    }
    if (!WeatherOn())
        return;
    if (m_nKind == KIND_RAIN)
        UpdateRain();
    else
        UpdateSnow();
    CGameArea* pArea = VisibleArea();
    // Stage 0 changes the sky but has no particles. The test also catches a storm the stage step
    // has just ended, since Stop leaves stage 0.
    if (m_nStage == 0 || !IsWeatherArea(pArea))
        return;
    // The field is stepped even while the clock stands, so that its particles follow a scrolling
    // view; the second argument holds back their fall.
    if (m_nKind == KIND_RAIN && m_cRain.m_pRainDrops != nullptr)
        m_cRain.Update(ViewRect(pArea), ClockRuns());
    else if (m_nKind == KIND_SNOW && m_cSnow.m_pSnowFlakes != nullptr)
        m_cSnow.Update(ViewRect(pArea), ClockRuns());
}

void CWeather::Start(CGameArea* pArea, DWORD nNow, WORD nKind)
{
    if (IsClient())
        return;
    // A running storm is ended first, which frees its field and sounds; asking for KIND_NONE
    // therefore amounts to a plain stop.
    if (m_nKind != KIND_NONE || nKind == KIND_NONE)
        Stop(pArea, nNow);
    if (!WeatherOn() || nKind == KIND_NONE)
        return;
    if (nKind == KIND_RAIN) {
        const WORD nChance = pArea != nullptr ? pArea->m_header.m_lightningProbability : 0;
        // The area's chance picks one of four strengths: 0 gives none, 1 to 32 0x40, 33 to 65 0x80
        // and from 66 on 0xC0.
        m_nLightning = nChance == 0 ? 0 : nChance < 33 ? 0x40 : nChance < 66 ? 0x80 : 0xC0;
    } else {
        m_nLightning = 0;
    }
    m_nKind = nKind;
    // CreateField picks the field by m_nKind, so the kind has to be set before this call.
    CreateField();
    m_bRising = 1;
    m_nStage = 0;
    m_nStageEnd = nNow + L;
    m_nDuration = DrawDuration();
    // Three rising and three falling stages of 150 ticks surround the full one: a duration of 5400
    // ends the storm 6300 ticks from nNow. SetStageFromTime takes this sum apart again, so the two
    // must agree.
    m_nStormEnd = nNow + 6 * L + m_nDuration;
    m_nProgress = 0;
    m_rgbSky = SKY_CLEAR;
    SendPacked();
    if (pArea != nullptr)
        pArea->m_cViewport.SetWeatherState(m_rgbSky, m_nKind, 0, 0);
    m_nLastUpdate = nNow;
}

void CWeather::Stop(CGameArea* pArea, DWORD nNow)
{
    if (m_nKind == KIND_RAIN) {
        m_cRain.Free();
        m_nLightning = 0;
        SetWindSoundLevel(WIND_NONE, 0, TRUE);
        SetRainSoundLevel(0, 0);
    } else if (m_nKind == KIND_SNOW) {
        m_cSnow.Free();
        SetWindSoundLevel(WIND_NONE, 0, TRUE);
    }
    m_nKind = KIND_NONE;
    m_rgbSky = SKY_CLEAR;
    m_nProgress = m_nRainSoundProgress = m_nWindSoundProgress = 0;
    m_nStage = 0;
    // A null area ends the storm locally: no new check time, no viewport call and nothing sent.
    // ClearWeather relies on this.
    if (pArea == nullptr)
        return;
    m_nNextCheck = HOUR + (DWORD)CrtRand() % DAY;
    if (IsWeatherArea(pArea))
        pArea->m_cViewport.SetWeatherState(m_rgbSky, KIND_NONE, 0, 0);
    m_nLastUpdate = nNow;
    SendPacked();
}

void CWeather::ClearWeather()
{
    Stop(nullptr, 0);
    m_bRising = m_bRestartNeeded = 0;
    m_nStageEnd = m_nStormEnd = m_nDuration = 0;
    m_nLastUpdate = m_nNextCheck = 0;
}

void CWeather::CheckForWeather()
{
    CGameArea* pArea = VisibleArea();
    const DWORD nNow = Now();
    if (!WeatherOn() || !IsWeatherArea(pArea) || nNow <= m_nLastUpdate || nNow < m_nNextCheck)
        return;
    // The tick is marked before the hour test, so a clock tick is looked at once even when updates
    // come faster than the clock.
    m_nLastUpdate = nNow;
    if (nNow % HOUR != 0)
        return;
    const WORD nRain = pArea->m_header.m_rainProbability;
    const WORD nSnow = pArea->m_header.m_snowProbability;
    // The roll is 0 to 99, so a chance of 100 always succeeds. Snow is rolled only after rain has
    // failed: with both at 50, snow starts on about a quarter of the rolls.
    if (nRain > 0 && (WORD)(CrtRand() % 100) < nRain)
        Start(pArea, nNow, KIND_RAIN);
    else if (nSnow > 0 && (WORD)(CrtRand() % 100) < nSnow)
        Start(pArea, nNow, KIND_SNOW);
}

void CWeather::UpdateRain()
{
    UpdateStages(TRUE);
}

void CWeather::UpdateSnow()
{
    UpdateStages(FALSE);
}

// Makes at most one stage change per call and does nothing while the clock stands. Each new stage
// counts its end from nNow, not from the planned end of the stage before.
void CWeather::UpdateStages(BOOL bRain)
{
    CGameArea* pArea = VisibleArea();
    const DWORD nNow = Now();
    if (pArea == nullptr || nNow <= m_nLastUpdate)
        return;
    if (nNow > m_nStormEnd + 1) {
        Stop(pArea, nNow);
        return;
    }
    const DWORD nElapsed = nNow - m_nLastUpdate;
    const DWORD p = m_nProgress;
    BOOL bChanged = FALSE;
    WORD nLightning = m_nLightning;
    switch (m_nStage) {
    case 0:
        if (m_bRising) {
            if (nNow >= m_nStageEnd) {
                m_nStage = 4;
                m_rgbSky = SKY_STORM;
                m_nStageEnd = nNow + L;
                m_nProgress = 0;
                bChanged = TRUE;
            } else {
                // The grey falls from 255 to 180, the value of SKY_STORM, so the change to stage 4
                // shows no jump. With p = 75 it is 255 - 37 = 218.
                m_rgbSky = Grey(255 - 75 * p / L);
                if (bRain)
                    SetWindSoundLevel(WIND_NONE, p, TRUE);
                m_nProgress += nElapsed;
            }
        } else {
            if (nNow >= m_nStageEnd) {
                Stop(pArea, nNow);
                return;
            }
            m_rgbSky = Grey(180 + 75 * p / L);
            if (bRain)
                SetWindSoundLevel(WIND_NONE, L - p, TRUE);
            m_nProgress += nElapsed;
        }
        // Stage 0 keeps telling the viewport how dark the sky is.
        bChanged = TRUE;
        break;
    case 4:
        if (nNow < m_nStageEnd) {
            m_nProgress += nElapsed;
            // The clamp keeps L - q from wrapping below zero, as both are unsigned.
            const DWORD q = std::min(m_nProgress, L);
            // The strength d grows with the progress while rising and shrinks while falling, so
            // the same formulas serve both directions.
            const DWORD d = m_bRising ? q : L - q;
            if (bRain) {
                SetWindSoundLevel(WIND_MIDDLE, d, TRUE);
                SetRainSoundLevel(8, d);
            }
            // Stage 4 covers 0 to 50 particles; d = 75 gives 25.
            SetDensity((WORD)(50 * d / L));
        } else {
            if (m_bRising) {
                m_nStage = 8;
            } else {
                m_nStage = 0;
                if (bRain)
                    SetRainSoundLevel(0, 0);
                // The local copy is cleared too, because TellViewport below is given the copy and
                // not the member.
                m_nLightning = nLightning = 0;
            }
            m_nStageEnd = nNow + L;
            m_nProgress = 0;
            bChanged = TRUE;
        }
        break;
    case 8:
        if (nNow < m_nStageEnd) {
            m_nProgress += nElapsed;
            const DWORD q = std::min(m_nProgress, L);
            const DWORD d = m_bRising ? q : L - q;
            if (bRain) {
                SetWindSoundLevel(WIND_HIGH, d, TRUE);
                SetRainSoundLevel(12, d);
            }
            // Stage 8 covers 50 to 150 particles; d = 75 gives 100. The full stage then steps up
            // to 250.
            SetDensity((WORD)(50 + 100 * d / L));
        } else {
            if (m_bRising) {
                m_nStage = 12;
                SetDensity(CWeatherField::PARTICLES);
                // The full stage lasts the drawn duration, where the others last L.
                m_nStageEnd = nNow + m_nDuration;
            } else {
                m_nStage = 4;
                SetDensity(50);
                m_nStageEnd = nNow + L;
            }
            m_nProgress = 0;
            bChanged = TRUE;
        }
        break;
    default: // 12
        if (nNow >= m_nStageEnd) {
            m_nStage = 8;
            m_bRising = 0;
            SetDensity(150);
            m_nStageEnd = nNow + L;
            m_nProgress = 0;
            bChanged = TRUE;
        } else if (nNow % HOUR == 0 && !InSession()) {
            const WORD nChance = bRain ? pArea->m_header.m_rainProbability : pArea->m_header.m_snowProbability;
            // A successful roll on the hour starts the full stage's time over. The storm's end has
            // to move with it, leaving room for the three falling stages.
            if (nChance > 0 && (WORD)(CrtRand() % 100) < nChance) {
                m_nDuration = DrawDuration();
                m_nStageEnd = nNow + m_nDuration;
                m_nStormEnd = nNow + m_nDuration + 3 * L;
            }
        }
        break;
    }
    if (bChanged)
        TellViewport(m_nStage, nLightning);
    m_nLastUpdate = nNow;
}

void CWeather::SetStageFromTime(DWORD nNow)
{
    // Start's sum in reverse gives the tick the storm would have begun at. SetTimersFromStage
    // keeps to the same layout, so a storm it has re-timed is read back in the same stage.
    const DWORD nStart = m_nStormEnd - 6 * L - m_nDuration;
    const DWORD nElapsed = nNow - nStart;
    const DWORD D = m_nDuration;
    struct Band {
        DWORD nBelow;
        WORD nStage;
        BYTE bRising;
    };
    const Band aBands[] = {{L, 0, 1},         {2 * L, 4, 1},     {3 * L, 8, 1},    {D + 3 * L, 12, 1},
                           {D + 4 * L, 8, 0}, {D + 5 * L, 4, 0}, {D + 6 * L, 0, 0}};
    // The limits ascend, so the first one above nElapsed is the stage. With D = 5400, 400 elapsed
    // ticks give rising 8 (below 450), and 6000 give falling 4 (below 6150).
    for (const Band& band : aBands)
        if (nElapsed < band.nBelow) {
            m_nStage = band.nStage;
            m_bRising = band.bRising;
            return;
        }
    // No band fits at or past the end, nor with a clock before the start, where the unsigned
    // difference wraps to a huge value.
    Stop(VisibleArea(), nNow);
}

// Begins the current stage afresh at nNow, whatever part of it was already spent, and counts the
// storm's end from the stages still to come. Rising 8, for example, has itself, the full stage and
// three falling ones left: 4 * L plus the duration. Falling stages keep the old duration, as their
// end no longer depends on it.
void CWeather::SetTimersFromStage(DWORD nNow)
{
    m_nStageEnd = nNow + L;
    switch (m_nStage) {
    case 0:
        if (m_bRising) {
            m_nDuration = DrawDuration();
            m_nStormEnd = nNow + 6 * L + m_nDuration;
            m_rgbSky = SKY_CLEAR;
        } else {
            m_nStormEnd = nNow + L;
            m_rgbSky = SKY_STORM;
        }
        break;
    case 4:
        m_rgbSky = SKY_STORM;
        if (m_bRising) {
            m_nDuration = DrawDuration();
            m_nStormEnd = nNow + 5 * L + m_nDuration;
            SetDensity(0);
        } else {
            m_nStormEnd = nNow + 2 * L;
            SetDensity(50);
        }
        break;
    case 8:
        m_rgbSky = SKY_STORM;
        if (m_bRising) {
            m_nDuration = DrawDuration();
            m_nStormEnd = nNow + 4 * L + m_nDuration;
            SetDensity(50);
        } else {
            m_nStormEnd = nNow + 3 * L;
            SetDensity(150);
        }
        break;
    default: // 12
        m_rgbSky = SKY_STORM;
        m_nDuration = DrawDuration();
        m_nStageEnd = nNow + m_nDuration;
        m_nStormEnd = m_nStageEnd + 3 * L;
        SetDensity(CWeatherField::PARTICLES);
        break;
    }
    m_nProgress = 0;
    // UpdateStages sets no volume in stage 12, so the full sounds have to start here. The other
    // stages set theirs as they advance.
    if (m_nKind == KIND_RAIN && m_nStage == 12) {
        SetWindSoundLevel(WIND_HIGH, L, TRUE);
        SetRainSoundLevel(12, L);
    }
}

void CWeather::Resume()
{
    if (m_nKind == KIND_NONE)
        return;
    const DWORD nNow = Now();
    if (nNow > m_nStormEnd) {
        Stop(VisibleArea(), nNow);
        return;
    }
    SetStageFromTime(nNow);
    // SetStageFromTime ends the storm itself when the clock stands exactly at its end.
    if (m_nKind == KIND_NONE)
        return;
    SetTimersFromStage(nNow);
    TellViewport(m_nStage, 0);
}

void CWeather::OnTimeCompressed(DWORD nTicks)
{
    if (m_nKind == KIND_NONE || nTicks == 0)
        return;
    Resume();
    // Otherwise the next UpdateStages would add the whole jump to the progress of the stage just
    // restarted.
    m_nLastUpdate = Now();
}

void CWeather::RestartInArea(CGameArea* pArea)
{
    if (m_nKind == KIND_NONE || pArea == nullptr || pArea != VisibleArea())
        return;
    if (!IsWeatherArea(pArea)) {
        Stop(pArea, Now());
        return;
    }
    if (!WeatherOn())
        return;
    if (m_bRestartNeeded) {
        // The density set here survives CreateField, which builds the particles without touching
        // it.
        SetTimersFromStage(Now());
        CreateField();
        m_bRestartNeeded = 0;
    }
    pArea->m_cViewport.SetWeatherState(m_rgbSky, m_nKind, m_nStage, 0);
}

void CWeather::SetFromNetwork(CGameArea* pArea, WORD nPacked)
{
    if (!IsClient())
        return;
    // Stop chooses the field and sounds to release by m_nKind, so it must run before SetPacked
    // overwrites the kind.
    Stop(pArea, Now());
    if (!WeatherOn())
        return;
    SetPacked(nPacked);
    RestartInArea(pArea);
}

void CWeather::RefreshWeather(BOOL bStop)
{
    if (m_nKind != KIND_RAIN)
        return;
    if (bStop || !IsWeatherArea(VisibleArea())) {
        m_sndRain.Stop();
        m_sndWind.Stop();
        // Marks the wind for a restart by a later call without bStop; the kept
        // m_nWindSoundProgress then gives its volume back.
        m_bWindActive = 0;
        return;
    }
    if (!m_sndRain.IsSoundPlaying())
        SetRainSoundLevel(m_nStage, m_nRainSoundProgress);
    if (!m_bWindActive) {
        const WORD nCode = m_nStage == 0 ? WIND_NONE : m_nStage == 4 ? WIND_MIDDLE : WIND_HIGH;
        SetWindSoundLevel(nCode, m_nWindSoundProgress, TRUE);
    }
}

BYTE CWeather::GetAmbientPercent() const
{
    if (!m_bWindActive)
        return 100;
    if (m_nWindLevel != WIND_LOW)
        return 0;
    // Low wind fades the ambient sound out over the first fifth of L, 30 ticks: a progress of 15
    // leaves 50 percent, 30 leaves none.
    return m_nWindSoundProgress <= L / 5 ? (BYTE)(100 - m_nWindSoundProgress * 500 / L) : 0;
}

void CWeather::SetRainSoundLevel(WORD nStage, DWORD nProgress)
{
    // Stored before the area test, so RefreshWeather knows the progress even when nothing was
    // played.
    m_nRainSoundStage = nStage;
    m_nRainSoundProgress = nProgress;
    if (nStage == 0) {
        m_sndRain.Stop();
        m_sndRain.SetResRef(CResRef());
        return;
    }
    if (!IsWeatherArea(VisibleArea()))
        return;
    if (m_sndRain.GetResRef() != CResRef(RAIN_SOUND))
        m_sndRain.SetResRef(CResRef(RAIN_SOUND));
    if (!m_sndRain.IsSoundPlaying()) {
        // Below stage 12 the sound is not set to loop here; once it has run out, the next call
        // plays it again.
        if (nStage == 12) {
            m_sndRain.SetLooping(TRUE);
            m_sndRain.SetChannel(WEATHER_SOUND_CHANNEL, 0);
        }
        m_sndRain.Play(FALSE);
    }
    // The stage sets the top volume and the progress scales it: stage 8 at 75 ticks gives 75 * 50
    // / 150 = 25.
    const DWORD nTop = nStage == 4 ? 20 : nStage == 8 ? 50 : 100;
    m_sndRain.SetVolume((int)(std::min(nProgress, L) * nTop / L));
}

void CWeather::SetWindSoundLevel(WORD nCode, DWORD nProgress, BOOL bRestoreAmbient)
{
    m_nWindSoundProgress = nProgress;
    CGameArea* pArea = VisibleArea();
    // Stage 0 asks for no wind on every tick; once it is off there is nothing to undo.
    if (nCode == WIND_NONE && !m_bWindActive && m_nWindLevel == WIND_NONE)
        return;
    if (nCode == WIND_NONE) {
        m_sndWind.Stop();
        m_sndWind.SetResRef(CResRef());
        m_bWindActive = 0;
        // RefreshWeather clears m_bWindActive but not this level, so the test above still lets a
        // later WIND_NONE through to restore the ambient sound.
        m_nWindLevel = WIND_NONE;
        if (bRestoreAmbient && pArea != nullptr)
            pArea->SetAmbientPercent(100);
        return;
    }
    if (!IsWeatherArea(pArea))
        return;
    if (m_sndWind.GetResRef() != CResRef(WIND_SOUND))
        m_sndWind.SetResRef(CResRef(WIND_SOUND));
    if (nCode == WIND_HIGH && !m_sndWind.IsSoundPlaying()) {
        m_sndWind.SetLooping(TRUE);
        m_sndWind.SetChannel(WEATHER_SOUND_CHANNEL, 0);
    }
    if (!m_sndWind.IsSoundPlaying())
        m_sndWind.Play(FALSE);
    m_bWindActive = 1;
    m_nWindLevel = nCode;
    const DWORD q = std::min(nProgress, L);
    switch (nCode) {
    case WIND_LOW:
        // The wind stays mute until the ambient sound has faded, then rises to 20 over the
        // remaining 120 ticks: q = 90 gives 60 * 20 / 120 = 10.
        if (q <= L / 5) {
            m_sndWind.SetVolume(0);
            pArea->SetAmbientPercent((BYTE)(100 - q * 500 / L));
        } else {
            m_sndWind.SetVolume((int)((q - L / 5) * 20 / (L - L / 5)));
        }
        break;
    case WIND_MIDDLE:
        m_sndWind.SetVolume((int)(q * 50 / L));
        break;
    default:
        m_sndWind.SetVolume((int)(q * 100 / L));
        break;
    }
}
