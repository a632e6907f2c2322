// The invitation code and its proof: six digits the host's player gives the guest's, never
// sent over the link. Each side proves it knows the code with an HMAC-SHA256 keyed by it over
// both sides' nonces and its own role (docs/network.md, "proof").
#pragma once

#include "Message.h"

#include <QString>

constexpr int InvitationCodeDigits = 6;

// A fresh code of six digits, from the system's random source.
QString NewInvitationCode();
// The text is a code: exactly six ASCII digits.
bool IsInvitationCode(const QString& code);
// 32 bytes from the system's random source.
TDigest NewNonce();
// The proof that the prover knows the code, for the two nonces of one connection.
TDigest ProofOf(const QString& code, TRole prover, const TDigest& hostNonce, const TDigest& guestNonce);
// The two digests are equal, compared in a time that does not depend on where they differ.
bool SameDigest(const TDigest& one, const TDigest& other);
