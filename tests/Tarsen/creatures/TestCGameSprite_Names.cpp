// Names and perception: name references with the party-slot codes, a said text with its
// speaker, the auto-pause notice, the light at a creature's feet and its detection chance.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Tarsen/creatures/CGameSprite.h"
#include "support/LitArea.h"
#include "support/SpeakingWorld.h"

namespace {

// A creature with a stored name reference returns it as it is. With 0xFFFFFFFF stored it returns a
// negative code instead, from which the speaker's name can be found again: the party member at
// index 3 gets -5, and speaking with -5 prints Member 3.
TEST(CGameSprite, NameReferencesStandForTypedNamesByPartySlot)
{
    CSpeakingWorld w;
    CGameSprite& named = w.AddSpeaker();
    named.m_baseStats.SetU32(CCreatureFileBaseStats::NAME, 5000);
    EXPECT_EQ(named.GetNameRef(), 5000u);
    CGameSprite& stranger = w.AddSpeaker();
    stranger.m_baseStats.SetU32(CCreatureFileBaseStats::NAME, 0xFFFFFFFF);
    EXPECT_EQ((LONG)stranger.GetNameRef(), -2);
    std::vector<CGameSprite*> apParty;
    for (int i = 0; i < 4; ++i) {
        CGameSprite& member = w.AddSpeaker(2);
        member.m_baseStats.SetU32(CCreatureFileBaseStats::NAME, 0xFFFFFFFF);
        member.m_sName = ("Member " + std::to_string(i)).c_str();
        w.m_world.AddPartyMember(member.GetId());
        apParty.push_back(&member);
    }
    EXPECT_EQ((LONG)apParty[3]->GetNameRef(), -5);

    // A speaker code names the party member's typed name; a plain reference its text.
    stranger.SpeakString((DWORD)-5, SPEAKINGWORLD_FIRST_LINE, 0x112233, 0x445566);
    stranger.SpeakString(500, SPEAKINGWORLD_SILENT_LINE, 0x112233, 0x445566);
    // A code whose slot holds nobody leaves the name empty; the line still shows.
    stranger.SpeakString((DWORD)-7, SPEAKINGWORLD_SILENT_LINE, 0, 0);
    EXPECT_EQ(w.Lines(), (std::vector<std::string>{"Member 3|Line 0", "Speaker|Only words", "|Only words"}));
    w.m_world.ExpectNoHolds();
}

// A notice needs a party member and either the option bit set in the mask or the bit 0x100, which
// shows even with a mask of 0. Each bit has its own text.
TEST(CGameSprite, AutoPauseNoticesFollowTheOptionMask)
{
    CSpeakingWorld w;
    // The notice goes to the active engine, so the screen has to be active before the first case;
    // clearing this pointer is what the last part of the test does.
    w.m_world.App().m_pActiveEngine = &w.Screen();
    CGameSprite& member = w.AddSpeaker(2);
    member.m_baseStats.SetU32(CCreatureFileBaseStats::NAME, 0xFFFFFFFF);
    w.m_world.AddPartyMember(member.GetId());
    CGameSprite& stranger = w.AddSpeaker();
    CGameOptions& options = w.m_world.Game().m_cOptions;

    struct Case {
        const char* pszName;
        CGameSprite* pSprite;
        int nMask;
        DWORD dwBit;
        DWORD nStrref; // 0: no notice
    };
    const Case aCases[] = {
        {"mask lacks the bit", &member, 0x1F, 0x20, 0},
        {"mask has the bit", &member, 0x20, 0x20, 17118},
        {"always", &member, 0, 0x100, 7666},
        {"sighted enemy", &member, 0x200, 0x200, 23516},
        {"other bit", &member, 0x800, 0x800, 17324},
        {"not in the party", &stranger, 0x20, 0x20, 0},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        options.m_nAutoPauseState = c.nMask;
        const DWORD nBefore = w.Screen().m_nAutoPauseNotices;
        // Reset for each case, or a text left from the case before could pass for a new one.
        w.Screen().m_nAutoPauseStrref = 0;
        c.pSprite->ShowAutoPauseNotice(c.dwBit);
        EXPECT_EQ(w.Screen().m_nAutoPauseNotices - nBefore, c.nStrref != 0 ? 1u : 0u);
        EXPECT_EQ(w.Screen().m_nAutoPauseStrref, c.nStrref);
    }
    // The last case showed nothing, so id and name still come from the member's last notice. It is
    // the first in the party and has no stored name, hence the code -2.
    EXPECT_EQ(w.Screen().m_nAutoPauseSpeakerId, member.GetId());
    EXPECT_EQ((LONG)w.Screen().m_nAutoPauseNameRef, -2);
    // Outside a session only the world screen takes notices.
    w.m_world.App().m_pActiveEngine = nullptr;
    options.m_nAutoPauseState = 0x20;
    const DWORD nBefore = w.Screen().m_nAutoPauseNotices;
    member.ShowAutoPauseNotice(0x20);
    EXPECT_EQ(w.Screen().m_nAutoPauseNotices, nBefore);
}

// The colour index is a byte, but the table is shorter than 256 entries. The indexes tried here,
// from 115 up to 255, must give the colour of index 0 and not read past the table.
TEST(CGameSprite, SpeakerColoursStayInTheColourTable)
{
    CGameSprite sprite;
    sprite.m_baseStats.SetU8(0x2e, 0);
    const COLORREF rgbDefault = sprite.GetSpeakerColor();
    for (BYTE nColor : {115, 200, 254, 255}) {
        SCOPED_TRACE(nColor);
        sprite.m_baseStats.SetU8(0x2e, nColor);
        EXPECT_EQ(sprite.GetSpeakerColor(), rgbDefault);
    }
}

// The chance is set by class and race together until the modal state changes it. Class 9 with race
// 2 has 35, and the same pair in modal state 2 has 100.
TEST(CGameSprite, DetectionChanceByClassRaceAndModalState)
{
    struct Case {
        const char* pszName;
        BYTE nClass;
        BYTE nRace;
        BYTE nModal;
        int nChance;
    };
    const Case aCases[] = {
        {"class 9, race 2", 9, 2, 0, 35}, {"class 1, race 4", 1, 4, 0, 20}, {"class 11, race 5", 11, 5, 0, 10},
        {"class 0, race 1", 0, 1, 0, 5},  {"modal state 2", 9, 2, 2, 100},  {"modal state 1", 6, 0, 1, 15},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        CGameSprite sprite;
        // The fields are set directly on a sprite in no area, so the chance depends on nothing
        // around it.
        sprite.m_typeAI.m_nClass = c.nClass;
        sprite.m_typeAI.m_nRace = c.nRace;
        sprite.m_nModalState = c.nModal;
        EXPECT_EQ(sprite.GetDetectionChance(), c.nChance);
    }
}

// The sound is recorded on the creature passed in, not on the one that the method is called on.
TEST(CGameSprite, PlayReactionSoundMakesTheOtherSaySelectionLines)
{
    CSpeakingWorld w;
    CGameSprite& asker = w.AddSpeaker();
    CGameSprite& other = w.AddSpeaker();
    asker.PlayReactionSound(&other);
    EXPECT_EQ(other.m_nLastSoundSetKind, 9);
    EXPECT_EQ(other.m_nLastSoundSetSlot, 15);
}

} // namespace

namespace {

// The level is signed around a reference light that counts as 0: darker places go below it, down
// to -38 on black, and brighter ones above it, up to 50 on white.
TEST(CGameSprite, LightLevelsRunFromDarkToWhite)
{
    CLitArea lit;
    CGameArea* pArea = lit.LoadLit();
    ASSERT_NE(pArea, nullptr);
    struct Case {
        const char* pszName;
        LONG x;
        int nLevel;
    };
    const Case aCases[] = {
        {"white", LITAREA_WHITE_X, 50}, {"black", LITAREA_BLACK_X, -38}, {"reference", LITAREA_REFERENCE_X, 0}};
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        // All the creatures stand on the same row and differ only in x, so the light under them is
        // the one thing that changes.
        CGameSprite& sprite = *lit.world.Creature(lit.world.AddCreature(pArea, {c.x, LITAREA_ROW_Y}));
        EXPECT_EQ(sprite.GetLightLevel(), c.nLevel);
    }
}

} // namespace
