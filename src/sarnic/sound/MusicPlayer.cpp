// Player state lives in this file alone. Song files are read once, line by line through the
// buffered reader; their texts come from the game data, so counts are bounded (1..254
// sections, cut to the lines present), names and tags cut to 7 characters, and a name that
// could leave the music directory (a separator, a drive, a dot) is refused. Every table
// index is checked when the table is built, never when it is used.
#include "sarnic/sound/MusicPlayer.h"

#include <cctype>
#include <cstdarg>
#include <cstdio>
#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "platform/CCriticalSectionGuard.h"
#include "platform/CString.h"
#include "sarnic/sound/BufferedFile.h"
#include "sarnic/sound/CPlayRangeList.h"
#include "sarnic/sound/SoundLib.h"

namespace {

// Plays songs through one endless streamed voice whose file functions are the Mix functions here.
// Loading takes two passes: ReadSongFile collects names and lines, then BuildTable turns them into
// transition tables that can refer to any loaded song. From then on MixRead drives the music: it
// reads the open section and, when that runs short, picks the next one from the table, the
// section's tag and the requested song. Requests just set shared state that MixRead sees at a
// section's end, while fades leave a pending song for OnEvent to start or stop on. The public
// calls that change playback hold the library lock and call one another under it, so that lock
// must be re-entrant.
constexpr int MUSIC_EMPTY_HANDLE = 0x4D55; // the voice's own open: a fixed handle

struct CSong {
    // Stays empty, with nSections 0, when ReadSongFile refuses the file's name or count.
    char szName[MUSICPLAYER_NAME_CHARS + 1] = {};
    std::string sPath;
    // With 4 songs, the entry from section 2 to song 1 is at 2 * 4 + 1 = 9. Empty when the song
    // has no sections, which is what HasTable tests.
    std::vector<BYTE> aTable; // section k, target song m at k * song count + m
    // Empty: play on by the table. "none": go straight to the requested song. "end": fall silent.
    // Other text names a bridge file to play before the requested song.
    std::vector<std::string> aTags;
    std::vector<std::string> aNames;
    std::vector<std::string> aLines; // the words after each section's name
    int nSections = 0;
};

BOOL s_bInitialized = FALSE;
BOOL s_bEnabled = FALSE;
// The extra entry keeps no sections and no table, so the index s_nSongs can be stored as a current
// or requested song.
std::vector<CSong> s_aSongs; // the song count + 1: the last stands for no song
int s_nSongs = 0;
std::string s_sDirectory = "music/";
std::string s_sExtension = "acm";
SoundVoice* s_pVoice = nullptr;
// -1 when nothing plays, s_nSongs for the silent last entry; HasTable refuses both.
int s_nCurrentSong = -1;
// From 0 up it is a section index. -1 means a bridge file is playing and the requested song comes
// next; -2 means silence, with reads that fail on purpose.
int s_nCurrentSection = 0;
int s_nSectionFile = 0; // 0: none open
// MixRead looks at the requested song when a section ends. The section and position matter after a
// bridge and when OnEvent restarts a request; an ordinary change takes its section from the table.
int s_nRequestedSong = 0, s_nRequestedSection = -1;
LONG s_nRequestedPosition = -1;
// What OnEvent does when a fade ends: from 0 up it starts that song, -1 stops the music, -2 marks
// a plain fade-in with nothing to follow, and -3 means nothing is pending.
int s_nPendingSong = -3, s_nPendingSection = 0;
LONG s_nPendingPosition = -1;
int s_nPendingFadeIn = 0; // the pending song fades in over this time; 0: it starts at the music volume
// How many bytes at the tail of the last read came from a newly opened section or bridge; the
// sound library gets it through s_rangeSource.
int s_nNewSectionBytes = 0;
LONG s_nMusicVolume = SOUND_MAX_VOLUME;
void (*s_pfnMessage)(LPCSTR) = nullptr;

// An empty name passes, so callers test for that themselves.
BOOL IsSafeName(const std::string& s)
{
    return s.find_first_of("/\\:.") == std::string::npos;
}

// Names are cut both when stored and when looked up, so a longer spelling in a song file still
// matches its stored 7 characters.
std::string Cut(const std::string& s)
{
    return s.substr(0, MUSICPLAYER_NAME_CHARS);
}

// Ignores case. Past its end a string reads as zero characters, so "SP" against "SPC" over 3
// characters fails at the third, while two strings that end together match early.
BOOL SamePrefix(const std::string& a, const std::string& b, size_t nChars)
{
    for (size_t i = 0; i < nChars; ++i) {
        char cA = i < a.size() ? a[i] : '\0', cB = i < b.size() ? b[i] : '\0';
        if (std::tolower((unsigned char)cA) != std::tolower((unsigned char)cB))
            return FALSE;
        if (cA == '\0')
            return TRUE;
    }
    return TRUE;
}

BOOL SameName(const std::string& a, const std::string& b)
{
    return a.size() == b.size() && SamePrefix(a, b, a.size());
}

// The next line that is no comment, without leading white space and without its end; FALSE
// at the end of the file.
BOOL ReadLine(CFile* pFile, std::string& sLine)
{
    // Room for 254 characters, the line feed and the terminating zero.
    char szLine[MUSICPLAYER_LINE_CHARS + 2];
    for (;;) {
        if (bfgets(szLine, sizeof(szLine), pFile) == nullptr)
            return FALSE;
        size_t nLength = strlen(szLine);
        // A line longer than the reader takes: the rest is dropped.
        if (nLength > 0 && szLine[nLength - 1] != '\n') {
            // A last line without a line feed comes here too; the first read then finds the end of
            // the file and the loop stops.
            char szRest[64];
            // A zero byte in the line reads as an empty piece: the rest still ends at the line's end.
            while (bfgets(szRest, sizeof(szRest), pFile) != nullptr) {
                size_t nRest = strlen(szRest);
                if (nRest > 0 && szRest[nRest - 1] == '\n')
                    break;
            }
        }
        sLine.assign(szLine, strcspn(szLine, "\r\n"));
        size_t nStart = sLine.find_first_not_of(" \t");
        sLine = nStart == std::string::npos ? std::string() : sLine.substr(nStart);
        // Tested after the leading blanks are gone, so an indented # also marks a comment. An
        // empty line is returned, because ReadSongFile takes it as the end of the sections.
        if (!sLine.empty() && sLine[0] == '#')
            continue;
        return TRUE;
    }
}

std::string WithoutBlanks(const std::string& s)
{
    std::string sOut;
    for (char ch : s)
        if (ch != ' ' && ch != '\t')
            sOut += ch;
    return sOut;
}

std::vector<std::string> Words(const std::string& s)
{
    std::vector<std::string> aWords;
    size_t n = 0;
    while ((n = s.find_first_not_of(" \t", n)) != std::string::npos) {
        size_t nEnd = s.find_first_of(" \t", n);
        aWords.push_back(s.substr(n, nEnd == std::string::npos ? std::string::npos : nEnd - n));
        // After the last word nEnd is npos; the next search from there finds nothing and ends the
        // loop.
        n = nEnd;
    }
    return aWords;
}

// The first pass over one song file: name, count, section names and the rest of each line.
void ReadSongFile(CSong& song)
{
    CFile* pFile = bfopen(song.sPath.c_str(), "rb");
    if (pFile == nullptr)
        return;
    std::string sLine;
    std::string sName = ReadLine(pFile, sLine) ? Cut(WithoutBlanks(sLine)) : std::string();
    int nCount = 0;
    if (ReadLine(pFile, sLine)) {
        std::string sCount = WithoutBlanks(sLine);
        // At most four digits keeps atoi within range. A count such as "12a" becomes 0, and the
        // check below then refuses the song.
        nCount = sCount.empty() || sCount.size() > 4 || sCount.find_first_not_of("0123456789") != std::string::npos
                     ? 0
                     : atoi(sCount.c_str());
    }
    if (sName.empty() || !IsSafeName(sName) || nCount < 1 || nCount > MUSICPLAYER_MAX_SECTIONS) {
        bfclose(pFile);
        return;
    }
    // Fits exactly: Cut leaves at most 7 characters and szName holds 8.
    strcpy(song.szName, sName.c_str());
    // Stops at the announced count, an empty line or the end of the file, so a count of 10 with 6
    // section lines gives 6 sections. The test for an empty line also guarantees that aWords[0]
    // exists.
    while ((int)song.aNames.size() < nCount && ReadLine(pFile, sLine) && !sLine.empty()) {
        for (char& ch : sLine)
            if (ch == '\t')
                ch = ' ';
        std::vector<std::string> aWords = Words(sLine);
        std::string sSection = Cut(aWords[0]);
        // A refused name is stored empty rather than skipped, so later sections keep their index
        // and aNames stays in step with aLines.
        song.aNames.push_back(IsSafeName(sSection) ? sSection : std::string());
        // Measured with the uncut word, so the tail of a name longer than 7 characters is not
        // taken for the first word of a pair.
        size_t nRest = sLine.find(aWords[0]) + aWords[0].size();
        song.aLines.push_back(sLine.substr(nRest));
    }
    song.nSections = (int)song.aNames.size();
    song.aTags.assign((size_t)song.nSections, std::string());
    bfclose(pFile);
}

// The second pass: the transition table from each section's pairs and tag.
void BuildTable(int nSong)
{
    // Needs every song already read, since pairs name their target songs and sections by text.
    CSong& song = s_aSongs[(size_t)nSong];
    if (song.nSections == 0)
        return;
    // Filled with "no entry" first, so a song that the section's line does not mention cannot be
    // entered through the table from there.
    song.aTable.assign((size_t)song.nSections * (size_t)s_nSongs, MUSICPLAYER_NO_ENTRY);
    for (int k = 0; k < song.nSections; ++k) {
        std::vector<std::string> aWords = Words(song.aLines[(size_t)k]);
        // Words go in twos: a target song and the section to enter it at, or "@tag" and the tag.
        // An odd word at the end is ignored.
        for (size_t w = 0; w + 1 < aWords.size(); w += 2) {
            const std::string& sFirst = aWords[w];
            const std::string& sSecond = aWords[w + 1];
            // Other words starting with @ are skipped together with the word after them.
            if (sFirst[0] == '@') {
                std::string sTag = Cut(sSecond);
                if (SameName(sFirst, "@tag"))
                    song.aTags[(size_t)k] = IsSafeName(sTag) ? sTag : std::string();
                continue;
            }
            for (int m = 0; m < s_nSongs; ++m) {
                const CSong& target = s_aSongs[(size_t)m];
                if (target.nSections == 0 || !SameName(Cut(sFirst), target.szName))
                    continue;
                // "none", "end" or an unknown section leaves no entry, so MixRead falls back on
                // the tag. When two sections share a name the later one wins. An index is at most
                // 253, so it cannot collide with the 255 marker.
                BYTE nEntry = MUSICPLAYER_NO_ENTRY;
                for (int x = 0; x < target.nSections; ++x)
                    if (!SameName(sSecond, "none") && !SameName(sSecond, "end") &&
                        SameName(Cut(sSecond), target.aNames[(size_t)x]))
                        nEntry = (BYTE)x;
                song.aTable[(size_t)k * (size_t)s_nSongs + (size_t)m] = nEntry;
            }
        }
        // The song's own column holds the section that follows: with 3 sections, 0 leads to 1, 1
        // to 2 and 2 back to 0, so an untagged song loops. It is written after the pairs and so
        // replaces any pair naming the song itself.
        BYTE nNext = (BYTE)(k + 1 < song.nSections ? k + 1 : 0);
        if (SameName(song.aTags[(size_t)k], "end"))
            nNext = MUSICPLAYER_NO_ENTRY;
        song.aTable[(size_t)k * (size_t)s_nSongs + (size_t)nSong] = nNext;
    }
}

// Also the range check that must come before s_aSongs is indexed with a current or requested song.
BOOL HasTable(int nSong)
{
    return nSong >= 0 && nSong < s_nSongs && !s_aSongs[(size_t)nSong].aTable.empty();
}

// Song "AB1" with section "A1" gives music/AB1/AB1A1.acm under the default settings. Sections
// starting with SPC lie directly in the music directory, and MX0000A has one fixed path whatever
// song or extension is set.
std::string FileName(const CSong& song, const std::string& sSection)
{
    if (sSection.size() >= 3 && SamePrefix(sSection, "SPC", 3))
        return s_sDirectory + sSection + "." + s_sExtension;
    if (SameName(Cut(sSection), "MX0000A"))
        return s_sDirectory + "MX0000/MX0000A.ACM";
    return s_sDirectory + song.szName + "/" + song.szName + sSection + "." + s_sExtension;
}

// Opens a section (or a tag's file) of a song; 0 when it cannot.
int OpenSectionFile(int nSong, const std::string& sSection)
{
    if (nSong < 0 || nSong >= s_nSongs)
        return 0;
    if (sSection.empty()) {
        music_log("NULL filename passed to openSectionFile()\n");
        return 0;
    }
    int nHandle = section_file_open(FileName(s_aSongs[(size_t)nSong], sSection).c_str(), SECTIONFILE_BINARY);
    // Failures all become 0, because s_nSectionFile uses 0 for "none open".
    return nHandle > 0 ? nHandle : 0;
}

int OpenSection(int nSong, int nSection)
{
    // A bad section goes on as an empty name, so it takes the same logged refusal as a section
    // whose name was refused.
    if (!HasTable(nSong) || nSection < 0 || nSection >= s_aSongs[(size_t)nSong].nSections)
        return OpenSectionFile(nSong, std::string());
    return OpenSectionFile(nSong, s_aSongs[(size_t)nSong].aNames[(size_t)nSection]);
}

// Can be called with nothing open; the handle is cleared so that it is not closed twice.
void CloseSection()
{
    if (s_nSectionFile != 0)
        section_file_close(s_nSectionFile);
    s_nSectionFile = 0;
}

// The voice opens no real file: MixRead opens the sections itself, so the name given to sound_open
// is ignored here.
int MixOpen(LPCSTR, int) { return MUSIC_EMPTY_HANDLE; }
int MixNothing(int) { return 0; }
int MixWrite(int, const void*, int) { return 0; }
LONG MixTell(int) { return 0; }
// The largest LONG, so the stream has no length of its own to end at.
LONG MixLength(int) { return 0x7FFFFFFF; }
LONG MixSeek(int, LONG nOffset, int nOrigin)
{
    // Seeks within the section now open, not within the song as a whole.
    return s_nSectionFile != 0 ? section_file_seek(s_nSectionFile, nOffset, nOrigin) : 0;
}

// The voice's read: n bytes of the song, crossing section ends by the transition table.
int MixRead(int, void* pBuffer, int nBytes)
{
    BYTE* pOut = (BYTE*)pBuffer;
    // Cleared on each read, so an earlier section change is not reported again.
    s_nNewSectionBytes = 0;
    if (s_nCurrentSection == -2) {
        memset(pOut, 0, (size_t)nBytes);
        return nBytes + 1; // a failed read on purpose: the library tells the handler in time
    }
    if (s_nSectionFile == 0) {
        if (!HasTable(s_nCurrentSong))
            return 0;
        s_nSectionFile = OpenSection(s_nCurrentSong, s_nCurrentSection);
        if (s_nSectionFile == 0) {
            // A section that cannot be opened counts as a full read of silence, so the voice goes
            // on and the next read tries again.
            memset(pOut, 0, (size_t)nBytes);
            return nBytes;
        }
    }
    int nRead = section_file_read(s_nSectionFile, pOut, nBytes);
    // A section that ends exactly with this read is noticed on the next one, which gets 0 bytes
    // and then moves on.
    if (nRead >= nBytes)
        return nBytes;
    CloseSection();
    if (!HasTable(s_nCurrentSong))
        return nRead;
    // Of 32768 bytes wanted with 20000 read, the remaining 12768 are filled from the next section
    // or with silence.
    int nRest = nBytes - nRead;
    BYTE* pRest = pOut + nRead;
    const CSong& song = s_aSongs[(size_t)s_nCurrentSong];
    BOOL bSwitch = FALSE;
    int nNext;
    // A bridge has just ended. The request is read now rather than when the bridge began, so a
    // song queued meanwhile is the one that follows.
    if (s_nCurrentSection == -1) {
        s_nCurrentSong = s_nRequestedSong;
        nNext = s_nRequestedSection;
        bSwitch = TRUE;
    } else {
        int r = s_nRequestedSong;
        int nSection = s_nCurrentSection < song.nSections ? s_nCurrentSection : 0;
        const BYTE* pRow = song.aTable.data() + (size_t)nSection * (size_t)s_nSongs;
        // The range tests come first because pRow has no column for s_nSongs or a negative song. A
        // requested song that is the current one finds its following section in its own column.
        if (r == s_nSongs || r < 0 || r > s_nSongs || pRow[r] == MUSICPLAYER_NO_ENTRY) {
            const std::string& sTag = song.aTags[(size_t)nSection];
            if (sTag.empty()) {
                // No way into the requested song from here: the current song plays on, and the
                // request is looked at again when the next section ends.
                nNext = pRow[s_nCurrentSong];
            } else if (SameName(sTag, "none")) {
                s_nCurrentSong = r;
                nNext = 0;
            } else if (SameName(sTag, "end")) {
                s_nCurrentSong = s_nSongs;
                // The bytes already read are still returned; the next read then fails on purpose
                // and leads to OnEvent.
                s_nCurrentSection = -2;
                memset(pRest, 0, (size_t)nRest);
                return nRead;
            } else {
                // A bridge: the tag's file plays, then the requested song at its section.
                s_nSectionFile = OpenSectionFile(s_nCurrentSong, sTag);
                // Marks the bridge, so that its end enters the requested song at the requested
                // section instead of using a table row.
                s_nCurrentSection = -1;
                s_nCurrentSong = r;
                int nBridge = s_nSectionFile != 0 ? std::max(0, section_file_read(s_nSectionFile, pRest, nRest)) : 0;
                if (nBridge < nRest)
                    memset(pRest + nBridge, 0, (size_t)(nRest - nBridge));
                s_nNewSectionBytes = nBridge;
                return nRead + nBridge;
            }
        } else {
            s_nCurrentSong = r;
            nNext = pRow[r];
        }
    }
    // A song without an entry or a table has nothing to play on: silence from here.
    if (!HasTable(s_nCurrentSong) || nNext < 0 || nNext >= s_aSongs[(size_t)s_nCurrentSong].nSections) {
        s_nCurrentSection = -2;
        memset(pRest, 0, (size_t)nRest);
        return nRead;
    }
    s_nCurrentSection = nNext;
    s_nSectionFile = OpenSection(s_nCurrentSong, nNext);
    // A request with a position is not continued in this voice. The rest is silence and -2 makes
    // the next read fail, upon which OnEvent starts the song afresh at that position with a
    // fade-in, unless a pending song comes first.
    if (bSwitch && s_nRequestedPosition >= 0) {
        // Rounded down to a whole chunk: 100000 becomes 3 * 32768 = 98304.
        if (s_nSectionFile != 0)
            section_file_seek(s_nSectionFile, s_nRequestedPosition / MUSICPLAYER_CHUNK_BYTES * MUSICPLAYER_CHUNK_BYTES, 0);
        memset(pRest, 0, (size_t)nRest);
        s_nCurrentSection = -2;
        return nBytes;
    }
    // A section that cannot be opened is silence for this read, as at the start of a read.
    if (s_nSectionFile == 0) {
        memset(pRest, 0, (size_t)nRest);
        return nBytes;
    }
    int nMore = std::max(0, section_file_read(s_nSectionFile, pRest, nRest));
    if (nMore < nRest)
        memset(pRest + nMore, 0, (size_t)(nRest - nMore));
    // Just the new section's own bytes count, not the silence after them.
    s_nNewSectionBytes = nMore;
    return nRead + nMore;
}

// Leaves the voice and the section file alone; music_stop and OnEvent release those first.
void ResetAfterStop()
{
    s_nCurrentSong = -1;
    s_nCurrentSection = 0;
    s_nRequestedSong = 0;
    s_nRequestedSection = -1;
    s_nRequestedPosition = -1;
    s_nPendingSong = -3;
}

void FreeVoice()
{
    SoundVoice* pVoice = s_pVoice;
    // Cleared before the free, so code that runs during it finds no music voice.
    s_pVoice = nullptr;
    if (pVoice != nullptr)
        sound_free_voice(pVoice);
}

void StartPending()
{
    int nSong = s_nPendingSong;
    int nFadeIn = s_nPendingFadeIn;
    // Cleared before the start, so one fade leads to one start; the fade-in time likewise serves
    // once.
    s_nPendingSong = -3;
    s_nPendingFadeIn = 0;
    if (music_play_song(nSong, s_nPendingSection, s_nPendingPosition) != 0 || s_pVoice == nullptr)
        return;
    // MakeVoice has already set the full music volume, so a song that is to fade in must be
    // silenced here first.
    sound_set_volume(s_pVoice, nFadeIn > 0 ? 0 : s_nMusicVolume);
    if (nFadeIn > 0)
        sound_fade_to(s_pVoice, nFadeIn, s_nMusicVolume);
}

void OnEvent(void* pArgument, int nEvent)
{
    SoundVoice** ppVoice = (SoundVoice**)pArgument;
    switch (nEvent) {
    // A pending -2 or -3 matches neither branch, so the end of a plain fade-in leaves the music
    // playing.
    case SOUND_EVENT_FADE_DONE:
        if (s_nPendingSong == -1 && *ppVoice != nullptr) {
            CloseSection();
            FreeVoice();
            ResetAfterStop();
        } else if (s_nPendingSong >= 0) {
            StartPending();
        }
        s_nPendingSong = -3;
        break;
    // The voice was made with SOUND_MODE_FREE_AT_END, so the pointer is dropped here without a
    // call to FreeVoice.
    case SOUND_EVENT_END:
        *ppVoice = nullptr;
        s_nCurrentSong = -1;
        s_nPendingSong = -3;
        break;
    case SOUND_EVENT_READS_FAILING:
        // A pending song goes before a request. A request restarts here if it has both a section
        // and a position; otherwise the current song is marked as none.
        if (s_nPendingSong >= 0) {
            StartPending();
        } else if (s_nRequestedSong >= 0 && s_nRequestedSection >= 0 && s_nRequestedPosition >= 0) {
            int nSong = s_nRequestedSong, nSection = s_nRequestedSection;
            LONG nPosition = s_nRequestedPosition;
            // Cleared before the restart, so a later failure does not start the same request
            // again.
            s_nRequestedSection = -1;
            s_nRequestedPosition = -1;
            if (music_play_song(nSong, nSection, nPosition) == 0 && s_pVoice != nullptr) {
                sound_set_volume(s_pVoice, 0);
                sound_fade_to(s_pVoice, MUSICPLAYER_FADE_IN, s_nMusicVolume);
            }
        } else {
            s_nCurrentSong = -1;
        }
        s_nPendingSong = -3;
        break;
    default:
        s_nPendingSong = -3;
        break;
    }
}

// A new music voice playing the current song from nPosition; 5 when it cannot be made.
int MakeVoice(LONG nPosition)
{
    SoundVoice* pVoice = sound_create_voice(SOUND_MODE_STREAMED | SOUND_MODE_FREE_AT_END | SOUND_MODE_ENDLESS,
                                            SOUND_CREATE_VOLUME | SOUND_CREATE_16BIT);
    if (pVoice == nullptr)
        return 5;
    sound_set_format(pVoice, 3);
    sound_set_chunks(pVoice, MUSICPLAYER_CHUNKS, MUSICPLAYER_CHUNK_BYTES);
    const SoundFileFunctions functions = {MixOpen, MixNothing, MixRead, MixWrite, MixSeek, MixTell, MixLength};
    sound_set_file_functions(pVoice, &functions);
    sound_set_notify(pVoice, OnEvent, &s_pVoice);
    // Set before sound_open, because OnEvent works through &s_pVoice and FreeVoice needs it if the
    // open fails.
    s_pVoice = pVoice;
    if (sound_open(pVoice, "empty") != SOUND_OK) {
        FreeVoice();
        return 5;
    }
    // Set before playing, so the first sound is already at the music volume.
    sound_set_volume(pVoice, s_nMusicVolume);
    sound_play(pVoice, nPosition);
    return 0;
}

// Lets the library ask which song and section the bytes just read belong to, and how many at their
// end are from a new section.
const SoundRangeSource s_rangeSource = {music_current_song, music_current_section, music_new_section_bytes};

} // namespace

int music_init(SectionFilePredicate pfnPredicate)
{
    CCriticalSectionGuard guard(sound_library_lock());
    section_files_init(pfnPredicate);
    sound_set_range_source(&s_rangeSource);
    s_bInitialized = TRUE;
    s_bEnabled = TRUE;
    s_nMusicVolume = SOUND_MAX_VOLUME;
    s_nCurrentSong = -1;
    return 0;
}

void music_shutdown()
{
    CCriticalSectionGuard guard(sound_library_lock());
    // The voice goes first, since its reads use the section file and the song tables released
    // below.
    FreeVoice();
    CloseSection();
    s_aSongs.clear();
    s_nSongs = 0;
    section_files_free();
    sound_set_range_source(nullptr);
    ResetAfterStop();
    s_bInitialized = FALSE;
    s_bEnabled = FALSE;
}

BOOL music_is_initialized() { return s_bInitialized; }

void music_load_songs(const char* const* ppPaths, int nSongs)
{
    CCriticalSectionGuard guard(sound_library_lock());
    s_aSongs.clear();
    s_nSongs = 0;
    ResetAfterStop();
    s_nCurrentSection = 0;
    if (nSongs <= 0 || ppPaths == nullptr)
        return;
    s_aSongs.assign((size_t)nSongs + 1, CSong());
    s_nSongs = nSongs;
    for (int i = 0; i < nSongs; ++i) {
        s_aSongs[(size_t)i].sPath = ppPaths[i] != nullptr ? ppPaths[i] : "";
        ReadSongFile(s_aSongs[(size_t)i]);
    }
    // A separate loop, because a table may point to a song that comes later in the list.
    for (int i = 0; i < nSongs; ++i)
        BuildTable(i);
    // The lines served BuildTable alone; tables, names and tags are what playback uses.
    for (CSong& song : s_aSongs)
        song.aLines.clear();
}

void music_set_directory(LPCSTR pszDirectory, LPCSTR pszExtension)
{
    CCriticalSectionGuard guard(sound_library_lock());
    s_sDirectory = pszDirectory != nullptr ? pszDirectory : "";
    // FileName joins the directory without adding a separator, so one is made sure of here.
    if (s_sDirectory.empty() || (s_sDirectory.back() != '/' && s_sDirectory.back() != '\\'))
        s_sDirectory += '/';
    s_sExtension = pszExtension != nullptr ? pszExtension : "acm";
}

int music_play_song(int nSong, int nSection, LONG nPosition)
{
    CCriticalSectionGuard guard(sound_library_lock());
    if (!s_bInitialized)
        return 1;
    if (nSong < 0 || nSong >= s_nSongs)
        return 5;
    if (s_pVoice != nullptr) {
        s_nCurrentSection = nSection;
        s_nRequestedSection = -1;
        s_nRequestedPosition = -1;
        s_nCurrentSong = s_nRequestedSong = nSong;
        s_nPendingSong = -3;
        CloseSection();
        // With a voice playing, the new section is opened before that voice is freed; if it cannot
        // be opened the result is 5 and the old voice stays.
        s_nSectionFile = OpenSection(nSong, nSection);
        if (s_nSectionFile == 0)
            return 5;
        if (!s_bEnabled)
            return 5;
        FreeVoice();
    } else if (!s_bEnabled) {
        return 5;
    }
    // Without an old voice the section is not opened here: MixRead opens it when it finds none
    // open, so a missing file is then heard as silence and not returned as 5.
    s_nCurrentSong = s_nRequestedSong = nSong;
    s_nCurrentSection = nSection;
    return MakeVoice(nPosition);
}

int music_fade_to_song(int nSong, int nSection, LONG nPosition, int nTime)
{
    CCriticalSectionGuard guard(sound_library_lock());
    // Nothing to fade out: a song starts at once, and a negative one, which asks for a stop, is
    // already satisfied.
    if (s_pVoice == nullptr)
        return nSong < 0 ? 0 : music_play_song(nSong, nSection, nPosition);
    s_nPendingSong = nSong;
    s_nPendingSection = nSection;
    s_nPendingPosition = nPosition;
    // Resets the fade-in, so music_set_pending_fade_in has to be called after this function to
    // have an effect.
    s_nPendingFadeIn = 0;
    sound_fade_pause(s_pVoice, nTime, 0);
    return 0;
}

int music_queue_song(int nSong, int nSection, LONG nPosition)
{
    CCriticalSectionGuard guard(sound_library_lock());
    if (!s_bInitialized)
        return 1;
    if (nSong < 0) {
        nSong = 0;
        nSection = -1;
        nPosition = -1;
    } else if (nSong > s_nSongs) {
        // A number past the end becomes the silent last entry, the same request music_end_song
        // makes.
        nSong = s_nSongs;
    }
    s_nRequestedSong = nSong;
    s_nRequestedSection = nSection;
    s_nRequestedPosition = nPosition;
    if (s_pVoice != nullptr)
        return 0;
    // With no voice there is no section end to wait for, so the song starts at its first section.
    return music_play_song(nSong, 0, -1);
}

int music_end_song()
{
    CCriticalSectionGuard guard(sound_library_lock());
    if (!s_bInitialized)
        return 1;
    // Asking for the silent entry lets the music run on to a tagged section: "none" and "end" then
    // fall silent, and another tag plays its bridge file first.
    s_nRequestedSong = s_nSongs;
    s_nRequestedSection = 0;
    s_nRequestedPosition = 0;
    if (s_pVoice != nullptr)
        return 0;
    // Without a voice one is still made; its first read finds no table for this song and returns 0
    // bytes when no section is open.
    s_nCurrentSong = s_nSongs;
    s_nCurrentSection = 0;
    return MakeVoice(0);
}

int music_stop()
{
    CCriticalSectionGuard guard(sound_library_lock());
    if (s_pVoice == nullptr)
        return 3;
    CloseSection();
    FreeVoice();
    ResetAfterStop();
    return 0;
}

int music_set_volume(LONG nVolume)
{
    CCriticalSectionGuard guard(sound_library_lock());
    // Kept even without a voice, because MakeVoice and the fade-ins take their level from it.
    s_nMusicVolume = std::max<LONG>(0, std::min<LONG>(nVolume, SOUND_MAX_VOLUME));
    if (s_pVoice != nullptr)
        sound_set_volume(s_pVoice, s_nMusicVolume);
    return 0;
}

int music_fade_in(int nTime)
{
    CCriticalSectionGuard guard(sound_library_lock());
    if (s_pVoice == nullptr)
        return 3;
    sound_set_volume(s_pVoice, 0);
    sound_fade_to(s_pVoice, nTime, s_nMusicVolume);
    // Also drops a song that was waiting for a fade-out, so the end of this fade starts nothing.
    s_nPendingSong = -2;
    return 0;
}

void music_set_pending_fade_in(int nTime)
{
    CCriticalSectionGuard guard(sound_library_lock());
    s_nPendingFadeIn = nTime;
}

// The state is the sound thread's to change: read it under the library lock.
int music_current_song()
{
    CCriticalSectionGuard guard(sound_library_lock());
    return s_nCurrentSong;
}

int music_current_section()
{
    CCriticalSectionGuard guard(sound_library_lock());
    return s_nCurrentSection;
}

int music_new_section_bytes()
{
    CCriticalSectionGuard guard(sound_library_lock());
    return s_nNewSectionBytes;
}

int music_song_count()
{
    CCriticalSectionGuard guard(sound_library_lock());
    return s_nSongs;
}

int music_pending_song()
{
    CCriticalSectionGuard guard(sound_library_lock());
    return s_nPendingSong;
}

BOOL music_has_voice()
{
    CCriticalSectionGuard guard(sound_library_lock());
    return s_pVoice != nullptr;
}

void music_set_message_function(void (*pfnMessage)(LPCSTR))
{
    s_pfnMessage = pfnMessage;
}

void music_log(LPCSTR pszFormat, ...)
{
    if (s_pfnMessage == nullptr)
        return;
    char szText[512];
    va_list args;
    va_start(args, pszFormat);
    // Cuts longer messages to 511 characters and ends them with a zero.
    vsnprintf(szText, sizeof(szText), pszFormat, args);
    va_end(args);
    s_pfnMessage(szText);
}

namespace {

// What the ranges say of the byte at the play cursor; nNone without a voice or a cursor.
template <class TQuery> LONG AtPlayCursor(TQuery query, LONG nNone)
{
    CCriticalSectionGuard guard(sound_library_lock());
    const CPlayRangeList* pRanges = sound_get_ranges(s_pVoice);
    if (pRanges == nullptr)
        return nNone;
    LONG nCursor = sound_get_position(s_pVoice);
    // A negative cursor gives -1 whatever nNone is, so music_playing_position returns 0 without
    // ranges but -1 here.
    return nCursor < 0 ? -1 : query(*pRanges, nCursor);
}

} // namespace

int music_playing_song()
{
    return (int)AtPlayCursor([](const CPlayRangeList& r, LONG n) { return (LONG)r.SongAt(n); }, -1);
}

int music_playing_section()
{
    return (int)AtPlayCursor([](const CPlayRangeList& r, LONG n) { return (LONG)r.SectionAt(n); }, -1);
}

LONG music_playing_position()
{
    return AtPlayCursor([](const CPlayRangeList& r, LONG n) { return r.OffsetAt(n); }, 0);
}

int music_section_count(int nSong)
{
    return nSong >= 0 && nSong < s_nSongs ? s_aSongs[(size_t)nSong].nSections : 0;
}

LPCSTR music_section_name(int nSong, int nSection)
{
    if (nSection < 0 || nSection >= music_section_count(nSong))
        return nullptr;
    // Points into s_aSongs, so it is good until songs are loaded again or the player shuts down. A
    // refused section name comes back as an empty string, not null.
    return s_aSongs[(size_t)nSong].aNames[(size_t)nSection].c_str();
}

LPCSTR music_section_tag(int nSong, int nSection)
{
    if (nSection < 0 || nSection >= music_section_count(nSong))
        return nullptr;
    return s_aSongs[(size_t)nSong].aTags[(size_t)nSection].c_str();
}

int music_transition(int nSong, int nSection, int nTarget)
{
    if (!HasTable(nSong) || nSection < 0 || nSection >= s_aSongs[(size_t)nSong].nSections || nTarget < 0 ||
        nTarget >= s_nSongs)
        return -1;
    // 255 means the section has no way into that song, while -1 means an argument was out of
    // range.
    return s_aSongs[(size_t)nSong].aTable[(size_t)nSection * (size_t)s_nSongs + (size_t)nTarget];
}
