// Ambient sounds loaded from an area file: the hours a looping sound plays, the intervals and
// the order of periodic sounds, the volume they play and save with, and counts that the ten
// name slots cannot hold.
#include <gtest/gtest.h>

#include "Tarsen/areas/CGameSound.h"
#include "support/LoadedArea.h"

namespace {

constexpr DWORD HOUR = 4500;

fixtures::AreaObject Ambient(uint32_t dwFlags, std::vector<std::string> asNames, uint32_t dwHours = 0xFFFFFF)
{
    fixtures::AreaObject o;
    o.kind = fixtures::AreaObjectKind::Sound;
    o.sName = "Wind";
    o.x = 300;
    o.y = 200;
    o.dwFlags = dwFlags;
    o.sound.bWritten = true;
    o.sound.asNames = std::move(asNames);
    o.sound.dwHours = dwHours;
    return o;
}

struct CSoundWorld : CLoadedArea {
    explicit CSoundWorld(const fixtures::AreaObject& sound)
    {
        fixtures::AreaFile area;
        area.aObjects.push_back(sound);
        Load(area);
        pSound = First<CGameSound>();
    }
    // One update of the sound at the hour (its own tick, so that its mask lets it through).
    void Tick(DWORD nHour)
    {
        world.SetClock(nHour * HOUR);
        EXPECT_FALSE(pSound->ShouldUpdate(TRUE, (DWORD)pSound->GetId()));
    }
    fixtures::Bytes SavedRecord()
    {
        const fixtures::Bytes file = SavedAreaFile(pArea);
        const size_t nAt = file[0x94] | file[0x95] << 8 | file[0x96] << 16 | (size_t)file[0x97] << 24;
        return fixtures::Bytes(file.begin() + (ptrdiff_t)nAt, file.begin() + (ptrdiff_t)(nAt + 212));
    }

    CGameSound* pSound = nullptr;
};

} // namespace

TEST(CGameSound, LoopingHoursAreTurnedByOne)
{
    EXPECT_EQ(CGameSound::AdjustedHours(0x1FFE0), 0x003FFF80u); // bits 5-16: hours 7-21
    EXPECT_EQ(CGameSound::AdjustedHours(0x1), 0x2u);
    EXPECT_EQ(CGameSound::AdjustedHours(0x800000), 0x1000001u); // bit 23 also stays at 24
    const DWORD dwMask = 0x1FFE0;
    CSoundWorld w(Ambient(CGameSound::FLAG_ACTIVE | CGameSound::FLAG_LOOPING, {"AMBWIND"}, dwMask));
    ASSERT_NE(w.pSound, nullptr);
    ASSERT_TRUE(w.pSound->IsLooping());
    for (DWORD nHour = 0; nHour < 24; ++nHour) {
        SCOPED_TRACE(nHour);
        w.Tick(nHour);
        EXPECT_EQ(w.pSound->m_bPlaying != 0, nHour >= 7 && nHour <= 21);
    }
    // Switched off it stops at once and stays silent.
    w.Tick(10);
    EXPECT_TRUE(w.pSound->m_bPlaying);
    w.pSound->SetActive(FALSE);
    EXPECT_FALSE(w.pSound->m_bPlaying);
    EXPECT_FALSE(w.pSound->IsActive());
    w.Tick(10);
    EXPECT_FALSE(w.pSound->m_bPlaying);
}

TEST(CGameSound, PeriodicSoundPlaysInItsOwnHours)
{
    // Several names make a looping record periodic; it counts only in the record's hours.
    fixtures::AreaObject o = Ambient(CGameSound::FLAG_ACTIVE | CGameSound::FLAG_LOOPING, {"A", "B"}, 0x1FFE0);
    o.sound.nInterval = 0;
    CSoundWorld w(o);
    ASSERT_FALSE(w.pSound->IsLooping());
    for (DWORD nHour = 0; nHour < 24; ++nHour) {
        SCOPED_TRACE(nHour);
        const DWORD nBefore = w.pSound->m_nPlays;
        w.Tick(nHour);
        EXPECT_EQ(w.pSound->m_nPlays - nBefore, nHour >= 5 && nHour <= 16 ? 1u : 0u);
    }
    // Saved as periodic.
    const fixtures::Bytes record = w.SavedRecord();
    EXPECT_EQ(record[0x90] & CGameSound::FLAG_LOOPING, 0);
}

TEST(CGameSound, IntervalsAndOrder)
{
    fixtures::AreaObject o = Ambient(CGameSound::FLAG_ACTIVE, {"A", "B", "C"});
    o.sound.nInterval = 4;
    o.sound.nDeviation = 0;
    CSoundWorld w(o);
    EXPECT_EQ(w.pSound->m_nCountdownTarget, 60u); // 4 seconds of 15 ticks, no spread
    std::vector<int> aPlayed;
    for (int i = 0; i < 3 * 61; ++i) {
        const DWORD nBefore = w.pSound->m_nPlays;
        w.Tick(12);
        if (w.pSound->m_nPlays != nBefore)
            aPlayed.push_back(w.pSound->m_nLastPlayed);
    }
    EXPECT_EQ(aPlayed, (std::vector<int>{1, 2, 0}));
    EXPECT_EQ(w.pSound->m_nCountdownTarget, 60u);
    // A deviation above half the interval is read as half of it.
    fixtures::AreaObject spread = Ambient(CGameSound::FLAG_ACTIVE, {"A"});
    spread.sound.nInterval = 10;
    spread.sound.nDeviation = 20;
    for (int i = 0; i < 20; ++i) {
        CSoundWorld s(spread);
        EXPECT_EQ(s.pSound->m_nDeviation, 5u);
        EXPECT_GE(s.pSound->m_nCountdownTarget, 75u);
        EXPECT_LE(s.pSound->m_nCountdownTarget, 225u);
    }
}

TEST(CGameSound, OffSoundNeitherCountsNorPlays)
{
    fixtures::AreaObject o = Ambient(0, {"A"});
    o.sound.nInterval = 0;
    CSoundWorld w(o);
    w.Tick(12);
    w.Tick(12);
    EXPECT_EQ(w.pSound->m_nCountdown, 0u);
    EXPECT_EQ(w.pSound->m_nPlays, 0u);
    w.pSound->SetActive(TRUE);
    w.Tick(12);
    EXPECT_EQ(w.pSound->m_nPlays, 1u);
}

TEST(CGameSound, VolumeAboveHundredPlaysAndSavesAsHundred)
{
    fixtures::AreaObject o = Ambient(CGameSound::FLAG_ACTIVE | CGameSound::FLAG_LOOPING, {"AMBWIND"});
    o.sound.nVolume = 150;
    CSoundWorld w(o);
    EXPECT_EQ(w.pSound->m_nVolume, 100);
    const fixtures::Bytes record = w.SavedRecord();
    EXPECT_EQ(record[0x2E] | record[0x2F] << 8, 100);
    EXPECT_EQ(std::string((const char*)&record[0x30], 7), "AMBWIND");
}

TEST(CGameSound, CountsTheSlotsCannotHoldAreSafe)
{
    struct Case {
        const char* pszName;
        int32_t nCount;
        int nUsable;
    };
    const Case aCases[] = {{"no names", 0, 0}, {"forty names", 40, 10}, {"ten names", 10, 10}};
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        fixtures::AreaObject o = Ambient(CGameSound::FLAG_ACTIVE | CGameSound::FLAG_RANDOM_ORDER,
                                         {"A", "B", "C", "D", "E", "F", "G", "H", "I", "J"});
        o.sound.nCount = c.nCount;
        o.sound.nInterval = 0;
        CSoundWorld w(o);
        ASSERT_NE(w.pSound, nullptr);
        EXPECT_EQ(w.pSound->GetUsableNames(), c.nUsable);
        for (int i = 0; i < 30; ++i)
            w.Tick(12);
        EXPECT_EQ(w.pSound->m_nPlays, c.nUsable == 0 ? 0u : 30u);
        // The count is saved as it came.
        const fixtures::Bytes record = w.SavedRecord();
        EXPECT_EQ(record[0x80] | record[0x81] << 8, c.nCount);
    }
}
