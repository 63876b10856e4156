// Map notes of an area loaded with its saved notes, shown on a map of 250 x 160 pixels in
// cells of the marker's 10 x 8 pixels (a cell covers 80 x 64 world pixels): folding on the
// first showing, deletion by an empty text, markers of notes added while the map is closed,
// the colour's sequence, and the session's routing through the host.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Tarsen/areas/CGameAreaNotes.h"
#include "Tarsen/messages/CTarsenMessage.h"
#include "sarnic/sound/CTlkString.h"
#include "support/LoadedArea.h"
#include "Tarsen/screens/map/CUIControlButtonMapNote.h"
#include "support/NotesFixture.h"

namespace {

constexpr DWORD FIRST_TEXT = 3000005;
constexpr DWORD SECOND_TEXT = 3000006;
constexpr DWORD GAME_TEXT = 1234;

// An area with its notes, a map screen showing a map and the talk table's override store open.
struct CNotesArea : CLoadedArea {
    explicit CNotesArea(const std::vector<fixtures::AreaNote>& aNotes = {})
    {
        Add("FLAG1.BAM", FlagMarkerCell());
        Add("GUIMAP.SNU", MapPanelFile(250, 160));
        fixtures::AreaFile area;
        area.aNotes = aNotes;
        Load(area);
        const std::string sFolder = world.Resources().Application().Folder().Path().string();
        Tlk().OpenOverride((sFolder + "/notes.toh").c_str(), (sFolder + "/notes.tot").c_str());
        world.App().m_pScreenMap = &map;
        map.OnGameInit();
    }
    ~CNotesArea()
    {
        world.App().m_pActiveEngine = nullptr;
        world.App().m_pScreenMap = nullptr;
    }
    CTlkTable& Tlk() { return world.App().m_tlkTable; }
    void SetText(DWORD nStrref, const char* pszText)
    {
        CTlkString text;
        text.m_sText = pszText;
        Tlk().AddOverride(nStrref, text);
    }
    std::string Text(DWORD nStrref)
    {
        CTlkString text;
        Tlk().Fetch(nStrref, text);
        return text.m_sText.GetString();
    }
    CGameAreaNotes& Notes() { return *pArea->m_pNotes; }

    CScreenMap map;
};

fixtures::AreaNote Note(uint16_t x, uint16_t y, uint32_t nStrref, uint16_t nFlags = 0)
{
    fixtures::AreaNote note;
    note.x = x;
    note.y = y;
    note.nStrref = nStrref;
    note.nFlags = nFlags;
    return note;
}

} // namespace

TEST(CGameAreaNotes, SavedNotesInOneCellFoldIntoOneMarker)
{
    struct Case {
        const char* pszName;
        uint16_t nFlags;
        const char* pszSecond;
        size_t nNotes;
        std::string sText;
    };
    const Case aCases[] = {
        {"the later text replaces", 0, "second", 1, "second"},
        {"flag bit 0 appends a line", 1, "second", 1, "first\nsecond"},
        {"an empty text takes both away", 0, nullptr, 0, ""},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        CNotesArea area({Note(100, 100, FIRST_TEXT), Note(110, 120, c.pszSecond ? SECOND_TEXT : 0xFFFFFFFF, c.nFlags),
                         Note(900, 700, 0xFFFFFFFF)});
        ASSERT_NE(area.pArea, nullptr);
        area.SetText(FIRST_TEXT, "first");
        area.SetText(SECOND_TEXT, "second");
        ASSERT_TRUE(area.Notes().ShowOnMap());
        // The far note keeps its own cell.
        EXPECT_EQ(area.Notes().GetRecordCount(), c.nNotes + 1);
        EXPECT_EQ(area.map.GetMarkers().size(), c.nNotes + 1);
        CAreaNoteRecord* pKept = area.Notes().FindNoteAtCell(POINT{1, 1});
        EXPECT_EQ(pKept != nullptr, c.nNotes == 1);
        if (pKept != nullptr) {
            EXPECT_EQ(pKept->m_strref, FIRST_TEXT);
            EXPECT_EQ(area.Text(FIRST_TEXT), c.sText);
            EXPECT_EQ(area.map.FindMarker(pKept->m_markerId)->GetCellPosition().x, 10);
        }
    }
}

TEST(CGameAreaNotes, NotesComeGoAndShowTheirColour)
{
    CNotesArea area;
    ASSERT_NE(area.pArea, nullptr);
    CGameAreaNotes& notes = area.Notes();
    // Before the map was ever shown: a record, and an empty text at its point deletes it.
    notes.SetNote(area.pArea->m_resRef, 300, 200, 0, "well", 0xFFFFFFFF);
    ASSERT_EQ(notes.GetRecordCount(), 1u);
    EXPECT_EQ(area.Text(notes.GetRecord(0)->m_strref), "well");
    notes.SetNote(area.pArea->m_resRef, 300, 200, 0, "", 0xFFFFFFFF);
    EXPECT_EQ(notes.GetRecordCount(), 0u);

    // Added while the map screen is closed: the marker comes with the next showing, and a
    // colour of 9 shows sequence 7.
    ASSERT_TRUE(notes.ShowOnMap());
    notes.SetNote(area.pArea->m_resRef, 500, 300, 9u << 16, "camp", 0xFFFFFFFF);
    ASSERT_EQ(notes.GetRecordCount(), 1u);
    EXPECT_TRUE(area.map.GetMarkers().empty());
    ASSERT_TRUE(notes.ShowOnMap());
    ASSERT_EQ(area.map.GetMarkers().size(), 1u);
    const CUIControlButtonMapNote& marker = *area.map.GetMarkers()[0];
    EXPECT_EQ(marker.GetSequence(), 7);
    EXPECT_EQ(notes.GetRecord(0)->m_colour, 9);
    const DWORD nStrref = notes.GetNoteStrref((LONG)marker.m_nID);
    EXPECT_EQ(area.Text(nStrref), "camp");

    // A second text on the marker's cell changes the note; an empty one removes it and its text.
    notes.SetNote(area.pArea->m_resRef, 510, 310, 2u << 16, "camp 2", 0xFFFFFFFF);
    EXPECT_EQ(area.Text(nStrref), "camp 2");
    EXPECT_EQ(area.map.GetMarkers()[0]->GetSequence(), 2);
    notes.SetNote(area.pArea->m_resRef, 500, 300, 0, "", 0xFFFFFFFF);
    EXPECT_EQ(notes.GetRecordCount(), 0u);
    EXPECT_TRUE(area.map.GetMarkers().empty());
    EXPECT_EQ(area.Text(nStrref), "");

    // The notes are saved with the area, a record each.
    auto savedSize = [&]() {
        BYTE* pData = nullptr;
        DWORD nSize = 0;
        EXPECT_TRUE(area.pArea->Marshal(&pData, &nSize, FALSE));
        delete[] pData;
        return nSize;
    };
    const DWORD nWithout = savedSize();
    notes.SetNote(area.pArea->m_resRef, 40, 50, 0x00030001, "kept", 0xFFFFFFFF);
    EXPECT_EQ(savedSize(), nWithout + CGAMEAREANOTES_RECORD_BYTES);
}

TEST(CGameAreaNotes, AClientAsksTheHostWhichHandsOutTheStrrefs)
{
    CNotesArea area({Note(100, 100, FIRST_TEXT)});
    ASSERT_NE(area.pArea, nullptr);
    area.SetText(FIRST_TEXT, "first");
    area.SetText(GAME_TEXT, "a text of the game");
    CGameAreaNotes& notes = area.Notes();
    const CResRef name = area.pArea->m_resRef;
    CTarsenMessage& messages = area.world.App().m_cTarsenMessage;

    // A client changes nothing itself: the request goes to the host.
    area.world.SetMode(CTestWorld::Mode::Client);
    notes.SetNote(name, 100, 100, 0, "mine", FIRST_TEXT);
    EXPECT_EQ(area.Text(FIRST_TEXT), "first");
    ASSERT_EQ(area.world.NetworkCalls().size(), 1u);
    EXPECT_EQ(area.world.NetworkCalls()[0].substr(0, 10), "An to Host");

    struct Case {
        const char* pszName;
        WORD x;
        DWORD nStrref;
        int nTextLength;
        bool bApplied;
        bool bOwnStrref; // the note keeps the strref asked for
    };
    const Case aCases[] = {
        {"the strref of the area's note", 100, FIRST_TEXT, 4, true, true},
        {"a strref of another text", 600, GAME_TEXT, 4, true, false},
        {"a point outside the area", 3000, 0xFFFFFFFF, 4, false, false},
        {"a text past 1 KiB", 600, 0xFFFFFFFF, 1025, false, false},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        const CString sText(std::string((size_t)c.nTextLength, 'x').c_str());
        // The client's frame as it is sent.
        area.world.SetMode(CTestWorld::Mode::Client);
        area.world.ClearNetworkCalls();
        const std::string sLong((size_t)c.nTextLength, 'x');
        std::vector<BYTE> aPayload;
        if (c.nTextLength <= CGAMEAREANOTES_TEXT_MAX) {
            ASSERT_TRUE(messages.SendAreaNote(name, c.x, 100, 0, sText, c.nStrref, TRUE));
            const std::vector<BYTE> aFrame = area.world.NetworkFrames()[0];
            aPayload.assign(aFrame.begin() + 3, aFrame.end());
        } else {
            // A peer's frame of a text no client of ours sends: length, then the text.
            EXPECT_FALSE(messages.SendAreaNote(name, c.x, 100, 0, sText, c.nStrref, TRUE));
            aPayload = {6, 'A', 'R', '0', '1', '0', '0', 88, 2, 100, 0, 1, 4, 0, 0};
            aPayload.insert(aPayload.end(), sLong.begin(), sLong.end());
            aPayload.insert(aPayload.end(), {0, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF});
        }
        area.world.SetMode(CTestWorld::Mode::Host);
        area.world.ClearNetworkCalls();
        const DWORD nBefore = notes.GetRecordCount();
        EXPECT_EQ(messages.OnAreaNote(1, aPayload.data(), (DWORD)aPayload.size(), TRUE) == TRUE, c.bApplied);
        EXPECT_EQ(area.Text(GAME_TEXT), "a text of the game");
        if (!c.bApplied) {
            EXPECT_EQ(notes.GetRecordCount(), nBefore);
            EXPECT_TRUE(area.world.NetworkCalls().empty());
            continue;
        }
        // The host applies it and tells everyone.
        ASSERT_EQ(area.world.NetworkCalls().size(), 1u);
        EXPECT_EQ(area.world.NetworkCalls()[0].substr(0, 9), "Aa to all");
        const CAreaNoteRecord* pNote = nullptr;
        for (DWORD i = 0; i < notes.GetRecordCount(); ++i)
            if (notes.GetRecord(i)->m_x == c.x)
                pNote = notes.GetRecord(i);
        ASSERT_NE(pNote, nullptr);
        EXPECT_EQ(pNote->m_strref == c.nStrref, c.bOwnStrref);
        EXPECT_EQ(area.Text(pNote->m_strref), "xxxx");
    }

    // The host's note reaches a client, which applies it; a note from another player does not.
    area.world.SetMode(CTestWorld::Mode::Host);
    area.world.ClearNetworkCalls();
    ASSERT_TRUE(messages.SendAreaNote(name, 700, 400, 0, "from the host", 3000100, FALSE));
    const std::vector<BYTE> aFrame = area.world.NetworkFrames()[0];
    const std::vector<BYTE> aPayload(aFrame.begin() + 3, aFrame.end());
    area.world.SetMode(CTestWorld::Mode::Client);
    EXPECT_FALSE(messages.OnAreaNote(1, aPayload.data(), (DWORD)aPayload.size(), FALSE));
    EXPECT_EQ(area.Text(3000100), "");
    EXPECT_TRUE(messages.OnAreaNote(0, aPayload.data(), (DWORD)aPayload.size(), FALSE));
    EXPECT_EQ(area.Text(3000100), "from the host");
    EXPECT_EQ(messages.m_bApplyingAreaNote, 0);
}
