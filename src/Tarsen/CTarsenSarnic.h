// CTarsenSarnic.h — the game's application object.
// Reads the program options at construction, lays the screen out for the chosen
// resolution, gives the engine's hooks their game meaning and writes options back.
#pragma once
#include <functional>

#include "Tarsen/messages/CMessageDispatcher.h"
#include "Tarsen/messages/CTarsenMessage.h"
#include "Tarsen/res/TarsenResTypes.h"
#include "platform/Random.h"
#include "platform/Timing.h"
#include "sarnic/app/CSarnic.h"
#include "sarnic/res/CTlkTable.h"
#include "sarnic/video/CVidFont.h"
#include "Include/TarsenGlobals.h"

class CLoadingScreen;
class CSwitchCDStatus;
class CMasterEngine;
class COrvCursor;
class COrvGame;
class CPtrList;
class CScreenBase;
class CScreenCharacter;
class CScreenChapter;
class CScreenConnection;
class CScreenCreateChar;
class CScreenInventory;
class CScreenJournal;
class CScreenKeymaps;
class CScreenLoad;
class CScreenMap;
class CScreenMovies;
class CScreenMultiPlayer;
class CScreenOptions;
class CScreenSave;
class CScreenSinglePlayer;
class CScreenSpellbook;
class CScreenStart;
class CScreenStore;
class CScreenWorld;
class CScreenWorldMap;
class CTarsenProjector;
class CUIControlTextDisplay;
class CUIPanel;

constexpr int TARSEN_MUSIC_POSITIONS = 64;
constexpr int TARSEN_MATCHMAKING_LOCATION_BYTES = 127;
// The close question and the disc prompt's three texts.
constexpr DWORD TARSEN_STRREF_QUIT_QUESTION = 20186;
constexpr DWORD TARSEN_STRREF_DISC_PROMPT_1 = 20714;
constexpr DWORD TARSEN_STRREF_DISC_PROMPT_2 = 20715;
constexpr DWORD TARSEN_STRREF_DISC_PROMPT_3 = 20716;
// The network's notices of a session: a player joined, was removed, left.
constexpr DWORD TARSEN_STRREF_PLAYER_JOINED = 10236;
constexpr DWORD TARSEN_STRREF_PLAYER_REMOVED = 10245;
constexpr DWORD TARSEN_STRREF_PLAYER_LEFT = 10246;

// A frame strip around an 800 x 600 screen on larger displays.
struct CTarsenBorder {
    int32_t nPanelId;
    int16_t x;
    int16_t y;
    int16_t nWidth;
    int16_t nHeight;
    int16_t nFlag;
    char szImage[9];
};

// A song position kept across area changes; a free entry is named "XXXXXXXX".
struct CTarsenMusicPosition {
    CResRef resRef;
    int32_t nSong;
    int32_t nSection;
    int32_t nPosition;
};

// One line of a movie's subtitles, shown from its frame on. A subtitle array ends with
// { 0, "" }.
struct CTarsenSubtitle {
    LONG nFrame = 0;
    CString sText;
};

class CProfileBatch;

class CTarsenSarnic : public CSarnic {
public:
    CTarsenSarnic();
    ~CTarsenSarnic() override;

    // The game's start-up: the music positions, the resource manager, the cursor, every
    // screen in order, the game object and the talk tables. A key table that cannot be read
    // stops it after its box, with m_bQuitting set.
    void Init(HINSTANCE hInstance);
    // [Program Options] from the application's values, in one write of the settings file.
    void SaveProgramOptions();
    // The same writes added to a batch the caller commits (a save writes them with the game's
    // options at once).
    void SaveProgramOptions(CProfileBatch& batch);
    COrvGame* GetObjectGame() const { return m_pObjectGame; }
    // A player who leaves gives back the stores it was using on the host.
    void OnMultiplayerLeave(DWORD nPlayerId) override;
    // A player shown in its slot: the log names it, and on the host its slot starts with the
    // default permissions (not broadcast). Any thread.
    void OnMultiplayerPlayerVisible(DWORD nPlayerId) override;
    // The host checks a new player's version and tells it the hardest mode (queued for the
    // update thread: the notice comes from the network thread).
    void OnMultiplayerJoin(DWORD nPlayerId) override;
    // The movies of [Movies] whose value is above 0 and whose file exists, in a new list of
    // new CString objects; the caller deletes both.
    CPtrList* GetMovieList();
    void MarkMovieSeen(const CResRef& movie);
    // Empties the chat buffer and the chat displays of the world, multiplayer and world-map
    // screens (a new session, or the title menu's single-player entry).
    void ResetMultiplayerScreens();

    void SetSoftSrcKeyBltFast(BOOL bFlag, BOOL bChanged);
    void SetSoftBltFast(BOOL bFlag, BOOL bChanged);
    void SetSoftSrcKeyBlt(BOOL bFlag, BOOL bChanged);
    void SetSoftBlt(BOOL bFlag, BOOL bChanged);
    void SetSoftMirrorBlt(BOOL bFlag, BOOL bChanged);

    // Engine hooks with the game's meaning.
    UINT GetIdsVideoModeNotSupported() override { return 6; }
    UINT GetIdsOpenGLLibrary() override { return 7; }
    UINT GetIdsExclusiveMode() override { return 5; }
    UINT GetIdsChoosePixelFormat() override { return 1; }
    UINT GetIdsSetPixelFormat() override { return 2; }
    UINT GetIdsResolution() override { return 9; }
    UINT GetIdsBitDepth() override { return 10; }
    UINT GetIdsNo3dBelow16Bit() override { return 11; }
    UINT GetIdsNo3dWithWindowsFonts() override { return 12; }
    void NetworkThread() override;
    void ResourceThread() override;
    void AIThread() override;
    void SoundThread() override;
    // The dispatcher's incoming messages, the engine's step, then the session step; none
    // of them while the application is suspended.
    void UpdateFrame(int n1, int n2, int n3, int n4, int n5) override;
    // The pointer's picture for this frame, then the engine's frame.
    void RenderFrame() override;
    BOOL KeepMessageForHost(const BYTE* pData, DWORD nSize) override
    {
        return CMessageDispatcher::ShouldRedirect(pData, nSize);
    }
    // The songs of table "music" and the channels of table "SNDCHANN" into the sound mixer.
    void LoadMusicList() override;
    CRes* CreateResObject(WORD nType) override;
    const CString* GetIconName() override { return &g_sGameIconName; }
    void GetScreenShotPrefix(CString& sPrefix) override { sPrefix = g_sGameScreenShotPrefix; }
    WORD GetResTypeFromExtension(const CString& sExtension) override;
    void GetResExtension(WORD nType, CString& sExtension) override;
    BOOL GetDebugToggle() override { return m_bDebugToggle; }
    // FALSE, with why, when the connection screen, the first a player meets, has no panels.
    BOOL CanShowStartEngine(CString& sReason) override;
    BOOL ToggleFullScreen(BOOL bSave) override;
    // Shows, advances and hides the loading screen; a show marks the progress record active,
    // a hide resets it.
    void LoadingProgress(BOOL bShow, DWORD nTitleStrRef, LONG nDone, LONG nTotal, BOOL bAreaMode,
                         DWORD nAreaTitleStrRef, BYTE nMode, DWORD nStatusStrRef, BOOL bNetworkLayout,
                         BOOL bNetworkTitle, DWORD nNumber) override;
    void SetLoadingReactivate(BOOL bReactivate) override;
    // The disc prompt's show, hide and frame, handed to the overlay as they come.
    void PromptForDisc(BOOL bShow, BOOL bDraw, BYTE nDisc, const CString& sDrive, BOOL bReserved, BYTE nSingleMedia,
                       BYTE bVolumePresent) override;
    void SetDiscPromptReactivate(BOOL bReactivate) override;
    // In an open session, tells the peers this machine's loading bar.
    void OnProgressBarsChanged() override;
    void LogAssertion(int nLine, LPCSTR pszFile, LPCSTR pszMessage) override;
    LPCSTR GetIniFileName() override { return ".\\Velkara2.ini"; }
    LPCSTR GetKeyFileName() override { return ".\\Sarnic.key"; }
    LPCSTR GetLogFileName() override { return ".\\Velkara2.log"; }
    LPCSTR GetErrorFileName() override { return ".\\Velkara2.err"; }
    void SaveBitsPerPixel(WORD nBits) override;
    int GetMaxSoundChannel() override { return 21; }
    LONG GetMovieVolume() override;
    void LoadOptions() override;
    void ApplySoundVolumes() override;
    // m_fontNormal takes "NORMAL" in white and its OpenGL page entry.
    void InitDefaultFont3d() override;
    // m_fontNormal's entry first, then every other.
    void FreeQueuedTextures() override;
    WORD GetMatchmakingPort() override;
    WORD GetNetworkPort() override;
    UINT GetQuestionBoxType() override { return (UINT)m_nQuestionBoxType; }
    // The talk-table text of m_nQuestionStrRef ("" when the tables lack it).
    void GetQuestionText(CString& sText) override;
    // The disc prompt's three texts, string references 20714 to 20716.
    void GetDiscPromptTexts(CString& s1, CString& s2, CString& s3) override;
    // The game's "Environmental Audio" option; FALSE before the game object exists.
    BOOL IsEnvironmentalAudioOn() override;
    // The sound channels' reverb and the environments' presets, from the rule tables; none
    // before the game object exists.
    BOOL IsChannelReverberant(int nChannel) override;
    float GetChannelReverbMix(int nChannel, int nEnvironment) override;
    // Fills a listener preset of the sound layer; the environment to remember.
    BOOL GetEAXPreset(void* pPreset, int nIndex) override;
    // Every control of the active screen repaints (the window moved or changed size); each
    // takes the screen's interface lock.
    void InvalidateInterface() override;
    void GetGameName(CString& sName) override { sName = g_sGameName; }
    // The secret key the matchmaking service expects: [GameSpy] "Secret Key" (the game's own
    // by default; set empty, secure queries go unvalidated). Never logged.
    void GetMatchmakingKey(CString& sKey) override;
    // [GameSpy] "Master Server" ("host" or "host:port", none by default) and "Bind Address"
    // (every interface by default).
    void GetMatchmakingMasterHost(CString& sHost) override;
    void GetMatchmakingBindAddress(CString& sAddress) override;
    // [GameSpy] "Location", default "US", at most 127 characters.
    void GetMatchmakingLocation(CString& sLocation);
    // Kinds 0 to 3: the basic, info, rules and players texts of the session message layer.
    BOOL GetQueryReply(int nKind, BYTE** ppData, DWORD* pnSize) override;
    // The screens forget the last session's state; then, on the host of a TCP/IP session with
    // [GameSpy] "Enabled" and a master server set, the matchmaking reporter starts (its host
    // lookup waits at most 3 s on this thread).
    void OnSessionOpened(CString& sJoined, CString& sRemoved, CString& sLeft) override;
    // A state-changed heartbeat, then the reporter stops.
    void OnSessionClosed() override;
    // The session is lost: the game ends at the update thread's next session step.
    void OnSessionClosing() override;

    // Switches to the screen of a screen code (0 world, 4 spellbook, 5 inventory, 6 journal,
    // 7 area map, 8 character record, 9 options, 13 game menu), prepared for it; other codes
    // and the active screen's own code do nothing.
    void SwitchScreen(int nCode);
    // The options screen with its opened-from-connection flag as given, the game options read
    // again, made the active screen. Asserts "pOptions != NULL".
    void OpenOptions(BYTE bFromConnection);
    // The world goes on beneath a screen shown over the running game (one asynchronous update).
    void AdvanceWorldBeneath();
    // The game left for the connection screen from pFrom: a session is closed (with the
    // connection's pop-up to follow when a service provider was chosen) and the game ended.
    void QuitToConnectionScreen(CScreenBase* pFrom);
    // Music positions that areas resume from, most recent first. Save records the song the
    // mixer is playing for the area; find answers a position only for the same song (another
    // song spoils the entry); clear removes the entry of that area and song.
    void SaveMusicPosition(const CResRef& area, LONG nSong);
    BOOL FindMusicPosition(const CResRef& area, LONG nSong, LONG& nSection, LONG& nPosition);
    BOOL ClearMusicPosition(const CResRef& area, LONG nSong);
    // The table step of SaveMusicPosition, with what the mixer reports: the song playing,
    // its section and the position in it.
    void RecordMusicPosition(const CResRef& area, LONG nSong, LONG nPlayingSong, LONG nSection, LONG nPosition);
    // The subtitles of a movie from the text table of its name: the colour from rows 0-2,
    // then frame and string reference per row. Null (colour untouched) without a table; the
    // caller deletes the array with delete[].
    CTarsenSubtitle* LoadMovieSubtitles(const CResRef& movie, COLORREF& rgbColor);

    // The clock (milliseconds) and the random numbers of the world's tick; tests set their own.
    std::function<DWORD()> m_fnWorldTickCount; // empty: GetTickCount
    std::function<int()> m_fnWorldRandom;      // empty: CrtRand
    DWORD WorldTickCount() const { return m_fnWorldTickCount ? m_fnWorldTickCount() : GetTickCount(); }
    int WorldRandom() { return m_fnWorldRandom ? m_fnWorldRandom() : CrtRand(); }

    COrvCursor* m_pCursor = nullptr;
    COrvGame* m_pObjectGame = nullptr;
    CLoadingScreen* m_pLoadingScreen = nullptr; // made with the object, deleted before the screens
    CSwitchCDStatus* m_pSwitchCDStatus = nullptr; // likewise
    // The screens, in the order they are made and listed.
    CMasterEngine* m_pMasterEngine = nullptr;
    CTarsenProjector* m_pProjector = nullptr;
    CScreenCharacter* m_pScreenCharacter = nullptr;
    CScreenCreateChar* m_pScreenCreateChar = nullptr;
    CScreenInventory* m_pScreenInventory = nullptr;
    CScreenJournal* m_pScreenJournal = nullptr;
    CScreenLoad* m_pScreenLoad = nullptr;
    CScreenMap* m_pScreenMap = nullptr;
    CScreenOptions* m_pScreenOptions = nullptr;
    CScreenSave* m_pScreenSave = nullptr;
    CScreenSpellbook* m_pScreenSpellbook = nullptr;
    CScreenStart* m_pScreenStart = nullptr;
    CScreenWorld* m_pScreenWorld = nullptr;
    CScreenStore* m_pScreenStore = nullptr;
    CScreenMultiPlayer* m_pScreenMultiPlayer = nullptr;
    CScreenSinglePlayer* m_pScreenSinglePlayer = nullptr;
    CScreenConnection* m_pScreenConnection = nullptr;
    CScreenWorldMap* m_pScreenWorldMap = nullptr;
    CScreenChapter* m_pScreenChapter = nullptr;
    CScreenMovies* m_pScreenMovies = nullptr;
    CScreenKeymaps* m_pScreenKeymaps = nullptr;
    int m_nQuestionBoxType = 292;
    int m_nQuestionStrRef = (int)TARSEN_STRREF_QUIT_QUESTION;
    int m_bDebugToggle = 0;
    BYTE m_bFirstConnection = 1;
    CTarsenBorder m_aBorders[4]{};
    int m_bDoubleSize1 = 0; // both always equal: read by the screens and by the panels
    int m_bDoubleSize2 = 0;
    CTarsenMusicPosition* m_pMusicPositions = nullptr;
    CString m_sCurrentSaveName; // the save the game screens offer: the last loaded or saved
    // The music's section and position when a load that keeps the music began.
    LONG m_nLoadMusicSection = -1;
    LONG m_nLoadMusicPosition = 0;
    CTlkTable m_tlkTable; // male and female texts, opened by Init, closed at destruction
    CMessageDispatcher m_cMessageDispatcher;
    CTarsenMessage m_cTarsenMessage; // the session messages that keep the world's objects in step
    CVidFont m_fontNormal; // the OpenGL mode's default font

private:
    // "hd0:\dialogf.tlk" and "hd0:\dialog.tlk"; a missing male table is logged and
    // leaves every text empty instead of stopping the game.
    void OpenTalkTables();
    void CreateScreens();
    void DeleteScreens();
    // "AI Thread Priority" or "Music Thread Priority": 0, 1, 2 or 15; any other is written
    // back as "15".
    int ReadThreadPriority(LPCSTR pszKey);
    void ReadDisplayOptions();

public:
    // The layout of a game resolution (800, 1024, 1600 or 2048; another takes 800's): the
    // screen's size, the double size, the panels' suffix, the view's rectangles and the tile
    // cache. The settings' Resolution sets it at start, before the display opens.
    void SetLayout(int nWidth);
};

// Interface text and sound helpers of every screen. None keeps a buffer between calls, so
// any thread may call them.
// The text of a string reference from the application's talk tables; "" when there is none.
// The entry's sound is not played.
CString FetchString(DWORD nStrref);
// The same text, with the entry's spoken sound, when it has one, played once on sound
// channel 0 and left to end by itself: a pop-up's message is read out as it opens.
CString FetchStringAndPlay(DWORD nStrref);
// printf-style into a text display as one item with an empty label, the display's own
// colours and no value; output past 8191 characters is cut. The display must exist.
void DisplayTextFormat(CUIControlTextDisplay* pText, LPCSTR pszFormat, ...) __attribute__((format(printf, 2, 3)));
void DisplayTextFormatNoScroll(CUIControlTextDisplay* pText, LPCSTR pszFormat, ...)
    __attribute__((format(printf, 2, 3)));
void DisplayTextFormatColor(CUIControlTextDisplay* pText, COLORREF rgbText, LPCSTR pszFormat, ...)
    __attribute__((format(printf, 3, 4)));
// printf-style into a label of the panel (cut past 4095 characters); panel and label must exist.
void SetLabelTextFormat(CUIPanel* pPanel, DWORD nControlId, LPCSTR pszFormat, ...)
    __attribute__((format(printf, 3, 4)));
// The label's text colour, or white when bUseColor is FALSE.
void SetLabelTextColor(CUIPanel* pPanel, DWORD nControlId, BOOL bUseColor, COLORREF rgbColor);
// Plays a WAV on the interface's channel (5), fire and forget.
void PlayGUISound(const CResRef& sound);
