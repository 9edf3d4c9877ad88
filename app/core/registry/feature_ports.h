#pragma once
// The username input's model, reached as registry.ports() until the code-entry model moves into the kit; every
// other port is declared by the feature that calls it (app/core/registry/port.h).
#include <QObject>
#include <functional>

class FieldState;
class L10nViewModel;

struct FeaturePorts {
    // The username input's model over a form's field, a child of host (the Kivora.Auth UsernameField shows it); the
    // field's current text counts as available while initialAvailable.
    std::function<QObject*(FieldState* field, bool initialAvailable, L10nViewModel* host)> usernameField;
};
