// CGameAIArea.h — the script object of an area: a plain scripted object that runs the
// area's own script at the last level. It never blocks saving, and its timers stand still
// over a time jump.
#pragma once
#include "Tarsen/objects/CGameAIBase.h"

class CResRef;

class CGameAIArea : public CGameAIBase {
public:
    // Builds the object with the script of the resource at level 6 (an empty name: no
    // blocks) and enters it into the game's object table. Null when the table has no room
    // (or there is no game); the area then goes on without a script object.
    static CGameAIArea* Create(const CResRef& script);

    BOOL CanSaveGame(DWORD& nStrref) override;
    BOOL CompressTime(DWORD nDeltaTime) override { return TRUE; }

private:
    CGameAIArea() = default;
};
