// Sound-set speech: which slot a kind says, who may speak, the channels, the battle-cry limits,
// custom sound sets, subtitles and the speaking time.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Tarsen/creatures/CGameSprite.h"
#include "support/SpeakingWorld.h"

namespace {

using Slots = std::vector<int>;

// The selection slots said over n selections (kind 9, forced).
Slots Selections(CGameSprite& sprite, int nCount)
{
    Slots aSlots;
    for (int i = 0; i < nCount; ++i) {
        // The slot is cleared before each request, so a selection that says nothing is recorded as
        // -1 and not as a repeat of the previous line.
        sprite.m_nLastSoundSetSlot = -1;
        sprite.PlaySoundSetString(9, TRUE, TRUE, TRUE);
        aSlots.push_back(sprite.m_nLastSoundSetSlot);
    }
    return aSlots;
}

// Five selection lines (15-19) and four annoyed lines (29-32).
void KeepSelectionLines(CGameSprite& sprite)
{
    // Usable lines are counted up to the first empty slot, so emptying slot 20 leaves 15 to 19,
    // and emptying slot 33 leaves 29 to 32.
    CSpeakingWorld::SetSlot(sprite, 20, 0xFFFFFFFF);
    CSpeakingWorld::SetSlot(sprite, 33, 0xFFFFFFFF);
}

TEST(CGameSprite, SelectionLinesCycleThenTheAnnoyedLinesFollow)
{
    CSpeakingWorld w;
    CGameSprite& sprite = w.AddSpeaker();
    KeepSelectionLines(sprite);
    // Nine ordinary selections come first, wrapping after five lines, then the four annoyed lines
    // once each. The fourteenth selection starts again at 15, although the interrupted cycle would
    // have gone on to 19.
    EXPECT_EQ(Selections(sprite, 14), (Slots{15, 16, 17, 18, 19, 15, 16, 17, 18, 29, 30, 31, 32, 15}));

    // The silent choice names one annoyed line after every nine.
    CGameSprite& other = w.AddSpeaker();
    KeepSelectionLines(other);
    Slots aChosen;
    for (int i = 0; i < 11; ++i)
        aChosen.push_back(other.ChooseSoundSetIndex(9));
    EXPECT_EQ(aChosen, (Slots{15, 16, 17, 18, 19, 15, 16, 17, 18, 29, 15}));
}

// After five selections the cycle stands at 15 again and the count at five. Had the new action not
// reset the count, four more selections would bring the annoyed line. With the reset it takes
// nine, so 29 comes tenth.
TEST(CGameSprite, ANewActionRestartsTheCountNotTheCycle)
{
    CSpeakingWorld w;
    CGameSprite& sprite = w.AddSpeaker();
    KeepSelectionLines(sprite);
    EXPECT_EQ(Selections(sprite, 5), (Slots{15, 16, 17, 18, 19}));
    CScriptAction action;
    action.m_nActionId = 1;
    sprite.SetCurrentAction(action);
    EXPECT_EQ(Selections(sprite, 10), (Slots{15, 16, 17, 18, 19, 15, 16, 17, 18, 29}));
}

// Two limits work side by side: a cooldown of 90 on the speaker itself and a counter of 30 on the
// world screen shared by creatures outside the party.
TEST(CGameSprite, BattleCriesKeepTheirLimits)
{
    CSpeakingWorld w;
    CGameSprite& first = w.AddSpeaker(255);
    CGameSprite& second = w.AddSpeaker(255);
    CGameSprite& member = w.AddSpeaker(2);
    w.m_world.AddPartyMember(member.GetId());

    first.PlaySoundSetString(5, TRUE, TRUE, FALSE);
    EXPECT_GE(first.m_nLastSoundSetSlot, 2);
    EXPECT_LE(first.m_nLastSoundSetSlot, 6);
    EXPECT_EQ(first.m_nBattleCryCooldown, 90);
    EXPECT_EQ(w.Screen().m_nBattleCryCounter, 30);
    // Another creature outside the party waits for the shared counter ...
    second.PlaySoundSetString(5, TRUE, TRUE, FALSE);
    EXPECT_EQ(second.m_nLastSoundSetSlot, -1);
    // ... a party member only for its own cooldown.
    member.PlaySoundSetString(5, TRUE, TRUE, FALSE);
    EXPECT_NE(member.m_nLastSoundSetSlot, -1);
    // The slot is cleared so that the refusal can be seen: if it is still -1 after the next call,
    // the member's own cooldown held it back.
    member.m_nLastSoundSetSlot = -1;
    member.PlaySoundSetString(5, TRUE, TRUE, FALSE);
    EXPECT_EQ(member.m_nLastSoundSetSlot, -1);

    // Thirty ticks run the shared counter down to zero. The second creature has not spoken yet, so
    // it has no cooldown of its own left to wait for.
    for (int nTick = 0; nTick < 30; ++nTick)
        w.m_pScreenFixture->Tick();
    second.PlaySoundSetString(5, TRUE, TRUE, FALSE);
    EXPECT_NE(second.m_nLastSoundSetSlot, -1);

    // The option silences every battle cry.
    w.m_world.Game().m_cOptions.m_bAttackSounds = 0;
    // A new party member has neither a running cooldown nor the shared counter to wait for, so its
    // silence can come just from the option.
    CGameSprite& quiet = w.AddSpeaker(2);
    w.m_world.AddPartyMember(quiet.GetId());
    quiet.PlaySoundSetString(5, TRUE, TRUE, FALSE);
    EXPECT_EQ(quiet.m_nLastSoundSetSlot, -1);
}

TEST(CGameSprite, UsableLinesStopAtTheFirstEmptySlot)
{
    CSpeakingWorld w;
    CGameSprite& sprite = w.AddSpeaker();
    // Emptying the first slot of the run makes the count 0, even though the later slots still hold
    // lines.
    CSpeakingWorld::SetSlot(sprite, 2, 0xFFFFFFFF);
    EXPECT_EQ(sprite.CountSoundSetLines(2, 5), 0);
    sprite.PlaySoundSetString(5, TRUE, TRUE, FALSE);
    EXPECT_EQ(sprite.m_nLastSoundSetSlot, -1);
    // A reference of 0 ends the run just as 0xFFFFFFFF does. With slot 2 filled again and slot 4
    // empty, slots 2 and 3 are left, which gives 2.
    CSpeakingWorld::SetSlot(sprite, 4, 0);
    CSpeakingWorld::SetSlot(sprite, 2, SPEAKINGWORLD_FIRST_LINE + 2);
    EXPECT_EQ(sprite.CountSoundSetLines(2, 5), 2);
    // A custom set counts every slot.
    sprite.m_soundSetPrefix = "ABCDE";
    EXPECT_EQ(sprite.CountSoundSetLines(2, 5), 5);
}

TEST(CGameSprite, WhoMaySpeak)
{
    struct Case {
        const char* pszName;
        DWORD dwState;
        int nKind;
        bool bSpeaks;
    };
    // Kind 7, the dying words, gets past states 0x800 and 0x80, where 0x800 stops a greeting.
    // State 0x20 stops even kind 7.
    const Case aCases[] = {
        {"alive, greeting", 0, 1, true},
        {"dead, greeting", 0x800, 1, false},
        {"dead, dying words", 0x800, 7, true},
        {"stone, dying words", 0x80, 7, true},
        {"silenced", 0x1000, 1, false},
        {"state 0x20", 0x20, 7, false},
        {"state 0x2000", 0x2000, 1, false},
    };
    CSpeakingWorld w;
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        // Each row takes a new speaker, whose last slot is still -1, so any other value afterwards
        // means that it spoke.
        CGameSprite& sprite = w.AddSpeaker();
        sprite.m_derivedStateFlags = c.dwState;
        sprite.PlaySoundSetString(c.nKind, TRUE, TRUE, FALSE);
        EXPECT_EQ(sprite.m_nLastSoundSetSlot != -1, c.bSpeaks);
    }
    CGameSprite& absent = w.AddSpeaker();
    absent.m_bScheduled = FALSE;
    EXPECT_FALSE(absent.CanSpeak(TRUE, TRUE));
    CGameSprite& held = w.AddSpeaker();
    held.m_bStopToFace = 0;
    EXPECT_FALSE(held.CanSpeak(FALSE, FALSE));
    // Another creature's time stop keeps it quiet; a cutscene lets even the silenced speak.
    w.m_world.Game().m_bTimeStop = TRUE;
    EXPECT_FALSE(held.CanSpeak(FALSE, FALSE));
    held.m_derivedStateFlags = 0x1000;
    w.m_world.Game().m_bCutscene = TRUE;
    // The creature still has m_bStopToFace at 0, is silenced and stands under a time stop, so the
    // cutscene is shown to override all three.
    EXPECT_TRUE(held.CanSpeak(FALSE, FALSE));
}

// A party member speaks on channel 7 plus its slot, whatever the kind: slot 0 on 7, slot 2 on 9. A
// creature outside the party uses 6 for kinds 9, 10 and 12, and 13 for a greeting.
TEST(CGameSprite, LinesTakeTheirChannels)
{
    CSpeakingWorld w;
    CGameSprite& other = w.AddSpeaker();
    CGameSprite& first = w.AddSpeaker(2);
    CGameSprite& third = w.AddSpeaker(2);
    w.m_world.AddPartyMember(first.GetId());
    // This member is there to take slot 1, so that the third speaker lands in slot 2.
    w.m_world.AddPartyMember(w.AddSpeaker(2).GetId());
    w.m_world.AddPartyMember(third.GetId());
    struct Case {
        const char* pszName;
        CGameSprite* pSprite;
        int nKind;
        int nChannel;
    };
    const Case aCases[] = {
        {"other, selected", &other, 9, 6},   {"other, kind 10", &other, 10, 6}, {"other, kind 12", &other, 12, 6},
        {"other, greeting", &other, 2, 13}, {"slot 0, selected", &first, 9, 7}, {"slot 2, selected", &third, 9, 9},
        {"slot 2, greeting", &third, 2, 9},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        c.pSprite->PlaySoundSetString(c.nKind, FALSE, TRUE, TRUE);
        EXPECT_EQ(c.pSprite->m_nLastSpeechChannel, c.nChannel);
    }
    // The last line this creature said was the greeting, and its sound object must have been moved
    // to that channel too.
    EXPECT_EQ(other.m_speechSound.m_nChannel, 13);

    other.SetSoundChannels();
    first.SetSoundChannels();
    EXPECT_EQ(other.m_footstepSounds[0].m_nChannel, 19);
    EXPECT_EQ(first.m_footstepSounds[1].m_nChannel, 18);
    EXPECT_EQ(first.m_walkingSounds[0].m_nChannel, 20);
    EXPECT_EQ(first.m_ambientSound.m_nChannel, 18);
    EXPECT_EQ(other.m_sound5.m_nChannel, 15);
}

TEST(CGameSprite, APlayingLineIsNotStartedAgain)
{
    CSpeakingWorld w({{"SND15", 2000}});
    CGameSprite& sprite = w.AddSpeaker();
    // With slot 16 empty, kind 10 has slot 15 as its one line, so both requests ask for the same
    // sound.
    CSpeakingWorld::SetSlot(sprite, 16, 0xFFFFFFFF); // one line of kind 10
    sprite.PlaySoundSetString(10, FALSE, TRUE, FALSE);
    ASSERT_TRUE(sprite.m_speechSound.IsSoundPlaying());
    EXPECT_EQ(sprite.m_speechSound.GetResRef(), CResRef("SND15"));
    IDirectSoundBuffer* pBuffer = sprite.m_speechSound.GetBuffer();
    sprite.PlaySoundSetString(10, FALSE, TRUE, FALSE);
    // The same buffer as before shows that the second request left the playing sound alone and did
    // not load it anew.
    EXPECT_EQ(sprite.m_speechSound.GetBuffer(), pBuffer);
    EXPECT_TRUE(sprite.m_speechSound.IsSoundPlaying());
}

TEST(CGameSprite, SpeakingTicksFollowTheLineUpToTheirCap)
{
    CSpeakingWorld w({{"SND2", 1000}, {"SND3", 30000}});
    CGameSprite& sprite = w.AddSpeaker();
    struct Case {
        const char* pszName;
        DWORD nRef;
        BOOL bSetTicks;
        LONG nTicks;
    };
    // The time is the length in milliseconds divided by 33 and halved, in whole numbers: 1000 / 33
    // = 30, then 15. Half a minute would give 454 and is cut to 300.
    const Case aCases[] = {
        {"one second", SPEAKINGWORLD_FIRST_LINE + 2, TRUE, 1000 / 33 / 2},
        {"half a minute", SPEAKINGWORLD_FIRST_LINE + 3, TRUE, 300},
        {"not asked", SPEAKINGWORLD_FIRST_LINE + 2, FALSE, 0},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        // The sound has to be stopped between rows, since a line that is still playing is not
        // started again and would set no ticks.
        sprite.m_speechSound.Stop();
        sprite.m_nSpeakingTicks = 0;
        CSpeakingWorld::SetSlot(sprite, 7, c.nRef); // kind 2's single usable line
        CSpeakingWorld::SetSlot(sprite, 8, 0);
        sprite.PlaySoundSetString(2, FALSE, c.bSetTicks, FALSE);
        EXPECT_EQ(sprite.m_nSpeakingTicks, c.nTicks);
    }
    // The length itself is not halved, so the same second gives 30 here. The cap of 300 still
    // applies, as slot 5 with 30000 / 33 = 909 shows.
    EXPECT_EQ(sprite.GetSoundSetLineLength(2), 1000u / 33);
    CSpeakingWorld::SetSlot(sprite, 5, SPEAKINGWORLD_FIRST_LINE + 3);
    EXPECT_EQ(sprite.GetSoundSetLineLength(5), 300u);
    // Slots run from 0 to 63, and a number on either side of that range gives length 0.
    EXPECT_EQ(sprite.GetSoundSetLineLength(64), 0u);
    EXPECT_EQ(sprite.GetSoundSetLineLength(-1), 0u);
}

TEST(CGameSprite, CustomSoundSetsTakeTheirOwnFiles)
{
    std::vector<std::string> asCustom;
    // The files are numbered from 1 and the slots from 0, so slot n takes file n + 1. Numbers
    // below ten need the leading zero to keep two digits.
    for (int n = 1; n <= 64; ++n)
        if (n != 17) // ABCDE17 is missing
            asCustom.push_back((n < 10 ? "ABCDE0" : "ABCDE") + std::to_string(n));
    CSpeakingWorld w({{"SND16", 1000}, {"SND17", 1000}}, asCustom, [](CRuleTableSet& rules) {
        // Just slots 16 and 17 are marked as optional, which lets the test compare one whose file
        // is missing with one whose file is there.
        for (int n = 0; n < 64; ++n)
            rules.Row("CSOUND", std::to_string(n), {n == 16 || n == 17 ? "1" : "0"});
        std::vector<std::string> asColumns;
        // The text table needs its numbered columns in place before the entry for slot 15 can be
        // set in the row HERO.
        for (int n = 0; n <= 42; ++n)
            asColumns.push_back(std::to_string(n));
        rules.Columns("CHARSTR", asColumns);
        rules.Set("CHARSTR", "15", "HERO", std::to_string(SPEAKINGWORLD_SILENT_LINE));
    });
    w.m_world.Game().m_cOptions.m_bSubtitles = 1;
    CGameSprite& sprite = w.AddSpeaker();
    sprite.m_soundSetPrefix = "ABCDE";
    sprite.m_soundSetName = "HERO";
    KeepSelectionLines(sprite);
    sprite.PlaySoundSetString(9, TRUE, TRUE, TRUE);
    EXPECT_EQ(sprite.m_nLastSoundSetSlot, 15);
    EXPECT_EQ(sprite.m_speechSound.GetResRef(), CResRef("ABCDE16"));
    // The subtitle is the set's own text for the slot.
    EXPECT_EQ(w.Lines().back(), "|Only words");

    // Slot 16 is optional and its file (ABCDE17) is absent: the talk table's second-long
    // sound stays. Slot 17 is optional and ABCDE18 is there: its tenth of a second plays.
    EXPECT_EQ(sprite.GetSoundSetLineLength(16), 1000u / 33);
    EXPECT_EQ(sprite.GetSoundSetLineLength(17), 100u / 33);

    // A prefix with no room for the slot number keeps the talk table's sounds.
    CGameSprite& other = w.AddSpeaker();
    // Seven letters and a two-digit number come to nine characters, one more than a resource name
    // can hold.
    other.m_soundSetPrefix = "ABCDEFG";
    KeepSelectionLines(other);
    other.PlaySoundSetString(9, FALSE, TRUE, TRUE);
    EXPECT_EQ(other.m_speechSound.GetResRef(), CResRef("SND15"));
}

TEST(CGameSprite, SubtitlesShowWhenAskedOrWhenALineHasNoSound)
{
    CSpeakingWorld w;
    CGameSprite& sprite = w.AddSpeaker();
    sprite.m_sName = "Ulla";
    // Emptying slot 8 leaves slot 7 as the single line of kind 2, so the subtitle text is
    // predictable.
    CSpeakingWorld::SetSlot(sprite, 8, 0);
    sprite.PlaySoundSetString(2, TRUE, TRUE, FALSE);
    EXPECT_TRUE(w.Lines().empty()); // subtitles are off
    w.m_world.Game().m_cOptions.m_bSubtitles = 1;
    // With the option on, the request itself must still ask for the text through its second
    // argument. Both are needed for a line that has a sound.
    sprite.PlaySoundSetString(2, FALSE, TRUE, FALSE);
    EXPECT_TRUE(w.Lines().empty()); // not asked to show
    sprite.PlaySoundSetString(2, TRUE, TRUE, FALSE);
    EXPECT_EQ(w.Lines(), (std::vector<std::string>{"Ulla|Line 7"}));

    // The index form shows a line without sound whatever the option.
    w.m_world.Game().m_cOptions.m_bSubtitles = 0;
    CSpeakingWorld::SetSlot(sprite, 40, SPEAKINGWORLD_SILENT_LINE);
    sprite.PlaySoundSetIndex(40);
    EXPECT_EQ(w.Lines().back(), "Ulla|Only words");
    // Slot 41 does not hold the silent line and the option is off, so no subtitle is added and the
    // count stays at two.
    sprite.PlaySoundSetIndex(41);
    EXPECT_EQ(w.Lines().size(), 2u);
}

TEST(CGameSprite, ChooseSoundSetIndexStaysInItsRuns)
{
    CSpeakingWorld w;
    CGameSprite& sprite = w.AddSpeaker();
    struct Case {
        int nKind;
        int nFirst;
        int nLast;
    };
    // The runs may overlap: kind 16 covers 40 and 41, the first two slots of kind 14.
    const Case aCases[] = {{2, 7, 8}, {5, 2, 6}, {6, 33, 35}, {13, 38, 39}, {14, 40, 43}, {15, 44, 63}, {16, 40, 41}};
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.nKind);
        // Twenty choices are more than any of these runs needs to wrap, except the exactly twenty
        // slots of kind 15, so leaving a run at its end would show.
        for (int i = 0; i < 20; ++i) {
            const int nSlot = sprite.ChooseSoundSetIndex(c.nKind);
            EXPECT_GE(nSlot, c.nFirst);
            EXPECT_LE(nSlot, c.nLast);
        }
    }
    // A run without lines names its first slot.
    CSpeakingWorld::SetSlot(sprite, 38, 0);
    // The fallback is a slot number and not -1, so a caller cannot tell from the result alone that
    // the run is empty.
    EXPECT_EQ(sprite.ChooseSoundSetIndex(13), 38);
}

} // namespace
