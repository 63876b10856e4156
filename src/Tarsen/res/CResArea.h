// CResArea.h — a area file (type 1010, ARE). Only the header is checked here; the
// records belong to the subsystem that reads them.
#pragma once
#include "sarnic/res/CResParsed.h"

class CResArea : public CResParsed {
public:
    CResArea();
    ~CResArea() override;

protected:
    // Accepts "AREAV9.1".
    BOOL Parse(BYTE* pData, DWORD nSize, CString& sReason) override;
};
