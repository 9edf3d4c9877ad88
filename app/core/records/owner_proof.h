#pragma once
// What proves to the server that the account's owner asks for its deletion: a one-time code, or a fresh sign-in
// with Google or Apple. Each is the body of the request, one key.
#include <QString>
#include <nlohmann/json.hpp>
#include <variant>

struct CodeProof {
    QString code;
    bool operator==(const CodeProof&) const = default;
};
struct GoogleProof {
    QString idToken;
    bool operator==(const GoogleProof&) const = default;
};
// Never chosen on this build; kept so the request has all of its forms.
struct AppleProof {
    QString identityToken;
    bool operator==(const AppleProof&) const = default;
};
using OwnerProof = std::variant<CodeProof, GoogleProof, AppleProof>;

// {"code"}, {"google_id_token"} or {"apple_identity_token"}.
nlohmann::ordered_json ownerProofBody(const OwnerProof& proof);
