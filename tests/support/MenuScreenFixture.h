// MenuScreenFixture.h — the title and party screens on the sample set's panel files: the
// panels written from tools/sample/archives, plain art for their buttons and scroll bars,
// the test font as "NORMAL", and the sample talk table opened as the game opens its own, so
// that labels read as the player reads them.
#pragma once
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "fixtures/ByteAppend.h"
#include "fixtures/TlkWriter.h"
#include "support/TestPaths.h"
#include "Tarsen/ui/CUIControlTextDisplay.h"
#include "support/UIFixture.h"

class CMenuScreenTest : public CUIFolderTest {
protected:
    void SetUp() override
    {
        CUIFolderTest::SetUp();
        for (const char* pszCell : {"GUIBUTT", "GUIMENU", "GUICHECK", "GUIPORT", "GUINAME", "GUISBAR"})
            Write(std::string(pszCell) + ".BAM", SolidCell(6, 3, 20, 20, 0, 0, {0x808080, 0xA0A0A0, 0x404040}));
        WriteNormalFont();
    }
    // archives/<NAME>.panels of the sample set, as the game's panel file.
    void WriteSamplePanels(const std::string& sName)
    {
        std::string sPanels;
        ASSERT_TRUE(fixtures::ReadTextFile(VKR2_SOURCE_DIR + "/tools/sample/archives/" + sName + ".panels", sPanels));
        Write(sName + ".SNU", PanelFileBytes(sPanels));
    }
    // The sample's talk table, with the test's own texts added at their string references.
    void OpenSampleTalkTable(std::initializer_list<std::pair<DWORD, const char*>> aTexts = {})
    {
        std::string sText, sError;
        std::vector<fixtures::TlkEntry> aEntries;
        ASSERT_TRUE(fixtures::ReadTextFile(VKR2_SOURCE_DIR + "/tools/sample/dialog.tlk.txt", sText));
        ASSERT_TRUE(fixtures::ParseTlkTable(sText, aEntries, &sError)) << sError;
        for (const auto& text : aTexts) {
            if (aEntries.size() <= text.first)
                aEntries.resize(text.first + 1);
            aEntries[text.first].sText = text.second;
            aEntries[text.first].nFlags |= 0x0001;
        }
        const std::string sTlk = (m_app.Folder().Path() / "dialog.tlk").string();
        ASSERT_TRUE(fixtures::WriteFile(sTlk, fixtures::WriteTlkFile(aEntries)));
        ASSERT_TRUE(App().m_tlkTable.AddTlkFile(sTlk.c_str(), 0, 0, TRUE));
    }
    static std::string Text(const CString& s) { return std::string(s.GetString()); }
    // Every item of a text display, one string each ("label: text" when it has a label).
    static std::vector<std::string> Items(CUIControlTextDisplay* pText)
    {
        std::vector<std::string> aItems;
        CString sLabel, sText;
        for (LONG n = 0; pText->GetItemText(n, sLabel, sText); ++n)
            aItems.push_back(sLabel.IsEmpty() ? Text(sText) : Text(sLabel) + ": " + Text(sText));
        return aItems;
    }
};
