// CResWorldMap.h — a world map (type 1015, WMP). Only the header is checked here; the
// records belong to the subsystem that reads them.
#pragma once
#include "sarnic/res/CResParsed.h"

class CResWorldMap : public CResParsed {
public:
    CResWorldMap();
    ~CResWorldMap() override;

protected:
    // Accepts "WMAPV1.0".
    BOOL Parse(BYTE* pData, DWORD nSize, CString& sReason) override;
};
