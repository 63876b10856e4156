// CMessageWatcher.h — told of every game message the dispatcher is handed, before it is
// delivered: the message trace of the debug console and of the tests.
#pragma once
#include "platform/WinTypes.h"

class CMessage;

class CMessageWatcher {
public:
    virtual ~CMessageWatcher() = default;
    // The message still belongs to the dispatcher; nKind is the kind it is delivered by.
    virtual void OnQueued(const CMessage& message, WORD nKind) = 0;
};
