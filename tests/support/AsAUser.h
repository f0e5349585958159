#pragma once
// Lets file modes stop this thread as they stop a user: as root (how CI runs) it drops, for the
// thread only, the right to write, read or search where the modes forbid it, and takes it back
// at the end. Run as any other user it changes nothing: the modes hold already.
#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>

class AsAUser {
public:
    AsAUser() {
        if (geteuid() != 0) return;
        header_.version = _LINUX_CAPABILITY_VERSION_3;
        header_.pid = 0;
        if (syscall(SYS_capget, &header_, saved_) != 0) return;
        __user_cap_data_struct reduced[2] = {saved_[0], saved_[1]};
        reduced[0].effective &= ~((1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH));
        dropped_ = syscall(SYS_capset, &header_, reduced) == 0;
    }
    ~AsAUser() {
        if (dropped_) syscall(SYS_capset, &header_, saved_);
    }
    AsAUser(const AsAUser&) = delete;
    AsAUser& operator=(const AsAUser&) = delete;

    // The modes hold for this thread: it is no root, or root without the rights that pass them.
    bool ModesHold() const { return geteuid() != 0 || dropped_; }

private:
    __user_cap_header_struct header_{};
    __user_cap_data_struct saved_[2]{};
    bool dropped_ = false;
};
