// The handshake of one connection, from the hellos to the proofs of the code (docs/network.md):
// what a side sends as each message of the other comes, and whether the other has proven the
// code. The lines compared after it (sync) are the session's.
//
//   guest                         host
//   hello (at once)               hello (at once)
//   on the host's hello: proof    on the guest's hello: waits for its proof
//   on the host's proof: proven   on the guest's proof: checked, then proof: proven
#pragma once

#include "Message.h"

#include <QString>

#include <vector>

class THandshake {
public:
    enum class TResult {
        Going,            // more is to come
        Proven,           // the other side has proven the code
        WrongCode,        // the host: the guest's proof is wrong
        HostWithoutCode,  // the guest: the host's proof is wrong
        Unexpected,       // a message that has no place here
    };

    THandshake(TRole role, const QString& code, const std::string& name);

    // Our hello, sent as the connection opens.
    const THello& Hello() const { return Own; }
    // Takes the other side's message; appends what is to be sent to send.
    TResult Take(const TMessage& message, std::vector<TMessage>& send);
    // The other side's hello, once it has come.
    const THello& PeerHello() const { return Peer; }
    // The version both speak.
    int Version() const;

private:
    enum class TStep { AwaitHello, AwaitProof, Proven };

    TRole Role;
    QString Code;
    THello Own;
    THello Peer;
    TStep Step = TStep::AwaitHello;
};
