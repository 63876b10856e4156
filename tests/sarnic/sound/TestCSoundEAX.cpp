// The environmental-audio probe over devices with and without the property sets.
#include <gtest/gtest.h>

#include <cstdlib>

#include <cstring>

#include "platform/DirectSoundLoopback.h"
#include "sarnic/sound/CSoundEAX.h"
#include "support/TestApplication.h"

namespace {

// A device whose property sets answer as the case says.
struct CFakeSupport {
    // When false, CFakeBuffer refuses the interface, so none of the support answers below is ever
    // asked for.
    bool bHasInterface = true;
    // Result and mask are separate, so a case can make a query fail outright or let it succeed
    // with a mask that lacks the SET bit.
    HRESULT hrVoiceQuery = DS_OK;
    ULONG nVoiceSupport = KSPROPERTY_SUPPORT_SET;
    HRESULT hrListenerQuery = DS_OK;
    ULONG nListenerSupport = KSPROPERTY_SUPPORT_SET;
    HRESULT hrBufferQuery = DS_OK;
    ULONG nBufferSupport = KSPROPERTY_SUPPORT_SET;
    int nBuffersMade = 0;
    int nSets = 0;
    DWORD nListenerSize = 0;
    // Stays 0 until a four-byte voice manager property arrives, which is how a case shows that no
    // mode was sent.
    DWORD nVoiceMode = 0;
};

// The reference count is not tracked: AddRef has no effect and the first Release deletes the
// object, so each one obtained from CFakeBuffer must be released exactly once.
class CFakePropertySet : public IKsPropertySet {
public:
    explicit CFakePropertySet(CFakeSupport& support) : m_support(support) {}
    HRESULT QueryInterface(const GUID&, void**) override { return E_NOINTERFACE; }
    ULONG AddRef() override { return 1; }
    ULONG Release() override
    {
        delete this;
        return 0;
    }
    HRESULT Get(const GUID&, ULONG, void*, ULONG, void*, ULONG, ULONG*) override { return DSERR_GENERIC; }
    HRESULT Set(const GUID& guid, ULONG, void*, ULONG, void* pData, ULONG nData) override
    {
        ++m_support.nSets;
        if (guid == CSOUNDEAX_GUID_LISTENER)
            m_support.nListenerSize = nData;
        // The size is tested before the copy, so four bytes are read only from data that is four
        // bytes long.
        if (guid == CSOUNDEAX_GUID_VOICEMANAGER && nData == 4)
            memcpy(&m_support.nVoiceMode, pData, 4);
        return DS_OK;
    }
    // The mask is written even when the configured result is a failure. With hrBufferQuery
    // failing, the caller still sees the SET bit and has to go by the result. An unknown set or id
    // fails and leaves the mask untouched.
    HRESULT QuerySupport(const GUID& guid, ULONG nId, ULONG* pnSupport) override
    {
        if (guid == CSOUNDEAX_GUID_VOICEMANAGER && nId == 0) {
            *pnSupport = m_support.nVoiceSupport;
            return m_support.hrVoiceQuery;
        }
        if (guid == CSOUNDEAX_GUID_LISTENER && nId == 0) {
            *pnSupport = m_support.nListenerSupport;
            return m_support.hrListenerQuery;
        }
        if (guid == CSOUNDEAX_GUID_BUFFER && nId == 1) {
            *pnSupport = m_support.nBufferSupport;
            return m_support.hrBufferQuery;
        }
        return DSERR_GENERIC;
    }

private:
    CFakeSupport& m_support;
};

class CFakeBuffer : public IDirectSoundBuffer {
public:
    explicit CFakeBuffer(CFakeSupport& support) : m_support(support) {}
    HRESULT QueryInterface(const GUID& iid, void** ppInterface) override
    {
        // On refusal *ppInterface is not written; on success the caller owns a new object that
        // shares the case's CFakeSupport.
        if (!(iid == IID_IKsPropertySet) || !m_support.bHasInterface)
            return E_NOINTERFACE;
        *ppInterface = static_cast<IKsPropertySet*>(new CFakePropertySet(m_support));
        return DS_OK;
    }
    ULONG AddRef() override { return 1; }
    ULONG Release() override
    {
        delete this;
        return 0;
    }

private:
    CFakeSupport& m_support;
};

// Lives on the test's stack, so Release must not delete it, unlike the buffers it hands out.
class CFakeDevice : public IDirectSound {
public:
    explicit CFakeDevice(CFakeSupport& support) : m_support(support) {}
    HRESULT QueryInterface(const GUID&, void**) override { return E_NOINTERFACE; }
    ULONG AddRef() override { return 1; }
    ULONG Release() override { return 1; }
    HRESULT CreateSoundBuffer(const DSBUFFERDESC* pDesc, IDirectSoundBuffer** ppBuffer, IUnknown*) override
    {
        // The probe buffer: static, 3D-controllable, 32 bytes of 16-bit mono at 22050.
        EXPECT_EQ(pDesc->dwSize, 20u);
        EXPECT_EQ(pDesc->dwFlags, 0x12u);
        EXPECT_EQ(pDesc->dwBufferBytes, 32u);
        EXPECT_EQ(pDesc->lpwfxFormat->nSamplesPerSec, 22050u);
        // One channel of two bytes at 22050 frames a second gives 44100, so the 32-byte buffer
        // holds 16 frames.
        EXPECT_EQ(pDesc->lpwfxFormat->nAvgBytesPerSec, 44100u);
        EXPECT_EQ(pDesc->lpwfxFormat->wBitsPerSample, 16);
        ++m_support.nBuffersMade;
        *ppBuffer = new CFakeBuffer(m_support);
        return DS_OK;
    }

private:
    CFakeSupport& m_support;
};

} // namespace

TEST(CSoundEAX, ProbesTheDeviceForItsPropertySets)
{
    CTestApplication app; // GetEAXPreset answers 0 without a game object
    struct Case {
        const char* pszName;
        CFakeSupport support;
        DWORD nResult;
        DWORD nFlagsKept;
        DWORD nMode;
    };
    CFakeSupport all;
    CFakeSupport noInterface;
    noInterface.bHasInterface = false;
    CFakeSupport bufferWithoutSet;
    bufferWithoutSet.nBufferSupport = KSPROPERTY_SUPPORT_GET;
    CFakeSupport bufferQueryFails;
    bufferQueryFails.hrBufferQuery = DSERR_GENERIC;
    CFakeSupport noVoiceManager;
    noVoiceManager.hrVoiceQuery = DSERR_GENERIC;
    // Losing the buffer mix turns 7 into 5 and losing the voice manager turns it into 3, so those
    // bits are 2 and 4, leaving 1 for the listener. A buffer set that answers without SET makes
    // Init return 0 while m_nFlags still holds 5; a failed query gives 5 for both.
    const Case aCases[] = {
        {"every set", all, 7, 7, 1},
        {"no property-set interface", noInterface, 0, 0, 0},
        {"buffer mix without set", bufferWithoutSet, 0, 5, 1},
        {"buffer mix query fails", bufferQueryFails, 5, 5, 1},
        {"no voice manager", noVoiceManager, 3, 3, 0},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        // The table is const and the fakes write into their support, so each case works on a copy
        // with its counters at zero.
        CFakeSupport support = c.support;
        CFakeDevice device(support);
        CSoundEAX eax;
        EXPECT_EQ(eax.Init(&device), c.nResult);
        EXPECT_EQ(eax.m_nFlags, c.nFlagsKept);
        EXPECT_EQ(eax.m_nVoiceManagerMode, c.nMode);
        // The mode is checked on both sides: what the probe remembers and what the device
        // received.
        EXPECT_EQ(support.nVoiceMode, c.nMode);
        if (c.nFlagsKept & CSOUNDEAX_LISTENER) {
            EXPECT_EQ(support.nListenerSize, 16u);
        }
        // Without a release the probe keeps its buffer; after one it makes a new one.
        eax.Init(&device);
        // Holds for the case without the interface too: a probe that found nothing still keeps its
        // buffer.
        EXPECT_EQ(support.nBuffersMade, 1);
        eax.Release();
        EXPECT_EQ(eax.m_nFlags, 0u);
        EXPECT_EQ(eax.m_pProbeBuffer, nullptr);
        // Release clears the flags and the buffer but leaves the mode as it was.
        EXPECT_EQ(eax.m_nVoiceManagerMode, c.nMode);
        eax.Init(&device);
        EXPECT_EQ(support.nBuffersMade, 2);
        eax.Release();
    }
}

// On OpenAL Soft the device offers the listener reverb and the per-buffer mix and no voice
// manager; a device whose sources have no send offers the listener reverb alone.
TEST(CSoundEAX, ThePlatformDeviceOffersReverbAndBufferMix)
{
    // The last argument 0 keeps a driver already chosen in the environment; otherwise the null
    // backend lets the test run without sound hardware.
    setenv("ALSOFT_DRIVERS", "null", 0);
    // The default device comes first because the loopback setting persists once made.
    for (int nSends : {-1, 0}) { // -1: the default device
        SCOPED_TRACE(nSends);
        if (nSends >= 0)
            DirectSoundUseLoopback(22050, nSends);
        IDirectSound* pDevice = nullptr;
        ASSERT_EQ(DirectSoundCreate(nullptr, &pDevice, nullptr), DS_OK);
        CSoundEAX eax;
        EXPECT_EQ(eax.Init(pDevice), nSends < 0 ? CSOUNDEAX_LISTENER | CSOUNDEAX_BUFFER : CSOUNDEAX_LISTENER);
        EXPECT_EQ(eax.m_nVoiceManagerMode, 0u);
        // The probe buffer came from the device, so it is given back before the device is.
        eax.Release();
        pDevice->Release();
    }
    // The last pass left the loopback selected; a rate of 0 returns later tests in this process to
    // the default device.
    DirectSoundUseLoopback(0, 0);
}

// Run with ALSOFT_CONF excluding both reverb effects (a test entry of its own).
TEST(CSoundEAX, SoundConfiguredNoReverbEffects)
{
    // Only the variable's presence is tested, not what the configuration excludes.
    if (std::getenv("ALSOFT_CONF") == nullptr)
        GTEST_SKIP() << "needs the configuration without reverb";
    IDirectSound* pDevice = nullptr;
    ASSERT_EQ(DirectSoundCreate(nullptr, &pDevice, nullptr), DS_OK);
    CSoundEAX eax;
    // Zero means the listener bit is gone as well as the buffer mix, though creating the device
    // still succeeds.
    EXPECT_EQ(eax.Init(pDevice), 0u);
    eax.Release();
    pDevice->Release();
}
