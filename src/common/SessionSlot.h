#pragma once

// Where Services keeps the signed-in student's session. The session layer derives its session
// from this and gives it back with its own type, so the services can own the session, and close
// it before they go, without depending on what it holds.
class SessionSlot
{
public:
    virtual ~SessionSlot() = default;
};
