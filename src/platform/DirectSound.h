// DirectSound.h — the sound device as the mixer sees it: a device object that makes
// buffers, and the property-set interface through which a buffer offers driver extensions.
// The device of this platform makes plain buffers that offer no property sets; other
// devices (tests) implement the same interfaces.
#pragma once
#include "platform/WinTypes.h"

typedef LONG HRESULT;

constexpr HRESULT DS_OK = 0;
constexpr HRESULT E_NOINTERFACE = (HRESULT)0x80004002u;
constexpr HRESULT DSERR_GENERIC = (HRESULT)0x80004005u;
constexpr HRESULT DSERR_INVALIDPARAM = (HRESULT)0x80070057u;
constexpr HRESULT DSERR_OUTOFMEMORY = (HRESULT)0x8007000Eu;

// Results below 0 are failures.
struct GUID {
    DWORD Data1;
    WORD Data2;
    WORD Data3;
    BYTE Data4[8];
};
bool operator==(const GUID& a, const GUID& b);

// {31EFAC30-515C-11D0-A9AA-00AA0061BE93}
extern const GUID IID_IKsPropertySet;

constexpr WORD WAVE_FORMAT_PCM = 1;
constexpr DWORD DSBCAPS_STATIC = 0x00000002;
constexpr DWORD DSBCAPS_CTRL3D = 0x00000010;
constexpr ULONG KSPROPERTY_SUPPORT_GET = 1;
constexpr ULONG KSPROPERTY_SUPPORT_SET = 2;

// The wave format of buffers and of the wave resources, in the layout's field order.
struct WAVEFORMATEX {
    WORD wFormatTag = 0;
    WORD nChannels = 0;
    DWORD nSamplesPerSec = 0;
    DWORD nAvgBytesPerSec = 0;
    WORD nBlockAlign = 0;
    WORD wBitsPerSample = 0;
    WORD cbSize = 0;
};

struct DSBUFFERDESC {
    DWORD dwSize; // 20, the size of the record in the 32-bit interface
    DWORD dwFlags;
    DWORD dwBufferBytes;
    DWORD dwReserved;
    const WAVEFORMATEX* lpwfxFormat;
};

// Reference-counted: Release of the last reference deletes the object.
class IUnknown {
public:
    virtual HRESULT QueryInterface(const GUID& iid, void** ppInterface) = 0;
    virtual ULONG AddRef() = 0;
    virtual ULONG Release() = 0;

protected:
    virtual ~IUnknown() = default;
};

class IKsPropertySet : public IUnknown {
public:
    virtual HRESULT Get(const GUID& guidSet, ULONG nId, void* pInstance, ULONG nInstance, void* pData, ULONG nData,
                        ULONG* pnReturned) = 0;
    virtual HRESULT Set(const GUID& guidSet, ULONG nId, void* pInstance, ULONG nInstance, void* pData,
                        ULONG nData) = 0;
    // *pnSupport receives KSPROPERTY_SUPPORT_GET and _SET bits.
    virtual HRESULT QuerySupport(const GUID& guidSet, ULONG nId, ULONG* pnSupport) = 0;
};

class IDirectSoundBuffer : public IUnknown {};

class IDirectSound : public IUnknown {
public:
    virtual HRESULT CreateSoundBuffer(const DSBUFFERDESC* pDesc, IDirectSoundBuffer** ppBuffer, IUnknown* pOuter) = 0;
};

// The platform's device: its buffers answer E_NOINTERFACE for the property-set interface.
HRESULT DirectSoundCreate(const GUID* pDevice, IDirectSound** ppDevice, IUnknown* pOuter);
