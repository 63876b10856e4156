// CTarsenMessage.h — the game's session messages of kind 'O', which keep the machines'
// copies of the world's objects in step: new objects ("OA"), deletions ("Od" to the host,
// "OD" from it) and control changes ("OC" from the host); and of kind 'T', the world time:
// the host's time to everyone ("Tt") and a client's request to advance it ("Tc"); of kind
// 'S', the points every machine must reach ("SR" asks, "SS" answers); and a client's rest
// request ("rR"). Update thread only.
#pragma once
#include <atomic>
#include <functional>
#include <map>
#include <vector>

#include "Tarsen/messages/CChatBuffer.h"
#include "platform/CCriticalSection.h"
#include "platform/CString.h"
#include "platform/WinTypes.h"

class CByteWriter;
class CItem;
class CMultiplayerSettings;
class CResRef;
struct CWorldMapTravel;

class CTarsenMessage {
public:
    static constexpr BYTE TYPE_OBJECT = 'O';
    static constexpr BYTE SUBTYPE_OBJECT_ADD = 'A';
    static constexpr BYTE SUBTYPE_OBJECT_CONTROL = 'C';
    static constexpr BYTE SUBTYPE_OBJECT_DELETE = 'D';
    static constexpr BYTE SUBTYPE_OBJECT_DELETE_REQUEST = 'd';
    static constexpr BYTE SUBTYPE_OBJECT_CONTROL_QUERY = 's';
    static constexpr BYTE SUBTYPE_OBJECT_CONTROL_REQUEST = 'c';
    static constexpr BYTE TYPE_TIME = 'T';
    static constexpr BYTE SUBTYPE_WORLD_TIME = 't';
    static constexpr BYTE SUBTYPE_WORLD_TIME_CHANGE_REQUEST = 'c';
    static constexpr BYTE TYPE_AREA = 'A';
    static constexpr BYTE SUBTYPE_AREA_NOTE = 'a';         // host to all
    static constexpr BYTE SUBTYPE_AREA_NOTE_REQUEST = 'n'; // client to host
    static constexpr BYTE TYPE_WEATHER = 'W';
    static constexpr BYTE SUBTYPE_WEATHER = 'w';
    static constexpr BYTE TYPE_SYNC = 'S';
    static constexpr BYTE SUBTYPE_SYNC_REQUEST = 'R'; // host to all: code, flag byte
    static constexpr BYTE SUBTYPE_SYNC_SIGNAL = 'S';  // letter, code
    static constexpr BYTE SYNC_LETTER_CLIENT = 'S';   // a client's signal, for the host
    static constexpr BYTE SYNC_LETTER_HOST = 'C';     // the host's signal, for the clients
    static constexpr BYTE SYNC_NO_SESSION = 255;      // a check without a session: complete
    static constexpr int SYNC_RING_SIZE = 24;
    static constexpr BYTE TYPE_BIOGRAPHY = 'b';
    static constexpr BYTE SUBTYPE_BIOGRAPHY_CHANGE = 'C';  // host to all: text, party position
    static constexpr BYTE SUBTYPE_BIOGRAPHY_REQUEST = 'c'; // client to host
    static constexpr BYTE TYPE_REST = 'r';
    static constexpr BYTE TYPE_HOST_PING = 'Y';
    static constexpr BYTE SUBTYPE_HOST_PING = 'y';
    static constexpr BYTE SUBTYPE_REST_REQUEST = 'R'; // client to host: rate, quiet, option
    static constexpr BYTE SUBTYPE_REST_ANNOUNCE = 'A'; // host to all: the same three
    static constexpr DWORD REST_REQUEST_INTERVAL = 2500; // ms between a client's requests
    static constexpr BYTE TYPE_DIALOG = 'D';
    static constexpr BYTE SUBTYPE_DIALOG_REQUEST = 'R'; // to the host: needs the talk permission
    static constexpr BYTE SUBTYPE_DIALOG_REPLY = 'r';   // host to the asker: the answer
    static constexpr BYTE SUBTYPE_DIALOG_KILL = 'K';    // host to all: end it
    static constexpr BYTE SUBTYPE_DIALOG_CLOSED = 'C';  // to the host: given back
    static constexpr int DIALOG_ANSWER_REFUSED = 0;
    static constexpr int DIALOG_ANSWER_ALLOWED = 1;
    static constexpr int DIALOG_ANSWER_WAIT = 2; // the asker's own "not yet", never sent
    static constexpr int DIALOG_ANSWER_BUSY = 3; // without the permission; the host: one runs
    static constexpr BYTE TYPE_PAUSE = 'Q';
    static constexpr BYTE SUBTYPE_PAUSE_REQUEST = 'R';  // client to host: request, not paused
    static constexpr BYTE SUBTYPE_PAUSE_ANNOUNCE = 'A'; // host to all: waiting, not paused, player id
    static constexpr DWORD PAUSE_REQUEST_BYTES = 2;
    static constexpr DWORD PAUSE_ANNOUNCE_BYTES = 6;
    static constexpr BYTE TYPE_PARTY = 'p';
    static constexpr BYTE SUBTYPE_PARTY_CHANGE = 'A';         // host to all: the party
    static constexpr BYTE SUBTYPE_PARTY_CHANGE_REQUEST = 'R'; // client to host
    static constexpr DWORD TO_PLAYER = 0x200; // a typed frame to one named player
    static constexpr DWORD TO_ALL = 0x300;    // a typed frame to every player but this one
    static constexpr DWORD CHAT_TO_PLAYER = 0x200; // a whispered chat line
    static constexpr DWORD CHAT_TO_ALL = 0xB00;    // a public chat line, to players not yet visible too

    // Tells the peers of a new object (its remote identity, type and data). FALSE without a
    // session, while a peer's object is being built here, or when the object cannot be had.
    BOOL SendObjectAdd(LONG nObjectId, BYTE nObjectType, const BYTE* pData, DWORD nSize);
    // A peer's new container or creature, built in its loaded area under the peer's identity.
    // Dropped without a word for an identity already known here (a player announces the
    // creatures it was handed under their maker's name); refused and logged for an identity
    // that is not the sender's, data whose
    // sizes do not add up or that name no plain resource, and past OBJECTS_PER_PEER objects of
    // one peer; a creature whose place is taken stands on the nearest free cell.
    BOOL OnObjectAdd(int nSenderSlot, const BYTE* pMessage, DWORD nSize);
    static constexpr DWORD OBJECTS_PER_PEER = 1024;
    std::map<DWORD, DWORD> m_mapObjectsAdded; // objects built from each peer's "OA"
    // The host asks the new controller to take the object ("Os"), or takes it itself.
    BOOL SendObjectControlQuery(DWORD nNewControllerId, LONG nObjectId);
    BOOL OnObjectControlQuery(int nSenderSlot, const BYTE* pMessage, DWORD nSize);
    // This machine takes control of the object: the host at once, a client asks ("Oc").
    BOOL SendObjectControlRequest(LONG nObjectId);
    // The host passes control only to the sender itself, and a party character only to the
    // player the settings give it.
    BOOL OnObjectControlRequest(int nSenderSlot, const BYTE* pMessage, DWORD nSize);
    // Tells the peers that an object this machine controls was deleted: a client asks the
    // host ("Od"), the host tells everyone ("OD"); text objects are never announced. FALSE
    // while a peer's deletion is applied here or the game tears its objects down.
    BOOL SendObjectDeleteRequest(LONG nObjectId);
    // The host deletes a player's object only for its controller.
    BOOL OnObjectDeleteRequest(int nSenderSlot, const BYTE* pMessage, DWORD nSize);
    BOOL SendObjectDelete(LONG nObjectId);
    BOOL OnObjectDelete(int nSenderSlot, const BYTE* pMessage, DWORD nSize);
    // The host sends the pending control changes to everyone, when there are any.
    BOOL SendObjectControl();
    // A client replays the host's control changes; the message (from its header on) is
    // refused when it does not come from the host or does not read whole.
    BOOL OnObjectControl(int nSenderSlot, const BYTE* pMessage, DWORD nSize);
    // The pair a peer knows the object by, and its type; FALSE when it cannot be had.
    static BOOL ReadRemoteIdentity(LONG nObjectId, LONG& nPlayerId, LONG& nRemoteId, BYTE* pType = nullptr);

    // The host tells every player the world time (4 bytes) and the flag (1 byte). FALSE
    // unless this machine hosts a session.
    BOOL SendWorldTime(DWORD nGameTime, BOOL bFlag);
    // A client asks the host to advance the clock by nDelta ticks (4 bytes). FALSE without a
    // session or a host to ask.
    BOOL SendWorldTimeChangeRequest(DWORD nDelta);
    // The host tells every player the packed weather word (2 bytes). FALSE unless this
    // machine hosts a session.
    BOOL SendWeather(WORD nPacked);
    // A client hands the host's word to the world screen's weather; refused from anyone but
    // the host or short.
    BOOL OnWeather(int nSenderSlot, const BYTE* pMessage, DWORD nSize);
    // A map note (area, point, flags in the low word and colour in the high word, text,
    // strref): from the host to every player, or with bToHost a client's request to the
    // host. FALSE without a session, a host to ask, or for a text past the note's limit.
    BOOL SendAreaNote(const CResRef& area, WORD x, WORD y, DWORD dwFlagsColour, const CString& sText, DWORD nStrref,
                      BOOL bToHost);
    // A note read whole is applied to the loaded area it names. The host takes a player's
    // request only for a point inside that area; a strref that is not one of that area's
    // notes becomes a new one, so no player rewrites another text. A client takes notes from
    // the host alone. FALSE for a frame refused.
    BOOL OnAreaNote(int nSenderSlot, const BYTE* pMessage, DWORD nSize, BOOL bRequest);
    // A client takes the host's time; refused from anyone but the host or short.
    BOOL OnWorldTime(int nSenderSlot, const BYTE* pMessage, DWORD nSize);
    // The host applies a player's advance when it is one the game's own callers make: above
    // a minute, at most CTimerWorld::MAX_PEER_ADVANCE (a day). Anything else is logged and dropped.
    BOOL OnWorldTimeChangeRequest(int nSenderSlot, const BYTE* pMessage, DWORD nSize);

    // A line for the message log: the name and the text by string reference (-1: no name)
    // in the colours given; nothing when the text is empty or there is no world screen. Both
    // feedback lines are dropped, 0, while a game is loaded or started.
    BOOL DisplayTextRef(DWORD nNameRef, DWORD nStrref, COLORREF rgbName, COLORREF rgbText, LONG nValue,
                        LONG nSpeakerId, LONG nTargetId);
    // A biography change: the host's order to every player, or a client's request to the
    // host (bRequest): the text (32-bit length, its characters) and the party position.
    // FALSE without a session or a host to ask.
    BOOL SendCharacterTextChange(BYTE nPosition, const CString& sText, BOOL bRequest);
    // Hands a received change to the game, which checks its sender; FALSE for a short frame,
    // a length past what the frame holds, or a refused change.
    BOOL OnCharacterTextChange(int nSenderSlot, const BYTE* pMessage, DWORD nSize, BOOL bRequest);
    // A labelled line of text for the message log of every machine (CMessageDisplayText).
    BOOL DisplayText(const CString& sLabel, const CString& sText, COLORREF rgbLabel, COLORREF rgbText, LONG nValue,
                     LONG nSourceId, LONG nTargetId);
    // The host asks every player to signal the code ("SR": the code, then m_bSyncFlag);
    // counted on every machine, sent only by the host of a session.
    void SendSyncRequest(BYTE nCode);
    // A client takes the host's flag byte and answers with its signal for the code. FALSE
    // from anyone but the host, on the host, or short.
    BOOL OnSyncRequest(int nSenderSlot, const BYTE* pMessage, DWORD nSize);
    // "SS" (letter, code): SYNC_LETTER_CLIENT to the host alone, any other letter to all.
    // FALSE without a session or a host to tell.
    BOOL SendSyncSignal(BYTE nLetter, BYTE nCode);
    // A player's signal joins the ring of signals not yet used, the oldest giving way when
    // it is full. FALSE for a sender that is no player of the session, or a short frame.
    BOOL OnSyncSignal(int nSenderSlot, const BYTE* pMessage, DWORD nSize);
    // Whether every awaited player has signalled the code: for SYNC_LETTER_CLIENT each
    // visible player but the host, for another letter the host. 1 when all are in (their
    // signals are then used up), 0 while one is missing, SYNC_NO_SESSION without a session.
    // Never waits; signals of other points stay for their own check.
    BYTE CheckSyncSignals(BYTE nLetter, BYTE nCode);
    // The signals of that letter and code leave the ring; the others keep their order.
    void ClearSyncSignals(BYTE nLetter, BYTE nCode);

    // A client asks the host to rest the party ("rR": rate, quiet flag, rest option). FALSE
    // without a session, on the host, without a host to ask, or within
    // REST_REQUEST_INTERVAL of the request before, so a held key asks once.
    BOOL SendRestRequest(LONG nRate, BOOL bQuiet, BYTE nOption);
    // The host rests the party for a player of the session, with the request's option as
    // the game's marker while it runs: at once through the world screen, or once the
    // dialogue or wait that holds it back is over. FALSE on a client, from no player, or short.
    BOOL OnRestRequest(int nSenderSlot, const BYTE* pMessage, DWORD nSize);
    // The host tells every player of its rest ("rA": rate, quiet flag, heal flag; in
    // CTarsenMessage_Rest.cpp). FALSE without a session or on a client.
    BOOL SendRestAnnounce(LONG nRate, BOOL bQuiet, BYTE bHeal);
    // A client rests as the host did: its members are marked rested and the world screen
    // comes back; time and healing arrive from the host. FALSE on the host or for a rate
    // below 1, which no rest of the host's carries.
    BOOL OnRestAnnounce(int nSenderSlot, const BYTE* pMessage, DWORD nSize);

    // The dialogue's owner (CTarsenMessage_Dialog.cpp). A creature's dialogue action asks every
    // tick until the answer is not DIALOG_ANSWER_WAIT: without a session 0; the host answers
    // itself at once (0 paused or in a dialogue mode, 3 while one runs, else 1 and it owns it);
    // a client sends "DR" once and then takes the host's answer once.
    int SendDialogRequest(BYTE bNeedsPermission);
    // The host answers the sender with "Dr": 0 inside its own wait, paused, in a dialogue mode
    // or while a dialogue runs, 3 without the talk permission when the dialogue needs it, else
    // 1, the sender owning it. FALSE on a client, from no player, or short.
    BOOL OnDialogRequest(int nSenderSlot, const BYTE* pMessage, DWORD nSize);
    // A client keeps the host's answer for its creature's next ask; answer 2 or above 3 is no
    // answer and is refused.
    BOOL OnDialogReply(int nSenderSlot, const BYTE* pMessage, DWORD nSize);
    // The host tells every player to close the dialogue ("DK", empty): the owner gives it
    // back, the others' "DC" change nothing. Every player hears it, so an owner the host has
    // lost track of closes too. FALSE unless this machine hosts a session.
    BOOL SendDialogKill();
    BOOL OnDialogKill(int nSenderSlot, const BYTE* pMessage, DWORD nSize);
    // The dialogue (or the answer not used) goes back: the host frees its own, a client sends
    // "DC"; the request state is cleared. FALSE without a session.
    BOOL SendDialogClosed();
    // The host frees the dialogue only when the sender owns it.
    BOOL OnDialogClosed(int nSenderSlot, const BYTE* pMessage, DWORD nSize);
    void ClearDialogRequest();

    // The pause (CTarsenMessage_Pause.cpp). A client asks the host; FALSE without a host.
    BOOL SendPauseRequest(BYTE bRequest, BYTE bNotPaused);
    // The host tells every other player; FALSE unless this machine hosts.
    BOOL SendPauseAnnouncement(BYTE bWaitingForSync, BYTE bNotPaused, DWORD nPlayerId);
    // The host takes a request from a player with the pause permission and always as the
    // player's own (request 1), so a client cannot pass the rate limits; a client takes an
    // announcement only from the host. FALSE, with a log line for a payload of another size,
    // when the message is dropped.
    BOOL OnPauseRequest(int nSenderSlot, const BYTE* pMessage, DWORD nSize);
    BOOL OnPauseAnnouncement(int nSenderSlot, const BYTE* pMessage, DWORD nSize);
    // Whether the player slot's signal of that letter and code waits in the ring.
    BOOL HasSyncSignal(int nPlayerSlot, BYTE nLetter, BYTE nCode) const;
    // Takes the player's signals that wait in its window into the ring; TRUE when one came.
    BOOL TakeWaitingSyncSignal(int nSlot);

    // A resource name as it travels: a length byte and 1-8 letters, digits or "_" that fill
    // the frame; FALSE for anything else. Writing fails for an empty or too long name.
    static constexpr DWORD RESOURCE_NAME_MAX = 8;
    static BOOL ReadResourceName(const BYTE* pMessage, DWORD nSize, CString& sName);
    static BOOL WriteResourceName(const CResRef& name, BYTE* pPayload, DWORD& nSize);
    // An area move's point, facing, and entrance and area names (each after its length byte),
    // as the transition requests and answers carry them.
    static void WriteAreaMove(CByteWriter& writer, LONG x, LONG y, SHORT nFacing, const CString& sEntrance,
                              const CString& sArea);
    // The host's player name, which a client's requests go to; FALSE on the host, outside a
    // session, or while the host has no name.
    static BOOL HostToAsk(CString& sHost);
    // A client's session and a sender who is its host: what the host's announcements need.
    static BOOL SentByTheHost(int nSenderSlot);

    // Chapters (CTarsenMessage_Chapter.cpp), the chapter byte then the text table's name: a
    // client's script asks the host (Jr), the host announces the chapter screen to all (Ja).
    // FALSE without the role or for a name that cannot travel.
    static constexpr BYTE TYPE_CHAPTER = 'J';
    static constexpr BYTE SUBTYPE_CHAPTER_ANNOUNCE = 'a';
    static constexpr BYTE SUBTYPE_CHAPTER_REQUEST = 'r';
    BOOL SendChapterRequest(BYTE nChapter, const CString& sTable);
    BOOL SendChapterAnnounce(BYTE nChapter, const CString& sTable);
    // The host starts a requested chapter only above the game's chapter; while a dialogue or a
    // wait holds the world it is kept for the world screen's update. FALSE when dropped.
    BOOL OnChapterRequest(int nSenderSlot, const BYTE* pMessage, DWORD nSize);
    // A client shows the host's chapter. FALSE when dropped.
    BOOL OnChapterAnnounce(int nSenderSlot, const BYTE* pMessage, DWORD nSize);

    // The journal (CTarsenMessage_Journal.cpp): a client asks the host ("jE" a story entry,
    // "ju" a note, "jc" a changed or deleted entry), the host applies the change and tells
    // every player ("jA", "jU", "jC"), and a client applies only the host's orders, with
    // m_bApplyingJournalChange set. Payloads: strref, chapter, time (32-bit each); or the
    // text (32-bit length, its bytes), the party mask (1 byte), the chapter (32-bit), for a
    // note its time (32-bit), and the position (32-bit). The senders answer FALSE on the wrong
    // role, without a host to ask, or for a note past the journal's length limit.
    static constexpr BYTE TYPE_JOURNAL = 'j';
    static constexpr BYTE SUBTYPE_JOURNAL_ADD = 'A';
    static constexpr BYTE SUBTYPE_JOURNAL_ADD_REQUEST = 'E';
    static constexpr BYTE SUBTYPE_JOURNAL_UPDATE = 'U';
    static constexpr BYTE SUBTYPE_JOURNAL_UPDATE_REQUEST = 'u';
    static constexpr BYTE SUBTYPE_JOURNAL_CHANGE = 'C';
    static constexpr BYTE SUBTYPE_JOURNAL_CHANGE_REQUEST = 'c';
    BOOL SendJournalAdd(DWORD nStrref, LONG nChapter, DWORD nTime, BOOL bRequest);
    BOOL SendJournalUpdate(const CString& sText, BYTE nMask, LONG nChapter, DWORD nTime, LONG nPosition,
                           BOOL bRequest);
    BOOL SendJournalChange(const CString& sText, BYTE nMask, LONG nChapter, LONG nPosition, BOOL bRequest);
    // The host takes a request only within what its sender may do: a story entry with the
    // dialogue permission, a note or change only for a party mask inside the slots the
    // sender controls. A client takes the host's orders. Frames that do not read whole, and
    // refused requests, are dropped with a log line and change nothing: FALSE.
    BOOL OnJournalAdd(int nSenderSlot, const BYTE* pMessage, DWORD nSize);
    BOOL OnJournalAddRequest(int nSenderSlot, const BYTE* pMessage, DWORD nSize);
    BOOL OnJournalUpdate(int nSenderSlot, const BYTE* pMessage, DWORD nSize);
    BOOL OnJournalUpdateRequest(int nSenderSlot, const BYTE* pMessage, DWORD nSize);
    BOOL OnJournalChange(int nSenderSlot, const BYTE* pMessage, DWORD nSize);
    BOOL OnJournalChangeRequest(int nSenderSlot, const BYTE* pMessage, DWORD nSize);

    // Movies (CTarsenMessage_Movie.cpp), the name as a length byte and its characters: a
    // client asks the host (NR), the host announces to all (NA). FALSE without the role.
    static constexpr BYTE TYPE_MOVIE = 'N';
    static constexpr BYTE SUBTYPE_MOVIE_REQUEST = 'R';
    static constexpr BYTE SUBTYPE_MOVIE_ANNOUNCE = 'A';
    static constexpr DWORD MOVIE_REQUEST_INTERVAL = 10000; // ms between one player's requests
    BOOL SendMovieRequest(const CResRef& movie);
    BOOL SendMovieAnnouncement(const CResRef& movie);
    // The host takes a request only for a plain name of at most 8 characters that names a
    // movie it holds, and from each player at most once in MOVIE_REQUEST_INTERVAL; the day
    // and night movies are its own. A refusal is logged. FALSE when dropped.
    BOOL OnMovieRequest(int nSenderSlot, const BYTE* pMessage, DWORD nSize);
    // A client plays the host's announcement with from-network 1. FALSE when dropped.
    BOOL OnMovieAnnouncement(int nSenderSlot, const BYTE* pMessage, DWORD nSize);
    static constexpr int MOVIE_REQUEST_PLAYERS = 6; // a session's player slots
    DWORD m_anLastMovieRequest[MOVIE_REQUEST_PLAYERS] = {};
    BYTE m_abMovieRequested[MOVIE_REQUEST_PLAYERS] = {};

    // The area-unload negotiation (CTarsenMessage_AreaUnload.cpp): the host asks ("ks", the
    // name as a length byte and its characters), each client answers ("kr", name and 'y' or
    // 'n'), the host decides for all ("kd", name and 1 unload or 0 keep). One query at a time.
    static constexpr BYTE TYPE_AREA_UNLOAD = 'k';
    static constexpr BYTE SUBTYPE_AREA_UNLOAD_QUERY = 's';
    static constexpr BYTE SUBTYPE_AREA_UNLOAD_REPLY = 'r';
    static constexpr BYTE SUBTYPE_AREA_UNLOAD = 'd';
    static constexpr DWORD AREAUNLOAD_RESEND_MS = 5000;
    static constexpr int AREAUNLOAD_PLAYERS = 6;
    // Host only (else FALSE): opens the query, or with bKeepAnswers asks again with the
    // answers in so far, and sends "ks" to all; the next ask is due AREAUNLOAD_RESEND_MS on.
    BOOL SendAreaUnloadQuery(const CString& sArea, BOOL bKeepAnswers);
    // Client only: yes when the area is loaded here, no member stands in it and it is not this
    // machine's own; a yes clears the area's stay-loaded mark.
    BOOL OnAreaUnloadQuery(int nSenderSlot, const BYTE* pMessage, DWORD nSize);
    BOOL SendAreaUnloadReply(const CString& sArea, BOOL bYes);
    // Host only: the answer counts for the open query about that area, from the player it
    // asked; any other answer is dropped.
    BOOL OnAreaUnloadReply(int nSenderSlot, const BYTE* pMessage, DWORD nSize);
    // Host only: closes the query and sends the decision to all.
    BOOL SendAreaUnload(const CString& sArea, BYTE nDecision);
    // Client only: decision 1 unloads the area through the world screen, 0 keeps it marked.
    BOOL OnAreaUnload(int nSenderSlot, const BYTE* pMessage, DWORD nSize);
    void ResetAreaUnloadQuery();
    // Host only: every asked player answered (and a member of the party lives), or a player
    // joined or left since the query opened.
    BOOL IsAreaUnloadQueryDone();
    // Host only: no player joined or left, and every player asked said yes.
    BOOL AreAllPlayersAgreedToUnload() const;
    CString GetAreaUnloadName() const { return m_sUnloadArea; }
    void SetAreaUnloadName(const CString& sArea) { m_sUnloadArea = sArea; }
    BOOL m_bUnloadQueryActive = FALSE;
    CString m_sUnloadArea;
    DWORD m_nUnloadQueryDeadline = 0; // WorldTickCount of the next ask
    DWORD m_aUnloadPlayerIds[AREAUNLOAD_PLAYERS] = {};
    BYTE m_aUnloadAnswers[AREAUNLOAD_PLAYERS] = {'e', 'e', 'e', 'e', 'e', 'e'};

    // The scripts' barrier (CTarsenMessage_ScriptSync.cpp): a client's script asks the host
    // ("sR", empty), the host runs a synchronisation round of code SCRIPT_SYNC_CODE and, once
    // every player has signalled it, releases each client that asked ("sP", empty).
    static constexpr BYTE TYPE_SCRIPT_SYNC = 's';
    static constexpr BYTE SUBTYPE_SCRIPT_SYNC_REQUEST = 'R';
    static constexpr BYTE SUBTYPE_SCRIPT_SYNC_PROCEED = 'P';
    static constexpr BYTE SCRIPT_SYNC_CODE = '5';
    static constexpr BYTE SCRIPT_SYNC_NO_REQUESTER = 255;
    static constexpr int SCRIPT_SYNC_PLAYERS = 6; // a session's player slots
    // Client: "sR" to the host. FALSE on the host, without a session or a host to ask.
    BOOL SendScriptSyncRequest();
    // Host: the sender joins the round's requesters and the round starts again.
    BOOL OnScriptSyncRequest(int nSenderSlot, const BYTE* pMessage, DWORD nSize);
    // Host: "sP" to every requester still in the session, then the round is over. FALSE when
    // no client asked (the host's own round) and nothing was sent.
    BOOL SendScriptSyncProceed();
    BOOL OnScriptSyncProceed(int nSenderSlot, const BYTE* pMessage, DWORD nSize);
    // Host, from the world screen's update: completes a running round once every player has
    // signalled its code, and releases the clients that asked.
    void UpdateScriptSync();
    // Client: an "sR" went out and "sP" is awaited; "sP" came. Host: a round runs; it
    // completed. The host's own barrier also marks itself waiting, so that the round it
    // shares with the clients stays complete until it has seen it.
    BYTE m_bScriptSyncWaiting = 0;
    BYTE m_bScriptSyncProceed = 0;
    BYTE m_bScriptSyncPending = 0;
    BYTE m_bScriptSyncComplete = 0;
    BYTE m_nScriptSyncRequester = SCRIPT_SYNC_NO_REQUESTER; // the slot that asked last
    // Every client that asked during the round, by slot, with its player id so that a
    // newcomer in a leaver's slot is not released for it.
    DWORD m_anScriptSyncRequesters[SCRIPT_SYNC_PLAYERS] = {};

    // An area made visible on the world map: "mR" to every player; the name is kept as the
    // last revealed.
    void SendWorldMapArea(const CString& sArea);

    // World travel and moves between areas, asked of the host by a client. The answers:
    static constexpr BYTE REQUEST_REFUSED = 0;
    static constexpr BYTE REQUEST_DONE = 1;  // the host moved the creature
    static constexpr BYTE REQUEST_WAIT = 2;  // asked; the host has not answered yet
    static constexpr BYTE REQUEST_LOCAL = 3; // nobody to ask: the caller moves it itself
    static constexpr BYTE REQUEST_DIALOG = 4; // the host's screen shows a dialogue: wait
    // World-map travel (CTarsenMessage_Travel.cpp), kinds of type 'm'. Senders answer FALSE
    // outside a session or in the wrong role. A client asks the host to open the map ("mr",
    // the exit side); the host opens or closes it for everyone ("ms": open flag, chooser's
    // player id, exit side); a client that chooses cancels ("mc") or sends its choice ("mQ");
    // the host announces the journey ("ma"); anyone reveals an area ("mR", its name).
    static constexpr BYTE TYPE_TRAVEL = 'm';
    static constexpr BYTE SUBTYPE_TRAVEL_REQUEST = 'r';
    static constexpr BYTE SUBTYPE_TRAVEL_STATUS = 's';
    static constexpr BYTE SUBTYPE_TRAVEL_CANCEL = 'c';
    static constexpr BYTE SUBTYPE_TRAVEL_QUERY = 'Q';
    static constexpr BYTE SUBTYPE_TRAVEL_ANNOUNCE = 'a';
    static constexpr BYTE SUBTYPE_WORLD_MAP_UPDATE = 'R';
    BOOL SendTravelRequest(LONG nExitSide);
    BOOL SendTravelStatus(BYTE nState, DWORD nPlayerId, LONG nExitSide);
    BOOL SendTravelCancel();
    BOOL SendTravelQuery(const CWorldMapTravel& travel);
    BOOL SendTravelAnnounce(const CWorldMapTravel& travel);
    // Handlers take the payload. A frame of the wrong size, with a name longer than its field
    // (8 for an area, 32 for an entrance), from a player who is not choosing, or asking for a
    // journey the host's own map does not allow, is dropped (FALSE) and changes nothing.
    BOOL OnTravelRequest(int nSenderSlot, const BYTE* pPayload, DWORD nSize);
    BOOL OnTravelStatus(int nSenderSlot, const BYTE* pPayload, DWORD nSize);
    BOOL OnTravelCancel(int nSenderSlot, const BYTE* pPayload, DWORD nSize);
    BOOL OnTravelQuery(int nSenderSlot, const BYTE* pPayload, DWORD nSize);
    BOOL OnTravelAnnounce(int nSenderSlot, const BYTE* pPayload, DWORD nSize);
    BOOL OnWorldMapUpdate(int nSenderSlot, const BYTE* pPayload, DWORD nSize);
    // Moves into another area asked of the host (CTarsenMessage_AreaRequests.cpp), called by
    // the creature's action each tick while the answer is REQUEST_WAIT (or REQUEST_DIALOG).
    // Without a session REQUEST_REFUSED. The host (also the null provider's game) answers
    // itself: REQUEST_DIALOG while its world screen shows a dialogue, REQUEST_REFUSED in a
    // dialogue mode or while a dialogue runs, REQUEST_LOCAL for a creature's move into an area
    // it has loaded, else it makes the move for everyone (MoveCreatureToArea,
    // MovePartyToEntrance) and answers REQUEST_DONE. A client sends "XR" or "xR" once, then
    // REQUEST_WAIT until the host's "Xr" or "xr", whose answer it returns once.
    static constexpr BYTE SUBTYPE_AREA_TRANSITION_REQUEST = 'R';
    static constexpr BYTE SUBTYPE_AREA_TRANSITION_REPLY = 'r';
    static constexpr BYTE SUBTYPE_AREA_MOVE_REQUEST = 'R';
    static constexpr BYTE SUBTYPE_AREA_MOVE_REPLY = 'r';
    BYTE RequestAreaMove(LONG nCreatureId, LONG nRegionId, const CString& sArea);
    void ResetAreaMoveRequest();
    BYTE RequestAreaTransition(LONG nCreatureId, LONG x, LONG y, SHORT nFacing, const CString& sArea,
                               const CString& sEntrance);
    void ResetAreaTransitionRequest();
    // The host answers the sender ("Xr", "xr") and, when it allows, moves for everyone. FALSE
    // (dropped, with a log line, nothing moved and nothing answered) on a client, from no
    // player, for lengths that are not the frame's, an area that is no plain resource name of
    // 8 characters, an entrance past 32, or a creature the sender does not control.
    BOOL OnAreaTransitionRequest(int nSenderSlot, const BYTE* pPayload, DWORD nSize);
    BOOL OnAreaMoveRequest(int nSenderSlot, const BYTE* pPayload, DWORD nSize);
    // A client keeps the host's answer for its creature's next ask. FALSE on the host, from
    // anyone but the host, for no request out, or an answer the host never gives.
    BOOL OnAreaTransitionReply(int nSenderSlot, const BYTE* pPayload, DWORD nSize);
    BOOL OnAreaMoveReply(int nSenderSlot, const BYTE* pPayload, DWORD nSize);
    // What only the host carries out for everyone (CTarsenMessage_HostRequests.cpp). A script
    // moves the party to an area at a point ("XP": x, y, facing, entrance, area): a client
    // asks the host, the host (or a game without a session) keeps it for its world screen,
    // due SCRIPT_TRANSITION_DELAY ticks on. FALSE for names that cannot travel or without a
    // host to ask. The handler refuses, with a log line, names past their fields (8, 32), a
    // name that is not a resource name, and a point outside the area.
    static constexpr BYTE TYPE_AREA_TRANSITION = 'X';
    static constexpr BYTE SUBTYPE_AREA_TRANSITION_SCRIPT = 'P';
    static constexpr DWORD SCRIPT_TRANSITION_DELAY = 90;
    BOOL SendAreaTransitionScriptRequest(LONG x, LONG y, SHORT nFacing, const CString& sArea,
                                         const CString& sEntrance);
    BOOL OnAreaTransitionScriptRequest(int nSenderSlot, const BYTE* pPayload, DWORD nSize);
    // The host's area moves told to all (CTarsenMessage_AreaTransition.cpp): "XA" (the
    // creature's remote pair, x, y, facing, entrance, area) and "xA" (the creature's and the
    // travel region's pairs, area). FALSE without a session, on a client, for an object that
    // cannot be had or names past their fields (32, 8).
    static constexpr BYTE SUBTYPE_AREA_TRANSITION = 'A';
    static constexpr BYTE TYPE_AREA_MOVE = 'x';
    static constexpr BYTE SUBTYPE_AREA_MOVE = 'A';
    BOOL SendAreaTransition(LONG nId, LONG x, LONG y, SHORT nFacing, const CString& sArea, const CString& sEntrance);
    BOOL SendAreaMove(LONG nCreatureId, LONG nRegionId, const CString& sArea);
    // A client makes the host's move. Dropped with a log line: a frame whose lengths are not
    // its own, an area name of more than 8 characters or not a plain resource name, an
    // entrance past 32, and a creature or region this machine does not know.
    BOOL OnAreaTransition(int nSenderSlot, const BYTE* pPayload, DWORD nSize);
    BOOL OnAreaMove(int nSenderSlot, const BYTE* pPayload, DWORD nSize);
    // Everyone back to the world screen: a player who may lead (permission 6) asks ("qr"), the
    // host returns at once or once its dialogue or wait is over, and tells all ("qs").
    static constexpr BYTE TYPE_RETURN_ALL = 'q';
    static constexpr BYTE SUBTYPE_RETURN_ALL = 's';
    BOOL OnKindQr(int nSenderSlot, const BYTE* pPayload, DWORD nSize);
    BOOL SendKindQs();
    BOOL OnKindQs(int nSenderSlot, const BYTE* pPayload, DWORD nSize);
    // A peer's end of play: dropped on every machine (FALSE, logged), the sync flag and the
    // world screen's end untouched; only the host's own scripts end play.
    BOOL OnKindNE(int nSenderSlot, const BYTE* pPayload, DWORD nSize);
    // Per request kind: a request is out, its answer has come, the answer.
    BYTE m_bAreaTransitionWaiting = 0;
    BYTE m_bAreaTransitionReplied = 0;
    BYTE m_nAreaTransitionReply = REQUEST_REFUSED;
    BYTE m_bAreaMoveWaiting = 0;
    BYTE m_bAreaMoveReplied = 0;
    BYTE m_nAreaMoveReply = REQUEST_REFUSED;
    DWORD m_nAreaTransitionSentAt = 0; // ticks: a host that never answers is given up
    DWORD m_nAreaMoveSentAt = 0;

    BYTE m_bSyncFlag = 0; // carried by every synchronisation request
    BYTE m_nLastSyncRequest = 0;
    DWORD m_nSyncRequests = 0;
    CString m_sLastWorldMapArea;
    // The party's membership (CTarsenMessage_Party.cpp). The host sends its character slots
    // and waiting characters to everyone after the settings; FALSE unless it hosts.
    BOOL SendPartyChange();
    // A client reports the party's membership to the host ("pR"); on the host SendPartyChange.
    // FALSE without a session or a host to tell.
    BOOL SendPartyChangeRequest();
    // A client's request, applied by the host only when it reads whole, names only characters
    // known here and the sender controls every character it moves; FALSE when refused.
    BOOL OnPartyChangeRequest(int nSenderSlot, const BYTE* pMessage, DWORD nSize);
    // The host's party, taken by a client only from the host.
    BOOL OnPartyChange(int nSenderSlot, const BYTE* pMessage, DWORD nSize);

    // The receive loop's session frames (0xFF, type letter, subtype letter, payload) with
    // the sender's player slot. The kinds table (CSessionKinds.h) checks the direction, the
    // size and the permission before the kind's handler runs; a refusal is logged and FALSE,
    // as is a frame of no kind.
    BOOL OnSessionMessage(int nSenderSlot, const BYTE* pFrame, DWORD nSize);
    // The table's checks alone: TRUE when the frame may reach its kind's handler.
    static BOOL PassesKindChecks(int nSenderSlot, const BYTE* pFrame, DWORD nSize);
    // A controller request ("Mc") by which a player keeps a character slot it controls needs
    // no leader: the character creation of every player sends one at its end.
    static BOOL KeepsOwnSlot(const CMultiplayerSettings& settings, int nSenderSlot, DWORD nSender,
                             const BYTE* pFrame, DWORD nSize);

    // Settings kinds (CTarsenMessage_Settings.cpp). Senders answer FALSE outside a session, in
    // the wrong role, or without a host name to send to.
    BOOL SendSettings(const CString& sPlayerName); // host: "MS" to one player, or to all
    BOOL SendPermissionRequest(const CString& sPlayerName, int nPermission, BYTE bValue);
    BOOL SendPlayerReadyRequest(DWORD nPlayerId, BYTE bReady);
    BOOL SendCharacterControlRequest(const CString& sPlayerName, int nCharacterSlot, BOOL bBroadcast,
                                     BOOL bAskPortraits);
    BOOL SendCharacterReadyRequest(int nCharacterSlot, BYTE bReady);
    BOOL SendSettingsResendRequest(DWORD nFirst, DWORD nSecond);
    BOOL SendImportingRequest(BYTE nBits);
    // A client asks the host for its hardest-mode flag ("Mn"); with bWait it then serves
    // requests until the host's "MN" arrives and takes it, for as long as the session is
    // open. FALSE on the host or alone.
    BOOL SendNightmareModeRequest(BYTE bWait = 0);
    BOOL SendRestrictStoresRequest(BYTE bRestrict);
    BOOL SendListenToJoinRequest(BYTE bListen);
    BOOL SendCharacterStatusSignal(SHORT nCharacterSlot, BYTE nStatus);
    BOOL SendArbitrationLockRequest(BYTE bLocked);
    BOOL SendArbitrationLockStatus(BYTE bLocked, BYTE nReason);
    BOOL SendArbitrationLockAllowInput(BYTE bAllow);
    // Handlers: the sender's slot, the message with its header, its size. The table has
    // checked direction, size and permission; each handler still reads only what is there.
    BOOL OnSettingsDemand(int nSenderSlot, const BYTE* pMessage, DWORD nSize);
    BOOL OnSettings(int nSenderSlot, const BYTE* pMessage, DWORD nSize);
    BOOL OnPermissionRequest(int nSenderSlot, const BYTE* pMessage, DWORD nSize);
    BOOL OnPlayerReadyRequest(int nSenderSlot, const BYTE* pMessage, DWORD nSize);
    BOOL OnCharacterControlRequest(int nSenderSlot, const BYTE* pMessage, DWORD nSize);
    BOOL OnCharacterReadyRequest(int nSenderSlot, const BYTE* pMessage, DWORD nSize);
    BOOL OnSettingsResendRequest(int nSenderSlot, const BYTE* pMessage, DWORD nSize);
    BOOL OnImportingRequest(int nSenderSlot, const BYTE* pMessage, DWORD nSize);
    BOOL OnRestrictStoresRequest(int nSenderSlot, const BYTE* pMessage, DWORD nSize);
    BOOL OnListenToJoinRequest(int nSenderSlot, const BYTE* pMessage, DWORD nSize);
    BOOL OnCharacterStatusSignal(int nSenderSlot, const BYTE* pMessage, DWORD nSize);
    BOOL OnArbitrationLockRequest(int nSenderSlot, const BYTE* pMessage, DWORD nSize);
    BOOL OnArbitrationLockStatus(int nSenderSlot, const BYTE* pMessage, DWORD nSize);
    BOOL OnArbitrationLockAllowInput(int nSenderSlot, const BYTE* pMessage, DWORD nSize);
    // The landed handlers that read from the payload or take a direction flag, in the
    // table's one form (whole message).
    BOOL OnAreaNoteKind(int nSenderSlot, const BYTE* pMessage, DWORD nSize);
    BOOL OnAreaNoteRequestKind(int nSenderSlot, const BYTE* pMessage, DWORD nSize);
    BOOL OnCharacterTextChangeKind(int nSenderSlot, const BYTE* pMessage, DWORD nSize);
    BOOL OnCharacterTextChangeRequestKind(int nSenderSlot, const BYTE* pMessage, DWORD nSize);

    // Party characters across machines (CTarsenMessage_Characters.cpp). "PD" asks a player
    // for a slot's character, "Pd" carries it whole (its saved-character record, creature
    // data and name text) or tells that the slot is empty; "PU" asks the controller for the
    // character's current state, "Pu" carries it with the base statistics, the animation id
    // and the portrait icons, and the receiver rebuilds the creature under its old id.
    static constexpr BYTE TYPE_CHARACTER = 'P';
    static constexpr BYTE SUBTYPE_CHARACTER_DEMAND = 'D';
    static constexpr BYTE SUBTYPE_CHARACTER_DATA = 'd';
    static constexpr BYTE SUBTYPE_PORTRAIT_UPDATE_REQUEST = 'U';
    static constexpr BYTE SUBTYPE_PORTRAIT_UPDATE = 'u';
    static constexpr DWORD CHARACTER_TEXT_MAX = 0x10000; // the longest name text taken
    static constexpr DWORD PORTRAIT_ICONS_MAX = 127;
    // With bWait (clients only) "PD" to the host, then the host's "Pd" is applied; without
    // it "PD" to that player slot. FALSE without a session or a player to ask, and when the
    // wait ends without a reply.
    BOOL SendCharacterDemand(SHORT nCharacterSlot, BOOL bWait, int nPlayerSlot);
    // Answers the sender with the slot's character, or with an empty slot.
    BOOL OnCharacterDemand(int nSenderSlot, const BYTE* pMessage, DWORD nSize);
    // "Pd" to the player: present when asked and the slot's character can be had.
    BOOL SendCharacterData(const CString& sPlayerName, SHORT nCharacterSlot, BOOL bPresent);
    // The chosen slots' characters this machine is entitled to send, to every other player.
    void SendCharacterDataToAll(BOOL bAllSlots, SHORT nCharacterSlot, BOOL bProgress);
    // Builds the character into the slot, or empties the slot. Refused from anyone but the
    // host or the slot's controller, for a slot outside 0..5, and for a frame whose sizes do
    // not add up to its length or whose name text passes CHARACTER_TEXT_MAX.
    BOOL OnCharacterData(int nSenderSlot, const BYTE* pMessage, DWORD nSize);
    // For each chosen slot another player controls: "PU" to its controller (the host when
    // the controller leaves during the wait), and the answer applied.
    void SendPortraitUpdateRequests(BOOL bAllSlots, SHORT nCharacterSlot, BOOL bProgress);
    // "Pu" of each chosen slot this machine controls (every slot on the host) to everyone.
    void SendPortraitUpdates(BOOL bAllSlots, SHORT nCharacterSlot, BOOL bProgress);
    BOOL SendPortraitUpdateRequest(SHORT nCharacterSlot, int nPlayerSlot);
    BOOL OnPortraitUpdateRequest(int nSenderSlot, const BYTE* pMessage, DWORD nSize);
    // "Pu" with TO_PLAYER to the name, or TO_ALL for an empty name.
    BOOL SendPortraitUpdate(const CString& sPlayerName, SHORT nCharacterSlot, BOOL bPresent);
    // Rebuilds the slot's character from the data under its old object id, in its area, at
    // its position and facing. Refused from anyone but the host or the controller, for an
    // empty slot, unknown animation ids, more than PORTRAIT_ICONS_MAX icons and sizes that
    // are not the frame's.
    BOOL OnPortraitUpdate(int nSenderSlot, const BYTE* pMessage, DWORD nSize);

    // Pending-message polling (CTarsenMessage_Poll.cpp). The first complete message of the
    // kind from the lowest visible slot that has one, the caller's to free (delete[]); null
    // for none.
    BYTE* GetSpecificMessage(BYTE nType, BYTE nSubType, int& nSenderSlot, DWORD& nSize);
    // Serves one pending message of each of the ten request kinds a waiting player must
    // still answer; m_bInPendingPoll is 1 while it runs.
    void PollPendingMessages();
    // A reply wait: polls, asks for frames and sleeps 60 ms a pass until the reply of that
    // kind from that player arrives (the reply, the caller's to free), or null when the
    // session closes, the player leaves or dwTimeoutMs passes; a silent peer is then removed
    // by the host.
    static constexpr DWORD WAIT_PASS_MS = 60;
    static constexpr DWORD DEFAULT_REPLY_TIMEOUT_MS = 30000;
    BYTE* WaitForReply(const CString& sPlayerName, BYTE nType, BYTE nSubType, DWORD& nSize, DWORD dwTimeoutMs);
    std::function<void()> m_fnWaitPass; // called on each pass of a wait, before its sleep; may be empty
    BYTE m_bInPendingPoll = 0;
    LONG m_nClientTimeout = 200; // seconds: [Multiplayer] "Client Timeout"

    // The player-left notice (any thread) queues the player; the update thread's session step
    // hands its characters to the host and, on the host, sends the settings.
    void QueueLeavingPlayer(DWORD nPlayerId, int nPlayerSlot);
    void HandleLeavingPlayers();
    // Whether the two letters name a session kind the receive loop routes here.
    static BOOL IsSessionKind(BYTE nType, BYTE nSubType);
    // The kinds a machine takes before its own player is admitted: settings, version string,
    // character data.
    static BOOL IsAdmissionKind(BYTE nType, BYTE nSubType);
    // A frame that does not start with 0xFF: a chat line. With an open session the bytes
    // after the length byte go into the chat buffer, at most 255 of them, control characters
    // dropped; a line whose bracketed name is not the sender slot's own shows the true name.
    void OnChatMessage(int nSenderSlot, const BYTE* pFrame, DWORD nSize);
    // A chat line of the local player into the chat buffer: without a session only "You
    // talking to me?"; "name: text" whispers to the player of that name, anything else goes
    // to everyone. The line is sent as [length][bytes], which the null provider drops.
    void SendChatMessage(const CString& sText);
    // The name of a visible sender's slot; empty for none.
    static CString SenderName(int nSenderSlot);

    // A client's empty message to the host, so that the host hears from it while a
    // conversation or a store is shown; nothing on the host, without a session or without
    // the host's name.
    BOOL SendHostPing();
    BOOL OnHostPing(int nSenderSlot, const BYTE* pMessage, DWORD nSize);
    BOOL IsDialogRequestPending() const { return m_bDialogRequestPending; }
    BOOL IsDialogReplyReceived() const { return m_bDialogReplyReceived; }
    LONG GetDialogCountdown() const { return m_nDialogCountdown; }
    void SetDialogCountdown(LONG nCountdown) { m_nDialogCountdown = nCountdown; }

    // The version check of a joining machine (CTarsenMessage_Version.cpp). The host sends a
    // new player its version text, its edition byte (0) and its frame rate ("Vs"), before the
    // player is admitted; the local player gets nothing. FALSE on a client, without a
    // session, for the host's own name or an unknown one.
    static constexpr BYTE TYPE_VERSION = 'V';
    static constexpr BYTE SUBTYPE_VERSION_STRING = 's';
    static constexpr BYTE VERSION_TEXT_FIELD = 3; // the first byte, which nobody reads
    static constexpr BYTE VERSION_KIND_TEXT = 1;
    static constexpr BYTE VERSION_KIND_EDITION = 2;
    static constexpr BYTE VERSION_KIND_FRAME_RATE = 3;
    BOOL SendVersionString(const CString& sPlayerName);
    // A client compares the host's values with its own: on the first that differs it keeps
    // both as texts and the kind, and leaves the session at once; the connection screen shows
    // why. FALSE for a frame whose length byte does not fit it.
    BOOL OnVersionString(int nSenderSlot, const BYTE* pPayload, DWORD nSize);
    // The player-join notice (any thread) queues the player; the update thread's receive pass
    // sends the host's version string and hardest mode to each, in that order.
    void QueueJoinedPlayer(DWORD nPlayerId);
    void HandleJoinedPlayers();
    // "v<major>.<minor>.<build>" of this program.
    static CString GetLocalVersionString();
    void SetRemoteVersionText(const CString& sText) { m_sRemoteVersion = sText; }
    void SetLocalVersionText(const CString& sText) { m_sLocalVersion = sText; }
    CString GetRemoteVersionText() const { return m_sRemoteVersion; }
    CString GetLocalVersionText() const { return m_sLocalVersion; }
    // Set when the versions differ; the connection screen shows its pop-up once and clears it.
    BYTE m_bVersionMismatch = 0;
    BYTE m_nVersionMismatchKind = 0; // VERSION_KIND_*
    // Set when the host removed this player; the connection screen says so once and clears it.
    BYTE m_bRemovedByHost = 0;
    CString m_sRemoteVersion;
    CString m_sLocalVersion;

    // The hardest mode (CTarsenMessage_Settings.cpp): the host sends its flag ("MN", 32 bits)
    // to one player, or with an empty name to all, players not yet shown included. FALSE on a
    // client or without a session.
    BOOL SendNightmareMode(const CString& sPlayerName);
    // A client takes the host's flag (its first byte, as 0 or 1). FALSE from anyone else.
    BOOL OnNightmareMode(int nSenderSlot, const BYTE* pMessage, DWORD nSize);
    // The host answers a player's "Mn" with its flag.
    BOOL OnNightmareModeRequest(int nSenderSlot, const BYTE* pMessage, DWORD nSize);

    // Effect lists (CTarsenMessage_EffectList.cpp). Before a save, the current effects of a
    // creature another player controls are fetched from that player: "PF" (the owner's id and
    // the creature's id there) asks, "Pf" (the same pair, then the marshalled list) answers.
    static constexpr BYTE SUBTYPE_EFFECT_LIST_DEMAND = 'F';
    static constexpr BYTE SUBTYPE_EFFECT_LIST_DATA = 'f';
    static constexpr DWORD EFFECT_LIST_TIMEOUT_MS = 5000;
    // TRUE when the creature's list was fetched from its controller and replaced here. FALSE
    // without a session or a real provider, for a creature this machine controls or that
    // cannot be had, and when no answer comes within EFFECT_LIST_TIMEOUT_MS (the creature
    // keeps its list). Waits, serving the requests of others meanwhile.
    BOOL RequestEffectList(LONG nCreatureId);
    // The controller answers with the creature the pair names. FALSE when it names none.
    BOOL OnEffectListDemand(int nSenderSlot, const BYTE* pMessage, DWORD nSize);
    BOOL SendEffectListData(const CString& sPlayerName, LONG nCreatureId);
    // Replaces the asked creature's timed effects with the list; taken only inside the
    // request, from the player asked, for the creature asked.
    BOOL OnEffectListData(int nSenderSlot, const BYTE* pMessage, DWORD nSize);
    // The request being waited for: the player asked and the local creature (0 and -1: none).
    DWORD m_nEffectListPlayerId = 0;
    LONG m_nEffectListCreatureId = -1;
    BYTE m_bBuildingRemoteObject = 0; // a peer's new object is being built here
    BYTE m_bDeletingRemoteObject = 0; // a peer's deletion is being applied here
    BYTE m_bApplyingAreaNote = 0;     // the host's map note is being applied here
    BYTE m_bApplyingJournalChange = 0; // the host's journal change is being applied here
    BYTE m_bCloseSessionRequest = 0;  // the session closes at the next session step
    // The game ends at the next session step; set from the network thread when the session is lost.
    std::atomic<BYTE> m_bEndGameRequest{0};
    BYTE m_bDialogRequestPending = 0;
    BYTE m_bDialogReplyReceived = 0;
    BYTE m_nDialogReply = 0;
    CChatBuffer m_chatBuffer; // the session's latest chat lines, read by the chat displays

    // The launch's waits (CTarsenMessage_Launch.cpp). [Multiplayer] "Client Timeout" in seconds
    // into m_nClientTimeout (200 for a value of 30 or less, or above 9999).
    void ReadClientTimeout();
    // "BS" to all: the progress record's six values. FALSE without a session.
    BOOL SendProgressBarStatus(DWORD nDone, DWORD nTarget, BYTE bActive, LONG nTextStrRef, BYTE bWaiting,
                               LONG nSecondsLeft);
    // The first awaited player that has not signalled the code leaves the session. 1, or
    // SYNC_NO_SESSION without a session.
    BYTE CheckSyncSignal(BYTE nLetter, BYTE nCode);
    // Takes one waiting message of that kind (GetSpecificMessage) and runs it through the kinds'
    // checks and handler: TRUE when there was one.
    BOOL ServeSpecificMessage(BYTE nType, BYTE nSubType);
    static constexpr BYTE TYPE_PROGRESS = 'B';
    static constexpr BYTE SUBTYPE_PROGRESS_STATUS = 'S';
    static constexpr BYTE TYPE_RESOURCE = 'R';
    static constexpr BYTE SUBTYPE_RESOURCE_DEMAND = 'D';
    static constexpr BYTE SUBTYPE_RESOURCE_REPLY = 'R';
    static constexpr BYTE SUBTYPE_RESOURCE_PUSH = 'S';

    // Resource transfer (CTarsenMessage_Resource.cpp). A client asks the host for a file of
    // a served type (area, game, store, world map): bSend sends "RD", bWait then waits at most
    // the client time-out for the reply, which is written into ".\temp\" (bTemporaryFolder)
    // or the multiplayer save folder and serves the name from then on. FALSE without a session,
    // on the host, when the session ends or the time-out passes, and when the host has no such
    // file (an empty reply writes nothing).
    BOOL SendResourceDemand(const CString& sResRef, WORD nType, BOOL bSend, BOOL bWait, BOOL bTemporaryFolder);
    // The host answers a player's demand with the file's bytes, size 0 for a type it does not
    // serve or a file it lacks; a store is brought up to date first. FALSE for a name that is
    // no plain resource name.
    BOOL OnResourceDemand(int nSenderSlot, const BYTE* pMessage, DWORD nSize);
    // A client writes a reply of the host to one of its outstanding demands; any other reply,
    // one whose sizes do not add up, or one of no plain name, is refused.
    BOOL OnResourceReply(const BYTE* pMessage, DWORD nSize, BOOL bTemporaryFolder);
    // Tells every other machine to load the area ("RS": type, parameters, name). FALSE
    // without a session over a real provider, or while a load ordered by a peer runs here.
    BOOL SendResourcePush(const CString& sArea, WORD nType, DWORD dwParameters);
    // A client takes a push from the host, the host from a player with permission 1; the
    // area loads with the low byte as its loading choice and bit 8 as its flag.
    BOOL OnResourcePush(int nSenderSlot, const BYTE* pMessage, DWORD nSize);
    // The host takes a player's store or world map ("RC", laid out as "RR") into its session's
    // temporary folder, and serves it from there: only a resource it already knows, of a plain
    // name, whose bytes begin as that kind's file and stay within RESOURCE_UPLOAD_MAX. Anything
    // else is refused with a log line and writes nothing.
    BOOL OnResourceUpload(int nSenderSlot, const BYTE* pMessage, DWORD nSize);
    static constexpr DWORD RESOURCE_UPLOAD_MAX = 1 << 20;
    BOOL OnResourceDemandKind(int nSenderSlot, const BYTE* pMessage, DWORD nSize);
    BOOL OnResourceReplyKind(int nSenderSlot, const BYTE* pMessage, DWORD nSize);
    // [A-Z0-9_#-]{1,8}: the names a peer may make this machine open or write.
    static BOOL IsWireResourceName(const BYTE* pName, uint64_t nLength);
    static BOOL IsWireResourceName(const CString& sName);
    static constexpr BYTE RESOURCE_PENDING = 0;
    static constexpr BYTE RESOURCE_WRITTEN = 1;
    static constexpr BYTE RESOURCE_FAILED = 2;
    struct CResourceDemand {
        CString sName;
        WORD nType = 0;
        BYTE nState = RESOURCE_PENDING;
    };
    std::vector<CResourceDemand> m_aResourceDemands; // sent to the host, not yet taken
    BYTE m_bLoadOrderedByPeer = 0;   // a peer's "RS" is being loaded here
    DWORD m_nLastPushParameters = 0; // of the last push taken

    // Inventory (CTarsenMessage_Inventory.cpp). An item operation ('G' add, 'g' take, 'P'
    // swap) on a character another player controls is done by that player's machine: "IR"
    // there, then a wait for "Ir". The result (1 done), the item handed back in pItem (the
    // one given is then deleted) and the out number; 0 and -1 without a session, for a
    // character this machine controls (the caller does it itself), and when the controller
    // leaves or the session ends during the wait.
    static constexpr BYTE TYPE_INVENTORY = 'I';
    static constexpr BYTE SUBTYPE_INVENTORY_REQUEST = 'R';
    static constexpr BYTE SUBTYPE_INVENTORY_REPLY = 'r';
    BYTE SendInventoryRequest(BYTE nOperation, LONG nCharacterId, WORD nSlot, CItem*& pItem, LONG& nOutNumber,
                              WORD nCount);
    // The controller performs a request it can trust whole (sizes, a slot below 51, a sane
    // count, one of its own characters) and answers it; inside its own wait it answers 0.
    BOOL OnInventoryRequest(int nSenderSlot, const BYTE* pMessage, DWORD nSize);
    BOOL SendInventoryReply(int nPlayerSlot, BYTE nResult, CItem* pItem, LONG nOutNumber);
    // The reply's result, the item it carries (a new one, or null) and its out number; 0 for
    // a reply that does not read whole.
    static BYTE ReadInventoryReply(const BYTE* pMessage, DWORD nSize, CItem*& pItem, LONG& nOutNumber);
    // The host ends a pick in the clients' world screens; clock flag 0 restarts their clocks.
    BOOL OnKindpP(int nSenderSlot, const BYTE* pMessage, DWORD nSize);

    // Kick (CTarsenMessage_Kick.cpp). The host removes the named player: "KS" to the
    // others, "KH" to it, half a second, then the drop. A client asks the host ("KR"). FALSE
    // without a session or a host name, for the host's own name, or an unknown one.
    static constexpr BYTE TYPE_KICK = 'K';
    static constexpr BYTE SUBTYPE_KICK_REQUEST = 'R';
    static constexpr BYTE SUBTYPE_KICK_ANNOUNCE = 'S';
    static constexpr BYTE SUBTYPE_KICK_ORDER = 'H';
    static constexpr DWORD KICK_NAME_MAX = 32;
    static constexpr DWORD KICK_GRACE_MS = 500;
    BOOL KickPlayer(const CString& sPlayerName);
    BOOL OnKickRequest(int nSenderSlot, const BYTE* pMessage, DWORD nSize);
    void SendKickAnnounce(const CString& sPlayerName);
    BOOL OnKickAnnounce(int nSenderSlot, const BYTE* pMessage, DWORD nSize);
    BOOL OnKickOrder(int nSenderSlot, const BYTE* pMessage, DWORD nSize);
    // The players who left, from any thread; the update thread hands their objects back to
    // the host at the end of each receive pass and before a save. The list keeps every id.
    BOOL AddLeavingPlayer(DWORD nPlayerId);
    BOOL RemoveLeavingPlayers();
    std::atomic<BYTE> m_bLeavingPlayers{0}; // a quick test before the lock

    // Waits until every awaited player has signalled the code (as CheckSyncSignals), taking
    // their "SS" straight from the windows meanwhile. FALSE when the session closes, or once
    // nLimitMs have passed on the tick count.
    static constexpr DWORD SYNC_WAIT_FOREVER = 0xFFFFFFFF;
    BOOL WaitForSyncSignals(BYTE nLetter, BYTE nCode, DWORD nLimitMs = SYNC_WAIT_FOREVER);
    // "BS": the sender's progress into its slot of the progress record; the host's waiting
    // flag and seconds left also as the record's own.
    BOOL OnProgressBarStatus(int nSenderSlot, const BYTE* pMessage, DWORD nSize);
    LONG m_nHostSecondsLeft = 0; // the host's wait, as the last "BS" of the host said
    // The host's wait for every client's 'S' signal of the code under the client time-out:
    // at the time-out the first missing client is removed, then each further one at once;
    // the seconds left travel in "BS". Then the host's 'C' signal of nAnswer. FALSE when the
    // session closes.
    BOOL WaitForClientsUnderTimeout(BYTE nCode, BYTE nAnswer);

    // The matchmaking reply texts (CTarsenMessage_Query.cpp), in the service's backslash
    // form. The info, rules and players texts, and the basic text's location, have every
    // backslash of a field turned into a slash, so no field can add keys of its own. Each
    // returns TRUE; update thread.
    BOOL GetQueryBasic(CString& sText);
    BOOL GetQueryInfo(CString& sText);
    BOOL GetQueryRules(CString& sText);
    BOOL GetQueryPlayers(CString& sText);
    // The talk-table reference of the difficulty text of a damage modifier.
    static DWORD GetDifficultyTextRef(LONG nModifier);

private:
    // One player's signal; a free entry has player 255.
    struct CSyncSignal {
        BYTE nPlayerSlot = 255;
        BYTE nLetter = 0;
        BYTE nCode = 0;
    };
    CSyncSignal m_aSyncRing[SYNC_RING_SIZE];
    // Players who left, with the slot they held; filled by the notice, emptied on the update
    // thread. m_aLeftPlayerIds are those whose objects go back to the host.
    CCriticalSection m_csLeavingPlayers;
    std::vector<std::pair<DWORD, int>> m_aLeavingPlayers;
    std::vector<DWORD> m_aLeftPlayerIds;
    std::vector<DWORD> m_aJoinedPlayers; // under m_csLeavingPlayers
    int m_nSyncRingWrite = 0;
    DWORD m_nLastRestRequestTick = 0;
    BOOL m_bRestRequested = FALSE; // a request went out since start
    LONG m_nDialogCountdown = 0;
    // Deletes this machine's copy of a peer's object, without telling anyone.
    void DeleteLocalCopy(LONG nObjectId);
    // A slot other than this machine's holds another player than when the query opened.
    BOOL HasUnloadPlayersChanged() const;
};
