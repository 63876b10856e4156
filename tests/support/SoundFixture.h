// SoundFixture.h — the game's application with a sound mixer over the null or the loopback
// sound device, waves loaded from an override folder, and the environmental-audio answers
// the game would give from its rule tables set by the test.
#pragma once
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "support/TestSarnic.h"
#include "fixtures/KeyFileWriter.h"
#include "fixtures/WaveWriter.h"
#include "platform/DirectSoundLoopback.h"
#include "platform/Paths.h"
#include "sarnic/res/CDimm.h"
#include "sarnic/sound/CSoundEAX.h"
#include "sarnic/sound/CSoundMixer.h"
#include "support/TempFolder.h"

class CSoundTestApplication : public CTestSarnic {
public:
    // The channels a game gives its mixer: the tests play on the last ones.
    int GetMaxSoundChannel() override { return 21; }
    BOOL IsEnvironmentalAudioOn() override { return m_bReverb; }
    BOOL IsChannelReverberant(int) override { return m_bReverb; }
    float GetChannelReverbMix(int, int) override { return m_fMix; }
    // A long, undamped room for every environment; the environment chosen is remembered.
    BOOL GetEAXPreset(void* pPreset, int nIndex) override
    {
        CSoundEAXPreset preset{(DWORD)nIndex, 1.0f, 2.9f, 1.3f};
        std::memcpy(pPreset, &preset, sizeof(preset));
        return nIndex;
    }
    // No music table in these folders: only the pan width the game sets.
    void LoadMusicList() override { cSoundMixer.SetPanRange(1024); }

    BOOL m_bReverb = FALSE;
    float m_fMix = 1.0f;
};

class CSoundFixture : public ::testing::Test {
protected:
    static constexpr uint32_t RATE = 22000; // a multiple of the mixer's 500 Hz units

    void SetUp() override
    {
        // Headless: the null backend unless the run names another (each test is a process).
        setenv("ALSOFT_DRIVERS", "null", 0);
        char szFolder[MAX_PATH];
        if (GetCurrentDirectoryA(sizeof(szFolder), szFolder) < sizeof(szFolder))
            m_sPreviousFolder = szFolder;
        SetProgramFolder(m_folder.Path().c_str());
        m_pApp = std::make_unique<CSoundTestApplication>();
        m_sOverride = (m_folder.Path() / "override").string() + "/";
        std::filesystem::create_directories(m_sOverride);
    }
    void TearDown() override
    {
        m_pApp->cSoundMixer.CleanUp();
        DirectSoundUseLoopback(0, 0);
        m_pApp.reset();
        if (!m_sPreviousFolder.empty())
            SetProgramFolder(m_sPreviousFolder.c_str());
    }

    void AddWave(const std::string& sName, const fixtures::Bytes& data)
    {
        ASSERT_TRUE(fixtures::WriteFile(m_sOverride + sName + ".WAV", data));
    }
    static fixtures::WaveSine Tone(uint32_t nFrames, double dFrequency = 1000.0)
    {
        fixtures::WaveSine sine;
        sine.nRate = RATE;
        sine.nFrames = nFrames;
        sine.dFrequency = dFrequency;
        sine.nAmplitude = 16000;
        return sine;
    }
    // The key table over the override folder, then the mixer on the null device, or on a
    // loopback device at nLoopbackRate with nSends sends.
    BOOL Start(DWORD nLoopbackRate = 0, int nSends = 2)
    {
        if (!m_bLoaded && !Load())
            return FALSE;
        m_bLoaded = TRUE;
        DirectSoundUseLoopback(nLoopbackRate, nSends);
        return Mixer().Init(nullptr, 16, m_pApp->GetMaxSoundChannel());
    }
    BOOL Load()
    {
        fixtures::KeyManifest manifest;
        manifest.aArchives.push_back({"data\\NONE.BIF", 0, 0x0001});
        std::string sKey = (m_folder.Path() / "Sarnic.key").string();
        if (!fixtures::WriteFile(sKey, fixtures::WriteKeyFile(manifest)))
            return FALSE;
        CDimm& dimm = m_pApp->cDimm;
        return dimm.AddToDirectoryList(m_sOverride.c_str(), TRUE) && dimm.LoadKeyTable(sKey.c_str());
    }
    // Interleaved left, right.
    static std::vector<float> Render(DWORD nFrames)
    {
        std::vector<float> aFrames(2 * (size_t)nFrames);
        EXPECT_TRUE(DirectSoundRenderLoopback(aFrames.data(), nFrames));
        return aFrames;
    }

    CSoundMixer& Mixer() { return m_pApp->cSoundMixer; }

    CTempFolder m_folder;
    std::string m_sPreviousFolder;
    std::string m_sOverride;
    std::unique_ptr<CSoundTestApplication> m_pApp;
    BOOL m_bLoaded = FALSE;
};
