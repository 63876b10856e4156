/*
 * Writes and reads resource names as fixed eight-byte fields, with one shared test for received
 * names and names in hand.
 */
#include "Tarsen/messages/CMessageStoreName.h"

#include "Tarsen/messages/CMessageRecords.h"
#include "sarnic/core/CByteReader.h"
#include "sarnic/core/CByteWriter.h"
#include "sarnic/res/CResRef.h"

namespace {

BOOL IsPlainField(const BYTE* pName)
{
    DWORD nLength = 0;
    while (nLength < CRESREF_LENGTH && pName[nLength] != 0)
        ++nLength;
    // Padding has to be zero: A, B, NUL, C fails here, while eight characters without a NUL leave
    // nothing to check.
    for (DWORD i = nLength; i < CRESREF_LENGTH; ++i)
        if (pName[i] != 0)
            return FALSE;
    return nLength > 0 && CMessageRecords::IsResRefText(pName, nLength);
}

} // namespace

void CMessageStoreName::Write(CByteWriter& writer, const CResRef& resRef)
{
    writer.WriteBytes(resRef.GetResRef(), CRESREF_LENGTH);
}

BOOL CMessageStoreName::Read(CByteReader& reader, CResRef& resRef)
{
    BYTE aName[CRESREF_LENGTH] = {};
    reader.ReadBytes(aName, sizeof(aName));
    if (reader.Failed() || !IsPlainField(aName)) {
        // Skipping one byte more than the whole frame puts the reader into its failed state, so
        // later checks fail too.
        reader.Skip(reader.GetSize() + 1);
        return FALSE;
    }
    resRef = CResRef(aName);
    return TRUE;
}

BOOL CMessageStoreName::IsPlain(const CResRef& resRef)
{
    return IsPlainField(resRef.GetResRef());
}
