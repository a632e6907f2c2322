/*
 * Walks one connection from hello to proof. The guest proves first, and the host sends its own
 * proof only after checking the guest's, so a guest without the code gets no host's proof to try
 * codes against. Take moves Step forward only on a message that fits, and Version has a meaning
 * only once the peer's hello has been taken.
 */
#include "Handshake.h"

#include "CodeProof.h"

#include <algorithm>

THandshake::THandshake(TRole role, const QString& code, const std::string& name) : Role(role), Code(code)
{
    Own.Version = ProtocolVersion;
    Own.Role = role;
    Own.Name = name;
    Own.Nonce = NewNonce();
}

int THandshake::Version() const
{
    return std::min(Own.Version, Peer.Version);
}

THandshake::TResult THandshake::Take(const TMessage& message, std::vector<TMessage>& send)
{
    const TRole other = Role == TRole::Host ? TRole::Guest : TRole::Host;
    // Both sides must give ProofOf the nonces in the same order, the host's first, whichever is
    // their own. These are references into Own and Peer, so they see the nonce that the hello
    // below stores.
    const TDigest& hostNonce = Role == TRole::Host ? Own.Nonce : Peer.Nonce;
    const TDigest& guestNonce = Role == TRole::Host ? Peer.Nonce : Own.Nonce;
    switch (Step) {
    case TStep::AwaitHello: {
        const THello* hello = std::get_if<THello>(&message);
        // Version 1 is the lowest either side speaks, so any hello's version is spoken by both.
        if (!hello || hello->Role != other || std::min(ProtocolVersion, hello->Version) < LowestProtocolVersion)
            return TResult::Unexpected;
        Peer = *hello;
        Step = TStep::AwaitProof;
        if (Role == TRole::Guest)
            send.push_back(TProof{ProofOf(Code, TRole::Guest, hostNonce, guestNonce)});
        return TResult::Going;
    }
    case TStep::AwaitProof: {
        const TProof* proof = std::get_if<TProof>(&message);
        if (!proof)
            return TResult::Unexpected;
        if (!SameDigest(proof->Mac, ProofOf(Code, other, hostNonce, guestNonce)))
            return Role == TRole::Host ? TResult::WrongCode : TResult::HostWithoutCode;
        Step = TStep::Proven;
        if (Role == TRole::Host)
            send.push_back(TProof{ProofOf(Code, TRole::Host, hostNonce, guestNonce)});
        return TResult::Proven;
    }
    case TStep::Proven:
        break;
    }
    return TResult::Unexpected;
}
