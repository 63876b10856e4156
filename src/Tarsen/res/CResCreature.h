// CResCreature.h — a creature file (type 1009, CRE). Only the header is checked here; the
// records belong to the subsystem that reads them.
#pragma once
#include "sarnic/res/CResParsed.h"

class CResCreature : public CResParsed {
public:
    CResCreature();
    ~CResCreature() override;

protected:
    // Accepts "CRE V2.2" and the older "CRE V2.1", "CRE V2.0" and "CRE V9.2", which the
    // creature reader upgrades in its own copy.
    BOOL Parse(BYTE* pData, DWORD nSize, CString& sReason) override;
};
