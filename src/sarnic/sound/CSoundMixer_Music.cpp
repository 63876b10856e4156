// The mixer's music operations: the song list, song changes by transition type, the music
// volume and the position heard. Each runs under the mixer lock; the player takes the
// stream voice library's lock inside, so the order is always mixer, then library.
#include "sarnic/sound/CSoundMixer.h"

#include <vector>

#include "platform/Log.h"
#include "sarnic/core/SnUtil.h"
#include "sarnic/sound/MusicPlayer.h"
#include "sarnic/sound/SoundLib.h"

namespace {

// A name from the music table becomes a path: only a plain file name may.
BOOL IsPlainSongName(const CString& sName)
{
    if (sName.IsEmpty() || sName.Find("..") >= 0)
        return FALSE;
    for (int i = 0; i < sName.GetLength(); ++i) {
        char ch = sName.GetAt(i);
        if (ch == '\\' || ch == '/' || ch == ':')
            return FALSE;
    }
    return TRUE;
}

// The fade time of a stop or switch type, or -1 when the type has none.
int FadeTime(int nType, BOOL bStop)
{
    switch (nType) {
    case 0:
    case 3:
        return 1500;
    case 4:
    case 6:
        return 15000;
    case 5:
        return bStop ? 500 : 200;
    case 7:
        return 10;
    default:
        return nType > 7 && (nType & 0x10000) ? (nType & 0xFFFF) : -1;
    }
}

} // namespace

void CSoundMixer::StopMusic(BOOL bNow)
{
    CScopedLock lock(*this);
    int nSong = m_nCurrentSong;
    if (nSong < 0)
        return;
    if (m_bMusicInitialized) {
        if (bNow)
            music_stop();
        else
            music_end_song();
    }
    m_nLastSong = nSong;
    m_nCurrentSong = -1;
}

int CSoundMixer::StartSong(int nSong, int nType)
{
    return StartSong(nSong, 0, -1, nType);
}

int CSoundMixer::StartSong(int nSong, int nSection, LONG nPosition, int nType)
{
    if (!(m_dwFlags & CSOUNDMIXER_MUSIC))
        return 0;
    CScopedLock lock(*this);
    if (nSection < 0) {
        nSection = 0;
        nPosition = -1;
    }
    BOOL bStop = nSong == -1 || nSong == 0;
    BOOL bFadeIn = nType != 0 && nType != 2;
    if (bStop && nType == 2)
        bFadeIn = TRUE;
    if (nSong != m_nCurrentSong && m_bMusicInitialized) {
        int nFade = FadeTime(nType, bStop);
        if (!bStop) {
            if (nType == 1)
                music_play_song(nSong, nSection, nPosition);
            else if (nType == 2)
                music_queue_song(nSong, nSection, nPosition);
            else if (nFade >= 0)
                music_fade_to_song(nSong, nSection, nPosition, nFade);
        } else if (nType == 1) {
            music_stop();
        } else if (nFade >= 0) {
            music_fade_to_song(-1, 0, -1, nFade);
        } else {
            music_end_song();
        }
    }
    // A switch that fades keeps its pending song: the fade-in starts with that song, not over
    // the fade out of the one it replaces (which would cancel the switch).
    if (m_bMusicInitialized && nSong >= 0 && nPosition >= 0 && bFadeIn) {
        if (music_pending_song() >= 0)
            music_set_pending_fade_in(MUSICPLAYER_FADE_IN);
        else
            music_fade_in(MUSICPLAYER_FADE_IN);
    }
    m_nCurrentSong = bStop ? -1 : nSong;
    m_nLastSong = m_nCurrentSong;
    return 0;
}

void CSoundMixer::SetMusicVolume(int nPercent)
{
    CScopedLock lock(*this);
    if (m_bMusicInitialized)
        music_set_volume((LONG)nPercent * SOUND_MAX_VOLUME / 100);
}

int CSoundMixer::GetMusicSection() const
{
    CScopedLock lock(*this);
    return m_bMusicInitialized ? music_playing_section() : -1;
}

LONG CSoundMixer::GetMusicPosition() const
{
    CScopedLock lock(*this);
    return m_bMusicInitialized ? music_playing_position() : 0;
}

int CSoundMixer::GetPlayingSong() const
{
    return m_bMusicInitialized ? music_playing_song() : -1;
}

BOOL CSoundMixer::IsMusicIdle() const
{
    CScopedLock lock(*this);
    return !m_bMusicInitialized || music_current_song() < 0;
}

void CSoundMixer::SetMusicPath(const CString& sPath)
{
    CScopedLock lock(*this);
    if (m_nNumSongs != 0)
        SnAssert(__LINE__, "SnSound", "m_nNumSongs == 0", nullptr);
    m_sMusicPath = sPath;
    int nLength = m_sMusicPath.GetLength();
    if (nLength > 0 && (m_sMusicPath.GetAt(nLength - 1) == '/' || m_sMusicPath.GetAt(nLength - 1) == '\\'))
        m_sMusicPath = m_sMusicPath.Left(nLength - 1);
}

BOOL CSoundMixer::InitSonglist(int nSongs, const CString* pSongs)
{
    CScopedLock lock(*this);
    m_aSongs.clear();
    if (pSongs == nullptr || nSongs <= 0) {
        LogPrintf("Music: the music table names no songs; music stays off\n");
        return FALSE;
    }
    if (nSongs > CSOUNDMIXER_MAX_SONGS) {
        LogPrintf("Music: the music table names %d songs; the first %d are loaded\n", nSongs, CSOUNDMIXER_MAX_SONGS);
        nSongs = CSOUNDMIXER_MAX_SONGS;
    }
    for (int i = 0; i < nSongs; ++i)
        m_aSongs.push_back(pSongs[i]);
    if (!m_bMusicInitialized)
        return TRUE;
    if (m_nNumSongs != 0)
        SnAssert(__LINE__, "SnSound", "m_nNumSongs == 0", nullptr);
    music_set_directory(m_sMusicPath, "acm");
    std::vector<CString> aPaths((size_t)nSongs);
    std::vector<const char*> apszPaths((size_t)nSongs);
    for (int i = 0; i < nSongs; ++i) {
        // A name that could leave the music folder, or a path too long, names no file.
        CString sPath = m_sMusicPath + "\\" + pSongs[i];
        if (IsPlainSongName(pSongs[i]) && sPath.GetLength() <= CSOUNDMIXER_PATH_CHARS)
            aPaths[(size_t)i] = sPath;
        apszPaths[(size_t)i] = aPaths[(size_t)i];
    }
    music_load_songs(apszPaths.data(), nSongs);
    m_nNumSongs = nSongs;
    return TRUE;
}
