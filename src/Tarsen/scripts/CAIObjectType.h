// CAIObjectType.h — the object selector of the script language and the type record of
// every game object: allegiance, kind, race, class and the other type fields, a script
// name, an object id, a chain of special-object functions and an optional area.
#pragma once
#include <string_view>

#include "platform/CString.h"
#include "platform/WinTypes.h"

class CGameAIBase;
class CGameObject;

constexpr BYTE CAIOBJECT_CLASS_MAX = 11;     // classes 1-11 are single classes
constexpr int CAIOBJECTTYPE_CHAIN_LENGTH = 5; // special-object functions, applied from the first

class CAIObjectType {
public:
    // Subrace 255 is stored as 0, an AVClass of 0 becomes Class and a class mask of 0 is
    // derived from Class; empty name, empty chain, no area.
    CAIObjectType(BYTE nEnemyAlly = 0, BYTE nGeneral = 0, BYTE nRace = 0, BYTE nSubRace = 0, BYTE nClass = 0,
                  BYTE nSpecific = 0, BYTE nGender = 0, BYTE nAlignment = 0, LONG nInstance = -1,
                  BYTE nAVClass = 0, DWORD dwClassMask = 0);
    // The same with a chain (null: all 0) and a script name.
    CAIObjectType(BYTE nEnemyAlly, BYTE nGeneral, BYTE nRace, BYTE nSubRace, BYTE nClass, BYTE nSpecific,
                  BYTE nGender, BYTE nAlignment, LONG nInstance, const BYTE* pChain, const CString& sName,
                  BYTE nAVClass = 0, DWORD dwClassMask = 0);
    CAIObjectType(const CAIObjectType& other) { *this = other; }
    // Copies every field; the area part only for the kind it has.
    CAIObjectType& operator=(const CAIObjectType& other);
    // Compares the type fields, the class mask and the instance id; name, Class, AVClass,
    // chain and area are not compared.
    bool operator==(const CAIObjectType& other) const;
    bool operator!=(const CAIObjectType& other) const { return !(*this == other); }

    // Reads an object section's inner text: thirteen numbers (EA, General, Race, Class,
    // Specific, Gender, Alignment, Subrace, the five chain ids; each kept to 8 bits), an
    // optional area "[a.b.c.d]" right after them, the name (the first quoted string; an
    // empty one keeps the old name) and AVClass and class mask after it. What the text
    // lacks keeps its value; the area is set from what was read and the instance id is -1.
    void Read(std::string_view text);

    // Whether this type (an object's own, or a pending event's) satisfies the pattern:
    // fields of 0 match anything, EA and Class have group values, names are compared
    // without blanks and case. The default type matches the empty pattern only with
    // bAllowDefault, and nothing with bExcludeDefault; the none selector only itself.
    BOOL Matches(const CAIObjectType& pattern, BOOL bAllowDefault, BOOL bExcludeDefault) const;
    // The type fields of the default object type, the instance id not compared.
    BOOL IsDefaultType() const;

    // Resolves the name and the special-object chain in place for the acting object; a
    // failure leaves the none selector. Update thread; every hold it takes is released.
    void Resolve(CGameAIBase* pActor);
    // Whether Resolve has anything to do: a name to look up or a chain to apply.
    bool NeedsResolution() const { return m_aSpecialCase[0] != 0 || (m_nInstance == -1 && !m_sName.IsEmpty()); }
    // The object the selector names (the nearest match when it has no instance id), held
    // shared from the update thread; null for none. The caller releases the hold with the
    // object table's FreeShare.
    CGameObject* GetShareObject(CGameAIBase* pActor, BOOL bListFallback);
    // The same, kept only when its type is nType (0 any object, 1 any scripted object).
    CGameObject* GetShareObjectOfType(CGameAIBase* pActor, BYTE nType, BOOL bListFallback);
    // The same two for the status triggers: their nearest search counts invisible objects.
    CGameObject* GetShareObjectForTrigger(CGameAIBase* pActor, BOOL bListFallback);
    CGameObject* GetShareObjectOfTypeForTrigger(CGameAIBase* pActor, BYTE nType, BOOL bListFallback);
    // The id of the nearest object of the actor's area that matches, or -1.
    LONG FindNearest(CGameAIBase* pActor, BOOL bListFallback, BOOL bCountInvisible = FALSE);
    // The centre and search range of the selector's area, a rectangle first kept inside the
    // object's area; FALSE and zeros without an area.
    BOOL GetAreaCenter(CGameObject* pObject, POINT& ptCentre, LONG& nRange) const;

    CString GetName() const { return m_sName; }
    void SetName(const CString& sName) { m_sName = sName; }
    void SetChain(const BYTE* pChain);

    // TRUE without an area, or when the point lies in the circle (its centre always) or in
    // the rectangle (right and bottom exclusive).
    BOOL InArea(const POINT& pt) const;
    void SetPointArea(const POINT& pt);
    void SetRectArea(const RECT& rect);

    // Classes 1-11 only; other values change nothing.
    void AddClass(BYTE nClass);
    // Whether the class mask holds the class. A class outside 1-11 is a caller's error that
    // script data can reach: it is reported and answers FALSE.
    BOOL IsClassValid(BYTE nClass) const;
    // One allegiance on the party's side (30 or less), the other on the hostile side (200+).
    BOOL IsOpponent(const CAIObjectType& other) const;
    // The empty selector with the allegiance of the other side: 30 for the hostile side, else 200.
    CAIObjectType GetOpponentType() const;

    enum : DWORD { AREA_NONE = 0, AREA_CIRCLE = 1, AREA_RECT = 2 };

    // Matches every object that is not the none selector or an object of the default type.
    static const CAIObjectType ANYONE;
    // No object: what a failed resolution leaves.
    static const CAIObjectType NOONE;
    // Every game object's type until it is given a real one.
    static const CAIObjectType INACTIVE;

    CString m_sName;
    BYTE m_nEnemyAlly = 0;
    BYTE m_nGeneral = 0;
    BYTE m_nRace = 0;
    BYTE m_nSubRace = 0;
    BYTE m_nClass = 0;
    LONG m_nInstance = -1;
    BYTE m_aSpecialCase[CAIOBJECTTYPE_CHAIN_LENGTH] = {};
    BYTE m_nSpecific = 0;
    BYTE m_nGender = 0;
    BYTE m_nAlignment = 0;
    BYTE m_nAVClass = 0;
    DWORD m_dwClassMask = 0;
    DWORD m_nAreaKind = AREA_NONE;
    POINT m_ptCentre{0, 0}; // circle
    LONG m_nRadius = 0;
    RECT m_rArea{0, 0, 0, 0}; // rectangle

private:
    // The area of the text form: a rectangle when d >= 0, else a circle when a and b are
    // >= 0, else none; y values scaled by 4/3.
    void SetAreaFromText(LONG a, LONG b, LONG c, LONG d);
    // Subrace 255 to 0, AVClass 0 to Class, class mask 0 derived from Class.
    void Normalise();
};
