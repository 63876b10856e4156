// The activate and deactivate message on the two kinds of area object it switches: an ambient
// sound, which stops at once when switched off, and a static animation's on flag.
#include <gtest/gtest.h>

#include "Tarsen/areas/CGameSound.h"
#include "Tarsen/areas/CGameStatic.h"
#include "Tarsen/messages/CMessageAmbientSound.h"
#include "support/LoadedArea.h"

// Loads an area with one sound and one static and runs the message on each, in both directions.
// Each object starts in the state opposite to its first switch, the sound active and the static
// off, so every message has something to change.
TEST(CMessageAmbientSound, SwitchesAmbientSoundsAndStatics)
{
    fixtures::AreaObject wind;
    wind.kind = fixtures::AreaObjectKind::Sound;
    wind.sName = "Wind";
    wind.x = 300;
    wind.y = 200;
    wind.dwFlags = CGameSound::FLAG_ACTIVE | CGameSound::FLAG_LOOPING;
    wind.sound.bWritten = true;
    wind.sound.asNames = {"AMBWIND"};
    fixtures::AreaObject statue;
    statue.kind = fixtures::AreaObjectKind::Static;
    statue.sName = "Statue";
    statue.x = 400;
    statue.y = 300;
    statue.dwFlags = 0;
    statue.statics.bWritten = true;
    fixtures::AreaFile area;
    area.aObjects = {wind, statue};
    CLoadedArea w;
    w.Load(area);
    // The objects are found by type, which is clear only while the area holds one of each.
    CGameSound* pSound = w.First<CGameSound>();
    CGameStatic* pStatic = w.First<CGameStatic>();
    ASSERT_NE(pSound, nullptr);
    ASSERT_NE(pStatic, nullptr);
    w.world.SetClock(12 * 4500);
    // The update is what sets the sound playing. The check after it matters: on a silent sound,
    // the later test that it stopped would prove nothing.
    pSound->ShouldUpdate(TRUE, (DWORD)pSound->GetId());
    ASSERT_TRUE(pSound->m_bPlaying);

    // The first argument is the switch, 0 for off and 1 for on. The message is run directly,
    // without a frame.
    CMessageAmbientSound(0, pSound->GetId(), pSound->GetId()).Run();
    EXPECT_FALSE(pSound->IsActive());
    EXPECT_FALSE(pSound->m_bPlaying);
    CMessageAmbientSound(1, pSound->GetId(), pSound->GetId()).Run();
    EXPECT_TRUE(pSound->IsActive());

    CMessageAmbientSound(1, pStatic->GetId(), pStatic->GetId()).Run();
    // The mask leaves the static's other flags out of the comparison.
    EXPECT_EQ(pStatic->m_dwFlags & CGameStatic::FLAG_ON, CGameStatic::FLAG_ON);
    CMessageAmbientSound(0, pStatic->GetId(), pStatic->GetId()).Run();
    EXPECT_EQ(pStatic->m_dwFlags & CGameStatic::FLAG_ON, 0u);
    w.world.ExpectNoHolds();
}
