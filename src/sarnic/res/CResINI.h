// CResINI.h — a settings text kept as a resource (type 2050, INI); any data are accepted.
#pragma once
#include "sarnic/res/CResParsed.h"

class CResINI : public CResParsed {
public:
    CResINI();
    ~CResINI() override;

protected:
    BOOL Parse(BYTE* pData, DWORD nSize, CString& sReason) override;
};
