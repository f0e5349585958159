/*
 * Builds the runtime error that carries a number, a description and a source. When no description
 * is given, the standard text for a known number is used. Raise throws such an error.
 */
#include "runtime/RuntimeError.h"

namespace rt {

RuntimeError::RuntimeError(int32_t number, QString description, QString source)
    : number_(number),
      description_(description.isEmpty() ? StandardDescription(number) : std::move(description)),
      source_(std::move(source)) {
    // Stored in the object as UTF-8 bytes: the number, a space, then the description.
    what_ = QStringLiteral("%1 %2").arg(number_).arg(description_).toUtf8();
}

QString RuntimeError::StandardDescription(int32_t number) {
    switch (number) {
    case errInvalidArgument: return QStringLiteral("Invalid procedure call or argument");
    case errOverflow: return QStringLiteral("Overflow");
    case errSubscript: return QStringLiteral("Subscript out of range");
    case errTypeMismatch: return QStringLiteral("Type mismatch");
    case errBadFileName: return QStringLiteral("Bad file name or number");
    case errFileNotFound: return QStringLiteral("File not found");
    case errFileAlreadyOpen: return QStringLiteral("File already open");
    case errDeviceUnavailable: return QStringLiteral("Device unavailable");
    case errPathFileAccess: return QStringLiteral("Path/File access error");
    case errPathNotFound: return QStringLiteral("Path not found");
    case errObjectNotSet: return QStringLiteral("Object variable or With block variable not set");
    case errAgentNotLoaded: return QStringLiteral("The character is not loaded in this control");
    case errAgentObjectGone: return QStringLiteral("The character object no longer exists");
    // Any number not listed, including those a program defines itself, gets this generic text.
    default: return QStringLiteral("Application-defined or object-defined error");
    }
}

void Raise(int32_t number, const QString& description, const QString& source) {
    throw RuntimeError(number, description, source);
}

}  // namespace rt
