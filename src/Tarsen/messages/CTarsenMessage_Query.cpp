// The matchmaking reply texts. Names and titles come from players and game data, so every
// field is made safe for the backslash form before it is written; numbers go in with "%d".
#include "Tarsen/messages/CTarsenMessage.h"

#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/game/COrvGame.h"
#include "Tarsen/messages/CMultiplayerSettings.h"
#include "platform/Profile.h"
#include "sarnic/core/SnSettings.h"
#include "sarnic/res/CResRef.h"

namespace {

// Builds the reply texts a matchmaking query is answered with: basic facts, session info, rules
// and players, each a run of backslash-separated keys and values. A builder replaces whatever the
// caller's string held and returns TRUE even when no application or game exists, falling back to
// empty texts, zeros or defaults. Session facts come from the network object, party facts from the
// game that QueryGame finds, and free text passes through Field on its way into the format.
constexpr LPCSTR QUERY_HOST_PORT = "5123";
constexpr LPCSTR QUERY_GAME_TYPE = "cooperative";
constexpr int QUERY_MAX_CHARACTERS = 6;
constexpr int QUERY_MAX_PLAYERS = 6;
constexpr int QUERY_DEFAULT_FRAME_RATE = 30;

// The permissions reported and the order of the rules text; permission 5 is not reported.
const struct {
    LPCSTR pszName;
    int nPermission;
} s_aPermits[] = {
    {"ModifyCharacters", 7}, {"Buy&Sell", 0}, {"AreaTransition", 1}, {"Dialog", 2},
    {"ViewCharacters", 3},   {"Pausing", 4},  {"Leader", 6},
};

// A backslash inside a value would end it early and turn the rest into a key, so "a\b" goes out as
// "a/b". The result is a temporary: its GetString() pointer holds until the end of the full
// expression, which covers a Format call but not a pointer kept for later.
CString Field(const CString& sValue)
{
    CString sField = sValue;
    sField.Replace('\\', '/');
    return sField;
}

COrvGame* QueryGame()
{
    return g_pTarsenSarnic != nullptr ? g_pTarsenSarnic->GetObjectGame() : nullptr;
}

// The chapter's title: row CHAPTER (0 when missing or negative) of "chapters".
CString ChapterTitle(COrvGame* pGame)
{
    if (pGame == nullptr)
        return CString();
    LONG nChapter = pGame->GetChapter();
    // Clamped before the cast to BYTE, which would otherwise wrap: chapter 300 would read row 44.
    // Numbers above 254 fall back to row 0, as negative ones do.
    if (nChapter < 0 || nChapter > 254)
        nChapter = 0;
    const std::vector<LONG> aRow = pGame->m_cRuleTables.LoadChapterRow(CResRef("chapters"), (BYTE)nChapter);
    // A reference of zero or below means no title; cast to DWORD, a negative one would become a
    // huge string number.
    if (aRow.empty() || aRow[0] <= 0)
        return CString();
    return FetchString((DWORD)aRow[0]);
}

} // namespace

// The tests run upward and each relies on the earlier ones having taken the lower values: -50
// gives 11308, -49 to -25 give 11309, -24 to 0 give 11311, 1 to 50 give 11312, and 51 or more
// 11313.
DWORD CTarsenMessage::GetDifficultyTextRef(LONG nModifier)
{
    if (nModifier < -49)
        return 11308;
    if (nModifier <= -25)
        return 11309;
    if (nModifier <= 0)
        return 11311;
    if (nModifier <= 50)
        return 11312;
    return 11313;
}

BOOL CTarsenMessage::GetQueryBasic(CString& sText)
{
    CString sGame;
    CString sLocation;
    if (g_pTarsenSarnic != nullptr) {
        g_pTarsenSarnic->GetGameName(sGame);
        g_pTarsenSarnic->GetMatchmakingLocation(sLocation);
    }
    sText.Format("\\gamename\\%s\\gamever\\%s\\location\\%s", Field(sGame).GetString(),
                 Field(g_sBuildText).GetString(), Field(sLocation).GetString());
    return TRUE;
}

BOOL CTarsenMessage::GetQueryInfo(CString& sText)
{
    COrvGame* pGame = QueryGame();
    CString sHost;
    int nPlayers = 0;
    BOOL bOpen = FALSE;
    if (g_pTarsenSarnic != nullptr) {
        CNetwork& network = g_pTarsenSarnic->cNetwork;
        sHost = network.GetLocalSessionName();
        for (int nSlot = 0; nSlot < CNETWORK_MAX_PLAYERS; ++nSlot)
            if (network.GetPlayerID(nSlot) != 0)
                ++nPlayers;
        bOpen = network.GetJoinEnabled();
    }
    int nCharacters = 0;
    // Positions holding -1 are empty and not counted.
    if (pGame != nullptr)
        for (int nPosition = 0; nPosition < CORVGAME_MAXCHARACTERS; ++nPosition)
            if (pGame->m_aCharacterIds[nPosition] != -1)
                ++nCharacters;
    sText.Format("\\hostname\\%s\\hostport\\%s\\mapname\\%s\\gametype\\%s\\numcharacters\\%d\\maxcharacters\\%d"
                 "\\numplayers\\%d\\maxplayers\\%d\\gamemode\\%s",
                 Field(sHost).GetString(), QUERY_HOST_PORT, Field(ChapterTitle(pGame)).GetString(), QUERY_GAME_TYPE,
                 nCharacters, QUERY_MAX_CHARACTERS, nPlayers, QUERY_MAX_PLAYERS,
                 bOpen ? "openplaying" : "closedplaying");
    return TRUE;
}

BOOL CTarsenMessage::GetQueryRules(CString& sText)
{
    COrvGame* pGame = QueryGame();
    const BOOL bPassword = g_pTarsenSarnic != nullptr && g_pTarsenSarnic->cNetwork.GetSessionPasswordSet();
    // Read from the ini file for each query; the default of 30 stands in when the key or the
    // application is missing.
    const int nFrameRate =
        g_pTarsenSarnic != nullptr
            ? (int)GetPrivateProfileIntA(SN_SECTION_PROGRAM_OPTIONS, SN_KEY_MAXIMUM_FRAME_RATE, QUERY_DEFAULT_FRAME_RATE,
                                         g_pTarsenSarnic->GetIniFileName())
            : QUERY_DEFAULT_FRAME_RATE;
    CString sReputation;
    CString sDifficulty;
    BYTE nImporting = 0;
    if (pGame != nullptr) {
        // Integer division drops the remainder toward zero: 125 looks up 12, and -5 still looks up
        // 0. From -10 down the result is negative and the text stays empty.
        const int nReputation = pGame->m_nReputation / 10;
        if (nReputation >= 0)
            sReputation = FetchString((DWORD)pGame->m_cRuleTables.GetReputationTextRef((WORD)nReputation));
        sDifficulty = FetchString(GetDifficultyTextRef(pGame->m_cOptions.m_nDifficultyMultiplier));
        nImporting = pGame->m_cMultiplayerSettings.GetImportingBitField();
    }
    // The import bits are tested singly: a field of 6 reports both XP and items as 1, a field of 2
    // only XP.
    sText.Format("\\PasswordProtection\\%d\\FrameRate\\%d\\PartyReputation\\%s\\DifficultyLevel\\%s\\Import:XP\\%d"
                 "\\Import:Items\\%d",
                 bPassword ? 1 : 0, nFrameRate, Field(sReputation).GetString(), Field(sDifficulty).GetString(),
                 (nImporting & 2) != 0 ? 1 : 0, (nImporting & 4) != 0 ? 1 : 0);
    for (const auto& permit : s_aPermits) {
        // Slot -1 asks for the default permission set rather than one player's; without a game
        // each permission is reported as 0.
        const BYTE nValue = pGame != nullptr ? pGame->m_cMultiplayerSettings.GetPermission(-1, permit.nPermission) : 0;
        CString sPermit;
        sPermit.Format("\\Permit:%s\\%d", permit.pszName, nValue != 0 ? 1 : 0);
        sText += sPermit;
    }
    return TRUE;
}

BOOL CTarsenMessage::GetQueryPlayers(CString& sText)
{
    sText.Empty();
    COrvGame* pGame = QueryGame();
    // Counts entries, not positions, so the numbering has no gaps: characters at positions 0 and 3
    // are written as player_0 and player_1.
    int nReported = 0;
    for (int nPosition = 0; pGame != nullptr && nPosition < CORVGAME_MAXCHARACTERS; ++nPosition) {
        CString sName, sRace, sClass, sLevel;
        if (!pGame->GetCharacterQueryInfo((BYTE)nPosition, sName, sRace, sClass, sLevel))
            continue;
        CString sTeam;
        // The team is the name of the player who controls the character; it stays empty when there
        // is no valid slot or controlling player.
        const LONG nSlot = pGame->GetCharacterSlotOfId(pGame->m_aCharacterIds[nPosition]);
        const int nPlayer =
            COrvGame::IsValidCharacterSlot(nSlot) ? pGame->m_cMultiplayerSettings.GetCharacterControlledByPlayer(nSlot) : -1;
        if (nPlayer >= 0 && nPlayer < CNETWORK_MAX_PLAYERS && g_pTarsenSarnic != nullptr)
            g_pTarsenSarnic->cNetwork.GetPlayerName(nPlayer, sTeam);
        CString sEntry;
        sEntry.Format("\\player_%d\\%s\\team_%d\\%s\\race_%d\\%s\\class_%d\\%s\\level_%d\\%s", nReported,
                      Field(sName).GetString(), nReported, Field(sTeam).GetString(), nReported,
                      Field(sRace).GetString(), nReported, Field(sClass).GetString(), nReported,
                      Field(sLevel).GetString());
        sText += sEntry;
        ++nReported;
    }
    // Also the answer when a game exists but none of its positions yields a character.
    if (nReported == 0)
        sText = "\\player_0\\No Game Loaded";
    return TRUE;
}
