#pragma once
#include <gtest/gtest.h>
#include <unistd.h>

// The rights of an ordinary user while it lives: run as root (as the tests
// here are), the process takes the user "nobody" as its real and effective
// user, keeping root as its saved one to come back to; so a read-only file
// or folder refuses its writes as it does for the organiser. Run as anyone
// else, nothing changes.
struct OrdinaryUser {
    bool switched = false;
    OrdinaryUser()
    {
        if (geteuid() != 0)
            return;
        switched = setresuid(65534, 65534, 0) == 0;
        EXPECT_TRUE(switched) << "could not become an ordinary user";
    }
    ~OrdinaryUser()
    {
        if (switched) {
            EXPECT_EQ(setresuid(0, 0, 0), 0);
        }
    }
    OrdinaryUser(const OrdinaryUser&) = delete;
    OrdinaryUser& operator=(const OrdinaryUser&) = delete;
};
