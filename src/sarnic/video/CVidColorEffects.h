// CVidColorEffects.h — the colour effects an image carries into every palette conversion:
// a tint, a lighten colour and light factors for the whole image, and per-range effects
// that pulse with the update counter.
#pragma once
#include "platform/WinTypes.h"

constexpr int CVIDCOLOREFFECTS_INDICES = 7; // index 0: the whole image or range 0; k: range k

// The three effect tables.
constexpr WORD CVIDCOLOREFFECTS_TINT = 0;
constexpr WORD CVIDCOLOREFFECTS_LIGHTEN = 1;
constexpr WORD CVIDCOLOREFFECTS_LIGHT = 2;

// One optional colour of an effect table.
struct CVidColorEffect {
    BOOL bPresent = FALSE;
    COLORREF rgbColor = 0;
};

class CVidColorEffects {
public:
    // Index nIndex of table nTable (CVIDCOLOREFFECTS_*). Both must be in range: callers check.
    void SetEffect(WORD nTable, int nIndex, COLORREF rgbColor, BYTE nPeriod);
    // Frees the colour; the period stays.
    void DeleteEffect(WORD nTable, int nIndex);
    void DeleteAll();
    const CVidColorEffect& GetEffect(WORD nTable, int nIndex) const;
    BYTE GetPeriod(WORD nTable, int nIndex) const;
    void SetPeriod(WORD nTable, int nIndex, BYTE nPeriod);

    COLORREF m_rgbTintColor = 0xFFFFFF; // multiplies with CVIDPALETTE_TINT; white: none
    COLORREF m_rgbLightenColor = 0;     // screens with CVIDPALETTE_LIGHTEN; black: none
    BYTE m_nLightRed = 1 << 3;          // light factors in eighths, with CVIDPALETTE_LIGHT
    BYTE m_nLightGreen = 1 << 3;
    BYTE m_nLightBlue = 1 << 3;
    CVidColorEffect m_aTintEffects[CVIDCOLOREFFECTS_INDICES];
    BYTE m_aTintPeriods[CVIDCOLOREFFECTS_INDICES]{};
    CVidColorEffect m_aLightenEffects[CVIDCOLOREFFECTS_INDICES];
    BYTE m_aLightenPeriods[CVIDCOLOREFFECTS_INDICES]{};
    CVidColorEffect m_aLightEffects[CVIDCOLOREFFECTS_INDICES];
    BYTE m_aLightPeriods[CVIDCOLOREFFECTS_INDICES]{};
    // Bit k: while range k (bit 0: also the whole image) pulses with a lighten or light
    // effect, its tint is withdrawn in step.
    BYTE m_nRangeMask = 0;

private:
    CVidColorEffect* Effects(WORD nTable);
    BYTE* Periods(WORD nTable);
};
