// CGamePermission.h — the yes/no permissions a multiplayer game gives one player. A plain
// value: the multiplayer settings keep one per player slot and a default set.
#pragma once
#include "platform/WinTypes.h"

class CGamePermission {
public:
    static constexpr int TOTAL_PERMISSIONS = 8;

    // Every permission allowed.
    CGamePermission();

    // The flag byte; an index outside 0..7 is our caller's error.
    BYTE GetPermission(int nPermission) const;
    // Stores the byte; an index outside 0..7 changes nothing (it may come with a peer's
    // settings).
    void SetPermission(int nPermission, BYTE bValue);

private:
    BYTE m_permissions[TOTAL_PERMISSIONS];
};
