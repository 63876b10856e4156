#include "platform/DirectSound.h"

#include <atomic>
#include <cstring>
#include <new>

const GUID IID_IKsPropertySet = {0x31EFAC30, 0x515C, 0x11D0, {0xA9, 0xAA, 0x00, 0xAA, 0x00, 0x61, 0xBE, 0x93}};

bool operator==(const GUID& a, const GUID& b)
{
    return a.Data1 == b.Data1 && a.Data2 == b.Data2 && a.Data3 == b.Data3 && memcmp(a.Data4, b.Data4, 8) == 0;
}

namespace {

template <class TBase> class CRefCounted : public TBase {
public:
    ULONG AddRef() override { return ++m_nRefs; }
    ULONG Release() override
    {
        ULONG nRefs = --m_nRefs;
        if (nRefs == 0)
            delete this;
        return nRefs;
    }

private:
    std::atomic<ULONG> m_nRefs{1};
};

class CPlainBuffer : public CRefCounted<IDirectSoundBuffer> {
public:
    HRESULT QueryInterface(const GUID& /*iid*/, void** ppInterface) override
    {
        if (ppInterface != nullptr)
            *ppInterface = nullptr;
        return E_NOINTERFACE;
    }
};

class CPlainDevice : public CRefCounted<IDirectSound> {
public:
    HRESULT QueryInterface(const GUID& /*iid*/, void** ppInterface) override
    {
        if (ppInterface != nullptr)
            *ppInterface = nullptr;
        return E_NOINTERFACE;
    }

    HRESULT CreateSoundBuffer(const DSBUFFERDESC* pDesc, IDirectSoundBuffer** ppBuffer, IUnknown* /*pOuter*/) override
    {
        if (pDesc == nullptr || ppBuffer == nullptr || pDesc->lpwfxFormat == nullptr)
            return DSERR_INVALIDPARAM;
        *ppBuffer = new (std::nothrow) CPlainBuffer;
        return *ppBuffer != nullptr ? DS_OK : DSERR_OUTOFMEMORY;
    }
};

} // namespace

HRESULT DirectSoundCreate(const GUID* /*pDevice*/, IDirectSound** ppDevice, IUnknown* /*pOuter*/)
{
    if (ppDevice == nullptr)
        return DSERR_INVALIDPARAM;
    *ppDevice = new (std::nothrow) CPlainDevice;
    return *ppDevice != nullptr ? DS_OK : DSERR_OUTOFMEMORY;
}
