// CResCharacter.h — a exported character (type 1018, CHR). Only the header is checked here; the
// records belong to the subsystem that reads them.
#pragma once
#include "sarnic/res/CResParsed.h"

class CResCharacter : public CResParsed {
public:
    CResCharacter();
    ~CResCharacter() override;

protected:
    // Accepts "CHR V2.2".
    BOOL Parse(BYTE* pData, DWORD nSize, CString& sReason) override;
};
