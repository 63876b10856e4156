// Music and movie lists: the song names of table "music" and the channel set-up of table
// "SNDCHANN" for the sound mixer, and the movies of [Movies] whose files exist.
#include "Tarsen/CTarsenSarnic.h"

#include <cstring>
#include <new>

#include "sarnic/res/C2daTable.h"
#include "sarnic/sound/CSoundChannel.h"
#include "platform/CPtrList.h"
#include "Tarsen/screens/chapter/CScreenChapter.h"
#include "platform/Files.h"
#include "platform/Profile.h"
#include "sarnic/core/SnSettings.h"
#include "sarnic/core/SnUtil.h"

namespace {

// Size in characters of the buffer that takes every key name of the movies section in one call.
// When the names do not fit, GetPrivateProfileStringA cuts the list and still closes it with two
// nulls, so the walk in GetMovieList ends either way.
constexpr DWORD TARSEN_MOVIE_KEYS_BUFFER = 4096;
const LPCSTR s_aMovieFolders[] = {"hd0:\\override\\", "hd0:\\data\\", "cd2:\\data\\"};

// True for channel 0 and for 6 to 12: 5 and 13 both give FALSE. LoadMusicList gives these channels
// the STOP mode and the others the ANY mode.
BOOL IsChannelSpatial(int nChannel)
{
    return nChannel == 0 || (nChannel >= 6 && nChannel <= 12);
}

// A key of the settings becomes part of a file path: only a plain name may.
BOOL IsPlainName(const CString& sName)
{
    // The name is put straight behind a folder prefix, so a separator or a drive colon would make
    // the path point to another folder. A single dot inside is allowed: "part.one" passes,
    // "part..one" does not.
    if (sName.IsEmpty() || sName == "." || sName == "..")
        return FALSE;
    for (int i = 0; i < sName.GetLength(); ++i) {
        char ch = sName.GetAt(i);
        if (ch == '\\' || ch == '/' || ch == ':')
            return FALSE;
    }
    return sName.Find("..") < 0;
}

} // namespace

void CTarsenSarnic::LoadMusicList()
{
    C2daTable music;
    music.Load(CResRef("music"));
    // Row 0 always counts; the list ends at the first later "*" or at the last row, so a
    // table whose default value is no "*" still ends.
    int nSongs = 1;
    // With the cells "A", "B", "*", "C" the count stops at 2 and "C" is never reached. A "*" in
    // row 0 is not looked at here, so nSongs is at least 1.
    while (nSongs < music.GetHeight() && music.GetAt(0, nSongs) != "*")
        ++nSongs;
    CString* pSongs = new (std::nothrow) CString[nSongs];
    if (pSongs == nullptr)
        SnAssert(__LINE__, "CTarsenSarnic", "FALSE", "Problem loading songs from music.2da into the songs list!");
    for (int i = 0; i < nSongs; ++i) {
        const CString& sCell = music.GetAt(0, i);
        // Only row 0 can still hold "*" here, because the count above stopped before any later
        // one. It becomes an empty name and keeps its place, so song numbers stay equal to row
        // numbers.
        pSongs[i] = sCell == "*" ? CString() : sCell;
    }

    CString sMusic;
    // The path is replaced only when the alias resolves to an existing directory; otherwise no new
    // path is set on the mixer.
    if (m_lAliases.ResolveFileName("hd0:\\music", sMusic)) {
        DWORD dwAttributes = GetFileAttributesA(sMusic);
        if (dwAttributes != INVALID_FILE_ATTRIBUTES && (dwAttributes & FILE_ATTRIBUTE_DIRECTORY))
            cSoundMixer.SetMusicPath(sMusic);
    }
    cSoundMixer.InitSonglist(nSongs, pSongs);

    C2daTable channels;
    channels.Load(CResRef("SNDCHANN"));
    // The table is read before the lock is taken, so no file work happens under it. Code that
    // takes the same lock sees the channel set-up from before or the whole new one.
    m_csSound.Lock();
    cSoundMixer.SetPanRange(1024);
    for (int nChannel = 0; nChannel < CSOUNDMIXER_CHANNELS; ++nChannel) {
        CSoundChannel* pChannel = cSoundMixer.GetChannel(nChannel);
        if (pChannel == nullptr)
            continue;
        pChannel->SetMode(IsChannelSpatial(nChannel) ? CSOUNDCHANNEL_MODE_STOP : CSOUNDCHANNEL_MODE_ANY);
        // The row number is the channel number, so a skipped channel does not shift the rows of
        // those after it.
        pChannel->SetMaxVolume((int)channels.GetInt(0, nChannel));
    }
    m_csSound.Unlock();

    // The null test matters: with neither a chapter screen nor an active engine the two pointers
    // would compare equal.
    if (m_pScreenChapter != nullptr && GetActiveEngine() == (CEngine*)m_pScreenChapter)
        m_pScreenChapter->RestartText();
    delete[] pSongs;
}

// Lists a movie when its key is a plain name, its .mve file is in one of the folders and its value
// is above 0. The list and each string in it are allocated here and nothing here keeps them, so
// the caller must free both.
CPtrList* CTarsenSarnic::GetMovieList()
{
    CPtrList* pList = new (std::nothrow) CPtrList(10);
    if (pList == nullptr)
        SnAssert(__LINE__, "CTarsenSarnic", "pStringList != NULL", nullptr);
    char* pszKeys = new char[TARSEN_MOVIE_KEYS_BUFFER];
    // A null key name asks for all key names of the section, each ended by a null and the last
    // followed by one more: "A", "B" and then an empty string, which stops the loop.
    GetPrivateProfileStringA(SN_SECTION_MOVIES, nullptr, "", pszKeys, TARSEN_MOVIE_KEYS_BUFFER, GetIniFileName());
    for (const char* pszKey = pszKeys; *pszKey != '\0'; pszKey += strlen(pszKey) + 1) {
        CString sKey(pszKey);
        if (!IsPlainName(sKey))
            continue;
        BOOL bPresent = FALSE;
        // Folders are tried in the order of the table and the first hit ends the search. An alias
        // that does not resolve only moves on to the next folder, and a directory with the movie's
        // name does not count.
        for (LPCSTR pszFolder : s_aMovieFolders) {
            CString sPath;
            if (!m_lAliases.ResolveFileName(CString(pszFolder) + sKey + ".mve", sPath))
                continue;
            DWORD dwAttributes = GetFileAttributesA(sPath);
            if (dwAttributes != INVALID_FILE_ATTRIBUTES && !(dwAttributes & FILE_ATTRIBUTE_DIRECTORY)) {
                bPresent = TRUE;
                break;
            }
        }
        // The function returns an unsigned number; the cast makes a stored -1 negative again, so
        // it is left out like 0 or a value that is no number.
        if (bPresent && (int)GetPrivateProfileIntA(SN_SECTION_MOVIES, sKey, 0, GetIniFileName()) > 0)
            pList->AddTail(new CString(sKey));
    }
    delete[] pszKeys;
    return pList;
}

// Writes the value 1 that GetMovieList asks for, to the same section and file, so the movie is
// listed from then on as long as its file is found.
void CTarsenSarnic::MarkMovieSeen(const CResRef& movie)
{
    CString sName;
    movie.GetResRefStr(sName);
    WritePrivateProfileStringA(SN_SECTION_MOVIES, sName, "1", GetIniFileName());
}
