#pragma once

namespace fw {

// Qt Quick hands a password field's typed text to any accessibility client (its text interface reads the
// field's text, not what the screen shows). Installs a factory that gives a text input, once its echo mode hides
// the text, an interface reading only the shown text: the echo characters while hidden.
// Call before the first field is made.
void installPasswordAccessibility();

}  // namespace fw
