// The replay file's whole lines are taken into a list sorted by frame on the first call, and
// the lines appended since on every later one; each call gives the events due by its frame.
// Events go through SDL_PushEvent, so the event pump turns them into the key table, the
// pointer position and window messages exactly as it does a user's.
#include "platform/InputReplay.h"

#include <SDL.h>
#include <sys/stat.h>

#include <algorithm>
#include <cctype>
#include <cstddef>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/Log.h"
#include "platform/VirtualKeys.h"

namespace {

enum class ReplayKind { Move, Button, Key, Note };

struct CReplayEvent {
    DWORD nFrame = 0;
    ReplayKind kind = ReplayKind::Move;
    Uint8 nButton = 0;
    BYTE nKey = 0;
    bool bDown = false;
    int x = 0, y = 0;
    std::string sNote;
};

bool ParseVirtualKey(const std::string& sKey, BYTE& nKey)
{
    if (sKey.size() == 1 && ((sKey[0] >= 'A' && sKey[0] <= 'Z') || (sKey[0] >= '0' && sKey[0] <= '9'))) {
        nKey = (BYTE)sKey[0];
        return true;
    }
    char* pEnd = nullptr;
    long n = strtol(sKey.c_str(), &pEnd, 10);
    if (sKey.empty() || *pEnd != '\0' || n <= 0 || n > 255)
        return false;
    nKey = (BYTE)n;
    return true;
}

// A frame written "+n" counts from nNow, the frame the line is taken on.
bool ParseReplayLine(const std::string& sLine, DWORD nNow, CReplayEvent& event)
{
    std::istringstream words(sLine);
    std::string sFrame, sKind, sState;
    if (!(words >> sFrame >> sKind))
        return false;
    const bool bRelative = sFrame[0] == '+';
    char* pEnd = nullptr;
    const unsigned long nFrame = strtoul(sFrame.c_str() + (bRelative ? 1 : 0), &pEnd, 10);
    if (*pEnd != '\0' || !isdigit((unsigned char)sFrame[bRelative ? 1 : 0]) || nFrame > 0x7FFFFFFF ||
        (!bRelative && nFrame == 0))
        return false;
    event.nFrame = (DWORD)nFrame + (bRelative ? nNow : 0);
    if (sKind == "move") {
        event.kind = ReplayKind::Move;
        return (bool)(words >> event.x >> event.y);
    }
    if (sKind == "left" || sKind == "right" || sKind == "middle") {
        event.kind = ReplayKind::Button;
        event.nButton = sKind == "left" ? SDL_BUTTON_LEFT : (sKind == "right" ? SDL_BUTTON_RIGHT : SDL_BUTTON_MIDDLE);
        if (!(words >> sState >> event.x >> event.y) || (sState != "down" && sState != "up"))
            return false;
        event.bDown = sState == "down";
        return true;
    }
    if (sKind == "note") {
        event.kind = ReplayKind::Note;
        std::getline(words >> std::ws, event.sNote);
        return !event.sNote.empty();
    }
    if (sKind == "key") {
        std::string sKey;
        event.kind = ReplayKind::Key;
        if (!(words >> sKey >> sState) || !ParseVirtualKey(sKey, event.nKey) || (sState != "down" && sState != "up"))
            return false;
        event.bDown = sState == "down";
        return VirtualKeyToScancode(event.nKey) != 0;
    }
    return false;
}

struct CReplayFile {
    std::streamoff nTaken = 0; // bytes of the whole lines taken so far
    int nLine = 0;
    bool bUnreadable = false; // the file could not be opened: nothing is replayed
    std::vector<CReplayEvent> aPending; // by frame; equal frames in the file's order
};

// Takes the whole lines written since the last call; a line still being written waits for its
// end.
void TakeNewLines(const char* pszPath, DWORD nNow, CReplayFile& file)
{
    // Asked every frame: a file that has not grown is not opened.
    struct stat status;
    if (stat(pszPath, &status) == 0 && (std::streamoff)status.st_size <= file.nTaken)
        return;
    std::ifstream in(pszPath, std::ios::binary);
    if (!in) {
        LogPrintf("Input replay %s cannot be read: no input is replayed\n", pszPath);
        file.bUnreadable = true;
        return;
    }
    in.seekg(file.nTaken);
    std::string sLine;
    while (std::getline(in, sLine) && !in.eof()) {
        file.nTaken += (std::streamoff)sLine.size() + 1;
        ++file.nLine;
        sLine = sLine.substr(0, sLine.find('#'));
        if (sLine.find_first_not_of(" \t\r") == std::string::npos)
            continue;
        CReplayEvent event;
        if (!ParseReplayLine(sLine, nNow, event)) {
            LogPrintf("Input replay %s line %d is left out: it is not an event\n", pszPath, file.nLine);
            continue;
        }
        auto at = std::upper_bound(file.aPending.begin(), file.aPending.end(), event.nFrame,
                                   [](DWORD n, const CReplayEvent& e) { return n < e.nFrame; });
        file.aPending.insert(at, event);
    }
}

void PushReplayEvent(const CReplayEvent& replay)
{
    SDL_Event event{};
    switch (replay.kind) {
    case ReplayKind::Note:
        // Bounded: the text comes from the file.
        LogPrintf("Input replay: %.80s\n", replay.sNote.c_str());
        return;
    case ReplayKind::Move:
        event.type = SDL_MOUSEMOTION;
        event.motion.x = replay.x;
        event.motion.y = replay.y;
        break;
    case ReplayKind::Button:
        event.type = replay.bDown ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
        event.button.button = replay.nButton;
        event.button.state = replay.bDown ? SDL_PRESSED : SDL_RELEASED;
        event.button.clicks = 1;
        event.button.x = replay.x;
        event.button.y = replay.y;
        break;
    case ReplayKind::Key:
        event.type = replay.bDown ? SDL_KEYDOWN : SDL_KEYUP;
        event.key.state = replay.bDown ? SDL_PRESSED : SDL_RELEASED;
        event.key.keysym.scancode = (SDL_Scancode)VirtualKeyToScancode(replay.nKey);
        event.key.keysym.sym = SDL_GetKeyFromScancode(event.key.keysym.scancode);
        break;
    }
    event.common.timestamp = SDL_GetTicks();
    SDL_PushEvent(&event);
}

} // namespace

void ReplayInputForFrame(DWORD nFrame)
{
    static const char* const s_pszPath = getenv("VKR2_INPUT_REPLAY");
    if (s_pszPath == nullptr || *s_pszPath == '\0' || !SDL_WasInit(SDL_INIT_EVENTS))
        return;
    static CReplayFile s_file;
    if (!s_file.bUnreadable)
        TakeNewLines(s_pszPath, nFrame, s_file);
    size_t nDue = 0;
    while (nDue < s_file.aPending.size() && s_file.aPending[nDue].nFrame <= nFrame)
        PushReplayEvent(s_file.aPending[nDue++]);
    s_file.aPending.erase(s_file.aPending.begin(), s_file.aPending.begin() + (std::ptrdiff_t)nDue);
}
