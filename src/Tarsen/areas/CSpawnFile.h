// CSpawnFile.h — the spawn settings of an area, built from its spawn INI at load: the
// periodic events and the enter and exit events. Only a single player or a session's host
// spawns. Update thread.
#pragma once
#include <memory>
#include <vector>

#include "Tarsen/areas/CSpawnEvent.h"
#include "platform/WinTypes.h"

class CGameArea;
class CMemINI;

class CSpawnFile {
public:
    // Reads "spawn_main": its "events", then "exit", then "enter".
    void Load(CMemINI& ini);
    // Every periodic event once, unforced: the creatures made.
    LONG CheckSpawn(CGameArea* pArea);
    // The exit or enter event, forced; 0 without one.
    LONG CheckExitSpawn(CGameArea* pArea);
    LONG CheckEnterSpawn(CGameArea* pArea);

    std::vector<std::unique_ptr<CSpawnEvent>> m_aEvents;
    std::unique_ptr<CSpawnEvent> m_pExitEvent;
    std::unique_ptr<CSpawnEvent> m_pEnterEvent;
    BOOL m_bInProgress = FALSE;

private:
    // FALSE on a session's client, which leaves spawning to the host.
    static BOOL MaySpawn();
    LONG RunForced(CSpawnEvent* pEvent, CGameArea* pArea);
};
