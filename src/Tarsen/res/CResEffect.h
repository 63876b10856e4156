// CResEffect.h — an effect file (type 1016, EFF): the header "EFF V2.0" and one 264-byte
// saved effect with its own "EFF V2.0", 272 bytes in all. The file is checked on its first
// demand; the record is read from the demanded data.
#pragma once
#include "Tarsen/effects/CGameEffectBase.h"
#include "sarnic/res/CResParsed.h"

constexpr DWORD CRESEFFECT_BYTES = 8 + CGAMEEFFECTBASE_BYTES;

class CResEffect : public CResParsed {
public:
    CResEffect();
    ~CResEffect() override;

    // The saved effect of a demanded file, field by field; FALSE (record untouched) while the
    // file is not demanded. Any thread, under the caller's demand.
    BOOL GetRecord(CGameEffectBase& record) const;

protected:
    // Accepts "EFF V2.0" followed by a whole record that begins with "EFF V2.0" itself; a
    // shorter file, or a record without its signature, is refused (the file counts as missing).
    BOOL Parse(BYTE* pData, DWORD nSize, CString& sReason) override;
    void Clear() override;

private:
    const BYTE* m_pRecord = nullptr; // the record after the header, while demanded
};
