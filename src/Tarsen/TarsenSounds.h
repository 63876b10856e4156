// TarsenSounds.h — the interface's sounds (WAV resources), named once at start.
#pragma once
#include "sarnic/res/CResRef.h"

extern const CResRef g_resButtonPress;      // "GAM_09": a push button pressed with the left button
extern const CResRef g_resButtonRightPress; // "GAM_10": pressed with the right button
extern const CResRef g_resPopupOpen;        // "GAM_03": a screen opens a pop-up panel
extern const CResRef g_resPopupClose;       // "GAM_04": its main panels come back
extern const CResRef g_resPageTurn;         // "GAM_06": the journal turns a chapter
extern const CResRef g_resItemDefault1;     // "GAM_21A": items without a pair of their own
extern const CResRef g_resItemDefault2;     // "GAM_21B"
extern const CResRef g_resGam05;            // the rest are defined and played nowhere
extern const CResRef g_resGam07;
extern const CResRef g_resGam12A;
extern const CResRef g_resGam12A1;
extern const CResRef g_resGam12B;
extern const CResRef g_resGam12B1;
extern const CResRef g_resGam12D;
extern const CResRef g_resGam12D1;

// The inventory's item sounds: one pair per item kind, the first and the second member,
// in the order the item kinds are numbered.
constexpr int TARSEN_ITEM_SOUND_PAIRS = 61;
extern const CResRef g_aItemSounds[TARSEN_ITEM_SOUND_PAIRS][2];
