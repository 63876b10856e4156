// The video mode in the OpenGL mode: activation on the context, the fixed texture names,
// the deferred deletion of textures and the buffer swap. Every GL call runs on the main
// thread; other threads only queue texture names under m_csTextures. Texture names are
// fixed numbers (CVidTexture3d.h), so nothing asks GL for names while drawing.
#include "sarnic/video/CVidMode.h"

#include <algorithm>

#include "sarnic/app/CSarnic.h"
#include "sarnic/video/CVidImage.h"
#include "sarnic/video/CVidTexture3d.h"
#include "sarnic/video/CVidTextureCache3d.h"
#include "platform/OpenGL.h"
#include "platform/System.h"

namespace {

constexpr DWORD CVIDMODE_MAX_ERROR_CHECKS = 255;

} // namespace

DWORD CVidMode::GenTexture3d()
{
    DeleteQueuedTextures();
    GLuint nName = 0;
    qglGenTextures(1, &nName);
    return nName;
}

void CVidMode::QueueTextureDelete(DWORD nTexture)
{
    void* pName = reinterpret_cast<void*>((uintptr_t)nTexture);
    m_csTextures.Lock();
    if (m_lDeleteTextures.Find(pName) == nullptr)
        m_lDeleteTextures.AddTail(pName);
    m_csTextures.Unlock();
}

void CVidMode::DeleteQueuedTextures()
{
    m_csTextures.Lock();
    while (!m_lDeleteTextures.IsEmpty()) {
        GLuint nName = (GLuint)(uintptr_t)m_lDeleteTextures.RemoveHead();
        qglDeleteTextures(1, &nName);
    }
    m_csTextures.Unlock();
}

BOOL CVidMode::CheckGLError(BOOL bReport)
{
    // Drawing passes 0: the check costs nothing there. Only the screen grab asks.
    if (!bReport)
        return TRUE;
    BOOL bClean = TRUE;
    for (DWORD n = 0; n < CVIDMODE_MAX_ERROR_CHECKS; n++) {
        if (qglGetError() == GL_NO_ERROR)
            break;
        bClean = FALSE;
    }
    return bClean;
}

BOOL CVidOrv::ActivateVideoMode3d(CVidMode* pPrevious, HWND /*hWnd*/, BYTE /*bFullScreen*/)
{
    // Between two modes of this kind the GL state, the textures and the font stay in use.
    if (pPrevious != nullptr && pPrevious->Requires3dReset() == 0)
        return TRUE;
    g_pSarnic->cVideo.SetBitsPerPixels(32, FALSE);
    std::fill_n((DWORD*)g_aPaletteLookup, CVidPaletteLookup::ENTRIES, 0xFFFFFFFFu);
    if (!Initialize3d())
        return FALSE;
    g_pSarnic->cVideo.m_pCurrentMode = this;
    g_pSarnic->InitDefaultFont3d();
    return TRUE;
}

BOOL CVidOrv::Initialize3d()
{
    g_pSarnic->SetRenderCount(2);
    // A 32-bit pixel holds red in its lowest byte, then green, blue and alpha: the memory
    // order of GL_RGBA with GL_UNSIGNED_BYTE.
    m_dwRedMask = 0x000000FF;
    m_dwGreenMask = 0x0000FF00;
    m_dwBlueMask = 0x00FF0000;
    m_dwColorKey = 0;
    m_nRedShift = 0;
    m_nGreenShift = 8;
    m_nBlueShift = 16;
    m_nRedLoss = m_nGreenLoss = m_nBlueLoss = 0;
    m_nRedBits = 8;
    g_pSarnic->m_nScreenWidth = GetSystemMetrics(SM_CXSCREEN);
    g_pSarnic->m_nScreenHeight = GetSystemMetrics(SM_CYSCREEN);
    m_nTextureNames = CVIDORV_MAX_TILE_SURFACES;

    qglBindTexture(GL_TEXTURE_2D, 0);
    qglEnable(GL_TEXTURE_2D);
    qglTexEnvf(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, (GLfloat)GL_DECAL);
    qglBindTexture(GL_TEXTURE_2D, CVIDTEX3D_FX_TEXTURE);
    qglTexParameterf(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, (GLfloat)GL_NEAREST);
    qglTexParameterf(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, (GLfloat)GL_NEAREST);
    qglPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    qglTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, CVIDTEX3D_FX_SIZE, CVIDTEX3D_FX_SIZE, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                  g_aFxBuffer);
    // The text font in place of GDI text: white masks, coloured when drawn.
    m_fontNormal.SetResRef(CResRef("NORMAL"), FALSE, TRUE);
    m_fontNormal.SetColor(0xFFFFFF, 0x000000, FALSE);
    m_fontNormal.Load3d();
    return TRUE;
}

BOOL CVidOrv::DeactivateVideoMode3d(CVidMode* pNext)
{
    if (pNext != nullptr && pNext->Requires3dReset() == 0)
        return TRUE;
    // The font lets its resources go with the mode: the mode itself outlives the key table.
    m_fontNormal.Unload3d();
    m_fontNormal.SetResRef(CResRef(), FALSE, FALSE);
    // The FX texture, the two names that were once the fog textures, then every fixed name.
    static const GLuint s_aFixed[] = {CVIDTEX3D_FX_TEXTURE, 6, 7};
    for (GLuint nName : s_aFixed)
        qglDeleteTextures(1, &nName);
    for (GLuint nName = 0; nName < (GLuint)m_nTextureNames; nName++)
        qglDeleteTextures(1, &nName);
    CVidTextureCache3d::Clear();
    DeleteQueuedTextures();
    return TRUE;
}

BOOL CVidOrv::Flip3d(BOOL bDrawPointer)
{
    if (bDrawPointer) {
        m_rPointer = RECT{0, 0, 0, 0};
        g_pSarnic->m_bPointerFlag.store(0);
        DrawPointer3d(0);
    }
    // No glFlush or glFinish: the swap shows the frame, and the back buffer is drawn over whole.
    // No swap entry (the driver never loaded) leaves the frame unshown rather than crashing.
    if (g_pSarnic->m_pfnSwapBuffers != nullptr)
        g_pSarnic->m_pfnSwapBuffers(g_pSarnic->cVideo.m_hDC);
    return TRUE;
}
