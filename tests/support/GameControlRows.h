// GameControlRows.h — control-factory rows that a test installs for its own panel file while
// the scope lives.
#pragma once
#include <vector>

#include "Tarsen/ui/CreateGameControl.h"

class CGameControlRowsScope {
public:
    explicit CGameControlRowsScope(std::vector<CGameControlRow> aRows) : m_aRows(std::move(aRows))
    {
        AddGameControlRows(m_aRows.data(), (int)m_aRows.size());
    }
    ~CGameControlRowsScope() { RemoveGameControlRows(m_aRows.data()); }
    CGameControlRowsScope(const CGameControlRowsScope&) = delete;
    CGameControlRowsScope& operator=(const CGameControlRowsScope&) = delete;

private:
    std::vector<CGameControlRow> m_aRows;
};
