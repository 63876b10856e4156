// CGameStatic.h — a static animation of an area: its flag word (0x1 on, 0x8 frozen). The
// animation itself comes with the statics.
#pragma once
#include "Tarsen/areas/CAreaRecordObject.h"

class CGameStatic : public CAreaRecordObject {
public:
    static constexpr DWORD FLAG_ON = 0x1;
    static constexpr DWORD FLAG_FROZEN = 0x8;

    CGameStatic() : CAreaRecordObject(TYPE_STATIC) {}

    DWORD m_dwFlags = FLAG_ON;
    // The sequence and frame its animation shows.
    SHORT m_nCurrentSequence = 0;
    SHORT m_nCurrentFrame = 0;

protected:
    void ReadState(const BYTE* pRecord) override;
    void WriteState(CAreaFileRecord& record) override;
};
