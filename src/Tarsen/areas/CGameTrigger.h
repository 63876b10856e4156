// CGameTrigger.h — a trigger region of an area (trap, information or travel region): its
// flag word and its two trap values. For now the state the script actions and the region
// messages change; the polygon, the crossing tests and the traps come with the regions.
#pragma once
#include "Tarsen/areas/CAreaRecordObject.h"

class CGameTrigger : public CAreaRecordObject {
public:
    static constexpr DWORD FLAG_INACTIVE = 0x100; // creatures pass it without effect

    CGameTrigger() : CAreaRecordObject(TYPE_TRIGGER) {}

    DWORD m_dwFlags = 0;
    WORD m_nTrapped = 0;
    WORD m_nTrapDetected = 0;

protected:
    void ReadState(const BYTE* pRecord) override;
    void WriteState(CAreaFileRecord& record) override;
};
