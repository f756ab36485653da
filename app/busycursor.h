#pragma once

// The busy cursor while a command computes between two boxes, set and taken away again by the
// lifetime of this guard, so that an exception cannot leave it behind. A guard for Computing
// stands where each command runs; one for WaitingForUser stands where each box or dialog waits
// for the user, and takes every busy cursor away until the box is closed. The change shows at
// once, without handling any user input: a command does not return to the event loop until it
// ends.
class BusyCursor {
public:
    enum class While { Computing, WaitingForUser };

    explicit BusyCursor(While phase);
    ~BusyCursor();
    BusyCursor(const BusyCursor&) = delete;
    BusyCursor& operator=(const BusyCursor&) = delete;

private:
    While m_phase;
    int m_lifted = 0; // busy cursors taken away while a box waits
};
