// An environment variable set for one scope: what was there before, set or not, comes back at its
// end, so that a test function's setting never reaches the functions after it.
#pragma once

#include <QByteArray>
#include <QtGlobal>

namespace plavendo::test_support {

class ScopedEnv {
public:
    ScopedEnv(const char* name, const QByteArray& value)
        : name_(name), wasSet_(qEnvironmentVariableIsSet(name)), before_(qgetenv(name)) {
        qputenv(name_, value);
    }

    ~ScopedEnv() {
        if (wasSet_) {
            qputenv(name_, before_);
        } else {
            qunsetenv(name_);
        }
    }

    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    const char* name_;
    bool wasSet_;
    QByteArray before_;
};

}  // namespace plavendo::test_support
