// The world screen's dialogue mode on the sample's "GUIW08" panels: the refusals, the panels,
// the message window and the viewport around a conversation, another player's conversation,
// and the view's way back at its end.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "Include/TarsenGlobals.h"
#include "Tarsen/areas/CGameArea.h"
#include "Tarsen/game/COrvGame.h"
#include "Tarsen/messages/CMultiplayerSettings.h"
#include "Tarsen/messages/CTarsenMessage.h"
#include "Tarsen/res/CResWED.h"
#include "Tarsen/screens/world/CScreenWorld.h"
#include "Tarsen/ui/CUIControlButtonPortrait.h"
#include "Tarsen/ui/CUIControlTextDisplay.h"
#include "Tarsen/ui/CUIPanel.h"
#include "fixtures/GameFileWriter.h"
#include "fixtures/ImageWriter.h"
#include "support/DialogFixture.h"

namespace {

// State 0 holds while Check(1) does, state 1 while Check(2) does; state 1 ends.
const char s_szViewTalk[] = "state 100 trigger 0\n"
                        "reply text+condition text 201 trigger 0 next TALK 1\n"
                        "state 101 trigger 1\n"
                        "reply text+end text 202\n"
                        "statetrigger Check(1)\n"
                        "statetrigger Check(2)\n"
                        "replytrigger True()\n";

struct CTalkWorld {
    CTalkWorld()
    {
        w.AddDialog("TALK", s_szViewTalk);
        w.Load();
        nHero = w.AddCreature("Hero", 1, {100, 100});
        nKeeper = w.AddCreature("Keeper", 2, {160, 100});
        w.Creature(nKeeper)->Answer(CTestCreature::TRIGGER_CHECK, 1, 1);
    }
    CScreenWorld& Screen() { return w.m_screen; }
    CUIPanel* Panel(DWORD nId) { return Screen().m_cUIManager.GetPanel(nId); }
    CUIControlTextDisplay* CommandLog() { return dynamic_cast<CUIControlTextDisplay*>(Panel(0)->GetControl(1)); }
    DWORD Mode() { return w.m_world.Game().m_nInteractionMode; }

    CDialogWorld w;
    LONG nHero = -1;
    LONG nKeeper = -1;
};

} // namespace

TEST(CScreenWorld, AConversationGivesBackThePanelsTheLogAndTheViewport)
{
    CTalkWorld t;
    t.Screen().DisplayTextDefault(CString(), CString("Before"), -1, FALSE);
    const LONG nItemsBefore = t.CommandLog()->GetItemCount();
    ASSERT_TRUE(t.w.Talk("TALK", t.nHero, t.nKeeper));
    EXPECT_EQ(t.Mode(), CGAMEDIALOG_MODE);
    EXPECT_EQ(t.Screen().GetBottomPanelId(), CSCREENWORLD_PANEL_DIALOG);
    EXPECT_TRUE(t.Panel(CSCREENWORLD_PANEL_DIALOG)->IsShown());
    EXPECT_TRUE(t.Panel(CSCREENWORLD_PANEL_CONTINUE)->IsShown());
    EXPECT_FALSE(t.Panel(CSCREENWORLD_PANEL_COMMAND)->IsShown());
    EXPECT_EQ(t.Screen().m_pMessageDisplay, t.Panel(CSCREENWORLD_PANEL_DIALOG)->GetControl(1));
    // The log moved with its lines: the earlier one, then the two empty ones.
    EXPECT_EQ(t.Screen().m_pMessageDisplay->GetItemCount(), nItemsBefore + 2);
    RECT rViewport;
    t.Screen().GetViewportRect(rViewport);
    EXPECT_EQ(rViewport.bottom, g_rViewportLayout[VIEWPORT_LAYOUT_DIALOG].bottom);
    EXPECT_EQ(t.Screen().m_bPaused, 1);

    t.Screen().EndDialog(0, 1);
    EXPECT_EQ(t.Mode(), 0u);
    EXPECT_EQ(t.Screen().GetBottomPanelId(), CSCREENWORLD_NO_PANEL);
    EXPECT_FALSE(t.Panel(CSCREENWORLD_PANEL_DIALOG)->IsShown());
    EXPECT_FALSE(t.Panel(CSCREENWORLD_PANEL_CONTINUE)->IsShown());
    EXPECT_TRUE(t.Panel(CSCREENWORLD_PANEL_COMMAND)->IsShown());
    EXPECT_EQ(t.Screen().m_pMessageDisplay, t.CommandLog());
    t.Screen().GetViewportRect(rViewport);
    EXPECT_EQ(rViewport.bottom, g_rViewportLayout[VIEWPORT_LAYOUT_DEFAULT].bottom);
    EXPECT_EQ(t.Screen().m_bPaused, 0);
    EXPECT_EQ(t.Screen().m_nDialogReturnCountdown, 6);
    EXPECT_EQ(t.Screen().m_nAfterDialogCountdown, 30);
    t.w.m_world.ExpectNoHolds();
}

TEST(CScreenWorld, ADialogueThatCannotBeHeldChangesNothing)
{
    struct Case {
        const char* pszName;
        BYTE nEnemyAlly;
        BOOL bCheck;
        bool bHost;
    };
    const Case aCases[] = {
        {"a hostile target, checked", 200, TRUE, false},
        {"a hostile target on the host", 255, TRUE, true},
        {"nothing to show", 128, FALSE, false},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        CTalkWorld t;
        CTarsenMessage& session = t.w.m_world.App().m_cTarsenMessage;
        if (c.bHost) {
            t.w.m_world.SetMode(CTestWorld::Mode::Host);
            // The host's creature was allowed its dialogue: the host owns it until it is given back.
            ASSERT_EQ(session.SendDialogRequest(0), CTarsenMessage::DIALOG_ANSWER_ALLOWED);
            ASSERT_EQ(t.w.m_world.Game().m_cMultiplayerSettings.m_nDialogOwner, CTestWorld::HOST_PLAYER);
        }
        if (!c.bCheck)
            t.w.Creature(t.nKeeper)->Answer(CTestCreature::TRIGGER_CHECK, 1, 0);
        t.w.Creature(t.nKeeper)->m_typeAI.m_nEnemyAlly = c.nEnemyAlly;
        t.Screen().DisplayTextDefault(CString(), CString("Before"), -1, FALSE);
        const LONG nItems = t.CommandLog()->GetItemCount();
        const POSITION posTop = t.CommandLog()->m_posTopString;
        CGameSprite* pHero = t.w.m_world.Get<CGameSprite>(t.nHero);
        CGameSprite* pKeeper = t.w.m_world.Get<CGameSprite>(t.nKeeper);
        pKeeper->m_aDialog[0] = "TALK";
        EXPECT_FALSE(t.Screen().StartDialog(pHero, pKeeper, c.bCheck, FALSE));
        EXPECT_EQ(t.Screen().GetBottomPanelId(), CSCREENWORLD_NO_PANEL);
        EXPECT_FALSE(t.Panel(CSCREENWORLD_PANEL_DIALOG)->IsShown());
        EXPECT_TRUE(t.Panel(CSCREENWORLD_PANEL_COMMAND)->IsShown());
        EXPECT_EQ(t.Screen().m_pMessageDisplay, t.CommandLog());
        EXPECT_EQ(t.CommandLog()->GetItemCount(), nItems);
        EXPECT_EQ(t.CommandLog()->m_posTopString, posTop);
        EXPECT_EQ(t.Mode(), 0u);
        EXPECT_EQ(t.w.m_world.Game().m_bDialogRunning, 0);
        // A refused dialogue is given back: nobody owns one, and the next ask is a new request.
        EXPECT_EQ(t.w.m_world.Game().m_cMultiplayerSettings.m_nDialogOwner, 0u);
        EXPECT_FALSE(session.IsDialogRequestPending());
        t.w.m_world.ExpectNoHolds();
    }
}

TEST(CScreenWorld, AnotherPlayersDialogueEndsOnlyByItsEndMessage)
{
    CTalkWorld t;
    t.w.m_world.SetMode(CTestWorld::Mode::Client);
    // The host's character speaks: this machine watches.
    t.w.Creature(t.nHero)->m_remotePlayerId = (LONG)CTestWorld::HOST_PLAYER;
    ASSERT_TRUE(t.w.Talk("TALK", t.nHero, t.nKeeper));
    EXPECT_EQ(t.Mode(), CGAMEDIALOG_WATCHED_MODE);
    t.Screen().EndDialog(0, 1);
    EXPECT_EQ(t.Mode(), CGAMEDIALOG_WATCHED_MODE);
    EXPECT_EQ(t.Screen().GetBottomPanelId(), CScreenWorld::GetDialogPanelId());
    t.Screen().EndDialog(1, 1);
    EXPECT_EQ(t.Mode(), 0u);
    EXPECT_EQ(t.Screen().GetBottomPanelId(), CSCREENWORLD_NO_PANEL);
}

// The host watches a client's conversation; the client leaves: the host takes the dialogue over
// and its screen leaves the dialogue mode, where it would otherwise wait for an end that never comes.
TEST(CScreenWorld, TheHostEndsTheDialogueOfAPlayerWhoLeft)
{
    CTalkWorld t;
    t.w.m_world.SetMode(CTestWorld::Mode::Host);
    t.w.Creature(t.nHero)->m_remotePlayerId = (LONG)CTestWorld::CLIENT_PLAYER;
    ASSERT_TRUE(t.w.Talk("TALK", t.nHero, t.nKeeper));
    ASSERT_EQ(t.Mode(), CGAMEDIALOG_WATCHED_MODE);
    CMultiplayerSettings& settings = t.w.m_world.Game().m_cMultiplayerSettings;
    settings.m_nDialogOwner = CTestWorld::CLIENT_PLAYER;
    settings.OnPlayerLeft(CTestWorld::CLIENT_PLAYER, 1);
    EXPECT_EQ(settings.m_nDialogOwner, CTestWorld::HOST_PLAYER);
    EXPECT_EQ(t.Mode(), 0u);
    EXPECT_EQ(t.Screen().GetBottomPanelId(), CSCREENWORLD_NO_PANEL);
}

TEST(CScreenWorld, TheViewScrollsBackOnlyFromBelowSevenHundredPixels)
{
    struct Case {
        const char* pszName;
        LONG dx;
        LONG dy;
        bool bScrolls;
    };
    const Case aCases[] = {
        {"699 pixels", 699, 0, true},
        {"700 pixels", 0, -700, false},
        {"1000 pixels", 600, 800, false},
        // Squares past 32 bits must not wrap into a short distance.
        {"far beyond the range of a 32-bit square", 65536, 65536, false},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        EXPECT_EQ(CScreenWorld::IsScrollBackDistance(c.dx, c.dy) == TRUE, c.bScrolls);
    }
}

// The speaker's line brings the view onto the speaker: a near one is scrolled to at the
// conversation's speed, a far one jumped to (the view clamped to the area's 1280 x 960).
TEST(CScreenWorld, TheViewScrollsToANearSpeakerAndJumpsToAFarOne)
{
    struct Case {
        const char* pszName;
        POINT ptSpeaker;
        POINT ptTarget; // the scroll target, (-1, -1) after a jump
        POINT ptView;   // the view right after the line
    };
    // The 640 x 480 view at (0, 0) has its centre at (320, 240).
    const Case aCases[] = {
        {"700 pixels away", {1020, 240}, {700, 0}, {0, 0}},
        {"701 pixels away", {1021, 240}, {-1, -1}, {640, 0}},
        {"far into the corner", {1200, 900}, {-1, -1}, {640, 480}},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        CDialogWorld w;
        w.AddDialog("TALK", s_szViewTalk);
        fixtures::Palette palette(256, 0);
        ASSERT_TRUE(w.m_world.Resources().Add(
            "AR0100.TIS", fixtures::WriteTileSet({fixtures::WriteTile(palette, std::vector<uint8_t>(64 * 64, 1))})));
        ASSERT_TRUE(w.m_world.Resources().Add(
            "AR0100.WED", fixtures::WriteTileDefinition(fixtures::SingleLayer(fixtures::PlainLayer(20, 15, "AR0100")))));
        w.Load();
        COrvanith& viewport = w.m_pArea->m_cViewport;
        CResWED* pWED = dynamic_cast<CResWED*>(w.m_world.App().cDimm.GetResObject(CResRef("AR0100"), 1001, FALSE));
        ASSERT_NE(pWED, nullptr);
        ASSERT_EQ(viewport.AttachWED(pWED, 0, 1), 1);
        ASSERT_EQ(viewport.SetViewportRect(RECT{0, 0, 640, 480}), 1);
        viewport.SetViewPosition(0, 0, TRUE);
        const LONG nHero = w.AddCreature("Hero", 1, {100, 100});
        const LONG nKeeper = w.AddCreature("Keeper", 2, c.ptSpeaker);
        w.Creature(nKeeper)->Answer(CTestCreature::TRIGGER_CHECK, 1, 1);
        EXPECT_TRUE(w.Talk("TALK", nHero, nKeeper));
        w.m_world.Pump();
        POINT ptView;
        viewport.GetViewPosition(ptView.x, ptView.y);
        EXPECT_EQ(viewport.m_ptScrollTarget.x, c.ptTarget.x);
        EXPECT_EQ(viewport.m_ptScrollTarget.y, c.ptTarget.y);
        EXPECT_EQ(ptView.x, c.ptView.x);
        EXPECT_EQ(ptView.y, c.ptView.y);
        w.Screen().EndDialog(0, 1);
        w.m_world.Pump();
        viewport.DetachWED();
        w.m_world.App().cDimm.ReleaseResObject(pWED);
    }
}

TEST(CScreenWorld, DialogueTokensFollowTheSpeaker)
{
    CTalkWorld t;
    CGameSprite* pHero = t.w.m_world.Get<CGameSprite>(t.nHero);
    struct Case {
        const char* pszName;
        BYTE nGender;
        BYTE nVariant;
    };
    const Case aCases[] = {
        {"female", 2, CTLKTABLE_VARIANT_FEMALE},
        {"male", 1, CTLKTABLE_VARIANT_MALE},
        {"any other", 0, CTLKTABLE_VARIANT_MALE},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        pHero->m_typeAI.m_nGender = c.nGender;
        t.Screen().SetDialogTokens(pHero);
        EXPECT_EQ(t.w.m_world.App().m_tlkTable.GetVariant(), c.nVariant);
        CString sText("<GABBER>");
        t.w.m_world.App().m_tlkTable.ResolveTokens(sText);
        EXPECT_EQ(std::string(sText.GetString()), "Hero");
    }
}

// A speaker in another area takes the view into its area with its line: at the end of the
// conversation the view goes back to the area it began in, unless that is no longer loaded.
TEST(CScreenWorld, AConversationEndsInTheAreaItBeganIn)
{
    struct Case {
        const char* pszName;
        const char* pszStartArea; // what the screen remembers; "" keeps its own
        const char* pszAfter;
    };
    const Case aCases[] = {
        {"the start area still loaded", "", "AR0100"},
        {"the start area gone", "AR0900", "AR0200"},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        CDialogWorld w;
        w.AddDialog("TALK", s_szViewTalk);
        w.Load();
        CGameArea* pElsewhere = w.m_world.AddArea("AR0200");
        const LONG nHero = w.AddCreature("Hero", 1, {100, 100});
        CTestCreature* pKeeper = new CTestCreature;
        pKeeper->m_sName = "Keeper";
        const LONG nKeeper = w.m_world.Place(pKeeper, pElsewhere, {300, 300}, CAIObjectType(2, 2, 1));
        w.Creature(nKeeper)->Answer(CTestCreature::TRIGGER_CHECK, 1, 1);
        ASSERT_TRUE(w.Talk("TALK", nHero, nKeeper));
        w.m_world.Pump();
        EXPECT_EQ(w.m_world.Game().GetVisibleArea(), pElsewhere) << "the speaker's line shows its area";
        EXPECT_EQ(w.Screen().m_dialogArea, CResRef("AR0100"));
        if (*c.pszStartArea != 0)
            w.Screen().m_dialogArea = c.pszStartArea;
        w.Screen().EndDialog(0, 1);
        w.m_world.Pump();
        CGameArea* pVisible = w.m_world.Game().GetVisibleArea();
        ASSERT_NE(pVisible, nullptr);
        EXPECT_EQ(pVisible->m_resRef, CResRef(c.pszAfter));
        EXPECT_EQ(w.m_world.Game().m_nInteractionMode, 0u);
    }
}

// The whole party stops when a conversation begins: its walks, its queued actions and a talk
// of a member sent along with the speaker, which would open the same conversation again the
// moment this one ends, over the store or screen its end opened. Every member also leaves any
// store it stands in.
TEST(CScreenWorld, AConversationStopsThePartyAndItsOtherTalks)
{
    CTalkWorld t;
    const LONG nCompanion = t.w.AddCreature("Companion", 3, {120, 120});
    t.w.m_world.AddPartyMember(t.nHero);
    t.w.m_world.AddPartyMember(nCompanion);
    CScriptAction talk(139, POINT{-1, -1}, 0, 0);
    talk.m_object2.m_nInstance = t.nKeeper;
    t.w.Creature(nCompanion)->SetCurrentAction(talk);
    t.w.Creature(nCompanion)->AddAction(CScriptAction(23, POINT{300, 300}, 0, 0));
    t.w.Creature(t.nHero)->SetCurrentAction(talk);
    t.w.m_world.ClearMessages();
    ASSERT_TRUE(t.w.Talk("TALK", t.nHero, t.nKeeper));

    CTestCreature* pCompanion = t.w.Creature(nCompanion);
    EXPECT_EQ(pCompanion->GetCurrentAction().m_nActionId, 0);
    EXPECT_TRUE(pCompanion->GetActionQueue().IsEmpty());
    // The speaker's own action ends with the start it made.
    EXPECT_EQ(t.w.Creature(t.nHero)->GetCurrentAction().m_nActionId, 139);
    const std::vector<std::string>& asMessages = t.w.m_world.Messages();
    auto sent = [&](const std::string& sStart) {
        return std::any_of(asMessages.begin(), asMessages.end(),
                           [&](const std::string& s) { return s.rfind(sStart, 0) == 0; });
    };
    for (const LONG nId : {t.nHero, nCompanion}) {
        const std::string sId = std::to_string(nId);
        EXPECT_TRUE(sent("CMessageSetInStore target " + sId + " source " + sId + " in store 0 leave 1")) << sId;
        EXPECT_TRUE(sent("CMessageSetSequence target " + sId + " source " + sId)) << sId;
    }
    EXPECT_FALSE(sent("CMessageSetSequence target " + std::to_string(t.nKeeper)));
    // Speaker and target turn to each other; the companion looks where it looked.
    const std::string sHero = std::to_string(t.nHero), sKeeper = std::to_string(t.nKeeper);
    EXPECT_TRUE(sent("CMessageFacePoint target " + sKeeper + " source " + sKeeper + " point 100 100"));
    EXPECT_TRUE(sent("CMessageFacePoint target " + sHero + " source " + sHero + " point 160 100"));
    EXPECT_FALSE(sent("CMessageFacePoint target " + std::to_string(nCompanion)));
    // The speaker's portrait shows on the dialogue panel and takes no click.
    auto* pPortrait = dynamic_cast<CUIControlButtonPortrait*>(t.Panel(CSCREENWORLD_PANEL_DIALOG)->GetControl(11));
    ASSERT_NE(pPortrait, nullptr);
    EXPECT_FALSE(pPortrait->m_bActive);
    EXPECT_TRUE(pPortrait->IsShown());
    t.Screen().EndDialog(0, 1);
    t.w.m_world.ExpectNoHolds();
}
