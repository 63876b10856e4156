// The visible area owns the music and the ambient sound: the song of the time of day, battle
// music and its return, the day and night ambients faded through dawn and dusk, the reverb
// and the listener, and what happens as an area becomes or stops being the visible one.
#include "Tarsen/areas/CGameArea.h"

#include <algorithm>
#include <cstring>

#include "Include/TarsenGlobals.h"
#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/creatures/CGameSprite.h"
#include "Tarsen/game/COrvGame.h"
#include "Tarsen/messages/CMessageSetSong.h"
#include "Tarsen/objects/CGameObjectArray.h"
#include "Tarsen/screens/store/CScreenStore.h"
#include "Tarsen/screens/world/CScreenWorld.h"
#include "Tarsen/TarsenScreens.h"
#include "platform/CCriticalSectionGuard.h"
#include "sarnic/sound/CSoundMixer.h"

namespace {

constexpr int SONG_SLOT_DAY = 0;
constexpr int SONG_SLOT_NIGHT = 1;
constexpr int SONG_SLOT_BATTLE = 3;
constexpr int SONG_OF_TIME = 256;  // the day or night slot by the clock
constexpr BYTE SONG_NONE = 255;
constexpr LONG BATTLE_TICKS = 150;
constexpr LONG SILENCE_TICKS = 600; // between the day's and the night's song
// The pause between stopping the music and starting the area's song: 500 ms of updates.
constexpr LONG RESTART_TICKS = 15;
constexpr int SONG_OF_THE_DEAD = 1;
constexpr int AMBIENT_CHANNEL = 1;
constexpr DWORD MAX_REVERB = 25;
constexpr int MUSIC_CHANNEL = 16;
constexpr int MUSIC_CHANNEL_2 = 17;
constexpr DWORD AREA_FLAG_KEEP_MUSIC = 0x4;

DWORD TimeOfDay(const COrvGame* pGame)
{
    return pGame->m_worldTime.m_gameTime % CTimerWorld::TIMESCALE_DAY_SIZE;
}

BOOL IsDayTime(DWORD t)
{
    return t >= 31500 && t <= 94499;
}

BOOL IsNightTime(DWORD t)
{
    return t >= 99000 || t < 27000;
}

CSoundMixer* Mixer()
{
    return g_pTarsenSarnic != nullptr ? &g_pTarsenSarnic->cSoundMixer : nullptr;
}

CResRef NameOf(const BYTE aName[8])
{
    return CResRef(CString((const char*)aName, (int)strnlen((const char*)aName, 8)));
}

} // namespace

BOOL CGameArea::s_bMusicHalved = FALSE;
int CGameArea::s_nMusicVolumeBeforeHalving = 0;

BYTE CGameArea::GetSong(int nType) const
{
    LONG nSong;
    if (nType >= 0 && nType < CGAMEAREA_SONG_SLOTS) {
        nSong = m_songBlock.m_songs[nType];
    } else if (nType == SONG_OF_TIME && m_pGame != nullptr) {
        const DWORD t = TimeOfDay(m_pGame);
        nSong = m_songBlock.m_songs[t >= 31500 && t <= 98999 ? SONG_SLOT_DAY : SONG_SLOT_NIGHT];
    } else {
        return SONG_NONE;
    }
    const BYTE n = (BYTE)(nSong & 0xFF);
    return n == 0 ? SONG_NONE : n;
}

BOOL CGameArea::SetSongSlot(int nSlot, LONG nSong)
{
    if (nSlot < 0 || nSlot >= CGAMEAREA_SONG_SLOTS)
        return FALSE;
    m_songBlock.m_songs[nSlot] = nSong;
    return TRUE;
}

void CGameArea::SetSong(SHORT nType, int nTransition)
{
    if (nType >= 2 && nType <= 4) {
        const LONG nBattle = m_songBlock.m_songs[SONG_SLOT_BATTLE];
        if (nBattle == 0 || nBattle == -1)
            return;
    }
    if (m_nCurrentSong == 3)
        nTransition = 2;
    m_nCurrentSong = nType;
    if (nType == 3)
        m_nBattleSongCountdown = BATTLE_TICKS;
    CSoundMixer* pMixer = Mixer();
    if (m_pGame == nullptr || m_pGame->GetVisibleArea() != this || pMixer == nullptr)
        return;
    const BYTE nSong = GetSong(nType);
    if ((int)nSong == pMixer->GetMusicSectionUnlocked())
        return;
    if (nType >= 2 && nType <= 4) {
        pMixer->StartSong(nSong, 1);
    } else if (nSong == SONG_NONE) {
        // No song is no song to the mixer: 255 names none of its list.
        pMixer->StartSong(-1, nTransition == 1 ? 3 : nTransition);
    } else {
        LONG nSection = -1, nPosition = -1;
        g_pTarsenSarnic->FindMusicPosition(m_resRef, nSong, nSection, nPosition);
        pMixer->StartSong(nSong, nSection, nPosition, nTransition);
    }
    const CNetwork& network = g_pTarsenSarnic->cNetwork;
    if (network.GetSessionOpen() && network.GetSessionHosting() && m_scriptObjectId != -1)
        g_pTarsenSarnic->m_cMessageDispatcher.QueueMessage(
            new CMessageSetSong(nType, m_scriptObjectId, m_scriptObjectId), FALSE);
}

void CGameArea::StoreMusicPosition()
{
    if (g_pTarsenSarnic != nullptr && m_nCurrentSong >= 0)
        g_pTarsenSarnic->SaveMusicPosition(m_resRef, GetSong(m_nCurrentSong));
}

BOOL CGameArea::IsPartyDead(COrvGame* pGame)
{
    const int nMembers = std::min<int>(pGame->m_nCharacters, CORVGAME_MAXCHARACTERS);
    int nDead = 0;
    for (int i = 0; i < nMembers; ++i) {
        const LONG nId = pGame->m_aCharacterIds[i];
        CGameObject* pObject = nullptr;
        if (pGame->GetObjectArray().GetShareWaiting(nId, CGameObjectArray::THREAD_ASYNCH, &pObject) !=
            CGameObjectArray::SUCCESS)
            continue;
        if (pObject->GetObjectType() == CGameObject::TYPE_SPRITE &&
            (static_cast<CGameSprite*>(pObject)->m_derivedStateFlags & CGAMESPRITE_STATE_DEAD) != 0)
            ++nDead;
        pGame->GetObjectArray().FreeShare(nId, CGameObjectArray::THREAD_ASYNCH, -1);
    }
    return nMembers > 0 && nDead == nMembers;
}

void CGameArea::UpdateMusic()
{
    COrvGame* pGame = m_pGame;
    CSoundMixer* pMixer = Mixer();
    if (pGame == nullptr || pMixer == nullptr)
        return;
    if (IsPartyDead(pGame)) {
        if (m_nCurrentSong != 1) {
            pMixer->StartSong(SONG_OF_THE_DEAD, 5);
            m_nCurrentSong = 1;
        }
        return;
    }
    const CEngine* pScreen = g_pTarsenSarnic->GetActiveEngine();
    if (pGame->GetVisibleArea() != this ||
        (pScreen != nullptr && pScreen == ScreenOf<CScreenStore>()))
        return;
    if (m_nMusicDelay > 0)
        --m_nMusicDelay;
    // The pause after stopping the music counts down here rather than holding the thread.
    if (m_nMusicRestartCountdown > 0) {
        if (--m_nMusicRestartCountdown == 0) {
            const LONG nBattle = m_nBattleSongCountdown;
            SetSong(m_nCurrentSong, 1);
            m_nBattleSongCountdown = nBattle;
        }
        return;
    }
    if (!m_nMusicStarted) {
        if (m_nMusicDelay == 0) {
            m_nMusicStarted = 1;
            pMixer->StartSong(-1, 5);
            if (m_nCurrentSong != -1)
                m_nMusicRestartCountdown = RESTART_TICKS;
        }
        return;
    }
    if (m_nMusicDelay > 0)
        return;
    if (m_nBattleSongCountdown > 0) {
        if (pGame->m_worldTime.m_active)
            --m_nBattleSongCountdown;
        if (m_nBattleSongCountdown > 0 && m_nCurrentSong != 3) {
            const LONG nBattle = m_nBattleSongCountdown;
            SetSong(3, 3);
            m_nBattleSongCountdown = nBattle;
        }
    }
    const BOOL bKeepMusic = (m_header.m_dwFlags & AREA_FLAG_KEEP_MUSIC) != 0;
    if (m_nBattleSongCountdown == 0 && m_nCurrentSong == 3 && !bKeepMusic)
        SetSong(SONG_OF_TIME, 2);
    if (bKeepMusic)
        return;
    // A screen that plays its own music would keep the song type here, but the rules name no
    // such screen: with no song playing the type is forgotten.
    if (pMixer->GetMusicSectionUnlocked() < 0)
        m_nCurrentSong = -1;
    const DWORD t = TimeOfDay(pGame);
    const BOOL bDay = IsDayTime(t) && m_nCurrentSong == 1;
    const BOOL bNight = IsNightTime(t) && m_nCurrentSong == 0;
    if (bDay || bNight) {
        SetSong(-1, 6);
        m_nCurrentSong = bDay ? 0 : 1;
        m_nMusicStarted = 0;
        m_nMusicDelay = SILENCE_TICKS;
    }
}

void CGameArea::PlayAmbient(CSound& sound, const BYTE* pFirst, const BYTE* pSecond, LONG nVolume, BOOL bOnlyAudible)
{
    const int nPercent = (int)(nVolume * m_nAmbientPercent / 100);
    if (sound.IsSoundPlaying()) {
        sound.SetVolume(nPercent);
        return;
    }
    if (bOnlyAudible && nVolume <= 0)
        return;
    const BOOL bLowMemory = g_pSarnic != nullptr && g_pSarnic->cDimm.GetMemoryLevel(FALSE) == 1;
    const CResRef name = NameOf(bLowMemory ? pFirst : pSecond);
    if (name.IsEmpty())
        return;
    sound.SetResRef(name);
    sound.SetLooping(TRUE);
    sound.SetChannel(AMBIENT_CHANNEL, (intptr_t)this);
    sound.SetVolume(nPercent);
    sound.Play(FALSE);
}

void CGameArea::SetDay()
{
    m_ambientNight.Stop();
    m_nDayVolume = (LONG)m_songBlock.m_dayAmbientVolume;
    PlayAmbient(m_ambientDay, m_songBlock.m_dayAmbient1, m_songBlock.m_dayAmbient2, m_nDayVolume, FALSE);
    m_cViewport.SetDayLight(); // only a day-and-night area changes its light
    m_nTimeOfDay = CGAMEAREA_TIME_DAY;
    m_nTimeOfDayStep = 255;
}

void CGameArea::SetNight()
{
    m_ambientDay.Stop();
    m_nNightVolume = (LONG)m_songBlock.m_nightAmbientVolume;
    PlayAmbient(m_ambientNight, m_songBlock.m_nightAmbient1, m_songBlock.m_nightAmbient2, m_nNightVolume, FALSE);
    m_cViewport.SetNightLight(); // only a day-and-night area changes its light
    m_nTimeOfDay = CGAMEAREA_TIME_NIGHT;
    m_nTimeOfDayStep = 255;
}

void CGameArea::SetTwilightVolumes(BYTE nStep)
{
    const LONG nDay = (LONG)m_songBlock.m_dayAmbientVolume, nNight = (LONG)m_songBlock.m_nightAmbientVolume;
    m_nDayVolume = nDay * nStep / 256;
    m_nNightVolume = nNight - nNight * nStep / 256;
    PlayAmbient(m_ambientDay, m_songBlock.m_dayAmbient1, m_songBlock.m_dayAmbient2, m_nDayVolume, TRUE);
    PlayAmbient(m_ambientNight, m_songBlock.m_nightAmbient1, m_songBlock.m_nightAmbient2, m_nNightVolume, TRUE);
}

void CGameArea::SetDawnStep(BYTE nStep, BOOL bFlag)
{
    SetTwilightVolumes(nStep);
    if (nStep == 128) {
        if (g_pTarsenSarnic != nullptr)
            g_pTarsenSarnic->ClearMusicPosition(m_resRef, GetSong(SONG_SLOT_DAY));
        SetSong(0, 6);
    }
    m_cViewport.SetDawnLight(nStep); // only a day-and-night area changes its light
    m_nTimeOfDay = CGAMEAREA_TIME_DAWN;
    m_nTimeOfDayStep = nStep;
}

void CGameArea::SetDuskStep(BYTE nStep, BOOL bFlag)
{
    SetTwilightVolumes(nStep);
    if (nStep == 128)
        SetSong(1, 6);
    m_cViewport.SetDuskLight(nStep); // only a day-and-night area changes its light
    m_nTimeOfDay = CGAMEAREA_TIME_DUSK;
    m_nTimeOfDayStep = nStep;
}

void CGameArea::SetTimeOfDay(DWORD nTime, BOOL bFlag)
{
    const CWeather* pWeather = ScreenOf<CScreenWorld>() != nullptr
                                   ? &ScreenOf<CScreenWorld>()->m_cWeather
                                   : nullptr;
    SetAmbientPercent(pWeather != nullptr ? pWeather->GetAmbientPercent() : m_nAmbientPercent);
    if ((m_header.m_areaType & CGAMEAREA_TYPE_EXTENDED_NIGHT) != 0) {
        SetNight();
        return;
    }
    const DWORD t = nTime % CTimerWorld::TIMESCALE_DAY_SIZE;
    if (IsDayTime(t))
        SetDay();
    else if (t >= 27000 && t < 31500)
        SetDawnStep((BYTE)((t - 27000) * 256 / 4500), bFlag);
    else if (t >= 94500 && t < 99000)
        SetDuskStep((BYTE)(255 - (t - 94500) * 256 / 4500), bFlag);
    else
        SetNight();
}

void CGameArea::SetAmbientPercent(BYTE nPercent)
{
    m_nAmbientPercent = nPercent;
    m_ambientDay.SetVolume((int)(m_nDayVolume * nPercent / 100));
    m_ambientNight.SetVolume((int)(m_nNightVolume * nPercent / 100));
}

void CGameArea::SetReverb()
{
    CSoundMixer* pMixer = Mixer();
    if (pMixer != nullptr && m_songBlock.m_reverb <= MAX_REVERB)
        pMixer->m_cSoundEAX.SetEnvironment((int)m_songBlock.m_reverb);
}

void CGameArea::SetListenerToView()
{
    CSoundMixer* pMixer = Mixer();
    if (pMixer == nullptr)
        return;
    LONG x = 0, y = 0;
    m_cViewport.GetViewPosition(x, y);
    const RECT& r = m_cViewport.GetViewportRect();
    const LONG cx = x + (r.right - r.left) / 2, cy = y + (r.bottom - r.top) / 2;
    BOOL bHeard = m_visibility.IsTileExplored(VisibilityTileOf(cx, cy));
    for (LONG px = CVISIBILITY_CELL / 2; !bHeard && px < m_nWidth; px += CVISIBILITY_CELL)
        bHeard = m_visibility.IsTileExplored(VisibilityTileOf(px, cy));
    for (LONG py = CVISIBILITY_CELL / 2; !bHeard && py < m_nHeight; py += CVISIBILITY_CELL)
        bHeard = m_visibility.IsTileExplored(VisibilityTileOf(cx, py));
    if (bHeard)
        pMixer->SetListenPosition(cx, cy, 0);
    else
        pMixer->SetListenPosition(-1, -1, 0);
}

void CGameArea::OnActivate()
{
    COrvGame* pGame = m_pGame;
    CSoundMixer* pMixer = Mixer();
    if (pGame == nullptr || pMixer == nullptr)
        return;
    // The listener follows the view; the pointer, the scroll and the viewport start afresh.
    SetListenerToView();
    {
        CCriticalSectionGuard guard(g_pTarsenSarnic->m_csMouse);
        m_ptPointer = POINT{g_pTarsenSarnic->m_nMouseX, g_pTarsenSarnic->m_nMouseY};
    }
    m_nScrollState = 0;
    m_nPendingScrollState = 0;
    m_cViewport.m_nScrollRamp = 15;
    m_cViewport.m_bRefresh = TRUE;
    // A paused world screen holds the clock stopped already.
    const CScreenWorld* pWorld = ScreenOf<CScreenWorld>();
    if (pWorld == nullptr || !pWorld->m_bPaused)
        pGame->m_worldTime.StopTime();
    // The shown area's sounds and music play, at the options' volume, music at full again.
    if (pGame->GetVisibleArea() == this) {
        pMixer->SetCurrentArea((intptr_t)this);
        pMixer->UpdateSoundList();
        pMixer->SetChannelVolume(MUSIC_CHANNEL, pGame->m_cOptions.m_nVolumeMusic);
        pMixer->SetChannelVolume(MUSIC_CHANNEL_2, pGame->m_cOptions.m_nVolumeMusic);
        if (g_pTarsenSarnic->m_bAppActive && s_bMusicHalved)
            s_bMusicHalved = FALSE;
    }
    // Light, reverb and weather take this area's values at the present hour.
    SetTimeOfDay(pGame->m_worldTime.m_gameTime, FALSE);
    m_cViewport.ApplyLightColor();
    SetReverb();
    if (ScreenOf<CScreenWorld>() != nullptr)
        ScreenOf<CScreenWorld>()->m_cWeather.RefreshWeather(FALSE);
    // The song of the hour starts unless a scripted section holds the music.
    m_nSettleTicks = CGAMEAREA_SETTLE_TICKS;
    const DWORD t = TimeOfDay(pGame);
    if (IsDayTime(t))
        m_nCurrentSong = 0;
    else if (IsNightTime(t))
        m_nCurrentSong = 1;
    if (m_nCurrentSong != -1 && pMixer->GetMusicSectionUnlocked() < 0)
        SetSong(m_nCurrentSong, 5);
    // The channels take the options' volumes.
    pGame->ApplySoundVolumes(TRUE);
}

void CGameArea::OnDeactivate()
{
    COrvGame* pGame = m_pGame;
    CSoundMixer* pMixer = Mixer();
    if (pGame == nullptr || pMixer == nullptr)
        return;
    // Nothing half-dragged or half-pressed outlives the area's turn on screen.
    m_ptDragStart = {-1, -1};
    m_ptDragEnd = {-1, -1};
    m_ptLastPress = {-1, -1};
    m_bRightDragPending = FALSE;
    // A running cutscene keeps its cursor.
    if (!pGame->m_bCutscene)
        pGame->m_nCursorState = 4;
    // A program in the background hears no area; another screen hears the music at half volume.
    if (!g_pTarsenSarnic->m_bAppActive) {
        pMixer->SetCurrentArea(CSOUNDMIXER_NO_AREA);
        pMixer->UpdateSoundList();
    } else if (!s_bMusicHalved) {
        s_nMusicVolumeBeforeHalving = pMixer->GetChannelVolume(MUSIC_CHANNEL);
        pMixer->SetChannelVolume(MUSIC_CHANNEL, s_nMusicVolumeBeforeHalving / 2);
        pMixer->SetChannelVolume(MUSIC_CHANNEL_2, s_nMusicVolumeBeforeHalving / 2);
        s_bMusicHalved = TRUE;
    }
    // The song's place is kept for the area's next turn.
    StoreMusicPosition();
    m_nSettleTicks = 0;
}

void CGameArea::BecomeVisible()
{
    COrvGame* pGame = m_pGame != nullptr ? m_pGame : Game();
    if (pGame == nullptr || pGame->GetVisibleArea() == this)
        return;
    if (CGameArea* pOld = pGame->GetVisibleArea()) {
        pOld->m_nPressedObjectId = -1;
        pOld->m_nPressedObjectTimer = 0;
        pOld->m_bRightDragPending = FALSE;
        pOld->OnDeactivate();
    }
    pGame->m_pVisibleArea = this;
    pGame->m_bAreaVisible = TRUE;
    // A storm goes on over the area entered, or ends where the area has no weather.
    if (ScreenOf<CScreenWorld>() != nullptr)
        ScreenOf<CScreenWorld>()->m_cWeather.RestartInArea(this);
    OnActivate();
}
