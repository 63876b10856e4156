// CVidImage.h — the base of every drawable image: its palette, its colour effects and the
// FX surface it composes effects in; and the two tables all renderers share.
#pragma once
#include <atomic>

#include "sarnic/video/CVidColorEffects.h"
#include "sarnic/video/CVidPalette.h"
#include "sarnic/video/CVidPaletteLookup.h"
#include "platform/WinTypes.h"

constexpr DWORD CVIDIMAGE_TRANSLUCENCY_BYTES = 131072; // 64 x 64 channel pairs x 32 weights

// Pixel-rule flags of a draw's low 16 bits shared by every image kind.
constexpr DWORD CVIDIMG_TRANSLUCENT = 0x0002;
constexpr DWORD CVIDIMG_SHADOW = 0x0004;

// g_aPaletteLookup (CVidPaletteLookup.h): every image converts its palette into it just
// before it draws; it is valid only until the next conversion.
// Byte b x 2048 + a x 32 + w is (a x (32 - w) + b x w) >> 5 for 6-bit channel values a
// (source) and b (destination) and weight w (0..31). Lives from the first image's
// construction to the last one's destruction (or the end of the count batch it was
// destroyed in); null when it could not be allocated.
extern BYTE* g_pTranslucencyTable;
// Living images; images are made and destroyed on several threads. The images of a thread's
// count batch join it when the batch ends, and the batch counts as one meanwhile.
extern std::atomic<int> g_nImageCount;

class CVidImage {
public:
    CVidImage();
    ~CVidImage();
    CVidImage(const CVidImage&) = delete;
    CVidImage& operator=(const CVidImage&) = delete;

    // While one lives, the images its thread makes and destroys change the count once, when
    // the thread's outermost batch ends, in place of once each: for a pass that builds and
    // drops whole animations. The table stays at least until then. An image of a batch must
    // not be destroyed on another thread before the batch ends.
    class CCountBatch {
    public:
        CCountBatch();
        ~CCountBatch();
        CCountBatch(const CCountBatch&) = delete;
        CCountBatch& operator=(const CCountBatch&) = delete;
    };

    // Allocates and fills the translucency table when it is missing; FALSE when the memory
    // cannot be had. Takes the table's lock, so any thread may call it.
    static BOOL BuildTranslucencyTable();

    COLORREF GetTintColor() const { return m_cColorEffects.m_rgbTintColor; }
    // 0xFFFFFF means no tint.
    void SetTintColor(COLORREF rgbColor) { m_cColorEffects.m_rgbTintColor = rgbColor; }
    // 0 means none.
    void SetLightenColor(COLORREF rgbColor) { m_cColorEffects.m_rgbLightenColor = rgbColor; }

    // Index of the FX surface in the current mode's surface set; -1 until one is chosen,
    // then kept for the image's life.
    int m_nFxSurface = -1;
    CVidPalette m_cPalette{CVidPalette::TYPE_RESOURCE};
    CVidColorEffects m_cColorEffects;
};
