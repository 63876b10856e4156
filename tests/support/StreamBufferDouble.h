// StreamBufferDouble.h — a sound device whose buffers hold their bytes in memory and play
// nothing: the test moves each buffer's play cursor by hand and reads back what was locked
// and written, so ring refills are checked byte for byte without a clock.
#pragma once
#include <atomic>
#include <vector>

#include "platform/DirectSound.h"

// Reference counted: a new buffer holds one reference for its creator, and the last Release
// deletes it, so it must be made with new.
class CTestStreamBuffer : public IDirectSoundBuffer {
public:
    struct CLockRecord {
        DWORD dwOffset;
        DWORD dwBytes;
    };

    // Every byte starts as 0xEE, so a region nobody has written can be told from zeroed silence.
    explicit CTestStreamBuffer(const DSBUFFERDESC& desc) : m_aBytes(desc.dwBufferBytes, 0xEE), m_dwFlags(desc.dwFlags) {}

    HRESULT QueryInterface(const GUID&, void** ppInterface) override
    {
        *ppInterface = nullptr;
        return E_NOINTERFACE;
    }
    ULONG AddRef() override { return ++m_nRefs; }
    ULONG Release() override
    {
        // The count is kept in a local because no member may be read once the object has deleted
        // itself.
        ULONG n = --m_nRefs;
        if (n == 0) {
            ++s_nReleased;
            delete this;
        }
        return n;
    }
    // Looping is reported only during play: after Stop the status is 0 even though m_bLooping
    // keeps its value.
    HRESULT GetStatus(DWORD* pdwStatus) override
    {
        *pdwStatus = m_bPlaying ? DSBSTATUS_PLAYING | (m_bLooping ? DSBSTATUS_LOOPING : 0) : 0;
        return DS_OK;
    }
    HRESULT Lock(DWORD dwOffset, DWORD dwBytes, void** ppFirst, DWORD* pnFirst, void** ppSecond, DWORD* pnSecond,
                 DWORD) override
    {
        DWORD nSize = (DWORD)m_aBytes.size();
        // The length may equal the whole buffer, but an offset equal to the size is refused. A
        // refused lock leaves no record.
        if (dwOffset >= nSize || dwBytes > nSize)
            return DSERR_INVALIDPARAM;
        m_aLocks.push_back({dwOffset, dwBytes});
        // A lock running past the end wraps to the start: with 1000 bytes, offset 900 and length
        // 300 give 100 bytes at 900 and 200 at 0. Without a wrap the second part is null with
        // length 0.
        DWORD nFirst = dwBytes < nSize - dwOffset ? dwBytes : nSize - dwOffset;
        *ppFirst = m_aBytes.data() + dwOffset;
        *pnFirst = nFirst;
        *ppSecond = dwBytes > nFirst ? m_aBytes.data() : nullptr;
        *pnSecond = dwBytes - nFirst;
        return DS_OK;
    }
    HRESULT Unlock(void*, DWORD, void*, DWORD) override
    {
        // The caller wrote straight into m_aBytes through the locked pointers, so there is nothing
        // to copy back.
        ++m_nUnlocks;
        return DS_OK;
    }
    HRESULT Play(DWORD, DWORD, DWORD dwFlags) override
    {
        m_bPlaying = true;
        m_bLooping = (dwFlags & DSBPLAY_LOOPING) != 0;
        return DS_OK;
    }
    HRESULT Stop() override
    {
        m_bPlaying = false;
        return DS_OK;
    }
    HRESULT SetCurrentPosition(DWORD dwPosition) override
    {
        m_dwCursor = dwPosition;
        return DS_OK;
    }
    HRESULT GetCurrentPosition(DWORD* pdwPlay, DWORD* pdwWrite) override
    {
        if (pdwPlay != nullptr)
            *pdwPlay = m_dwCursor;
        if (pdwWrite != nullptr)
            *pdwWrite = m_dwCursor;
        return DS_OK;
    }
    HRESULT SetVolume(LONG nVolume) override
    {
        m_nVolume = nVolume;
        return DS_OK;
    }
    HRESULT GetVolume(LONG* pnVolume) override
    {
        *pnVolume = m_nVolume;
        return DS_OK;
    }

    std::vector<BYTE> m_aBytes;
    DWORD m_dwFlags;
    // Play and Stop leave it alone; it changes only through SetCurrentPosition or a direct write.
    DWORD m_dwCursor = 0;
    bool m_bPlaying = false;
    bool m_bLooping = false;
    LONG m_nVolume = 0;
    std::vector<CLockRecord> m_aLocks;
    int m_nUnlocks = 0;
    // Shared by all buffers and not reset here, so compare it with an earlier reading.
    static inline std::atomic<int> s_nReleased{0};

private:
    std::atomic<ULONG> m_nRefs{1};
};

class CTestSoundDevice : public IDirectSound {
public:
    HRESULT QueryInterface(const GUID&, void** ppInterface) override
    {
        *ppInterface = nullptr;
        return E_NOINTERFACE;
    }
    // The device is not reference counted: Release never deletes it, so its lifetime belongs to
    // whoever made it.
    ULONG AddRef() override { return 1; }
    ULONG Release() override { return 1; }
    HRESULT CreateSoundBuffer(const DSBUFFERDESC* pDesc, IDirectSoundBuffer** ppBuffer, IUnknown*) override
    {
        auto* pBuffer = new CTestStreamBuffer(*pDesc);
        // The list takes no reference; the buffer's single one goes to the caller.
        m_aBuffers.push_back(pBuffer);
        *ppBuffer = pBuffer;
        return DS_OK;
    }
    // The buffers made, newest last; released ones are dangling, so look only at live ones.
    std::vector<CTestStreamBuffer*> m_aBuffers;
};
