// CResBinary.h — data the engine takes as they are (WFX, VVC, VEF): no check, the body
// past the first four bytes exposed.
#pragma once
#include "sarnic/res/CResParsed.h"

class CResBinary : public CResParsed {
public:
    CResBinary();
    ~CResBinary() override;

    // The bytes past the first four, null (size 0) when not parsed or when nothing follows.
    const BYTE* GetBody() const { return m_pBody; }
    DWORD GetBodySize() const { return m_nBodySize; }

protected:
    BOOL Parse(BYTE* pData, DWORD nSize, CString& sReason) override;
    void Clear() override;

private:
    const BYTE* m_pBody = nullptr;
    DWORD m_nBodySize = 0;
};
