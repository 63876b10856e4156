// The creature's tick, one tick at a time on the world clock: fades, expiry, the schedule and
// its seen counter, paused ticks, the damage pulse, sight checks by id, the enemy-sighted
// pause, the paladin aura, the party's racial effect, and the sequence step.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Tarsen/creatures/CGameSprite.h"
#include "Tarsen/screens/world/CScreenWorld.h"
#include "support/LitArea.h"
#include "support/SteppingAnimation.h"
#include "support/TestWorld.h"

namespace {

// The fade bits sit in the state flags, which the creature holds twice: in its base stats and in
// m_derivedStateFlags. While a bit is set, a running tick moves the translucency byte by the fade
// rate, up towards 255 for this one and down towards 0 for the next.
constexpr DWORD FADING_OUT = 0x4000000;
constexpr DWORD FADING_IN = 0x2000000;
// One hour is 4500 ticks, so noon is tick 54000. That is a multiple of 8 and of 16, which leaves
// the low bits of the clock at 0: a test that adds a small number to it chooses the sight-check
// phase directly.
constexpr DWORD UPDATE_NOON = 12 * 4500; // hour 12 of day 0

// A world with one area, a world screen and a running clock at noon, for ticking creatures by
// hand. Nothing moves by itself: a test adds sprites, sets their fields and then calls Tick, or
// AIUpdate where the clock has to stand still.
class CTickWorld {
public:
    CTickWorld()
    {
        m_world.App().m_pScreenWorld = &m_screen;
        m_world.App().m_pActiveEngine = &m_screen;
        m_pArea = m_world.AddArea("AR0100", 2000, 1500, true);
        m_world.SetClock(UPDATE_NOON);
    }
    ~CTickWorld()
    {
        // m_screen is declared after m_world and so is destroyed before it. Clearing both pointers
        // here keeps the world from holding the address of a dead screen while it is torn down
        // itself.
        m_world.App().m_pActiveEngine = nullptr;
        m_world.App().m_pScreenWorld = nullptr;
    }
    // Returns a reference to a creature the world owns. It dangles once a tick removes the
    // creature, so tests that expect a removal take the id first and look the creature up again.
    CGameSprite& Add(BYTE nAllegiance = 128, POINT pos = {400, 300})
    {
        const LONG nId = m_world.AddCreature(m_pArea, pos, CAIObjectType(nAllegiance, 2, 1));
        CGameSprite& sprite = *m_world.Creature(nId);
        // Replaces whatever animation the creature came with, so its steps can be counted and its
        // frame set. Animation() depends on this type.
        sprite.m_animation.reset(new CSteppingAnimation);
        sprite.m_nSequence = CGameAnimationType::SEQ_READY;
        return sprite;
    }
    // Allegiance 2 goes with membership here; the creature is placed first because the party takes
    // it by id.
    CGameSprite& AddMember(POINT pos = {400, 300})
    {
        CGameSprite& sprite = Add(2, pos);
        m_world.AddPartyMember(sprite.GetId());
        return sprite;
    }
    // The update comes before the clock moves, so the first Tick after SetClock runs at exactly
    // the time that was set. The sprite may be gone when AIUpdate returns, so nothing after that
    // call may touch it.
    void Tick(CGameSprite& sprite)
    {
        sprite.AIUpdate();
        ++m_world.Game().m_worldTime.m_gameTime;
    }
    // The cast is unchecked. It holds for sprites made by Add, and for a replacement as long as it
    // is a CSteppingAnimation too.
    CSteppingAnimation& Animation(CGameSprite& sprite)
    {
        return static_cast<CSteppingAnimation&>(*sprite.m_animation);
    }
    // Counts the logged messages since the world was made, as no test in this file clears the log.
    // Compare against the total, not against what the last tick added.
    int CountMessages(const std::string& sClass)
    {
        int n = 0;
        // rfind with position 0 can match just at the start of the text, so this is a prefix test;
        // the bool adds 1 or 0. A class whose name merely begins with sClass would be counted too.
        for (const std::string& s : m_world.Messages())
            n += s.rfind(sClass, 0) == 0;
        return n;
    }

    CTestWorld m_world;
    CScreenWorld m_screen;
    CGameArea* m_pArea = nullptr;
};

// The visual effects (opcode 233, the number in its second parameter) shown on the creature, in
// order: each plays at once and goes, and is announced to the peers as projectile 4096 + number.
std::vector<DWORD> VisualsOf(CTickWorld& w, const CGameSprite& sprite)
{
    std::vector<DWORD> aVisuals;
    // The space at the end closes the number, so that id 1 does not also match the messages of id
    // 12.
    const std::string sFrom = "CMessageFireProjectile target " + std::to_string(sprite.GetId()) + " ";
    for (const std::string& s : w.m_world.Messages()) {
        if (s.rfind(sFrom, 0) != 0)
            continue;
        // 11 is the length of "projectile " with its space, and stoul stops at the first character
        // after the digits. The search is case-sensitive, so the "Projectile" inside the class
        // name is passed over.
        const DWORD nType = (DWORD)std::stoul(s.substr(s.find("projectile ") + 11));
        // Ordinary projectiles have lower numbers and are left out. A logged 4195 gives visual 99.
        if (nType > 4096)
            aVisuals.push_back(nType - 4096);
    }
    return aVisuals;
}

TEST(CGameSprite, FadesEndAtTheirLimitsWithTheBitClearedInBothCopies)
{
    struct Case {
        const char* pszName;
        DWORD dwBit;
        BYTE nStart;
        BYTE nRate;
        BYTE nEnd;
    };
    // Both cases step over the limit of a byte: 250 + 10 is 260, which would wrap to 4, and 3 - 5
    // is -2, which would wrap to 254. The fade has to stop at 255 or 0 instead.
    const Case aCases[] = {
        {"out, 250 + 10", FADING_OUT, 250, 10, 255},
        {"in, 3 - 5", FADING_IN, 3, 5, 0},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        CTickWorld w;
        CGameSprite& sprite = w.Add();
        // The bit goes into both copies, because a tick that cleared just one of them would leave
        // the fade half ended.
        sprite.m_baseStats.SetStateFlags(c.dwBit);
        sprite.m_derivedStateFlags = c.dwBit;
        sprite.m_baseStats.SetU8(CGameSprite::TRANSLUCENCY_AT, c.nStart);
        sprite.m_baseStats.SetU8(CGameSprite::FADE_RATE_AT, c.nRate);
        w.Tick(sprite);
        EXPECT_EQ(sprite.m_baseStats.U8(CGameSprite::TRANSLUCENCY_AT), c.nEnd);
        EXPECT_EQ(sprite.m_baseStats.GetStateFlags() & c.dwBit, 0u);
        EXPECT_EQ(sprite.m_derivedStateFlags & c.dwBit, 0u);
    }
    // A fade in mid-course moves by its rate.
    CTickWorld w;
    CGameSprite& sprite = w.Add();
    sprite.m_baseStats.SetStateFlags(FADING_OUT);
    sprite.m_baseStats.SetU8(CGameSprite::FADE_RATE_AT, 10);
    w.Tick(sprite);
    // One step from 0 at rate 10. The limit is not reached, so the bit has to stay set for the
    // next tick.
    EXPECT_EQ(sprite.m_baseStats.U8(CGameSprite::TRANSLUCENCY_AT), 10);
    EXPECT_NE(sprite.m_baseStats.GetStateFlags() & FADING_OUT, 0u);
}

TEST(CGameSprite, ExpiryTakesTheCreatureOneTickAfterItsTime)
{
    CTickWorld w;
    CGameSprite& sprite = w.Add();
    const LONG nId = sprite.GetId();
    // The removal time is an absolute clock tick, and the comparison is strict: at 54000 the
    // creature stays, at 54001 it goes.
    sprite.m_nRemovalTick = (LONG)UPDATE_NOON;
    // AIUpdate is called directly, since Tick would move the clock on.
    sprite.AIUpdate(); // equal to the time: it stays
    ASSERT_NE(w.m_world.Creature(nId), nullptr);
    w.m_world.SetClock(UPDATE_NOON + 1);
    sprite.AIUpdate();
    // The reference is dead by now, so the lookup goes through the saved id.
    EXPECT_EQ(w.m_world.Creature(nId), nullptr);
}

TEST(CGameSprite, AScheduleChangeWaitsForTheSeenCounter)
{
    CTickWorld w;
    CGameSprite& sprite = w.Add();
    // One bit for each hour of the day, bit n for hour n. Clearing bit 12 gives 0xFFEFFF: the
    // creature is active at all hours but the one the clock shows.
    sprite.m_dwActiveHours = 0xFFFFFF & ~(1u << 12);
    // The five ticks of the loop take the counter from 5 to 0, and the creature is still there
    // after the fifth. The sixth finds the counter at 0 and applies the schedule. Six ticks from
    // noon stay well inside hour 12, so the hour itself does not change meanwhile.
    sprite.m_nSeenCounter = 5;
    // Nobody of the party looks, so the counter only runs down.
    for (int nTick = 0; nTick < 5; ++nTick) {
        SCOPED_TRACE(nTick);
        w.Tick(sprite);
        EXPECT_TRUE(sprite.m_bScheduled);
    }
    w.Tick(sprite);
    EXPECT_FALSE(sprite.m_bScheduled);
    // Back in its hours it arrives on the next running tick nobody sees it.
    sprite.m_dwActiveHours = 0xFFFFFF;
    w.Tick(sprite);
    EXPECT_TRUE(sprite.m_bScheduled);
}

TEST(CGameSprite, PausedTicksAdvanceOnlyHoverAndDarkvision)
{
    CTickWorld w;
    CGameSprite& sprite = w.Add();
    // The second argument stops the clock. The fade, cooldown and counter set up below would each
    // show a change if a paused tick moved them.
    w.m_world.SetClock(UPDATE_NOON, false);
    sprite.m_baseStats.SetStateFlags(FADING_OUT);
    sprite.m_baseStats.SetU8(CGameSprite::FADE_RATE_AT, 10);
    sprite.m_nBattleCryCooldown = 5;
    sprite.m_nSpeakingTicks = 0;
    sprite.m_nSeenCounter = 3;
    // Hovering is read from the area, which holds the id of the object under the pointer. The tick
    // compares it with the creature's own id even while paused.
    w.m_pArea->m_nHoveredObjectId = sprite.GetId();
    CSteppingAnimation& animation = w.Animation(sprite);
    sprite.AIUpdate();
    EXPECT_EQ(sprite.m_baseStats.U8(CGameSprite::TRANSLUCENCY_AT), 0);
    EXPECT_EQ(sprite.m_nBattleCryCooldown, 5);
    EXPECT_EQ(sprite.m_nSeenCounter, 3);
    EXPECT_EQ(animation.m_nIncrements, 0);
    EXPECT_TRUE(sprite.m_bUnderPointer);
    // Running again, all of it moves.
    w.m_world.SetClock(UPDATE_NOON, true);
    // The clock shows the same time as in the paused call, so the different outcome comes from the
    // running flag alone.
    sprite.AIUpdate();
    EXPECT_EQ(sprite.m_baseStats.U8(CGameSprite::TRANSLUCENCY_AT), 10);
    EXPECT_EQ(sprite.m_nBattleCryCooldown, 4);
    EXPECT_EQ(animation.m_nIncrements, 1);
}

TEST(CGameSprite, ThePoisonGruntsCountdownAndTheStealthDelayRunOutWithTheTicks)
{
    CTickWorld w;
    CGameSprite& sprite = w.Add();
    sprite.m_nPoisonSoundCountdown = 3;
    sprite.m_nHideRetryDelay = 3; // and the stealth delay with it
    // From 3 the counts go 2, 1, 0 and then stay at 0 rather than turning negative. The clock is
    // not advanced between the calls, so they count updates and not elapsed game time.
    for (SHORT nLeft : {2, 1, 0, 0}) {
        sprite.AIUpdate();
        EXPECT_EQ(sprite.m_nPoisonSoundCountdown, nLeft);
        EXPECT_EQ(sprite.m_nHideRetryDelay, nLeft);
    }
}

TEST(CGameSprite, TheDamagePulseRisesThroughRedToNearWhite)
{
    struct Case {
        DWORD nCounter;
        COLORREF rgb;
    };
    // Red is full at 7, 9 and 12 while green and blue go 120, 210, 165, so the lightest colour
    // lies between 7 and 12. At 0 and 20 the pulse is black. The entry for 9 stands last; the
    // order does not matter, as the colour is asked for by counter.
    const Case aCases[] = {
        {0, RGB(0, 0, 0)},       {7, RGB(255, 120, 120)}, {12, RGB(255, 165, 165)},
        {17, RGB(153, 18, 18)},  {20, RGB(0, 0, 0)},      {9, RGB(255, 210, 210)},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.nCounter);
        EXPECT_EQ(CGameSprite::GetDamagePulseColor(c.nCounter), c.rgb);
    }
    CGameSprite sprite;
    // A COLORREF keeps red in its lowest byte, so 0x001E1EFF is red 255, green 30, blue 30: the
    // colour a sprite starts with before any pulse has run.
    EXPECT_EQ(sprite.m_damagePulseColor, 0x001E1EFFu);
}

// The checks are spread over the ticks by id, so that creatures do not all look in the same one. A
// check shows in the counter: it is set to 32 and the same tick takes 1 off, giving 31, while a
// tick without a check turns 10 into 9.
TEST(CGameSprite, SightChecksRunOnTheTicksOfTheirId)
{
    // A party member's check sets its own counter to 32; between checks it runs down.
    struct Case {
        const char* pszName;
        BYTE nMask;
        DWORD nTime;
        bool bChecked;
    };
    CTickWorld w;
    CGameSprite& member = w.AddMember();
    w.m_pArea->m_nPartyMembers = 1;
    // The area's count and the one the member remembers must agree, or the difference would force
    // a check in the first case whatever its phase.
    member.m_nLastAreaPartyCount = 1;
    const LONG nId = member.GetId();
    // With mask 0 the phase is the low three bits of the clock against those of the id: id 13
    // checks when the clock ends in 5. With mask 3 the id and the clock are both halved, so a
    // phase lasts two ticks: 13 / 2 is 6, which gives ticks 12 and 13 of every 16, and the next
    // phase starts at 14.
    const Case aCases[] = {
        {"mask 0, own phase", 0, (DWORD)(nId & 7), true},
        {"mask 0, next tick", 0, (DWORD)((nId + 1) & 7), false},
        {"mask 3, own phase", 3, (DWORD)(((nId / 2) & 7) << 1), true},
        {"mask 3, odd tick of it", 3, (DWORD)((((nId / 2) & 7) << 1) | 1), true},
        {"mask 3, next phase", 3, (DWORD)((((nId / 2 + 1) & 7) << 1)), false},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        member.m_AIUpdateMask = c.nMask;
        member.m_nSeenCounter = 10;
        // 54000 + 8000 is 62000, a multiple of 16, so nTime alone decides the phase for both
        // masks.
        w.m_world.SetClock(UPDATE_NOON + 8 * 1000 + c.nTime);
        member.AIUpdate();
        EXPECT_EQ(member.m_nSeenCounter, c.bChecked ? 31 : 9);
    }
    // A change of the party's count here checks at once.
    member.m_AIUpdateMask = 0;
    member.m_nSeenCounter = 10;
    // The area now says 2 while the member remembers 1. The clock is set one tick past the
    // member's phase, so the changed count is the one thing that can bring about this check.
    w.m_pArea->m_nPartyMembers = 2;
    w.m_world.SetClock(UPDATE_NOON + 8 * 1000 + (DWORD)((nId + 1) & 7));
    member.AIUpdate();
    EXPECT_EQ(member.m_nSeenCounter, 31);
}

TEST(CGameSprite, TwoEnemiesSightedTogetherPauseOnce)
{
    CTickWorld w;
    // The option bit that asks for a pause when an enemy is sighted.
    w.m_world.Game().m_cOptions.m_nAutoPauseState = 0x200;
    CGameSprite& member = w.AddMember({400, 300});
    CGameSprite& first = w.Add(255, {500, 300});
    CGameSprite& second = w.Add(255, {520, 320});
    // Called directly, so the phase of the ids plays no part and both sightings fall in the same
    // tick.
    first.CheckSeenByParty();
    second.CheckSeenByParty();
    EXPECT_EQ(w.m_screen.m_nAutoPauseNotices, 1u);
    // The member who saw the enemy speaks, not the enemy.
    EXPECT_EQ(w.m_screen.m_nAutoPauseSpeakerId, member.GetId());
    EXPECT_EQ(w.m_pArea->m_nSeenEnemies, 2);
    // 32 and not 31, since no tick has run the counter down yet.
    EXPECT_EQ(first.m_nSeenCounter, 32);
    // Each coming into sight tells the viewer once.
    EXPECT_EQ(w.CountMessages("CMessageAddTrigger"), 2);
    // The counter is still above 0, so the enemy counts as in sight already and no second trigger
    // goes out.
    first.CheckSeenByParty();
    EXPECT_EQ(w.CountMessages("CMessageAddTrigger"), 2);
    // Run down to 0, the enemy is no longer counted.
    first.m_nSeenCounter = 1;
    // The next two lines rule out a new check, by an equal party count and by a clock one tick off
    // the phase. A check would put the counter back to 32, and it has to fall from 1 to 0 here.
    first.m_nLastAreaPartyCount = w.m_pArea->m_nPartyMembers;
    w.m_world.SetClock(UPDATE_NOON + (DWORD)((first.GetId() + 1) & 7));
    first.AIUpdate();
    EXPECT_EQ(w.m_pArea->m_nSeenEnemies, 1);
    w.m_world.ExpectNoHolds();
}

TEST(CGameSprite, ThePaladinAuraReachesAHundredPixels)
{
    struct Case {
        const char* pszName;
        LONG nDistance;
        int nLevel;
        bool bIcon;
    };
    // The first two cases fix the limit as inclusive: 100 is inside, 101 is outside. The third
    // stands close by, so its missing icon is down to the level.
    const Case aCases[] = {
        {"100 pixels", 100, 2, true}, {"101 pixels", 101, 2, false}, {"level 1", 10, 1, false}};
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        CTickWorld w;
        CGameSprite& paladin = w.AddMember({400, 300});
        paladin.m_derivedStats.SetClassLevel(7, (BYTE)c.nLevel);
        CGameSprite& other = w.AddMember({400 + c.nDistance, 300});
        // The icon is given beforehand, so the false cases prove that the tick takes it away and
        // not just that it fails to add it.
        other.m_portraitIcons.push_back(67);
        other.AIUpdate();
        EXPECT_EQ(other.HasPortraitIcon(67), c.bIcon);
        paladin.AIUpdate();
        // The paladin started without the icon and gets it from its own aura, which depends on the
        // level and not on the other member's distance.
        EXPECT_EQ(paladin.HasPortraitIcon(67), c.nLevel >= 2);
        w.m_world.ExpectNoHolds();
    }
}

TEST(CGameSprite, ThePartysRacialEffectIsQueuedOnce)
{
    CTickWorld w;
    CGameSprite& member = w.AddMember();
    member.m_typeAI.m_nRace = 6;
    member.m_typeAI.m_nSubRace = 1;
    for (int nTick = 0; nTick < 3; ++nTick)
        w.Tick(member);
    // Three ticks ran but one message was sent: the second and third must notice that the effect
    // is already there, or it would pile up with every tick.
    EXPECT_EQ(w.CountMessages("CMessageAddEffect"), 1);
    EXPECT_TRUE(member.HasPortraitIcon(31));
}

TEST(CGameSprite, SequenceStepsDieTwitchAndHold)
{
    CTickWorld w;
    CGameSprite& sprite = w.Add();
    CSteppingAnimation& animation = w.Animation(sprite);
    // 0x800 is the state bit these tests use for a dead creature. It is set in the derived flags
    // directly, before the sequence is chosen.
    sprite.m_derivedStateFlags = 0x800;
    sprite.SetSequence(CGameAnimationType::SEQ_DIE);
    sprite.m_bDamagePulsePending = TRUE;
    for (int nTick = 0; nTick < 3; ++nTick)
        w.Tick(sprite);
    EXPECT_EQ(sprite.m_nSequence, CGameAnimationType::SEQ_DIE);
    w.Tick(sprite); // the last frame
    EXPECT_EQ(sprite.m_nSequence, CGameAnimationType::SEQ_TWITCH);
    // Just the upper bound of the twitch count is fixed, so the next step sets the count by hand
    // instead of relying on it.
    EXPECT_LE(sprite.m_nTwitchesLeft, 6);
    // The pending pulse is used up by the ticks: it starts the flash at 128 and its flag is
    // cleared, so it cannot start twice.
    EXPECT_EQ(sprite.m_nDamageFlash, 128);
    EXPECT_FALSE(sprite.m_bDamagePulsePending);
    // With no twitches left the last frame holds.
    sprite.m_nTwitchesLeft = 0;
    // Taken after the die sequence has stepped the animation, so the comparison covers just the
    // two ticks that should hold the frame.
    const int nSteps = animation.m_nIncrements;
    w.Tick(sprite);
    w.Tick(sprite);
    EXPECT_EQ(animation.m_nIncrements, nSteps);
}

TEST(CGameSprite, AwakeRunsBackwardsBelowTheMonsterIds)
{
    struct Case {
        const char* pszName;
        WORD nId;
        bool bBackwards;
    };
    const Case aCases[] = {{"0x6000", 0x6000, true}, {"0xE000", 0xE000, false}};
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        CTickWorld w;
        CGameSprite& sprite = w.Add();
        // The old animation is destroyed by the reset, so the reference below has to be taken
        // afterwards.
        sprite.m_animation.reset(new CSteppingAnimation(c.nId));
        CSteppingAnimation& animation = w.Animation(sprite);
        sprite.SetSequence(CGameAnimationType::SEQ_AWAKE);
        // Set after SetSequence, so that this is the frame the tick starts from. One tick then
        // leads from 2 to 1 or from 2 to 3, which shows the direction.
        animation.m_nFrame = 2;
        w.Tick(sprite);
        EXPECT_EQ(animation.m_nFrame, c.bBackwards ? 1 : 3);
        w.Tick(sprite);
        w.Tick(sprite);
        // Running backwards, the sequence ends past frame 0 and not at the last frame. In both
        // directions the creature must leave it within these three ticks.
        EXPECT_NE(sprite.m_nSequence, CGameAnimationType::SEQ_AWAKE);
    }
}

TEST(CGameSprite, TheWaveFigureShowsItsVisualsAndFrameSoundsTakeTheirChannels)
{
    CTickWorld w;
    CGameSprite& sprite = w.Add();
    w.Animation(sprite).m_sSection = "MWAV";
    sprite.SetSequence(CGameAnimationType::SEQ_DAMAGE);
    sprite.m_animationSoundEnabled[2] = 1;
    sprite.m_animationSounds[1] = {"HURT", 1};
    w.Tick(sprite);
    w.Tick(sprite);
    // Two ticks of the damage sequence, yet visual 99 appears once: it belongs to the start of the
    // sequence and is not repeated for each frame.
    EXPECT_EQ(VisualsOf(w, sprite), (std::vector<DWORD>{99}));
    EXPECT_EQ(sprite.m_nLastFrameSoundChannel, 14);
    EXPECT_STREQ(sprite.m_sLastFrameSound, "HURT");

    sprite.m_derivedStateFlags = 0x800;
    sprite.SetSequence(CGameAnimationType::SEQ_DIE);
    w.Tick(sprite);
    // The log still holds the 99 from before, so the new visual of the die sequence is appended to
    // it.
    EXPECT_EQ(VisualsOf(w, sprite), (std::vector<DWORD>{99, 97}));

    CGameSprite& fighter = w.Add();
    fighter.SetSequence(CGameAnimationType::SEQ_SHOOT);
    fighter.m_animationSounds[0] = {"SWING", 0};
    w.Tick(fighter);
    // A sound of the shoot sequence goes to channel 3, where the sound of the damage sequence
    // above went to 14.
    EXPECT_EQ(fighter.m_nLastFrameSoundChannel, 3);
}

TEST(CGameSprite, ADeadMemberControlledElsewhereKeepsItsBody)
{
    CTickWorld w;
    w.m_world.SetMode(CTestWorld::Mode::Host);
    CGameSprite& member = w.AddMember();
    member.m_remotePlayerId = CTestWorld::CLIENT_PLAYER;
    const LONG nId = member.GetId();
    member.m_derivedStateFlags = 0x800;
    member.SetSequence(CGameAnimationType::SEQ_TWITCH);
    // With no twitches left, the tick has to decide what becomes of the body.
    member.m_nTwitchesLeft = 0;
    member.m_bAnimated = TRUE; // as its die sequence left it
    CSteppingAnimation& animation = w.Animation(member);
    w.Tick(member);
    EXPECT_EQ(animation.m_nIncrements, 0);
    // An assertion that ends the test, because the lines below use the reference again.
    ASSERT_NE(w.m_world.Creature(nId), nullptr);
    // Controlled here, the body leaves the area.
    member.m_remotePlayerId = CTestWorld::HOST_PLAYER;
    w.Tick(member);
    EXPECT_EQ(w.m_world.Creature(nId), nullptr);
}

TEST(CGameSprite, TheLastMemberLeavingAnAreaHandsTheLeadOn)
{
    CTickWorld w;
    CGameArea* pOther = w.m_world.AddArea("AR0200");
    // The dead member is the only one in its area; the one who takes over stands in AR0200.
    CGameSprite& dead = w.AddMember();
    const LONG nLeader = w.m_world.AddCreature(pOther, POINT{400, 300}, CAIObjectType(2, 2, 1));
    w.m_world.AddPartyMember(nLeader);
    dead.m_derivedStateFlags = 0x800;
    dead.SetSequence(CGameAnimationType::SEQ_TWITCH);
    dead.m_nTwitchesLeft = 0;
    dead.m_bAnimated = TRUE;
    // Setting up the party may already have laid out the buttons, so the count is compared with
    // its value just before the tick.
    const DWORD nRefreshes = w.m_world.Game().m_cButtonArray.m_nLayouts;
    w.Tick(dead);
    EXPECT_TRUE(w.m_world.Game().GetGroup()->InGroup(nLeader));
    EXPECT_EQ(w.m_world.Game().m_cButtonArray.m_nLayouts, nRefreshes + 1);
}

TEST(CGameSprite, TheSelectedMembersTickPopsTheBarsQueuedState)
{
    struct Case {
        const char* pszName;
        WORD nState;     // pushed over the group bar
        int nSlot;       // the screen's selected character
        LONG nCountdown; // the bar's refresh countdown before the tick
        WORD nAfter;
        DWORD nRefreshes;
    };
    // A pop goes from 108 back to the group bar's 110 and lays the bar out once. A countdown of 1
    // ends in the same tick and adds a second layout; 0 means that none is pending. State 103 has
    // to survive the tick, since the player is still choosing a target.
    const Case aCases[] = {
        {"selected", 108, 0, 0, 110, 1},
        {"selected, countdown ending", 108, 0, 1, 110, 2},
        {"choosing a target", 103, 0, 0, 103, 0},
        {"another member selected", 108, 1, 0, 108, 0},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        CTickWorld w;
        CGameSprite& member = w.AddMember();
        COrvButtonArray& bar = w.m_world.Game().m_cButtonArray;
        bar.SetState(COrvButtonArray::STATE_GROUP, FALSE);
        bar.m_nCurrentSelectedSpellClass = 11; // what a spell list shows
        // TRUE pushes the state over the group bar set with FALSE above, which leaves something to
        // pop back to.
        bar.SetState(c.nState, TRUE);
        // Read after both SetState calls, so their layouts are not counted.
        const DWORD nBefore = bar.m_nLayouts;
        w.m_screen.m_nSelectedCharacter = c.nSlot;
        const LONG nOther = w.m_world.AddCreature(w.m_pArea, POINT{600, 300}, CAIObjectType(2, 2, 1));
        w.m_world.AddPartyMember(nOther);
        // The world screen's selection is the game's: the other member leads the selection.
        if (c.nSlot == 1) {
            w.m_world.Game().UnselectAll();
            w.m_world.Game().SelectCharacter(nOther, TRUE);
        }
        member.m_nActionBarRefresh = c.nCountdown;
        w.Tick(member);
        EXPECT_EQ(bar.m_nState, c.nAfter);
        EXPECT_EQ(bar.m_nLayouts - nBefore, c.nRefreshes);
    }
}

TEST(CGameSprite, AlliesStandingIdleAreBumpable)
{
    CTickWorld w;
    CGameSprite& ally = w.Add(20);
    EXPECT_TRUE(ally.IsBumpable());
    CGameSprite& enemy = w.Add(255 - 55);
    EXPECT_FALSE(enemy.IsBumpable());
    CScriptAction attack;
    attack.m_nActionId = 85;
    // The qualified name calls the base class's version, which just sets the action without going
    // through an override in the sprite.
    enemy.CGameAIBase::SetCurrentAction(attack);
    EXPECT_TRUE(enemy.IsBumpable());
    attack.m_nActionId = 3; // a ranged action without a ranged weapon
    enemy.CGameAIBase::SetCurrentAction(attack);
    EXPECT_FALSE(enemy.IsBumpable());
    ally.m_derivedStateFlags = 0x800;
    EXPECT_FALSE(ally.IsBumpable());
}

} // namespace

namespace {

TEST(CGameSprite, DarkvisionCountsSelectedMembersInTheDark)
{
    CLitArea lit;
    CGameArea* pArea = lit.LoadLit(CGAMEAREA_TYPE_DUNGEON);
    ASSERT_NE(pArea, nullptr);
    lit.world.Game().m_cOptions.m_bDarkvision = 1;
    struct Case {
        const char* pszName;
        LONG x;
        BOOL bSelected;
        DWORD dwState;
        bool bDark;
    };
    // The limit lies between 43 and 44. The last two cases stand on black ground, so they fail for
    // the one condition they lack: the selection, or the state bit 0x20000.
    const Case aCases[] = {
        {"light 43", LITAREA_GREY_112_X, TRUE, 0x20000, true},
        {"light 44", LITAREA_GREY_113_X, TRUE, 0x20000, false},
        {"reference colour", LITAREA_REFERENCE_X, TRUE, 0x20000, true},
        {"not selected", LITAREA_BLACK_X, FALSE, 0x20000, false},
        {"no darkvision", LITAREA_BLACK_X, TRUE, 0, false},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        // The area is shared by all cases, so its count is set back before each one.
        pArea->m_nDarkvisionCount = 0;
        CGameSprite& member = *lit.world.Creature(lit.world.AddCreature(pArea, {c.x, LITAREA_ROW_Y}));
        member.m_animation.reset(new CSteppingAnimation);
        lit.world.AddPartyMember(member.GetId());
        member.m_bSelected = c.bSelected;
        member.m_derivedStateFlags = c.dwState;
        member.AIUpdate();
        EXPECT_EQ(member.m_bInDarkness != 0, c.bDark);
        EXPECT_EQ(pArea->m_nDarkvisionCount, c.bDark ? 1 : 0);
        // Leaving the dark uncounts it.
        member.m_bSelected = FALSE;
        // Members that were counted are taken off again. For the cases that were not dark the
        // count must stay at 0 and not drop to -1.
        member.AIUpdate();
        EXPECT_EQ(pArea->m_nDarkvisionCount, 0);
        // The creatures stay in the area, but emptying the party lets the next case start with its
        // own member alone.
        lit.world.Game().m_nCharacters = 0;
    }
}

} // namespace
