// CResEffect.h — a effect file (type 1016, EFF). Only the header is checked here; the
// records belong to the subsystem that reads them.
#pragma once
#include "sarnic/res/CResParsed.h"

class CResEffect : public CResParsed {
public:
    CResEffect();
    ~CResEffect() override;

protected:
    // Accepts "EFF V2.0".
    BOOL Parse(BYTE* pData, DWORD nSize, CString& sReason) override;
};
