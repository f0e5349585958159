#pragma once
#include <QString>
#include <cstdint>
#include <exception>

namespace rt {

// Classic error numbers the screens test for.
enum ErrorNumber : int32_t {
    errInvalidArgument = 5,
    errOverflow = 6,
    errSubscript = 9,
    errTypeMismatch = 13,
    errBadFileName = 52,
    errFileNotFound = 53,
    errFileAlreadyOpen = 55,
    errDeviceUnavailable = 68,
    errPathFileAccess = 75,
    errPathNotFound = 76,
    errObjectNotSet = 91,
    // The character engine's errors, as signed 32-bit numbers.
    errAgentNotLoaded = static_cast<int32_t>(0x80042002u),   // character id not loaded in this control
    errAgentObjectGone = static_cast<int32_t>(0x80010012u),  // character instance no longer exists
};

// A raised error: number, description and source, caught by a handler that tests the number.
class RuntimeError : public std::exception {
public:
    RuntimeError(int32_t number, QString description = QString(), QString source = QString());

    int32_t Number() const { return number_; }
    const QString& Description() const { return description_; }
    const QString& Source() const { return source_; }
    const char* what() const noexcept override { return what_.constData(); }

    // The standard wording for a classic error number ("Overflow", "Subscript out of range", ...).
    static QString StandardDescription(int32_t number);

private:
    int32_t number_;
    QString description_;
    QString source_;
    QByteArray what_;
};

[[noreturn]] void Raise(int32_t number, const QString& description = QString(), const QString& source = QString());

}  // namespace rt
