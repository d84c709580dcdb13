#pragma once
#include <csignal>
#include <gtest/gtest.h>
#include <sys/resource.h>

// Files may grow to `limit` bytes only; a write past it fails with EFBIG
// instead of killing the process. Both are restored on leaving.
struct FileSizeLimit {
    rlimit old {};
    void (*oldHandler)(int);
    explicit FileSizeLimit(rlim_t limit)
    {
        getrlimit(RLIMIT_FSIZE, &old);
        oldHandler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit small { limit, old.rlim_max };
        EXPECT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    }
    ~FileSizeLimit()
    {
        setrlimit(RLIMIT_FSIZE, &old);
        std::signal(SIGXFSZ, oldHandler);
    }
};
