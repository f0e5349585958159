#pragma once
#include "runtime/RuntimeError.h"
#include <functional>

// The error a statement raises: its number (0 when it raises none), or the whole error.
inline rt::RuntimeError CaughtError(const std::function<void()>& statement) {
    try {
        statement();
    } catch (const rt::RuntimeError& e) {
        return e;
    }
    return rt::RuntimeError(0, QStringLiteral("none"));
}

inline int ErrorOf(const std::function<void()>& statement) { return CaughtError(statement).Number(); }
