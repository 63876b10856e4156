// CGameAIGlobal.h — the game's own script object: a plain scripted object that runs the
// global script "TARSEN" at the last level. It never blocks saving, and its timers stand
// still over a time jump.
#pragma once
#include "Tarsen/objects/CGameAIBase.h"

class CResRef;

constexpr const char* CGAMEAIGLOBAL_SCRIPT = "TARSEN";

class CGameAIGlobal : public CGameAIBase {
public:
    // Builds the object with the script of the resource at level 6 and enters it into the
    // game's object table. Null when the table has no room (or there is no game).
    static CGameAIGlobal* Create(const CResRef& script);

    BOOL CanSaveGame(DWORD& nStrref) override;
    BOOL CompressTime(DWORD nDeltaTime) override { return TRUE; }

private:
    CGameAIGlobal() = default;
};
