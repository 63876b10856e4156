// CMessageStoreName.h — the fixed eight-byte store and item names of the store messages. A
// received name later names a file of the temporary folder or the host's cache, so it is
// read only when it is a plain resource name.
#pragma once
#include "platform/WinTypes.h"

class CByteReader;
class CByteWriter;
class CResRef;

class CMessageStoreName {
public:
    static void Write(CByteWriter& writer, const CResRef& resRef);
    // FALSE (the reader failed) for an empty name, a character that is no part of a resource
    // name (separators, dots, wildcards, control bytes, spaces), or bytes after its first NUL.
    static BOOL Read(CByteReader& reader, CResRef& resRef);
    // The same test on a name already in hand.
    static BOOL IsPlain(const CResRef& resRef);
};
