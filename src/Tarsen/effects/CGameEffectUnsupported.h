// CGameEffectUnsupported.h — the opcodes this game builds but does not support (175, 185, 194, 201,
// 204, 205, 209-213, 217, 219, 223, 225-231): the effect stays until its time runs out and changes
// nothing; it says so once, on its first pass, naming its class. One class serves them all; the
// effect keeps the opcode of its record.
#pragma once
#include "Tarsen/effects/CGameEffect.h"

class CGameEffectUnsupported : public CGameEffectCopy<CGameEffectUnsupported> {
public:
    using CGameEffectCopy::CGameEffectCopy;
    LONG ApplyEffect(CGameSprite* pSprite) override;
    void CopyMembersFrom(const CGameEffectUnsupported& other) { m_bReported = other.m_bReported; }

    // The text its pass reports: "<class> game effect not supported in Velkara II (-tkv)".
    CString GetReportText() const;
    BOOL m_bReported = FALSE;
    // Reports made by every effect of the class since the program started; tests read it.
    static DWORD s_nReports;
};
