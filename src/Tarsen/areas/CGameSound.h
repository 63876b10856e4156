// CGameSound.h — an ambient sound of an area: its flags (bit 0: it plays). The sounds
// themselves come with the area's audio.
#pragma once
#include "Tarsen/areas/CAreaRecordObject.h"

class CGameSound : public CAreaRecordObject {
public:
    static constexpr DWORD FLAG_ACTIVE = 0x1;

    CGameSound() : CAreaRecordObject(TYPE_SOUND) {}

    DWORD m_dwFlags = 0;
};
