#pragma once
#include "runtime/Dialogs.h"
#include <memory>

namespace platform {

// Message boxes that the X server draws itself, in black and white with its own font, for a
// display that Qt cannot paint on: the boxes that refuse such a display can still be read.
// Typing needs drawing this service does not do, so an input box answers as if cancelled.
std::unique_ptr<rt::Dialogs> MakeServerDrawnDialogs();

}  // namespace platform
