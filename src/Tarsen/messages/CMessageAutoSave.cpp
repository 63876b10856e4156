/*
 * Makes an automatic save under a title built from talk-table texts. The frame carries just the
 * title's strref, so each machine looks up the text itself, and MayRunFrom accepts the message
 * only from the session's host. Run then builds the title and folder name, lifts the no-saving
 * flag from the loaded areas, saves, and puts the flags back. Title and folder name must be set in
 * the game object before SaveGame is called.
 */
#include "Tarsen/messages/CMessageAutoSave.h"

#include <cstring>

#include "Include/TarsenGlobals.h"
#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/areas/CGameArea.h"
#include "Tarsen/game/COrvGame.h"
#include "sarnic/core/CByteReader.h"
#include "sarnic/core/CByteWriter.h"
#include "sarnic/sound/CTlkString.h"

namespace {

constexpr DWORD AUTOSAVE_NO_SAVING = 0x1; // an area's flag that forbids saving there

// The talk table's text without its strref number, whatever "Strref On" says.
CString PlainText(CTarsenSarnic& app, DWORD nStrref, BOOL* pbFound = nullptr)
{
    CTlkString text;
    // The switch belongs to the shared talk table, so it is set back from the global setting
    // straight after the fetch; otherwise later texts would lose their numbers too.
    app.m_tlkTable.SetStrrefOn(FALSE);
    const BOOL bFound = app.m_tlkTable.Fetch(nStrref, text);
    app.m_tlkTable.SetStrrefOn(g_bStrrefOn);
    if (pbFound != nullptr)
        *pbFound = bFound;
    return text.m_sText;
}

} // namespace

void CMessageAutoSave::Marshal(BYTE** ppData, DWORD* pSize)
{
    *pSize = 4;
    CByteWriter writer(*ppData, CMESSAGE_STATICBUFFERSIZE);
    writer.WriteS32(m_nStrref); // 3
    EndMarshal(writer, *pSize);
}

BOOL CMessageAutoSave::Unmarshal(const BYTE* pData, DWORD nSize)
{
    CByteReader reader(pData, nSize);
    if (!ReadHeader(reader))
        return FALSE;
    // The frame names no object, so a target left from before is cleared.
    m_targetId = -1;
    m_nStrref = reader.ReadS32();
    return EndUnmarshal(reader);
}

BOOL CMessageAutoSave::MayRunFrom(DWORD nSenderId) const
{
    return g_pTarsenSarnic != nullptr && nSenderId == g_pTarsenSarnic->cNetwork.m_nHostPlayerId;
}

CString CMessageAutoSave::MakeFolderName(const CString& sTitle)
{
    CString sFolder;
    const char* psz = sTitle.GetString();
    const int nLength = (int)std::strlen(psz);
    for (int i = 0; i < nLength && sFolder.GetLength() < CMESSAGEAUTOSAVE_FOLDER_MAX; ++i) {
        // Taken as unsigned, so that characters from 0x80 up are not mistaken for control
        // characters below 0x20.
        const unsigned char c = (unsigned char)psz[i];
        // Both neighbours are looked up in the source text, not in the result, so each dot of a
        // pair is replaced: "a..b" becomes "a__b", while "v1.5" keeps its dot.
        const BOOL bDotPair = c == '.' && ((i + 1 < nLength && psz[i + 1] == '.') || (i > 0 && psz[i - 1] == '.'));
        if (c < 0x20 || c == 0x7F || std::strchr("/\\:*?\"<>|", c) != nullptr || bDotPair)
            sFolder += '_';
        else
            sFolder += (char)c;
    }
    // A name that ends in a dot or a space names another folder on the game's file system.
    while (!sFolder.IsEmpty() && (sFolder[sFolder.GetLength() - 1] == '.' || sFolder[sFolder.GetLength() - 1] == ' '))
        sFolder = sFolder.Left(sFolder.GetLength() - 1);
    // A title with nothing usable left, such as one of spaces alone, still gives a valid name. The
    // trimming above comes after the length cut, because the cut itself can leave a space or dot
    // at the end.
    return sFolder.IsEmpty() ? CString("_") : sFolder;
}

void CMessageAutoSave::Run()
{
    COrvGame* pGame = Game();
    if (pGame == nullptr || g_pTarsenSarnic == nullptr)
        return;
    CTarsenSarnic& app = *g_pTarsenSarnic;
    CNetwork& network = app.cNetwork;
    // With no session open this is a single-player game, which goes on to save.
    if (network.GetSessionOpen() && !network.GetSessionHosting())
        return;
    CString sTitle;
    sTitle.Format("000000000-%s - %s", PlainText(app, CMESSAGEAUTOSAVE_PREFIX).GetString(),
                  PlainText(app, (DWORD)m_nStrref).GetString());
    if (pGame->m_nNightmareMode == 1) {
        BOOL bFound = FALSE;
        const CString sNightmare = PlainText(app, CMESSAGEAUTOSAVE_NIGHTMARE, &bFound);
        // A missing text adds nothing, so the title never ends in empty brackets.
        if (bFound)
            sTitle += " (" + sNightmare + ")";
    }
    DWORD adwFlags[CORVGAME_MAX_AREAS] = {};
    for (int i = 0; i < CORVGAME_MAX_AREAS; ++i)
        if (CGameArea* pArea = pGame->m_apArea[i]) {
            // The whole flag word is kept, not just the bit, so that areas which allowed saving
            // are not given the flag afterwards.
            adwFlags[i] = pArea->m_header.m_dwFlags;
            pArea->m_header.m_dwFlags &= ~AUTOSAVE_NO_SAVING;
        }
    // The folder is built from talk-table texts: it never names a path of its own.
    pGame->m_sSaveGameTitle = sTitle;
    // The title is kept as written for display; only the folder gets the cleaned form, so the two
    // can differ.
    pGame->m_sSaveGame = MakeFolderName(sTitle);
    pGame->m_sLastSaveName = pGame->m_sSaveGame;
    pGame->m_bSaveScreenshotWanted = 1;
    pGame->m_nSaveScreenshotStep = 0;
    if (!app.cVideo.Is3dAccelerated()) {
        if (pGame->m_bSaveScreenshotTaken == 0)
            pGame->SaveScreenshotAndPortraits();
        pGame->m_bSaveScreenshotTaken = 1;
    }
    pGame->m_bSaveScreenshotTaken = network.GetServiceProviderSelected() ? 0 : 1;
    pGame->SaveGame(0, 0, 1);
    // SaveGame's result is not looked at and nothing returns between the lifting and this loop, so
    // a failed save gives the flags back as well.
    for (int i = 0; i < CORVGAME_MAX_AREAS; ++i)
        if (CGameArea* pArea = pGame->m_apArea[i])
            pArea->m_header.m_dwFlags = adwFlags[i];
}

CString CMessageAutoSave::Describe() const
{
    CString sFields;
    sFields.Format("strref %d", (int)m_nStrref);
    return DescribeAs("CMessageAutoSave", sFields);
}
