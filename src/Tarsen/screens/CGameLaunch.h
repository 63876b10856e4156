// CGameLaunch.h — the host's side of taking a formed party into the world, shared by the
// single-player party screen and the multiplayer screen: the party and its start area, the
// save under the working name, the service of the other players' downloads, the reload from
// that save and the wait until every player has loaded. On the null provider the local player
// is alone: nothing is served and the waits for others end at once. Update thread, with no
// interface lock held; each wait step asks the main thread for a frame of the loading screen.
#pragma once
#include "platform/WinTypes.h"

class CScreenBase;

constexpr DWORD CGAMELAUNCH_WAIT_STEP_MS = 60;
constexpr DWORD CGAMELAUNCH_DRAIN_MS = 200;
constexpr int CGAMELAUNCH_SERVICE_PASSES = 100;
constexpr BYTE CGAMELAUNCH_CODE_START = 0x40;  // the host's signal: the save may be fetched
constexpr BYTE CGAMELAUNCH_CODE_LOADED = 0x41; // a client's signal: it has loaded
constexpr BYTE CGAMELAUNCH_CODE_ENTER = 0x42;  // the host's signal: enter the world

class CGameLaunch {
public:
    // Runs the host's steps from the party to the tail of the loading screen, which it ends;
    // the progress record's target must be set. FALSE, with a log line, when the start area
    // does not load, the save fails or the reload gives no game: the caller then gives the
    // game up. The milliseconds its own waits slept go into nSleptMs. In a network game the
    // progress text is nServiceTextStrRef (0: the caption stays) while the downloads are served.
    static BOOL RunHost(CScreenBase& screen, DWORD& nSleptMs, LONG nServiceTextStrRef = 0);
};
