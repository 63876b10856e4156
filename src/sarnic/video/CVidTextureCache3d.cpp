// Textures are kept in CVidFrameSlots, found by key and lookup. A slot's texture is checked
// with glIsTexture before use: a GL context that began after the texture was made does not
// hold it, and the frame is made again.
#include "sarnic/video/CVidTextureCache3d.h"

#include "sarnic/video/CVidTexture3d.h"
#include "platform/OpenGL.h"

namespace {

CVidFrameSlots<CVidFrameTexture3d>& Slots()
{
    static CVidFrameSlots<CVidFrameTexture3d> s_slots{CVIDTEXCACHE3D_ENTRIES};
    return s_slots;
}

int PowerOfTwo(int n)
{
    int nPower = 1;
    while (nPower < n)
        nPower <<= 1;
    return nPower;
}

// Its memory goes with it; a name the current context never held is ignored.
void ReleaseTexture(CVidFrameSlots<CVidFrameTexture3d>::CSlot& slot)
{
    GLuint nName = slot.kept.nName;
    qglDeleteTextures(1, &nName);
}

void Bind(const CVidFrameTexture3d& texture)
{
    qglBindTexture(GL_TEXTURE_2D, texture.nName);
    CVidTexture3d::NoteBoundTexture(texture.nName);
}

} // namespace

BOOL CVidTextureCache3d::Find(const CVidFrameKey3d& key, const DWORD* pLookup, CVidFrameTexture3d& texture)
{
    CVidFrameSlots<CVidFrameTexture3d>& slots = Slots();
    const int nSlot = slots.Filed(slots.HashOf(key, pLookup));
    if (nSlot < 0 || !slots.Matches(nSlot, key, pLookup))
        return FALSE;
    if (!qglIsTexture(slots.Slot(nSlot).kept.nName)) {
        slots.Forget(nSlot, ReleaseTexture);
        return FALSE;
    }
    slots.Touch(nSlot);
    texture = slots.Slot(nSlot).kept;
    Bind(texture);
    return TRUE;
}

BOOL CVidTextureCache3d::Store(const CVidFrameKey3d& key, const DWORD* pLookup, CVidFrameTexture3d& texture)
{
    if (key.nWidth <= 0 || key.nHeight <= 0 || key.nWidth > CVIDTEX3D_FX_SIZE || key.nHeight > CVIDTEX3D_FX_SIZE)
        return FALSE;
    CVidFrameSlots<CVidFrameTexture3d>& slots = Slots();
    const int nWidth = PowerOfTwo(key.nWidth);
    const int nHeight = PowerOfTwo(key.nHeight);
    const int64_t nTexels = (int64_t)nWidth * nHeight;
    const uint64_t nHash = slots.HashOf(key, pLookup);
    // Then the oldest until the texels fit.
    const int nSlot = slots.Take(nHash, ReleaseTexture);
    slots.MakeRoom(nTexels, CVIDTEXCACHE3D_TEXEL_BUDGET, ReleaseTexture);
    slots.Slot(nSlot).kept = CVidFrameTexture3d{CVIDTEXCACHE3D_FIRST_NAME + (DWORD)nSlot, nWidth, nHeight};
    slots.Keep(nSlot, key, pLookup, nHash, nTexels);

    texture = slots.Slot(nSlot).kept;
    Bind(texture);
    qglTexParameterf(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, (GLfloat)GL_NEAREST);
    qglTexParameterf(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, (GLfloat)GL_NEAREST);
    qglPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    qglTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, nWidth, nHeight, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    qglTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, key.nWidth, key.nHeight, GL_RGBA, GL_UNSIGNED_BYTE, g_aFxBuffer);
    return TRUE;
}

void CVidTextureCache3d::Clear()
{
    Slots().Clear(ReleaseTexture);
}

int CVidTextureCache3d::GetCount()
{
    return Slots().GetCount();
}
