// The replay file is read once, on the first call, into a list sorted by frame; each call
// gives the events of its frame. Events go through SDL_PushEvent, so the event pump turns
// them into the key table, the pointer position and window messages exactly as it does a
// user's.
#include "platform/InputReplay.h"

#include <SDL.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/Log.h"
#include "platform/VirtualKeys.h"

namespace {

enum class ReplayKind { Move, Button, Key };

struct CReplayEvent {
    DWORD nFrame = 0;
    ReplayKind kind = ReplayKind::Move;
    Uint8 nButton = 0;
    BYTE nKey = 0;
    bool bDown = false;
    int x = 0, y = 0;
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

bool ParseReplayLine(const std::string& sLine, CReplayEvent& event)
{
    std::istringstream words(sLine);
    std::string sKind, sState;
    if (!(words >> event.nFrame >> sKind) || event.nFrame == 0)
        return false;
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

std::vector<CReplayEvent> ReadReplay(const char* pszPath)
{
    std::vector<CReplayEvent> aEvents;
    std::ifstream in(pszPath);
    if (!in) {
        LogPrintf("Input replay %s cannot be read: no input is replayed\n", pszPath);
        return aEvents;
    }
    std::string sLine;
    int nLine = 0;
    while (std::getline(in, sLine)) {
        ++nLine;
        sLine = sLine.substr(0, sLine.find('#'));
        if (sLine.find_first_not_of(" \t\r") == std::string::npos)
            continue;
        CReplayEvent event;
        if (ParseReplayLine(sLine, event))
            aEvents.push_back(event);
        else
            LogPrintf("Input replay %s line %d is left out: it is not an event\n", pszPath, nLine);
    }
    std::stable_sort(aEvents.begin(), aEvents.end(),
                     [](const CReplayEvent& a, const CReplayEvent& b) { return a.nFrame < b.nFrame; });
    return aEvents;
}

void PushReplayEvent(const CReplayEvent& replay)
{
    SDL_Event event{};
    switch (replay.kind) {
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
    static const std::vector<CReplayEvent> s_aEvents = ReadReplay(s_pszPath);
    static size_t s_nNext = 0;
    while (s_nNext < s_aEvents.size() && s_aEvents[s_nNext].nFrame <= nFrame)
        PushReplayEvent(s_aEvents[s_nNext++]);
}
