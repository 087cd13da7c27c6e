// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdlib>
#include <sys/types.h>
#include <unistd.h>

// While alive, files are checked as user "nobody" when the tests run as
// root, whom permission bits never stop. Folders made meanwhile must be
// open to others (0755) for it to reach them.
class UnprivilegedScope {
public:
    UnprivilegedScope() : dropped_(geteuid() == 0 && seteuid(kNobody) == 0) {}
    ~UnprivilegedScope()
    {
        // Every later test would run with the wrong rights.
        if (dropped_ && seteuid(0) != 0)
            std::abort();
    }
    UnprivilegedScope(const UnprivilegedScope&) = delete;
    UnprivilegedScope& operator=(const UnprivilegedScope&) = delete;

    // False when running as root and the rights could not be given up.
    bool permissionsApply() const { return dropped_ || geteuid() != 0; }

private:
    static constexpr uid_t kNobody = 65534;
    bool dropped_;
};
