/*
 * Builds, copies, compares and parses the record that serves both as an object's type and as a
 * script's selector. Constructors and assignment end in Normalise, which fills in the fields that
 * follow from others, while Read fills the fields straight from script text and leaves the area to
 * SetAreaFromText. The area kind decides which of the area fields mean anything, and InArea reads
 * no others. The fields are public, so a direct write to one does not update those derived from
 * it.
 */
#include "Tarsen/scripts/CAIObjectType.h"

#include <cstring>
#include <utility>

#include "Tarsen/scripts/ScriptText.h"
#include "sarnic/core/SnUtil.h"

const CAIObjectType CAIObjectType::ANYONE;
// The stored subrace is 0, not 255, because Normalise runs here too; class 255 has no mask bit, so
// the mask stays 0.
const CAIObjectType CAIObjectType::NOONE(255, 255, 255, 255, 255, 255, 255, 255, -1, 255, 0);
// Allegiance 127 is what tells this from NOONE wherever the instance id is not compared, as in
// IsDefaultType.
const CAIObjectType CAIObjectType::INACTIVE(127, 255, 255, 255, 255, 255, 255, 255, (LONG)0x80000000, 255, 0);

CAIObjectType::CAIObjectType(BYTE nEnemyAlly, BYTE nGeneral, BYTE nRace, BYTE nSubRace, BYTE nClass, BYTE nSpecific,
                             BYTE nGender, BYTE nAlignment, LONG nInstance, BYTE nAVClass, DWORD dwClassMask)
    : CAIObjectType(nEnemyAlly, nGeneral, nRace, nSubRace, nClass, nSpecific, nGender, nAlignment, nInstance, nullptr,
                    CString(), nAVClass, dwClassMask)
{
}

CAIObjectType::CAIObjectType(BYTE nEnemyAlly, BYTE nGeneral, BYTE nRace, BYTE nSubRace, BYTE nClass, BYTE nSpecific,
                             BYTE nGender, BYTE nAlignment, LONG nInstance, const BYTE* pChain, const CString& sName,
                             BYTE nAVClass, DWORD dwClassMask)
    : m_sName(sName), m_nEnemyAlly(nEnemyAlly), m_nGeneral(nGeneral), m_nRace(nRace), m_nSubRace(nSubRace),
      m_nClass(nClass), m_nInstance(nInstance), m_nSpecific(nSpecific), m_nGender(nGender),
      m_nAlignment(nAlignment), m_nAVClass(nAVClass), m_dwClassMask(dwClassMask)
{
    SetChain(pChain);
    Normalise();
}

// The copy constructor runs through here as well, so a field added to the class must be added to
// this list or copies will lose it.
CAIObjectType& CAIObjectType::operator=(const CAIObjectType& other)
{
    if (this == &other)
        return *this;
    m_sName = other.m_sName;
    m_nEnemyAlly = other.m_nEnemyAlly;
    m_nGeneral = other.m_nGeneral;
    m_nRace = other.m_nRace;
    m_nSubRace = other.m_nSubRace;
    m_nClass = other.m_nClass;
    m_nInstance = other.m_nInstance;
    SetChain(other.m_aSpecialCase);
    m_nSpecific = other.m_nSpecific;
    m_nGender = other.m_nGender;
    m_nAlignment = other.m_nAlignment;
    m_nAVClass = other.m_nAVClass;
    m_dwClassMask = other.m_dwClassMask;
    m_nAreaKind = other.m_nAreaKind;
    // Values of another area kind stay behind in the target, harmless because the kind is checked
    // before they are read.
    if (m_nAreaKind == AREA_CIRCLE) {
        m_ptCentre = other.m_ptCentre;
        m_nRadius = other.m_nRadius;
    } else if (m_nAreaKind == AREA_RECT) {
        m_rArea = other.m_rArea;
    }
    // The copy can gain derived values its source lacks: a source with class 5 and mask 0 yields a
    // copy with mask 0x10.
    Normalise();
    return *this;
}

bool CAIObjectType::operator==(const CAIObjectType& other) const
{
    return m_nEnemyAlly == other.m_nEnemyAlly && m_nGeneral == other.m_nGeneral && m_nRace == other.m_nRace &&
           m_nSubRace == other.m_nSubRace && m_dwClassMask == other.m_dwClassMask &&
           m_nSpecific == other.m_nSpecific && m_nAlignment == other.m_nAlignment && m_nGender == other.m_nGender &&
           m_nInstance == other.m_nInstance;
}

// A chain that is not null must hold all five bytes, since the full length is copied whatever the
// ids are.
void CAIObjectType::SetChain(const BYTE* pChain)
{
    if (pChain != nullptr)
        memcpy(m_aSpecialCase, pChain, sizeof(m_aSpecialCase));
    else
        memset(m_aSpecialCase, 0, sizeof(m_aSpecialCase));
}

BOOL CAIObjectType::InArea(const POINT& pt) const
{
    if (m_nAreaKind == AREA_CIRCLE) {
        if (pt.x == m_ptCentre.x && pt.y == m_ptCentre.y)
            return TRUE;
        // Needed before squaring, which would turn a radius of -5 into the reach of 5; with 0 or
        // less only the centre itself matches.
        if (m_nRadius <= 0)
            return FALSE;
        // 64-bit: coordinates come from script text and may be far apart.
        const int64_t dx = (int64_t)pt.x - m_ptCentre.x;
        const int64_t dy = (int64_t)pt.y - m_ptCentre.y;
        return dx * dx + dy * dy <= (int64_t)m_nRadius * m_nRadius;
    }
    if (m_nAreaKind == AREA_RECT)
        return m_rArea.left <= pt.x && pt.x < m_rArea.right && m_rArea.top <= pt.y && pt.y < m_rArea.bottom;
    return TRUE;
}

void CAIObjectType::SetPointArea(const POINT& pt)
{
    m_nAreaKind = AREA_CIRCLE;
    m_ptCentre = pt;
    m_nRadius = 0;
}

void CAIObjectType::SetRectArea(const RECT& rect)
{
    m_nAreaKind = AREA_RECT;
    m_rArea = rect;
}

void CAIObjectType::AddClass(BYTE nClass)
{
    // Class 1 is bit 0 and class 11 is bit 10 (0x400); the range check also keeps the shift from
    // going negative for class 0.
    if (nClass >= 1 && nClass <= CAIOBJECT_CLASS_MAX)
        m_dwClassMask |= 1u << (nClass - 1);
}

BOOL CAIObjectType::IsClassValid(BYTE nClass) const
{
    if (nClass < 1 || nClass > CAIOBJECT_CLASS_MAX) {
        CString sMessage;
        sMessage.Format("CAIObjectType::IsClassValid() - '%s' has no classes set.", m_sName.GetString());
        SnReport(__LINE__, __FILE__, sMessage);
        return FALSE;
    }
    return (m_dwClassMask & (1u << (nClass - 1))) != 0;
}

BOOL CAIObjectType::IsOpponent(const CAIObjectType& other) const
{
    // Values 31 to 199 oppose nobody, and an unset allegiance of 0 counts with the low side.
    return (m_nEnemyAlly <= 30 && other.m_nEnemyAlly >= 200) || (m_nEnemyAlly >= 200 && other.m_nEnemyAlly <= 30);
}

CAIObjectType CAIObjectType::GetOpponentType() const
{
    CAIObjectType opponent(ANYONE);
    // Everything below 200 gets 200, the values between the two sides included.
    opponent.m_nEnemyAlly = m_nEnemyAlly >= 200 ? 30 : 200;
    return opponent;
}

// Fills only fields that are still unset, so a second run changes nothing and a mask that is
// already set survives a change of class.
void CAIObjectType::Normalise()
{
    if (m_nSubRace == 255)
        m_nSubRace = 0;
    if (m_nAVClass == 0)
        m_nAVClass = m_nClass;
    if (m_dwClassMask == 0 && m_nClass >= 1 && m_nClass <= CAIOBJECT_CLASS_MAX)
        m_dwClassMask = 1u << (m_nClass - 1);
}

void CAIObjectType::Read(std::string_view text)
{
    // The order of the text, not of the members: Subrace comes eighth, after Alignment. Reordering
    // this table changes how scripts are read.
    BYTE* apnFields[] = {&m_nEnemyAlly,      &m_nGeneral,         &m_nRace,            &m_nClass,
                         &m_nSpecific,       &m_nGender,          &m_nAlignment,       &m_nSubRace,
                         &m_aSpecialCase[0], &m_aSpecialCase[1], &m_aSpecialCase[2], &m_aSpecialCase[3],
                         &m_aSpecialCase[4]};
    std::string_view rest = text;
    LONG nValue = 0;
    int nRead = 0;
    for (BYTE* pnField : apnFields) {
        if (!ScriptTextScanNumber(rest, nValue))
            break;
        *pnField = (BYTE)nValue;
        ++nRead;
    }
    // Only the subrace is normalised here; an AVClass or class mask of 0 stays 0 until the record
    // is copied.
    if (m_nSubRace == 255)
        m_nSubRace = 0;
    // The area numbers start at -1; each is read only while the text still fits the form.
    LONG anArea[4] = {-1, -1, -1, -1};
    if (nRead == (int)(sizeof(apnFields) / sizeof(apnFields[0])) && ScriptTextScanChar(rest, '[', TRUE)) {
        // A break leaves the remaining numbers at -1: "[10.20]" gives 10, 20, -1, -1, which
        // becomes a circle at (10, 26) that matches its centre alone.
        for (int i = 0; i < 4; ++i) {
            if ((i > 0 && !ScriptTextScanChar(rest, '.', FALSE)) || !ScriptTextScanNumber(rest, anArea[i]))
                break;
        }
        ScriptTextScanChar(rest, ']', FALSE);
    }
    // Called even when no area was read: four times -1 clears an area left from before.
    SetAreaFromText(anArea[0], anArea[1], anArea[2], anArea[3]);
    std::string_view quoted;
    if (ScriptTextScanQuoted(rest, quoted)) {
        if (!quoted.empty())
            m_sName = CString(quoted.data(), (int)quoted.size());
        // Reached only after a quoted string, even an empty one, and the mask only after an
        // AVClass.
        if (ScriptTextScanNumber(rest, nValue)) {
            m_nAVClass = (BYTE)nValue;
            if (ScriptTextScanNumber(rest, nValue))
                m_dwClassMask = (DWORD)nValue;
        }
    }
    // NeedsResolution looks at the name only while the id is -1, so an old id would keep the new
    // name from being looked up.
    m_nInstance = -1;
}

void CAIObjectType::SetAreaFromText(LONG a, LONG b, LONG c, LONG d)
{
    // The text's y values are in map units; ours are 4/3 of them. In 64 bits: the numbers
    // come from the file.
    const auto Scale = [](LONG n) { return (LONG)((int64_t)n * 4 / 3); };
    // The last number alone selects the rectangle, and x values are not scaled: 10, 30, 50, 60
    // gives left 10, top 40, right 50, bottom 80.
    if (d >= 0) {
        RECT rect{a, Scale(b), c, Scale(d)};
        // Corners may come in either order; InArea would find no point in a rectangle with its
        // sides reversed.
        if (rect.left > rect.right)
            std::swap(rect.left, rect.right);
        if (rect.top > rect.bottom)
            std::swap(rect.top, rect.bottom);
        SetRectArea(rect);
    } else if (a >= 0 && b >= 0) {
        SetPointArea({a, Scale(b)});
        // Must follow SetPointArea, which sets the radius to 0.
        m_nRadius = c;
    } else {
        m_nAreaKind = AREA_NONE;
    }
}
