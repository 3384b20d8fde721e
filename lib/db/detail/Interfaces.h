// The client library's object interface, where its handle calls fall short. Internal to lib/db.
#pragma once

#include "lib/db/detail/Status.h"

#include <firebird/Interface.h>

namespace db {

/// The status that an object call fills in; Status(status) reads its errors while it lives.
class InterfaceStatus : public Firebird::CheckStatusWrapper {
public:
    InterfaceStatus() : CheckStatusWrapper(Firebird::fb_get_master_interface()->getStatus()) {}
    ~InterfaceStatus() { status->dispose(); }
    InterfaceStatus(const InterfaceStatus&) = delete;
    InterfaceStatus& operator=(const InterfaceStatus&) = delete;

    bool failed() const { return getState() & Firebird::IStatus::STATE_ERRORS; }
    Status errors() const { return Status(*this); }
};

} // namespace db
