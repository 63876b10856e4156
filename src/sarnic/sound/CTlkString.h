// CTlkString.h — a fetched text and the sound that speaks it.
#pragma once
#include "sarnic/sound/CSound.h"
#include "platform/CString.h"

class CTlkString {
public:
    CTlkString() = default;
    // Sets the text empty, the sound to no resource and both variances to 0.
    void Clear();

    // Declared in this order so that the sound is destroyed before the text.
    CString m_sText;
    CSound m_cSound;
};
