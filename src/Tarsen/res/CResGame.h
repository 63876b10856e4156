// CResGame.h — a saved party and world state (type 1013, GAM). Only the header is checked here; the
// records belong to the subsystem that reads them.
#pragma once
#include "sarnic/res/CResParsed.h"

class CResGame : public CResParsed {
public:
    CResGame();
    ~CResGame() override;

protected:
    // Accepts "GAMEV2.2" or "GAMEV2.1" or "GAMEV2.0" or "GAMEV9.1".
    BOOL Parse(BYTE* pData, DWORD nSize, CString& sReason) override;
};
