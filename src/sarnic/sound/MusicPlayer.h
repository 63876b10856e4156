// MusicPlayer.h — the music player: songs made of sections (compressed-audio files under the
// music directory) played one at a time through one streamed voice, whose read is the
// player's mixing function: at each section end it picks the song's next section, or enters
// a requested song at the entry its transition table gives, so songs change only at section
// ends; fades and stops go through the stream voice library. Results: 0 started, 1 not
// initialised, 2 no songs, 3 no voice, 5 song out of range, section not opened or disabled.
// Locks: the mixer's music calls run under the mixer lock and take the library lock inside;
// the mixing function and the event handler run inside the library's service or fade tick.
#pragma once
#include "platform/WinTypes.h"
#include "sarnic/sound/SectionFile.h"

constexpr int MUSICPLAYER_NAME_CHARS = 7;        // song, section and tag names
constexpr int MUSICPLAYER_MAX_SECTIONS = 254;    // 255 means "no section"
constexpr BYTE MUSICPLAYER_NO_ENTRY = 255;
constexpr int MUSICPLAYER_LINE_CHARS = 254;
constexpr int MUSICPLAYER_CHUNKS = 8;
constexpr int MUSICPLAYER_CHUNK_BYTES = 32768;
constexpr int MUSICPLAYER_FADE_IN = 5000;

int music_init(SectionFilePredicate pfnPredicate);
void music_shutdown();
BOOL music_is_initialized();
// Frees the songs loaded, then loads nSongs song files (game paths). A file that cannot be
// read, or names its song with a separator, a drive or a dot, leaves that song silent.
void music_load_songs(const char* const* ppPaths, int nSongs);
void music_set_directory(LPCSTR pszDirectory, LPCSTR pszExtension);
int music_play_song(int nSong, int nSection, LONG nPosition);
int music_fade_to_song(int nSong, int nSection, LONG nPosition, int nTime);
int music_queue_song(int nSong, int nSection, LONG nPosition);
int music_end_song();
int music_stop();
int music_set_volume(LONG nVolume);
int music_fade_in(int nTime);
// The song a running fade-out leads to starts silent and fades up over nTime.
void music_set_pending_fade_in(int nTime);
int music_current_song();
int music_current_section();
int music_new_section_bytes();
int music_song_count();
void music_set_message_function(void (*pfnMessage)(LPCSTR pszText));
void music_log(LPCSTR pszFormat, ...) __attribute__((format(printf, 1, 2)));
// The song, section and offset within it of the sound at the music voice's play cursor;
// -1 (offset 0 without a voice) when nothing is known. The caller holds the library lock
// or accepts a value a service pass may move on.
int music_playing_song();
int music_playing_section();
LONG music_playing_position();
// Tests: the song's section count, the name of a section, its tag and a transition entry.
int music_section_count(int nSong);
LPCSTR music_section_name(int nSong, int nSection);
LPCSTR music_section_tag(int nSong, int nSection);
int music_transition(int nSong, int nSection, int nTarget);
int music_pending_song();
BOOL music_has_voice();
