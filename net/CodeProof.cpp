/*
 * Makes the invitation code and the nonces from the system's random source, and computes and
 * compares the keyed digests by which each side shows that it knows the code.
 */
#include "CodeProof.h"

#include <QByteArray>
#include <QMessageAuthenticationCode>
#include <QRandomGenerator>

#include <cstring>

QString NewInvitationCode()
{
    // bounded gives 0 to 999999, and the padding keeps the leading zeros: 42 becomes 000042.
    return QString::number(QRandomGenerator::system()->bounded(1000000)).rightJustified(InvitationCodeDigits, u'0');
}

bool IsInvitationCode(const QString& code)
{
    if (code.size() != InvitationCodeDigits)
        return false;
    for (const QChar c : code)
        if (c < u'0' || c > u'9')
            return false;
    return true;
}

TDigest NewNonce()
{
    TDigest nonce;
    std::array<quint32, sizeof(TDigest) / sizeof(quint32)> words;
    QRandomGenerator::system()->fillRange(words.data(), words.size());
    std::memcpy(nonce.data(), words.data(), nonce.size());
    return nonce;
}

TDigest ProofOf(const QString& code, TRole prover, const TDigest& hostNonce, const TDigest& guestNonce)
{
    // The role is part of the text, so a host's proof differs from a guest's and neither can be
    // sent back as the other.
    const std::string text = std::string("mirvel-proof-1 ") + (prover == TRole::Host ? "host " : "guest ") + HexOf(hostNonce) + " "
                             + HexOf(guestNonce);
    const QByteArray mac = QMessageAuthenticationCode::hash(QByteArray::fromStdString(text), code.toLatin1(), QCryptographicHash::Sha256);
    TDigest proof{};
    std::memcpy(proof.data(), mac.constData(), std::min<std::size_t>(proof.size(), static_cast<std::size_t>(mac.size())));
    return proof;
}

bool SameDigest(const TDigest& one, const TDigest& other)
{
    // Gathers the differing bits of all the bytes, with no early exit.
    unsigned difference = 0;
    for (std::size_t i = 0; i < one.size(); ++i)
        difference |= one[i] ^ other[i];
    return difference == 0;
}
