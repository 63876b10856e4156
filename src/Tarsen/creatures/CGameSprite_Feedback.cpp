// Roll feedback: the one way a creature tells the player what it rolled, tried or suffered;
// beside it the plain feedback of a kind, a line the creature speaks on this machine.
// Each kind is gated by bits of the "Effect Text Level" option and shown by one of four
// routes: spoken by the creature, a line by string reference or of composed text for every
// machine, or a line on this machine only. Formats come from the talk table, which is game
// data, so they are filled by our own formatter and never handed to the C library.
#include "Tarsen/creatures/CGameSprite.h"

#include <algorithm>
#include <cstdio>

#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/creatures/CGameSpriteFeedback.h"
#include "Tarsen/game/COrvGame.h"
#include "Tarsen/messages/CTarsenMessage.h"
#include "Tarsen/objects/CGameObjectArray.h"
#include "Tarsen/screens/character/CScreenCharacter.h"
#include "Tarsen/screens/createchar/CScreenCreateChar.h"
#include "Tarsen/screens/world/CScreenWorld.h"
#include "Tarsen/TarsenScreens.h"
#include "platform/Profile.h"
#include "sarnic/core/SnSettings.h"
#include "sarnic/sound/CTlkString.h"

namespace {
namespace SpriteFeedback {

using FeedbackKind = CGameSpriteFeedbackKind;
// Has static storage because GetFeedbackKind returns a reference to it for kinds without a row.
constexpr FeedbackKind FEEDBACK_NONE = {0, FeedbackKind::ROUTE_NONE, 0};

// The inner braces hold the gate bits, the route and the string reference, in that order.
struct KindRow {
    int nKind;
    FeedbackKind kind;
};
// A gate of 0 lets the kind through at any option level. The kinds with a reference of 0, such as
// 16 and 89, get their text in ShowRollFeedbackKind instead. ROUTE_REF_OR_TEXT is resolved there
// too, since ShowFeedbackLine has no case for it and would show nothing.
constexpr KindRow KIND_ROWS[] = {
    {1, {2, FeedbackKind::ROUTE_BY_REFERENCE, 0}},      {2, {2, FeedbackKind::ROUTE_REF_OR_TEXT, 16462}},
    {3, {2, FeedbackKind::ROUTE_BY_REFERENCE, 16463}},  {4, {1, FeedbackKind::ROUTE_TEXT, 14643}},
    {5, {4, FeedbackKind::ROUTE_NONE, 16464}},          {6, {4, FeedbackKind::ROUTE_TEXT, 16465}},
    {7, {4, FeedbackKind::ROUTE_TEXT, 16470}},          {8, {16, FeedbackKind::ROUTE_SPEECH, 16517}},
    {9, {16, FeedbackKind::ROUTE_SPEECH, 16518}},       {10, {16, FeedbackKind::ROUTE_SPEECH, 16520}},
    {11, {16, FeedbackKind::ROUTE_SPEECH, 16519}},      {12, {16, FeedbackKind::ROUTE_BY_REFERENCE, 16304}},
    {13, {16, FeedbackKind::ROUTE_SPEECH, 17120}},      {14, {16, FeedbackKind::ROUTE_BY_REFERENCE, 19503}},
    {15, {16, FeedbackKind::ROUTE_BY_REFERENCE, 19504}}, {16, {0, FeedbackKind::ROUTE_BY_REFERENCE, 0}},
    {17, {16, FeedbackKind::ROUTE_SPEECH, 19944}},      {18, {16, FeedbackKind::ROUTE_BY_REFERENCE, 20568}},
    {19, {16, FeedbackKind::ROUTE_BY_REFERENCE, 20569}}, {20, {16, FeedbackKind::ROUTE_BY_REFERENCE, 20570}},
    {21, {0, FeedbackKind::ROUTE_BY_REFERENCE, 17119}}, {22, {0, FeedbackKind::ROUTE_BY_REFERENCE, 9744}},
    {23, {16, FeedbackKind::ROUTE_SPEECH, 4188}},       {24, {16, FeedbackKind::ROUTE_SPEECH, 9915}},
    {25, {16, FeedbackKind::ROUTE_SPEECH, 9913}},       {26, {16, FeedbackKind::ROUTE_SPEECH, 9916}},
    {27, {16, FeedbackKind::ROUTE_SPEECH, 9914}},       {28, {2, FeedbackKind::ROUTE_BY_REFERENCE, 10013}},
    {30, {16, FeedbackKind::ROUTE_SPEECH, 10067}},      {31, {16, FeedbackKind::ROUTE_SPEECH, 10068}},
    {32, {16, FeedbackKind::ROUTE_BY_REFERENCE, 10069}}, {33, {16, FeedbackKind::ROUTE_SPEECH, 18297}},
    {34, {16, FeedbackKind::ROUTE_SPEECH, 10071}},      {35, {16, FeedbackKind::ROUTE_SPEECH, 10072}},
    {36, {0, FeedbackKind::ROUTE_LOCAL, 10514}},        {37, {2, FeedbackKind::ROUTE_BY_REFERENCE, 11025}},
    {38, {0, FeedbackKind::ROUTE_BY_REFERENCE, 20679}}, {39, {16, FeedbackKind::ROUTE_SPEECH, 1608}},
    {40, {1, FeedbackKind::ROUTE_TEXT, 39874}},         {41, {16, FeedbackKind::ROUTE_SPEECH, 23797}},
    {48, {16, FeedbackKind::ROUTE_SPEECH, 10959}},      {49, {16, FeedbackKind::ROUTE_SPEECH, 23169}},
    {50, {0, FeedbackKind::ROUTE_BY_REFERENCE, 18955}}, {51, {0, FeedbackKind::ROUTE_SPEECH, 21298}},
    {52, {2, FeedbackKind::ROUTE_TEXT, 0}},             {53, {2, FeedbackKind::ROUTE_BY_REFERENCE, 24899}},
    {54, {2, FeedbackKind::ROUTE_TEXT, 25368}},         {55, {0, FeedbackKind::ROUTE_SPEECH, 14796}},
    {56, {0, FeedbackKind::ROUTE_LOCAL, 26320}},        {57, {2, FeedbackKind::ROUTE_BY_REFERENCE, 26518}},
    {58, {2, FeedbackKind::ROUTE_TEXT, 26818}},         {59, {0, FeedbackKind::ROUTE_BY_REFERENCE, 26826}},
    {60, {2, FeedbackKind::ROUTE_BY_REFERENCE, 121}},   {61, {0, FeedbackKind::ROUTE_SPEECH, 10453}},
    {62, {0, FeedbackKind::ROUTE_SPEECH, 18352}},       {63, {0, FeedbackKind::ROUTE_BY_REFERENCE, 18353}},
    {64, {2, FeedbackKind::ROUTE_BY_REFERENCE, 18759}}, {65, {16, FeedbackKind::ROUTE_SPEECH, 24197}},
    {66, {16, FeedbackKind::ROUTE_SPEECH, 24198}},      {67, {16, FeedbackKind::ROUTE_SPEECH, 25085}},
    {68, {16, FeedbackKind::ROUTE_SPEECH, 25090}},      {70, {16, FeedbackKind::ROUTE_SPEECH, 25136}},
    {72, {16, FeedbackKind::ROUTE_REF_OR_TEXT, 25138}}, {73, {16, FeedbackKind::ROUTE_SPEECH, 25141}},
    {75, {0, FeedbackKind::ROUTE_SPEECH, 37673}},       {76, {0, FeedbackKind::ROUTE_SPEECH, 37675}},
    {80, {16, FeedbackKind::ROUTE_SPEECH, 24196}},      {81, {1, FeedbackKind::ROUTE_TEXT, 37668}},
    {82, {2, FeedbackKind::ROUTE_BY_REFERENCE, 39308}}, {83, {2, FeedbackKind::ROUTE_LOCAL, 0}},
    {84, {0, FeedbackKind::ROUTE_SPEECH, 39265}},       {85, {16, FeedbackKind::ROUTE_TEXT, 39742}},
    {86, {16, FeedbackKind::ROUTE_TEXT, 39823}},        {87, {4, FeedbackKind::ROUTE_TEXT, 39846}},
    {88, {16, FeedbackKind::ROUTE_REF_OR_TEXT, 39881}}, {89, {16, FeedbackKind::ROUTE_TEXT, 0}},
    {90, {2, FeedbackKind::ROUTE_BY_REFERENCE, 41008}}, {91, {16, FeedbackKind::ROUTE_BY_REFERENCE, 10141}},
    {92, {0, FeedbackKind::ROUTE_BY_REFERENCE, 41398}}, {93, {0, FeedbackKind::ROUTE_BY_REFERENCE, 41400}},
};

// Indexed by a colour byte of the creature file. The position is what counts, so entries must not
// be moved or removed, even where two are equal.
constexpr COLORREF LABEL_COLORS[CGAMESPRITEFEEDBACK_LABEL_COLORS] = {
    0x7B7174, 0x4F7DA2, 0x6ABCED, 0x41A0D3, 0x2F89F1, 0xAEBBBF, 0x8DA2A2, 0x47A085, 0x5071A9, 0x376CAA,
    0x75A1B8, 0x9AA6F8, 0xA2B8F1, 0xD7DBF3, 0xABACBC, 0xA7BD9E, 0x80BDCB, 0xD3C293, 0xC1A094, 0x5E7EE1,
    0x70947D, 0xC8C7C7, 0x7E9EC7, 0x8093BC, 0x54C5DB, 0x00FCFF, 0x94AEF3, 0xBDAAAA, 0xB7ACAC, 0x8C8A87,
    0xB4B1B1, 0xD5C885, 0x7FDD18, 0x7A73D7, 0x01B133, 0x018BFF, 0x38A3A5, 0x398B98, 0x8B9DBD, 0x7E93BE,
    0x67A9D7, 0x4C83C0, 0xB7CADD, 0x88AAB6, 0x9C75D2, 0x8E5BC1, 0x6174F5, 0x3345D9, 0x53A8ED, 0x388DDF,
    0x00FAFF, 0x0CBAD4, 0x78C094, 0x5CA977, 0x199149, 0xA8D331, 0x799624, 0xFCDD85, 0xC3803C, 0xD0AEB7,
    0xC0A1AA, 0xCDBED9, 0xA9A1B8, 0xE6E6E6, 0xCFCFCF, 0xABABAB, 0x848484, 0x3CB2F2, 0xFFEA86, 0x7FEDBA,
    0x7077D8, 0xFFE3C3, 0xB7B1B1, 0x60BB0F, 0xFFFFFF, 0x848484, 0x0000FF, 0x00FF00, 0xFA0000, 0xC6C6C8,
    0x059FE4, 0x2692BA, 0x228C1C, 0x78696D, 0x5776B9, 0x406A9C, 0x088B67, 0x315E8B, 0x6A44BA, 0x7769D5,
    0x1C7488, 0x396286, 0x376692, 0x485667, 0x4A5F94, 0x366389, 0x915C49, 0x817968, 0x5A8590, 0x1367A3,
    0x626F7C, 0x4152B2, 0x8D887A, 0x516240, 0x824F7B, 0xC9BEB4, 0x878BA4, 0x575C69, 0x9691C2, 0x526EC0,
    0x988D8D, 0x4C73C7, 0x71887D, 0x898CAA, 0x3D6897,
};

constexpr DWORD FEEDBACK_STRREF_OFF_HAND = 733;
constexpr DWORD STRREF_ROLL_CRITICAL = 16463;
constexpr DWORD STRREF_ROLL_HIT = 16460;
constexpr DWORD STRREF_ROLL_MISS = 16461;
constexpr DWORD STRREF_CRITICAL_CONFIRMED = 16462;
constexpr DWORD STRREF_CRITICAL_FAILED = 33752;
constexpr DWORD STRREF_DAMAGE_FORMAT_FEAT = 25070;
constexpr DWORD STRREF_NO_RESOURCE = 25369;
constexpr DWORD STRREF_SOUND_FROM_FEEDBACK = 16469;
constexpr DWORD STRREF_LABEL_86_ALTERNATE = 39853;
constexpr DWORD FEAT_DAMAGE_FORMAT = 11;
constexpr int STAT_FEEDBACK_TEXT = 56;
constexpr int SPEECH_CHANNEL = 14;
constexpr BYTE COLOR_RANGE_LABEL = 2;
// In kind 6 a string reference from -7 to -2, read as signed, means a party slot: slot = -value -
// 2, so -2 is slot 0 and -7 is slot 5.
constexpr LONG PARTY_SLOT_FIRST = -7;
constexpr LONG PARTY_SLOT_LAST = -2;
const CResRef SOUND_INTERFACE("GAM_11");
const CResRef SOUND_REMOVE_TRAPS("ACT_09");
const CResRef SOUND_KIND_23("ACT_07");
const CString TOKEN_SPECIAL_ABILITY("SPECIALABILITYNAME");
const CString TOKEN_RESOURCE("RESOURCE");

// The plain feedback kinds and their lines.
struct PlainKind {
    int nKind;
    DWORD nStrref;
};
constexpr PlainKind PLAIN_KINDS[] = {
    {256, 7666}, // the creature announces itself
};

// -1 until the setting is read, then 0 or 1 for the rest of the process.
LONG g_enableRollFeedback = -1;

} // namespace SpriteFeedback
} // namespace

using namespace SpriteFeedback;

// Kinds with no row, 29 for example, get FEEDBACK_NONE, whose route makes DisplayRollFeedback stop
// before it shows anything.
const CGameSpriteFeedbackKind& GetFeedbackKind(int nKind)
{
    for (const KindRow& row : KIND_ROWS)
        if (row.nKind == nKind)
            return row.kind;
    return FEEDBACK_NONE;
}

// The byte comes from the creature file, so a number past the table falls back to the first colour
// and does not read outside the array.
COLORREF GetFeedbackLabelColor(BYTE nRange)
{
    return LABEL_COLORS[nRange < CGAMESPRITEFEEDBACK_LABEL_COLORS ? nRange : 0];
}

// Fills %d, %i, %u and %+d from pValues in order and turns %% into one percent sign. The rest is
// copied as it stands: "%s takes %d" with the value 7 gives "%s takes 7". Numbers left over are
// ignored, and a conversion with no number left stays visible in the text.
CString FormatFeedbackText(const CString& sFormat, const int* pValues, int nValues)
{
    CString sOut;
    const char* p = sFormat.GetString();
    int nUsed = 0;
    while (*p != '\0') {
        if (*p != '%') {
            sOut += *p++;
            continue;
        }
        if (p[1] == '%') {
            sOut += '%';
            p += 2;
            continue;
        }
        // p[2] is looked at only after p[1] was found to be '+', so a format ending in '%' is not
        // read past its terminator.
        const BOOL bSigned = p[1] == '+' && p[2] == 'd';
        const char cConversion = bSigned ? 'd' : p[1];
        const int nLength = bSigned ? 3 : 2;
        if ((cConversion == 'd' || cConversion == 'i' || cConversion == 'u') && nUsed < nValues) {
            const int nValue = pValues[nUsed++];
            // The longest 32-bit number, -2147483648, takes 11 characters and a terminator, so 16
            // are enough.
            char szNumber[16];
            if (cConversion == 'u')
                snprintf(szNumber, sizeof(szNumber), "%u", (unsigned)nValue);
            else
                snprintf(szNumber, sizeof(szNumber), bSigned ? "%+d" : "%d", nValue);
            sOut += szNumber;
            p += nLength;
            continue;
        }
        sOut += *p++; // the '%' of a conversion we do not fill, as it stands
    }
    return sOut;
}

namespace {
namespace SpriteFeedback {

// Gives the text alone. Where the entry's sound should be heard, the member FetchFeedbackText is
// used instead.
CString FetchText(DWORD nStrref)
{
    CTlkString entry;
    g_pTarsenSarnic->m_tlkTable.Fetch(nStrref, entry);
    return entry.m_sText;
}

// The name of the character in a party slot, empty when none can be had.
CString PartyMemberName(COrvGame* pGame, LONG nSlot)
{
    // The slot comes from a number in the caller's data, so it is checked before it indexes
    // m_aCharacterIds.
    if (pGame == nullptr || nSlot < 0 || nSlot >= CORVGAME_MAXCHARACTERS)
        return CString();
    const LONG nId = pGame->m_aCharacterIds[nSlot];
    CGameObject* pObject = nullptr;
    CString sName;
    if (nId != -1 && pGame->GetObjectArray().GetShareWaiting(nId, CGameObjectArray::THREAD_ASYNCH, &pObject) ==
                         CGameObjectArray::SUCCESS) {
        // The name is copied into sName while the share is still held, as pObject must not be used
        // after FreeShare. An object that is no creature leaves the name empty but still has its
        // share given back.
        if (CGameSprite* pSprite = dynamic_cast<CGameSprite*>(pObject))
            sName = pSprite->GetName();
        // Reached only when GetShareWaiting returned SUCCESS, so each share taken is freed once
        // and a failed request frees nothing.
        pGame->GetObjectArray().FreeShare(nId, CGameObjectArray::THREAD_ASYNCH, -1);
    }
    return sName;
}

// Reads the setting from the ini file at the first question and answers from memory afterwards. A
// missing key counts as off. A changed file is noticed only after ResetRollFeedbackSetting.
BOOL RollFeedbackEnabled()
{
    if (g_enableRollFeedback == -1) {
        const DWORD nValue = GetPrivateProfileIntA(SN_SECTION_PROGRAM_OPTIONS, SN_KEY_ENABLE_ROLL_FEEDBACK, 0,
                                                   g_pTarsenSarnic->GetIniFileName());
        g_enableRollFeedback = nValue != 0 ? 1 : 0;
    }
    return g_enableRollFeedback == 1;
}

} // namespace SpriteFeedback
} // namespace

// Shows one of the PLAIN_KINDS on this machine's world screen. Kinds not in that table are dropped
// silently, as are calls made before the game or the world screen exists.
void CGameSprite::DisplayFeedback(int nKind)
{
    COrvGame* pGame = Game();
    if (g_pTarsenSarnic == nullptr || pGame == nullptr || ScreenOf<CScreenWorld>() == nullptr)
        return;
    const PlainKind* pKind = std::find_if(std::begin(PLAIN_KINDS), std::end(PLAIN_KINDS),
                                          [&](const PlainKind& k) { return k.nKind == nKind; });
    if (pKind == std::end(PLAIN_KINDS))
        return;
    // Only creatures on the player's side speak here: a party member, a familiar or a creature in
    // the party's list of summons.
    const BOOL bControlled =
        pGame->GetPartySlot(m_id) != -1 || pGame->IsFamiliar(m_id) ||
        std::find(pGame->m_aPartySummons.begin(), pGame->m_aPartySummons.end(), m_id) != pGame->m_aPartySummons.end();
    if (!bControlled)
        return;
    const COLORREF rgbLabel = GetFeedbackLabelColor(m_baseStats.U8(CCreatureFileBaseStats::COLORS + COLOR_RANGE_LABEL));
    ScreenOf<CScreenWorld>()->DisplayText(GetName(), FetchFeedbackText(pKind->nStrref, FALSE), rgbLabel,
                                                 CGAMESPRITEFEEDBACK_TEXT_COLOR, -1, FALSE);
}

// Puts the setting back to unread, so the next kind 83 that passes its option gate looks in the
// ini file again.
void CGameSprite::ResetRollFeedbackSetting()
{
    g_enableRollFeedback = -1;
}

// Fetches a line and, if asked, plays the sound that belongs to it at the creature's position. The
// sound does not depend on the text being used, and kind 5 calls this for the sound alone.
CString CGameSprite::FetchFeedbackText(DWORD nStrref, BOOL bWithSound)
{
    CTlkString entry;
    g_pTarsenSarnic->m_tlkTable.Fetch(nStrref, entry);
    if (bWithSound && !entry.m_cSound.GetResRef().IsEmpty()) {
        // The mark, like the channel, is set before the sound starts. entry is a local that is
        // gone when the method returns, so nothing here could look after the sound later.
        if (!entry.m_cSound.m_bLooping)
            entry.m_cSound.SetFireForget(TRUE);
        entry.m_cSound.SetChannel(SPEECH_CHANNEL, (intptr_t)m_pArea);
        entry.m_cSound.PlayAtPosition(m_pos.x, m_pos.y, 0, FALSE);
    }
    return entry.m_sText;
}

// The route decides which argument counts: speech and by-reference use nStrref and ignore sText,
// the text and local routes use sText and ignore nStrref. Callers therefore pass 0 or an empty
// string for the other one. A route without a case shows nothing.
void CGameSprite::ShowFeedbackLine(int nRoute, DWORD nStrref, const CString& sText)
{
    const COLORREF rgbLabel = GetFeedbackLabelColor(m_baseStats.U8(CCreatureFileBaseStats::COLORS + COLOR_RANGE_LABEL));
    CTarsenMessage& messages = g_pTarsenSarnic->m_cTarsenMessage;
    switch (nRoute) {
    case FeedbackKind::ROUTE_SPEECH:
        SpeakString(GetNameRef(), nStrref, rgbLabel, CGAMESPRITEFEEDBACK_TEXT_COLOR);
        break;
    case FeedbackKind::ROUTE_BY_REFERENCE:
        messages.DisplayTextRef(GetNameRef(), nStrref, rgbLabel, CGAMESPRITEFEEDBACK_TEXT_COLOR, -1, m_id, m_id);
        break;
    case FeedbackKind::ROUTE_TEXT:
        messages.DisplayText(GetName(), sText, rgbLabel, CGAMESPRITEFEEDBACK_TEXT_COLOR, -1, m_id, m_id);
        break;
    case FeedbackKind::ROUTE_LOCAL: {
        if (ScreenOf<CScreenWorld>() != nullptr)
            ScreenOf<CScreenWorld>()->DisplayText(GetName(), sText, rgbLabel, CGAMESPRITEFEEDBACK_TEXT_COLOR, -1,
                                                         FALSE);
        // The interface sound is left out while the character screen is the active one. With no
        // active engine it is played.
        CEngine* pActive = g_pTarsenSarnic->GetActiveEngine();
        if (pActive == nullptr || pActive != static_cast<CEngine*>(ScreenOf<CScreenCharacter>()))
            PlayGUISound(SOUND_INTERFACE);
        break;
    }
    default:
        break;
    }
}

// Builds a line such as "<prefix> 1 : 12 + 3 = 15" from attack 1, roll 12 and modifier 3. A
// modifier of 0 leaves the bare roll, ": 12", and a negative one is written as a subtraction.
CString CGameSprite::FormatRollLine(DWORD nPrefixRef, BOOL bPrefixSound, BOOL bSpaceAfterPrefix, int nRoll,
                                    int nModifier, int nOffHand, int nAttack)
{
    CString sAttack;
    sAttack.Format("%d ", nAttack);
    if (nOffHand > 0)
        sAttack += "(" + FetchFeedbackText(FEEDBACK_STRREF_OFF_HAND, FALSE) + ")";
    CString sLine;
    if (nModifier > 0)
        sLine.Format(": %d + %d = %d", nRoll, nModifier, nRoll + nModifier);
    else if (nModifier < 0)
        sLine.Format(": %d - %d = %d", nRoll, -nModifier, nRoll + nModifier);
    else
        sLine.Format(": %d", nRoll);
    const CString sPrefix = FetchFeedbackText(nPrefixRef, bPrefixSound);
    // The attack number and the off-hand note hang on the prefix: if the talk table gives no text
    // for it, the line is the roll alone.
    if (!sPrefix.IsEmpty())
        sLine = sPrefix + (bSpaceAfterPrefix ? " " : "") + sAttack + sLine;
    return sLine;
}

void CGameSprite::DisplayRollFeedback(int nKind, int nValue1, int nValue2, int nValue3, DWORD nStrref, int nValue4,
                                      int nValue5)
{
    // Recorded before any test, so the last kind, its reference and the count also cover feedback
    // that the option or a missing row then keeps from the player. The kind is stored here as it
    // was passed.
    m_nLastRollFeedback = nKind;
    m_nLastRollFeedbackRef = nStrref;
    ++m_nRollFeedbackShown;
    // The numbers are 16-bit values, widened with their sign.
    const int v1 = (SHORT)nValue1, v2 = (SHORT)nValue2, v3 = (SHORT)nValue3, v4 = (SHORT)nValue4, v5 = (SHORT)nValue5;
    // Only the low 16 bits of the kind count from here on: 65546 is treated as kind 10.
    nKind = (WORD)nKind;
    // These two sounds belong to the event and not to its line, so they are played before the
    // option is looked at and are heard even when the text is turned off.
    if (nKind == 10)
        PlaySound(SOUND_REMOVE_TRAPS);
    else if (nKind == 23)
        PlaySound(SOUND_KIND_23);
    const FeedbackKind& kind = GetFeedbackKind(nKind);
    COrvGame* pGame = Game();
    // Kind 5 has no route because it shows no line, but it must still get through to play its two
    // sounds.
    if (g_pTarsenSarnic == nullptr || pGame == nullptr || (kind.m_nRoute == FeedbackKind::ROUTE_NONE && nKind != 5))
        return;
    // All bits of the gate must be set in the option: a level of 3 stops a kind with gate 4. A
    // gate of 0 passes.
    if ((pGame->m_cOptions.m_nEffectTextLevel & kind.m_nGate) != kind.m_nGate)
        return;
    ShowRollFeedbackKind(nKind, kind, v1, v2, v3, nStrref, v4, v5);
}

// Composes the line for the kinds that need more than their fixed text and hands it to
// ShowFeedbackLine. The meaning of v1 to v5 and of nStrref differs from kind to kind, so each case
// has to be read together with its callers.
void CGameSprite::ShowRollFeedbackKind(int nKind, const CGameSpriteFeedbackKind& kind, int v1, int v2, int v3,
                                       DWORD nStrref, int v4, int v5)
{
    const DWORD nRef = kind.m_nStrref;
    CTlkTable& tlk = g_pTarsenSarnic->m_tlkTable;
    CString sLine;
    switch (nKind) {
    case 1: {
        static constexpr DWORD FEEDBACK_TEXTS[] = {32110, 16471, 16472, 16473, 16474, 16475};
        // The stat counts from 1 and the table from 0: a stat of 3 picks the entry at index 2,
        // 16472. Outside 1 to 6 the reference passed on is -1.
        const LONG nStat = m_derivedStats.GetStat(STAT_FEEDBACK_TEXT);
        ShowFeedbackLine(kind.m_nRoute, nStat >= 1 && nStat <= 6 ? FEEDBACK_TEXTS[nStat - 1] : (DWORD)-1, CString());
        return;
    }
    case 2:
        // Without a modifier the fixed line goes out by reference. A modifier has to be written
        // into the text, with its sign, such as "(+2)", so the composed route is taken.
        if (v1 == 0)
            return ShowFeedbackLine(FeedbackKind::ROUTE_BY_REFERENCE, nRef, CString());
        sLine.Format("%s (%+d)", FetchText(nRef).GetString(), v1);
        return ShowFeedbackLine(FeedbackKind::ROUTE_TEXT, 0, sLine);
    case 4:
    case 40: {
        const BOOL bAttack = nKind == 4;
        // v1 is the roll, v3 the modifier, v4 above 0 the off hand and v5 the attack number. Kind
        // 4 plays the sounds of its entries; kind 40 does not, and puts a space after the prefix
        // instead.
        sLine = FormatRollLine(nRef, bAttack, !bAttack, v1, v3, v4, v5);
        // For kind 4 a roll of 1 is tested first and decides the verdict whatever v2 holds; any
        // other roll goes by v2. Kind 40 looks at v2 only.
        const DWORD nVerdict = bAttack ? (v1 == 1 ? STRREF_ROLL_CRITICAL : v2 != 0 ? STRREF_ROLL_HIT : STRREF_ROLL_MISS)
                                       : (v2 == 0 ? STRREF_CRITICAL_FAILED : STRREF_CRITICAL_CONFIRMED);
        const CString sVerdict = FetchFeedbackText(nVerdict, bAttack);
        if (!sVerdict.IsEmpty())
            sLine += " : " + sVerdict;
        ShowFeedbackLine(FeedbackKind::ROUTE_TEXT, 0, sLine);
        if (!bAttack && v2 != 0)
            PlaySoundSetString(16, TRUE, FALSE, FALSE);
        return;
    }
    case 5:
        // The texts returned are dropped on purpose: both calls are made for the sounds of the two
        // entries.
        FetchFeedbackText(nRef, TRUE);
        FetchFeedbackText(nStrref, TRUE);
        return;
    case 6: {
        sLine = FetchFeedbackText(nRef, TRUE);
        CString sTarget;
        // nStrref carries two things. As a signed number from -7 to -2 it names a party slot, so
        // -4 asks for slot 2; any other value is a string reference.
        if ((LONG)nStrref >= PARTY_SLOT_FIRST && (LONG)nStrref <= PARTY_SLOT_LAST)
            sTarget = PartyMemberName(Game(), -(LONG)nStrref - 2);
        else
            sTarget = FetchText(nStrref);
        // The space is added together with the name, so a slot without a character leaves the
        // first text with no trailing blank.
        if (!sTarget.IsEmpty())
            sLine += " " + sTarget;
        return ShowFeedbackLine(FeedbackKind::ROUTE_TEXT, 0, sLine);
    }
    case 7:
        sLine = FetchFeedbackText(nStrref, TRUE) + FetchFeedbackText(v1 == 0 ? nRef : STRREF_SOUND_FROM_FEEDBACK, TRUE);
        return ShowFeedbackLine(FeedbackKind::ROUTE_TEXT, 0, sLine);
    case 14:
    case 15: {
        // A reference to the creature's own flag, so that setting bShown marks the notice as
        // given. It then stays quiet until the flag is cleared elsewhere or the caller passes v1
        // as 1, which shows it again regardless.
        DWORD& bShown = nKind == 14 ? m_bMoveNotice1Shown : m_bMoveNotice2Shown;
        if (bShown != 0 && v1 != 1)
            return;
        bShown = 1;
        return ShowFeedbackLine(kind.m_nRoute, nRef, CString());
    }
    case 16:
        return ShowFeedbackLine(kind.m_nRoute, nStrref, CString());
    case 36:
    case 56:
        // Nothing is shown while the character creation screen is the active one. The test comes
        // before SetToken, so the token keeps its value in that case.
        if (ScreenOf<CScreenCreateChar>() != nullptr &&
            g_pTarsenSarnic->GetActiveEngine() == static_cast<CEngine*>(ScreenOf<CScreenCreateChar>()))
            return;
        // Set before the line is fetched, so that the token already holds the new name when
        // FetchText(nRef) runs.
        tlk.SetToken(TOKEN_SPECIAL_ABILITY, FetchText(nStrref));
        return ShowFeedbackLine(kind.m_nRoute, 0, FetchText(nRef));
    case 52:
    case 87: {
        // Kind 87 has a format of its own. Kind 52 takes the caller's, unless the creature has
        // feat 11 working, which puts a fixed format in its place. In each case only v1 is filled
        // in.
        const DWORD nFormat = nKind == 87 ? nRef : HasFeat(FEAT_DAMAGE_FORMAT) ? STRREF_DAMAGE_FORMAT_FEAT : nStrref;
        return ShowFeedbackLine(kind.m_nRoute, 0, FormatFeedbackText(FetchText(nFormat), &v1, 1));
    }
    case 54:
        // -1 means there is no resource to name, and another line says so. Kind 58 takes the same
        // value as a reason to stay silent.
        if (nStrref == (DWORD)-1)
            return ShowFeedbackLine(kind.m_nRoute, 0, FetchText(STRREF_NO_RESOURCE));
        tlk.SetToken(TOKEN_RESOURCE, FetchText(nStrref));
        return ShowFeedbackLine(kind.m_nRoute, 0, FetchText(nRef));
    case 58:
        if (nStrref == (DWORD)-1)
            return;
        tlk.SetToken(TOKEN_RESOURCE, FetchText(nStrref));
        return ShowFeedbackLine(kind.m_nRoute, 0, FetchText(nRef));
    case 72:
    case 88:
        // 0 means there is no detail to add, and the fixed line goes out by reference. Kinds 85,
        // 86 and 89 show nothing at all for 0.
        if (nStrref == 0)
            return ShowFeedbackLine(FeedbackKind::ROUTE_BY_REFERENCE, nRef, CString());
        sLine.Format("%s: %s", FetchText(nRef).GetString(), FetchText(nStrref).GetString());
        return ShowFeedbackLine(FeedbackKind::ROUTE_TEXT, 0, sLine);
    case 83: {
        // A second gate besides the option bit, which DisplayRollFeedback has tested by now, so
        // the ini file is first read when such a line is really due.
        if (!RollFeedbackEnabled())
            return;
        // The caller's format takes as many of the five values as it has conversions, in this
        // order.
        const int aValues[] = {v1, v2, v3, v4, v5};
        return ShowFeedbackLine(kind.m_nRoute, 0, FormatFeedbackText(FetchText(nStrref), aValues, 5));
    }
    case 85:
        if (nStrref == 0)
            return;
        sLine.Format("%s: %s", FetchText(nRef).GetString(), FetchText(nStrref).GetString());
        return ShowFeedbackLine(kind.m_nRoute, 0, sLine);
    case 86: {
        if (nStrref == 0)
            return;
        const CString sLabel = FetchText(v1 == 1 ? STRREF_LABEL_86_ALTERNATE : nRef);
        // The number is added only from 1 upward: v2 of 3 gives "label: name 3", while 0 or less
        // gives "label: name".
        if (v2 >= 1)
            sLine.Format("%s: %s %d", sLabel.GetString(), FetchText(nStrref).GetString(), v2);
        else
            sLine.Format("%s: %s", sLabel.GetString(), FetchText(nStrref).GetString());
        return ShowFeedbackLine(kind.m_nRoute, 0, sLine);
    }
    case 89:
        if (nStrref == 0)
            return;
        return ShowFeedbackLine(kind.m_nRoute, 0, FetchText(nStrref));
    default:
        // Passes the same entry both as a reference and as fetched text, so a plain kind works
        // with whichever route its row names.
        return ShowFeedbackLine(kind.m_nRoute, nRef, FetchText(nRef));
    }
}
