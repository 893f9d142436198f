#pragma once
// The program-wide flag that keeps change handlers quiet while the program itself fills
// controls: a handler returns at once while it is set.
inline bool UpdatingControls = false;

// Sets the flag for one scope and restores the previous state, so scopes nest.
class TUpdatingControlsGuard
{
public:
    TUpdatingControlsGuard() : m_previous(UpdatingControls) { UpdatingControls = true; }
    ~TUpdatingControlsGuard() { UpdatingControls = m_previous; }
    TUpdatingControlsGuard(const TUpdatingControlsGuard &) = delete;
    TUpdatingControlsGuard &operator=(const TUpdatingControlsGuard &) = delete;

private:
    bool m_previous;
};
